// liquidar as a separate process: JSON Lines in, receipts or errors out, one
// per line and in order, with the exit status and messages a script relies on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/liquidar/proceso.h"

namespace {

using namespace prueba;

// Expected text form of the receipt for the shared example. The totals trace as follows: Total
// Haberes 3958,8542 is 3693,8542 (2655,5386 + 796,6616 + 241,654) plus 165 and 100. Total
// descuentos 701,8323 is 110,8156 + 591,0167. Liquido a pagar 3257,0219 is the difference of the
// two. The text ends with a dashed line and a newline, so receipts written one after another need
// only one more newline between them.
const std::string ejemplotexto = R"(Recibo de sueldos de: Ana
Asesor Pedagógico
Código del cargo   604
Puntaje            3146
Ptos. Comp Básico  0
Prol jorn          0
Jorn Comp          0
Tarea dif          0
FECHA

------------------------------------------------------------------
001     1  Asign. de la categoría          $2655,5386
010  30 %  Antigüedad                      $ 796,6616
006        Adic. Art 2 y 3 Dcrto 5863/05          $ 0
014   0,7  Product Dcrto 5863/05                  $ 0
084        Incentivo de Nación                  $ 165
113        Negro de Nación                      $ 100
188   7.0  Plus Productividad               $ 241,654
505   3 %  IOSPER                                       $ 110,8156
502  16 %  Aporte Jub.                                  $ 591,0167
------------------------------------------------------------------
           Total Haberes                  $ 3958,8542
           Total descuentos                             $ 701,8323
           Liquido a pagar                             $ 3257,0219
------------------------------------------------------------------
)";

// Twelve and a half hours at secondary level.
const std::string horasmedio(const std::string &horas)
{
    // The hours value is spliced into the JSON string unchanged, so callers can pass either "12,5"
    // or "12.5" and test how each locale parses the decimal separator.
    return R"({"docente":"Bea","basecalculo":"horasmedio","numerohorasmed":")" + horas + R"("})";
}

// Baseline: the shared example in JSON gives exactly one receipt line numbered 1, exit status 0
// and nothing on standard error.
TEST(Liquidar, EjemploEnJson)
{
    // The input line ends with a newline; the case without one is covered separately.
    const ejecucion e = correr({"--locale", "es_AR"}, ejemplo + "\n");
    EXPECT_EQ(e.estado, 0);
    EXPECT_EQ(sinfecha(e.salida), conlinea(1, ejemplojson) + "\n");
    EXPECT_EQ(e.errores, "");
}

// --detalle adds to each line how its amount was formed, numbers in the
// locale's form; without it the output is the example's, untouched.
TEST(Liquidar, DetalleDeCadaRenglon)
{
    // The expected details trace through the arithmetic. 3146 × 0,8441 = 2655,5386. 30 % of that
    // is 796,6616. 2655,5386 + 796,6616 = 3452,2002, and 7 % of it is 241,654. Adding gives
    // 3693,8542, the base for the 3 % and 16 % deductions.
    const ejecucion e = correr({"--locale", "es_AR", "--detalle"}, ejemplo + "\n");
    ASSERT_EQ(e.estado, 0) << e.errores;
    const std::string salida = sinfecha(e.salida);
    // Each entry pairs the displayed "monto" with a plain JSON number in "importe", which always
    // uses a dot. Only the "detalle" text follows the locale.
    for (const char *detalle :
         {R"("monto": "$2655,5386", "importe": 2655.5386, "detalle": "3146 ptos × 0,8441"})",
          R"("monto": "$ 796,6616", "importe": 796.6616, "detalle": "30 % de 2655,5386"})",
          R"("monto": "$ 241,654", "importe": 241.654, "detalle": "7 % de 3452,2002"})",
          R"("monto": "$ 110,8156", "importe": 110.8156, "detalle": "3 % de 3693,8542"})",
          R"("monto": "$ 591,0167", "importe": 591.0167, "detalle": "16 % de 3693,8542"})"}) {
        EXPECT_NE(salida.find(detalle), std::string::npos) << detalle << "\n" << salida;
    }
    // The same detail under en_US writes the base with a dot, showing that only the locale changed
    // the separator.
    const ejecucion ingles = correr({"--locale", "en_US", "--detalle"}, ejemplo + "\n");
    EXPECT_NE(ingles.salida.find(R"("detalle": "30 % de 2655.5386")"), std::string::npos) << ingles.salida;

    // Without --detalle the key must not appear anywhere, which keeps the default output identical
    // to the example.
    const ejecucion sin = correr({"--locale", "es_AR"}, ejemplo + "\n");
    EXPECT_EQ(sin.salida.find("detalle"), std::string::npos);
}

TEST(Liquidar, EjemploEnTexto)
{
    // With --formato texto the whole output must equal the expected text, with no trailing blank
    // line after the last receipt.
    const ejecucion e = correr({"--locale", "es_AR", "--formato", "texto"}, ejemplo + "\n");
    EXPECT_EQ(e.estado, 0);
    EXPECT_EQ(sinfecha(e.salida), ejemplotexto);
}

// Neither --formato nor a final newline is given. Output to a pipe must still be JSON, and the
// last unterminated line must still be processed.
TEST(Liquidar, LaSalidaQueNoEsTerminalEsJson)
{
    const ejecucion e = correr({"--locale", "es_AR"}, ejemplo);
    EXPECT_EQ(sinfecha(e.salida), conlinea(1, ejemplojson) + "\n");
}

