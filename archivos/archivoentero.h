// A file written whole or not at all. The bytes go into a temporary file
// created in the target's own folder, are flushed to the disk, and only then
// take the target's name, in one step; any failure (full disk, quota, I/O)
// removes the temporary file and leaves the target as it was. A symbolic
// link or a special file at the target's name is never followed or opened.
#pragma once

#include <string>
#include <string_view>

namespace archivos {

// What happens when the target name already exists.
enum class existente {
    conservar,   // the write fails, the existing file stays (EEXIST)
    reemplazar,  // a regular file is replaced; anything else stays (the write fails)
};

// Result of a write: empty `motivo` when the file is in place; otherwise a
// Spanish sentence naming the file and the cause, and the errno in `numero`.
struct resultado {
    std::string motivo;
    int numero = 0;
    bool bien() const { return motivo.empty(); }
};

// Writes `datos` as the file `nombre` (a name without '/') of the folder open
// as `carpeta` (a descriptor, as openat takes it). `mostrado` is how the file
// is named in a message (by default `nombre`). Safe on several threads at once.
resultado escribirentero(int carpeta, const std::string &nombre, std::string_view datos, existente modo,
                         const std::string &mostrado = {});

// The same for a path: its folder is opened first (following links in the
// folders, as any program does; the last part of the path is never followed).
resultado escribirentero(const std::string &ruta, std::string_view datos, existente modo);

class registro;

// The same, for a file written piece by piece, too large to be held in
// memory: the temporary file is created by abrir(), takes the pieces, and
// takes the target's name only in terminar(). Destroyed before, it removes
// the temporary file. For one thread at a time.
class archivoentero {
public:
    // `nombre` in the folder open as `carpeta`, as escribirentero takes them.
    archivoentero(int carpeta, std::string nombre, existente modo, std::string mostrado = {});
    // A path: its folder is opened as the path version of escribirentero does.
    archivoentero(const std::string &ruta, existente modo);
    ~archivoentero();
    archivoentero(const archivoentero &) = delete;
    archivoentero &operator=(const archivoentero &) = delete;

    // Looks at the target as escribirentero does and creates the temporary file.
    resultado abrir();
    // Appends `datos`; false once a write failed (terminar() says why).
    bool escribir(std::string_view datos);
    // Flushes the file to the disk and gives it the target's name.
    resultado terminar();
    // The error number of the first write that failed; 0 while none did.
    int numeroerror() const { return numero_; }
    // The temporary file's name in the target's folder, between abrir() and
    // terminar(): for a library that writes a file only by its name.
    const std::string &temporal() const { return temporal_; }

private:
    void descartar();

    int carpeta_;
    bool carpetapropia_ = false;
    int errorcarpeta_ = 0;
    std::string nombre_;
    std::string mostrado_;
    existente modo_;
    std::string temporal_;
    int fd_ = -1;
    int numero_ = 0;  // the first write error
    std::size_t escritos_ = 0;
    registro *registro_ = nullptr;
};

// What a file name in a folder is, without following a link: 0 when it does
// not exist, otherwise the st_mode of lstat (S_ISREG, S_ISLNK…); -1 with errno
// on another failure.
int tipoen(int carpeta, const std::string &nombre);

// Removes every temporary file being written at this moment, on any thread.
// Async-signal-safe: for a SIGINT or SIGTERM handler, before the program ends.
// From then on no write creates a temporary file: each fails at once.
void borrartemporales() noexcept;

// Removes, from the folder open as `carpeta`, the temporary files that a
// write left behind when its process died before ending it (killed, the
// machine stopped): regular files of this user named as temporary files are
// named, whose process is gone. A file of a process that is still running is
// never touched. Returns how many were removed.
int borrarhuerfanos(int carpeta) noexcept;

// The Spanish reason for a write error number (ENOSPC: "no queda lugar en el disco").
std::string motivoescritura(int numero);

// For tests: the next writes fail with `numero` after `bytes` bytes (0: no
// fault); a write whose bytes all went through fails at its flush to the
// disk. Process-wide.
void simularfalla(int numero, std::size_t bytes = 0);

}  // namespace archivos
