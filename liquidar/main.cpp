// liquidar: the receipt of every JSON line of the input, as JSON Lines or as
// aligned text, computed by the same library as the desktop program.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

#include "calculo/calcular.h"
#include "regional/regional.h"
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
int cifrasde(std::optional<long> lineas)
{
    int cifras = 4;
    for (long tope = 10000; lineas && *lineas >= tope && cifras < 19; tope *= 10) {
        ++cifras;
    }
    return cifras;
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

    const bool conpdf = !op.carpetapdf.isEmpty();
    if (conpdf) {
        QString motivo;
        if (!liquidar::prepararcarpeta(op.carpetapdf, motivo)) {
            mensajeerror(QStringLiteral("liquidar: no se pueden guardar las páginas PDF en «%1»: %2\n")
                             .arg(op.carpetapdf, motivo));
            return liquidar::salidallamadamala;
        }
    }

    const QLocale locale = regional::localeusuario(op.locale);
    const calculo::formatonumeros formato = regional::formato(locale);
    relojrecibos reloj(locale);
    const calculo::reloj ahora = [&reloj] { return reloj(); };

    // A larger pipe lets the reader take the receipts in fewer, larger pieces.
    ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
    liquidar::volcado salida;
    const std::unique_ptr<liquidar::destino> formateado = creardestino(op.formato, salida);
    liquidar::destino *destino = formateado.get();

    std::unique_ptr<liquidar::paginaspdf> paginas;
    std::unique_ptr<liquidar::progreso> avance;
    if (conpdf) {
        qInstallMessageHandler(mensajeqt);
        const std::optional<long> total =
            op.archivo.isEmpty() ? std::nullopt : liquidar::contarlineas(rutaarchivo);
        QString motivo;
        paginas = liquidar::abrirpaginas(op.carpetapdf, *formateado, cifrasde(total), motivo);
        if (!paginas) {
            mensajeerror(QStringLiteral("liquidar: %1\n").arg(motivo));
            return liquidar::salidallamadamala;
        }
        destino = paginas.get();
        if (::isatty(STDERR_FILENO) == 1) {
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
        if (procesador.procesar(linea, numero, *destino) == liquidar::resultadolinea::error) {
            estado = salidaconerrores;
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
        if (!(paginas ? salida.vaciar() : salida.quizasvaciar())) {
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
    if (paginas && !paginas->fallido().isEmpty()) {
        mensajeerror(QStringLiteral("liquidar: no se pudo escribir la página PDF «%1» de la línea %2; revisá que "
                                    "quede lugar en el disco y que se pueda escribir en la carpeta\n")
                         .arg(QDir::toNativeSeparators(paginas->fallido()))
                         .arg(paginas->numerofallido()));
        return liquidar::salidallamadamala;
    }

    if (salida.fallo()) {
        if (salida.lectorcerro()) {
            return estado;  // the reader has all it wanted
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