// The expected output for hours lacks the cargo-specific header fields that the cargo receipt
// carries.
TEST(Liquidar, LasHorasNoMuestranLosPuntosDelCargo)
{
    const ejecucion e = correr({"--locale", "es_AR"}, horasmedio("12,5") + "\n");
    EXPECT_EQ(e.estado, 0);
    EXPECT_EQ(sinfecha(e.salida), conlinea(1, horasmediojson) + "\n");
}

// --- How numbers are read and written ------------------------------------

struct casolocale {
    // Used as the gtest test name, so it must be unique and contain only letters, digits and
    // underscores.
    const char *nombre;
    QStringList argumentos;
    // Extra environment entries in VAR=value form. When the list is empty, the test uses the
    // overload that does not take an environment.
    QStringList entorno;
    std::string horas;
    // Each piece is searched as a substring of the single output line, so the pieces can be
    // checked in any order.
    std::vector<std::string> contiene;  // pieces the one output line must hold
};

class Regional : public testing::TestWithParam<casolocale> {};

// Reads one hours line under the given locale arguments and environment, then requires exactly one
// output line containing every expected fragment.
TEST_P(Regional, LeeYEscribeLosNumeros)
{
    const casolocale &c = GetParam();
    // The two calls differ only in whether an environment is passed.
    const ejecucion e = c.entorno.isEmpty() ? correr(c.argumentos, horasmedio(c.horas) + "\n")
                                            : correr(c.argumentos, horasmedio(c.horas) + "\n", c.entorno);
    const std::vector<std::string> l = lineas(e.salida);
    // A parse error also yields exactly one line, so the error cases are checked by the same
    // fragment search as successful receipts.
    ASSERT_EQ(l.size(), 1u) << e.salida;
    for (const std::string &pieza : c.contiene) {
        EXPECT_NE(l[0].find(pieza), std::string::npos) << pieza << " en " << l[0];
    }
}

// 12,5 hours give 809,125 points, and with the same per-point factor 0,8441 used in the cargo
// example, 682,9824 as the amount. "valorbase" echoes the hours as written, so es_AR given "12.5"
// still shows "12.5". The C and POSIX locales fall back to es_AR, a real user locale is honoured,
// and --locale takes precedence over LC_ALL.
INSTANTIATE_TEST_SUITE_P(
    Liquidar, Regional,
    testing::Values(
        casolocale{"en_US_lee_punto_y_escribe_punto", {"--locale", "en_US"}, {}, "12.5",
                   {R"("valorbase": "12.5")", R"("puntos": "809.125")", R"("monto": "$682.9824")",
                    R"("cantidad": "0.7")", R"("haberes": "$ 730.7912")"}},
        casolocale{"en_US_no_acepta_coma", {"--locale", "en_US"}, {}, "12,5",
                   {R"({"linea": 1, "error": "\"Número de horas N. Medio\": \"12,5\" no es un número"})"}},
        casolocale{"es_AR_acepta_coma", {"--locale", "es_AR"}, {}, "12,5",
                   {R"("puntos": "809,125")", R"("monto": "$682,9824")"}},
        casolocale{"es_AR_acepta_punto", {"--locale", "es_AR"}, {}, "12.5",
                   {R"("valorbase": "12.5")", R"("puntos": "809,125")", R"("monto": "$682,9824")"}},
        casolocale{"sin_locale_en_C_es_es_AR", {}, {"LC_ALL=C"}, "12.5",
                   {R"("puntos": "809,125")", R"("monto": "$682,9824")"}},
        casolocale{"sin_locale_en_POSIX_es_es_AR", {}, {"LANG=POSIX"}, "12,5",
                   {R"("puntos": "809,125")", R"("monto": "$682,9824")"}},
        casolocale{"sin_locale_usa_el_del_usuario", {}, {"LC_ALL=en_US.UTF-8"}, "12.5",
                   {R"("puntos": "809.125")", R"("monto": "$682.9824")"}},
        casolocale{"locale_de_la_llamada_antes_que_el_del_usuario", {"--locale", "es_AR"},
                   {"LC_ALL=en_US.UTF-8"}, "12,5", {R"("monto": "$682,9824")"}}),
    [](const testing::TestParamInfo<casolocale> &i) { return std::string(i.param.nombre); });

// --- A bad line is an error of that line only ------------------------------

struct casolinea {
    // Used as the test name.
    const char *nombre;
    // The complete bad input line, without its newline.
    std::string linea;
    // The expected message in its JSON-encoded form: enclosing quotes, with inner quotes and
    // backslashes escaped.
    std::string mensaje;
};

class LineaMala : public testing::TestWithParam<casolinea> {};

