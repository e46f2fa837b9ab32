#include "planilla/lectorlineas.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace liquidar {

namespace {

// One read asks for this much; a longer line makes the buffer grow.
constexpr std::size_t tamanobloque = 1 << 20;

// Why the reading stopped at a line with a NUL byte.
constexpr const char *mensajenulos =
    "la línea tiene bytes nulos: el archivo no es texto (es un archivo binario o texto en UTF-16); no se leyó más";

}  // namespace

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

lectorlineas::lectorlineas() : origen_(::lseek(0, 0, SEEK_CUR)), buffer_(tamanobloque) {}

lectorlineas::~lectorlineas()
{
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
    if (::fstat(fd, &datos) == 0 && S_ISDIR(datos.st_mode)) {
        ::close(fd);
        motivo = motivoerror(EISDIR);
        return false;
    }
    tomar(fd);
    return true;
}

void lectorlineas::tomar(int fd)
{
    if (propio_) {
        ::close(fd_);
    }
    fd_ = fd;
    propio_ = true;
    origen_ = ::lseek(fd, 0, SEEK_CUR);
    // Whatever was read of the former input is forgotten.
    olvidar();
}

void lectorlineas::olvidar()
{
    fin_ = false;
    inicio_ = final_ = buscado_ = 0;
    nulo_ = ninguno;
    numero_ = 0;
    larga_ = false;
    error_.clear();
}

bool lectorlineas::reiniciar()
{
    if (origen_ < 0 || !regular() || ::lseek(fd_, origen_, SEEK_SET) != origen_) {
        return false;
    }
    olvidar();
    return true;
}

int copiarentrada(int origen, std::string &motivo, std::string_view leido)
{
    const char *tmp = std::getenv("TMPDIR");
    const std::string carpeta = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    int fd = ::open(carpeta.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::string plantilla = carpeta + "/liquidar-XXXXXX";
        fd = ::mkostemp(plantilla.data(), O_CLOEXEC);
        if (fd < 0) {
            motivo = "no se puede crear un archivo temporal en «" + carpeta + "»: " + std::strerror(errno);
            return -1;
        }
        ::unlink(plantilla.c_str());
    }
    // Up to and including a NUL byte, if any: false when the copy ends there.
    bool sinnulo = true;
    const auto guardar = [&](const char *datos, std::size_t largo) {
        if (largo == 0) {
            return true;  // nothing read before: an empty view may hold no pointer
        }
        if (const void *cero = std::memchr(datos, '\0', largo)) {
            largo = static_cast<std::size_t>(static_cast<const char *>(cero) - datos) + 1;
            sinnulo = false;
        }
        for (std::size_t hecho = 0; hecho < largo;) {
            const ssize_t e = ::write(fd, datos + hecho, largo - hecho);
            if (e < 0 && errno == EINTR) {
                continue;
            }
            if (e <= 0) {
                motivo = "no se pudo guardar la entrada en «" + carpeta + "»: " + std::strerror(errno);
                return false;
            }
            hecho += static_cast<std::size_t>(e);
        }
        return true;
    };
    if (!guardar(leido.data(), leido.size())) {
        ::close(fd);
        return -1;
    }
    std::vector<char> bloque(origen >= 0 && sinnulo ? tamanobloque : 0);
    while (origen >= 0 && sinnulo) {
        const ssize_t n = ::read(origen, bloque.data(), bloque.size());
        if (n == 0) {
            break;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            motivo = "no se pudo leer la entrada: " + motivoerror(errno);
            ::close(fd);
            return -1;
        }
        if (!guardar(bloque.data(), static_cast<std::size_t>(n))) {
            ::close(fd);
            return -1;
        }
    }
    ::lseek(fd, 0, SEEK_SET);
    return fd;
}

std::string_view lectorlineas::comienzo()
{
    // The whole first line: its NUL bytes tell a binary file; a signature
    // takes fewer bytes than any line that is not blank.
    while (!fin_) {
        const std::size_t disponibles = final_ - inicio_;
        if (std::memchr(buffer_.data() + inicio_, '\n', disponibles) != nullptr || disponibles > largomaximo) {
            break;
        }
        leermas();
    }
    return {buffer_.data() + inicio_, final_ - inicio_};
}

