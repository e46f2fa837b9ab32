// The amounts of the official receipt given to liquidar: the comparison in
// JSON, as text, in the CSV rows and in the summary, and the errors of a bad
// amount.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "planilla/libro.h"
#include "proceso.h"

namespace prueba {
namespace {

// The worked example with `cobrado` as the last key.
std::string concobrado(const std::string &cobrado)
{
    // Drops the last character of `ejemplo`, which must be its closing brace. The text is inserted
    // as it is, so `cobrado` can be any JSON, even a non-object. Example: `{"a":1}` with `{}`
    // gives `{"a":1,"cobrado":{}}`.
    return ejemplo.substr(0, ejemplo.size() - 1) + R"(,"cobrado":)" + cobrado + "}";
}

// The official receipt of the worked example, typed in cents, with 010 as given.
std::string oficial(const std::string &antiguedad)
{
    // Amounts use the es_AR decimal comma. Only 010 varies, so a test can make exactly one row
    // disagree.
    return concobrado(R"({"liquido":"3257,02","001":"2655,54","010":")" + antiguedad +
                      R"(","084":"165","113":"100","188":"241,65","505":"110,82","502":"591,02","haberes":"3958,85","descuentos":"701,83"})");
}

TEST(Cobrado, ComparacionEnJsonEnOrdenDelRecibo)
{
    // With 010 at 786,66 against a computed 796,6616, the difference is cobrado minus calculado:
    // 786,66 − 796,6616 = −10,0016.
    const ejecucion e = correr({"--locale", "es_AR"}, oficial("786,66") + "\n");
    ASSERT_EQ(e.estado, 0) << e.errores;
    // Rows follow the receipt's order of codes. The rows show that differences up to 0.0044 in
    // size coincide, while −10.0016 does not. Totals are a separate object.
    const std::string esperado =
        R"(, "comparacion": {"renglones": [)"
        R"({"codigo": "001", "concepto": "Asign. de la categoría", "calculado": 2655.5386, "cobrado": 2655.54, "diferencia": 0.0014, "coincide": true}, )"
        R"({"codigo": "010", "concepto": "Antigüedad", "calculado": 796.6616, "cobrado": 786.66, "diferencia": -10.0016, "coincide": false}, )"
        R"({"codigo": "084", "concepto": "Incentivo de Nación", "calculado": 165, "cobrado": 165, "diferencia": 0, "coincide": true}, )"
        R"({"codigo": "113", "concepto": "Negro de Nación", "calculado": 100, "cobrado": 100, "diferencia": 0, "coincide": true}, )"
        R"({"codigo": "188", "concepto": "Plus Productividad", "calculado": 241.654, "cobrado": 241.65, "diferencia": -0.004, "coincide": true}, )"
        R"({"codigo": "505", "concepto": "IOSPER", "calculado": 110.8156, "cobrado": 110.82, "diferencia": 0.0044, "coincide": true}, )"
        R"({"codigo": "502", "concepto": "Aporte Jub.", "calculado": 591.0167, "cobrado": 591.02, "diferencia": 0.0033, "coincide": true}], )"
        R"("totales": {"haberes": {"calculado": 3958.8542, "cobrado": 3958.85, "diferencia": -0.0042, "coincide": true}, )"
        R"("descuentos": {"calculado": 701.8323, "cobrado": 701.83, "diferencia": -0.0023, "coincide": true}, )"
        R"("liquido": {"calculado": 3257.0219, "cobrado": 3257.02, "diferencia": -0.0019, "coincide": true}}}})";
    // The comparison becomes the last key of the receipt object: the expected output is the
    // example's JSON minus its final brace, then `esperado`.
    const std::string base = conlinea(1, ejemplojson);
    EXPECT_EQ(sinfecha(e.salida), base.substr(0, base.size() - 1) + esperado + "\n");
}

struct casoforma {
    const char *nombre;
    std::string cobrado;
    std::string comparacion;  // what follows "importes" in the output
};

