// liquidar: the receipt of every JSON line or CSV row of the input, as JSON
// Lines, aligned text or CSV, computed by the same library as the desktop
// program.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <new>
#include <exception>
#include <mutex>
#include <optional>
#include <string_view>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archivos/archivoentero.h"
#include "calculo/calcular.h"
#include "regional/regional.h"
#include "planilla/carpetapdf.h"
#include "planilla/entradacsv.h"
#include "planilla/lectorlineas.h"
#include "planilla/libro.h"
#include "linea/linea.h"
#include "liquidar/cerrojo.h"
#include "liquidar/opciones.h"
#include "planilla/paginas.h"
#include "liquidar/paralelo.h"
#include "liquidar/progreso.h"
#include "planilla/reconocer.h"
#include "liquidar/reparto.h"
#include "planilla/resumen.h"
#include "linea/salida.h"
#include "planilla/salidacsv.h"
#include "linea/salidajson.h"
#include "planilla/salidatexto.h"
#include "planilla/salidaxlsx.h"

namespace {

// Status when every line gave a receipt, and when at least one did not.
constexpr int salidabien = 0;
constexpr int salidaconerrores = 1;

// The date and time of the receipts, written again only when the second
// changes; always `fijo` when given. Any thread may ask it the time.
class relojrecibos {
public:
    relojrecibos(QLocale locale, std::optional<std::time_t> fijo) : locale_(std::move(locale)), fijo_(fijo) {}

