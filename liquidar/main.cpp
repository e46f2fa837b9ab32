// liquidar: the receipt of every JSON line of the input, as JSON Lines or as
// aligned text, computed by the same library as the desktop program.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QLocale>
#include <QStringList>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archivos/archivoentero.h"
#include "calculo/calcular.h"
#include "entrada/regional.h"
#include "liquidar/carpetapdf.h"
#include "liquidar/lectorlineas.h"
#include "liquidar/linea.h"
#include "liquidar/opciones.h"
#include "liquidar/paginas.h"
#include "liquidar/progreso.h"
#include "liquidar/salida.h"
#include "liquidar/salidajson.h"
#include "liquidar/salidatexto.h"

namespace {

// Status when every line gave a receipt, and when at least one did not.
constexpr int salidabien = 0;
constexpr int salidaconerrores = 1;

// The date and time of the receipts, written again only when the second changes.
class relojrecibos {
public:
    explicit relojrecibos(QLocale locale) : locale_(std::move(locale)) {}

    std::string operator()()
    {
        const std::time_t ahora = std::time(nullptr);
        if (ahora != segundo_) {
            segundo_ = ahora;
            texto_ = regional::fechahora(locale_, QDateTime::fromSecsSinceEpoch(ahora));
        }
        return texto_;
    }

private:
    QLocale locale_;
    std::time_t segundo_ = -1;
    std::string texto_;
};

void mensajeerror(const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

std::unique_ptr<liquidar::destino> creardestino(liquidar::formatosalida formato, liquidar::volcado &v)
{
    if (formato == liquidar::formatosalida::texto) {
        return std::make_unique<liquidar::destinotexto>(v);
    }
    return std::make_unique<liquidar::destinojson>(v);
}

// Drops the byte order mark some editors put at the start of a file.
std::string_view sinmarcadeorden(std::string_view linea)
{
    constexpr std::string_view marca = "\xEF\xBB\xBF";
    if (linea.substr(0, marca.size()) == marca) {
        linea.remove_prefix(marca.size());
    }
    return linea;
}

// Qt's own notes (a platform without raise(), no runtime folder) mean nothing
// to the user of a command: only what stops the run is said.
void mensajeqt(QtMsgType tipo, const QMessageLogContext &, const QString &texto)
{
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) {
        mensajeerror(QStringLiteral("liquidar: %1\n").arg(texto));
    }
}

// Digits of the largest line number, for file names that sort in line order.
int cifrasde(long lineas)
{
    int cifras = 4;
    for (long tope = 10000; lineas >= tope && cifras < 19; tope *= 10) {
        ++cifras;
    }
    return cifras;
}

// SIGINT and SIGTERM during a run with pages: the pages and the planilla
// being written (their temporary files) are removed, then the signal ends the
// program as it would have.
extern "C" void alasenal(int senal)
{
    archivos::borrartemporales();
    liquidar::borrartemporalespaginas();
    ::signal(senal, SIG_DFL);
    ::raise(senal);
}

void atendersenales()
{
    struct sigaction accion {};
    accion.sa_handler = alasenal;
    sigemptyset(&accion.sa_mask);
    for (const int senal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction antes {};
        // A signal ignored by whoever started us (nohup) stays ignored.
        if (::sigaction(senal, nullptr, &antes) == 0 && antes.sa_handler != SIG_IGN) {
            ::sigaction(senal, &accion, nullptr);
        }
    }
}

// The error of a line too long to be read.
constexpr std::string_view mensajelarga = "La línea tiene más de 16 MiB: no se lee";

// The files the run would write, counted before anything is computed: the
// lines that give a receipt, and those of their names already taken in the folder.
class destinonombres : public liquidar::destino {
public:
    destinonombres(int carpeta, int cifras) : carpeta_(carpeta), cifras_(cifras) {}

    void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) override
    {
        // The very name the page will have: the period read from the line is in it.
        const QString nombre = liquidar::conperiodo(liquidar::nombrepdf(numero, datos.docente, cifras_),
                                                    r.cabecera.periodo);
        const int tipo = archivos::tipoen(carpeta_, QFile::encodeName(nombre).toStdString());
        if (tipo == 0) {
            return;
        }
        if (tipo > 0 && S_ISREG(static_cast<mode_t>(tipo))) {
            if (existentes_++ == 0) {
                primero_ = nombre;
            }
        } else if (especial_.isEmpty()) {
            especial_ = nombre;
        }
    }
    void error(long, std::string_view) override {}