class FormaCobrado : public ::testing::TestWithParam<casoforma> {};

TEST_P(FormaCobrado, SoloLoDado)
{
    const ejecucion e = correr({"--locale", "es_AR"}, concobrado(GetParam().cobrado) + "\n");
    ASSERT_EQ(e.estado, 0) << e.errores;
    const std::string salida = sinfecha(e.salida);
    // `desde` points at the brace that ends the previous value. Skipping three characters, the
    // brace, comma and space, leaves the output from `"comparacion"` on, which must end with the
    // line's closing brace.
    const std::size_t desde = salida.find("}, \"comparacion\"");
    ASSERT_NE(desde, std::string::npos) << salida;
    EXPECT_EQ(salida.substr(desde + 3), GetParam().comparacion + "}\n");
}

// Only the codes and totals given are compared. A code the receipt lacks is compared against 0 and
// placed after the receipt's own codes. Printed forms such as `$ 2.655,54` are accepted. Paid dues
// of 50 on 560 lower the computed net to 3207,0219. A blank amount is skipped.
INSTANTIATE_TEST_SUITE_P(
    Casos, FormaCobrado,
    ::testing::Values(
        casoforma{"solo_el_liquido", R"({"liquido":"3257,02"})",
                  R"("comparacion": {"renglones": [], "totales": {"liquido": {"calculado": 3257.0219, "cobrado": 3257.02, "diferencia": -0.0019, "coincide": true}}})"},
        casoforma{"un_centavo_menos", R"({"001":"2655,5286"})",
                  R"("comparacion": {"renglones": [{"codigo": "001", "concepto": "Asign. de la categoría", "calculado": 2655.5386, "cobrado": 2655.5286, "diferencia": -0.01, "coincide": false}], "totales": {}})"},
        casoforma{"codigo_que_el_recibo_no_tiene_al_final_en_cero", R"({"078":"12,5","001":"2655,54"})",
                  R"("comparacion": {"renglones": [{"codigo": "001", "concepto": "Asign. de la categoría", "calculado": 2655.5386, "cobrado": 2655.54, "diferencia": 0.0014, "coincide": true}, {"codigo": "078", "concepto": "As. por zona", "calculado": 0, "cobrado": 12.5, "diferencia": 12.5, "coincide": false}], "totales": {}})"},
        casoforma{"vacio", R"({})", R"("comparacion": {"renglones": [], "totales": {}})"},
        casoforma{"como_se_imprime", R"({"001":"$ 2.655,54","liquido":" $3.257,02 "})",
                  R"("comparacion": {"renglones": [{"codigo": "001", "concepto": "Asign. de la categoría", "calculado": 2655.5386, "cobrado": 2655.54, "diferencia": 0.0014, "coincide": true}], "totales": {"liquido": {"calculado": 3257.0219, "cobrado": 3257.02, "diferencia": -0.0019, "coincide": true}}})"},
        casoforma{"cuota_gremial_no_calculada_aqui", R"({"560":"50","liquido":"3207,02"})",
                  R"("comparacion": {"renglones": [{"codigo": "560", "concepto": "no calculada aquí", "calculado": 0, "cobrado": 50, "diferencia": 50, "coincide": false, "calculable": false}], "totales": {"liquido": {"calculado": 3207.0219, "cobrado": 3207.02, "diferencia": -0.0019, "coincide": true}}})"},
        casoforma{"monto_vacio_no_se_compara", R"({"010":" "})", R"("comparacion": {"renglones": [], "totales": {}})"}),
    [](const auto &info) { return std::string(info.param.nombre); });

// `mensaje` is the JSON string that must fill the `error` key, quotes and escapes included.
struct casomalo {
    const char *nombre;
    std::string cobrado;
    std::string mensaje;
};

class CobradoMalo : public ::testing::TestWithParam<casomalo> {};

