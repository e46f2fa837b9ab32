#include "planilla/salidapdf.h"

#include <exception>

#include <QFile>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QThread>

#include "archivos/archivoentero.h"
#include "planilla/carpetapdf.h"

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

// Pages drawn into one document before it is parted into files: the fonts
// are embedded once a batch.
constexpr std::size_t paginasporlote = 32;

std::string_view vista(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The pieces of the document into the temporary file. The PDF writer hands
// over a few bytes at a time (an object's number, a line of its dictionary):
// they are gathered into pieces of `tamanopieza` bytes, one system call each.
class dispositivoentero final : public QIODevice {
public:
    static constexpr std::size_t tamanopieza = std::size_t{256} << 10;

    explicit dispositivoentero(archivos::archivoentero &archivo) : archivo_(archivo)
    {
        pieza_.reserve(tamanopieza);
        open(QIODevice::WriteOnly);
    }

    // What is gathered goes to the file; false once a write failed.
    bool vaciar()
    {
        if (pieza_.empty()) {
            return bien_;
        }
        bien_ = archivo_.escribir(pieza_) && bien_;
        pieza_.clear();
        return bien_;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *datos, qint64 largo) override
    {
        const std::string_view bytes(datos, static_cast<std::size_t>(largo));
        if (pieza_.size() + bytes.size() > tamanopieza && !vaciar()) {
            return -1;
        }
        if (bytes.size() >= tamanopieza) {
            // A large piece goes as it is, without a copy.
            bien_ = archivo_.escribir(bytes) && bien_;
        } else {
            pieza_.append(bytes);
        }
        return bien_ ? largo : -1;
    }

private:
    archivos::archivoentero &archivo_;
    std::string pieza_;
    bool bien_ = true;
};

}  // namespace

destinopdf::destinopdf(const carpetapaginas &carpeta, destino &siguiente)
    : carpeta_(carpeta.ruta), descriptor_(carpeta.descriptor), reemplazar_(carpeta.reemplazar), siguiente_(siguiente),
      cifras_(carpeta.cifras)
{
    const int hilos = hilosdeescritura();
    enhilos_ = hilos > 0;
    if (enhilos_) {
        hilos_.setMaxThreadCount(hilos);
        // Each file waits for the disk (flushed before it takes its name) on
        // threads of its own, so that the cores keep drawing meanwhile.
        discos_.setMaxThreadCount(hilos);
        // Batches drawn and batches being written, one of each a thread.
        lugares_.release(2 * hilos);
    }
}

destinopdf::~destinopdf() { terminar(); }

void destinopdf::recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r)
{
    if (!fallido().isEmpty()) {
        return;
    }
    const QString nombre = nombrepagina(numero, datos, r, cifras_);
    lote_.push_back({numero, QFile::encodeName(nombre).toStdString(), r});
    if (lote_.size() >= paginasporlote) {
        escribirlote();
    }
    ++paginas_;
    siguiente_.recibo(numero, datos, r);
}

std::vector<QByteArray> destinopdf::dibujar(const std::vector<pendiente> &lote)
{
    QByteArray documento;
    QBuffer memoria(&documento);
    memoria.open(QIODevice::WriteOnly);
    // Drawn on a thread of the pool: nothing may leave it as an exception.
    // A batch that cannot be drawn gives no page, and its first line says so.
    try {
        boleta::documentopdf pdf(memoria);
        for (const pendiente &p : lote) {
            pdf.agregar(p.rec);
        }
        if (!pdf.terminar()) {
            return {};
        }
        return boleta::partirpaginas(documento);
    } catch (const std::exception &) {
        return {};
    }
}

void destinopdf::guardar(const std::vector<pendiente> &lote, std::vector<QByteArray> &archivos)
{
    const archivos::existente modo = reemplazar_ ? archivos::existente::reemplazar : archivos::existente::conservar;
    for (std::size_t i = 0; i < lote.size(); ++i) {
        const QString ruta = carpeta_.filePath(QFile::decodeName(QByteArray::fromStdString(lote[i].nombre)));
        if (i >= archivos.size()) {
            fallar(lote[i].numero, ruta, QStringLiteral("no se pudo dibujar la página"));
            continue;
        }
        const archivos::resultado r = archivos::escribirentero(descriptor_, lote[i].nombre, vista(archivos[i]), modo);
        if (!r.bien()) {
            fallar(lote[i].numero, ruta, QString::fromStdString(archivos::motivoescritura(r.numero)));
        }
        // Each page's bytes go as soon as they are on the disk.
        archivos[i] = QByteArray();
    }
}

