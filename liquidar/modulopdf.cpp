// The module of the PDF pages that liquidar loads for --pdf and --pdf-planilla:
// it starts the application the drawing needs and hands out the writers of
// planilla/salidapdf.
#include <QGuiApplication>
#include <malloc.h>
#include <memory>

#include "archivos/archivoentero.h"
#include "planilla/salidapdf.h"

namespace {

// The application that fonts and the PDF writer need, started before the
// first destination and ended after the last. Without a display it runs on
// the offscreen platform.
std::shared_ptr<QGuiApplication> aplicacion()
{
    static std::weak_ptr<QGuiApplication> compartida;
    if (auto app = compartida.lock()) {
        return app;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Not the real arguments: Qt would take options such as -platform out of them.
    static int cantidad = 1;
    static char nombre[] = "liquidar";
    static char *argumentos[] = {nombre, nullptr};
    // A batch of pages is drawn into buffers of several megabytes, freed at
    // once. With a fixed threshold they always come from and go back to the
    // system; otherwise malloc raises it after the first ones, keeps them in
    // its heaps, and memory creeps up batch after batch.
    ::mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Each thread that draws would get a heap of its own, each keeping what it
    // once held: two heaps serve them all.
    ::mallopt(M_ARENA_MAX, 2);
    auto app = std::make_shared<QGuiApplication>(cantidad, argumentos);
    compartida = app;
    return app;
}

class paginasconaplicacion final : public liquidar::paginaspdf {
public:
    paginasconaplicacion(const liquidar::carpetapaginas &carpeta, liquidar::destino &siguiente)
        : aplicacion_(aplicacion()), paginas_(carpeta, siguiente)
    {
    }

    void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) override
    {
        paginas_.recibo(numero, datos, r);
    }
    void error(long numero, std::string_view mensaje) override { paginas_.error(numero, mensaje); }
    void terminar() override { paginas_.terminar(); }
    QString fallido() const override { return paginas_.fallido(); }
    long numerofallido() const override { return paginas_.numerofallido(); }
    QString motivofallo() const override { return paginas_.motivofallo(); }
    long paginas() const override { return paginas_.paginas(); }

private:
    std::shared_ptr<QGuiApplication> aplicacion_;
    liquidar::destinopdf paginas_;
};

// Each page of one document ends with Qt's PDF writer taking two buffers of
// 16 MiB to compress it, and zlib a few of 64 KiB, all given back at once:
// with the settings above every page would map and unmap the large ones and
// hand the small ones back to the system (madvise), to take them again on the
// next page. For the one document of a planilla, drawn on one thread, they
// are taken from the heap and kept there: the same memory page after page,
// only what is written into them ever resident. (The pages of --pdf, drawn
// into batches on several threads, keep the settings above, under which their
// memory stays flat.)
void guardarbuffersdepagina()
{
    ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}

class planillaconaplicacion final : public liquidar::planillapdf {
public:
    planillaconaplicacion(const QString &ruta, bool reemplazar, liquidar::destino &siguiente)
        : aplicacion_(aplicacion()), planilla_(ruta, reemplazar, siguiente)
    {
        guardarbuffersdepagina();
    }

    void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) override
    {
        planilla_.recibo(numero, datos, r);
    }
    void error(long numero, std::string_view mensaje) override { planilla_.error(numero, mensaje); }
    bool terminar() override { return planilla_.terminar(); }
    QString fallo() const override { return planilla_.fallo(); }
    long paginas() const override { return planilla_.paginas(); }

private:
    std::shared_ptr<QGuiApplication> aplicacion_;
    liquidar::destinoplanilla planilla_;
};

}  // namespace

extern "C" Q_DECL_EXPORT liquidar::paginaspdf *liquidar_crearpaginas(const liquidar::carpetapaginas &carpeta,
                                                                    liquidar::destino &siguiente)
{
    return new paginasconaplicacion(carpeta, siguiente);
}

extern "C" Q_DECL_EXPORT liquidar::planillapdf *liquidar_crearplanilla(const QString &ruta, bool reemplazar,
                                                                      liquidar::destino &siguiente)
{
    return new planillaconaplicacion(ruta, reemplazar, siguiente);
}

extern "C" Q_DECL_EXPORT void liquidar_borrartemporales() noexcept { archivos::borrartemporales(); }