    long existentes_ = 0;
    QString primero_;
    QString especial_;  // a link, a folder or a special file at a page's name

private:
    int carpeta_;
    int cifras_;
};

// Whether the file of every page can be written at `ruta`, looked at before
// anything is computed: its folder is there and takes files, and nothing
// stands at its name but, with `reemplazar`, a regular file. False with the
// reason in Spanish.
bool revisarplanilla(const QString &ruta, bool reemplazar, QString &motivo)
{
    struct stat datos {};
    if (::lstat(QFile::encodeName(ruta).constData(), &datos) == 0) {
        if (S_ISDIR(datos.st_mode)) {
            motivo = QStringLiteral("es una carpeta");
            return false;
        }
        if (!S_ISREG(datos.st_mode)) {
            motivo = QStringLiteral("no es un archivo común (un enlace simbólico o un archivo especial): no se "
                                    "escribe en su lugar; no se calculó nada");
            return false;
        }
        if (!reemplazar) {
            motivo = QStringLiteral("ya existe y se reemplazaría; no se calculó nada: usá --reemplazar para "
                                    "reemplazarla u otro nombre");
            return false;
        }
    }
    const QFileInfo carpeta(QFileInfo(ruta).absolutePath());
    if (!carpeta.exists()) {
        motivo = QStringLiteral("la carpeta «%1» no existe").arg(QDir::toNativeSeparators(carpeta.filePath()));
        return false;
    }
    if (!carpeta.isDir()) {
        motivo = QStringLiteral("«%1» no es una carpeta").arg(QDir::toNativeSeparators(carpeta.filePath()));
        return false;
    }
    // Permissions alone do not tell (a read-only disk, root): try a file.
    QTemporaryFile prueba(QDir(carpeta.filePath()).filePath(QStringLiteral(".liquidar-XXXXXX")));
    if (!prueba.open()) {
        motivo = QStringLiteral("no se puede escribir en la carpeta");
        return false;
    }
    return true;
}

// Reads the whole input once with `d` as destination; the number of lines.
long recorrer(liquidar::lectorlineas &lector, liquidar::procesadorlineas &procesador, liquidar::destino &d)
{
    std::string_view linea;
    while (lector.siguiente(linea)) {
        if (!lector.demasiadolarga()) {
            procesador.procesar(lector.numerolinea() == 1 ? sinmarcadeorden(linea) : linea, lector.numerolinea(), d);
        }
    }
    return lector.numerolinea();
}

}  // namespace

