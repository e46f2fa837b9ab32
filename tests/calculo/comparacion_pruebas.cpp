// The computed receipt beside the official one: pairing by code, the
// difference paid minus computed, agreement under one cent.
#include <gtest/gtest.h>

#include "ayudas.h"
#include "calculo/comparacion.h"

namespace pruebas {
namespace {

// One compared row as expected: its key, the computed amount, the difference
// and whether it agrees, amounts written as in the pay rules.
struct esperada {
    // The amounts are written with '.' and read by imp. coincide is the expected agreement of this
    // one row.
    const char *clave;
    const char *calculado;
    const char *diferencia;
    bool coincide;
};

struct casocomparacion {
    const char *nombre;
    // A builder function rather than a value, so each run starts from fresh input before cobrado
    // is added.
    datosingreso (*datos)();
    std::vector<montocobrado> cobrado;
    std::vector<esperada> renglones;  // the compared lines, in this order
    std::vector<esperada> totales;    // the compared totals
    // The number of compared rows and totals expected to disagree.
    int discrepancias;
    // The net-pay difference the comparison reports; the cases show it taken from the "liquido"
    // total when one is typed, and otherwise from the compared lines.
    const char *diferencialiquido;
};

// The official receipt of the worked example, typed in cents.
std::vector<montocobrado> reciboejemplo(const char *antiguedad = "796,66")
{
    return {{"001", "2655,54"},    {"010", antiguedad}, {"084", "165"},        {"113", "100"},
            {"188", "241,65"},     {"505", "110,82"},   {"502", "591,02"},     {"haberes", "3958,85"},
            {"descuentos", "701,83"}, {"liquido", "3257,02"}};
}

// Secondary hours typed as -10 with the compensation fund: line 512 is negative.
datosingreso horasnegativas()
{
    datosingreso d = elegirhoras(basecalculo::horasmedio, "-10");
    d.cajacomp = true;
    return d;
}

const std::vector<casocomparacion> &tabla()
{
    // Built once and kept static, so ValuesIn gets a vector that outlives the instantiation. Each
    // difference is paid minus computed: 2655.54 − 2655.5386 = 0.0014. A difference of ±0.01
    // disagrees, while −0.0099 agrees. With "liquido" typed, its −0.0019 is reported even when 010
    // is 10 off. Without it, the line differences combine: 50 + 0.0014 = 50.0014. A deduction
    // subtracts, so 10.0033 on 502 gives −10.0033, and −0.0041 − (−0.0015) = −0.0026. A code the
    // calculation lacks gets computed 0 and sorts after the computed lines. An empty amount is
    // left uncompared.
    static const std::vector<casocomparacion> t{
        {"ejemplo_igual_al_centavo", asesorpedagogico, reciboejemplo(),
         {{"001", "2655.5386", "0.0014", true},
          {"010", "796.6616", "-0.0016", true},
          {"084", "165", "0", true},
          {"113", "100", "0", true},
          {"188", "241.654", "-0.004", true},
          {"505", "110.8156", "0.0044", true},
          {"502", "591.0167", "0.0033", true}},
         {{"haberes", "3958.8542", "-0.0042", true},
          {"descuentos", "701.8323", "-0.0023", true},
          {"liquido", "3257.0219", "-0.0019", true}},
         0, "-0.0019"},
        {"antiguedad_diez_pesos_menos", asesorpedagogico, reciboejemplo("786,66"),
         {{"001", "2655.5386", "0.0014", true},
          {"010", "796.6616", "-10.0016", false},
          {"084", "165", "0", true},
          {"113", "100", "0", true},
          {"188", "241.654", "-0.004", true},
          {"505", "110.8156", "0.0044", true},
          {"502", "591.0167", "0.0033", true}},
         {{"haberes", "3958.8542", "-0.0042", true},
          {"descuentos", "701.8323", "-0.0023", true},
          {"liquido", "3257.0219", "-0.0019", true}},
         1, "-0.0019"},
        {"un_centavo_menos_no_coincide", asesorpedagogico, {{"001", "2655,5286"}},
         {{"001", "2655.5386", "-0.01", false}}, {}, 1, "-0.01"},
        {"un_centavo_mas_no_coincide", asesorpedagogico, {{"001", "2655,5486"}},
         {{"001", "2655.5386", "0.01", false}}, {}, 1, "0.01"},
        {"menos_de_un_centavo_coincide", asesorpedagogico, {{"001", "2655,5287"}},
         {{"001", "2655.5386", "-0.0099", true}}, {}, 0, "-0.0099"},
        {"codigo_que_el_calculo_no_tiene_va_al_final", asesorpedagogico, {{"078", "50"}, {"001", "2655,54"}},
         {{"001", "2655.5386", "0.0014", true}, {"078", "0", "50", false}}, {}, 1, "50.0014"},
        {"linea_calculada_sin_monto_no_se_compara", asesorpedagogico, {{"010", "796,66"}, {"001", ""}},
         {{"010", "796.6616", "-0.0016", true}}, {}, 0, "-0.0016"},
        {"solo_el_liquido", asesorpedagogico, {{"liquido", "3257,02"}},
         {}, {{"liquido", "3257.0219", "-0.0019", true}}, 0, "-0.0019"},
        {"descuento_de_mas_baja_el_liquido", asesorpedagogico, {{"502", "601,02"}},
         {{"502", "591.0167", "10.0033", false}}, {}, 1, "-10.0033"},
        {"linea_negativa_512", horasnegativas, {{"512", "-26,31"}, {"001", "-546,39"}},
         {{"001", "-546.3859", "-0.0041", true}, {"512", "-26.3085", "-0.0015", true}}, {}, 0, "-0.0026"},
        {"linea_negativa_512_sin_signo", horasnegativas, {{"512", "26,31"}},
         {{"512", "-26.3085", "52.6185", false}}, {}, 1, "-52.6185"},
    };
    return t;
}

class Comparacion : public ::testing::TestWithParam<casocomparacion> {};

// ASSERT_TRUE returns from this helper when the row has no paid amount, so *f.cobrado is never
// read on an empty one. It also checks that diferencia() is exactly cobrado − calculado.
void comprobar(const filacomparacion &f, const esperada &e)
{
    SCOPED_TRACE(e.clave);
    EXPECT_EQ(f.clave, e.clave);
    ASSERT_TRUE(f.comparada());
    EXPECT_EQ(f.calculado, imp(e.calculado));
    EXPECT_EQ(f.diferencia(), imp(e.diferencia));
    EXPECT_EQ(*f.cobrado - f.calculado, f.diferencia());
    EXPECT_EQ(f.coincide(), e.coincide);
}

// Drops the rows that were not compared, then matches the rest in order against the case's list.
// The totals are matched the same way through j, and ASSERT_LT stops a read past the expected
// totals.
TEST_P(Comparacion, PagadoMenosCalculado)
{
    const casocomparacion &c = GetParam();
    datosingreso d = c.datos();
    d.cobrado = c.cobrado;
    const resultadocalculo r = liquidar(d);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    ASSERT_TRUE(r.rec.comparado);
    const comparacion &k = *r.rec.comparado;
    std::vector<const filacomparacion *> comparadas;
    for (const filacomparacion &f : k.renglones) {
        if (f.comparada()) {
            comparadas.push_back(&f);
        }
    }
    ASSERT_EQ(comparadas.size(), c.renglones.size());
    for (std::size_t i = 0; i < comparadas.size(); ++i) {
        comprobar(*comparadas[i], c.renglones[i]);
    }
    std::size_t j = 0;
    for (const filacomparacion &t : k.totales) {
        if (t.comparada()) {
            ASSERT_LT(j, c.totales.size());
            comprobar(t, c.totales[j++]);
        }
    }
    EXPECT_EQ(j, c.totales.size());
    EXPECT_EQ(k.discrepancias(), c.discrepancias);
    EXPECT_EQ(k.diferencialiquido(), imp(c.diferencialiquido));
}

INSTANTIATE_TEST_SUITE_P(Casos, Comparacion, ::testing::ValuesIn(tabla()), pornombre{});

struct casoerror {
    const char *nombre;
    std::vector<montocobrado> cobrado;
    const char *mensaje;
};

class ComparacionMala : public ::testing::TestWithParam<casoerror> {};

// Here one bad typed amount turns the whole liquidation into an error whose message names the key
// and repeats the typed text. The test at the end of the file shows the lenient path instead.
TEST_P(ComparacionMala, EsErrorDelCalculoConLaClaveYElTexto)
{
    datosingreso d = asesorpedagogico();
    d.cobrado = GetParam().cobrado;
    const resultadocalculo r = liquidar(d);
    EXPECT_EQ(r.resultado, resultadocalculo::estado::error);
    EXPECT_EQ(r.mensaje, GetParam().mensaje);
}

// The cases cover text that is not a number, five decimals where four are allowed, thousands
// groups not of three digits, a doubled "$", a key that is neither a receipt code nor a total,
// results out of range, and a repeated code.
INSTANTIATE_TEST_SUITE_P(
    Casos, ComparacionMala,
    ::testing::Values(
        casoerror{"monto_que_no_es_numero", {{"010", "786,66"}, {"001", "2655,5x"}},
                  "\"cobrado 001\": \"2655,5x\" no es un número"},
        casoerror{"cinco_decimales", {{"001", "2655,53861"}},
                  "\"cobrado 001\": \"2655,53861\" tiene más de cuatro decimales"},
        casoerror{"miles_mal_agrupados", {{"liquido", "32.57,02"}},
                  "\"cobrado liquido\": \"32.57,02\" no es un número"},
        casoerror{"dos_signos_pesos", {{"liquido", "$$ 3257,02"}},
                  "\"cobrado liquido\": \"$$ 3257,02\" no es un número"},
        casoerror{"clave_que_no_es_codigo", {{"sindicato", "10"}},
                  "\"cobrado\": \"sindicato\" no es un código del recibo ni haberes, descuentos o liquido"},
        casoerror{"diferencia_fuera_de_rango", {{"001", "-922337203685477"}},
                  "\"cobrado 001\": \"-922337203685477\" da una diferencia fuera de rango"},
        // However the three lines are placed, two fall in one column.
        casoerror{"total_fuera_de_rango",
                  {{"560", "900000000000000"}, {"561", "900000000000000"}, {"562", "900000000000000"}},
                  "\"cobrado 561\": \"900000000000000\" da un total fuera de rango"},
        casoerror{"codigo_repetido", {{"010", "1"}, {"010", "2"}},
                  "\"cobrado\": \"010\" aparece más de una vez"}),
    pornombre{});

// Amounts typed as the official receipt prints them.
struct casoimpreso {
    const char *nombre;
    const char *texto;
    const char *importe;
    // The locale's decimal separator handed to formatonumeros. With ',', the cases still read
    // "2655.54" as a decimal point.
    char decimal;
};

class ImporteImpreso : public ::testing::TestWithParam<casoimpreso> {};

TEST_P(ImporteImpreso, SeLeeExacto)
{
    const casoimpreso &c = GetParam();
    // The cases show "$", spaces around and after it, thousands dots, and a minus before or after
    // "$" all accepted.
    EXPECT_EQ(leerimportecobrado(c.texto, formatonumeros{c.decimal}, "cobrado 001"), imp(c.importe));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ImporteImpreso,
    ::testing::Values(casoimpreso{"miles_y_coma", "2.655,54", "2655.54", ','},
                      casoimpreso{"pesos_y_espacio", "$ 2.655,54", "2655.54", ','},
                      casoimpreso{"pesos_pegado", "$2655,5386", "2655.5386", ','},
                      casoimpreso{"espacios_alrededor", "  $  2655,54  ", "2655.54", ','},
                      casoimpreso{"millones", "1.002.655,54", "1002655.54", ','},
                      casoimpreso{"negativo_antes_del_signo", "-$ 26,31", "-26.31", ','},
                      casoimpreso{"negativo_despues_del_signo", "$ -26,31", "-26.31", ','},
                      casoimpreso{"punto_decimal_sin_coma", "2655.54", "2655.54", ','},
                      casoimpreso{"cuatro_decimales", "2655,5386", "2655.5386", ','},
                      casoimpreso{"locale_de_punto", "$ 2655.54", "2655.54", '.'}),
    pornombre{});

TEST(Comparacion, CodigoNoCalculadoAquiVaEnLosTotales)
{
    // The union's dues, 50 pesos, in the deductions: the totals given agree.
    datosingreso d = asesorpedagogico();
    d.cobrado = std::vector<montocobrado>{
        {"001", "$ 2.655,54"}, {"560", "50"}, {"descuentos", "751,83"}, {"liquido", "3.207,02"}};
    const resultadocalculo r = liquidar(d);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    const comparacion &k = *r.rec.comparado;
    const filacomparacion &cuota = k.renglones.back();
    EXPECT_EQ(cuota.clave, "560");
    EXPECT_EQ(cuota.concepto, "no calculada aquí");
    EXPECT_FALSE(cuota.calculable);
    EXPECT_FALSE(cuota.enrecibo);
    EXPECT_EQ(cuota.col, columna::descuentos);
    EXPECT_EQ(*cuota.cobrado, imp("50"));
    EXPECT_EQ(k.totales[1].calculado, imp("751.8323"));
    EXPECT_EQ(k.totales[1].nocalculadas, imp("50"));
    EXPECT_EQ(k.totales[2].calculado, imp("3207.0219"));
    EXPECT_EQ(k.totales[2].diferencia(), imp("-0.0019"));
    EXPECT_EQ(k.discrepancias(), 0);
    EXPECT_EQ(k.diferencialiquido(), imp("-0.0019"));
}

TEST(Comparacion, CodigoNoCalculadoEnHaberesSiLosTotalesLoDicen)
{
    // An earning of 100 not computed here: the earnings total says which column.
    datosingreso d = asesorpedagogico();
    // 4058.85 is the receipt's 3958.85 plus the 100, which is what puts code 999 in the earnings
    // column and makes the computed total 3958.8542 + 100 = 4058.8542.
    d.cobrado = std::vector<montocobrado>{{"999", "100"}, {"haberes", "4058,85"}};
    const resultadocalculo r = liquidar(d);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    const comparacion &k = *r.rec.comparado;
    EXPECT_EQ(k.renglones.back().col, columna::haberes);
    EXPECT_EQ(k.totales[0].calculado, imp("4058.8542"));
    EXPECT_TRUE(k.totales[0].coincide());
}

TEST(Comparacion, SinMontosNoHayComparacion)
{
    // With no amounts typed, comparado stays empty, so nothing is compared or shown.
    const resultadocalculo r = liquidar(asesorpedagogico());
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.rec.comparado);
}

TEST(Comparacion, CadaLineaUnaVezConSuConceptoYSuDetalle)
{
    // Both 052 lines show the sum of the two supplements, 155 × 1.0317 +
    // 100 × 1.0317 = 263.0835: one amount to compare.
    datosingreso d = todaslaslineas();
    d.cobrado = std::vector<montocobrado>{{"052", "263,08"}};
    const resultadocalculo r = liquidar(d, coma, true);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    const comparacion &k = *r.rec.comparado;
    EXPECT_EQ(k.renglones.size(), 25u);  // 26 lines, 052 twice
    const auto f = std::find_if(k.renglones.begin(), k.renglones.end(),
                                [](const filacomparacion &x) { return x.clave == "052"; });
    ASSERT_NE(f, k.renglones.end());
    EXPECT_EQ(f->concepto, "Jornada completa");
    EXPECT_EQ(f->calculado, imp("263.0835"));
    EXPECT_EQ(f->detalle, "155 ptos × 1,0317 + 100 ptos × 1,0317");
    EXPECT_TRUE(f->coincide());
}

TEST(Comparacion, LeidaSinRigorMarcaElMontoMaloYSigue)
{
    const resultadocalculo r = liquidar(asesorpedagogico());
    ASSERT_TRUE(r.ok());
    // Called directly with false as the last argument. The bad amount stays as a row carrying its
    // error and is not compared. Only 010, 10 off, counts as a discrepancy, so the error row adds
    // none.
    const comparacion k = comparar(r.rec.grilla, r.rec.liq,
                                   {{"001", "2655,5x"}, {"gremio", "1"}, {"078", ""}, {"010", "786,66"}}, coma, false);
    EXPECT_FALSE(k.renglones[0].comparada());
    EXPECT_EQ(k.renglones[0].error, "\"cobrado 001\": \"2655,5x\" no es un número");
    // A code added by hand stays as a row to fill in, after the receipt's lines.
    EXPECT_EQ(k.renglones.back().clave, "078");
    EXPECT_FALSE(k.renglones.back().enrecibo);
    EXPECT_EQ(k.discrepancias(), 1);
}

TEST(Comparacion, ConPuntoDecimal)
{
    datosingreso d = asesorpedagogico();
    d.cobrado = std::vector<montocobrado>{{"010", "786.66"}};
    const resultadocalculo r = liquidar(d, punto);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    EXPECT_EQ(r.rec.comparado->renglones[1].diferencia(), imp("-10.0016"));
    EXPECT_EQ(r.rec.comparado->decimal, '.');
}

}  // namespace
}  // namespace pruebas
