// Earnings from the points of a position: 001, 002, the two 052 lines and 016.
#include <gtest/gtest.h>

#include <vector>

#include "ayudas.h"

namespace pruebas {
namespace {

// A position typed as text (basic points, comp. básico, full-day, extension and
// differentiated-task points) with the position lines expected from it.
struct casopuntos {
    const char *nombre;
    const char *punbas;
    const char *compbas;
    const char *jorcom;
    const char *proljor;
    const char *tardif;
    std::vector<renglon> esperadas;  // lines 001, 002, 052 and 016, in order
};

class PuntosDelCargo : public ::testing::TestWithParam<casopuntos> {};

// Basic, comp. básico and task points are worth 0.8441 each (1234 give 1041.6194, 170 give
// 143.497, 150 give 126.615), full-day and extension points 1.0317 (669 give 690.2073); basic
// points are rounded to a whole number, so " 1233,5 " matches 1234, while comp. básico 36.5 and
// task 0.0001 keep their fractions.
TEST_P(PuntosDelCargo, LineasDelCargo)
{
    const casopuntos &c = GetParam();
    const resultadocalculo r = liquidar(cargotipeado(c.punbas, c.compbas, c.jorcom, c.proljor, c.tardif));
    ASSERT_TRUE(r.ok()) << r.mensaje;
    std::vector<renglon> delcargo;
    // Only the position's own codes are kept, in receipt order, so other lines such as the plus do
    // not disturb the comparison.
    for (const renglon &l : lineas(r.rec.grilla)) {
        if (l.codigo == "001" || l.codigo == "002" || l.codigo == "052" || l.codigo == "016") {
            delcargo.push_back(l);
        }
    }
    EXPECT_EQ(delcargo, c.esperadas);
    // They come first on the receipt, 001 in slot 0.
    for (std::size_t i = 0; i < delcargo.size(); ++i) {
        EXPECT_EQ(r.rec.grilla.renglones[i], delcargo[i]);
    }
}

// Both extension-type lines share code 052 and differ only in their description.
const renglon jornada(std::string monto) { return haber("052", "", "Jornada completa", std::move(monto)); }
const renglon prolongacion(std::string monto) { return haber("052", "", "Prol. de Jornada", std::move(monto)); }

// The 002, 052 and 016 lines appear for any positive amount, even one point or 0.0001, and are
// left out at zero or below; 001 always appears, negative for -32768 points, and is written with
// no space after the $, unlike the others.
INSTANTIATE_TEST_SUITE_P(
    Casos, PuntosDelCargo,
    ::testing::Values(
        casopuntos{"cuatro_decimales", "1234", "0", "0", "0", "0",
                   {haber("001", "1", "Asign. de la categoría", "$1041,6194")}},
        casopuntos{"basico_y_comp_basico", "971", "170", "0", "0", "0",
                   {haber("001", "1", "Asign. de la categoría", "$819,6211"),
                    haber("002", "", "Comp. de Básico", "$ 143,497")}},
        casopuntos{"comp_basico_con_fraccion_redondea_el_double", "971", "36,5", "0", "0", "0",
                   {haber("001", "1", "Asign. de la categoría", "$819,6211"),
                    haber("002", "", "Comp. de Básico", "$ 30,8096")}},
        casopuntos{"comp_basico_cero_sin_linea", "971", "0", "0", "0", "0",
                   {haber("001", "1", "Asign. de la categoría", "$819,6211")}},
        casopuntos{"comp_basico_negativo_sin_linea", "971", "-5", "0", "0", "0",
                   {haber("001", "1", "Asign. de la categoría", "$819,6211")}},
        casopuntos{"solo_jornada_completa", "1942", "43", "669", "0", "0",
                   {haber("001", "1", "Asign. de la categoría", "$1639,2422"),
                    haber("002", "", "Comp. de Básico", "$ 36,2963"), jornada("$ 690,2073")}},
        casopuntos{"solo_prolongacion", "1740", "70", "0", "750", "0",
                   {haber("001", "1", "Asign. de la categoría", "$1468,734"),
                    haber("002", "", "Comp. de Básico", "$ 59,087"), prolongacion("$ 773,775")}},
        casopuntos{"ambas_muestran_la_suma", "971", "170", "155", "750", "0",
                   {haber("001", "1", "Asign. de la categoría", "$819,6211"),
                    haber("002", "", "Comp. de Básico", "$ 143,497"), jornada("$ 933,6885"),
                    prolongacion("$ 933,6885")}},
        casopuntos{"tarea_diferenciada", "1500", "101", "0", "0", "150",
                   {haber("001", "1", "Asign. de la categoría", "$1266,15"),
                    haber("002", "", "Comp. de Básico", "$ 85,2541"),
                    haber("016", "", "Tarea diferenciada", "$ 126,615")}},
        casopuntos{"tarea_diferenciada_17", "971", "170", "0", "0", "17",
                   {haber("001", "1", "Asign. de la categoría", "$819,6211"),
                    haber("002", "", "Comp. de Básico", "$ 143,497"),
                    haber("016", "", "Tarea diferenciada", "$ 14,3497")}},
        casopuntos{"puntos_con_espacios_y_decimales", " 1233,5 ", "0", "0", "0", "0",
                   {haber("001", "1", "Asign. de la categoría", "$1041,6194")}},
        casopuntos{"un_punto_de_comp_basico_da_linea", "971", "1", "0", "0", "0",
                   {haber("001", "1", "Asign. de la categoría", "$819,6211"),
                    haber("002", "", "Comp. de Básico", "$ 0,8441")}},
        casopuntos{"un_punto_de_jornada_da_linea", "971", "0", "1", "0", "0",
                   {haber("001", "1", "Asign. de la categoría", "$819,6211"), jornada("$ 1,0317")}},
        casopuntos{"un_punto_de_prolongacion_da_linea", "971", "0", "0", "1", "0",
                   {haber("001", "1", "Asign. de la categoría", "$819,6211"), prolongacion("$ 1,0317")}},
        casopuntos{"un_diezmilesimo_de_tarea_diferenciada_da_linea", "971", "0", "0", "0", "0,0001",
                   {haber("001", "1", "Asign. de la categoría", "$819,6211"),
                    haber("016", "", "Tarea diferenciada", "$ 0,0001")}},
        casopuntos{"el_mayor_entero_de_16_bits", "32767", "0", "0", "0", "0",
                   {haber("001", "1", "Asign. de la categoría", "$27658,6247")}},
        casopuntos{"el_menor_entero_de_16_bits", "-32768", "0", "0", "0", "0",
                   {haber("001", "1", "Asign. de la categoría", "$-27659,4688")}},
        casopuntos{"solo_basico", "3146", "0", "0", "0", "0",
                   {haber("001", "1", "Asign. de la categoría", "$2655,5386")}}),
    pornombre{});

// 155 full-day points give 159.9135 and 750 extension points 773.775; both 052 lines show their
// sum 933.6885.
TEST(PuntosDelCargo, LasDosLineasDe052SeCuentanUnaVez)
{
    const resultadocalculo r = liquidar(cargotipeado("971", "170", "155", "750"));
    ASSERT_TRUE(r.ok()) << r.mensaje;
    // The plus 0.07 × (819.6211 + 143.497 + 933.6885) = 132.7765 also takes the combined 052
    // amount once.
    const liquidacion &l = r.rec.liq;
    EXPECT_EQ(l.impjorcom, imp("159.9135"));
    EXPECT_EQ(l.impproljor, imp("773.775"));
    EXPECT_EQ(l.impjornada, imp("933.6885"));
    // 819.6211 + 143.497 + 933.6885 (once) + 268 + 18.76 + 100 + plus 132.7765.
    EXPECT_EQ(l.tothaberes, imp("2416.3431"));
}

// A line that is left out must also leave its amount at zero, since these amounts enter the plus
// and the totals.
TEST(PuntosDelCargo, SinLineaSuImporteEsCeroEnTodaBase)
{
    const resultadocalculo r = liquidar(cargotipeado("971", "0", "0", "0", "0"));
    ASSERT_TRUE(r.ok()) << r.mensaje;
    EXPECT_EQ(r.rec.liq.impcompbas, importe());
    EXPECT_EQ(r.rec.liq.imptardif, importe());
    EXPECT_EQ(r.rec.liq.impjornada, importe());

    // A negative comp. básico shows no line and counts nowhere.
    const resultadocalculo negativo = liquidar(cargotipeado("971", "-5", "0", "0", "-3"));
    ASSERT_TRUE(negativo.ok()) << negativo.mensaje;
    EXPECT_EQ(negativo.rec.liq.impcompbas, importe());
    EXPECT_EQ(negativo.rec.liq.imptardif, importe());
    // An equal plus with and without the negative entries shows that -5 and -3 add nothing to it.
    EXPECT_EQ(negativo.rec.liq.impplus, r.rec.liq.impplus);
}

}  // namespace
}  // namespace pruebas
