#include "archivos/archivoentero.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace archivos {

namespace {

// The temporary files being written, where a signal handler can find them
// without taking a lock or allocating: a fixed table of slots, each free,
// reserved while its name is written, or holding a file that exists.
// A slot is taken, then holds the temporary name about to be created, then
// the name of a file that exists.
enum estadoplaza : int { libre = 0, reservada = 1, nombrada = 2, creada = 3 };

// Our own error number for a name that is not a regular file.
constexpr int notacomun = -1;

struct plaza {
    std::atomic<int> estado{libre};
    int carpeta = -1;
    char nombre[NAME_MAX + 1] = {};
};

constexpr int cantidadplazas = 128;
plaza plazas[cantidadplazas];

std::atomic<int> fallanumero{0};
std::atomic<std::size_t> fallabytes{0};
std::atomic<unsigned> contador{0};

// Set by `borrartemporales`: the program is ending, no temporary file may be
// created any more.
std::atomic<bool> cerrando{false};

}  // namespace

// A slot for one write, released when the write ends; none when every slot is
// taken (the file is still written, only a signal could leave it behind).
class registro {
public:
    registro()
    {
        for (int i = 0; i < cantidadplazas; ++i) {
            int esperado = libre;
            if (plazas[i].estado.compare_exchange_strong(esperado, reservada)) {
                p_ = &plazas[i];
                return;
            }
        }
    }
    ~registro()
    {
        if (p_ != nullptr) {
            p_->estado.store(libre);
        }
    }
    registro(const registro &) = delete;
    registro &operator=(const registro &) = delete;

    void anotar(int carpeta, const std::string &nombre)
    {
        if (p_ == nullptr) {
            return;
        }
        // The name is only read by `borrartemporales` once it is whole.
        p_->estado.store(reservada);
        p_->carpeta = carpeta;
        std::snprintf(p_->nombre, sizeof p_->nombre, "%s", nombre.c_str());
        p_->estado.store(nombrada);
    }
    void creado()
    {
        if (p_ != nullptr) {
            p_->estado.store(creada);
        }
    }
    void borrado()
    {
        if (p_ != nullptr) {
            p_->estado.store(reservada);
        }
    }

private:
    plaza *p_ = nullptr;
};

namespace {

// ".nombre.pid-n~": hidden, beside the target, never a name the programs give.
std::string nombretemporal(const std::string &nombre)
{
    const unsigned n = contador.fetch_add(1);
    std::string t = ".";
    t += nombre.substr(0, 200);
    t += '.';
    t += std::to_string(::getpid());
    t += '-';
    t += std::to_string(n);
    t += '~';
    return t;
}

// Gives the temporary file the target's name without replacing anything:
// renameat2 where the file system has it, a hard link otherwise.
int ponernombrenuevo(int carpeta, const std::string &temporal, const std::string &nombre)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(carpeta, temporal.c_str(), carpeta, nombre.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return errno;
    }
#endif
    if (::linkat(carpeta, temporal.c_str(), carpeta, nombre.c_str(), 0) == 0) {
        ::unlinkat(carpeta, temporal.c_str(), 0);
        return 0;
    }
    if (errno == EEXIST || (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)) {
        return errno;
    }
    // A file system without links either (FAT): look, then rename.
    if (tipoen(carpeta, nombre) != 0) {
        return EEXIST;
    }
    return ::renameat(carpeta, temporal.c_str(), carpeta, nombre.c_str()) == 0 ? 0 : errno;
}