// Between two good lines, the bad one gives one error and the others their receipts.
TEST_P(LineaMala, DaUnErrorYSigue)
{
    // The bad line sits between two good copies of the example. One error must not stop
    // processing, and line numbering must continue after it.
    const casolinea &c = GetParam();
    const std::string entrada = ejemplo + "\n" + c.linea + "\n" + ejemplo + "\n";

    // Status 1 marks a run in which some lines failed. The error travels in the output stream as a
    // JSON line, so standard error stays empty.
    const ejecucion json = correr({"--locale", "es_AR"}, entrada);
    EXPECT_EQ(json.estado, 1);
    EXPECT_EQ(json.errores, "");
    const std::vector<std::string> l = lineas(sinfecha(json.salida));
    ASSERT_EQ(l.size(), 3u) << json.salida;
    EXPECT_EQ(l[0], conlinea(1, ejemplojson));
    // The error object carries the line number 2 and the message exactly as the case encodes it.
    EXPECT_EQ(l[1], R"({"linea": 2, "error": )" + c.mensaje + "}");
    EXPECT_EQ(l[2], conlinea(3, ejemplojson));

    // The same input in text form must give the same status, with the error printed between the
    // two receipts.
    const ejecucion texto = correr({"--locale", "es_AR", "--formato", "texto"}, entrada);
    EXPECT_EQ(texto.estado, 1);
    // The message as JSON holds it, unescaped: quotes and backslashes.
    std::string mensaje = c.mensaje.substr(1, c.mensaje.size() - 2);
    for (std::size_t i = 0; (i = mensaje.find('\\', i)) != std::string::npos; ++i) {
        mensaje.erase(i, 1);
    }
    // In text mode each entry is followed by a blank line. The error reads "Línea 2: " plus the
    // unescaped message.
    EXPECT_EQ(sinfecha(texto.salida), ejemplotexto + "\nLínea 2: " + mensaje + "\n\n" + ejemplotexto);
}

