// Every box the computation reads as a number, given every kind of bad text:
// the line gives one error that names the box by its caption and shows the
// text, and the good lines before and after it still give their receipts.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <string>
#include <vector>

#include "tests/liquidar/proceso.h"

namespace {

using namespace prueba;

// A box as a line reads it: its key, the caption messages name it by, and the
// rest of a line on which the computation reads it.
struct caja {
    // The JSON key that `caso` sets to the bad text.
    std::string clave;
    // The caption that opens each expected message, in quotes, so the test checks that the error
    // names the box by its caption and not by its key.
    std::string campo;
    // The other keys of the line, without braces, that make the computation read this box. `caso`
    // wraps them in braces and appends the box's own key after them.
    std::string resto;
};

// The reasons that close each expected message after the quoted text. The byte and 16-bit ones
// also state their limits.
const std::string rangodouble = "está fuera de rango";
const std::string rangoentero16 = "está fuera de rango (de -32768 a 32767)";
const std::string rangobyte = "está fuera de rango (de 0 a 255)";
const std::string noesnumero = "no es un número";
const std::string importefuerarango = "da un importe fuera de rango";

// Complete bases that need nothing more, used as the rest of the line for the boxes that depend on
// them.
const std::string horassup = R"("basecalculo":"horassup","numerohorassup":"4")";
const std::string horasmedio = R"("basecalculo":"horasmedio","numerohorasmed":"10")";
const std::string cargo604 = R"("basecalculo":"cargo","codigocargo":"604")";

// The two hour-count boxes are the count their base itself needs, so their rest sets only the base
// and the box supplies the count.
const caja numerohorasmed{"numerohorasmed", "Número de horas N. Medio", R"("basecalculo":"horasmedio")"};
const caja numerohorassup{"numerohorassup", "Número de horas N. Superior", R"("basecalculo":"horassup")"};
const caja numhorascod06{"numhorascod06", "Número de horas con código 06", horasmedio};
const caja numhorasincen{"numhorasincen", "Número de horas con incentivo", horasmedio};
const caja numhorascod113{"numhorascod113", "Número de horas con código 113", horasmedio};
const caja dinasist{"dinasist", "Inasistencias Just", horassup};
// Transport, children and differentiated children are read only when their switch is on, so the
// switch travels with the base.
const caja cantkm{"cantkm", "cantidad de km semanales", horassup + R"(,"transporte":true)"};
const caja cantidadhijos{"cantidadhijos", "Hijos", horassup + R"(,"hijos":true)"};
const caja cantidadhijosdisc{"cantidadhijosdisc", "Hijos Diferenc", horassup + R"(,"hijosdisc":true)"};
const caja punbas{"punbas", "Puntos básicos", cargo604};
const caja compbas{"compbas", "Comp básico", cargo604};
const caja proljor{"proljor", "Prol. de jornada", cargo604};
const caja jorcom{"jorcom", "Jorn. completa", cargo604};
const caja tardif{"tardif", "Tarea diferenc.", cargo604};

// `casos` gives every box in this list every bad text and the 400-digit number.
const std::vector<caja> todas{numerohorasmed, numerohorassup, numhorascod06, numhorasincen, numhorascod113,
                              dinasist,       cantkm,         cantidadhijos, cantidadhijosdisc, punbas,
                              compbas,        proljor,        jorcom,        tardif};

// One parameter of `CajaMala`; `nombre` becomes the gtest name, so it must be unique and hold only
// letters, digits and underscores.
struct casocaja {
    std::string nombre;
    std::string linea;
    std::string mensaje;  // the error of the line
};

// The message names the caption and shows the text, cut after 40 bytes.
std::string mensaje(const caja &c, const std::string &texto, const std::string &motivo)
{
    // A text of exactly 40 bytes is shown whole. The 400 nines show as 40 nines and an ellipsis.
    // The cut counts bytes, so the 6-byte full-width digits are shown whole.
    const std::string mostrado = texto.size() <= 40 ? texto : texto.substr(0, 40) + "…";
    // Example: `cantkm` with "doce" gives `"cantidad de km semanales": "doce" no es un número`.
    return "\"" + c.campo + "\": \"" + mostrado + "\" " + motivo;
}

casocaja caso(const caja &c, const std::string &nombre, const std::string &texto, const std::string &motivo)
{
    // Example: `punbas` with "doce" gives name `punbas_letras` and line
    // `{"basecalculo":"cargo","codigocargo":"604","punbas":"doce"}`. The text goes between quotes
    // as it is, so it must hold no quote or backslash; none of the bad texts does.
    return {c.clave + "_" + nombre, "{" + c.resto + ",\"" + c.clave + "\":\"" + texto + "\"}", mensaje(c, texto, motivo)};
}

// A whole line of one's own, for the limits that depend on more than one box.
casocaja caso(const std::string &nombre, const std::string &linea, const caja &c, const std::string &texto,
              const std::string &motivo)
{
    // The line is taken as given; only the message is built, and it names box `c` with text
    // `texto`.
    return {nombre, linea, mensaje(c, texto, motivo)};
}

std::vector<casocaja> casos()
{
    struct textomalo {
        const char *nombre;
        std::string texto;
    };
    // Fourteen texts that must each read as not a number in every box. They include a thousands
    // separator, "1.234,5", which a box refuses even under es_AR.
    const std::vector<textomalo> noson{
        {"vacio", ""},       {"espacios", "   "},           {"letras", "doce"},  {"cifra_y_letra", "12a"},
        {"miles", "1.234,5"}, {"exponente", "1e3"},         {"inf", "inf"},      {"nan", "nan"},
        {"dos_signos", "--1"}, {"solo_signo", "+"},         {"hexadecimal", "0x10"},
        {"dos_separadores", "1,2,3"}, {"espacio_en_medio", "12 5"}, {"cifras_de_ancho_completo", "１２"},
    };
    // 10^400 − 1 exceeds the largest double, about 1.8e308, so its reason is the plain range one.
    const std::string cifras400(400, '9');

    // Each box gets fifteen cases, fourteen texts and the 400 digits, so the fourteen boxes give
    // 210 before the limits below.
    std::vector<casocaja> c;
    for (const caja &k : todas) {
        for (const textomalo &t : noson) {
            c.push_back(caso(k, t.nombre, t.texto, noesnumero));
        }
        // Beyond what any number the program reads can hold.
        c.push_back(caso(k, "400_cifras", cifras400, rangodouble));
    }
    // One past the range of a byte, also by rounding.
    for (const caja *k : {&cantidadhijos, &cantidadhijosdisc}) {
        // A byte holds 0 to 255. "255,5" uses the es_AR decimal comma and rounds to 256, so
        // rounding happens before the range check.
        c.push_back(caso(*k, "256", "256", rangobyte));
        c.push_back(caso(*k, "255_5_redondea_a_256", "255,5", rangobyte));
        c.push_back(caso(*k, "menos_1", "-1", rangobyte));
    }
    // One past the range of a 16-bit integer, also by rounding.
    for (const caja *k : {&cantkm, &punbas, &proljor, &jorcom}) {
        // The same three edges for the 16-bit boxes, -32768 to 32767. "32767,5" rounds up past the
        // top.
        c.push_back(caso(*k, "32768", "32768", rangoentero16));
        c.push_back(caso(*k, "menos_32769", "-32769", rangoentero16));
        c.push_back(caso(*k, "32767_5_redondea_a_32768", "32767,5", rangoentero16));
    }
    // Numbers that read, but whose amount is beyond what money can hold.
    c.push_back(caso(numerohorasmed, "importe_desbordado", "999999999999999", importefuerarango));
    c.push_back(caso(numerohorassup, "importe_desbordado", "999999999999999", importefuerarango));
    c.push_back(caso(compbas, "importe_desbordado", "99999999999999999999", importefuerarango));
    c.push_back(caso(tardif, "importe_desbordado", "999999999999999", rangodouble));

    // Children: the count times the allowance must fit 16 bits, and the
    // allowance depends on the earnings; both counts together must fit 8.
    c.push_back(caso("hijos_183_a_180_pesos", "{" + horassup + R"(,"hijos":true,"cantidadhijos":"183"})", cantidadhijos,
                     "183", "está fuera de rango: 183 × 180 supera 32767"));
    // Under cargo 604 the allowance is 136: 241 × 136 = 32776 is over, while 240 × 136 = 32640
    // fits.
    c.push_back(caso("hijos_241_a_136_pesos", "{" + cargo604 + R"(,"hijos":true,"cantidadhijos":"241"})", cantidadhijos,
                     "241", "está fuera de rango: 241 × 136 supera 32767"));
    // 46 × 720 = 33120 is over; 45 × 720 = 32400 fits.
    c.push_back(caso("hijos_diferenciados_46", "{" + horassup + R"(,"hijosdisc":true,"cantidadhijosdisc":"46"})",
                     cantidadhijosdisc, "46", "está fuera de rango: 46 × 720 supera 32767"));
    // 211 + 45 = 256 breaks the shared byte limit. With 210, the sum is 255 and a receipt is
    // given. With seniority 4 the allowance is 91, so 211 × 91 = 19201 is not what fails.
    c.push_back(caso("hijos_y_diferenciados_suman_256",
                     "{" + cargo604 +
                         R"(,"antiguedad":4,"hijos":true,"cantidadhijos":"211","hijosdisc":true,"cantidadhijosdisc":"45"})",
                     cantidadhijosdisc, "45", "está fuera de rango: hijos e hijos diferenciados suman 256, más de 255"));
    return c;
}

class CajaMala : public testing::TestWithParam<casocaja> {};

TEST_P(CajaMala, DaUnErrorQueNombraCampoYTextoYSigue)
{
    const casocaja &c = GetParam();
    // The bad line sits between two copies of the worked example, as the second of three input
    // lines, so the test can see that the lines on either side are unaffected.
    const ejecucion e = correr({"--locale", "es_AR"}, ejemplo + "\n" + c.linea + "\n" + ejemplo + "\n");
    // The run must end normally with status 1 and nothing on stderr: the error is reported in the
    // output, on the line's own output row.
    EXPECT_TRUE(e.normal);
    EXPECT_EQ(e.estado, 1);
    EXPECT_EQ(e.errores, "");
    const std::vector<std::string> l = lineas(sinfecha(e.salida));
    // Exactly three rows, one per input line: the bad line gives neither a receipt nor any second
    // row.
    ASSERT_EQ(l.size(), 3u) << e.salida;
    EXPECT_EQ(l[0], conlinea(1, ejemplojson));
    const QJsonDocument error = QJsonDocument::fromJson(QByteArray::fromStdString(l[1]));
    ASSERT_TRUE(error.isObject()) << l[1];
    // `QJsonObject::keys` returns keys sorted, so this requires exactly the two keys `error` and
    // `linea` and nothing else.
    EXPECT_EQ(error.object().keys(), (QStringList{QStringLiteral("error"), QStringLiteral("linea")})) << l[1];
    // `linea` must be 2, the bad line's place in the input.
    EXPECT_EQ(error.object().value(QStringLiteral("linea")).toInt(), 2) << l[1];
    EXPECT_EQ(error.object().value(QStringLiteral("error")).toString().toStdString(), c.mensaje) << c.linea;
    // The third line still gets its receipt, numbered 3, so reading stops for no more than the bad
    // line.
    EXPECT_EQ(l[2], conlinea(3, ejemplojson));
}

// `casos()` is called once, when the suite registers; the name lambda uses each case's `nombre` as
// it stands.
INSTANTIATE_TEST_SUITE_P(Liquidar, CajaMala, testing::ValuesIn(casos()),
                         [](const testing::TestParamInfo<casocaja> &i) { return i.param.nombre; });

// Just inside each limit of the children's allowances there is a receipt.
struct casolimite {
    const char *nombre;
    std::string linea;
    // Each piece must appear somewhere in the output; the fields inside a piece must come in
    // exactly this order and spacing.
    std::vector<std::string> renglones;  // pieces of the output line
};

class LimiteDeHijos : public testing::TestWithParam<casolimite> {};

TEST_P(LimiteDeHijos, DaRecibo)
{
    const casolimite &c = GetParam();
    // A single valid line at the edge: status 0 means a receipt was given and no error was raised.
    const ejecucion e = correr({"--locale", "es_AR"}, c.linea + "\n");
    EXPECT_EQ(e.estado, 0) << e.salida;
    for (const std::string &r : c.renglones) {
        EXPECT_NE(e.salida.find(r), std::string::npos) << r << " en " << e.salida;
    }
}

// Each value sits just inside a limit of `casos()`: 182 × 180 = 32760, 240 × 136 = 32640, 255 × 91
// = 23205, 45 × 720 = 32400, and 210 + 45 = 255. `-32768,5` rounds to -32768, still inside 16
// bits.
INSTANTIATE_TEST_SUITE_P(
    Liquidar, LimiteDeHijos,
    testing::Values(
        casolimite{"hijos_182_a_180_pesos", "{" + horassup + R"(,"hijos":true,"cantidadhijos":"182"})",
                   {R"("codigo": "1001", "cantidad": "182", "concepto": "Sal fam hijo", "columna": "haberes", "monto": "$ 32760")"}},
        casolimite{"hijos_240_a_136_pesos", "{" + cargo604 + R"(,"hijos":true,"cantidadhijos":"240"})",
                   {R"("codigo": "1001", "cantidad": "240", "concepto": "Sal fam hijo", "columna": "haberes", "monto": "$ 32640")"}},
        casolimite{"hijos_255_a_91_pesos", "{" + cargo604 + R"(,"antiguedad":4,"hijos":true,"cantidadhijos":"255"})",
                   {R"("codigo": "1001", "cantidad": "255", "concepto": "Sal fam hijo", "columna": "haberes", "monto": "$ 23205")"}},
        casolimite{"hijos_diferenciados_45", "{" + horassup + R"(,"hijosdisc":true,"cantidadhijosdisc":"45"})",
                   {R"("codigo": "1002", "cantidad": "45", "concepto": "Sal fam hijo diferenciado", "columna": "haberes", "monto": "$ 32400")"}},
        casolimite{"hijos_y_diferenciados_suman_255",
                   "{" + cargo604 +
                       R"(,"antiguedad":4,"hijos":true,"cantidadhijos":"210","hijosdisc":true,"cantidadhijosdisc":"45"})",
                   {R"("codigo": "1001", "cantidad": "210", "concepto": "Sal fam hijo", "columna": "haberes", "monto": "$ 19110")",
                    R"("codigo": "1003", "cantidad": "255", "concepto": "Familia numerosa", "columna": "haberes", "monto": "$ 3")"}},
        casolimite{"km_32767", "{" + horassup + R"(,"transporte":true,"cantkm":"32767"})", {R"("codigo": "029", "cantidad": "", "concepto": "transporte por KM", "columna": "haberes", "monto": "$ 234,61")"}},
        casolimite{"puntos_menos_32768_por_redondeo", "{" + cargo604 + R"(,"punbas":"-32768,5"})",
                   {R"("codigo": "001", "cantidad": "1", "concepto": "Asign. de la categoría", "columna": "haberes", "monto": "$-27659,4688")"}}),
    [](const testing::TestParamInfo<casolimite> &i) { return std::string(i.param.nombre); });

}  // namespace
