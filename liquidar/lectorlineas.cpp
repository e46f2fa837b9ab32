/*
 * Reads standard input, or a file opened by `abrir`, in large blocks into one buffer and hands out
 * each line as a view into it. `inicio_` marks the first byte not yet handed out and `final_` the
 * end of the bytes read. `buscado_` counts bytes after `inicio_` already known to hold no line
 * feed, so each byte is scanned only once. `leermas` slides the unfinished line to the front and
 * may grow the buffer, which is why a view lasts only until the next call. `lineaenmemoria` and
 * `lineadisponible` tell whether `siguiente` can proceed without blocking.
 */
#include "liquidar/lectorlineas.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace liquidar {

namespace {

// One read asks for this much; a longer line makes the buffer grow.
constexpr std::size_t tamanobloque = 1 << 20;

}  // namespace

// Known errno values get a Spanish reason; any other falls back to `strerror`.
std::string motivoerror(int numero)
{
    switch (numero) {
    case ENOENT:
        return "no existe";
    case EACCES:
    case EPERM:
        return "no hay permiso para leerlo";
    case EISDIR:
        return "es una carpeta, no un archivo";
    case ENOTDIR:
        return "una parte de la ruta no es una carpeta";
    case ENAMETOOLONG:
        return "el nombre es demasiado largo";
    case ELOOP:
        return "los enlaces simbólicos forman un ciclo";
    case EIO:
        return "error de entrada o salida del disco";
    default:
        return std::strerror(numero);
    }
}

lectorlineas::lectorlineas() : buffer_(tamanobloque) {}

lectorlineas::~lectorlineas()
{
    // Only a descriptor opened by `abrir` is closed; standard input is left open.
    if (propio_) {
        ::close(fd_);
    }
}

bool lectorlineas::abrir(const std::string &ruta, std::string &motivo)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        motivo = motivoerror(errno);
        return false;
    }
    struct stat datos {};
    // Opening a folder read-only can succeed, so `fstat` catches it. If `fstat` itself fails, the
    // descriptor is kept.
    if (::fstat(fd, &datos) == 0 && S_ISDIR(datos.st_mode)) {
        ::close(fd);
        motivo = motivoerror(EISDIR);
        return false;
    }
    fd_ = fd;
    propio_ = true;
    return true;
}

bool lectorlineas::leermas()
{
    // End and error both set `fin_`, so no read is tried after either.
    if (fin_) {
        return false;
    }
    // Keep the unfinished line at the front, and make room for a block.
    if (inicio_ > 0) {
        // Moving bytes here invalidates any view handed out before.
        std::memmove(buffer_.data(), buffer_.data() + inicio_, final_ - inicio_);
        final_ -= inicio_;
        inicio_ = 0;
    }
    // With a 1 MiB buffer holding a 900 KiB partial line, 124 KiB is free, which is less than 512
    // KiB, so the buffer grows to 2 MiB.
    if (buffer_.size() - final_ < tamanobloque / 2) {
        buffer_.resize(buffer_.size() * 2);
    }
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data() + final_, buffer_.size() - final_);
        if (n > 0) {
            final_ += static_cast<std::size_t>(n);
            return true;
        }
        if (n == 0) {
            fin_ = true;
            return false;
        }
        // A read interrupted by a signal is retried; any other failure is kept in `error_`.
        if (errno != EINTR) {
            error_ = motivoerror(errno);
            fin_ = true;
            return false;
        }
    }
}

bool lectorlineas::lineaenmemoria()
{
    if (fin_) {
        return true;  // what is left is handed out without waiting
    }
    const char *desde = buffer_.data() + inicio_ + buscado_;
    if (std::memchr(desde, '\n', final_ - inicio_ - buscado_) != nullptr) {
        return true;
    }
    // The next call only scans bytes that arrive after this one.
    buscado_ = final_ - inicio_;
    return false;
}

bool lectorlineas::lineadisponible()
{
    while (!lineaenmemoria()) {
        // A zero timeout makes `poll` only look, never wait.
        pollfd listo{fd_, POLLIN, 0};
        if (::poll(&listo, 1, 0) <= 0) {
            return false;
        }
        leermas();  // at the end or on an error, what is left counts as in memory
    }
    return true;
}

bool lectorlineas::siguiente(std::string_view &linea)
{
    for (;;) {
        const char *base = buffer_.data() + inicio_;
        const std::size_t disponibles = final_ - inicio_;
        const void *salto = std::memchr(base + buscado_, '\n', disponibles - buscado_);
        if (salto != nullptr) {
            const auto largo = static_cast<std::size_t>(static_cast<const char *>(salto) - base);
            linea = std::string_view(base, largo);
            // The line feed is skipped; a carriage return before it stays in the line.
            inicio_ += largo + 1;
            buscado_ = 0;
            ++numero_;
            return true;
        }
        buscado_ = disponibles;
        if (!leermas()) {
            // After a read error, a partial last line is not handed out.
            if (final_ > inicio_ && error_.empty()) {
                // The last line has no line feed.
                linea = std::string_view(buffer_.data() + inicio_, final_ - inicio_);
                inicio_ = final_;
                buscado_ = 0;
                ++numero_;
                return true;
            }
            return false;
        }
    }
}

}  // namespace liquidar
