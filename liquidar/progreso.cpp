/*
 * Shows progress on one terminal line that each showing overwrites with a carriage return, at most
 * once per interval except for the final call to terminar. contarlineas gives the total beforehand
 * by counting line feeds in a regular file read in 1 MiB blocks.
 */
#include "liquidar/progreso.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace liquidar {

namespace {

// The shortest time between two showings: ten a second at most.
constexpr std::chrono::milliseconds intervalo{100};

}  // namespace

// proxima_ starts at the present, so the first call to avanzar shows at once.
progreso::progreso(std::FILE *terminal, std::optional<long> total)
    : terminal_(terminal), total_(total), proxima_(std::chrono::steady_clock::now())
{
}

void progreso::avanzar(long linea, long recibos)
{
    const auto ahora = std::chrono::steady_clock::now();
    if (ahora < proxima_) {
        return;
    }
    // The next showing is timed from this one, so a late call does not bring on a burst of
    // showings.
    proxima_ = ahora + intervalo;
    mostrar(linea, recibos);
}

void progreso::terminar(long linea, long recibos)
{
    // Shown whatever the interval, so the last figures are always on the line before it ends.
    mostrar(linea, recibos);
    std::fputc('\n', terminal_);
    std::fflush(terminal_);
}

void progreso::mostrar(long linea, long recibos)
{
    if (total_) {
        std::fprintf(terminal_, "\r%ld de %ld líneas, %ld recibos", linea, *total_, recibos);
    } else {
        std::fprintf(terminal_, "\r%ld recibos", recibos);
    }
    std::fflush(terminal_);
}

std::optional<long> contarlineas(const std::string &ruta)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat datos {};
    // Anything but a regular file gives nothing, without being read.
    if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<char> bloque(1 << 20);
    long lineas = 0;
    // Starting as a line feed makes an empty file count 0 lines rather than 1.
    char ultimo = '\n';
    for (;;) {
        const ssize_t n = ::read(fd, bloque.data(), bloque.size());
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        const char *p = bloque.data();
        const char *fin = p + n;
        while ((p = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(fin - p)))) != nullptr) {
            ++lineas;
            ++p;
        }
        ultimo = bloque[static_cast<std::size_t>(n - 1)];
    }
    ::close(fd);
    // For "a\nb" one line feed is found and the last byte is 'b', so the result is 2; for "a\nb\n"
    // it is also 2.
    return ultimo == '\n' ? lineas : lineas + 1;
}

}  // namespace liquidar
