#include "planilla/paginas.h"

#include <atomic>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#include <vector>

namespace liquidar {

namespace {

std::atomic<borrartemporalesmodulo *> borrardelmodulo{nullptr};

// Where the module may be: beside the program (in the build tree), or where
// it is installed, relative to the program.
std::vector<std::filesystem::path> lugaresdelmodulo()
{
    std::error_code e;
    const std::filesystem::path programa = std::filesystem::read_symlink("/proc/self/exe", e);
    if (e) {
        return {};
    }
    const std::filesystem::path carpeta = programa.parent_path();
    return {carpeta / LIQUIDAR_MODULO_PDF, carpeta / LIQUIDAR_MODULO_PDF_INSTALADO / LIQUIDAR_MODULO_PDF};
}

// The module's function `nombre`; nullptr, with the reason, when the module
// cannot be loaded or does not have it.
void *funciondelmodulo(const char *nombre, QString &motivo)
{
    // Loaded once; never closed: the pages and the application live until the end.
    static void *modulo = nullptr;
    QString ultimoerror = QStringLiteral("no se encontró %1").arg(QString::fromLatin1(LIQUIDAR_MODULO_PDF));
    for (const std::filesystem::path &lugar : lugaresdelmodulo()) {
        if (modulo != nullptr) {
            break;
        }
        if (!std::filesystem::exists(lugar)) {
            continue;
        }
        modulo = ::dlopen(lugar.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (modulo == nullptr) {
            ultimoerror = QString::fromLocal8Bit(::dlerror());
        }
    }
    if (modulo == nullptr) {
        motivo = QStringLiteral("no se puede cargar la parte que escribe las páginas PDF (%1)").arg(ultimoerror);
        return nullptr;
    }
    // The module has its own writer, whose temporary files a signal must find.
    if (borrardelmodulo.load() == nullptr) {
        borrardelmodulo.store(reinterpret_cast<borrartemporalesmodulo *>(::dlsym(modulo, nombreborrartemporales)));
    }
    void *funcion = ::dlsym(modulo, nombre);
    if (funcion == nullptr) {
        motivo = QStringLiteral("la parte que escribe las páginas PDF está dañada (%1)")
                     .arg(QString::fromLocal8Bit(::dlerror()));
    }
    return funcion;
}

}  // namespace

std::unique_ptr<paginaspdf> abrirpaginas(const carpetapaginas &carpeta, destino &siguiente, QString &motivo)
{
    auto *crear = reinterpret_cast<crearpaginas *>(funciondelmodulo(nombrecrearpaginas, motivo));
    if (crear == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<paginaspdf>(crear(carpeta, siguiente));
}

std::unique_ptr<planillapdf> abrirplanilla(const QString &ruta, bool reemplazar, destino &siguiente, QString &motivo)
{
    auto *crear = reinterpret_cast<crearplanilla *>(funciondelmodulo(nombrecrearplanilla, motivo));
    if (crear == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<planillapdf>(crear(ruta, reemplazar, siguiente));
}

void borrartemporalespaginas() noexcept
{
    if (borrartemporalesmodulo *borrar = borrardelmodulo.load()) {
        borrar();
    }
}

}  // namespace liquidar
