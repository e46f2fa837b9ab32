/*
 * Runs the liquidar program as a child process, the way a shell would, and holds the inputs and
 * expected outputs that the process tests share. correr feeds standard input and collects the exit
 * status and both output streams. correrconlector pipes liquidar's output into head, to see how
 * liquidar behaves when its reader stops early. sinfecha masks the run's date so outputs can be
 * compared with ejemplojson and horasmediojson, which carry the date as "F". lineas splits an
 * output into lines, and conlinea builds the line-tagged objects that are expected.
 */
#include "tests/liquidar/proceso.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace prueba {

ejecucion correr(const QStringList &argumentos, const std::string &entrada, const QStringList &entorno)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Locale and display variables are removed before `entorno` is applied, so nothing from the
    // machine running the tests reaches liquidar and only the caller's pairs set the locale.
    for (const char *v : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG", "LANGUAGE", "QT_QPA_PLATFORM", "DISPLAY",
                          "WAYLAND_DISPLAY"}) {
        env.remove(QString::fromLatin1(v));
    }
    for (const QString &par : entorno) {
        // Each pair is split at its first '=', so "A=b=c" sets A to "b=c".
        env.insert(par.section(QLatin1Char('='), 0, 0), par.section(QLatin1Char('='), 1));
    }
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LIQUIDAR_PROGRAMA), argumentos);
    EXPECT_TRUE(p.waitForStarted());
    // The input is written whole and the write channel is closed so liquidar sees end of input; if
    // it stayed open, a program that reads to the end would wait out the 60-second limit.
    p.write(entrada.data(), static_cast<qint64>(entrada.size()));
    p.closeWriteChannel();
    // EXPECT rather than ASSERT, so a start or timeout failure is reported and the fields below
    // are still filled from whatever the process did.
    EXPECT_TRUE(p.waitForFinished(60000));
    ejecucion e;
    // False when the process was killed, as by a signal; exitCode is only meaningful when this is
    // true.
    e.normal = p.exitStatus() == QProcess::NormalExit;
    e.estado = p.exitCode();
    e.salida = p.readAllStandardOutput().toStdString();
    e.errores = p.readAllStandardError().toStdString();
    return e;
}

void correrconlector(const QStringList &argumentos, ejecucion &e, const QStringList &quitar)
{
    QProcess liquidar;
    QProcess head;
    // Both are wired before either starts, so every byte liquidar writes to standard output goes
    // to head's input and none of it is read here.
    liquidar.setStandardOutputProcess(&head);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the named variables are removed and nothing is added, so unlike correr the locale of
    // the test machine is passed on.
    for (const QString &v : quitar) {
        env.remove(v);
    }
    liquidar.setProcessEnvironment(env);
    liquidar.start(QStringLiteral(LIQUIDAR_PROGRAMA), argumentos);
    // head exits after its first line; liquidar's later writes then go to a pipe with no reader,
    // and the status recorded below shows how liquidar ends in that case.
    head.start(QStringLiteral("head"), {"-n", "1"});
    ASSERT_TRUE(liquidar.waitForStarted());
    ASSERT_TRUE(head.waitForStarted());
    // head is waited for first, then liquidar with a longer limit. ASSERT macros return from the
    // function on failure, which is why the result is filled through `e` instead of returned, and
    // why `e` is left partly filled in that case.
    ASSERT_TRUE(head.waitForFinished(60000));
    ASSERT_TRUE(liquidar.waitForFinished(120000));
    e.normal = liquidar.exitStatus() == QProcess::NormalExit;
    e.estado = liquidar.exitCode();
    e.salida = head.readAllStandardOutput().toStdString();
    e.errores = liquidar.readAllStandardError().toStdString();
}

// Plain concatenation; zero or a negative `veces` gives an empty string.
std::string repetida(const std::string &linea, int veces)
{
    std::string s;
    for (int i = 0; i < veces; ++i) {
        s += linea;
    }
    return s;
}

std::string sinfecha(const std::string &salida)
{
    QString s = QString::fromStdString(salida);
    // Any JSON "fecha" value becomes "F", the form the expected strings use.
    s.replace(QRegularExpression(QStringLiteral("\"fecha\": \"[^\"]*\"")), QStringLiteral("\"fecha\": \"F\""));
    // (?m) makes ^ and $ match at each line, so every whole line that starts like "12/05/10
    // 10:30:00" (one- or two-digit day and month, two- to four-digit year, a space and a digit) is
    // replaced by FECHA.
    s.replace(QRegularExpression(QStringLiteral("(?m)^\\d{1,2}/\\d{1,2}/\\d{2,4} \\d.*$")), QStringLiteral("FECHA"));
    return s.toStdString();
}

// Splits at each '\n' without keeping it; a final newline adds no empty element, so "a\n\nb\n"
// gives {"a", "", "b"} and an empty text gives an empty vector.
std::vector<std::string> lineas(const std::string &texto)
{
    std::vector<std::string> l;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        const std::size_t fin = texto.find('\n', inicio);
        // When no newline is left, fin is npos and substr takes the rest of the text.
        l.push_back(texto.substr(inicio, fin - inicio));
        if (fin == std::string::npos) {
            break;
        }
        inicio = fin + 1;
    }
    return l;
}