// Flushes the file to the disk: 0, or the error number. A fault simulated
// for a test that let every byte through fails here, as a flush to a full
// or failing disk does.
int sincronizar(int fd)
{
    if (const int simulado = fallanumero.load(); simulado != 0) {
        return simulado;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

resultado fallo(const std::string &mostrado, int numero)
{
    resultado r;
    r.numero = numero;
    r.motivo = "no se pudo escribir «" + mostrado + "»: " + motivoescritura(numero);
    return r;
}

}  // namespace

std::string motivoescritura(int numero)
{
    switch (numero) {
    case ENOSPC:
        return "no queda lugar en el disco";
    case EDQUOT:
        return "se agotó la cuota de disco";
    case EIO:
        return "error de entrada o salida del disco";
    case EFBIG:
        return "el archivo supera el tamaño permitido";
    case EEXIST:
        return "ya existe un archivo con ese nombre";
    case EACCES:
    case EPERM:
        return "no hay permiso para escribir en la carpeta";
    case EROFS:
        return "el disco es de solo lectura";
    case ENOENT:
        return "la carpeta no existe";
    case ENOTDIR:
        return "una parte de la ruta no es una carpeta";
    case ELOOP:
        return "es un enlace simbólico: no se sigue";
    case EISDIR:
        return "es una carpeta";
    case notacomun:
        return "no es un archivo común (un enlace, una carpeta o un dispositivo): no se reemplaza";
    default:
        return std::strerror(numero);
    }
}

int tipoen(int carpeta, const std::string &nombre)
{
    struct stat datos {};
    if (::fstatat(carpeta, nombre.c_str(), &datos, AT_SYMLINK_NOFOLLOW) == 0) {
        return static_cast<int>(datos.st_mode);
    }
    return errno == ENOENT ? 0 : -1;
}

archivoentero::archivoentero(int carpeta, std::string nombre, existente modo, std::string mostrado)
    : carpeta_(carpeta), nombre_(std::move(nombre)), mostrado_(std::move(mostrado)), modo_(modo)
{
    if (mostrado_.empty()) {
        mostrado_ = nombre_;
    }
}

archivoentero::archivoentero(const std::string &ruta, existente modo) : modo_(modo)
{
    const std::size_t barra = ruta.find_last_of('/');
    const std::string carpeta = barra == std::string::npos ? std::string(".") : (barra == 0 ? "/" : ruta.substr(0, barra));
    nombre_ = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    mostrado_ = ruta;
    carpeta_ = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    carpetapropia_ = carpeta_ >= 0;
    if (carpeta_ < 0) {
        errorcarpeta_ = errno;
    }
}

archivoentero::~archivoentero()
{
    descartar();
    if (carpetapropia_) {
        ::close(carpeta_);
    }
}

void archivoentero::descartar()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (registro_ != nullptr) {
        if (!temporal_.empty()) {
            ::unlinkat(carpeta_, temporal_.c_str(), 0);
        }
        delete registro_;
        registro_ = nullptr;
    }
    temporal_.clear();
}

resultado archivoentero::abrir()
{
    if (errorcarpeta_ != 0) {
        return fallo(mostrado_, errorcarpeta_);
    }
    if (nombre_.empty() || nombre_.find('/') != std::string::npos || nombre_ == "." || nombre_ == "..") {
        return fallo(mostrado_, EINVAL);
    }
    // Only a regular file may be replaced: a link, a folder, a FIFO or a
    // device at the name stays as it is.
    const int tipo = tipoen(carpeta_, nombre_);
    if (tipo > 0) {
        if (modo_ == existente::conservar) {
            return fallo(mostrado_, EEXIST);
        }
        if (!S_ISREG(static_cast<mode_t>(tipo))) {
            return fallo(mostrado_, notacomun);
        }
    }
    descartar();
    registro_ = new registro;
    for (int intento = 0; intento < 100 && fd_ < 0; ++intento) {
        temporal_ = nombretemporal(nombre_);
        registro_->anotar(carpeta_, temporal_);
        if (cerrando.load()) {
            temporal_.clear();
            descartar();
            return fallo(mostrado_, EINTR);
        }
        fd_ = ::openat(carpeta_, temporal_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            const int numero = errno;
            temporal_.clear();
            descartar();
            return fallo(mostrado_, numero);
        }
    }
    if (fd_ < 0) {
        temporal_.clear();
        descartar();
        return fallo(mostrado_, EEXIST);
    }
    if (cerrando.load()) {
        descartar();
        return fallo(mostrado_, EINTR);
    }
    registro_->creado();
    numero_ = 0;
    escritos_ = 0;
    return {};
}

bool archivoentero::escribir(std::string_view datos)
{
    if (fd_ < 0 || numero_ != 0) {
        if (numero_ == 0) {
            numero_ = EBADF;
        }
        return false;
    }
    // A simulated fault lets through what is left of its bytes, then fails.
    const int simulado = fallanumero.load();
    std::string_view pasan = datos;
    if (simulado != 0) {
        const std::size_t tope = fallabytes.load();
        pasan = datos.substr(0, escritos_ >= tope ? 0 : tope - escritos_);
    }
    std::size_t hecho = 0;
    while (hecho < pasan.size()) {
        const ssize_t n = ::write(fd_, pasan.data() + hecho, pasan.size() - hecho);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            numero_ = errno;
            return false;
        }
        if (n == 0) {
            numero_ = EIO;
            return false;
        }
        hecho += static_cast<std::size_t>(n);
    }
    escritos_ += hecho;
    if (pasan.size() < datos.size()) {
        numero_ = simulado;
        return false;
    }
    return true;
}