int main(int argc, char *argv[])
{
    // A reader that goes away is seen as a failed write, not as a signal.
    std::signal(SIGPIPE, SIG_IGN);

    QStringList argumentos;
    for (int i = 0; i < argc; ++i) {
        argumentos << QString::fromLocal8Bit(argv[i]);
    }
    const liquidar::lecturaopciones lectura = liquidar::leeropciones(argumentos, ::isatty(STDOUT_FILENO) == 1);
    if (lectura.que == liquidar::lecturaopciones::accion::terminar) {
        if (lectura.aerror) {
            mensajeerror(lectura.texto);
        } else {
            const QByteArray bytes = lectura.texto.toUtf8();
            std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
        }
        return lectura.salida;
    }
    const liquidar::opciones &op = lectura.op;

    liquidar::lectorlineas lector;
    const std::string rutaarchivo = QFile::encodeName(op.archivo).toStdString();
    if (!op.archivo.isEmpty()) {
        std::string motivo;
        if (!lector.abrir(rutaarchivo, motivo)) {
            mensajeerror(QStringLiteral("liquidar: no se puede leer «%1»: %2\n")
                             .arg(op.archivo, QString::fromStdString(motivo)));
            return liquidar::salidallamadamala;
        }
    }

    const QLocale locale = regional::localeusuario(op.locale);
    const calculo::formatonumeros formato = regional::formato(locale);
    relojrecibos reloj(locale);
    const calculo::reloj ahora = [&reloj] { return reloj(); };

    const bool conpdf = !op.carpetapdf.isEmpty();
    const bool conplanilla = !op.planillapdf.isEmpty();
    if (conplanilla) {
        QString motivo;
        if (!revisarplanilla(op.planillapdf, op.reemplazar, motivo)) {
            mensajeerror(QStringLiteral("liquidar: no se puede escribir la planilla PDF «%1»: %2\n")
                             .arg(QDir::toNativeSeparators(op.planillapdf), motivo));
            return liquidar::salidallamadamala;
        }
    }
    liquidar::carpetapaginas carpeta;
    std::optional<long> total;
    if (conpdf) {
        QString motivo;
        carpeta.ruta = op.carpetapdf;
        carpeta.reemplazar = op.reemplazar;
        if (!liquidar::prepararcarpeta(op.carpetapdf, motivo) ||
            (carpeta.descriptor = liquidar::abrircarpeta(op.carpetapdf, motivo)) < 0) {
            mensajeerror(QStringLiteral("liquidar: no se pueden guardar las páginas PDF en «%1»: %2\n")
                             .arg(op.carpetapdf, motivo));
            return liquidar::salidallamadamala;
        }
        // The names of the pages follow from the whole input: standard input
        // or a FIFO is first kept in a temporary file, read once from its source.
        if (!lector.regular()) {
            std::string error;
            const int copia = liquidar::copiarentrada(lector.descriptor(), error);
            if (copia < 0) {
                mensajeerror(QStringLiteral("liquidar: %1\n").arg(QString::fromStdString(error)));
                return liquidar::salidallamadamala;
            }
            lector.tomar(copia);
        }
        // Before anything is computed: how many lines, so that every name has
        // the same digits, and whether a page would take the name of a file
        // already there.
        liquidar::procesadorlineas previo(formato, ahora);
        liquidar::destinonulo nada;
        total = recorrer(lector, previo, nada);
        carpeta.cifras = cifrasde(*total);
        destinonombres nombres(carpeta.descriptor, carpeta.cifras);
        if (!lector.reiniciar() || (recorrer(lector, previo, nombres), !lector.reiniciar())) {
            mensajeerror(QStringLiteral("liquidar: no se puede volver a leer la entrada\n"));
            return liquidar::salidallamadamala;
        }
        const QDir dir(op.carpetapdf);
        if (!nombres.especial_.isEmpty()) {
            mensajeerror(QStringLiteral("liquidar: «%1» no es un archivo común (un enlace simbólico, una carpeta o un "
                                        "archivo especial): no se escribe en su lugar; no se calculó nada\n")
                             .arg(QDir::toNativeSeparators(dir.filePath(nombres.especial_))));
            return liquidar::salidallamadamala;
        }
        if (nombres.existentes_ > 0 && !op.reemplazar) {
            mensajeerror(QStringLiteral("liquidar: %1 de las páginas PDF ya %2 en «%3» (la primera, «%4») y %5; "
                                        "no se calculó nada: usá --reemplazar para reemplazarlas u otra carpeta\n")
                             .arg(nombres.existentes_)
                             .arg(nombres.existentes_ == 1 ? QStringLiteral("existe") : QStringLiteral("existen"))
                             .arg(QDir::toNativeSeparators(op.carpetapdf), nombres.primero_)
                             .arg(nombres.existentes_ == 1 ? QStringLiteral("se reemplazaría")
                                                           : QStringLiteral("se reemplazarían")));
            return liquidar::salidallamadamala;
        }
    }
    if (conpdf || conplanilla) {
        atendersenales();
    }

    // A larger pipe lets the reader take the receipts in fewer, larger pieces.
    ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
    liquidar::volcado salida;
    const std::unique_ptr<liquidar::destino> formateado = creardestino(op.formato, salida);
    liquidar::destino *destino = formateado.get();

    std::unique_ptr<liquidar::paginaspdf> paginas;
    std::unique_ptr<liquidar::planillapdf> planilla;
    std::unique_ptr<liquidar::progreso> avance;
    if (conpdf || conplanilla) {
        qInstallMessageHandler(mensajeqt);
        QString motivo;
        if (conpdf) {
            paginas = liquidar::abrirpaginas(carpeta, *formateado, motivo);
            if (!paginas) {
                mensajeerror(QStringLiteral("liquidar: %1\n").arg(motivo));
                return liquidar::salidallamadamala;
            }
            destino = paginas.get();
        }
        if (conplanilla) {
            planilla = liquidar::abrirplanilla(op.planillapdf, op.reemplazar, *destino, motivo);
            if (!planilla) {
                mensajeerror(QStringLiteral("liquidar: %1\n").arg(motivo));
                return liquidar::salidallamadamala;
            }
            if (!planilla->fallo().isEmpty()) {
                mensajeerror(QStringLiteral("liquidar: no se puede escribir la planilla PDF «%1»: %2\n")
                                 .arg(QDir::toNativeSeparators(op.planillapdf), planilla->fallo()));
                return liquidar::salidallamadamala;
            }
            destino = planilla.get();
        }
        if (paginas && ::isatty(STDERR_FILENO) == 1) {
            avance = std::make_unique<liquidar::progreso>(stderr, total);
        }
    }

    liquidar::procesadorlineas procesador(formato, ahora);
    int estado = salidabien;
    std::string_view linea;
    while (true) {
        // Whatever is ready goes out before waiting for more input, so that
        // an interactive user sees each receipt as soon as its line is typed.
        if (!lector.lineaenmemoria() && !salida.vaciar()) {
            break;
        }
        if (!lector.siguiente(linea)) {
            break;
        }
        const long numero = lector.numerolinea();
        if (numero == 1) {
            linea = sinmarcadeorden(linea);
        }
        if (lector.demasiadolarga()) {
            destino->error(numero, mensajelarga);
            estado = salidaconerrores;
        } else if (procesador.procesar(linea, numero, *destino) == liquidar::resultadolinea::error) {
            estado = salidaconerrores;
        }
        if (planilla && !planilla->fallo().isEmpty()) {
            break;
        }
        if (paginas) {
            if (!paginas->fallido().isEmpty()) {
                break;
            }
            if (avance) {
                avance->avanzar(numero, paginas->paginas());
            }
        }
        // Next to a page, writing a line costs nothing: with pages each line
        // goes out at once.
        if (!(paginas || planilla ? salida.vaciar() : salida.quizasvaciar())) {
            break;
        }
    }
    if (paginas) {
        paginas->terminar();
    }
    const bool planillaescrita = !planilla || planilla->terminar();
    salida.vaciar();
    if (avance) {
        avance->terminar(lector.numerolinea(), paginas->paginas());
    }
    if (paginas && !paginas->fallido().isEmpty()) {
        mensajeerror(QStringLiteral("liquidar: no se pudo escribir la página PDF «%1» de la línea %2: %3; no se "
                                    "escribieron más páginas (las anteriores están enteras)\n")
                         .arg(QDir::toNativeSeparators(paginas->fallido()))
                         .arg(paginas->numerofallido())
                         .arg(paginas->motivofallo()));
        return liquidar::salidallamadamala;
    }
    if (!planillaescrita) {
        mensajeerror(QStringLiteral("liquidar: no se pudo escribir la planilla PDF «%1»: %2; no hay planilla "
                                    "(los recibos anteriores se escribieron)\n")
                         .arg(QDir::toNativeSeparators(op.planillapdf), planilla->fallo()));
        return liquidar::salidallamadamala;
    }

    if (salida.fallo()) {
        if (salida.lectorcerro()) {
            // Without pages the reader has all it wanted. With pages, the
            // pages are the product: that they stopped is said.
            if (paginas) {
                mensajeerror(QStringLiteral("liquidar: la salida estándar se cerró en la línea %1: se detuvo ahí, con "
                                            "%2 páginas PDF escritas enteras y sin escribir las demás\n")
                                 .arg(lector.numerolinea())
                                 .arg(paginas->paginas()));
                return liquidar::salidallamadamala;
            }
            return estado;
        }
        mensajeerror(QStringLiteral("liquidar: no se pudo escribir la salida: %1\n")
                         .arg(QString::fromStdString(salida.motivo())));
        return liquidar::salidallamadamala;
    }
    if (!lector.error().empty()) {
        mensajeerror(QStringLiteral("liquidar: la lectura se interrumpió en la línea %1: %2\n")
                         .arg(lector.numerolinea() + 1)
                         .arg(QString::fromStdString(lector.error())));
        return liquidar::salidallamadamala;
    }
    return estado;
}
