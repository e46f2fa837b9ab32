#include "liquidar/opciones.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QLocale>

namespace liquidar {

namespace {

const QString ayuda = QStringLiteral(
    "Uso: liquidar [--locale NOMBRE] [--formato texto|json] [--pdf CARPETA]\n"
    "              [--pdf-planilla ARCHIVO.pdf] [--reemplazar] [ARCHIVO | -]\n"
    "\n"
    "Calcula el recibo de haberes de cada línea de ARCHIVO (un objeto JSON por línea)\n"
    "o, sin ARCHIVO o con «-», de la entrada estándar. Una línea de más de 16 MiB\n"
    "es un error de esa línea. Las claves periodo (MM/AAAA, desde 03/2010), legajo,\n"
    "cuil (11 dígitos, guiones permitidos) y escuela son optativas y van al\n"
    "encabezado del recibo y de la boleta.\n"
    "\n"
    "Opciones:\n"
    "  --locale NOMBRE     cómo se leen y escriben los números (es_AR, en_US...);\n"
    "                      sin ella, la configuración regional del usuario\n"
    "                      (español de Argentina si el entorno no nombra ninguna)\n"
    "  --formato FORMATO   json: un objeto JSON por línea (si la salida no es una terminal)\n"
    "                      texto: cada recibo como una tabla alineada (si es una terminal)\n"
    "  --pdf CARPETA       además, la boleta de cada recibo (una hoja A4) en un PDF\n"
    "                      propio dentro de CARPETA, con el período en el nombre\n"
    "                      si se lo da («0001-ana-2010-03.pdf»); cada archivo se\n"
    "                      escribe entero o nada; si la salida estándar se cierra\n"
    "                      antes del final, se detiene con un mensaje y el estado 2\n"
    "  --pdf-planilla ARCHIVO.pdf\n"
    "                      además, todas las boletas en un solo PDF, una hoja por\n"
    "                      recibo, en el orden de la entrada, escrito entero o nada\n"
    "  --reemplazar        reemplaza las boletas de CARPETA o la planilla que ya\n"
    "                      existan (sin ella, no se calcula nada si alguna ya existe)\n"
    "  -h, --help          muestra esta ayuda\n"
    "  -v, --version       muestra la versión\n"
    "\n"
    "Estado de salida: 0 si todas las líneas dieron recibo, 1 si alguna dio error,\n"
    "2 si la llamada no puede ejecutarse o no se pudo escribir un archivo.\n"
    "Una opción dada dos veces es un error de la llamada.\n");

lecturaopciones terminar(QString texto, int salida, bool aerror)
{
    lecturaopciones l;
    l.que = lecturaopciones::accion::terminar;
    l.texto = std::move(texto);
    l.salida = salida;
    l.aerror = aerror;
    return l;
}

lecturaopciones llamadamala(const QString &motivo)
{
    return terminar(QStringLiteral("liquidar: %1\nProbá «liquidar --help» para ver cómo se usa.\n").arg(motivo),
                    salidallamadamala, true);
}

// The option named between quotes in one of the parser's own messages.
QString opcionnombrada(const QString &mensaje)
{
    const qsizetype desde = mensaje.indexOf(QLatin1Char('\''));
    const qsizetype hasta = mensaje.lastIndexOf(QLatin1Char('\''));
    return desde >= 0 && hasta > desde ? mensaje.mid(desde + 1, hasta - desde - 1) : QString();
}

// The parser answers in English; the user reads Spanish.
QString errorenespanol(const QCommandLineParser &parser)
{
    const QStringList desconocidas = parser.unknownOptionNames();
    if (!desconocidas.isEmpty()) {
        const QString &nombre = desconocidas.front();
        return QStringLiteral("opción desconocida «%1%2»")
            .arg(nombre.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), nombre);
    }
    const QString mensaje = parser.errorText();
    const QString nombre = opcionnombrada(mensaje);
    if (mensaje.startsWith(QLatin1String("Missing value"))) {
        return QStringLiteral("a la opción «%1» le falta su valor").arg(nombre);
    }
    if (mensaje.startsWith(QLatin1String("Unexpected value"))) {
        return QStringLiteral("la opción «%1» no lleva valor").arg(nombre);
    }
    return QStringLiteral("la línea de órdenes no se entiende (%1)").arg(mensaje);
}

// A name that Qt does not know gives the C locale; only "C" and "POSIX" may.
bool localeconocido(const QString &nombre)
{
    if (nombre == QLatin1String("C") || nombre == QLatin1String("POSIX")) {
        return true;
    }
    return QLocale(nombre).language() != QLocale::C;
}

}  // namespace