resultado archivoentero::terminar()
{
    if (fd_ < 0 && numero_ == 0) {
        return fallo(mostrado_, EBADF);
    }
    int numero = numero_;
    if (numero == 0) {
        numero = sincronizar(fd_);
    }
    if (fd_ >= 0 && ::close(fd_) != 0 && numero == 0) {
        numero = errno;
    }
    fd_ = -1;
    if (numero == 0) {
        numero = modo_ == existente::conservar
                     ? ponernombrenuevo(carpeta_, temporal_, nombre_)
                     : (::renameat(carpeta_, temporal_.c_str(), carpeta_, nombre_.c_str()) == 0 ? 0 : errno);
    }
    if (numero != 0) {
        descartar();
        return fallo(mostrado_, numero);
    }
    // The temporary file has the target's name now: nothing to remove.
    if (registro_ != nullptr) {
        registro_->borrado();
    }
    temporal_.clear();
    descartar();
    // The new name itself reaches the disk with the folder.
    ::fsync(carpeta_);
    return {};
}

namespace {

// The whole of `datos` through `archivo`, from its creation to its name.
resultado escribirtodo(archivoentero &archivo, std::string_view datos)
{
    if (resultado r = archivo.abrir(); !r.bien()) {
        return r;
    }
    // A failed write is told by terminar(), which then removes the file.
    archivo.escribir(datos);
    return archivo.terminar();
}

}  // namespace

resultado escribirentero(int carpeta, const std::string &nombre, std::string_view datos, existente modo,
                         const std::string &mostrado)
{
    archivoentero archivo(carpeta, nombre, modo, mostrado);
    return escribirtodo(archivo, datos);
}

resultado escribirentero(const std::string &ruta, std::string_view datos, existente modo)
{
    archivoentero archivo(ruta, modo);
    return escribirtodo(archivo, datos);
}

void borrartemporales() noexcept
{
    // No new temporary file from now on. A file another thread is creating at
    // this very moment is named already: a second pass, a moment later,
    // removes it too.
    cerrando.store(true);
    const auto pasada = [] {
        for (plaza &p : plazas) {
            const int estado = p.estado.load();
            if (estado == nombrada || estado == creada) {
                ::unlinkat(p.carpeta, p.nombre, 0);
            }
        }
    };
    pasada();
    timespec espera{0, 20'000'000};
    while (::nanosleep(&espera, &espera) != 0 && errno == EINTR) {
    }
    pasada();
}

namespace {

// The process of a name that `nombretemporal` gives (".nombre.pid-n~"), or
// 0 for any other name.
pid_t procesodetemporal(std::string_view n)
{
    if (n.size() < 7 || n.front() != '.' || n.back() != '~') {
        return 0;
    }
    n.remove_suffix(1);
    const auto cifras = [](std::string_view t) { return !t.empty() && t.find_first_not_of("0123456789") == t.npos; };
    const std::size_t guion = n.rfind('-');
    if (guion == n.npos || !cifras(n.substr(guion + 1))) {
        return 0;
    }
    n = n.substr(0, guion);
    const std::size_t punto = n.rfind('.');
    if (punto == n.npos || punto < 2 || !cifras(n.substr(punto + 1)) || n.size() - punto > 10) {
        return 0;
    }
    long pid = 0;
    for (const char c : n.substr(punto + 1)) {
        pid = pid * 10 + (c - '0');
    }
    return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

}  // namespace

int borrarhuerfanos(int carpeta) noexcept
{
    const int propia = ::openat(carpeta, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (propia < 0) {
        return 0;
    }
    DIR *lista = ::fdopendir(propia);
    if (lista == nullptr) {
        ::close(propia);
        return 0;
    }
    int borrados = 0;
    const uid_t usuario = ::geteuid();
    const pid_t este = ::getpid();
    while (const dirent *e = ::readdir(lista)) {
        const pid_t pid = procesodetemporal(e->d_name);
        // A process that still runs (or one of another user, which cannot
        // be asked) keeps its file.
        if (pid <= 0 || pid == este || ::kill(pid, 0) == 0 || errno != ESRCH) {
            continue;
        }
        struct stat datos {};
        if (::fstatat(propia, e->d_name, &datos, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(datos.st_mode) &&
            datos.st_uid == usuario && ::unlinkat(propia, e->d_name, 0) == 0) {
            ++borrados;
        }
    }
    ::closedir(lista);
    return borrados;
}

void simularfalla(int numero, std::size_t bytes)
{
    fallabytes.store(bytes);
    fallanumero.store(numero);
}

}  // namespace archivos
