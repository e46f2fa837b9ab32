#include "liquidar/salidapdf.h"

#include <QApplication>
#include <QMutexLocker>
#include <QThread>

#include "comunes/apariencia.h"
#include "comunes/geometria.h"
#include "liquidar/carpetapdf.h"
#include "recibo/haberes.h"
#include "recibo/medidas.h"

namespace liquidar {

namespace {

QString texto(const std::string &s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Pages that may wait for a thread, for each thread.
constexpr int esperasporhilo = 2;

// A recorded page holds the window's pixmaps, and only some platforms let
// another thread than the application's use them; offscreen does. Elsewhere
// every page is written on the application's thread.
int hilosdeescritura()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        return 0;
    }
    return std::max(1, QThread::idealThreadCount());
}

}  // namespace

destinopdf::destinopdf(const QString &carpeta, destino &siguiente, int cifras)
    : carpeta_(carpeta), siguiente_(siguiente), cifras_(cifras), ventana_(std::make_unique<Haberes>())
{
    // Shown as far as Qt is concerned, so that it prints, but never on a screen.
    ventana_->setAttribute(Qt::WA_DontShowOnScreen);
    const int hilos = hilosdeescritura();
    enhilos_ = hilos > 0;
    if (enhilos_) {
        hilos_.setMaxThreadCount(hilos);
        lugares_.release(hilos * (1 + esperasporhilo));
    }
}

destinopdf::~destinopdf() { terminar(); }

void destinopdf::recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r)
{
    if (!fallido().isEmpty()) {
        return;
    }
    if (datos.base == calculo::basecalculo::cargo) {
        // What "Listo" of the selection dialog copies before "Calcular".
        ventana_->copiarcargo(texto(datos.codigocargo), texto(datos.punbas), texto(datos.proljor),
                              texto(datos.jorcom), texto(datos.tardif), texto(datos.compbas));
    }
    ventana_->mostrarrecibo(r);
    // On the screen the user scrolls a long receipt up to its totals; a page
    // cannot scroll, so for such a receipt the window is taller, and the page
    // holds it whole, a little smaller.
    const int alto = std::max(medidas::altoventana,
                              medidas::sostenarriba + r.totales.reglacierre + medidas::margentotales);
    ventana_->resize(geometria::tamano(medidas::anchoventana, alto));
    Haberes::paginaimpresa pagina = ventana_->grabarpagina();
    const QString ruta = carpeta_.filePath(nombrepdf(numero, datos.docente, cifras_));

    if (!enhilos_) {
        if (!Haberes::guardarpdf(pagina, ruta)) {
            fallar(numero, ruta);
            return;
        }
    } else {
        lugares_.acquire();
        hilos_.start([this, pagina = std::move(pagina), ruta, numero] {
            if (!Haberes::guardarpdf(pagina, ruta)) {
                fallar(numero, ruta);
            }
            lugares_.release();
        });
    }
    ++paginas_;
    siguiente_.recibo(numero, datos, r);
}

void destinopdf::error(long numero, std::string_view mensaje)
{
    if (fallido().isEmpty()) {
        siguiente_.error(numero, mensaje);
    }
}

void destinopdf::terminar() { hilos_.waitForDone(); }

void destinopdf::fallar(long numero, const QString &ruta)
{
    const QMutexLocker bloqueo(&cerrojo_);
    if (fallido_.isEmpty() || numero < numerofallido_) {
        fallido_ = ruta;
        numerofallido_ = numero;
    }
}

QString destinopdf::fallido() const
{
    const QMutexLocker bloqueo(&cerrojo_);
    return fallido_;
}

long destinopdf::numerofallido() const
{
    const QMutexLocker bloqueo(&cerrojo_);
    return numerofallido_;
}

}  // namespace liquidar

namespace {

// The application the window needs, started before the window and ended after
// it. Without a display it runs on the offscreen platform.
class paginasconaplicacion final : public liquidar::paginaspdf {
public:
    paginasconaplicacion(const QString &carpeta, liquidar::destino &siguiente, int cifras)
        : aplicacion_(crearaplicacion()), paginas_(carpeta, siguiente, cifras)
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
    long paginas() const override { return paginas_.paginas(); }

private:
    static std::unique_ptr<QApplication> crearaplicacion()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // Not the real arguments: Qt would take options such as -style out of them.
        static int cantidad = 1;
        static char nombre[] = "liquidar";
        static char *argumentos[] = {nombre, nullptr};
        auto app = std::make_unique<QApplication>(cantidad, argumentos);
        apariencia::prepararaplicacion(*app);
        return app;
    }

    std::unique_ptr<QApplication> aplicacion_;
    liquidar::destinopdf paginas_;
};

}  // namespace

extern "C" Q_DECL_EXPORT liquidar::paginaspdf *liquidar_crearpaginas(const QString &carpeta, liquidar::destino &siguiente,
                                                                    int cifras)
{
    return new paginasconaplicacion(carpeta, siguiente, cifras);
}
