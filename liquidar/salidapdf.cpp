#include "liquidar/salidapdf.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QThread>

#include "liquidar/carpetapdf.h"

namespace liquidar {

namespace {

// Pages that may wait for a thread, for each thread.
constexpr int esperasporhilo = 2;

// Drawing text on another thread than the application's needs a platform
// whose fonts allow it; offscreen does. Elsewhere every page is written on
// the application's thread.
int hilosdeescritura()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        return 0;
    }
    return std::max(1, QThread::idealThreadCount());
}

// "0007-ana.pdf" of the period 03/2010 is "0007-ana-2010-03.pdf": the pages of
// two months never take each other's name.
QString conperiodo(QString nombre, const std::string &periodo)
{
    if (periodo.size() != 7) {
        return nombre;
    }
    const QString sufijo = QStringLiteral("-%1-%2").arg(QString::fromLatin1(periodo.substr(3, 4)),
                                                         QString::fromLatin1(periodo.substr(0, 2)));
    nombre.insert(nombre.size() - static_cast<qsizetype>(sizeof ".pdf" - 1), sufijo);
    return nombre;
}

// Pages drawn into one document before it is parted into files: the fonts
// are embedded once a batch.
constexpr std::size_t paginasporlote = 32;

// The file of one page, written in one piece; false when it could not be.
bool guardararchivo(const QByteArray &bytes, const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    const bool escrito = archivo.write(bytes) == bytes.size();
    archivo.close();
    if (!escrito || archivo.error() != QFileDevice::NoError) {
        archivo.remove();
        return false;
    }
    return true;
}

}  // namespace

destinopdf::destinopdf(const QString &carpeta, destino &siguiente, int cifras)
    : carpeta_(carpeta), siguiente_(siguiente), cifras_(cifras)
{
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
    const QString ruta = carpeta_.filePath(conperiodo(nombrepdf(numero, datos.docente, cifras_), r.cabecera.periodo));
    lote_.push_back({numero, ruta, r});
    if (lote_.size() >= paginasporlote) {
        escribirlote();
    }
    ++paginas_;
    siguiente_.recibo(numero, datos, r);
}

void destinopdf::escribirlote()
{
    if (lote_.empty()) {
        return;
    }
    auto escribir = [this](const std::vector<pendiente> &lote) {
        QByteArray documento;
        std::vector<QByteArray> archivos;
        {
            QBuffer memoria(&documento);
            memoria.open(QIODevice::WriteOnly);
            boleta::documentopdf pdf(memoria);
            for (const pendiente &p : lote) {
                pdf.agregar(p.rec);
            }
            if (pdf.terminar()) {
                archivos = boleta::partirpaginas(documento);
            }
        }
        for (std::size_t i = 0; i < lote.size(); ++i) {
            if (i >= archivos.size() || !guardararchivo(archivos[i], lote[i].ruta)) {
                fallar(lote[i].numero, lote[i].ruta);
            }
        }
    };
    std::vector<pendiente> lote;
    lote.swap(lote_);
    if (!enhilos_) {
        escribir(lote);
        return;
    }
    lugares_.acquire();
    hilos_.start([this, escribir, lote = std::move(lote)] {
        escribir(lote);
        lugares_.release();
    });
}

void destinopdf::error(long numero, std::string_view mensaje)
{
    if (fallido().isEmpty()) {
        siguiente_.error(numero, mensaje);
    }
}

void destinopdf::terminar()
{
    if (fallido().isEmpty()) {
        escribirlote();
    }
    hilos_.waitForDone();
}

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

destinoplanilla::destinoplanilla(const QString &ruta, destino &siguiente)
    : ruta_(ruta), siguiente_(siguiente), archivo_(ruta)
{
    if (!archivo_.open(QIODevice::WriteOnly)) {
        const QFileInfo carpeta(QFileInfo(ruta).absolutePath());
        fallo_ = !carpeta.exists()  ? QStringLiteral("la carpeta «%1» no existe").arg(carpeta.filePath())
                 : !carpeta.isDir() ? QStringLiteral("«%1» no es una carpeta").arg(carpeta.filePath())
                 : QFileInfo(ruta).isDir() ? QStringLiteral("es una carpeta")
                                           : QStringLiteral("no se puede escribir en la carpeta");
        return;
    }
    documento_ = std::make_unique<boleta::documentopdf>(archivo_);
    enhilo_ = hilosdeescritura() > 0;
    if (enhilo_) {
        hilo_.setMaxThreadCount(1);
        // The fonts of the document belong to the thread that draws: it
        // lives until the document is ended, however long the input waits.
        hilo_.setExpiryTimeout(-1);
        lugares_.release(1 + esperasporhilo);
    }
}