const std::string ejemplo =
    R"({"docente":"Ana","basecalculo":"cargo","codigocargo":"604","antiguedad":4,"Iosper":true,"APORTEJUB":true})";

// `objeto` must start with '{': that brace is dropped and the rest follows the new key, so
// conlinea(3, "{\"a\":1}") gives {"linea": 3, "a":1}.
std::string conlinea(long numero, const std::string &objeto)
{
    return "{\"linea\": " + std::to_string(numero) + ", " + objeto.substr(1);
}

// The sums hold: the seven credit lines add to 3958.8542; the two deductions are 3 % and 16 % of
// 3693.8542, which is the credits less 084 and 113; 110.8156 + 591.0167 = 701.8323; 3958.8542 −
// 701.8323 = 3257.0219; and 010 is 30 % of 2655.5386.
const std::string ejemplojson =
    R"({"cabecera": {"docente": "Ana", "titulobase": "Código del cargo", "valorbase": "604", "puntos": "3146", )"
    R"("nombrecargo": "Asesor Pedagógico", "compbas": "0", "proljor": "0", "jorcom": "0", "tardif": "0", )"
    R"("fecha": "F"}, "renglones": [)"
    R"({"codigo": "001", "cantidad": "1", "concepto": "Asign. de la categoría", "columna": "haberes", "monto": "$2655,5386", "importe": 2655.5386}, )"
    R"({"codigo": "010", "cantidad": "30 %", "concepto": "Antigüedad", "columna": "haberes", "monto": "$ 796,6616", "importe": 796.6616}, )"
    R"({"codigo": "006", "cantidad": "", "concepto": "Adic. Art 2 y 3 Dcrto 5863/05", "columna": "haberes", "monto": "$ 0", "importe": 0}, )"
    R"({"codigo": "014", "cantidad": "0,7", "concepto": "Product Dcrto 5863/05", "columna": "haberes", "monto": "$ 0", "importe": 0}, )"
    R"({"codigo": "084", "cantidad": "", "concepto": "Incentivo de Nación", "columna": "haberes", "monto": "$ 165", "importe": 165}, )"
    R"({"codigo": "113", "cantidad": "", "concepto": "Negro de Nación", "columna": "haberes", "monto": "$ 100", "importe": 100}, )"
    R"({"codigo": "188", "cantidad": "7.0", "concepto": "Plus Productividad", "columna": "haberes", "monto": "$ 241,654", "importe": 241.654}, )"
    R"({"codigo": "505", "cantidad": "3 %", "concepto": "IOSPER", "columna": "descuentos", "monto": "$ 110,8156", "importe": 110.8156}, )"
    R"({"codigo": "502", "cantidad": "16 %", "concepto": "Aporte Jub.", "columna": "descuentos", "monto": "$ 591,0167", "importe": 591.0167}], )"
    R"("totales": {"haberes": "$ 3958,8542", "descuentos": "$ 701,8323", "liquido": "$ 3257,0219"}, )"
    R"("importes": {"haberes": 3958.8542, "descuentos": 701.8323, "liquido": 3257.0219}})";

// 682.9824 + 47.8088 = 730.7912; with no deductions the net pay equals the credits.
const std::string horasmediojson =
    R"({"cabecera": {"docente": "Bea", "titulobase": "Cantidad de horas", "valorbase": "12,5", )"
    R"("puntos": "809,125", "nombrecargo": "Horas de nivel medio", "fecha": "F"}, "renglones": [)"
    R"({"codigo": "001", "cantidad": "12,5", "concepto": "Hs. N. Medio", "columna": "haberes", "monto": "$682,9824", "importe": 682.9824}, )"
    R"({"codigo": "006", "cantidad": "0", "concepto": "Adic. Art 2 y 3 Dcrto 5863/05", "columna": "haberes", "monto": "$ 0", "importe": 0}, )"
    R"({"codigo": "014", "cantidad": "0,7", "concepto": "Product Dcrto 5863/05", "columna": "haberes", "monto": "$ 0", "importe": 0}, )"
    R"({"codigo": "113", "cantidad": "0", "concepto": "Negro de Nación", "columna": "haberes", "monto": "$ 0", "importe": 0}, )"
    R"({"codigo": "188", "cantidad": "7.0", "concepto": "Plus Productividad", "columna": "haberes", "monto": "$ 47,8088", "importe": 47.8088}], )"
    R"("totales": {"haberes": "$ 730,7912", "descuentos": "$ 0", "liquido": "$ 730,7912"}, )"
    R"("importes": {"haberes": 730.7912, "descuentos": 0, "liquido": 730.7912}})";

// True only when the file opens and every byte is written; the file is closed when `archivo` goes
// out of scope on return.
bool escribirarchivo(const QString &ruta, const std::string &contenido)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::WriteOnly) &&
           archivo.write(contenido.data(), static_cast<qint64>(contenido.size())) ==
               static_cast<qint64>(contenido.size());
}

}  // namespace prueba
