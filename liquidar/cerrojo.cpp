#include "liquidar/cerrojo.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace liquidar {

tomacerrojo tomarcarpeta(int carpeta, std::string &motivo)
{
    while (::flock(carpeta, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return tomacerrojo::ocupado;
        }
        if (errno != EINTR) {
            motivo = std::strerror(errno);
            return tomacerrojo::fallo;
        }
    }
    return tomacerrojo::tomado;
}

cerrojoarchivo::~cerrojoarchivo()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

namespace {

// Whether the socket bound at `direccion` is held by a process of this user:
// it is asked who listens there (SO_PEERCRED), without waiting.
bool delusuario(const sockaddr_un &direccion, socklen_t tamano)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) {
        return false;
    }
    bool propio = false;
    if (::connect(s, reinterpret_cast<const sockaddr *>(&direccion), tamano) == 0) {
        ucred quien{};
        socklen_t largo = sizeof quien;
        propio = ::getsockopt(s, SOL_SOCKET, SO_PEERCRED, &quien, &largo) == 0 && quien.uid == ::geteuid();
    }
    ::close(s);
    return propio;
}

// Names that another user holds are passed over, this many at most.
constexpr int nombresporusuario = 8;

}  // namespace

tomacerrojo cerrojoarchivo::tomar(const std::string &ruta, std::string &motivo)
{
    const std::size_t barra = ruta.find_last_of('/');
    const std::string carpeta = barra == std::string::npos ? std::string(".") : ruta.substr(0, barra == 0 ? 1 : barra);
    const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    struct stat datos {};
    if (::stat(carpeta.c_str(), &datos) != 0 || !S_ISDIR(datos.st_mode)) {
        return tomacerrojo::tomado;
    }
    // FNV-1a of the name: a socket's name is short, a file's need not be.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const unsigned char c : nombre) {
        h = (h ^ c) * 0x100000001b3ULL;
    }
    // Any user may bind any name: a name held by another user's process is
    // not this user's lock, and the next name of the same file is tried.
    // Two runs of one user pass over the same names and meet at the first
    // free one.
    for (int vez = 0; vez < nombresporusuario; ++vez) {
        sockaddr_un direccion{};
        direccion.sun_family = AF_UNIX;
        // The first byte of the name stays 0: the abstract namespace.
        const int largo = std::snprintf(direccion.sun_path + 1, sizeof direccion.sun_path - 1,
                                        "liquidar/%lu/%llx:%llx/%016llx/%d", static_cast<unsigned long>(::geteuid()),
                                        static_cast<unsigned long long>(datos.st_dev),
                                        static_cast<unsigned long long>(datos.st_ino),
                                        static_cast<unsigned long long>(h), vez);
        const auto tamano =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<std::size_t>(largo));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            motivo = std::strerror(errno);
            return tomacerrojo::fallo;
        }
        // It listens so that a second run can ask whose it is; it never
        // accepts, and nothing is sent or received.
        if (::bind(fd_, reinterpret_cast<const sockaddr *>(&direccion), tamano) == 0 && ::listen(fd_, 64) == 0) {
            return tomacerrojo::tomado;
        }
        const int numero = errno;
        ::close(fd_);
        fd_ = -1;
        if (numero != EADDRINUSE) {
            motivo = std::strerror(numero);
            return tomacerrojo::fallo;
        }
        if (delusuario(direccion, tamano)) {
            return tomacerrojo::ocupado;
        }
    }
    // Every name held by others: the run goes on without the lock.
    motivo = "otros usuarios ocupan los nombres del cerrojo";
    return tomacerrojo::fallo;
}

}  // namespace liquidar
