// The input of liquidar read in large blocks and handed out line by line. A
// line longer than `largomaximo` is skipped, not kept: memory stays bounded
// whatever the input (an endless line from /dev/zero included).
#pragma once

#include <string>
#include <sys/types.h>
#include <string_view>
#include <vector>

namespace liquidar {

// The longest line read: far more than any real record.
inline constexpr std::size_t largomaximo = std::size_t{16} << 20;

class lectorlineas {
public:
    // Reads standard input.
    lectorlineas();
    ~lectorlineas();
    lectorlineas(const lectorlineas &) = delete;
    lectorlineas &operator=(const lectorlineas &) = delete;

    // Opens the named file; false with a Spanish reason in `motivo` when it
    // cannot be read.
    bool abrir(const std::string &ruta, std::string &motivo);
    // Reads the open descriptor `fd` from where it stands, and closes it at the
    // end; what was read of the former input is forgotten.
    void tomar(int fd);

    // The first bytes of the input, read and kept for the lines, before any
    // line is handed out: at least eight, or the whole first line, or all of
    // the input when it is shorter. For `reconocer`.
    std::string_view comienzo();

    // When the input is not a regular file (standard input, a pipe, a FIFO),
    // all of it is first kept in an unnamed temporary file, so that it can be
    // read again; the bytes already read are kept too. Before any line is
    // handed out. False with the reason in Spanish.
    bool hacerregular(std::string &motivo);

    // Back to where the input stood when it was opened, to be read again:
    // only for a regular file. False when it cannot seek.
    bool reiniciar();

    // Whether the input is a regular file, which may be read again from the
    // start (a FIFO, a terminal or a pipe may not).
    bool regular() const;
    int descriptor() const { return fd_; }

    // The next line without its line feed, valid until the next call. A last
    // line without a line feed counts; the byte order mark some editors put
    // at the start of a file is no part of the first line. False at the end
    // of the input, on a read error, and at a line that holds a NUL byte,
    // which ends the reading there: such an input is not text (see `error`).
    bool siguiente(std::string_view &linea);

    // Whether the next line is already in memory, so that `siguiente` will not
    // wait for the input.
    bool lineaenmemoria();

    // Whether the next line can be had without waiting for whoever writes the
    // input: reads what is there already (a file always is) until a whole
    // line is in memory or nothing more is ready.
    bool lineadisponible();

    // Number (from 1) of the line last handed out.
    long numerolinea() const { return numero_; }

    // The line last handed out was longer than `largomaximo`: it was skipped
    // and `siguiente` gave it empty.
    bool demasiadolarga() const { return larga_; }

    // Empty, or why reading stopped before the end.
    const std::string &error() const { return error_; }

private:
    // Back to no byte read: the reading starts afresh.
    void olvidar();
    bool siguientecomoesta(std::string_view &linea);
    bool leermas();
    bool saltarlinea();

    // The first NUL byte read, as an index into buffer_; npos while none.
    static constexpr std::size_t ninguno = static_cast<std::size_t>(-1);
    std::size_t nulo_ = ninguno;
    int fd_ = 0;
    off_t origen_ = -1;  // where a regular input starts
    bool propio_ = false;
    bool fin_ = false;
    std::vector<char> buffer_;
    std::size_t inicio_ = 0;  // first byte not handed out
    std::size_t final_ = 0;   // end of the bytes read
    std::size_t buscado_ = 0; // bytes from inicio_ known to hold no line feed
    long numero_ = 0;
    bool larga_ = false;
    std::string error_;
};

// Copies `leido`, then all that is left of `origen` (standard input, a FIFO),
// into an unnamed temporary file, which can then be read more than once; its
// descriptor, at the start, or -1 with the reason in `motivo`. The copy stops
// after a NUL byte: what follows it is never read.
int copiarentrada(int origen, std::string &motivo, std::string_view leido = {});

// The reason for a failed read or open in Spanish.
std::string motivoerror(int numero);

}  // namespace liquidar
