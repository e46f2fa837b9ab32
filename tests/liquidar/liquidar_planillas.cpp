// liquidar and the office's spreadsheets: a CSV table in, CSV rows and a
// workbook out, amounts as numbers, the summary of a run, and a date that does
// not change from run to run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "tests/liquidar/proceso.h"

namespace {

using namespace prueba;

// No date moves and no locale of the machine counts.
const QStringList fijo = {QStringLiteral("LC_ALL=C.UTF-8"), QStringLiteral("TZ=UTC"),
                          QStringLiteral("SOURCE_DATE_EPOCH=1700000000")};

// HABERES_FUENTE has to expand to a string literal, because it is pasted next to "/ejemplos" at
// compile time. The tests below read planta.jsonl and planta.csv from this folder.
const QString ejemplos = QStringLiteral(HABERES_FUENTE "/ejemplos");

// Runs the program with the environment in fijo, so every run sees the same locale, time zone and
// epoch. entrada defaults to empty input. SourceDateEpochQueNoEsUnNumero calls correr directly
// because it needs a different epoch and no TZ.
ejecucion correrfijo(QStringList argumentos, const std::string &entrada = {})
{
    return correr(argumentos, entrada, fijo);
}

// Each output line as "recibo <docente>" or "error <message>", as JSON writes them.
std::vector<std::string> resultados(const std::string &salida)
{
    static const QRegularExpression docente(QStringLiteral(R"re(^\{(?:"linea": \d+, )?"cabecera": \{"docente": "((?:[^"\\]|\\.)*)")re"));
    // Anchored at both ends, so the error object must hold nothing but the optional linea and the
    // error message.
    static const QRegularExpression error(QStringLiteral(R"re(^\{(?:"linea": \d+, )?"error": "((?:[^"\\]|\\.)*)"\}$)re"));
    std::vector<std::string> r;
    for (const std::string &l : lineas(salida)) {
        const QString linea = QString::fromStdString(l);
        // The receipt pattern is tried first. A line matching neither pattern is kept as "? " plus
        // the raw line, so a surprise shows up in the failure message instead of being dropped.
        if (const auto m = docente.match(linea); m.hasMatch()) {
            r.push_back("recibo " + m.captured(1).toStdString());
        } else if (const auto e = error.match(linea); e.hasMatch()) {
            r.push_back("error " + e.captured(1).toStdString());
        } else {
            r.push_back("? " + l);
        }
    }
    return r;
}

// --- Reading a table as spreadsheets save it ----------------------------------

struct casotabla {
    // nombre becomes the gtest name through the lambda passed to INSTANTIATE_TEST_SUITE_P. It must
    // therefore be a valid, unique test-name fragment.
    const char *nombre;
    std::string csv;
    // Expected exit status: 0 when every row gave a receipt, 1 when any row became an error line.
    int estado;
    // One entry per output line, in order, in the form built by resultados.
    std::vector<std::string> esperados;
};

class TablaCsv : public testing::TestWithParam<casotabla> {};

// The table goes in on standard input. Only --entrada csv makes it read as a table rather than as
// JSON Lines.
TEST_P(TablaCsv, DaLosRecibosDeSusFilas)
{
    const casotabla &c = GetParam();
    const ejecucion e = correrfijo({"--locale", "es_AR", "--entrada", "csv"}, c.csv);
    // normal is checked on its own, apart from the exit status compared next.
    EXPECT_TRUE(e.normal);
    EXPECT_EQ(e.estado, c.estado) << e.errores;
    EXPECT_EQ(resultados(e.salida), c.esperados) << e.salida;
}

// Six columns separated by ';'. Several cases add rows with fewer or more cells than this header
// to see how the reader pads or rejects them.
const std::string encabezado = "docente;basecalculo;codigocargo;antiguedad;zona;Iosper\n";

// Row numbers in messages count records with the header as row 1. In salto_de_linea_en_una_celda
// the quoted "Ana\nBea" is row 2 although it spans two physical lines, so Dora is Fila 4. In
// crlf_y_lineas_en_blanco_cuentan the blank line (2) and the ";;" row (4) give no output but still
// count, so Bea is Fila 5. The separator comes from the header (comma or semicolon). A bad row
// does not stop later rows, but an unclosed quote swallows the rest of the file, so Carla gives
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Liquidar, TablaCsv,
    testing::Values(
        casotabla{"punto_y_coma", encabezado + "Ana;cargo;604;4;;x\n", 0, {"recibo Ana"}},
        casotabla{"coma", "docente,basecalculo,codigocargo\nAna,cargo,604\n", 0, {"recibo Ana"}},
        casotabla{"separador_entre_comillas", encabezado + "\"Pérez; Ana\";cargo;604;;;\n", 0,
                  {"recibo Pérez; Ana"}},
        casotabla{"coma_entre_comillas_con_coma", "docente,basecalculo,codigocargo\n\"Pérez, Ana\",cargo,604\n", 0,
                  {"recibo Pérez, Ana"}},
        casotabla{"comillas_dobladas", encabezado + "\"Ana \"\"la profe\"\"\";cargo;604;;;\n", 0,
                  {R"(recibo Ana \"la profe\")"}},
        casotabla{"salto_de_linea_en_una_celda",
                  encabezado + "\"Ana\nBea\";cargo;604;;;\nCarla;cargo;604;;;\nDora;cargo;604;13;;\n", 1,
                  {R"(recibo Ana\u000aBea)", "recibo Carla",
                   R"(error Fila 4, columna \"antiguedad\": \"13\" debe ser un número entero de 1 a 12, o vacía)"}},
        casotabla{"marca_de_orden_y_crlf", "\xEF\xBB\xBF" "docente;basecalculo;codigocargo\r\nAna;cargo;604\r\nBea;cargo;604\r\n",
                  0, {"recibo Ana", "recibo Bea"}},
        casotabla{"crlf_y_lineas_en_blanco_cuentan",
                  "docente;basecalculo;zona\r\n\r\nAna;horassup;\r\n;;\r\nBea;horassup;9\r\n", 1,
                  {"recibo Ana", R"(error Fila 5, columna \"zona\": \"9\" debe ser un número entero de -1 a 4, o vacía)"}},
        casotabla{"celdas_vacias_son_lo_de_la_ventana", encabezado + "Ana;cargo;604;;;\n", 0, {"recibo Ana"}},
        casotabla{"fila_corta", encabezado + "Ana;cargo;604\n", 0, {"recibo Ana"}},
        casotabla{"fila_larga_con_celdas_vacias", encabezado + "Ana;cargo;604;;;;;\n", 0, {"recibo Ana"}},
        casotabla{"celda_sin_columna", encabezado + "Ana;cargo;604;;;;x\n", 1,
                  {R"m(error Fila 2: la celda 7 (\"x\") no tiene nombre de columna en el encabezado)m"}},
        casotabla{"espacios_alrededor", "docente ; basecalculo ; codigocargo\n  Ana ; cargo ; 604 \n", 0,
                  {"recibo Ana"}},
        casotabla{"sin_salto_final", encabezado + "Ana;cargo;604;;;", 0, {"recibo Ana"}},
        casotabla{"solo_encabezado", encabezado, 0, {}},
        casotabla{"vacia", "", 0, {}},
        casotabla{"comillas_mal_puestas_y_sigue", encabezado + "Ana;cargo;\"604\"x;;;\nBea;cargo;604;;;\n", 1,
                  {"error Fila 2: las comillas están mal puestas (una celda entre comillas empieza y termina con "
                   "ellas, y una comilla dentro de ella se escribe doble)",
                   "recibo Bea"}},
        casotabla{"comillas_sin_cerrar", encabezado + "Ana;cargo;604;;;\n\"Bea;cargo;604;;;\nCarla;cargo;604;;;\n", 1,
                  {"recibo Ana", "error Fila 3: una celda abre comillas y no las cierra antes del fin del archivo"}},
        casotabla{"base_desconocida", encabezado + "Ana;horas;;;;\n", 1,
                  {R"(error Fila 2, columna \"basecalculo\": \"horas\" debe ser cargo, horasmedio, horassup o vacía)"}},
        casotabla{"texto_que_no_es_numero_lo_dice_el_calculo",
                  "docente;basecalculo;numerohorasmed\nAna;horasmedio;doce\n", 1,
                  {R"(error \"Número de horas N. Medio\": \"doce\" no es un número)"}},
        casotabla{"sin_base", encabezado + "Ana;;604;;;\n", 1, {"error No seleccionaste cargo ni horas"}},
        casotabla{"guardada_en_windows_1252", encabezado + "Jos\xE9;cargo;604;;;\nAna;cargo;604;;;\n", 1,
                  {R"m(error Fila 2, columna \"docente\": \"Jos�\" no es texto UTF-8: guardá la planilla como «CSV UTF-8»)m",
                   "recibo Ana"}}),
    [](const testing::TestParamInfo<casotabla> &i) { return std::string(i.param.nombre); });

// A check box is read as the user would tick it.
struct casologico {
    const char *nombre;
    std::string celda;
    std::string resultado;  // "505" on the receipt, "sin 505", or the error
};

class CasillaCsv : public testing::TestWithParam<casologico> {};

// Each value is written into the Iosper column of a one-row table. The 505 line on the receipt
// shows whether the box counted as ticked.
TEST_P(CasillaCsv, SeLeeComoUnaCasilla)
{
    const casologico &c = GetParam();
    // The header has no docente column, so the receipt's docente is empty. The whole output must
    // still be exactly one line, either a receipt or an error.
    const ejecucion e =
        correrfijo({"--locale", "es_AR", "--entrada", "csv"}, "basecalculo;codigocargo;Iosper\ncargo;604;" + c.celda + "\n");
    const std::vector<std::string> l = lineas(e.salida);
    ASSERT_EQ(l.size(), 1u) << e.salida;
    // The "cabecera" check under "sin 505" keeps an error line from passing as an unticked box,
    // since an error line also lacks code 505.
    if (c.resultado == "505") {
        EXPECT_NE(l[0].find(R"("codigo": "505")"), std::string::npos) << l[0];
    } else if (c.resultado == "sin 505") {
        EXPECT_EQ(l[0].find(R"("codigo": "505")"), std::string::npos) << l[0];
        EXPECT_NE(l[0].find(R"("cabecera")"), std::string::npos) << l[0];
    } else {
        // Any other resultado is the JSON-quoted message. The whole line is compared with linea 2,
        // because the header is row 1 and the data is row 2.
        EXPECT_EQ(l[0], R"({"linea": 2, "error": )" + c.resultado + "}");
    }
}

// Ticked: 1, x, X, sí, SÍ, si, Si, true, TRUE. Unticked: 0, no, NO, False, an empty cell, and a
// cell of only spaces. Other text such as yes or 2 is an error naming the row, the column and the
// accepted spellings.
INSTANTIATE_TEST_SUITE_P(
    Liquidar, CasillaCsv,
    testing::Values(casologico{"uno", "1", "505"}, casologico{"x", "x", "505"}, casologico{"X", "X", "505"},
                    casologico{"si_con_tilde", "sí", "505"}, casologico{"SI_con_tilde", "SÍ", "505"},
                    casologico{"si", "si", "505"}, casologico{"Si", "Si", "505"}, casologico{"true", "true", "505"},
                    casologico{"TRUE", "TRUE", "505"}, casologico{"cero", "0", "sin 505"},
                    casologico{"no", "no", "sin 505"}, casologico{"NO", "NO", "sin 505"},
                    casologico{"false", "False", "sin 505"}, casologico{"vacia", "", "sin 505"},
                    casologico{"espacios", "  ", "sin 505"},
                    casologico{"yes", "yes",
                               R"m("Fila 2, columna \"Iosper\": \"yes\" debe ser sí o no (1 o 0, x o vacía, true o false)")m"},
                    casologico{"dos", "2",
                               R"m("Fila 2, columna \"Iosper\": \"2\" debe ser sí o no (1 o 0, x o vacía, true o false)")m"}),
    [](const testing::TestParamInfo<casologico> &i) { return std::string(i.param.nombre); });

// An empty "Incentivo en cargos" cell is "no", as an unticked box: no 084 line.
TEST(Liquidar, IncentivoVacioEsNo)
{
    // Row 2 leaves opincentivo empty and row 3 ticks it with x. The output lines follow the rows
    // in order, so l[0] is the empty one.
    const ejecucion e = correrfijo({"--locale", "es_AR", "--entrada", "csv"},
                                   "basecalculo;codigocargo;opincentivo\ncargo;604;\ncargo;604;x\n");
    const std::vector<std::string> l = lineas(e.salida);
    ASSERT_EQ(l.size(), 2u) << e.salida;
    EXPECT_EQ(l[0].find(R"("codigo": "084")"), std::string::npos);
    // The fragment checks the whole 084 line. monto is text formatted for the locale ("$ 165"),
    // while importe is the bare number 165.
    EXPECT_NE(l[1].find(R"("codigo": "084", "cantidad": "", "concepto": "Incentivo de Nación", )"
                        R"("columna": "haberes", "monto": "$ 165", "importe": 165})"),
              std::string::npos);
}

// A header that names what is not a key stops the call before any line.
struct casoencabezado {
    const char *nombre;
    std::string csv;
    // The exact text expected on standard error, trailing newline included.
    std::string errores;
};

class EncabezadoMalo : public testing::TestWithParam<casoencabezado> {};

TEST_P(EncabezadoMalo, EsUnErrorDeLaLlamada)
{
    const casoencabezado &c = GetParam();
    const ejecucion e = correrfijo({"--locale", "es_AR", "--entrada", "csv"}, c.csv);
    // Status 2 with empty output shows the header is checked before any row is calculated. Even a
    // valid row such as Ana gives no receipt.
    EXPECT_EQ(e.estado, 2);
    EXPECT_EQ(e.salida, "");
    EXPECT_EQ(e.errores, c.errores);
}

// Keys are compared as written: "Docente" is rejected even though docente is a key. A repeated
// column is rejected even when the two cells differ. A quoting fault in the header is reported as
// Fila 1 inside the "no se entiende" message instead of as an error line.
INSTANTIATE_TEST_SUITE_P(
    Liquidar, EncabezadoMalo,
    testing::Values(
        casoencabezado{"columna_desconocida", "docente;basecalculo;hijo\nAna;cargo;x\n",
                       "liquidar: la columna «hijo» del encabezado no es una clave conocida\n"},
        casoencabezado{"mayusculas_distintas", "Docente,basecalculo\nAna,cargo\n",
                       "liquidar: la columna «Docente» del encabezado no es una clave conocida\n"},
        casoencabezado{"columna_repetida", "zona;docente;zona\n1;Ana;2\n",
                       "liquidar: la columna «zona» aparece dos veces en el encabezado\n"},
        casoencabezado{"comillas_mal_puestas", "docente;\"zona\"x\n",
                       "liquidar: el encabezado no se entiende: Fila 1: las comillas están mal puestas (una celda "
                       "entre comillas empieza y termina con ellas, y una comilla dentro de ella se escribe doble)\n"}),
    [](const testing::TestParamInfo<casoencabezado> &i) { return std::string(i.param.nombre); });

// --- The same staff as JSON Lines and as a table ----------------------------

// The line numbers differ (the table has its header row); the receipts do not.
std::string sinlinea(const std::string &salida)
{
    QString s = QString::fromStdString(salida);
    s.remove(QRegularExpression(QStringLiteral("\"linea\": \\d+, ")));
    return s.toStdString();
}

TEST(Liquidar, ElPersonalDeEjemploDaLosMismosRecibosEnCsvYEnJson)
{
    const ejecucion json = correrfijo({"--locale", "es_AR", ejemplos + "/planta.jsonl"});
    // No --entrada here. The .csv name alone makes the file read as a table, as
    // UnArchivoPuntoCsvEsUnaTabla checks.
    const ejecucion csv = correrfijo({"--locale", "es_AR", ejemplos + "/planta.csv"});
    EXPECT_EQ(json.estado, 1) << "the example holds one bad line";
    EXPECT_EQ(csv.estado, 1);
    // Twelve output lines, one for each staff line, the bad one included as an error line.
    EXPECT_EQ(lineas(json.salida).size(), 12u);
    // After dropping line numbers the two outputs must match byte for byte, including the order of
    // receipts and the error text.
    EXPECT_EQ(sinlinea(csv.salida), sinlinea(json.salida));
    // The first teacher is the worked example.
    EXPECT_NE(json.salida.find(R"("importes": {"haberes": 3958.8542, "descuentos": 701.8323, "liquido": 3257.0219}})"),
              std::string::npos);
    // The bad line writes "doce" in the hours field. It is reported with the calculation's field
    // label, not with a Fila/columna prefix, like texto_que_no_es_numero_lo_dice_el_calculo.
    EXPECT_NE(json.salida.find(R"("error": "\"Número de horas N. Medio\": \"doce\" no es un número")"),
              std::string::npos);
}

// --- Amounts as numbers -------------------------------------------------------

struct casoimporte {
    const char *nombre;
    QStringList argumentos;
    std::string entrada;
    // A fragment that must appear somewhere in standard output.
    std::string pieza;
};

class ImporteNumerico : public testing::TestWithParam<casoimporte> {};

TEST_P(ImporteNumerico, PuntoYHastaCuatroDecimalesEnTodoLocale)
{
    const casoimporte &c = GetParam();
    // Adds the newline so entrada is read as one complete JSON line.
    const ejecucion e = correrfijo(c.argumentos, c.entrada + "\n");
    EXPECT_NE(e.salida.find(c.pieza), std::string::npos) << e.salida;
}

// monto follows the locale (a decimal comma for es_AR, a point for en_US), while importe is always
// a JSON number with a point. Trailing zeros are dropped: 241.654, not 241.6540, and a zero amount
// is 0. With punbas -32768 the negative amount is written "$-27659,4688", with no space after the
// sign, unlike the positive "$ 241,654".
INSTANTIATE_TEST_SUITE_P(
    Liquidar, ImporteNumerico,
    testing::Values(
        casoimporte{"es_AR", {"--locale", "es_AR"}, ejemplo, R"("monto": "$ 241,654", "importe": 241.654})"},
        casoimporte{"en_US", {"--locale", "en_US"}, ejemplo, R"("monto": "$ 241.654", "importe": 241.654})"},
        casoimporte{"totales_en_US", {"--locale", "en_US"}, ejemplo,
                    R"("importes": {"haberes": 3958.8542, "descuentos": 701.8323, "liquido": 3257.0219}})"},
        casoimporte{"cero_sin_decimales", {"--locale", "es_AR"}, ejemplo, R"("monto": "$ 0", "importe": 0})"},
        casoimporte{"negativo", {"--locale", "es_AR"},
                    R"({"basecalculo":"cargo","codigocargo":"604","punbas":"-32768"})",
                    R"("monto": "$-27659,4688", "importe": -27659.4688})"}),
    [](const testing::TestParamInfo<casoimporte> &i) { return std::string(i.param.nombre); });

// --- CSV out --------------------------------------------------------------------

TEST(Liquidar, FormatoCsvEnEsAr)
{
    // The second input line, zona 9, is out of range, so the run ends with status 1 and an error
    // row after Ana's receipt.
    const ejecucion e = correrfijo({"--locale", "es_AR", "--formato", "csv"}, ejemplo + "\n{\"zona\":9}\n");
    EXPECT_EQ(e.estado, 1);
    // The rows start with the byte order mark, end in CRLF, and use ';' with a decimal comma under
    // es_AR. cantidad keeps the receipt's text ("30 %", "7.0", "0,7"). The error row puts its
    // message in concepto with quotes doubled, "error" in columna and an empty importe.
    EXPECT_EQ(e.salida, "\xEF\xBB\xBF"
                        "linea;docente;codigo;cantidad;concepto;columna;importe\r\n"
                        "1;Ana;001;1;Asign. de la categoría;haberes;2655,5386\r\n"
                        "1;Ana;010;30 %;Antigüedad;haberes;796,6616\r\n"
                        "1;Ana;006;;Adic. Art 2 y 3 Dcrto 5863/05;haberes;0\r\n"
                        "1;Ana;014;0,7;Product Dcrto 5863/05;haberes;0\r\n"
                        "1;Ana;084;;Incentivo de Nación;haberes;165\r\n"
                        "1;Ana;113;;Negro de Nación;haberes;100\r\n"
                        "1;Ana;188;7.0;Plus Productividad;haberes;241,654\r\n"
                        "1;Ana;505;3 %;IOSPER;descuentos;110,8156\r\n"
                        "1;Ana;502;16 %;Aporte Jub.;descuentos;591,0167\r\n"
                        "1;Ana;;;Liquido a pagar;liquido;3257,0219\r\n"
                        "2;;;;\"\"\"zona\"\": 9 debe ser un número entero de -1 a 4\";error;\r\n");
}

TEST(Liquidar, FormatoCsvEnEnUsYComillas)
{
    // en_US uses ',' as the separator. The docente, which holds both a comma and quotes, is
    // therefore quoted as a whole, with its inner quotes doubled.
    const ejecucion e = correrfijo({"--locale", "en_US", "--formato", "csv"},
                                   R"({"docente":"Pérez, \"Ana\"","basecalculo":"horasmedio","numerohorasmed":"12.5"})"
                                   "\n");
    EXPECT_EQ(e.estado, 0);
    const std::vector<std::string> l = lineas(e.salida);
    // Header plus six rows for this horasmedio receipt. lineas splits on '\n' only, which is why
    // each expected line keeps its trailing '\r'.
    ASSERT_EQ(l.size(), 7u) << e.salida;
    EXPECT_EQ(l[0], "\xEF\xBB\xBF" "linea,docente,codigo,cantidad,concepto,columna,importe\r");
    EXPECT_EQ(l[1], "1,\"Pérez, \"\"Ana\"\"\",001,12.5,Hs. N. Medio,haberes,682.9824\r");
    EXPECT_EQ(l[6], "1,\"Pérez, \"\"Ana\"\"\",,,Liquido a pagar,liquido,730.7912\r");
}

// The month paid and who is paid go between the teacher and the code when the
// table in has a column for any of them; JSON Lines in never adds them.
const std::string tablaidentidad =
    "docente;periodo;legajo;cuil;escuela;basecalculo;codigocargo;antiguedad;Iosper;APORTEJUB\n"
    "Ana;3/2010; 4711 ;20123456786;Escuela N.º 12;cargo;604;4;x;x\n"
    ";;;;;;;;;\n"
    "Bea;02/2010;;;;cargo;604;;;\n";

// Row 2 of tablaidentidad writes "3/2010", " 4711 " and an undashed cuil, which come out as
// 03/2010, 4711 and 20-12345678-6. The all-empty row 3 gives nothing, and row 4 is rejected for
// its period.
struct casocsvidentidad {
    const char *nombre;
    QStringList argumentos;
    std::string entrada;
    int estado;
    std::vector<std::string> filas;  // the first rows out, and how many rows in all
    // The total number of output lines, header included. filas may list only the first few of
    // them.
    std::size_t cantidad;
};

class CsvConIdentidad : public testing::TestWithParam<casocsvidentidad> {};

TEST_P(CsvConIdentidad, ColumnasSegunLaEntrada)
{
    const casocsvidentidad &c = GetParam();
    const ejecucion e = correrfijo(c.argumentos, c.entrada);
    EXPECT_EQ(e.estado, c.estado) << e.errores;
    const std::vector<std::string> l = lineas(e.salida);
    // The count is asserted first, so the loop below stays in range as long as filas has no more
    // entries than cantidad.
    ASSERT_EQ(l.size(), c.cantidad) << e.salida;
    for (std::size_t i = 0; i < c.filas.size(); ++i) {
        EXPECT_EQ(l[i], c.filas[i]) << i;
    }
}

// Any one of periodo, legajo, cuil or escuela in the header brings all four columns, and the
// absent ones stay blank. A column with only empty cells still brings them. A table without any of
// them keeps the seven columns. JSON Lines input never adds them, even with periodo and cuil keys.
// The first case's 12 lines are the header, Ana's 10 rows and Bea's error row.
INSTANTIATE_TEST_SUITE_P(
    Liquidar, CsvConIdentidad,
    testing::Values(
        casocsvidentidad{
            "las_cuatro_columnas",
            {"--locale", "es_AR", "--entrada", "csv", "--formato", "csv"},
            tablaidentidad,
            1,
            {"\xEF\xBB\xBF" "linea;docente;periodo;legajo;cuil;escuela;codigo;cantidad;concepto;columna;importe\r",
             "2;Ana;03/2010;4711;20-12345678-6;Escuela N.º 12;001;1;Asign. de la categoría;haberes;2655,5386\r",
             "2;Ana;03/2010;4711;20-12345678-6;Escuela N.º 12;010;30 %;Antigüedad;haberes;796,6616\r",
             "2;Ana;03/2010;4711;20-12345678-6;Escuela N.º 12;006;;Adic. Art 2 y 3 Dcrto 5863/05;haberes;0\r",
             "2;Ana;03/2010;4711;20-12345678-6;Escuela N.º 12;014;0,7;Product Dcrto 5863/05;haberes;0\r",
             "2;Ana;03/2010;4711;20-12345678-6;Escuela N.º 12;084;;Incentivo de Nación;haberes;165\r",
             "2;Ana;03/2010;4711;20-12345678-6;Escuela N.º 12;113;;Negro de Nación;haberes;100\r",
             "2;Ana;03/2010;4711;20-12345678-6;Escuela N.º 12;188;7.0;Plus Productividad;haberes;241,654\r",
             "2;Ana;03/2010;4711;20-12345678-6;Escuela N.º 12;505;3 %;IOSPER;descuentos;110,8156\r",
             "2;Ana;03/2010;4711;20-12345678-6;Escuela N.º 12;502;16 %;Aporte Jub.;descuentos;591,0167\r",
             "2;Ana;03/2010;4711;20-12345678-6;Escuela N.º 12;;;Liquido a pagar;liquido;3257,0219\r",
             "4;;;;;;;;\"\"\"Período\"\": \"\"02/2010\"\" es anterior a marzo de 2010, cuando empieza la "
             "escala\";error;\r"},
            12},
        casocsvidentidad{"una_sola_columna_da_las_cuatro",
                         {"--locale", "en_US", "--entrada", "csv", "--formato", "csv"},
                         "docente,basecalculo,numerohorasmed,escuela\n"
                         "\"Pérez, \"\"Ana\"\"\",horasmedio,12.5,\"Escuela 3, \"\"Belgrano\"\"\"\n",
                         0,
                         {"\xEF\xBB\xBF" "linea,docente,periodo,legajo,cuil,escuela,codigo,cantidad,concepto,columna,importe\r",
                          "2,\"Pérez, \"\"Ana\"\"\",,,,\"Escuela 3, \"\"Belgrano\"\"\",001,12.5,Hs. N. Medio,haberes,682.9824\r"},
                         7},
        casocsvidentidad{"columna_vacia",
                         {"--locale", "es_AR", "--entrada", "csv", "--formato", "csv"},
                         "basecalculo;codigocargo;antiguedad;Iosper;APORTEJUB;legajo\ncargo;604;4;x;x;\n",
                         0,
                         {"\xEF\xBB\xBF" "linea;docente;periodo;legajo;cuil;escuela;codigo;cantidad;concepto;columna;importe\r",
                          "2;;;;;;001;1;Asign. de la categoría;haberes;2655,5386\r"},
                         11},
        casocsvidentidad{"tabla_sin_esas_columnas_no_cambia",
                         {"--locale", "es_AR", "--entrada", "csv", "--formato", "csv"},
                         "docente;basecalculo;codigocargo;antiguedad;Iosper;APORTEJUB\nAna;cargo;604;4;x;x\n",
                         0,
                         {"\xEF\xBB\xBF" "linea;docente;codigo;cantidad;concepto;columna;importe\r",
                          "2;Ana;001;1;Asign. de la categoría;haberes;2655,5386\r"},
                         11},
        casocsvidentidad{"json_lines_no_las_agrega",
                         {"--locale", "es_AR", "--formato", "csv"},
                         ejemplo.substr(0, ejemplo.size() - 1) + R"(,"periodo":"03/2010","cuil":"20-12345678-6"})" "\n",
                         0,
                         {"\xEF\xBB\xBF" "linea;docente;codigo;cantidad;concepto;columna;importe\r",
                          "1;Ana;001;1;Asign. de la categoría;haberes;2655,5386\r"},
                         11}),
    [](const testing::TestParamInfo<casocsvidentidad> &i) { return std::string(i.param.nombre); });

// --- The summary ----------------------------------------------------------------

// Runs of spaces as one: the figures, not the alignment.
std::string sinalinear(const std::string &texto)
{
    QString s = QString::fromStdString(texto);
    // Collapses each run of spaces into one, so column padding can change without breaking the
    // check. The single leading space on the total lines survives.
    s.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
    return s.toStdString();
}

// Twice the worked example and twelve and a half hours at secondary level.
const std::string tresrecibos = ejemplo + "\n" + ejemplo + "\n" +
                                R"({"docente":"Bea","basecalculo":"horasmedio","numerohorasmed":"12,5"})" "\n"
                                R"({"basecalculo":"cargo","codigocargo":"601"})" "\n";

TEST(Liquidar, ElResumenSumaLosRecibos)
{
    // --resumen writes the summary to standard error. Standard output still has one line per input
    // line: three receipts and the error for code 601.
    const ejecucion e = correrfijo({"--locale", "es_AR", "--resumen"}, tresrecibos);
    EXPECT_EQ(e.estado, 1);
    EXPECT_EQ(lineas(e.salida).size(), 4u);
    // Rows are grouped by code and concept, so 001 appears twice: the cargo concept counted in 2
    // receipts and Bea's horasmedio concept in 1. The worked example doubled gives 2 × 2655.5386 =
    // 5311.0772. The net pay is 2 × 3257.0219 + 730.7912 = 7244.835, printed without a trailing
    // zero. Lines with errors count apart from receipts.
    EXPECT_EQ(sinalinear(e.errores), "Resumen\n"
                                     "Recibos calculados: 3\n"
                                     "Líneas con errores: 1\n"
                                     "\n"
                                     "Código Concepto Recibos Total\n"
                                     "001 Asign. de la categoría 2 $ 5311,0772\n"
                                     "001 Hs. N. Medio 1 $ 682,9824\n"
                                     "006 Adic. Art 2 y 3 Dcrto 5863/05 3 $ 0\n"
                                     "010 Antigüedad 2 $ 1593,3232\n"
                                     "014 Product Dcrto 5863/05 3 $ 0\n"
                                     "084 Incentivo de Nación 2 $ 330\n"
                                     "113 Negro de Nación 3 $ 200\n"
                                     "188 Plus Productividad 3 $ 531,1168\n"
                                     "502 Aporte Jub. 2 $ 1182,0334\n"
                                     "505 IOSPER 2 $ 221,6312\n"
                                     "\n"
                                     " Total Haberes $ 8648,4996\n"
                                     " Total descuentos $ 1403,6646\n"
                                     " Liquido a pagar $ 7244,835\n");
}

// --- The workbook, read back by another program -------------------------------

// What openpyxl finds in the workbook, as JSON.
constexpr char leerlibro[] = R"py(
import json, sys, openpyxl
libro = openpyxl.load_workbook(sys.argv[1])
r = libro["Renglones"]
filas = [list(f) for f in r.iter_rows(min_row=1, values_only=True)]
print(json.dumps({
    "hojas": libro.sheetnames,
    "renglones": filas,
    "formato": r["G2"].number_format,
    "congelada": r.freeze_panes,
    "filtro": r.auto_filter.ref,
    "errores": [list(f) for f in libro["Errores"].iter_rows(values_only=True)],
    "resumen": [list(f) for f in libro["Resumen"].iter_rows(values_only=True)],
}, ensure_ascii=False))
)py";

// Debian's python3, where python3-openpyxl is installed, before any other on the path.
QString python()
{
    // Prefers /usr/bin/python3 when it exists. Otherwise it searches the PATH, which yields an
    // empty string when nothing is found, and the tests skip on that. A python3 found without
    // openpyxl makes abrirlibro fail instead.
    const QString debian = QStringLiteral("/usr/bin/python3");
    return QFile::exists(debian) ? debian : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

QJsonObject abrirlibro(const QString &ruta)
{
    QProcess lector;
    // The script is passed with -c and the workbook path becomes sys.argv[1]. The script text is
    // ASCII, so fromLatin1 reads it unchanged.
    lector.start(python(), {QStringLiteral("-c"), QString::fromLatin1(leerlibro), ruta});
    // Waits up to 60 seconds. These are EXPECTs, not ASSERTs, so on failure the function still
    // parses whatever was printed, and output that is not JSON gives an empty object.
    EXPECT_TRUE(lector.waitForFinished(60000));
    EXPECT_EQ(lector.exitCode(), 0) << lector.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(lector.readAllStandardOutput()).object();
}

TEST(Liquidar, ElLibroTieneLosMismosNumeros)
{
    if (python().isEmpty()) {
        GTEST_SKIP() << "sin python3 no hay quien lea el libro";
    }
    // The folder and everything in it are removed when carpeta goes out of scope.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("planta.xlsx"));
    const ejecucion e = correrfijo({"--locale", "es_AR", "--xlsx", ruta}, tresrecibos);
    EXPECT_EQ(e.estado, 1) << e.errores;
    // Nothing is written to standard error even though one input line fails.
    EXPECT_EQ(e.errores, "");
    // Only the workbook is left in the folder: the temporary name is gone.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("planta.xlsx")});

    const QJsonObject libro = abrirlibro(ruta);
    EXPECT_EQ(libro.value(QStringLiteral("hojas")).toArray(),
              (QJsonArray{QStringLiteral("Renglones"), QStringLiteral("Errores"), QStringLiteral("Resumen")}));
    // G2 is the importe of the first data row. Its number format must show four decimals.
    EXPECT_EQ(libro.value(QStringLiteral("formato")).toString(), QStringLiteral("0.0000"));
    // Freezing at A2 keeps the header row in view while scrolling.
    EXPECT_EQ(libro.value(QStringLiteral("congelada")).toString(), QStringLiteral("A2"));
    // Header, 10 + 10 + 6 rows of the three receipts.
    EXPECT_EQ(libro.value(QStringLiteral("filtro")).toString(), QStringLiteral("A1:G27"));

    const QJsonArray filas = libro.value(QStringLiteral("renglones")).toArray();
    ASSERT_EQ(filas.size(), 27);
    EXPECT_EQ(filas[0].toArray(), (QJsonArray{"linea", "docente", "codigo", "cantidad", "concepto", "columna", "importe"}));
    // linea and importe come back as numbers. codigo and cantidad are text, which keeps the
    // leading zeros of "001".
    EXPECT_EQ(filas[1].toArray(),
              (QJsonArray{1, "Ana", "001", "1", "Asign. de la categoría", "haberes", 2655.5386}));
    EXPECT_EQ(filas[10].toArray(), (QJsonArray{1, "Ana", QJsonValue(), QJsonValue(), "Liquido a pagar", "liquido", 3257.0219}));
    // Row 21 is Bea's first line, after the header and the two 10-row receipts. cantidad keeps the
    // input's "12,5" as text rather than being turned into a number.
    EXPECT_EQ(filas[21].toArray(), (QJsonArray{3, "Bea", "001", "12,5", "Hs. N. Medio", "haberes", 682.9824}));
    EXPECT_EQ(filas[26].toArray(), (QJsonArray{3, "Bea", QJsonValue(), QJsonValue(), "Liquido a pagar", "liquido", 730.7912}));

    EXPECT_EQ(libro.value(QStringLiteral("errores")).toArray(),
              (QJsonArray{QJsonArray{"linea", "mensaje"},
                          QJsonArray{4, "\"Código del cargo\": \"601\" no es un código del catálogo"}}));

    const QJsonArray resumen = libro.value(QStringLiteral("resumen")).toArray();
    ASSERT_GE(resumen.size(), 3);
    // Summary rows have four cells: code, concept, count and total. Cells left empty come back as
    // null.
    EXPECT_EQ(resumen[0].toArray(), (QJsonArray{"Recibos calculados", QJsonValue(), 3, QJsonValue()}));
    EXPECT_EQ(resumen[1].toArray(), (QJsonArray{"Líneas con errores", QJsonValue(), 1, QJsonValue()}));
    EXPECT_EQ(resumen[4].toArray(), (QJsonArray{"001", "Asign. de la categoría", 2, 5311.0772}));
    // The last three rows hold the totals, with no code and no count.
    EXPECT_EQ(resumen[resumen.size() - 3].toArray(), (QJsonArray{QJsonValue(), "Total Haberes", QJsonValue(), 8648.4996}));
    EXPECT_EQ(resumen[resumen.size() - 2].toArray(), (QJsonArray{QJsonValue(), "Total descuentos", QJsonValue(), 1403.6646}));
    EXPECT_EQ(resumen[resumen.size() - 1].toArray(), (QJsonArray{QJsonValue(), "Liquido a pagar", QJsonValue(), 7244.835}));
}

// A table in with the identity columns: the lines of the workbook carry them
// too, as the receipt writes them, and the filter takes them in.
TEST(Liquidar, ElLibroLlevaLaIdentidadDeLaTabla)
{
    if (python().isEmpty()) {
        GTEST_SKIP() << "sin python3 no hay quien lea el libro";
    }
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("planta.xlsx"));
    // The same table as in the CsvConIdentidad cases, so the workbook must carry the same four
    // normalized identity values.
    const ejecucion e = correrfijo({"--locale", "es_AR", "--entrada", "csv", "--xlsx", ruta}, tablaidentidad);
    EXPECT_EQ(e.estado, 1) << e.errores;

    const QJsonObject libro = abrirlibro(ruta);
    // Header and the 10 rows of the one receipt.
    EXPECT_EQ(libro.value(QStringLiteral("filtro")).toString(), QStringLiteral("A1:K11"));
    const QJsonArray filas = libro.value(QStringLiteral("renglones")).toArray();
    ASSERT_EQ(filas.size(), 11);
    EXPECT_EQ(filas[0].toArray(), (QJsonArray{"linea", "docente", "periodo", "legajo", "cuil", "escuela", "codigo",
                                              "cantidad", "concepto", "columna", "importe"}));
    EXPECT_EQ(filas[1].toArray(), (QJsonArray{2, "Ana", "03/2010", "4711", "20-12345678-6", "Escuela N.º 12", "001",
                                              "1", "Asign. de la categoría", "haberes", 2655.5386}));
    EXPECT_EQ(filas[10].toArray(), (QJsonArray{2, "Ana", "03/2010", "4711", "20-12345678-6", "Escuela N.º 12",
                                               QJsonValue(), QJsonValue(), "Liquido a pagar", "liquido", 3257.0219}));
    EXPECT_EQ(libro.value(QStringLiteral("errores")).toArray(),
              (QJsonArray{QJsonArray{"linea", "mensaje"},
                          QJsonArray{4, "\"Período\": \"02/2010\" es anterior a marzo de 2010, cuando empieza la escala"}}));
}

// The example staff: the summary sheet's net pay is the sum of the receipts'.
TEST(Liquidar, ElLibroDelEjemploSumaLoQueDiceElJson)
{
    if (python().isEmpty()) {
        GTEST_SKIP() << "sin python3 no hay quien lea el libro";
    }
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("planta.xlsx"));
    // The .csv extension makes the file a table, and the JSON receipts still go to standard output
    // next to the workbook.
    const ejecucion e = correrfijo({"--locale", "es_AR", "--xlsx", ruta, ejemplos + "/planta.csv"});
    EXPECT_EQ(e.estado, 1);
    double liquido = 0;
    for (const std::string &l : lineas(e.salida)) {
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(l)).object();
        liquido += o.value(QStringLiteral("importes")).toObject().value(QStringLiteral("liquido")).toDouble();
    }
    const QJsonArray resumen = abrirlibro(ruta).value(QStringLiteral("resumen")).toArray();
    ASSERT_FALSE(resumen.isEmpty());
    // The tolerance is half of the fourth decimal, the precision the amounts are written with.
    EXPECT_NEAR(resumen.last().toArray().at(3).toDouble(), liquido, 0.00005);
    // Eleven receipts: the twelve input lines minus the bad one.
    EXPECT_EQ(resumen[0].toArray().at(2).toInt(), 11);
}

// --- Calls ----------------------------------------------------------------------

struct casollamadaplanilla {
    const char *nombre;
    QStringList argumentos;
    std::string errores;
};

class LlamadaPlanilla : public testing::TestWithParam<casollamadaplanilla> {};

TEST_P(LlamadaPlanilla, NoSePuedeEjecutar)
{
    const casollamadaplanilla &c = GetParam();
    // The input is always the valid example, so the only thing that can fail is the call itself.
    const ejecucion e = correrfijo(c.argumentos, ejemplo + "\n");
    EXPECT_EQ(e.estado, 2);
    EXPECT_EQ(e.salida, "");
    // A substring check, because the message may carry a prefix before the part given in the case.
    EXPECT_NE(e.errores.find(c.errores), std::string::npos) << e.errores;
}

// The workbook path is checked before any input is calculated, which is why standard output stays
// empty. "--xlsx=" gives the option an empty value, which is rejected as a missing file.
INSTANTIATE_TEST_SUITE_P(
    Liquidar, LlamadaPlanilla,
    testing::Values(
        casollamadaplanilla{"entrada_desconocida", {"--entrada", "xls"}, "formato de entrada desconocido «xls»"},
        casollamadaplanilla{"libro_en_una_carpeta", {"--xlsx", "/tmp"},
                            "no se puede escribir el libro «/tmp»: es una carpeta, no un archivo"},
        casollamadaplanilla{"libro_en_carpeta_que_no_existe", {"--xlsx", "/no/existe/planta.xlsx"},
                            "no se puede escribir el libro «/no/existe/planta.xlsx»: no existe"},
        casollamadaplanilla{"libro_sin_nombre", {"--xlsx="}, "a la opción «xlsx» le falta el archivo"}),
    [](const testing::TestParamInfo<casollamadaplanilla> &i) { return std::string(i.param.nombre); });

// A name ending in .csv is read as a table, whatever its case.
TEST(Liquidar, UnArchivoPuntoCsvEsUnaTabla)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // An upper-case name, to show the extension is matched whatever its case.
    const QString ruta = carpeta.filePath(QStringLiteral("PLANTA.CSV"));
    ASSERT_TRUE(escribirarchivo(ruta, "docente;basecalculo;codigocargo;antiguedad;Iosper;APORTEJUB\nAna;cargo;604;4;x;x\n"));
    const ejecucion e = correrfijo({"--locale", "es_AR", ruta});
    EXPECT_EQ(e.estado, 0) << e.errores;
    // With the date and the line number removed, the table's single row must give exactly the
    // example receipt in JSON.
    EXPECT_EQ(sinlinea(sinfecha(e.salida)), ejemplojson + "\n");
}

// --- The date of the receipts ------------------------------------------------

TEST(Liquidar, ConSourceDateEpochDosCorridasDanLosMismosBytes)
{
    // Two runs of the text format must give identical bytes, because the date comes from
    // SOURCE_DATE_EPOCH and not from the clock.
    const ejecucion a = correrfijo({"--locale", "es_AR", "--formato", "texto"}, ejemplo + "\n");
    const ejecucion b = correrfijo({"--locale", "es_AR", "--formato", "texto"}, ejemplo + "\n");
    EXPECT_EQ(a.salida, b.salida);
    const ejecucion json = correrfijo({"--locale", "es_AR"}, ejemplo + "\n");
    // The JSON receipt's fecha is derived from the epoch set in fijo, read in the UTC time zone
    // that fijo also sets.
    EXPECT_NE(json.salida.find(R"("fecha": "14/11/23 22:13:20")"), std::string::npos) << json.salida;
}

TEST(Liquidar, SourceDateEpochQueNoEsUnNumero)
{
    // A value that is not a number is a call error: status 2, no output, and only the message on
    // standard error.
    const ejecucion e = correr({"--locale", "es_AR"}, ejemplo + "\n",
                               {QStringLiteral("LC_ALL=C.UTF-8"), QStringLiteral("SOURCE_DATE_EPOCH=ayer")});
    EXPECT_EQ(e.estado, 2);
    EXPECT_EQ(e.salida, "");
    EXPECT_EQ(e.errores, "liquidar: SOURCE_DATE_EPOCH debe ser un número de segundos desde 1970\n");
}

}  // namespace
