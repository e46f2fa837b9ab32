#include "linea/salida.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "archivos/archivoentero.h"

namespace liquidar {

namespace {

// Gathered output is written once it passes this size.
constexpr std::size_t tamanovaciado = 1 << 18;

// The reason a write to the output failed: for a full disk, a quota or an
// I/O error the texts every written file gives; otherwise the system's own
// text (the file writer's other reasons speak of folders and names).
std::string motivoescritura(int numero)
{
    switch (numero) {
    case 0:
        return "error de escritura";
    case ENOSPC:
    case EDQUOT:
    case EIO:
        return archivos::motivoescritura(numero);
    default:
        return std::strerror(numero);
    }
}

}  // namespace

volcado::volcado(std::FILE *archivo)
    : archivo_(archivo), datos_(new char[2 * tamanovaciado]), capacidad_(2 * tamanovaciado)
{
}

char *volcado::reservar(std::size_t n)
{
    if (capacidad_ - usados_ < n) {
        std::size_t nueva = capacidad_ * 2;
        while (nueva - usados_ < n) {
            nueva *= 2;
        }
        std::unique_ptr<char[]> otros(new char[nueva]);
        std::memcpy(otros.get(), datos_.get(), usados_);
        datos_ = std::move(otros);
        capacidad_ = nueva;
    }
    return datos_.get() + usados_;
}

void volcado::agregar(std::string_view texto)
{
    char *p = reservar(texto.size());
    std::memcpy(p, texto.data(), texto.size());
    usados_ += texto.size();
}

void volcado::tomar(volcado &otro)
{
    if (usados_ != 0) {
        agregar(otro.reunido());
        otro.descartar();
        return;
    }
    std::swap(datos_, otro.datos_);
    std::swap(capacidad_, otro.capacidad_);
    std::swap(usados_, otro.usados_);
}

bool volcado::quizasvaciar()
{
    return usados_ < tamanovaciado ? !fallo_ : vaciar();
}

bool volcado::vaciar()
{
    if (fallo_) {
        usados_ = 0;
        return false;
    }
    if (usados_ == 0) {
        return true;
    }
    errno = 0;
    const std::size_t escritos = std::fwrite(datos_.get(), 1, usados_, archivo_);
    const bool bien = escritos == usados_ && std::fflush(archivo_) == 0;
    usados_ = 0;
    if (!bien) {
        fallo_ = true;
        lectorcerro_ = errno == EPIPE;
        motivo_ = motivoescritura(errno);
        std::clearerr(archivo_);
    }
    return bien;
}

}  // namespace liquidar