bool lectorlineas::hacerregular(std::string &motivo)
{
    if (regular()) {
        return true;
    }
    if (!error_.empty() && nulo_ == ninguno) {
        motivo = "no se pudo leer la entrada: " + error_;
        return false;
    }
    // What is already in memory goes first; after the end or a NUL byte,
    // nothing more is read.
    const int copia = copiarentrada(fin_ ? -1 : fd_, motivo, std::string_view(buffer_.data() + inicio_, final_ - inicio_));
    if (copia < 0) {
        return false;
    }
    tomar(copia);
    return true;
}

bool lectorlineas::regular() const
{
    struct stat datos {};
    return ::fstat(fd_, &datos) == 0 && S_ISREG(datos.st_mode);
}

// The rest of a line too long to keep is read and dropped up to its line
// feed; false at the end of the input.
bool lectorlineas::saltarlinea()
{
    for (;;) {
        const char *base = buffer_.data() + inicio_;
        const void *salto = std::memchr(base, '\n', final_ - inicio_);
        if (salto != nullptr) {
            inicio_ += static_cast<std::size_t>(static_cast<const char *>(salto) - base) + 1;
            // A NUL byte in the skipped line ends the reading there.
            return nulo_ == ninguno || nulo_ >= inicio_;
        }
        inicio_ = final_ = 0;
        if (!leermas()) {
            return false;
        }
    }
}

bool lectorlineas::leermas()
{
    if (fin_) {
        return false;
    }
    // Keep the unfinished line at the front, and make room for a block.
    if (inicio_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + inicio_, final_ - inicio_);
        final_ -= inicio_;
        inicio_ = 0;
    }
    if (buffer_.size() - final_ < tamanobloque / 2 && buffer_.size() <= largomaximo) {
        buffer_.resize(buffer_.size() * 2);
    }
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data() + final_, buffer_.size() - final_);
        if (n > 0) {
            // A NUL byte: the input is not text. Nothing after it is read
            // (an endless /dev/zero ends here), and the lines before it are
            // still handed out.
            const char *nuevos = buffer_.data() + final_;
            if (const void *cero = std::memchr(nuevos, '\0', static_cast<std::size_t>(n)); cero != nullptr) {
                nulo_ = static_cast<std::size_t>(static_cast<const char *>(cero) - buffer_.data());
                fin_ = true;
                error_ = mensajenulos;
            }
            final_ += static_cast<std::size_t>(n);
            return true;
        }
        if (n == 0) {
            fin_ = true;
            return false;
        }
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
    buscado_ = final_ - inicio_;
    return false;
}

bool lectorlineas::lineadisponible()
{
    while (!lineaenmemoria()) {
        // A line past the limit is skipped by `siguiente`, not gathered here.
        if (final_ - inicio_ > largomaximo) {
            return true;
        }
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
    constexpr std::string_view marcadeorden = "\xEF\xBB\xBF";
    if (!siguientecomoesta(linea)) {
        return false;
    }
    if (numero_ == 1 && linea.starts_with(marcadeorden)) {
        linea.remove_prefix(marcadeorden.size());
    }
    return true;
}

bool lectorlineas::siguientecomoesta(std::string_view &linea)
{
    larga_ = false;
    for (;;) {
        const char *base = buffer_.data() + inicio_;
        const std::size_t disponibles = final_ - inicio_;
        const void *salto = std::memchr(base + buscado_, '\n', disponibles - buscado_);
        if (salto != nullptr) {
            const auto largo = static_cast<std::size_t>(static_cast<const char *>(salto) - base);
            if (nulo_ != ninguno && nulo_ <= inicio_ + largo) {
                return false;  // the line holds a NUL byte: see error()
            }
            inicio_ += largo + 1;
            buscado_ = 0;
            ++numero_;
            // Whole in memory, and still over the limit: dropped all the same.
            larga_ = largo > largomaximo;
            linea = larga_ ? std::string_view() : std::string_view(base, largo);
            return true;
        }
        buscado_ = disponibles;
        if (disponibles > largomaximo) {
            // Too long to be a record: dropped, and its number still counts;
            // unless it holds a NUL byte, which ends the reading.
            if (nulo_ != ninguno) {
                return false;
            }
            inicio_ = final_ = 0;
            buscado_ = 0;
            if (!saltarlinea() && nulo_ != ninguno) {
                return false;
            }
            ++numero_;
            larga_ = true;
            linea = {};
            return true;
        }
        if (!leermas()) {
            if (final_ > inicio_ && error_.empty()) {
                // The last line has no line feed.
                larga_ = final_ - inicio_ > largomaximo;
                linea = larga_ ? std::string_view() : std::string_view(buffer_.data() + inicio_, final_ - inicio_);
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
