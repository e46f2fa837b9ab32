/*
 * Implements the temporary-then-rename scheme: preparar makes an empty hidden file named
 * .<name>.XXXXXX beside the target with mkstemp and remembers both paths. The caller writes into
 * temporal(), and colocar renames that file over the target. Until colocar succeeds, the
 * destructor removes the temporary file.
 */
#include "liquidar/archivoentero.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "liquidar/lectorlineas.h"

namespace liquidar {

archivoentero::~archivoentero()
{
    // colocar empties temporal_, so once a file has taken its name it is not removed here.
    if (!temporal_.empty()) {
        std::remove(temporal_.c_str());
    }
}

bool archivoentero::preparar(const std::string &ruta, std::string &motivo)
{
    struct stat datos {};
    // A failed stat, such as for a target that does not exist yet, is not an error; only an
    // existing folder is refused.
    if (::stat(ruta.c_str(), &datos) == 0 && S_ISDIR(datos.st_mode)) {
        motivo = motivoerror(EISDIR);
        return false;
    }
    const std::size_t barra = ruta.rfind('/');
    const std::string carpeta = barra == std::string::npos ? std::string() : ruta.substr(0, barra + 1);
    const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    // Example: "out/planilla.csv" gives "out/.planilla.csv.XXXXXX", and "planilla.csv" gives
    // ".planilla.csv.XXXXXX" in the current folder. Staying in the target's folder keeps the
    // rename on one filesystem.
    std::string plantilla = carpeta + "." + nombre + ".XXXXXX";
    std::vector<char> texto(plantilla.begin(), plantilla.end());
    texto.push_back('\0');
    const int fd = ::mkstemp(texto.data());
    if (fd < 0) {
        motivo = motivoerror(errno);
        return false;
    }
    // The permissions of a file made the ordinary way.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::fchmod(fd, 0666 & ~mascara);
    ::close(fd);
    ruta_ = ruta;
    // mkstemp has replaced the X's in the buffer, so this is the name actually created.
    temporal_ = texto.data();
    return true;
}

bool archivoentero::colocar(std::string &motivo)
{
    if (std::rename(temporal_.c_str(), ruta_.c_str()) != 0) {
        motivo = motivoerror(errno);
        return false;
    }
    // Cleared so that the destructor does not delete the file that now carries the final name.
    temporal_.clear();
    return true;
}

}  // namespace liquidar