// The column in the encoding errors is the 1-based byte position of the offending byte. In
// `{"docente":"Jos\xE9"}` the byte \xE9 is the 16th byte. In the long case the prefix
// `{"docente":"` has 12 bytes, then 4,000,000 'a', so the bad byte is at 4000013. The echoed line
// is cut to 40 characters plus an ellipsis (12 + 28 'a' above, 40 'x' in the other long case), and
// undecodable bytes appear as U+FFFD. \xFF\xFE is the UTF-16 little-endian byte order mark and
// gets its own message.
INSTANTIATE_TEST_SUITE_P(
    Liquidar, LineaMala,
    testing::Values(
        casolinea{"clave_desconocida", R"({"docente":"Ana","basecalculo":"cargo","codigocargo":"604","hijo":true})",
                  R"("\"hijo\": no es una clave conocida")"},
        casolinea{"clave_repetida", R"({"basecalculo":"cargo","codigocargo":"604","zona":1,"zona":2})",
                  R"("\"zona\": la clave aparece más de una vez")"},
        casolinea{"texto_como_numero", R"({"basecalculo":"cargo","codigocargo":604})",
                  R"("\"codigocargo\": 604 debe ser un texto entre comillas")"},
        casolinea{"horas_como_numero", R"({"basecalculo":"horasmedio","numerohorasmed":12})",
                  R"("\"numerohorasmed\": 12 debe ser un texto entre comillas")"},
        casolinea{"logico_como_texto", R"({"basecalculo":"cargo","codigocargo":"604","Iosper":"si"})",
                  R"("\"Iosper\": \"si\" debe ser true o false")"},
        casolinea{"logico_como_numero", R"({"basecalculo":"cargo","codigocargo":"604","conyuge":1})",
                  R"("\"conyuge\": 1 debe ser true o false")"},
        casolinea{"base_desconocida", R"({"basecalculo":"horas"})",
                  R"("\"basecalculo\": \"horas\" debe ser \"cargo\", \"horasmedio\", \"horassup\" o null")"},
        casolinea{"antiguedad_13", R"({"basecalculo":"cargo","codigocargo":"604","antiguedad":13})",
                  R"("\"antiguedad\": 13 debe ser un número entero de 1 a 12, o null")"},
        casolinea{"antiguedad_0", R"({"basecalculo":"cargo","codigocargo":"604","antiguedad":0})",
                  R"("\"antiguedad\": 0 debe ser un número entero de 1 a 12, o null")"},
        casolinea{"antiguedad_con_decimales", R"({"basecalculo":"cargo","codigocargo":"604","antiguedad":4.5})",
                  R"("\"antiguedad\": 4.5 debe ser un número entero de 1 a 12, o null")"},
        casolinea{"antiguedad_como_texto", R"({"basecalculo":"cargo","codigocargo":"604","antiguedad":"4"})",
                  R"("\"antiguedad\": \"4\" debe ser un número entero de 1 a 12, o null")"},
        casolinea{"zona_5", R"({"basecalculo":"cargo","codigocargo":"604","zona":5})",
                  R"("\"zona\": 5 debe ser un número entero de -1 a 4")"},
        casolinea{"zona_menos_2", R"({"basecalculo":"cargo","codigocargo":"604","zona":-2})",
                  R"("\"zona\": -2 debe ser un número entero de -1 a 4")"},
        casolinea{"zona_nula", R"({"basecalculo":"cargo","codigocargo":"604","zona":null})",
                  R"("\"zona\": null debe ser un número entero de -1 a 4")"},
        casolinea{"no_es_objeto", R"([1,2,3])", R"("La línea no es un objeto JSON: [1,2,3]")"},
        casolinea{"texto_suelto", R"("Ana")", R"("La línea no es un objeto JSON: \"Ana\"")"},
        casolinea{"json_cortado", R"({"docente":"Ana")",
                  R"("La línea no es JSON válido (faltan o sobran llaves, comas o dos puntos, en la columna 16): {\"docente\":\"Ana\"")"},
        casolinea{"bytes_que_no_son_utf8", "{\"docente\":\"Jos\xE9\"}",
                  R"("La línea no es JSON válido (hay bytes que no son UTF-8, en la columna 16): {\"docente\":\"Jos�\"}")"},
        casolinea{"clave_que_no_es_utf8", "{\"doc\xFF" "ente\":1}",
                  R"("La línea no es JSON válido (hay bytes que no son UTF-8, en la columna 6): {\"doc�ente\":1}")"},
        casolinea{"marca_de_utf16", "\xFF\xFE{}",
                  R"x("El archivo está en UTF-16, no en UTF-8: guardalo de nuevo como UTF-8 (en el editor, «Guardar como…», codificación UTF-8)")x"},
        casolinea{"linea_enorme_que_no_es_json", std::string(5'000'000, 'x'),
                  R"("La línea no es JSON válido (faltan o sobran llaves, comas o dos puntos, en la columna 1): )" +
                      std::string(40, 'x') + R"(…")"},
        casolinea{"linea_enorme_con_un_byte_malo_al_final",
                  R"({"docente":")" + std::string(4'000'000, 'a') + "\xFF\"}",
                  R"("La línea no es JSON válido (hay bytes que no son UTF-8, en la columna 4000013): {\"docente\":\")" +
                      std::string(28, 'a') + R"(…")"},
        casolinea{"texto_que_no_es_numero", R"({"basecalculo":"horasmedio","numerohorasmed":"doce"})",
                  R"("\"Número de horas N. Medio\": \"doce\" no es un número")"},
        casolinea{"horas_vacias", R"({"basecalculo":"horassup","numerohorassup":""})",
                  R"("\"Número de horas N. Superior\": \"\" no es un número")"},
        casolinea{"codigo_desconocido", R"({"basecalculo":"cargo","codigocargo":"601"})",
                  R"("\"Código del cargo\": \"601\" no es un código del catálogo")"},
        casolinea{"cargo_sin_codigo", R"({"basecalculo":"cargo"})",
                  R"("No hay ningún cargo elegido: elegí uno por su código o por su nombre")"},
        casolinea{"sin_base", R"({"docente":"Ana","codigocargo":"604"})", R"("No seleccionaste cargo ni horas")"},
        casolinea{"objeto_vacio", R"({})", R"("No seleccionaste cargo ni horas")"},
        casolinea{"cuil_con_digito_equivocado", R"({"basecalculo":"cargo","codigocargo":"604","cuil":"20-12345678-5"})",
                  R"("\"CUIL\": \"20-12345678-5\" no es un CUIL válido: el último dígito no corresponde")"},
        casolinea{"cuil_con_letras", R"({"basecalculo":"cargo","codigocargo":"604","cuil":"20-1234567A-6"})",
                  R"("\"CUIL\": \"20-1234567A-6\" debe tener solo dígitos y guiones")"},
        casolinea{"cuil_como_numero", R"({"basecalculo":"cargo","codigocargo":"604","cuil":20123456786})",
                  R"("\"cuil\": 20123456786 debe ser un texto entre comillas")"},
        casolinea{"periodo_anterior_a_la_escala", R"({"basecalculo":"cargo","codigocargo":"604","periodo":"02/2010"})",
                  R"("\"Período\": \"02/2010\" es anterior a marzo de 2010, cuando empieza la escala")"},
        casolinea{"periodo_al_reves", R"({"basecalculo":"cargo","codigocargo":"604","periodo":"2010/03"})",
                  R"x("\"Período\": \"2010/03\" debe ser un mes y un año, MM/AAAA (por ejemplo 03/2010)")x"}),
    [](const testing::TestParamInfo<casolinea> &i) { return std::string(i.param.nombre); });

// --- The catalogue row and the boxes the user may change -------------------

TEST(Liquidar, LasCajasDadasReemplazanLasDelCatalogo)
{
    // 1234 base points instead of the 3146 listed; the header keeps the listed points.
    const ejecucion e = correr(
        {"--locale", "es_AR"},
        R"({"basecalculo":"cargo","codigocargo":"604","punbas":"1234","compbas":"12","cargox":"Mi cargo"})"
        "\n");
    EXPECT_EQ(e.estado, 0);
    const std::string s = sinfecha(e.salida);
    EXPECT_NE(s.find(R"("puntos": "3146", "nombrecargo": "Mi cargo", "compbas": "12", "proljor": "0")"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find(R"("codigo": "001", "cantidad": "1", "concepto": "Asign. de la categoría", )"
                     R"("columna": "haberes", "monto": "$1041,6194")"),
              std::string::npos)
        << s;
    // A line with code 002 is absent from the plain example, so its presence shows that the given
    // compbas took effect.
    EXPECT_NE(s.find(R"("codigo": "002")"), std::string::npos) << s;
}

TEST(Liquidar, LasCajasDadasAntesDelCodigoTambienLoReemplazan)
{
    // compbas comes before basecalculo and codigocargo. The override must still win, so applying
    // the catalogue row must not overwrite values already read from the line.
    const ejecucion e = correr({"--locale", "es_AR"},
                               R"({"compbas":"12","basecalculo":"cargo","codigocargo":"604"})"
                               "\n");
    EXPECT_NE(e.salida.find(R"("compbas": "12")"), std::string::npos) << e.salida;
}

TEST(Liquidar, AntiguedadNulaNoDaLinea010)
{
    const ejecucion e = correr(
        {"--locale", "es_AR"},
        R"({"basecalculo":"cargo","codigocargo":"604","antiguedad":null,"zona":4})"
        "\n");
    EXPECT_EQ(e.estado, 0);
    EXPECT_EQ(e.salida.find(R"("codigo": "010")"), std::string::npos) << e.salida;
    EXPECT_NE(e.salida.find(R"("codigo": "078")"), std::string::npos) << e.salida;
}

struct casoescape {
    const char *nombre;
    std::string docente;   // as written in the input
    // The expected escaped form, which differs from the input only for the tab.
    std::string esperado;  // as liquidar must write it
};

class Escapes : public testing::TestWithParam<casoescape> {};

TEST_P(Escapes, ElDocenteSaleComoJsonValido)
{
    const casoescape &c = GetParam();
    // The docente value is spliced into an otherwise valid horassup line, so only the escaping
    // varies between cases.
    const ejecucion e = correr({"--locale", "es_AR"},
                               R"({"docente":")" + c.docente + R"(","basecalculo":"horassup","numerohorassup":"4"})" "\n");
    EXPECT_EQ(e.estado, 0);
    // Compares only the start of the output, up to the field after docente. The name's encoding is
    // checked exactly, without depending on the rest of the receipt.
    EXPECT_EQ(e.salida.substr(0, e.salida.find(", \"titulobase\"")), R"({"linea": 1, "cabecera": {"docente": ")" + c.esperado + "\"")
        << e.salida;
}

INSTANTIATE_TEST_SUITE_P(
    Liquidar, Escapes,
    testing::Values(casoescape{"corto", "Ana", "Ana"},
                    casoescape{"largo_sin_escapes", "Fernández Gómez, María Inés", "Fernández Gómez, María Inés"},
                    casoescape{"comillas_y_barra_al_principio", R"(\"la\" de C:\\ y más texto)",
                               R"(\"la\" de C:\\ y más texto)"},
                    casoescape{"control_al_final_de_un_texto_largo", R"(Fernández Gómez\u0001)",
                               R"(Fernández Gómez\u0001)"},
                    casoescape{"tabulador_y_nulo", R"(Ana\tB\u0000)", R"(Ana\u0009B\u0000)"},
                    casoescape{"comilla_en_los_ultimos_ocho", R"(Ñandú Pérez\")", R"(Ñandú Pérez\")"}),
    [](const testing::TestParamInfo<casoescape> &i) { return std::string(i.param.nombre); });

TEST(Liquidar, LosCaracteresDeControlNoRompenElTexto)
{
    // The JSON-escaped newline in the name decodes to a real newline, which the text format must
    // not print as such.
    const ejecucion e = correr({"--locale", "es_AR", "--formato", "texto"},
                               R"({"docente":"Ana\nBea","basecalculo":"horassup","numerohorassup":"4"})"
                               "\n");
    // The newline becomes a space, so the first header line stays whole.
    EXPECT_EQ(lineas(e.salida).at(0), "Recibo de sueldos de: Ana Bea");
}

// --- Lines that are not data -------------------------------------------

struct casoentrada {
    const char *nombre;
    std::string entrada;
    // Expected number of output lines, all receipts of the example.
    std::size_t recibos;
};

class FormaDeLaEntrada : public testing::TestWithParam<casoentrada> {};

TEST_P(FormaDeLaEntrada, UnReciboPorLineaConDatos)
{
    // Input-shape cases: blank lines, CR LF endings, a UTF-8 byte order mark, a missing final
    // newline and a 3,000,000-byte line. None may produce an error or change the count of
    // receipts.
    const casoentrada &c = GetParam();
    const ejecucion e = correr({"--locale", "es_AR"}, c.entrada);
    // Status 0 and empty stderr: blank and whitespace-only lines are skipped silently, not
    // reported as bad JSON.
    EXPECT_EQ(e.estado, 0) << e.salida;
    EXPECT_EQ(e.errores, "");
    const std::vector<std::string> l = lineas(sinfecha(e.salida));
    ASSERT_EQ(l.size(), c.recibos) << e.salida;
    // The receipt of the example, whatever the teacher's name.
    const std::string desdefecha = ejemplojson.substr(ejemplojson.find("\"fecha\""));
    for (const std::string &linea : l) {
        EXPECT_TRUE(linea.ends_with(desdefecha)) << linea.substr(0, 200);
    }
}

// The long case rebuilds the example with a huge docente value and keeps everything from the
// "basecalculo key on. It relies on ejemplo containing that key.
INSTANTIATE_TEST_SUITE_P(
    Liquidar, FormaDeLaEntrada,
    testing::Values(casoentrada{"vacia", "", 0}, casoentrada{"solo_blancos", "\n   \n\t\n\r\n", 0},
                    casoentrada{"blancos_entre_lineas", "\n" + ejemplo + "\n  \n\n" + ejemplo + "\n \t\n", 2},
                    casoentrada{"sin_salto_final", ejemplo + "\n" + ejemplo, 2},
                    casoentrada{"fin_de_linea_de_windows", ejemplo + "\r\n" + ejemplo + "\r\n", 2},
                    casoentrada{"marca_de_orden_al_principio", "\xEF\xBB\xBF" + ejemplo + "\n", 1},
                    casoentrada{"linea_larga", R"({"docente":")" + std::string(3'000'000, 'a') + R"(",)" +
                                                   ejemplo.substr(ejemplo.find("\"basecalculo")) + "\n" + ejemplo,
                                2}),
    [](const testing::TestParamInfo<casoentrada> &i) { return std::string(i.param.nombre); });

// The line number of an error counts the blank lines too.
TEST(Liquidar, ElTextoNumeraLasLineasDelArchivo)
{
    const ejecucion e =
        correr({"--locale", "es_AR", "--formato", "texto"}, "\n\n{\"docente\":1}\n" + ejemplo + "\n[]");
    EXPECT_EQ(e.estado, 1);
    // In text form each entry, error or receipt, is followed by one blank line. The receipt text
    // itself ends with a newline, hence "\n" before "Línea 5".
    EXPECT_EQ(sinfecha(e.salida), "Línea 3: \"docente\": 1 debe ser un texto entre comillas\n\n" + ejemplotexto +
                                      "\nLínea 5: La línea no es un objeto JSON: []\n");
}

// --- The call itself --------------------------------------------------------

struct casollamada {
    const char *nombre;
    QStringList argumentos;
    // Expected exit status: 0 for success and 2 for a call that cannot run.
    int estado;
    // An empty string matches any output, since find("") is always 0.
    std::string salida;   // must be contained in standard output
    std::string errores;  // must be contained in standard error
};

class Llamada : public testing::TestWithParam<casollamada> {};

TEST_P(Llamada, EstadoYMensaje)
{
    // Every call gets the example on stdin, so cases that run normally also produce receipts.
    const casollamada &c = GetParam();
    const ejecucion e = correr(c.argumentos, ejemplo + "\n");
    // The process must exit normally, not be killed by a signal, before its status means anything.
    EXPECT_TRUE(e.normal);
    EXPECT_EQ(e.estado, c.estado) << e.errores;
    EXPECT_NE(e.salida.find(c.salida), std::string::npos) << e.salida;
    EXPECT_NE(e.errores.find(c.errores), std::string::npos) << e.errores;
    // Status 2 must come with empty stdout: arguments and files are validated before any line is
    // computed.
    if (c.estado == 2) {
        EXPECT_EQ(e.salida, "") << "a call that cannot run computes nothing";
    }
    // An empty expected message means stderr must be empty, not merely contain "".
    if (c.errores.empty()) {
        EXPECT_EQ(e.errores, "");
    }
}

// The options accept both "--opcion valor" and "--opcion=valor". An empty value after "=" is
// reported separately from a missing value. The pdf_y_archivo_inexistente case pairs a valid --pdf
// folder with a missing input file, which must still stop the run with status 2.
INSTANTIATE_TEST_SUITE_P(
    Liquidar, Llamada,
    testing::Values(
        casollamada{"ayuda", {"--help"}, 0, "Uso: liquidar [--locale NOMBRE]", ""},
        casollamada{"version", {"--version"}, 0, "liquidar 1.", ""},
        casollamada{"formato_json", {"--formato", "json", "--locale", "es_AR"}, 0, R"({"linea": 1, "cabecera": )", ""},
        casollamada{"formato_texto", {"--formato=texto", "--locale=es_AR"}, 0, "Recibo de sueldos de: Ana", ""},
        casollamada{"opcion_desconocida", {"--moneda", "ARS"}, 2, "", "liquidar: opción desconocida «--moneda»"},
        casollamada{"formato_desconocido", {"--formato", "xml"}, 2, "", "formato desconocido «xml»"},
        casollamada{"opcion_sin_valor", {"--locale"}, 2, "", "a la opción «--locale» le falta su valor"},
        casollamada{"locale_desconocido", {"--locale", "klingon"}, 2, "", "configuración regional desconocida «klingon»"},
        casollamada{"pdf_en_un_archivo", {"--pdf", "/etc/passwd"}, 2, "",
                    "no se pueden guardar las páginas PDF en «/etc/passwd»: es un archivo, no una carpeta"},
        casollamada{"pdf_bajo_un_archivo", {"--pdf", "/etc/passwd/recibos"}, 2, "",
                    "no se pueden guardar las páginas PDF en «/etc/passwd/recibos»: no existe y no se puede crear"},
        casollamada{"pdf_sin_carpeta", {"--pdf="}, 2, "", "a la opción «pdf» le falta la carpeta"},
        casollamada{"planilla_sin_archivo", {"--pdf-planilla="}, 2, "", "a la opción «pdf-planilla» le falta el archivo"},
        casollamada{"planilla_en_carpeta_inexistente", {"--pdf-planilla", "/no/existe/planilla.pdf"}, 2, "",
                    "liquidar: no se puede escribir la planilla PDF «/no/existe/planilla.pdf»: la carpeta «/no/existe» "
                    "no existe\n"},
        casollamada{"planilla_que_es_una_carpeta", {"--pdf-planilla", "/tmp"}, 2, "",
                    "liquidar: no se puede escribir la planilla PDF «/tmp»: es una carpeta\n"},
        casollamada{"pdf_y_archivo_inexistente", {"--pdf", "/tmp", "/no/existe.jsonl"}, 2, "",
                    "no se puede leer «/no/existe.jsonl»: no existe"},
        casollamada{"archivo_inexistente", {"/no/existe.jsonl"}, 2, "", "no se puede leer «/no/existe.jsonl»: no existe"},
        casollamada{"carpeta_en_vez_de_archivo", {"/"}, 2, "", "no se puede leer «/»: es una carpeta"},
        casollamada{"dos_archivos", {"a.jsonl", "b.jsonl"}, 2, "", "sobra «b.jsonl»"}),
    [](const testing::TestParamInfo<casollamada> &i) { return std::string(i.param.nombre); });

// Period, legajo, CUIL and school go into the header only when given, as the
// receipt shows them: the period as MM/AAAA and the CUIL with its dashes.
TEST(Liquidar, IdentidadEnLaCabecera)
{
    // The period is given as "3/2011" and must be padded to 03/2011. The legajo has surrounding
    // spaces to trim. The CUIL is written without dashes, and the school name contains escaped
    // quotes.
    const std::string linea =
        R"({"docente":"Ana","basecalculo":"horassup","numerohorassup":"4","periodo":"3/2011","legajo":" A-17 ",)"
        R"("cuil":"27234567891","escuela":"Normal \"Sarmiento\""})";
    const ejecucion json = correr({"--locale", "es_AR"}, linea + "\n");
    EXPECT_EQ(json.estado, 0) << json.salida << json.errores;
    // The new fields follow fecha in the header, in the order periodo, legajo, cuil, escuela,
    // before the renglones.
    EXPECT_NE(sinfecha(json.salida).find(
                  R"("fecha": "F", "periodo": "03/2011", "legajo": "A-17", "cuil": "27-23456789-1", )"
                  R"("escuela": "Normal \"Sarmiento\""}, "renglones": )"),
              std::string::npos)
        << json.salida;

    const ejecucion texto = correr({"--locale", "es_AR", "--formato", "texto"}, linea + "\n");
    // In text form each given field gets its own labelled header line, before the line that names
    // the calculation base.
    EXPECT_NE(texto.salida.find("Recibo de sueldos de: Ana\nPeríodo: 03/2011\nLegajo: A-17\nCUIL: 27-23456789-1\n"
                                "Escuela: Normal \"Sarmiento\"\nHoras de nivel superior\n"),
              std::string::npos)
        << texto.salida;

    // Without them the header is the one it always was.
    const ejecucion sin = correr({"--locale", "es_AR"}, ejemplo + "\n");
    // With none of these fields, the header must equal the example's unchanged.
    EXPECT_EQ(sinfecha(sin.salida), conlinea(1, ejemplojson) + "\n");
}