    std::string operator()()
    {
        const std::time_t ahora = fijo_ ? *fijo_ : std::time(nullptr);
        const std::lock_guard<std::mutex> bloqueo(cerrojo_);
        if (ahora != segundo_) {
            segundo_ = ahora;
            texto_ = regional::fechahora(locale_, QDateTime::fromSecsSinceEpoch(ahora));
        }
        return texto_;
    }

private:
    std::mutex cerrojo_;
    QLocale locale_;
    std::optional<std::time_t> fijo_;
    std::time_t segundo_ = -1;
    std::string texto_;
};

void mensajeerror(const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

// `identidad`: the CSV rows carry the period, personnel number, CUIL and school.
std::unique_ptr<liquidar::destino> creardestino(liquidar::formatosalida formato, liquidar::volcado &v,
                                                const calculo::formatonumeros &numeros, bool identidad = false,
                                                bool cobrado = false)
{
    if (formato == liquidar::formatosalida::texto) {
        return std::make_unique<liquidar::destinotexto>(v);
    }
    if (formato == liquidar::formatosalida::csv) {
        return std::make_unique<liquidar::destinocsv>(v, numeros, identidad, cobrado);
    }
    return std::make_unique<liquidar::destinojson>(v);
}

// SOURCE_DATE_EPOCH, the moment that makes two runs give the same bytes:
// nothing when it is not set, false when it is not a number of seconds.
bool momentofijo(std::optional<std::time_t> &momento)
{
    const char *texto = std::getenv("SOURCE_DATE_EPOCH");
    if (texto == nullptr || *texto == '\0') {
        return true;
    }
    const std::string_view t(texto);
    if (t.size() > 18 || t.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    momento = static_cast<std::time_t>(std::stoll(std::string(t)));
    return true;
}

// Qt's own notes (a platform without raise(), no runtime folder) mean nothing
// to the user of a command: only what stops the run is said.
void mensajeqt(QtMsgType tipo, const QMessageLogContext &, const QString &texto)
{
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) {
        mensajeerror(QStringLiteral("liquidar: %1\n").arg(texto));
    }
}

// The error of a line too long to be read.
constexpr std::string_view mensajelarga = "La línea tiene más de 16 MiB: no se lee";

// Every line of `lector` computed on `hilos` threads and written in input
// order into `salida`, as one thread does; true when some line gave an error.
bool calcularenhilos(int hilos, liquidar::lectorlineas &lector, liquidar::formatosalida formato,
                     const calculo::formatonumeros &numeros, bool detalle, bool explicar, relojrecibos &reloj,
                     liquidar::volcado &salida)
{
    // Each thread keeps the text of the current second and asks the shared
    // clock only when the second changes, so that the threads seldom meet there.
    const liquidar::crearcalculo calculo = [&numeros, &reloj, detalle, explicar] {
        const calculo::reloj ahora = [&reloj, segundo = std::time_t{-1}, texto = std::string()]() mutable {
            const std::time_t este = std::time(nullptr);
            if (este != segundo) {
                segundo = este;
                texto = reloj();
            }
            return texto;
        };
        auto procesador = std::make_shared<liquidar::procesadorlineas>(numeros, ahora, detalle, explicar);
        return [procesador](std::string_view linea, long numero, liquidar::destino &d) {
            // A line too long to be read comes with its number negated.
            if (numero < 0) {
                d.error(-numero, mensajelarga);
                return liquidar::resultadolinea::error;
            }
            return procesador->procesar(linea, numero, d);
        };
    };
    // Text puts a blank line between two receipts; JSON nothing.
    const std::string separacion = formato == liquidar::formatosalida::texto ? "\n" : "";
    liquidar::calculoenhilos enhilos(
        hilos, calculo, [formato, &numeros](liquidar::volcado &v) { return creardestino(formato, v, numeros); }, separacion, salida);
    std::string_view linea;
    while (true) {
        // Everything handed over goes out before waiting for more input, so
        // that an interactive user sees each receipt as soon as its line is typed.
        if (!lector.lineadisponible() && !enhilos.vaciar()) {
            break;
        }
        if (!lector.siguiente(linea)) {
            break;
        }
        const long numero = lector.numerolinea();
        if (!(lector.demasiadolarga() ? enhilos.agregar({}, -numero) : enhilos.agregar(linea, numero))) {
            break;
        }
    }
    enhilos.vaciar();
    return enhilos.conerrores();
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

// SIGINT and SIGTERM during a run with pages or a workbook: the pages, the
// planilla and the workbook being written (their temporary files) are
// removed, then the signal ends the program as it would have.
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

// A file as the system knows it, whatever the name it is reached by: two
// names of one file (a hard link, a symbolic link) have the same.
struct identidadarchivo {
    dev_t dispositivo;
    ino_t nodo;
    bool operator==(const identidadarchivo &) const = default;
};

// The input's identity, when it is a regular file (read by name or given as
// standard input): no output may be written over it.
std::optional<identidadarchivo> identidaddescriptor(int fd)
{
    struct stat datos {};
    if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode)) {
        return std::nullopt;
    }
    return identidadarchivo{datos.st_dev, datos.st_ino};
}

// Whether `ruta`, its links followed, is the input file.
bool eslaentrada(const QString &ruta, const std::optional<identidadarchivo> &entrada)
{
    struct stat datos {};
    return entrada && ::stat(QFile::encodeName(ruta).constData(), &datos) == 0 &&
           identidadarchivo{datos.st_dev, datos.st_ino} == *entrada;
}

// The files the run would write, counted before anything is computed: the
// lines that give a receipt, and those of their names already taken in the folder.
class destinonombres : public liquidar::destino {
public:
    destinonombres(int carpeta, int cifras, std::optional<identidadarchivo> entrada)
        : carpeta_(carpeta), cifras_(cifras), entrada_(entrada)
    {
    }

    void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) override
    {
        // The very name the page will have: the period read from the line is in it.
        const QString nombre = liquidar::nombrepagina(numero, datos, r, cifras_);
        const std::string nombrelocal = QFile::encodeName(nombre).toStdString();
        const int tipo = archivos::tipoen(carpeta_, nombrelocal);
        if (tipo == 0) {
            return;
        }
        struct stat datosarchivo {};
        if (entrada_ && laentrada_.isEmpty() && ::fstatat(carpeta_, nombrelocal.c_str(), &datosarchivo, 0) == 0 &&
            identidadarchivo{datosarchivo.st_dev, datosarchivo.st_ino} == *entrada_) {
            laentrada_ = nombre;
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
    QString laentrada_;  // a page's name that is the input itself

private:
    int carpeta_;
    int cifras_;
    std::optional<identidadarchivo> entrada_;
};

// Whether a file output (the planilla, the workbook) can be written at
// `ruta`, looked at before anything is computed: its folder is there and
// takes files, and nothing stands at its name but, with `reemplazar`, a
// regular file. False with the reason in Spanish; `la` is the article that
// names the output again ("la", "lo").
bool revisararchivo(const QString &ruta, bool reemplazar, QString &motivo, const QString &la)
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
                                    "reemplazar%1 u otro nombre")
                         .arg(la);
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
        const bool permitido = ::access(QFile::encodeName(carpeta.filePath()).constData(), W_OK) == 0;
        motivo = !permitido && errno == EROFS
                     ? QStringLiteral("la carpeta está en un disco de solo lectura; no se calculó nada: elegí otra "
                                      "carpeta")
                 : !permitido && (errno == EACCES || errno == EPERM)
                     ? QStringLiteral("no hay permiso para escribir en la carpeta; no se calculó nada: elegí otra "
                                      "carpeta")
                     : QStringLiteral("no se puede escribir en la carpeta");
        return false;
    }
    return true;
}

