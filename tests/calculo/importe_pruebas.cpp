// Money: rounding from a double, exact sums, overflow and the amount text.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ayudas.h"

namespace pruebas {
namespace {

// The range of an importe in ten-thousandths, as the largest and smallest amount texts below show.
constexpr std::int64_t maximo = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t minimo = std::numeric_limits<std::int64_t>::min();

// A double in pesos and the ten-thousandths it must round to.
struct casodouble {
    const char *nombre;
    double pesos;
    std::int64_t diezmilesimos;
};

class ImporteDesdeDouble : public ::testing::TestWithParam<casodouble> {};

// desdedouble rounds pesos × 10000 to the nearest integer, with ties to even. 1.03125 gives
// 10312.5, which rounds to 10312; 1.09375 gives 10937.5, which rounds to 10938.
TEST_P(ImporteDesdeDouble, RedondeaAlDiezmilesimoMasCercanoEmpatesAPar)
{
    EXPECT_EQ(importe::desdedouble(GetParam().pesos).diezmilesimos(), GetParam().diezmilesimos);
}

// 3146 × 0.8441 keeps all four decimals, 2655.5386, rather than rounding to cents. 12 × 64.73 ×
// 0.8441 = 655.663116 rounds at the fifth decimal to 6556631. 562949953421312 is 2^49, so its
// ten-thousandths are exact.
INSTANTIATE_TEST_SUITE_P(
    Casos, ImporteDesdeDouble,
    ::testing::Values(
        casodouble{"empate_baja_a_par", 1.03125, 10312},
        casodouble{"empate_sube_a_par", 1.09375, 10938},
        casodouble{"empate_negativo_a_par", -1.03125, -10312},
        casodouble{"producto_de_tasa_sin_redondeo_a_centavos", 3146 * 0.8441, 26555386},
        casodouble{"producto_de_tasa_con_quinta_cifra", 12 * 64.73 * 0.8441, 6556631},
        casodouble{"cero_negativo_es_cero", -0.0, 0},
        casodouble{"grande_y_exacto", 562949953421312.0, 5629499534213120000},
        // The double nearest to it is -922337203685477.625, whose ten-thousandths
        // round to -2^63: the most negative amount still fits.
        casodouble{"el_menor", -922337203685477.5808, minimo}),
    pornombre{});

// A double in pesos that has no importe.
struct casodesborde {
    const char *nombre;
    double pesos;
};

class ImporteDesdeDoubleFueraDeRango : public ::testing::TestWithParam<casodesborde> {};

// Values past the int64 range of ten-thousandths, both infinities and NaN must throw
// desbordeimporte rather than wrap or saturate. 922337203685477.5808 is 2^63 ten-thousandths, one
// past the largest.
TEST_P(ImporteDesdeDoubleFueraDeRango, EsUnErrorNoUnaVuelta)
{
    EXPECT_THROW(importe::desdedouble(GetParam().pesos), desbordeimporte);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ImporteDesdeDoubleFueraDeRango,
    ::testing::Values(casodesborde{"dos_a_la_63_diezmilesimos", 922337203685477.5808},
                      casodesborde{"mil_billones", 1e15}, casodesborde{"menos_mil_billones", -1e15},
                      casodesborde{"infinito", std::numeric_limits<double>::infinity()},
                      casodesborde{"menos_infinito", -std::numeric_limits<double>::infinity()},
                      casodesborde{"no_es_numero", std::numeric_limits<double>::quiet_NaN()}),
    pornombre{});

TEST(Importe, LasSumasSonExactas)
{
    // 0.1 and 0.2 are not exact doubles; as money they are, and so is their sum.
    EXPECT_EQ((importe::desdedouble(0.1) + importe::desdedouble(0.2)).diezmilesimos(), 3000);
    // As doubles, 0.7 + 0.1 - 0.8 is not zero. Once each term is an importe, the result is exactly
    // zero.
    EXPECT_EQ((importe::desdedouble(0.7) + importe::desdedouble(0.1) - importe::desdedouble(0.8)).diezmilesimos(), 0);
    // imp reads the amount from text, so no double rounding is involved here.
    EXPECT_EQ((imp("2655.5386") - imp("0.0001")).diezmilesimos(), 26555385);
}

TEST(Importe, UnEnteroEsExacto)
{
    // desdeentero scales by 10000: 330 becomes 3300000 and -15 becomes -150000.
    EXPECT_EQ(importe::desdeentero(330).diezmilesimos(), 3300000);
    EXPECT_EQ(importe::desdeentero(-15).diezmilesimos(), -150000);
    // maximo / 1000 times 10000 exceeds the int64 range, so the conversion throws.
    EXPECT_THROW(importe::desdeentero(maximo / 1000), desbordeimporte);
}

TEST(Importe, PorUnEnteroEsExacto)
{
    // por multiplies the ten-thousandths by an integer: 12345678 × 15 = 185185170, which is
    // 18518.517.
    EXPECT_EQ(imp("1234.5678").por(15), imp("18518.517"));
    EXPECT_EQ(imp("-0.0001").por(120), imp("-0.012"));
}

// Each operation checks its range. Results one past either end throw, while results inside the
// range, however close, do not.
TEST(Importe, SumaRestaOProductoFueraDeRangoEsUnError)
{
    const importe tope = importe::desdediezmilesimos(maximo);
    const importe piso = importe::desdediezmilesimos(minimo);
    const importe uno = importe::desdediezmilesimos(1);
    EXPECT_THROW(tope + uno, desbordeimporte);
    EXPECT_THROW(piso - uno, desbordeimporte);
    EXPECT_THROW(piso + importe::desdediezmilesimos(-1), desbordeimporte);
    EXPECT_THROW(tope - importe::desdediezmilesimos(-1), desbordeimporte);
    // maximo / 100 × 120 exceeds maximo, so it throws.
    EXPECT_THROW(importe::desdediezmilesimos(maximo / 100).por(120), desbordeimporte);
    // Negating the smallest amount would need +2^63, which does not fit.
    EXPECT_THROW(piso.por(-1), desbordeimporte);
    EXPECT_EQ((tope - tope).diezmilesimos(), 0);
    // min + max = -2^63 + (2^63 - 1) = -1 ten-thousandth.
    EXPECT_EQ((piso + tope).diezmilesimos(), -1);
}

// Ten-thousandths, a decimal separator and the exact text expected.
struct casotexto {
    const char *nombre;
    std::int64_t diezmilesimos;
    char decimal;
    const char *texto;
};

class TextoImporte : public ::testing::TestWithParam<casotexto> {};

// textoimporte writes up to four decimals and drops trailing zeros, with no thousands grouping.
// When the fraction is zero, no separator is written.
TEST_P(TextoImporte, SinAgruparYSinCerosFinales)
{
    const casotexto &c = GetParam();
    EXPECT_EQ(textoimporte(importe::desdediezmilesimos(c.diezmilesimos), c.decimal), c.texto);
}

// Zeros inside the fraction are kept: 1000500 becomes "100,05" and 10 becomes "0,001". minimo is
// written with its full magnitude, 922337203685477,5808.
INSTANTIATE_TEST_SUITE_P(
    Casos, TextoImporte,
    ::testing::Values(casotexto{"cuatro_decimales", 10416194, ',', "1041,6194"},
                      casotexto{"entero_sin_separador", 2500000, ',', "250"},
                      casotexto{"un_decimal", 125000, ',', "12,5"},
                      casotexto{"dos_decimales", 1234500, ',', "123,45"},
                      casotexto{"cero", 0, ',', "0"},
                      casotexto{"cinco_cifras_enteras", 123456789, ',', "12345,6789"},
                      casotexto{"cero_interior_en_los_decimales", 1000500, ',', "100,05"},
                      casotexto{"medio", 5000, ',', "0,5"},
                      casotexto{"milesimo", 10, ',', "0,001"},
                      casotexto{"nueves", 999990000, ',', "99999"},
                      casotexto{"un_diezmilesimo", 1, ',', "0,0001"},
                      casotexto{"menos_un_diezmilesimo", -1, ',', "-0,0001"},
                      casotexto{"negativo", -35000, ',', "-3,5"},
                      casotexto{"millones_sin_puntos_de_miles", 12345678900000, ',', "1234567890"},
                      casotexto{"el_mayor", maximo, ',', "922337203685477,5807"},
                      casotexto{"el_menor", minimo, ',', "-922337203685477,5808"},
                      casotexto{"separador_punto", 125000, '.', "12.5"},
                      casotexto{"tres_decimales", 1234560, ',', "123,456"},
                      casotexto{"tres_decimales_con_cero_adelante", 120, ',', "0,012"},
                      casotexto{"cero_en_medio_de_los_decimales", 1203, ',', "0,1203"},
                      casotexto{"decimo_y_diezmilesimo", 1001, ',', "0,1001"}),
    pornombre{});

}  // namespace
}  // namespace pruebas
