// The fixed-sum lines 006, 014, 084 and 113.
#include <gtest/gtest.h>

#include "ayudas.h"

namespace pruebas {
namespace {

// Fixed amounts for a position, the decimal mark to print with, and the lines expected.
struct casosumas {
    const char *nombre;
    const char *impadic;
    const char *impincentivo;
    const char *impnegro;
    char decimal;
    std::vector<renglon> esperadas;
};

class SumasFijasDeCargo : public ::testing::TestWithParam<casosumas> {};

TEST_P(SumasFijasDeCargo, CantidadVaciaYProductividadDelSietePorCiento)
{
    const casosumas &c = GetParam();
    mesa m;
    m.datos.base = basecalculo::cargo;
    // The hour boxes are not read for a position.
    m.datos.numhorascod06 = m.datos.numhorasincen = m.datos.numhorascod113 = "abc";
    // The decimal mark chosen here applies to both the quantities and the amounts on the lines.
    m.formato = formatonumeros{c.decimal};
    m.liq.impadic = imp(c.impadic);
    m.liq.impincentivo = imp(c.impincentivo);
    m.liq.impnegro = imp(c.impnegro);
    contexto ctx = m.ctx();
    calcularSumasFijas(ctx);
    EXPECT_EQ(m.emitidas(), c.esperadas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SumasFijasDeCargo,
    ::testing::Values(
        casosumas{"adicional_403",
                  "403",
                  "165",
                  "100",
                  ',',
                  {haber("006", "", "Adic. Art 2 y 3 Dcrto 5863/05", "$ 403"),
                   haber("014", "0,7", "Product Dcrto 5863/05", "$ 28,21"),
                   haber("084", "", "Incentivo de Nación", "$ 165"), haber("113", "", "Negro de Nación", "$ 100")}},
        casosumas{"sin_incentivo_sin_linea_084",
                  "92",
                  "0",
                  "200",
                  ',',
                  {haber("006", "", "Adic. Art 2 y 3 Dcrto 5863/05", "$ 92"),
                   haber("014", "0,7", "Product Dcrto 5863/05", "$ 6,44"),
                   haber("113", "", "Negro de Nación", "$ 200")}},
        casosumas{"adicional_cero",
                  "0",
                  "0",
                  "100",
                  ',',
                  {haber("006", "", "Adic. Art 2 y 3 Dcrto 5863/05", "$ 0"),
                   haber("014", "0,7", "Product Dcrto 5863/05", "$ 0"),
                   haber("113", "", "Negro de Nación", "$ 100")}},
        casosumas{"locale_de_punto",
                  "324.3",
                  "330",
                  "200",
                  '.',
                  {haber("006", "", "Adic. Art 2 y 3 Dcrto 5863/05", "$ 324.3"),
                   haber("014", "0.7", "Product Dcrto 5863/05", "$ 22.701"),
                   haber("084", "", "Incentivo de Nación", "$ 330"), haber("113", "", "Negro de Nación", "$ 200")}}),
    pornombre{});

TEST(SumasFijas, ProductividadDeDiezHorasConCodigo06)
{
    // The lambda builds the entries and liquidates them in one expression, so the result can be
    // const.
    const resultadocalculo r = [] {
        datosingreso d = elegirhoras(basecalculo::horasmedio, "12");
        d.numhorascod06 = "10";
        return liquidar(d);
    }();
    ASSERT_TRUE(r.ok()) << r.mensaje;
    EXPECT_EQ(lineasde(r.rec.grilla, "006").at(0).monto, "$ 108,1");
    EXPECT_EQ(lineasde(r.rec.grilla, "014").at(0), haber("014", "0,7", "Product Dcrto 5863/05", "$ 7,567"));
}

}  // namespace
}  // namespace pruebas
