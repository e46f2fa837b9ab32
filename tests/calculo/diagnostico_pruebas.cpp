// Why the official receipt does not agree: the data under which it comes out
// to the cent, found by trying the changes of one datum and then of two.
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "ayudas.h"
#include "calculo/diagnostico.h"

namespace pruebas {
namespace {

using cambios = std::map<std::string, std::string>;

// The bound of the count only: a busy machine must not stop the search early.
limitesbusqueda sinapuro()
{
    limitesbusqueda l;
    l.tiempo = std::chrono::minutes(5);
    return l;
}

cambios cambiosde(const candidato &c)
{
    cambios m;
    for (const cambio &k : c.cambios()) {
        m[std::string(k.clave)] = k.valor;
    }
    return m;
}

// The worked example's teacher paid as though one datum, or two, were held
// otherwise: the official receipt is that receipt in cents, worked out from
// the pay rules (15 % of 2655,5386 is 398,33079; one child adds 91; …).
struct casodiagnostico {
    const char *nombre;
    datosingreso (*datos)();
    std::vector<montocobrado> cobrado;
    cambios esperados;     // the changes of the first candidate
    const char *palabras;  // the first candidate in words
};

datosingreso horasmedio12()
{
    datosingreso d = elegirhoras(basecalculo::horasmedio, "12");
    elegirtramo(d, 4);
    d.Iosper = true;
    d.APORTEJUB = true;
    return d;
}

const std::vector<casodiagnostico> &tabla()
{
    static const std::vector<casodiagnostico> t{
        {"antiguedad_entre_2_y_5_anos", asesorpedagogico,
         {{"001", "2655,54"}, {"010", "398,33"}, {"084", "165,00"}, {"113", "100,00"}, {"188", "213,77"},
          {"505", "98,03"}, {"502", "522,82"}, {"haberes", "3532,64"}, {"descuentos", "620,85"},
          {"liquido", "2911,79"}},
         {{"antiguedad", "3"}},
         "Con antigüedad «Entre 2 y 5 años» (15 %) en lugar de «Entre 5 y 7 años» (30 %), todas las líneas "
         "coinciden: así te liquidaron."},
        {"zona_desfavorable", asesorpedagogico,
         {{"001", "2655,54"}, {"010", "796,66"}, {"078", "1062,22"}, {"084", "165,00"}, {"113", "100,00"},
          {"188", "316,01"}, {"505", "144,91"}, {"502", "772,87"}, {"haberes", "5095,42"}, {"descuentos", "917,78"},
          {"liquido", "4177,64"}},
         {{"zona", "2"}},
         "Con zona «Desfavorable» (40 %) en lugar de ninguna, todas las líneas coinciden: así te liquidaron."},
        {"un_hijo", asesorpedagogico,
         {{"001", "2655,54"}, {"010", "796,66"}, {"084", "165"}, {"113", "100"}, {"188", "241,65"}, {"1001", "91"},
          {"505", "110,82"}, {"502", "591,02"}, {"liquido", "3348,02"}},
         {{"hijos", "true"}, {"cantidadhijos", "1"}},
         "Con 1 hijo en lugar de 0, todas las líneas coinciden: así te liquidaron."},
        {"dos_dias_de_inasistencia", asesorpedagogico,
         {{"001", "2655,54"}, {"010", "796,66"}, {"188", "241,65"}, {"440", "120,83"}, {"505", "107,19"},
          {"502", "571,68"}, {"liquido", "3159,15"}},
         {{"dinasist", "2"}},
         "Con 2 días de inasistencia en lugar de 0, todas las líneas coinciden: así te liquidaron."},
        {"descuento_sidep", asesorpedagogico,
         {{"332", "77,18"}, {"descuentos", "779,01"}, {"liquido", "3179,84"}},
         {{"SIDEP", "true"}},
         "Con el descuento SIDEP, todas las líneas coinciden: así te liquidaron."},
        {"solo_el_liquido_sin_sidep", asesorpedagogico,
         {{"liquido", "3179,84"}},
         {{"SIDEP", "true"}},
         "Con el descuento SIDEP, todas las líneas coinciden: así te liquidaron."},
        {"catorce_horas_en_lugar_de_doce", horasmedio12,
         {{"001", "764,94"}, {"010", "229,48"}, {"188", "69,61"}, {"505", "31,92"}, {"502", "170,25"},
          {"liquido", "861,87"}},
         {{"numerohorasmed", "14"}},
         "Con 14 horas de nivel medio en lugar de 12, todas las líneas coinciden: así te liquidaron."},
        {"par_antiguedad_y_un_hijo", asesorpedagogico,
         {{"001", "2655,54"}, {"010", "398,33"}, {"084", "165,00"}, {"113", "100,00"}, {"188", "213,77"},
          {"1001", "136,00"}, {"505", "98,03"}, {"502", "522,82"}, {"haberes", "3668,64"}, {"descuentos", "620,85"},
          {"liquido", "3047,79"}},
         {{"antiguedad", "3"}, {"hijos", "true"}, {"cantidadhijos", "1"}},
         "Con antigüedad «Entre 2 y 5 años» (15 %) en lugar de «Entre 5 y 7 años» (30 %) y con 1 hijo en lugar "
         "de 0, todas las líneas coinciden: así te liquidaron."},
    };
    return t;
}

class Diagnostico : public ::testing::TestWithParam<casodiagnostico> {};

TEST_P(Diagnostico, ElCambioVerdaderoEsElPrimero)
{
    const casodiagnostico &c = GetParam();
    datosingreso d = c.datos();
    d.cobrado = c.cobrado;
    const diagnostico dx = diagnosticar(d, coma, sinapuro());
    ASSERT_FALSE(dx.candidatos.empty());
    const candidato &primero = dx.candidatos.front();
    EXPECT_TRUE(primero.todas);
    EXPECT_EQ(cambiosde(primero), c.esperados);
    EXPECT_EQ(enpalabras(primero), c.palabras);
    EXPECT_TRUE(dx.completo);
    EXPECT_GT(dx.probados, 0);
    // The candidate's data give the official receipt.
    datosingreso comprobado = primero.datos;
    comprobado.cobrado = c.cobrado;
    const resultadocalculo r = liquidar(comprobado);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    EXPECT_EQ(r.rec.comparado->discrepancias(), 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, Diagnostico, ::testing::ValuesIn(tabla()), pornombre{});

TEST(Diagnostico, LoQueExplicaSonLasLineasQueNoCoincidian)
{
    datosingreso d = asesorpedagogico();
    d.cobrado = tabla()[0].cobrado;
    const diagnostico dx = diagnosticar(d, coma, sinapuro());
    ASSERT_FALSE(dx.candidatos.empty());
    // 001, 084 and 113 agreed already; seniority moves the rest.
    EXPECT_EQ(dx.candidatos.front().explica,
              (std::vector<std::string>{"010", "188", "505", "502", "haberes", "descuentos", "liquido"}));
}

TEST(Diagnostico, SinExplicacionNingunCandidatoLasExplicaTodas)
{
    // 1234,56 for 001 is no position of the catalogue at 0,8441 a point, and
    // no count nor bracket makes a net pay of ten pesos.
    datosingreso d = asesorpedagogico();
    d.cobrado = std::vector<montocobrado>{{"001", "1234,56"}, {"liquido", "10"}};
    const diagnostico dx = diagnosticar(d, coma, sinapuro());
    EXPECT_TRUE(dx.completo);
    for (const candidato &c : dx.candidatos) {
        EXPECT_FALSE(c.todas) << enpalabras(c);
    }
}

TEST(Diagnostico, UnReciboQueCoincideNoSeBusca)
{
    datosingreso d = asesorpedagogico();
    d.cobrado = std::vector<montocobrado>{{"001", "2655,54"}, {"liquido", "3257,02"}};
    const diagnostico dx = diagnosticar(d, coma, sinapuro());
    EXPECT_TRUE(dx.candidatos.empty());
    EXPECT_EQ(dx.probados, 0);
}

TEST(Diagnostico, UnaCuotaNoCalculadaAquiExplicaElLiquido)
{
    // The union's dues, 50 pesos, are a line this program does not compute:
    // carried in the deductions, the net pay of 3207,02 agrees with no search.
    datosingreso d = asesorpedagogico();
    d.cobrado = std::vector<montocobrado>{{"560", "50"}, {"descuentos", "751,83"}, {"liquido", "3207,02"}};
    const resultadocalculo r = liquidar(d);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    EXPECT_EQ(r.rec.comparado->discrepancias(), 0);
    EXPECT_TRUE(diagnosticar(d, coma, sinapuro()).candidatos.empty());

    // With SIDEP also charged (77,18), the search finds it beside the dues.
    d.cobrado = std::vector<montocobrado>{{"560", "50"}, {"liquido", "3129,84"}};
    const diagnostico dx = diagnosticar(d, coma, sinapuro());
    ASSERT_FALSE(dx.candidatos.empty());
    EXPECT_TRUE(dx.candidatos.front().todas);
    EXPECT_EQ(cambiosde(dx.candidatos.front()), (cambios{{"SIDEP", "true"}}));
}

TEST(Diagnostico, SeDetieneEnSuLimiteYLoDice)
{
    datosingreso d = asesorpedagogico();
    d.cobrado = std::vector<montocobrado>{{"001", "1234,56"}, {"liquido", "10"}};
    limitesbusqueda l = sinapuro();
    l.recibos = 100;
    const diagnostico dx = diagnosticar(d, coma, l);
    EXPECT_FALSE(dx.completo);
    EXPECT_EQ(dx.probados, 100);
}

TEST(Diagnostico, LasVariacionesCambianUnDatoCadaUna)
{
    const std::vector<variacion> vs = variaciones(asesorpedagogico(), coma);
    // Eleven other brackets, four zones, 310 other positions, …
    const auto cuantas = [&](std::string_view dato) {
        return std::count_if(vs.begin(), vs.end(), [&](const variacion &v) { return v.dato == dato; });
    };
    EXPECT_EQ(cuantas("antiguedad"), 11);
    EXPECT_EQ(cuantas("zona"), 4);
    EXPECT_EQ(cuantas("codigocargo"), 310);
    EXPECT_EQ(cuantas("Iosper"), 1);
    EXPECT_EQ(cuantas("dinasist"), 10);
    EXPECT_EQ(cuantas("hijos"), 8);
}

}  // namespace
}  // namespace pruebas
