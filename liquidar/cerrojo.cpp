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
    sockaddr_un direccion{};
    direccion.sun_family = AF_UNIX;
    // The first byte of the name stays 0: the abstract namespace.
    const int largo = std::snprintf(direccion.sun_path + 1, sizeof direccion.sun_path - 1, "liquidar/%llx:%llx/%016llx",
                                    static_cast<unsigned long long>(datos.st_dev),
                                    static_cast<unsigned long long>(datos.st_ino), static_cast<unsigned long long>(h));
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        motivo = std::strerror(errno);
        return tomacerrojo::fallo;
    }
    const auto tamano = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<std::size_t>(largo));
    if (::bind(fd_, reinterpret_cast<const sockaddr *>(&direccion), tamano) != 0) {
        const int numero = errno;
        ::close(fd_);
        fd_ = -1;
        if (numero == EADDRINUSE) {
            return tomacerrojo::ocupado;
        }
        motivo = std::strerror(numero);
        return tomacerrojo::fallo;
    }
    return tomacerrojo::tomado;
}

}  // namespace liquidar