// The temporary files that dead runs left beside the file `ruta` go.
void borrarhuerfanosjunto(const QString &ruta)
{
    const int carpeta =
        ::open(QFile::encodeName(QFileInfo(ruta).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta >= 0) {
        archivos::borrarhuerfanos(carpeta);
        ::close(carpeta);
    }
}

// Reads the whole input once with `d` as destination.
void recorrer(liquidar::lectorlineas &lector, liquidar::procesadorlineas &procesador, liquidar::destino &d,
              bool csv)
{
    if (csv) {
        // A bad header is said when the table is read for the receipts.
        liquidar::lectorcsv tabla(lector);
        std::string motivo;
        if (tabla.leerencabezado(motivo)) {
            const liquidar::filacsv *fila = nullptr;
            while (tabla.siguiente(fila)) {
                procesador.procesar(tabla.columnas(), *fila, d);
            }
        }
        return;
    }
    std::string_view linea;
    while (lector.siguiente(linea)) {
        if (!lector.demasiadolarga()) {
            procesador.procesar(linea, lector.numerolinea(), d);
        }
    }
}

int ejecutar(int argc, char *argv[])
{
    // A reader that goes away is seen as a failed write, not as a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // So is a file that would grow past the size this process may write
    // (ulimit -f): the write fails with its reason and the temporary file is
    // removed, instead of the run ending at once and leaving it behind.
    std::signal(SIGXFSZ, SIG_IGN);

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

    // Whatever name an output is given, it is never the input itself.
    const std::optional<identidadarchivo> entrada = identidaddescriptor(lector.descriptor());

    std::optional<std::time_t> momento;
    if (!momentofijo(momento)) {
        mensajeerror(QStringLiteral("liquidar: SOURCE_DATE_EPOCH debe ser un número de segundos desde 1970\n"));
        return liquidar::salidallamadamala;
    }
    const QLocale locale = regional::localeusuario(op.locale);
    const calculo::formatonumeros formato = regional::formato(locale);
    relojrecibos reloj(locale, momento);

    // A workbook: its first sheet that is not hidden becomes a CSV table in a
    // temporary file, read as any CSV table is. One given under another name, or through standard input
    // without --entrada, is known by its first bytes and read as one too.
    const std::string_view comienzo = lector.comienzo();
    const bool librodicho =
        op.entrada == liquidar::formatoentrada::xlsx || op.entrada == liquidar::formatoentrada::ods;
    const bool eslibro = librodicho || liquidar::reconocer(comienzo) == liquidar::claseentrada::libro;
    const bool tablacsv = op.entrada != liquidar::formatoentrada::json || eslibro;
    if (eslibro) {
        std::string motivo;
        // The reader takes a workbook for what it is, whichever kind is named.
        const auto tipo = op.entrada == liquidar::formatoentrada::ods ? liquidar::tipolibro::ods
                                                                      : liquidar::tipolibro::xlsx;
        liquidar::hojalibro hoja;
        const QString nombrelibro = op.archivo.isEmpty() ? QStringLiteral("-") : op.archivo;
        const int copia = liquidar::librotabla(lector.descriptor(), tipo, motivo, formato.decimal, comienzo, &hoja);
        if (copia < 0) {
            mensajeerror(QStringLiteral("liquidar: no se puede leer el libro «%1»: %2\n")
                             .arg(nombrelibro, QString::fromStdString(motivo)));
            return liquidar::salidallamadamala;
        }
        lector.tomar(copia);
        // Hidden sheets passed over: the user is told which one was read.
        if (hoja.saltadas) {
            mensajeerror(QStringLiteral("liquidar: del libro «%1» se lee la hoja «%2», la primera que no está "
                                        "oculta\n")
                             .arg(nombrelibro, QString::fromStdString(hoja.nombre)));
        }
    }
    const calculo::reloj ahora = [&reloj] { return reloj(); };

    const bool conpdf = !op.carpetapdf.isEmpty();
    const bool conplanilla = !op.planillapdf.isEmpty();
    for (const auto &[ruta, que] : {std::pair{op.planillapdf, QStringLiteral("la planilla PDF")},
                                    std::pair{op.xlsx, QStringLiteral("el libro")}}) {
        if (!ruta.isEmpty() && eslaentrada(ruta, entrada)) {
            mensajeerror(QStringLiteral("liquidar: «%1» es el archivo que se está leyendo: %2 no se escribe sobre él, "
                                        "ni con --reemplazar; no se calculó nada: elegí otro nombre\n")
                             .arg(QDir::toNativeSeparators(ruta), que));
            return liquidar::salidallamadamala;
        }
    }
    // One run per output: the planilla and the workbook are held from here
    // to the end; a run that finds one held stops before anything is computed.
    liquidar::cerrojoarchivo cerrojoplanilla;
    liquidar::cerrojoarchivo cerrojolibro;
    // (A call that names one file for both holds it once.)
    const bool mismoarchivo = conplanilla && QFileInfo(op.planillapdf).absoluteFilePath() == QFileInfo(op.xlsx).absoluteFilePath();
    for (const auto &[ruta, cerrojo] : {std::pair{op.planillapdf, &cerrojoplanilla},
                                        std::pair{mismoarchivo ? QString() : op.xlsx, &cerrojolibro}}) {
        std::string motivo;
        if (!ruta.isEmpty() && cerrojo->tomar(QFile::encodeName(ruta).toStdString(), motivo) ==
                                   liquidar::tomacerrojo::ocupado) {
            mensajeerror(QStringLiteral("liquidar: otro liquidar está escribiendo en «%1»: no se calculó nada; "
                                        "esperá a que termine o elegí otro archivo\n")
                             .arg(QDir::toNativeSeparators(ruta)));
            return liquidar::salidallamadamala;
        }
    }
    if (conplanilla) {
        QString motivo;
        if (!revisararchivo(op.planillapdf, op.reemplazar, motivo, QStringLiteral("la"))) {
            mensajeerror(QStringLiteral("liquidar: no se puede escribir la planilla PDF «%1»: %2\n")
                             .arg(QDir::toNativeSeparators(op.planillapdf), motivo));
            return liquidar::salidallamadamala;
        }
        borrarhuerfanosjunto(op.planillapdf);
    }
    if (!op.xlsx.isEmpty()) {
        // A file at its name is replaced only when asked; a folder, or one
        // that cannot be written, is said when the workbook is started.
        struct stat datos {};
        QString motivo;
        if (::lstat(QFile::encodeName(op.xlsx).constData(), &datos) == 0 && !S_ISDIR(datos.st_mode) &&
            !revisararchivo(op.xlsx, op.reemplazar, motivo, QStringLiteral("lo"))) {
            mensajeerror(QStringLiteral("liquidar: no se puede escribir el libro «%1»: %2\n").arg(op.xlsx, motivo));
            return liquidar::salidallamadamala;
        }
        borrarhuerfanosjunto(op.xlsx);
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
        // One run per folder, held from here to the end.
        std::string error;
        if (liquidar::tomarcarpeta(carpeta.descriptor, error) == liquidar::tomacerrojo::ocupado) {
            mensajeerror(QStringLiteral("liquidar: otro liquidar está escribiendo en la carpeta «%1»: no se calculó "
                                        "nada; esperá a que termine o elegí otra carpeta\n")
                             .arg(QDir::toNativeSeparators(op.carpetapdf)));
            return liquidar::salidallamadamala;
        }
        archivos::borrarhuerfanos(carpeta.descriptor);
    }

    // Input that is not text ends the run before anything is read as lines.
    if (const liquidar::claseentrada clase = liquidar::reconocer(lector.comienzo());
        clase != liquidar::claseentrada::texto) {
        const std::string_view que = liquidar::queparece(clase);
        mensajeerror(QStringLiteral("liquidar: no se puede leer %1: %2\n")
                         .arg(op.archivo.isEmpty() ? QStringLiteral("la entrada estándar")
                                                   : QStringLiteral("«%1»").arg(op.archivo),
                              QString::fromUtf8(que.data(), static_cast<qsizetype>(que.size()))));
        return liquidar::salidallamadamala;
    }

    if (conpdf) {
        // The names of the pages follow from the whole input: standard input
        // or a FIFO is first kept in a temporary file, read once from its source.
        std::string error;
        if (!lector.hacerregular(error)) {
            mensajeerror(QStringLiteral("liquidar: %1\n").arg(QString::fromStdString(error)));
            return liquidar::salidallamadamala;
        }
        // Before anything is computed: how many lines, so that every name has
        // the same digits, and whether a page would take the name of a file
        // already there.
        std::string_view linea;
        while (lector.siguiente(linea)) {
        }
        // A NUL byte further on, or a read that fails: no page is written.
        if (!lector.error().empty()) {
            mensajeerror(QStringLiteral("liquidar: la lectura se interrumpió en la línea %1: %2; no se calculó nada\n")
                             .arg(lector.numerolinea() + 1)
                             .arg(QString::fromStdString(lector.error())));
            return liquidar::salidallamadamala;
        }
        total = lector.numerolinea();
        carpeta.cifras = cifrasde(*total);
        liquidar::procesadorlineas previo(formato, ahora);
        destinonombres nombres(carpeta.descriptor, carpeta.cifras, entrada);
        if (!lector.reiniciar() ||
            (recorrer(lector, previo, nombres, tablacsv), !lector.reiniciar())) {
            mensajeerror(QStringLiteral("liquidar: no se puede volver a leer la entrada\n"));
            return liquidar::salidallamadamala;
        }
        const QDir dir(op.carpetapdf);
        if (!nombres.laentrada_.isEmpty()) {
            mensajeerror(QStringLiteral("liquidar: «%1» es el archivo que se está leyendo: una página PDF no se escribe "
                                        "sobre él, ni con --reemplazar; no se calculó nada: elegí otra carpeta\n")
                             .arg(QDir::toNativeSeparators(dir.filePath(nombres.laentrada_))));
            return liquidar::salidallamadamala;
        }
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
    if (conpdf || conplanilla || !op.xlsx.isEmpty()) {
        atendersenales();
    }

    // Spreadsheets: the header of a CSV table, before any line is computed
    // (the pages' names above read it on their own); the workbook, whose
    // folder must be writable.
    std::unique_ptr<liquidar::lectorcsv> tabla;
    if (tablacsv) {
        tabla = std::make_unique<liquidar::lectorcsv>(lector);
        std::string motivo;
        if (!tabla->leerencabezado(motivo)) {
            mensajeerror(QStringLiteral("liquidar: %1\n").arg(QString::fromStdString(motivo)));
            return liquidar::salidallamadamala;
        }
    }
    // The tables out carry the identity columns when the table in has any of
    // them: known from its header, before the first row goes out.
    const bool identidad = tabla && liquidar::nombraidentidad(tabla->columnas());
    // And the amounts paid beside each amount, when the table in gives them.
    const bool cobrado = tabla && liquidar::nombracobrado(tabla->columnas());
    std::unique_ptr<liquidar::libroxlsx> libro;
    if (!op.xlsx.isEmpty()) {
        std::string motivo;
        libro = liquidar::libroxlsx::abrir(QFile::encodeName(op.xlsx).toStdString(), momento, motivo, identidad,
                                           cobrado);
        if (!libro) {
            mensajeerror(QStringLiteral("liquidar: no se puede escribir el libro «%1»: %2\n")
                             .arg(op.xlsx, QString::fromStdString(motivo)));
            return liquidar::salidallamadamala;
        }
    }

    // A larger pipe lets the reader take the receipts in fewer, larger pieces.
    ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
    liquidar::volcado salida;
    const std::unique_ptr<liquidar::destino> porformato = creardestino(op.formato, salida, formato, identidad, cobrado);
    liquidar::resumen resumen;
    liquidar::reparto formateado;
    formateado.agregar(*porformato);
    if (libro) {
        formateado.agregar(*libro);
    }
    if (libro || op.resumen) {
        formateado.agregar(resumen);
    }
    liquidar::destino *destino = &formateado;

    std::unique_ptr<liquidar::paginaspdf> paginas;
    std::unique_ptr<liquidar::planillapdf> planilla;
    std::unique_ptr<liquidar::progreso> avance;
    if (conpdf || conplanilla) {
        qInstallMessageHandler(mensajeqt);
        QString motivo;
        if (conpdf) {
            paginas = liquidar::abrirpaginas(carpeta, formateado, motivo);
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

    // The pages are drawn in input order as each line is computed; a CSV
    // table, a workbook and the summary also take the lines one by one, and so
    // do the CSV rows written out: with any of them each line is computed in turn.
    const bool enorden =
        paginas || planilla || tabla || libro || op.resumen || op.formato == liquidar::formatosalida::csv;
    const int hilos = enorden ? 1 : liquidar::hilosparacalcular(op.hilos);
    liquidar::procesadorlineas procesador(formato, ahora, op.detalle, op.explicar);
    int estado = salidabien;
    if (hilos > 1 && calcularenhilos(hilos, lector, op.formato, formato, op.detalle, op.explicar, reloj, salida)) {
        estado = salidaconerrores;
    }
    std::string_view linea;
    while (hilos == 1) {
        // Whatever is ready goes out before waiting for more input, so that
        // an interactive user sees each receipt as soon as its line is typed.
        if (!(tabla ? tabla->filaenmemoria() : lector.lineaenmemoria()) && !salida.vaciar()) {
            break;
        }
        long numero = 0;
        liquidar::resultadolinea resultado{};
        if (tabla) {
            const liquidar::filacsv *fila = nullptr;
            if (!tabla->siguiente(fila)) {
                break;
            }
            numero = fila->numero;
            resultado = procesador.procesar(tabla->columnas(), *fila, *destino);
        } else {
            if (!lector.siguiente(linea)) {
                break;
            }
            numero = lector.numerolinea();
            if (lector.demasiadolarga()) {
                destino->error(numero, mensajelarga);
                resultado = liquidar::resultadolinea::error;
            } else {
                resultado = procesador.procesar(linea, numero, *destino);
            }
        }
        if (resultado == liquidar::resultadolinea::error) {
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
    salida.vaciar();
    if (avance) {
        avance->terminar(lector.numerolinea(), paginas->paginas());
    }
    // A run cut short leaves no planilla and no workbook: standard output
    // closed or failed, the input ended in an error, the pages stopped, or a
    // total out of the money range (the workbook's summary could not be
    // written). Their temporary files go with their writers.
    const bool totalfuera = (libro || op.resumen) && !resumen.desborde().empty();
    const bool cortada = salida.fallo() || !lector.error().empty() || totalfuera ||
                         (paginas && !paginas->fallido().isEmpty());
    QString sinarchivos;  // which of them are not written, when the run was cut short
    if (cortada) {
        QStringList nombres;
        if (planilla) {
            nombres << QStringLiteral("la planilla PDF «%1»").arg(QDir::toNativeSeparators(op.planillapdf));
        }
        if (libro) {
            nombres << QStringLiteral("el libro «%1»").arg(QDir::toNativeSeparators(op.xlsx));
        }
        if (nombres.size() == 1) {
            sinarchivos = QStringLiteral("no se escribió %1").arg(nombres.front());
        } else if (nombres.size() == 2) {
            sinarchivos = QStringLiteral("no se escribieron %1 ni %2").arg(nombres.front(), nombres.back());
        }
        planilla.reset();
        libro.reset();
    }
    // `texto` and, when some file output was dropped, which.
    const auto consinarchivos = [&sinarchivos](const QString &texto) {
        return sinarchivos.isEmpty() ? texto : texto + QStringLiteral("; ") + sinarchivos;
    };
    const bool planillaescrita = !planilla || planilla->terminar();
    if (paginas && !paginas->fallido().isEmpty()) {
        mensajeerror(consinarchivos(QStringLiteral("liquidar: no se pudo escribir la página PDF «%1» de la línea %2: %3; no se "
                                                   "escribieron más páginas (las anteriores están enteras)")
                                        .arg(QDir::toNativeSeparators(paginas->fallido()))
                                        .arg(paginas->numerofallido())
                                        .arg(paginas->motivofallo())) +
                     QStringLiteral("\n"));
        return liquidar::salidallamadamala;
    }
    if (!planillaescrita) {
        mensajeerror(QStringLiteral("liquidar: no se pudo escribir la planilla PDF «%1»: %2; no hay planilla "
                                    "(los recibos anteriores se escribieron)\n")
                         .arg(QDir::toNativeSeparators(op.planillapdf), planilla->fallo()));
        return liquidar::salidallamadamala;
    }

    if (libro) {
        std::string motivo;
        if (!libro->terminar(resumen, motivo)) {
            mensajeerror(QStringLiteral("liquidar: no se pudo escribir el libro «%1»: %2\n")
                             .arg(op.xlsx, QString::fromStdString(motivo)));
            return liquidar::salidallamadamala;
        }
        if (libro->largos() > 0) {
            mensajeerror(QStringLiteral("liquidar: %1 un texto de más de 32767 caracteres, más de lo que admite una "
                                        "celda: %2 en la hoja Errores del libro «%3» y no entre sus renglones; acortá "
                                        "esos textos para tener sus recibos en el libro\n")
                             .arg(libro->largos() == 1 ? QStringLiteral("1 línea tiene")
                                                       : QStringLiteral("%1 líneas tienen").arg(libro->largos()))
                             .arg(libro->largos() == 1 ? QStringLiteral("está") : QStringLiteral("están"))
                             .arg(op.xlsx));
            estado = salidaconerrores;
        }
    }
    if (totalfuera) {
        // Said after every receipt already written.
        QString que = op.resumen ? QStringLiteral("no hay resumen") : QString();
        if (!sinarchivos.isEmpty()) {
            que += (que.isEmpty() ? QString() : QStringLiteral(" y ")) + sinarchivos;
        }
        mensajeerror(QStringLiteral("liquidar: %1 de los %2 recibos calculados sale del rango de los importes (hasta "
                                    "$ 922337203685477): %3. Los recibos salieron en la salida estándar; revisá las "
                                    "líneas con importes tan grandes\n")
                         .arg(QString::fromStdString(resumen.desborde()))
                         .arg(resumen.recibos())
                         .arg(que));
        return liquidar::salidallamadamala;
    }
    if (op.resumen) {
        mensajeerror(QString::fromStdString(liquidar::textoresumen(resumen, formato)));
    }

    if (salida.fallo()) {
        if (salida.lectorcerro()) {
            // Without pages the reader has all it wanted. With pages, the
            // pages are the product: that they stopped is said.
            if (paginas) {
                mensajeerror(consinarchivos(QStringLiteral("liquidar: la salida estándar se cerró en la línea %1: se "
                                                           "detuvo ahí, con %2 páginas PDF escritas enteras y sin "
                                                           "escribir las demás")
                                                .arg(lector.numerolinea())
                                                .arg(paginas->paginas())) +
                             QStringLiteral("\n"));
                return liquidar::salidallamadamala;
            }
            // A file with only the first receipts would look whole: it is
            // not left, and that is said.
            if (!sinarchivos.isEmpty()) {
                mensajeerror(QStringLiteral("liquidar: la salida estándar se cerró en la línea %1: se detuvo ahí y %2 "
                                            "(quedaría a medias); para tener solo el archivo, mandá la salida "
                                            "estándar a /dev/null\n")
                                 .arg(lector.numerolinea())
                                 .arg(sinarchivos));
                return liquidar::salidallamadamala;
            }
            return estado;
        }
        mensajeerror(consinarchivos(QStringLiteral("liquidar: no se pudo escribir la salida: %1")
                                        .arg(QString::fromStdString(salida.motivo()))) +
                     QStringLiteral("\n"));
        return liquidar::salidallamadamala;
    }
    if (!lector.error().empty()) {
        mensajeerror(consinarchivos(QStringLiteral("liquidar: la lectura se interrumpió en la línea %1: %2")
                                        .arg(lector.numerolinea() + 1)
                                        .arg(QString::fromStdString(lector.error()))) +
                     QStringLiteral("\n"));
        return liquidar::salidallamadamala;
    }
    return estado;
}

}  // namespace

int main(int argc, char *argv[])
{
    // Nothing a writer or a reader throws ends the program with an abort: the
    // files being written go with their writers, and the reason is said.
    try {
        return ejecutar(argc, argv);
    } catch (const calculo::desbordeimporte &) {
        mensajeerror(QStringLiteral("liquidar: un importe sale del rango de los importes; no se escribió ningún "
                                    "archivo: revisá las líneas con importes tan grandes\n"));
    } catch (const std::bad_alloc &) {
        mensajeerror(QStringLiteral("liquidar: no alcanza la memoria; no se escribió ningún archivo\n"));
    } catch (const std::exception &) {
        mensajeerror(QStringLiteral("liquidar: error interno; no se escribió ningún archivo\n"));
    }
    return liquidar::salidallamadamala;
}
