/*
 * Loads the PDF module with dlopen and builds the pages destination through the function it
 * exports. A second exported function, which deletes leftover temporary files, is remembered so
 * that borrartemporalespaginas can call it later.
 */
#include "liquidar/paginas.h"

#include <atomic>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#include <vector>

namespace liquidar {

namespace {

// Null until a module is loaded, and again null if that module lacks the function, so
// borrartemporalespaginas does nothing until then.
std::atomic<borrartemporalesmodulo *> borrardelmodulo{nullptr};

// Where the module may be: beside the program (in the build tree), or where
// it is installed, relative to the program.
std::vector<std::filesystem::path> lugaresdelmodulo()
{
    std::error_code e;
    // /proc/self/exe names the running program. When it cannot be read, no place is tried, and
    // abrirpaginas reports the module as not found.
    const std::filesystem::path programa = std::filesystem::read_symlink("/proc/self/exe", e);
    if (e) {
        return {};
    }
    const std::filesystem::path carpeta = programa.parent_path();
    return {carpeta / LIQUIDAR_MODULO_PDF, carpeta / LIQUIDAR_MODULO_PDF_INSTALADO / LIQUIDAR_MODULO_PDF};
}

}  // namespace

std::unique_ptr<paginaspdf> abrirpaginas(const carpetapaginas &carpeta, destino &siguiente, QString &motivo)
{
    void *modulo = nullptr;
    QString ultimoerror = QStringLiteral("no se encontró %1").arg(QString::fromLatin1(LIQUIDAR_MODULO_PDF));
    for (const std::filesystem::path &lugar : lugaresdelmodulo()) {
        // A missing file is skipped without touching ultimoerror. The reason shown is therefore
        // the last dlopen failure, or «no se encontró» when no place had the file.
        if (!std::filesystem::exists(lugar)) {
            continue;
        }
        // Never closed: the pages and the application live until the end.
        modulo = ::dlopen(lugar.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (modulo != nullptr) {
            break;
        }
        ultimoerror = QString::fromLocal8Bit(::dlerror());
    }
    if (modulo == nullptr) {
        motivo = QStringLiteral("no se puede cargar la parte que escribe las páginas PDF (%1)").arg(ultimoerror);
        return nullptr;
    }
    auto *crear = reinterpret_cast<crearpaginas *>(::dlsym(modulo, nombrecrearpaginas));
    if (crear == nullptr) {
        motivo = QStringLiteral("la parte que escribe las páginas PDF está dañada (%1)")
                     .arg(QString::fromLocal8Bit(::dlerror()));
        return nullptr;
    }
    // A null lookup is stored too: a module without the function simply leaves nothing to call.
    borrardelmodulo.store(reinterpret_cast<borrartemporalesmodulo *>(::dlsym(modulo, nombreborrartemporales)));
    return std::unique_ptr<paginaspdf>(crear(carpeta, siguiente));
}

void borrartemporalespaginas() noexcept
{
    if (borrartemporalesmodulo *borrar = borrardelmodulo.load()) {
        borrar();
    }
}

}  // namespace liquidar