TEST(Liquidar, LeeElArchivoNombrado)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // The name has spaces to check that the path reaches liquidar as a single argument.
    const QString ruta = carpeta.filePath(QStringLiteral("planilla con espacios.jsonl"));
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    // The second line has an out-of-range zona, so the run must end with status 1 and one error.
    archivo.write((ejemplo + "\n{\"zona\":9}\n").c_str());
    archivo.close();
    // The stdin text would be an error if read. Exactly two output lines show that the named file
    // replaces standard input.
    const ejecucion e = correr({"--locale", "es_AR", ruta}, "esto no se lee\n");
    EXPECT_EQ(e.estado, 1);
    const std::vector<std::string> l = lineas(sinfecha(e.salida));
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], conlinea(1, ejemplojson));
    EXPECT_EQ(l[1], R"({"linea": 2, "error": "\"zona\": 9 debe ser un número entero de -1 a 4"})");
}

// A reader that stops early (`liquidar planilla | head -n 1`) ends liquidar
// without a signal, in every format and with pages. Without pages the reader
// had all it wanted: no message, status 0. With pages, which are the product,
// the stop is said and the status is 2; the pages written are whole.
struct casolector {
    const char *nombre;
    QStringList argumentos;
    // The exact output the reader receives before it leaves.
    std::string primera;  // the first line the reader gets
    int estado = 0;
    // Only a prefix is checked, because the line where the write failed depends on timing.
    std::string errores;  // how standard error begins
};

