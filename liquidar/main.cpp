// liquidar: the receipt of every JSON line of the input, as JSON Lines or as
// aligned text, computed by the same library as the desktop program.
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <fcntl.h>
#include <unistd.h>

#include "calculo/calcular.h"
#include "entrada/regional.h"
#include "liquidar/entradajson.h"
#include "liquidar/lectorlineas.h"
#include "liquidar/opciones.h"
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

    if (!op.carpetapdf.isEmpty()) {
        mensajeerror(QStringLiteral("liquidar: la salida en PDF todavía no está disponible\n"));
        return liquidar::salidallamadamala;
    }

    liquidar::lectorlineas lector;
    if (!op.archivo.isEmpty()) {
        std::string motivo;
        if (!lector.abrir(QFile::encodeName(op.archivo).toStdString(), motivo)) {
            mensajeerror(QStringLiteral("liquidar: no se puede leer «%1»: %2\n")
                             .arg(op.archivo, QString::fromStdString(motivo)));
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
    const std::unique_ptr<liquidar::destino> destino = creardestino(op.formato, salida);

    liquidar::lectorjson json;
    calculo::datosingreso datos;
    std::string mensaje;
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
        if (liquidar::lineaenblanco(linea)) {
            continue;
        }
        if (!json.leer(linea, datos, mensaje)) {
            destino->error(numero, mensaje);
            estado = salidaconerrores;
        } else {
            const calculo::resultadocalculo res = calculo::calcular(datos, formato, ahora);
            if (res.ok()) {
                destino->recibo(datos, res.rec);
            } else {
                destino->error(numero, res.mensaje);
                estado = salidaconerrores;
            }
        }
        if (!salida.quizasvaciar()) {
            break;
        }
    }
    salida.vaciar();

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