lecturaopciones leeropciones(const QStringList &argumentos, bool salidaterminal)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption oplocale(QStringLiteral("locale"), QString(), QStringLiteral("NOMBRE"));
    const QCommandLineOption opformato(QStringLiteral("formato"), QString(), QStringLiteral("FORMATO"));
    const QCommandLineOption oppdf(QStringLiteral("pdf"), QString(), QStringLiteral("CARPETA"));
    const QCommandLineOption opplanilla(QStringLiteral("pdf-planilla"), QString(), QStringLiteral("ARCHIVO"));
    const QCommandLineOption opreemplazar(QStringLiteral("reemplazar"));
    const QCommandLineOption opayuda(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption opversion(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({oplocale, opformato, oppdf, opplanilla, opreemplazar, opayuda, opversion});
    parser.addPositionalArgument(QStringLiteral("ARCHIVO"), QString());

    if (!parser.parse(argumentos)) {
        return llamadamala(errorenespanol(parser));
    }
    // The parser keeps the last of a repeated option: a call that says two
    // things is refused instead.
    for (const QString &nombre : parser.optionNames()) {
        if (parser.optionNames().count(nombre) > 1) {
            return llamadamala(QStringLiteral("la opción «%1%2» aparece más de una vez")
                                   .arg(nombre.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), nombre));
        }
    }
    if (parser.isSet(opayuda)) {
        return terminar(ayuda, 0, false);
    }
    if (parser.isSet(opversion)) {
        return terminar(QStringLiteral("liquidar " LIQUIDAR_VERSION "\n"), 0, false);
    }

    lecturaopciones l;
    opciones &op = l.op;
    const QStringList posicionales = parser.positionalArguments();
    if (posicionales.size() > 1) {
        return llamadamala(QStringLiteral("sobra «%1»: se lee un solo archivo").arg(posicionales.at(1)));
    }
    if (!posicionales.isEmpty() && posicionales.front() != QLatin1String("-")) {
        op.archivo = posicionales.front();
        if (op.archivo.isEmpty()) {
            return llamadamala(QStringLiteral("el nombre del archivo está vacío"));
        }
    }

    if (parser.isSet(opformato)) {
        const QString f = parser.value(opformato);
        if (f == QLatin1String("json")) {
            op.formato = formatosalida::json;
        } else if (f == QLatin1String("texto")) {
            op.formato = formatosalida::texto;
        } else {
            return llamadamala(QStringLiteral("formato desconocido «%1»: debe ser texto o json").arg(f));
        }
    } else {
        op.formato = salidaterminal ? formatosalida::texto : formatosalida::json;
    }

    if (parser.isSet(oplocale)) {
        op.locale = parser.value(oplocale);
        if (op.locale.isEmpty() || !localeconocido(op.locale)) {
            return llamadamala(QStringLiteral("configuración regional desconocida «%1» (por ejemplo: es_AR, en_US)")
                                   .arg(op.locale));
        }
    }

    if (parser.isSet(oppdf)) {
        op.carpetapdf = parser.value(oppdf);
        if (op.carpetapdf.isEmpty()) {
            return llamadamala(QStringLiteral("a la opción «pdf» le falta la carpeta"));
        }
    }
    if (parser.isSet(opplanilla)) {
        op.planillapdf = parser.value(opplanilla);
        if (op.planillapdf.isEmpty()) {
            return llamadamala(QStringLiteral("a la opción «pdf-planilla» le falta el archivo"));
        }
    }
    op.reemplazar = parser.isSet(opreemplazar);
    if (op.reemplazar && op.carpetapdf.isEmpty() && op.planillapdf.isEmpty()) {
        return llamadamala(QStringLiteral("«--reemplazar» va con «--pdf CARPETA» o «--pdf-planilla ARCHIVO.pdf»"));
    }
    return l;
}

}  // namespace liquidar