destinoplanilla::~destinoplanilla()
{
    if (!terminado_) {
        if (enhilo_) {
            hilo_.start([this] { documento_.reset(); });
        } else {
            documento_.reset();
        }
        hilo_.waitForDone();
        archivo_.cancelWriting();
    }
}

QString destinoplanilla::fallo() const
{
    const QMutexLocker bloqueo(&cerrojo_);
    return fallo_;
}

void destinoplanilla::recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r)
{
    if (!fallo().isEmpty()) {
        return;
    }
    lote_.push_back(r);
    if (lote_.size() >= paginasporlote) {
        dibujarlote();
    }
    ++paginas_;
    siguiente_.recibo(numero, datos, r);
}

void destinoplanilla::dibujarlote()
{
    if (lote_.empty()) {
        return;
    }
    auto dibujar = [this](const std::vector<calculo::recibo> &lote) {
        for (const calculo::recibo &r : lote) {
            if (!documento_->agregar(r)) {
                const QMutexLocker bloqueo(&cerrojo_);
                fallo_ = QStringLiteral("no se pudo escribir");
                return;
            }
        }
    };
    std::vector<calculo::recibo> lote;
    lote.swap(lote_);
    if (!enhilo_) {
        dibujar(lote);
        return;
    }
    lugares_.acquire();
    hilo_.start([this, dibujar, lote = std::move(lote)] {
        dibujar(lote);
        lugares_.release();
    });
}

void destinoplanilla::error(long numero, std::string_view mensaje)
{
    if (fallo().isEmpty()) {
        siguiente_.error(numero, mensaje);
    }
}

bool destinoplanilla::terminar()
{
    if (terminado_) {
        return fallo().isEmpty();
    }
    if (fallo().isEmpty()) {
        dibujarlote();
    }
    // The document is ended on the thread that drew it.
    bool escrito = false;
    const auto terminardocumento = [this, &escrito] {
        escrito = fallo().isEmpty() && documento_->paginas() > 0 && documento_->terminar();
        documento_.reset();
    };
    const bool vacio = paginas_ == 0;
    if (enhilo_) {
        hilo_.start(terminardocumento);
        hilo_.waitForDone();
    } else {
        terminardocumento();
    }
    terminado_ = true;
    // No receipt, no file: an empty document would be no staff's pay.
    if (!fallo().isEmpty() || vacio) {
        archivo_.cancelWriting();
        return fallo().isEmpty();
    }
    if (!escrito || !archivo_.commit()) {
        const QMutexLocker bloqueo(&cerrojo_);
        fallo_ = QStringLiteral("no se pudo escribir");
        return false;
    }
    return true;
}

}  // namespace liquidar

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
    auto app = std::make_shared<QGuiApplication>(cantidad, argumentos);
    compartida = app;
    return app;
}

class paginasconaplicacion final : public liquidar::paginaspdf {
public:
    paginasconaplicacion(const QString &carpeta, liquidar::destino &siguiente, int cifras)
        : aplicacion_(aplicacion()), paginas_(carpeta, siguiente, cifras)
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
    std::shared_ptr<QGuiApplication> aplicacion_;
    liquidar::destinopdf paginas_;
};

class planillaconaplicacion final : public liquidar::planillapdf {
public:
    planillaconaplicacion(const QString &ruta, liquidar::destino &siguiente)
        : aplicacion_(aplicacion()), planilla_(ruta, siguiente)
    {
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

extern "C" Q_DECL_EXPORT liquidar::paginaspdf *liquidar_crearpaginas(const QString &carpeta, liquidar::destino &siguiente,
                                                                    int cifras)
{
    return new paginasconaplicacion(carpeta, siguiente, cifras);
}

extern "C" Q_DECL_EXPORT liquidar::planillapdf *liquidar_crearplanilla(const QString &ruta, liquidar::destino &siguiente)
{
    return new planillaconaplicacion(ruta, siguiente);
}