class LectorQueSeVa : public testing::TestWithParam<casolector> {};

TEST_P(LectorQueSeVa, AntesDeTiempo)
{
    // Twenty thousand copies of the example make the output large enough that the reader leaves
    // long before liquidar finishes.
    const casolector &c = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("planilla.jsonl"));
    ASSERT_TRUE(escribirarchivo(ruta, repetida(ejemplo + "\n", 20000)));

    QStringList argumentos = c.argumentos;
    // The literal CARPETA in a case's arguments stands for a "recibos" folder inside the temporary
    // directory, which the test inspects afterwards.
    argumentos.replaceInStrings(QStringLiteral("CARPETA"), carpeta.filePath(QStringLiteral("recibos")));
    ejecucion e;
    ASSERT_NO_FATAL_FAILURE(
        correrconlector(argumentos << QStringLiteral("--locale") << QStringLiteral("es_AR") << ruta, e));
    EXPECT_TRUE(e.normal);
    EXPECT_EQ(e.estado, c.estado);
    EXPECT_TRUE(c.errores.empty() ? e.errores.empty() : e.errores.starts_with(c.errores)) << e.errores;
    EXPECT_EQ(sinfecha(e.salida), c.primera);
    const QDir recibos(carpeta.filePath(QStringLiteral("recibos")));
    // Hidden files are listed too. Any leftover that is not a .pdf, or any PDF not ending in
    // %%EOF, means a page was left half written when the run stopped.
    for (const QString &pdf : recibos.entryList(QDir::Files | QDir::Hidden)) {
        ASSERT_TRUE(pdf.endsWith(QStringLiteral(".pdf"))) << pdf.toStdString();
        QFile f(recibos.filePath(pdf));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().trimmed().endsWith("%%EOF")) << pdf.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Liquidar, LectorQueSeVa,
    testing::Values(casolector{"json", {}, conlinea(1, ejemplojson) + "\n", 0, ""},
                    casolector{"texto", {"--formato", "texto"}, "Recibo de sueldos de: Ana\n", 0, ""},
                    casolector{"con_paginas_pdf", {"--pdf", "CARPETA"}, conlinea(1, ejemplojson) + "\n", 2,
                               "liquidar: la salida estándar se cerró en la línea "}),
    [](const testing::TestParamInfo<casolector> &i) { return std::string(i.param.nombre); });

