// The input of liquidar read in large blocks and handed out line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace liquidar {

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

    // The next line without its line feed, valid until the next call. A last
    // line without a line feed counts. False at the end of the input or on a
    // read error (see `error`).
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

    // Empty, or why reading stopped before the end.
    const std::string &error() const { return error_; }

private:
    bool leermas();

    int fd_ = 0;
    bool propio_ = false;
    bool fin_ = false;
    std::vector<char> buffer_;
    std::size_t inicio_ = 0;  // first byte not handed out
    std::size_t final_ = 0;   // end of the bytes read
    std::size_t buscado_ = 0; // bytes from inicio_ known to hold no line feed
    long numero_ = 0;
    std::string error_;
};

// The reason for a failed read or open in Spanish.
std::string motivoerror(int numero);

}  // namespace liquidar
