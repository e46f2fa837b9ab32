/*
 * Turns the argument list into a lecturaopciones: either options to run with, or a text and an
 * exit status to end with at once. leeropciones declares every option on one QCommandLineParser,
 * parses, refuses repeated options, and answers help and version before it checks anything else.
 * It then checks each value in turn and fills opciones; the first bad value ends the reading
 * through llamadamala. Qt words its parser errors in English, so errorenespanol and opcionnombrada
 * turn them into Spanish. Defaults that depend on the call are decided here: the output format
 * from whether standard output is a terminal, and the input format from the file's extension.
 */
#include "liquidar/opciones.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QLocale>

namespace liquidar {

namespace {

// The text of --help, printed whole on standard output with status 0 by leeropciones. Only the
// options and their checks live in this file; nothing here enforces the rest of what the text
// promises, so a change in behaviour elsewhere needs this text changed by hand.
const QString ayuda = QStringLiteral(
    "Uso: liquidar [--locale NOMBRE] [--formato texto|json|csv]\n"
    "              [--entrada json|csv|xlsx|ods] [--detalle] [--pdf CARPETA]\n"
    "              [--pdf-planilla ARCHIVO.pdf] [--reemplazar] [--xlsx ARCHIVO.xlsx]\n"
    "              [--resumen] [--explicar] [--hilos N] [ARCHIVO | -]\n"
    "\n"
    "Calcula el recibo de haberes de cada línea de ARCHIVO (un objeto JSON por línea,\n"
    "o una tabla CSV cuya primera fila nombra las columnas con las mismas claves, o un\n"
    "libro .xlsx u .ods: su primera hoja que no está oculta, leída como una tabla CSV;\n"
    "un número, como se ve; una fecha en periodo, como su mes y año; una fórmula, por\n"
    "su valor calculado; una hoja vacía cuando otra tiene datos es un error) o, sin\n"
    "ARCHIVO o con «-», de la entrada estándar. Una línea de más de 16 MiB\n"
    "es un error de esa línea. Una entrada que no es texto (bytes nulos, UTF-16, un\n"
    "archivo comprimido, un PDF, un libro .xls) termina con estado 2 y un mensaje\n"
    "que dice qué hacer; un libro .xlsx u .ods se lee como libro con cualquier\n"
    "nombre. En CSV no cuentan los espacios alrededor de una celda, y un apóstrofo\n"
    "antes de =, +, -, @, tabulación o retorno de carro no es parte de ella. Las\n"
    "claves periodo (MM/AAAA, desde 03/2010), legajo, cuil (11 dígitos, guiones\n"
    "permitidos) y escuela son optativas y van al encabezado del recibo y de la\n"
    "boleta.\n"
    "\n"
    "La clave antiguedad es el número del tramo de antigüedad, no los años:\n"
    "   1 Menos de 1 año       5 Entre 7 y 10 años      9 Entre 17 y 20 años\n"
    "   2 Entre 1 y 2 años     6 Entre 10 y 12 años    10 Entre 20 y 22 años\n"
    "   3 Entre 2 y 5 años     7 Entre 12 y 15 años    11 Entre 22 y 24 años\n"
    "   4 Entre 5 y 7 años     8 Entre 15 y 17 años    12 Más de 24 años\n"
    "así, \"antiguedad\":4 es «Entre 5 y 7 años» (30 %). La clave zona es la zona de\n"
    "la escuela: 0 Común, 1 Alejada radio urbano, 2 Desfavorable, 3 Muy\n"
    "desfavorable, 4 Zona Inhóspita.\n"
    "\n"
    "La clave cobrado (en CSV, las columnas cobrado_001, cobrado_liquido...) da los\n"
    "importes del recibo oficial, como se imprimen (\"2655,54\", \"$ 2.655,54\": el\n"
    "signo $, los espacios y el punto de los miles antes de la coma decimal se\n"
    "aceptan; más de cuatro decimales es un error), por código o por total\n"
    "(haberes, descuentos, liquido): el recibo suma \"comparacion\", con la\n"
    "diferencia cobrado menos calculado de cada uno y si coinciden (menos de un\n"
    "centavo). Un código de tres o cuatro cifras que este programa no calcula (la\n"
    "cuota gremial, un préstamo) es una línea \"no calculada aquí\": se muestra y\n"
    "entra en los totales. Un importe mal escrito o una clave que no es un código\n"
    "ni un total es un error de esa línea.\n"
    "\n"
    "Opciones:\n"
    "  --locale NOMBRE     cómo se leen y escriben los números (es_AR, en_US...);\n"
    "                      sin ella, la configuración regional del usuario\n"
    "                      (español de Argentina si el entorno no nombra ninguna)\n"
    "  --formato FORMATO   json: un objeto JSON por línea (si la salida no es una terminal)\n"
    "                      texto: cada recibo como una tabla alineada (si es una terminal),\n"
    "                      y la comparación con lo cobrado después, si se la dio\n"
    "                      csv: una fila por renglón y una de totales por recibo, con el\n"
    "                      separador y la coma decimal de la configuración regional\n"
    "                      (con las columnas periodo, legajo, cuil y escuela cuando\n"
    "                      la entrada es una tabla CSV que nombra alguna de ellas, y\n"
    "                      cobrado y diferencia al final cuando nombra columnas\n"
    "                      cobrado_); un texto que empieza con =, +, -, @, tabulación\n"
    "                      o retorno de carro, y no es un número, lleva un apóstrofo\n"
    "                      delante para que la planilla no lo tome como fórmula\n"
    "  --entrada FORMATO   json, csv, xlsx u ods; sin ella, csv, xlsx u ods si ARCHIVO\n"
    "                      termina en .csv, .xlsx u .ods, y si no json\n"
    "  --detalle           agrega a cada renglón cómo se formó su importe\n"
    "  --pdf CARPETA       además, la boleta de cada recibo (una hoja A4) en un PDF\n"
    "                      propio dentro de CARPETA, con el período en el nombre\n"
    "                      si se lo da («0001-ana-2010-03.pdf»); cada archivo se\n"
    "                      escribe entero o nada; si la salida estándar se cierra\n"
    "                      antes del final, se detiene con un mensaje y el estado 2\n"
    "  --pdf-planilla ARCHIVO.pdf\n"
    "                      además, todas las boletas en un solo PDF, una hoja por\n"
    "                      recibo, en el orden de la entrada, escrito entero o nada\n"
    "  --reemplazar        reemplaza las boletas de CARPETA, la planilla o el libro que\n"
    "                      ya existan (sin ella, no se calcula nada si alguno existe)\n"
    "  --xlsx ARCHIVO      además, un libro con los renglones, los errores y el resumen\n"
    "                      (los renglones, con las columnas de csv), escrito entero o\n"
    "                      nada; un texto de más de 32767 caracteres deja su línea\n"
    "                      en la hoja Errores\n"
    "  --resumen           al final, el resumen por código y los totales, en la salida\n"
    "                      de errores; con cobrado, cuántos recibos no coinciden y su\n"
    "                      diferencia en el líquido\n"
    "  --explicar          a cada recibo que no coincide con lo cobrado le suma\n"
    "                      \"diagnostico\": los datos con los que coincidiría (un\n"
    "                      cambio, luego dos), con las líneas que cada uno explica\n"
    "  --hilos N           calcula en N hilos (sin ella, uno por núcleo);\n"
    "                      la salida es la misma\n"
    "  -h, --help          muestra esta ayuda\n"
    "  -v, --version       muestra la versión\n"
    "\n"
    "Una sola corrida escribe a la vez en una CARPETA de --pdf o en un archivo de\n"
    "--pdf-planilla o --xlsx: otra del mismo usuario que apunte ahí termina con\n"
    "estado 2 sin calcular. Ninguna salida se escribe sobre el archivo que se lee,\n"
    "ni con --reemplazar. Si la salida estándar se cierra antes del final, la\n"
    "entrada termina en un error o una señal detiene la corrida, no queda planilla\n"
    "ni libro; los temporales de una corrida que murió los borra la siguiente. Un\n"
    "total fuera del rango de los importes se dice al final, con el estado 2.\n"
    "\n"
    "Estado de salida: 0 si todas las líneas dieron recibo, 1 si alguna dio error,\n"
    "2 si la llamada no puede ejecutarse, la entrada no es texto, no se pudo escribir\n"
    "un archivo u otra corrida está escribiendo en la misma salida.\n"
    "Una opción dada dos veces es un error de la llamada.\n"
    "\n"
    "Con SOURCE_DATE_EPOCH (segundos desde 1970) la fecha de los recibos es ese momento.\n");

// Builds an answer that ends the run without computing. texto is printed, on standard error when
// aerror is set, and the process ends with salida; the op member keeps its defaults and is not
// meant to be read.
lecturaopciones terminar(QString texto, int salida, bool aerror)
{
    lecturaopciones l;
    // que must be set, because a default-built lecturaopciones means run.
    l.que = lecturaopciones::accion::terminar;
    l.texto = std::move(texto);
    l.salida = salida;
    l.aerror = aerror;
    return l;
}

// Every refused call goes through here, so each one ends with status salidallamadamala on standard
// error, with the same hint after the reason. For example, motivo «formato desconocido «xml»…»
// prints «liquidar: formato desconocido «xml»…» and then the line pointing to --help.
lecturaopciones llamadamala(const QString &motivo)
{
    return terminar(QStringLiteral("liquidar: %1\nProbá «liquidar --help» para ver cómo se usa.\n").arg(motivo),
                    salidallamadamala, true);
}

// The option named between quotes in one of the parser's own messages.
QString opcionnombrada(const QString &mensaje)
{
    // Takes the text from the first to the last single quote, so a message shaped like «Missing
    // value after 'x'.» yields x. With fewer than two quotes the name is empty, and the Spanish
    // message shows «».
    const qsizetype desde = mensaje.indexOf(QLatin1Char('\''));
    const qsizetype hasta = mensaje.lastIndexOf(QLatin1Char('\''));
    return desde >= 0 && hasta > desde ? mensaje.mid(desde + 1, hasta - desde - 1) : QString();
}

// The parser answers in English; the user reads Spanish.
QString errorenespanol(const QCommandLineParser &parser)
{
    // Unknown options are reported first. Qt keeps their names without dashes, so the dashes are
    // put back by length: one for a one-letter name (z gives -z) and two otherwise (colour gives
    // --colour).
    const QStringList desconocidas = parser.unknownOptionNames();
    if (!desconocidas.isEmpty()) {
        const QString &nombre = desconocidas.front();
        return QStringLiteral("opción desconocida «%1%2»")
            .arg(nombre.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), nombre);
    }
    const QString mensaje = parser.errorText();
    const QString nombre = opcionnombrada(mensaje);
    // These two cases are matched on the start of Qt's English text. Any other message is shown as
    // Qt gives it, inside the generic Spanish sentence.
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
    // These two names are accepted by name because they are the only ones that rightly give the C
    // language. A name Qt does not know, such as xx_YY, also gives QLocale::C and is refused,
    // while es_AR gives Spanish and is kept.
    if (nombre == QLatin1String("C") || nombre == QLatin1String("POSIX")) {
        return true;
    }
    return QLocale(nombre).language() != QLocale::C;
}

}  // namespace

