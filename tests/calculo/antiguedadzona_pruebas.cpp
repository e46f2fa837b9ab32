// Seniority (010) and zone (078): percentages of the base pay.
#include <gtest/gtest.h>

#include "ayudas.h"

namespace pruebas {
namespace {

// One seniority case: the four pay amounts as decimal text, the bracket to click, and the expected
// amount and lines.
struct casoantiguedad {
    const char *nombre;
    const char *basico;
    const char *compbas;
    const char *tardif;
    const char *jornada;
    int tramo;  // 0: never clicked
    const char *impantig;
    std::vector<renglon> esperadas;
};

class Antiguedad : public ::testing::TestWithParam<casoantiguedad> {};

// Each case loads the four amounts into the payroll, optionally clicks a bracket, runs the
// calculation, and checks both the stored seniority amount and the emitted lines.
TEST_P(Antiguedad, PorcentajeDeLaBase)
{
    const casoantiguedad &c = GetParam();
    mesa m;
    m.liq.impbasico = imp(c.basico);
    m.liq.impcompbas = imp(c.compbas);
    m.liq.imptardif = imp(c.tardif);
    m.liq.impjornada = imp(c.jornada);
    if (c.tramo > 0) {
        elegirtramo(m.datos, c.tramo);
    }
    contexto ctx = m.ctx();
    calcularAntiguedadYZona(ctx);
    EXPECT_EQ(m.liq.impantig, imp(c.impantig));
    EXPECT_EQ(m.emitidas(), c.esperadas);
}

// Examples: 1234.5678 × 15 % = 185.18517, kept to four decimals as 185.1852. The case
// tarea_diferenciada adds tardif to the base: (1000 + 126.615) × 30 % = 337.9845. A negative base
// keeps its sign: −546.3859 × 10 % → −54.6386.
INSTANTIATE_TEST_SUITE_P(
    Casos, Antiguedad,
    ::testing::Values(
        casoantiguedad{"redondeo_de_la_division", "1234.5678", "0", "0", "0", 3, "185.1852",
                       {haber("010", "15 %", "Antigüedad", "$ 185,1852")}},
        casoantiguedad{"horas_mas_de_24_anos", "655.6631", "0", "0", "0", 12, "786.7957",
                       {haber("010", "120 %", "Antigüedad", "$ 786,7957")}},
        casoantiguedad{"tarea_diferenciada_en_la_base", "1000", "0", "126.615", "0", 4, "337.9845",
                       {haber("010", "30 %", "Antigüedad", "$ 337,9845")}},
        casoantiguedad{"sin_tramo_sin_linea", "1000", "100", "0", "500", 0, "0", {}},
        casoantiguedad{"base_negativa", "-546.3859", "0", "0", "0", 2, "-54.6386",
                       {haber("010", "10 %", "Antigüedad", "$ -54,6386")}}),
    pornombre{});

// Percentage and text are set directly, without elegirtramo. The quantity column shows the text
// porcantig, while the amount uses the number: 1000 × 15 = 150.
TEST(Antiguedad, LaCantidadEsElTextoMostradoYElImporteUsaElPorcentaje)
{
    mesa m;
    m.liq.impbasico = imp("1000");
    m.datos.porantig = 15;
    m.datos.porcantig = "15 %";
    contexto ctx = m.ctx();
    calcularAntiguedadYZona(ctx);
    EXPECT_EQ(m.liq.porantig, 15);
    EXPECT_EQ(m.emitidas(), std::vector<renglon>{haber("010", "15 %", "Antigüedad", "$ 150")});
}

// Every bracket as a click on its option leaves it, and what it pays on a base
// of 1600 (001 = 1000, 002 = 100, full day and extension 500).
struct casotramo {
    const char *nombre;
    int tramo;
    int porantig;
    const char *porcantig;
    const char *impantig;
    const char *monto;  // "" when there is no line 010
};

class TramosDeAntiguedad : public ::testing::TestWithParam<casotramo> {};

// elegirtramo sets antiguedad, porantig and porcantig together. The base is 1000 + 100 + 500 =
// 1600.
TEST_P(TramosDeAntiguedad, PorcentajeTextoEImporte)
{
    const casotramo &c = GetParam();
    mesa m;
    m.liq.impbasico = imp("1000");
    m.liq.impcompbas = imp("100");
    m.liq.impjornada = imp("500");
    elegirtramo(m.datos, c.tramo);
    EXPECT_EQ(m.datos.antiguedad, c.tramo);
    EXPECT_EQ(m.datos.porantig, c.porantig);
    EXPECT_EQ(m.datos.porcantig, c.porcantig);
    contexto ctx = m.ctx();
    calcularAntiguedadYZona(ctx);
    EXPECT_EQ(m.liq.porantig, c.porantig);
    EXPECT_EQ(m.liq.impantig, imp(c.impantig));
    std::vector<renglon> esperadas;
    if (*c.monto != '\0') {
        esperadas.push_back(haber("010", c.porcantig, "Antigüedad", c.monto));
    }
    EXPECT_EQ(m.emitidas(), esperadas);
}

// Each bracket's amount is 1600 times its percentage; for example, bracket 10 gives 1600 × 100 % =
// 1600.
INSTANTIATE_TEST_SUITE_P(
    LosDoce, TramosDeAntiguedad,
    ::testing::Values(casotramo{"menos_de_1_ano", 1, 0, "0 %", "0", ""},
                      casotramo{"entre_1_y_2_anos", 2, 10, "10 %", "160", "$ 160"},
                      casotramo{"entre_2_y_5_anos", 3, 15, "15 %", "240", "$ 240"},
                      casotramo{"entre_5_y_7_anos", 4, 30, "30 %", "480", "$ 480"},
                      casotramo{"entre_7_y_10_anos", 5, 40, "40 %", "640", "$ 640"},
                      casotramo{"entre_10_y_12_anos", 6, 50, "50 %", "800", "$ 800"},
                      casotramo{"entre_12_y_15_anos", 7, 60, "60 %", "960", "$ 960"},
                      casotramo{"entre_15_y_17_anos", 8, 70, "70 %", "1120", "$ 1120"},
                      casotramo{"entre_17_y_20_anos", 9, 80, "80 %", "1280", "$ 1280"},
                      casotramo{"entre_20_y_22_anos", 10, 100, "100 %", "1600", "$ 1600"},
                      casotramo{"entre_22_y_24_anos", 11, 110, "110 %", "1760", "$ 1760"},
                      casotramo{"mas_de_24_anos", 12, 120, "120 %", "1920", "$ 1920"}),
    pornombre{});

struct casozona {
    const char *nombre;
    int zona;
    int porzona;
    const char *impzona;
    const char *cantidad;  // "" when there is no line 078
};

class Zona : public ::testing::TestWithParam<casozona> {};

TEST_P(Zona, PorcentajeDeLaBaseSinLaAntiguedad)
{
    const casozona &c = GetParam();
    mesa m;
    m.liq.impbasico = imp("1000");
    m.liq.impcompbas = imp("100");
    m.liq.impjornada = imp("500");
    elegirtramo(m.datos, 3);
    m.datos.zona = c.zona;
    contexto ctx = m.ctx();
    calcularAntiguedadYZona(ctx);
    EXPECT_EQ(m.liq.porzona, c.porzona);
    EXPECT_EQ(m.liq.impzona, imp(c.impzona));
    std::vector<renglon> esperadas{haber("010", "15 %", "Antigüedad", "$ 240")};
    if (*c.cantidad != '\0') {
        // The zone line's amount is the expected amount written with pesos, such as "$ 320".
        esperadas.push_back(haber("078", c.cantidad, "As. por zona", pesos(c.impzona)));
    }
    EXPECT_EQ(m.emitidas(), esperadas);
}

INSTANTIATE_TEST_SUITE_P(Casos, Zona,
                         ::testing::Values(casozona{"sin_zona", -1, 0, "0", ""}, casozona{"comun", 0, 0, "0", ""},
                                           casozona{"alejada", 1, 20, "320", "20 %"},
                                           casozona{"desfavorable", 2, 40, "640", "40 %"},
                                           casozona{"muy_desfavorable", 3, 80, "1280", "80 %"},
                                           casozona{"inhospita", 4, 120, "1920", "120 %"},
                                           casozona{"indice_desconocido", 5, 0, "0", ""}),
                         pornombre{});

}  // namespace
}  // namespace pruebas