void destinopdf::escribirlote()
{
    if (lote_.empty()) {
        return;
    }
    auto lote = std::make_shared<std::vector<pendiente>>();
    lote->swap(lote_);
    if (!enhilos_) {
        std::vector<QByteArray> archivos = dibujar(*lote);
        guardar(*lote, archivos);
        return;
    }
    // The batch's place is given back once its files are on the disk.
    lugares_.acquire();
    hilos_.start([this, lote] {
        auto archivos = std::make_shared<std::vector<QByteArray>>(dibujar(*lote));
        discos_.start([this, lote, archivos] {
            guardar(*lote, *archivos);
            lugares_.release();
        });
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
    lote_.clear();
    hilos_.waitForDone();
    discos_.waitForDone();
}

void destinopdf::fallar(long numero, const QString &ruta, const QString &motivo)
{
    const QMutexLocker bloqueo(&cerrojo_);
    if (fallido_.isEmpty() || numero < numerofallido_) {
        fallido_ = ruta;
        numerofallido_ = numero;
        motivofallo_ = motivo;
    }
}

QString destinopdf::motivofallo() const
{
    const QMutexLocker bloqueo(&cerrojo_);
    return motivofallo_;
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

destinoplanilla::destinoplanilla(const QString &ruta, bool reemplazar, destino &siguiente)
    : ruta_(ruta), reemplazar_(reemplazar), siguiente_(siguiente),
      archivo_(std::make_unique<archivos::archivoentero>(
          QFile::encodeName(ruta).toStdString(),
          reemplazar ? archivos::existente::reemplazar : archivos::existente::conservar))
{
    const archivos::resultado r = archivo_->abrir();
    if (!r.bien()) {
        fallo_ = QString::fromStdString(archivos::motivoescritura(r.numero));
        return;
    }
    dispositivo_ = std::make_unique<dispositivoentero>(*archivo_);
    documento_ = std::make_unique<boleta::documentopdf>(*dispositivo_);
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
            // Drawn on a thread of its own: nothing may leave it as an exception.
            bool dibujada = false;
            try {
                dibujada = documento_->agregar(r);
            } catch (const std::exception &) {
            }
            if (!dibujada) {
                const QMutexLocker bloqueo(&cerrojo_);
                fallo_ = QStringLiteral("no se pudo dibujar una página");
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
    bool dibujado = false;
    const auto terminardocumento = [this, &dibujado] {
        dibujado = fallo().isEmpty() && documento_->paginas() > 0 && documento_->terminar();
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
    // The last bytes gathered go to the file before it is flushed and named;
    // a write that fails there fails the document as any other does.
    if (dibujado && !vacio && !static_cast<dispositivoentero &>(*dispositivo_).vaciar()) {
        dibujado = false;
    }
    // No receipt, no file: an empty document would be no staff's pay. The
    // temporary file goes with the writer.
    if (!fallo().isEmpty() || vacio) {
        archivo_.reset();
        return fallo().isEmpty();
    }
    // A document that did not end whole never takes the name: a write that
    // failed says why; otherwise the drawing failed.
    if (!dibujado) {
        const int numero = archivo_->numeroerror();
        archivo_.reset();
        const QMutexLocker bloqueo(&cerrojo_);
        fallo_ = numero != 0 ? QString::fromStdString(archivos::motivoescritura(numero))
                             : QStringLiteral("no se pudo dibujar una página");
        return false;
    }
    const archivos::resultado r = archivo_->terminar();
    archivo_.reset();
    if (!r.bien()) {
        const QMutexLocker bloqueo(&cerrojo_);
        fallo_ = QString::fromStdString(archivos::motivoescritura(r.numero));
        return false;
    }
    return true;
}

}  // namespace liquidar