lecturaopciones leeropciones(const QStringList &argumentos, bool salidaterminal)
{
    QCommandLineParser parser;
    // With ParseAsLongOptions, -pdf means --pdf instead of the letters p, d and f. -h and -v still
    // work, since they are single letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // An option built with a value name takes a value. The empty descriptions are never shown,
    // because --help prints ayuda instead of Qt's generated help.
    const QCommandLineOption oplocale(QStringLiteral("locale"), QString(), QStringLiteral("NOMBRE"));
    const QCommandLineOption opformato(QStringLiteral("formato"), QString(), QStringLiteral("FORMATO"));
    const QCommandLineOption oppdf(QStringLiteral("pdf"), QString(), QStringLiteral("CARPETA"));
    const QCommandLineOption opplanilla(QStringLiteral("pdf-planilla"), QString(), QStringLiteral("ARCHIVO"));
    const QCommandLineOption opreemplazar(QStringLiteral("reemplazar"));
    const QCommandLineOption ophilos(QStringLiteral("hilos"), QString(), QStringLiteral("N"));
    const QCommandLineOption opayuda(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption opversion(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption opdetalle(QStringLiteral("detalle"));
    parser.addOptions({oplocale, opformato, opdetalle, oppdf, opplanilla, opreemplazar, ophilos, opayuda, opversion});
    // Spreadsheets.
    const QCommandLineOption opentrada(QStringLiteral("entrada"), QString(), QStringLiteral("FORMATO"));
    const QCommandLineOption opxlsx(QStringLiteral("xlsx"), QString(), QStringLiteral("ARCHIVO"));
    const QCommandLineOption opresumen(QStringLiteral("resumen"));
    const QCommandLineOption opexplicar(QStringLiteral("explicar"));
    parser.addOptions({opentrada, opxlsx, opresumen, opexplicar});
    // Declared only for the parse. positionalArguments returns every leftover word no matter how
    // many are declared, which is why the count is checked below.
    parser.addPositionalArgument(QStringLiteral("ARCHIVO"), QString());

    // parse is used rather than process, because process would print Qt's English message and exit
    // by itself. Here a failure becomes a lecturaopciones that the caller handles.
    if (!parser.parse(argumentos)) {
        return llamadamala(errorenespanol(parser));
    }
    // The parser keeps the last of a repeated option: a call that says two
    // things is refused instead.
    for (const QString &nombre : parser.optionNames()) {
        // optionNames lists a name once for each time it appears on the line, so --pdf a --pdf b
        // counts pdf twice. An option given by both its forms, -h and --help, yields two different
        // names and passes.
        if (parser.optionNames().count(nombre) > 1) {
            return llamadamala(QStringLiteral("la opción «%1%2» aparece más de una vez")
                                   .arg(nombre.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), nombre));
        }
    }
    // Help and version are answered only after the parse and the repeat check, so --help together
    // with an unknown option is still a bad call. When both are given, help is answered.
    if (parser.isSet(opayuda)) {
        return terminar(ayuda, 0, false);
    }
    if (parser.isSet(opversion)) {
        // LIQUIDAR_VERSION is joined to the literal around it by the preprocessor, so it must
        // expand to a string literal.
        return terminar(QStringLiteral("liquidar " LIQUIDAR_VERSION "\n"), 0, false);
    }

    lecturaopciones l;
    opciones &op = l.op;
    const QStringList posicionales = parser.positionalArguments();
    // Extra words are refused rather than ignored, and the message names the second one: liquidar
    // a.json b.json complains of «b.json».
    if (posicionales.size() > 1) {
        return llamadamala(QStringLiteral("sobra «%1»: se lee un solo archivo").arg(posicionales.at(1)));
    }
    // Both «-» and no word leave archivo empty, which means standard input. An explicit empty
    // word, as in liquidar '', is refused instead of also meaning standard input.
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
        } else if (f == QLatin1String("csv")) {
            op.formato = formatosalida::csv;
        } else {
            return llamadamala(QStringLiteral("formato desconocido «%1»: debe ser texto, json o csv").arg(f));
        }
    } else {
        // Without --formato, a person at a terminal gets texto, and a pipe or a file gets json.
        op.formato = salidaterminal ? formatosalida::texto : formatosalida::json;
    }

    if (parser.isSet(oplocale)) {
        op.locale = parser.value(oplocale);
        // An empty --locale value is refused here. Otherwise it would pass as an empty locale,
        // which in opciones means the user's own.
        if (op.locale.isEmpty() || !localeconocido(op.locale)) {
            return llamadamala(QStringLiteral("configuración regional desconocida «%1» (por ejemplo: es_AR, en_US)")
                                   .arg(op.locale));
        }
    }

    op.detalle = parser.isSet(opdetalle);

    if (parser.isSet(oppdf)) {
        op.carpetapdf = parser.value(oppdf);
        // An empty value, as in --pdf '', gets through the parser as a value, so it is refused
        // here.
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
    // Checked once both PDF options are read. For --xlsx the parser is asked directly, because
    // op.xlsx is only filled further down. --reemplazar with none of the three outputs would do
    // nothing, so the call is refused.
    if (op.reemplazar && op.carpetapdf.isEmpty() && op.planillapdf.isEmpty() && !parser.isSet(opxlsx)) {
        return llamadamala(QStringLiteral(
            "«--reemplazar» va con «--pdf CARPETA», «--pdf-planilla ARCHIVO.pdf» o «--xlsx ARCHIVO.xlsx»"));
    }

    // Spreadsheets.
    if (parser.isSet(opentrada)) {
        // An explicit --entrada wins over the extension: --entrada json datos.csv reads JSON
        // lines.
        const QString e = parser.value(opentrada);
        if (e == QLatin1String("json")) {
            op.entrada = formatoentrada::json;
        } else if (e == QLatin1String("csv")) {
            op.entrada = formatoentrada::csv;
        } else if (e == QLatin1String("xlsx")) {
            op.entrada = formatoentrada::xlsx;
        } else if (e == QLatin1String("ods")) {
            op.entrada = formatoentrada::ods;
        } else {
            return llamadamala(
                QStringLiteral("formato de entrada desconocido «%1»: debe ser json, csv, xlsx u ods").arg(e));
        }
    } else if (op.archivo.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        op.entrada = formatoentrada::csv;
    } else if (op.archivo.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) {
        op.entrada = formatoentrada::xlsx;
    } else if (op.archivo.endsWith(QLatin1String(".ods"), Qt::CaseInsensitive)) {
        op.entrada = formatoentrada::ods;
    }
    if (parser.isSet(opxlsx)) {
        op.xlsx = parser.value(opxlsx);
        if (op.xlsx.isEmpty()) {
            return llamadamala(QStringLiteral("a la opción «xlsx» le falta el archivo"));
        }
    }
    op.resumen = parser.isSet(opresumen);
    op.explicar = parser.isSet(opexplicar);

    if (parser.isSet(ophilos)) {
        const QString n = parser.value(ophilos);
        bool numero = false;
        // toInt leaves numero false for text or a value that does not fit an int. The range check
        // then refuses 0 and negatives, which would otherwise fall back to one thread per core,
        // and anything above maximohilos: --hilos 0 and --hilos 2000 are both refused.
        op.hilos = n.toInt(&numero);
        if (!numero || op.hilos < 1 || op.hilos > maximohilos) {
            return llamadamala(QStringLiteral("la cantidad de hilos «%1» no sirve: debe ser un número entero de 1 a %2")
                                   .arg(n, QString::number(maximohilos)));
        }
    }
    // Reached only when every check passed. que is still ejecutar, and every option not given
    // keeps its default from opciones.
    return l;
}

}  // namespace liquidar