// A file that opens but cannot be read stops the run with a message.
TEST(Liquidar, ArchivoQueNoSePuedeLeer)
{
    // On Linux, opening /proc/self/mem succeeds, but reading at offset 0 fails with EIO. This
    // produces a read error on a file that did open.
    const ejecucion e = correr({"--locale", "es_AR", "/proc/self/mem"}, "");
    EXPECT_TRUE(e.normal);
    EXPECT_EQ(e.estado, 2);
    EXPECT_EQ(e.salida, "");
    EXPECT_EQ(e.errores, "liquidar: la lectura se interrumpió en la línea 1: error de entrada o salida del disco\n");
}

TEST(Liquidar, ArchivoSinPermisoDeLectura)
{
    // Permission bits do not stop root, so the expected error cannot occur under that user.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "quien es root lee cualquier archivo";
    }
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("planilla.jsonl"));
    ASSERT_TRUE(escribirarchivo(ruta, ejemplo + "\n"));
    // An empty permission set clears every read, write and execute bit, so opening the file for
    // reading fails with a permission error.
    ASSERT_TRUE(QFile::setPermissions(ruta, QFileDevice::Permissions()));
    const ejecucion e = correr({"--locale", "es_AR", ruta}, "");
    EXPECT_EQ(e.estado, 2);
    EXPECT_EQ(e.salida, "");
    EXPECT_EQ(e.errores, "liquidar: no se puede leer «" + ruta.toStdString() + "»: no hay permiso para leerlo\n");
}