// The error of a code given twice in `cobrado`.
#define DOSVECES(codigo) R"("\"cobrado\": \")" codigo R"(\" aparece más de una vez")"

TEST_P(CobradoMalo, ErrorDeLaLineaConElCodigoYElTexto)
{
    // The bad line comes first, then the example, so the first output row is the error and the
    // second the unaffected receipt.
    const ejecucion e = correr({"--locale", "es_AR"}, concobrado(GetParam().cobrado) + "\n" + ejemplo + "\n");
    EXPECT_EQ(e.estado, 1);
    const std::vector<std::string> l = lineas(sinfecha(e.salida));
    ASSERT_EQ(l.size(), 2u) << e.salida;
    EXPECT_EQ(l[0], conlinea(1, R"({"error": )" + GetParam().mensaje + "}"));
    EXPECT_EQ(l[1], conlinea(2, ejemplojson));
}

// Each amount must be quoted text with at most four decimals. Keys must be receipt codes or
// `haberes`, `descuentos` or `liquido`. A repeated key is an error even when the later value is
// blank or equal.
INSTANTIATE_TEST_SUITE_P(
    Casos, CobradoMalo,
    ::testing::Values(
        casomalo{"monto_que_no_es_numero", R"({"010":"786,6x"})", R"("\"cobrado 010\": \"786,6x\" no es un número")"},
        casomalo{"clave_que_no_es_codigo", R"({"gremio":"1"})",
                 R"("\"cobrado\": \"gremio\" no es un código del recibo ni haberes, descuentos o liquido")"},
        casomalo{"cinco_decimales", R"({"001":"2655,53861"})",
                 R"("\"cobrado 001\": \"2655,53861\" tiene más de cuatro decimales")"},
        casomalo{"diferencia_fuera_de_rango", R"({"001":"-922337203685477"})",
                 R"("\"cobrado 001\": \"-922337203685477\" da una diferencia fuera de rango")"},
        casomalo{"monto_como_numero_json", R"({"010":786.66})",
                 R"("\"cobrado 010\": 786.66 debe ser un texto entre comillas")"},
        casomalo{"no_es_objeto", R"("786,66")",
                 R"("\"cobrado\": \"786,66\" debe ser un objeto de códigos y montos, como {\"001\": \"2655,54\"}")"},
        // A code given twice is never taken silently, whichever of its amounts would win.
        casomalo{"codigo_dos_veces_con_el_mismo_monto", R"({"001":"2655,54","001":"2655,54"})", DOSVECES("001")},
        casomalo{"codigo_dos_veces_con_otro_monto", R"({"010":"786,66","084":"165","010":"796,66"})",
                 DOSVECES("010")},
        casomalo{"total_dos_veces", R"({"liquido":"3257,02","liquido":"3000"})", DOSVECES("liquido")},
        casomalo{"codigo_que_el_recibo_no_tiene_dos_veces", R"({"078":"1","078":"2"})", DOSVECES("078")},
        casomalo{"dos_veces_la_segunda_vacia", R"({"010":"786,66","010":" "})", DOSVECES("010")}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(Cobrado, TextoDespuesDelRecibo)
{
    const ejecucion e =
        correr({"--locale", "es_AR", "--formato", "texto"}, concobrado(R"({"010":"786,66","liquido":"3257,02"})") + "\n");
    ASSERT_EQ(e.estado, 0) << e.errores;
    const std::string salida = sinfecha(e.salida);
    const std::size_t desde = salida.find("\nComparación con lo cobrado\n");
    ASSERT_NE(desde, std::string::npos) << salida;
    EXPECT_EQ(salida.substr(desde),
              "\nComparación con lo cobrado\n"
              "------------------------------------------------------------------------\n"
              "Código  Concepto           Calculado    Cobrado  Diferencia\n"
              "010     Antigüedad        $ 796,6616   $ 786,66  $ -10,0016  NO COINCIDE\n"
              "------------------------------------------------------------------------\n"
              "        Liquido a pagar  $ 3257,0219  $ 3257,02   $ -0,0019  coincide\n"
              "------------------------------------------------------------------------\n"
              "1 importe no coincide; diferencia en el líquido: $ -0,0019\n");
}

TEST(Cobrado, CsvConColumnasCobradoYResumen)
{
    // Semicolon-separated input. Each `cobrado_` column gives one code or total. Eva's 7x cannot
    // be read, and Rosa leaves every amount blank.
    const std::string tabla =
        "docente;basecalculo;codigocargo;antiguedad;Iosper;APORTEJUB;cobrado_010;cobrado_liquido;cobrado_078;"
        "cobrado_haberes;cobrado_560\n"
        "Ana;cargo;604;4;x;x;786,66;3197,02;12;3958,85;50\n"
        "Luis;cargo;604;4;x;x;;3257,02;;;\n"
        "Eva;cargo;604;4;x;x;7x;;;;\n"
        "Rosa;cargo;604;4;x;x;;;;;\n";
    // `--resumen` writes the summary to stderr. Status is 1 because Eva's line fails while the
    // others still give rows.
    const ejecucion e = correr({"--locale", "es_AR", "--entrada", "csv", "--formato", "csv", "--resumen"}, tabla);
    EXPECT_EQ(e.estado, 1);
    const std::vector<std::string> l = lineas(e.salida);
    // 40 rows: the header, 14 for Ana (12 plus 078 and 560), 12 for Luis, one error row for Eva,
    // and 12 for Rosa.
    ASSERT_EQ(l.size(), 40u) << e.salida;
    // Starts with the UTF-8 byte-order mark; rows end in a carriage return before the newline.
    // `cobrado` and `diferencia` columns appear only because some `cobrado_` column was given.
    EXPECT_EQ(l[0], "\xEF\xBB\xBFlinea;docente;codigo;cantidad;concepto;columna;importe;cobrado;diferencia\r");
    // A computed code with no amount paid leaves both comparison cells empty.
    EXPECT_EQ(l[1], "2;Ana;001;1;Asign. de la categoría;haberes;2655,5386;;\r");
    EXPECT_EQ(l[2], "2;Ana;010;30 %;Antigüedad;haberes;796,6616;786,66;-10,0016\r");
    // A code only paid: no amount computed, marked as such; one not computed
    // here has no difference either.
    EXPECT_EQ(l[10], "2;Ana;078;;As. por zona;cobrado;;12;12\r");
    EXPECT_EQ(l[11], "2;Ana;560;;no calculada aquí;cobrado;;50;\r");
    // The totals with what was paid: the dues are carried in the deductions.
    EXPECT_EQ(l[12], "2;Ana;;;Total Haberes;totalhaberes;3958,8542;3958,85;-0,0042\r");
    EXPECT_EQ(l[13], "2;Ana;;;Total descuentos;totaldescuentos;701,8323;;\r");
    // 3197,02 − (3257,0219 − 50) = −10,0019. Ana's paid dues of 50 are taken off the computed net
    // before comparing, though the importe cell still shows 3257,0219.
    EXPECT_EQ(l[14], "2;Ana;;;Liquido a pagar;liquido;3257,0219;3197,02;-10,0019\r");
    EXPECT_EQ(l[26], "3;Luis;;;Liquido a pagar;liquido;3257,0219;3257,02;-0,0019\r");
    // Eva's error row has no docente, and its message is CSV-quoted with each inner quote doubled.
    EXPECT_EQ(l[27], "4;;;;\"\"\"cobrado 010\"\": \"\"7x\"\" no es un número\";error;;;\r");
    // Rosa gave nothing, so even her net has no comparison.
    EXPECT_EQ(l[39], "5;Rosa;;;Liquido a pagar;liquido;3257,0219;;\r");
    // Rosa gave no amount: only Ana and Luis were compared; Ana's disagrees by
    // her net pay difference.
    EXPECT_NE(e.errores.find("Recibos comparados con lo cobrado: 2\n"
                             "Recibos que no coinciden con lo cobrado: 1\n"
                             "Diferencia en el líquido de esos recibos (cobrado menos calculado): $ -10,0019\n"),
              std::string::npos)
        << e.errores;
}

TEST(Cobrado, XlsxConColumnasCobradoYCuentas)
{
    // The process id in the folder name keeps concurrent runs of the test binary from sharing a
    // workbook.
    const QString carpeta = QDir::temp().filePath(QStringLiteral("liquidar-cobrado-xlsx-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(carpeta);
    const QString libro = carpeta + QStringLiteral("/comparado.xlsx");
    // Removes a workbook left by an earlier run, so only this run's file can pass.
    QFile::remove(libro);
    const std::string tabla =
        "docente;basecalculo;codigocargo;antiguedad;Iosper;APORTEJUB;cobrado_010;cobrado_liquido;cobrado_078\n"
        "Ana;cargo;604;4;x;x;786,66;3247,02;12\n"
        "Rosa;cargo;604;4;x;x;;;\n";
    const ejecucion e = correr({"--locale", "es_AR", "--entrada", "csv", "--formato", "csv", "--xlsx", libro}, tabla);
    ASSERT_EQ(e.estado, 0) << e.errores;
    std::string csv, motivo;
    // The workbook is read back as CSV separated by commas, so the decimal-comma amounts come back
    // quoted.
    ASSERT_TRUE(liquidar::leerlibro(libro.toStdString(), liquidar::tipolibro::xlsx, csv, motivo, ',')) << motivo;
    const std::vector<std::string> l = lineas(csv);
    ASSERT_GE(l.size(), 15u) << csv;
    // Read back as the user sees the cells: amounts with four decimals.
    EXPECT_EQ(l[0], "linea,docente,codigo,cantidad,concepto,columna,importe,cobrado,diferencia");
    // Cells hold four decimals even for amounts typed with two, such as 786,66 shown as 786,6600.
    EXPECT_EQ(l[2], "2,Ana,010,30 %,Antigüedad,haberes,\"796,6616\",\"786,6600\",\"-10,0016\"");
    EXPECT_EQ(l[10], "2,Ana,078,,As. por zona,cobrado,,\"12,0000\",\"12,0000\"");
    EXPECT_EQ(l[13], "2,Ana,,,Liquido a pagar,liquido,\"3257,0219\",\"3247,0200\",\"-10,0019\"");
    // The summary sheet counts the receipts compared: Rosa gave no amount.
    QProcess unzip;
    // `unzip -p` writes the summary sheet's XML to stdout. Without unzip, only this part is
    // skipped.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), libro, QStringLiteral("xl/worksheets/sheet3.xml")});
    if (!unzip.waitForFinished() || unzip.exitCode() != 0) {
        GTEST_SKIP() << "sin unzip no se lee la hoja del resumen";
    }
    const std::string resumen = unzip.readAllStandardOutput().toStdString();
    // The count is the next number after its caption.
    const auto cuenta = [&resumen](const std::string &rotulo) {
        const std::size_t donde = resumen.find(rotulo);
        const std::size_t v = resumen.find("<v>", donde);
        return donde == std::string::npos || v == std::string::npos
                   ? std::string()
                   : resumen.substr(v + 3, resumen.find("</v>", v) - v - 3);
    };
    // Only Ana gave amounts, so one receipt is compared. Her net is 3247,02 against 3257,0219, so
    // one disagrees.
    EXPECT_EQ(cuenta("Recibos comparados con lo cobrado"), "1") << resumen;
    EXPECT_EQ(cuenta("Recibos que no coinciden con lo cobrado"), "1") << resumen;
    QDir(carpeta).removeRecursively();
}

TEST(Cobrado, ExplicarDaElDiagnostico)
{
    // The worked example paid as though five to seven years were two to five.
    const ejecucion e = correr({"--locale", "es_AR", "--explicar"},
                               concobrado(R"({"010":"398,33","liquido":"2.911,79"})") + "\n" + ejemplo + "\n");
    ASSERT_EQ(e.estado, 0) << e.errores;
    const std::vector<std::string> l = lineas(sinfecha(e.salida));
    // One row per input line: the diagnosis stays inside the first row's JSON.
    ASSERT_EQ(l.size(), 2u);
    const std::size_t desde = l[0].find(", \"diagnostico\": ");
    ASSERT_NE(desde, std::string::npos) << l[0];
    const std::string diagnostico = l[0].substr(desde);
    // Found among the single changes: no pair is tried.
    EXPECT_TRUE(diagnostico.starts_with(
        R"(, "diagnostico": {"candidatos": [{"cambios": {"antiguedad": 3}, "explica": ["010", "liquido"], "todas": true}], "probados": )"))
        << diagnostico;
    // `completo` true means the search ran to its end.
    EXPECT_NE(diagnostico.find(R"("completo": true})"), std::string::npos) << diagnostico;
    // A receipt with no amount paid is as without --explicar.
    EXPECT_EQ(l[1], conlinea(2, ejemplojson));
}

TEST(Cobrado, ExplicarEnTextoLoDiceEnPalabras)
{
    const ejecucion e = correr({"--locale", "es_AR", "--explicar", "--formato", "texto"},
                               concobrado(R"({"010":"398,33","liquido":"2911,79"})") + "\n");
    ASSERT_EQ(e.estado, 0) << e.errores;
    // The text format states the same candidate in words, naming both seniority bands with their
    // percentages.
    EXPECT_NE(e.salida.find("\n¿Por qué no coincide?\n- Con antigüedad «Entre 2 y 5 años» (15 %) en lugar de «Entre 5 "
                            "y 7 años» (30 %), todas las líneas coinciden: así te liquidaron.\n"),
              std::string::npos)
        << e.salida;
}

TEST(Cobrado, ExplicarSinCandidatosDaUnaListaVacia)
{
    // Amounts that no tried change reconciles: the candidate list is still written, but no
    // candidate may explain all lines.
    const ejecucion e =
        correr({"--locale", "es_AR", "--explicar"}, concobrado(R"({"001":"1234,56","liquido":"10"})") + "\n");
    ASSERT_EQ(e.estado, 0) << e.errores;
    EXPECT_NE(e.salida.find(R"("diagnostico": {"candidatos": [)"), std::string::npos) << e.salida;
    EXPECT_EQ(e.salida.find(R"("todas": true)"), std::string::npos) << e.salida;
}

TEST(Cobrado, SinCobradoNadaCambia)
{
    // Without `cobrado_` columns the CSV header keeps its seven columns and the summary never
    // mentions what was paid.
    const std::string tabla = "docente;basecalculo;codigocargo\nAna;cargo;604\n";
    const ejecucion e = correr({"--locale", "es_AR", "--entrada", "csv", "--formato", "csv", "--resumen"}, tabla);
    ASSERT_EQ(e.estado, 0);
    EXPECT_EQ(lineas(e.salida)[0], "\xEF\xBB\xBFlinea;docente;codigo;cantidad;concepto;columna;importe\r");
    EXPECT_EQ(e.errores.find("cobrado"), std::string::npos);
}

TEST(Cobrado, ColumnaDeCodigoQueNoEsDelReciboEsErrorDeLaLlamada)
{
    // An unknown code in a column name is refused before any line is read: status 2, an empty
    // stdout, and the column named between guillemets on stderr.
    const ejecucion e = correr({"--entrada", "csv"}, "docente;cobrado_gremio\nAna;1\n");
    EXPECT_EQ(e.estado, 2);
    EXPECT_EQ(e.salida, "");
    EXPECT_NE(e.errores.find("«cobrado_gremio»"), std::string::npos) << e.errores;
}

}  // namespace
}  // namespace prueba
