// The decree additional, the national incentive and "Negro de Nación" for a
// position and for hours, and the base pay of hours.
#include <gtest/gtest.h>

#include "ayudas.h"

namespace pruebas {
namespace {

struct casoadic {
    const char *nombre;
    int tramo;  // 1..12, 0 for none
    const char *punbas;
    const char *jorcom;
    int impadic;
};

class AdicionalDeCargo : public ::testing::TestWithParam<casoadic> {};

// Every case types over the points with zero supplementary basic points, so only the base and
// full-day points choose the band. The step is set only when nonzero, so a zero case calls no
// elegirtramo at all.
TEST_P(AdicionalDeCargo, PorTramoYPuntos)
{
    const casoadic &c = GetParam();
    datosingreso d = cargotipeado(c.punbas, "0", c.jorcom);
    if (c.tramo > 0) {
        elegirtramo(d, c.tramo);
    }
    const resultadocalculo r = liquidar(d);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    EXPECT_EQ(r.rec.liq.impadic, importe::desdeentero(c.impadic));
    const auto linea = lineasde(r.rec.grilla, "006");
    ASSERT_EQ(linea.size(), 1u);
    EXPECT_EQ(linea[0], haber("006", "", "Adic. Art 2 y 3 Dcrto 5863/05", "$ " + std::to_string(c.impadic)));
}

// With step 3 the bands are: up to 971 pays 403, 972 to 1169 pays 207, 1170 to 1400 pays 276, 1401
// to 1942 pays 222, 1943 to 2220 pays 207, and 2221 and up pays 0. Each pair of cases probes both
// sides of one boundary, and negative points fall in the first band.
INSTANTIATE_TEST_SUITE_P(
    BordesDeLasBandas, AdicionalDeCargo,
    ::testing::Values(casoadic{"hasta_971", 3, "971", "0", 403}, casoadic{"desde_972", 3, "972", "0", 207},
                      casoadic{"hasta_1169", 3, "1169", "0", 207}, casoadic{"desde_1170", 3, "1170", "0", 276},
                      casoadic{"hasta_1400", 3, "1400", "0", 276}, casoadic{"desde_1401", 3, "1401", "0", 222},
                      casoadic{"hasta_1942", 3, "1942", "0", 222}, casoadic{"desde_1943", 3, "1943", "0", 207},
                      casoadic{"hasta_2220", 3, "2220", "0", 207}, casoadic{"desde_2221", 3, "2221", "0", 0},
                      casoadic{"puntos_negativos_en_la_primera", 3, "-5", "0", 403}),
    pornombre{});

// From 620 full-day points, step 4 has only two bands: 403 up to 971 and 437 from 972, so 1942
// still pays 437. With 619 or 600 points the step's ordinary bands apply (466 and 222), so the
// threshold here is 620, not the 600 of the incentive.
INSTANTIATE_TEST_SUITE_P(
    JornadaCompleta, AdicionalDeCargo,
    ::testing::Values(casoadic{"desde_620_hasta_971", 4, "971", "620", 403},
                      casoadic{"desde_620_desde_972", 4, "972", "620", 437},
                      casoadic{"desde_620_con_1942", 4, "1942", "620", 437},
                      casoadic{"619_usa_las_bandas_comunes", 4, "971", "619", 466},
                      casoadic{"600_usa_las_bandas_comunes", 4, "1942", "600", 222},
                      casoadic{"839_del_albergue", 5, "1782", "839", 460},
                      casoadic{"hasta_971_mas_de_24_anos", 12, "971", "659", 713}),
    pornombre{});

// The amount depends on the step as well as the band. No step pays like step 1 (92 at 1000
// points), and at 971 points it pays 268 against 288 for step 2. Step 8 moves from 328 at 1169 to
// 420 at 1170.
INSTANTIATE_TEST_SUITE_P(
    Tramos, AdicionalDeCargo,
    ::testing::Values(casoadic{"sin_tramo_es_menos_de_un_ano", 0, "1000", "0", 92},
                      casoadic{"menos_de_un_ano", 1, "1000", "0", 92},
                      casoadic{"sin_tramo_hasta_971", 0, "971", "0", 268},
                      casoadic{"entre_1_y_2_anos", 2, "971", "0", 288},
                      casoadic{"entre_7_y_10_desde_2221", 5, "2221", "0", 161},
                      casoadic{"entre_10_y_12_desde_1170", 6, "1170", "0", 288},
                      casoadic{"entre_12_y_15_hasta_971", 7, "971", "0", 539},
                      casoadic{"entre_15_y_17_baja_hasta_971", 8, "971", "0", 512},
                      casoadic{"entre_15_y_17_sube_en_1170", 8, "1170", "0", 420},
                      casoadic{"entre_15_y_17_banda_anterior", 8, "1169", "0", 328},
                      casoadic{"entre_17_y_20", 9, "1401", "0", 391},
                      casoadic{"entre_20_y_22", 10, "1943", "0", 357},
                      casoadic{"entre_22_y_24", 11, "1000", "0", 569},
                      casoadic{"mas_de_24_anos_desde_2221", 12, "3429", "0", 219},
                      casoadic{"mas_de_24_anos_jornada_desde_972", 12, "1000", "620", 587}),
    pornombre{});

// One incentive case: whether the incentive box is ticked, the full-day points, and the whole-peso
// incentive and "Negro de Nación" expected.
struct casoincentivo {
    const char *nombre;
    bool opincentivo;
    const char *jorcom;
    int impincentivo;
    int impnegro;
};

class IncentivoYNegroDeCargo : public ::testing::TestWithParam<casoincentivo> {};

TEST_P(IncentivoYNegroDeCargo, PorJornadaYCasilla)
{
    const casoincentivo &c = GetParam();
    datosingreso d = cargotipeado("971", "170", c.jorcom);
    d.opincentivo = c.opincentivo;
    const resultadocalculo r = liquidar(d);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    EXPECT_EQ(r.rec.liq.impincentivo, importe::desdeentero(c.impincentivo));
    EXPECT_EQ(r.rec.liq.impnegro, importe::desdeentero(c.impnegro));
    EXPECT_EQ(lineasde(r.rec.grilla, "084").size(), c.impincentivo > 0 ? 1u : 0u);
    EXPECT_EQ(lineasde(r.rec.grilla, "113").at(0).monto, "$ " + std::to_string(c.impnegro));
}

// From 600 full-day points both amounts double, 165 to 330 and 100 to 200, while 599 keeps the
// single amounts. "Negro de Nación" is paid whether or not the box is ticked.
INSTANTIATE_TEST_SUITE_P(
    Casos, IncentivoYNegroDeCargo,
    ::testing::Values(casoincentivo{"tildado_comun", true, "0", 165, 100},
                      casoincentivo{"tildado_jornada_620", true, "620", 330, 200},
                      casoincentivo{"sin_tildar_comun", false, "0", 0, 100},
                      casoincentivo{"sin_tildar_jornada_620", false, "620", 0, 200},
                      casoincentivo{"tildado_599", true, "599", 165, 100},
                      casoincentivo{"tildado_600_ya_es_jornada", true, "600", 330, 200},
                      casoincentivo{"sin_tildar_600", false, "600", 0, 200}),
    pornombre{});

// --- Hours. ---

struct casohoras {
    // Hour boxes are texts as typed, with a decimal comma. Expected working amounts are written
    // with a point, because imp() reads them with the point format.
    const char *nombre;
    basecalculo base;
    const char *horas;
    const char *cod06;
    const char *incen;
    const char *cod113;
    const char *impbasico;
    const char *impadic;
    const char *impincentivo;
    const char *impnegro;
    // Quantity texts of lines 006, 084 ("-" when the line is absent) and 113.
    const char *cantidad006;
    const char *cantidad084;
    const char *cantidad113;
    const char *impproduct = "0";  // line 014, 7 % of the additional
};

class Horas : public ::testing::TestWithParam<casohoras> {};

TEST_P(Horas, BasicoYSumasFijasConSusTopes)
{
    const casohoras &c = GetParam();
    // In the tables below each case puts its hours in one group, the base hours or the code 06,
    // incentive or code 113 hours, and leaves the others at "0", so each expected amount comes
    // from one box.
    datosingreso d = elegirhoras(c.base, c.horas);
    d.numhorascod06 = c.cod06;
    d.numhorasincen = c.incen;
    d.numhorascod113 = c.cod113;
    const resultadocalculo r = liquidar(d);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    const liquidacion &l = r.rec.liq;
    EXPECT_EQ(l.impbasico, imp(c.impbasico));
    EXPECT_EQ(l.impadic, imp(c.impadic));
    EXPECT_EQ(l.impincentivo, imp(c.impincentivo));
    EXPECT_EQ(l.impnegro, imp(c.impnegro));
    EXPECT_EQ(l.impproduct, imp(c.impproduct));

    EXPECT_EQ(lineasde(r.rec.grilla, "006").at(0).cantidad, c.cantidad006);
    const auto incentivo = lineasde(r.rec.grilla, "084");
    if (std::string_view(c.cantidad084) == "-") {
        EXPECT_TRUE(incentivo.empty());
    } else {
        ASSERT_EQ(incentivo.size(), 1u);
        EXPECT_EQ(incentivo[0].cantidad, c.cantidad084);
        EXPECT_EQ(incentivo[0].monto, pesos(c.impincentivo));
    }
    EXPECT_EQ(lineasde(r.rec.grilla, "113").at(0).cantidad, c.cantidad113);
}

constexpr basecalculo medio = basecalculo::horasmedio;
constexpr basecalculo superior = basecalculo::horassup;

// The base pay is hours times a per-hour rate with no cap: 12 hours give 655.6631 at middle level
// and 880.2275 at higher level, and -10 hours give -546.3859, kept negative.
INSTANTIATE_TEST_SUITE_P(
    Basico, Horas,
    ::testing::Values(casohoras{"doce_horas_medio", medio, "12", "0", "0", "0", "655.6631", "0", "0", "0", "0",
                                "-", "0"},
                      casohoras{"doce_horas_superior", superior, "12", "0", "0", "0", "880.2275", "0", "0", "0",
                                "0", "-", "0"},
                      casohoras{"horas_negativas", medio, "-10", "0", "0", "0", "-546.3859", "0", "0", "0", "0",
                                "-", "0"},
                      casohoras{"cero_horas", medio, "0", "0", "0", "0", "0", "0", "0", "0", "0", "-", "0"}),
    pornombre{});

INSTANTIATE_TEST_SUITE_P(
    Codigo06, Horas,
    ::testing::Values(
        casohoras{"medio_29_y_medio", medio, "0", "29,5", "0", "0", "0", "318.895", "0", "0", "29,5", "-", "0",
                  "22.3226"},
        casohoras{"medio_29_9_bajo_el_tope", medio, "0", "29,9", "0", "0", "0", "323.219", "0", "0", "29,9", "-",
                  "0", "22.6253"},
        casohoras{"medio_30_es_el_tope", medio, "0", "30", "0", "0", "0", "324.3", "0", "0", "30", "-", "0",
                  "22.701"},
        casohoras{"medio_30_con_decimal_muestra_el_tope", medio, "0", "30,0", "0", "0", "0", "324.3", "0", "0",
                  "30", "-", "0", "22.701"},
        casohoras{"medio_30_y_medio_sobre_el_tope", medio, "0", "30,5", "0", "0", "0", "324.3", "0", "0", "30",
                  "-", "0", "22.701"},
        casohoras{"medio_45", medio, "0", "45", "0", "0", "0", "324.3", "0", "0", "30", "-", "0", "22.701"},
        casohoras{"medio_12_y_medio_tal_cual", medio, "0", "12,5", "0", "0", "0", "135.125", "0", "0", "12,5",
                  "-", "0", "9.4588"},
        casohoras{"medio_10", medio, "0", "10", "0", "0", "0", "108.1", "0", "0", "10", "-", "0", "7.567"},
        casohoras{"superior_14", superior, "0", "14", "0", "0", "0", "151.34", "0", "0", "14", "-", "0",
                  "10.5938"},
        casohoras{"superior_14_9_bajo_el_tope", superior, "0", "14,9", "0", "0", "0", "161.069", "0", "0",
                  "14,9", "-", "0", "11.2748"},
        casohoras{"superior_15_es_el_tope", superior, "0", "15", "0", "0", "0", "162.15", "0", "0", "15", "-",
                  "0", "11.3505"},
        casohoras{"superior_15_y_medio_sobre_el_tope", superior, "0", "15,5", "0", "0", "0", "162.15", "0", "0",
                  "15", "-", "0", "11.3505"},
        casohoras{"superior_20", superior, "0", "20", "0", "0", "0", "162.15", "0", "0", "15", "-", "0",
                  "11.3505"},
        casohoras{"negativas_tal_cual", medio, "0", "-2", "0", "0", "0", "-21.62", "0", "0", "-2", "-", "0",
                  "-1.5134"}),
    pornombre{});

// The incentive is 11 per hour at middle level up to 30 hours and 13.75 per hour at higher level
// up to 24, so both caps give 330; 23.5 higher hours give 323.125. Zero or negative hours give no
// amount and no 084 line.
INSTANTIATE_TEST_SUITE_P(
    Incentivo, Horas,
    ::testing::Values(
        casohoras{"cero_sin_linea", superior, "0", "0", "0", "0", "0", "0", "0", "0", "0", "-", "0"},
        casohoras{"negativas_sin_linea", medio, "0", "0", "-5", "0", "0", "0", "0", "0", "0", "-", "0"},
        casohoras{"medio_10", medio, "0", "0", "10", "0", "0", "0", "110", "0", "0", "10", "0"},
        casohoras{"medio_29_9_bajo_el_tope", medio, "0", "0", "29,9", "0", "0", "0", "328.9", "0", "0", "29,9", "0"},
        casohoras{"medio_30_es_el_tope", medio, "0", "0", "30", "0", "0", "0", "330", "0", "0", "30", "0"},
        casohoras{"medio_30_y_medio_sobre_el_tope", medio, "0", "0", "30,5", "0", "0", "0", "330", "0", "0", "30",
                  "0"},
        casohoras{"medio_40", medio, "0", "0", "40", "0", "0", "0", "330", "0", "0", "30", "0"},
        casohoras{"superior_20", superior, "0", "0", "20", "0", "0", "0", "275", "0", "0", "20", "0"},
        casohoras{"superior_23_9_bajo_el_tope", superior, "0", "0", "23,9", "0", "0", "0", "328.625", "0", "0",
                  "23,9", "0"},
        casohoras{"superior_24_es_el_tope", superior, "0", "0", "24", "0", "0", "0", "330", "0", "0", "24", "0"},
        casohoras{"superior_24_y_medio_sobre_el_tope", superior, "0", "0", "24,5", "0", "0", "0", "330", "0", "0",
                  "24", "0"},
        casohoras{"superior_23_y_medio", superior, "0", "0", "23,5", "0", "0", "0", "323.125", "0", "0", "23,5",
                  "0"}),
    pornombre{});

// Code 113 pays 6.6666 per middle-level hour and 8.3333 per higher-level hour, so exactly 30 or 24
// hours stay just under 200 (199.998 and 199.9992). Hours past the cap pay exactly 200 and show
// the cap as quantity. Negative hours are not floored: -3 gives -19.9998.
INSTANTIATE_TEST_SUITE_P(
    Codigo113, Horas,
    ::testing::Values(
        casohoras{"medio_30_queda_bajo_200", medio, "0", "0", "0", "30", "0", "0", "0", "199.998", "0", "-", "30"},
        casohoras{"medio_29_9_bajo_el_tope", medio, "0", "0", "0", "29,9", "0", "0", "0", "199.3313", "0", "-",
                  "29,9"},
        casohoras{"medio_30_y_medio_sobre_el_tope", medio, "0", "0", "0", "30,5", "0", "0", "0", "200", "0", "-",
                  "30"},
        casohoras{"medio_31", medio, "0", "0", "0", "31", "0", "0", "0", "200", "0", "-", "30"},
        casohoras{"superior_24_queda_bajo_200", superior, "0", "0", "0", "24", "0", "0", "0", "199.9992", "0",
                  "-", "24"},
        casohoras{"superior_23_9_bajo_el_tope", superior, "0", "0", "0", "23,9", "0", "0", "0", "199.1659", "0",
                  "-", "23,9"},
        casohoras{"superior_24_y_medio_sobre_el_tope", superior, "0", "0", "0", "24,5", "0", "0", "0", "200", "0",
                  "-", "24"},
        casohoras{"superior_25", superior, "0", "0", "0", "25", "0", "0", "0", "200", "0", "-", "24"},
        casohoras{"superior_10", superior, "0", "0", "0", "10", "0", "0", "0", "83.333", "0", "-", "10"},
        casohoras{"negativas_sin_piso", medio, "0", "0", "0", "-3", "0", "0", "0", "-19.9998", "0", "-", "-3"}),
    pornombre{});

}  // namespace
}  // namespace pruebas