// A full disk is not a reader that went away: it is said, and the run fails.
TEST(Liquidar, DiscoLlenoEsUnError)
{
    // Writes to /dev/full always fail with ENOSPC. This distinguishes a full disk from a closed
    // pipe, which gives status 0 without pages.
    if (!QFile::exists(QStringLiteral("/dev/full"))) {
        GTEST_SKIP() << "sin /dev/full";
    }
    QProcess p;
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(QStringLiteral(LIQUIDAR_PROGRAMA), {"--locale", "es_AR"});
    ASSERT_TRUE(p.waitForStarted());
    // One example line is enough, because the receipt's write fails.
    p.write((ejemplo + "\n").c_str());
    p.closeWriteChannel();
    // Status 2 and the disk-full message show that the failed write is reported, not ignored.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_EQ(p.readAllStandardError().toStdString(),
              "liquidar: no se pudo escribir la salida: no queda lugar en el disco\n");
}

// Each receipt goes out as soon as its line is in, before the input ends: a
// user typing lines sees each answer at once.
TEST(Liquidar, RespondeCadaLineaSinEsperarElFin)
{
    // Writing to the process directly, instead of using correr, keeps stdin open while the output
    // is read.
    QProcess p;
    p.start(QStringLiteral(LIQUIDAR_PROGRAMA), {"--locale", "es_AR"});
    ASSERT_TRUE(p.waitForStarted());
    p.write((ejemplo + "\n").c_str());
    ASSERT_TRUE(p.waitForBytesWritten(10000));
    std::string salida;
    // Reads until a full line arrives or ten seconds pass with no data. Because stdin is still
    // open, a receipt that arrives proves liquidar does not wait for end of input.
    while (salida.find('\n') == std::string::npos && p.waitForReadyRead(10000)) {
        salida += p.readAllStandardOutput().toStdString();
    }
    EXPECT_EQ(sinfecha(salida), conlinea(1, ejemplojson) + "\n");
    // Closing stdin only after the answer lets liquidar see end of input and exit with 0.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
}

// On a terminal the receipt is printed as text.
TEST(Liquidar, EnUnaTerminalElFormatoEsTexto)
{
    // The script utility runs a command under a pseudo-terminal. Here it supplies the terminal on
    // which the default format switches to text.
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty()) {
        GTEST_SKIP() << "sin «script» no hay terminal para la prueba";
    }
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("uno.jsonl"));
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write((ejemplo + "\n").c_str());
    archivo.close();
    QProcess p;
    // -q suppresses script's own messages, -e returns the command's exit code, -c runs the quoted
    // command line, and /dev/null discards the typescript. The single quotes keep paths with
    // spaces intact in that shell command.
    p.start(QStringLiteral("script"),
            {"-qec", QStringLiteral("'%1' --locale es_AR '%2'").arg(QStringLiteral(LIQUIDAR_PROGRAMA), ruta),
             "/dev/null"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    QString salida = QString::fromUtf8(p.readAllStandardOutput());
    // The terminal turns each newline into CR LF, so carriage returns are removed before comparing
    // with the text receipt.
    salida.remove(QLatin1Char('\r'));
    EXPECT_EQ(sinfecha(salida.toStdString()), ejemplotexto);
}

}  // namespace

int main(int argc, char **argv)
{
    // The application object exists before InitGoogleTest and for the whole run, so every test
    // that starts a QProcess has one.
    QCoreApplication aplicacion(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
