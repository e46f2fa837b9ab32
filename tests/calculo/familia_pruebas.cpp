// Family allowances (1001, 1002, 1003, 1010) and the absence adjustment 440.
#include <gtest/gtest.h>

#include "ayudas.h"

namespace pruebas {
namespace {

struct casohijos {
    const char *nombre;
    const char *remuneracion;  // put on line 001: every other amount is zero
    // The text typed in the children box. It is read rounding half to even, so the case "2,5"
    // expects a count of 2.
    const char *hijos;
    const char *cantidad;  // the count shown on line 1001
    // The expected total, which is the count times the rate. For example, 2 children above 2400
    // give 2 × 136 = 272.
    const char *imphijos;
};

class SalarioPorHijo : public ::testing::TestWithParam<casohijos> {};

// The rate per child depends on the remuneration: 180 up to and including 2400, 136 above that up
// to and including 3600, and 91 above 3600. Each edge is checked exactly at the limit and one
// ten-thousandth past it.
TEST_P(SalarioPorHijo, TasaSegunLaRemuneracion)
{
    const casohijos &c = GetParam();
    mesa m;
    // Only the basic amount is set, so the remuneration the rate depends on is exactly this value.
    m.liq.impbasico = imp(c.remuneracion);
    // The children box must be ticked. Another test shows that a typed count is ignored when it is
    // not.
    m.datos.hijos = true;
    m.datos.cantidadhijos = c.hijos;
    contexto ctx = m.ctx();
    calcularFamilia(ctx);
    // numhijos is compared as text, so the same case string checks both the stored count and the
    // quantity printed on the line.
    EXPECT_EQ(std::to_string(m.liq.numhijos), c.cantidad);
    EXPECT_EQ(m.liq.imphijos, imp(c.imphijos));
    // Exactly one 1001 line is expected, even when the count is zero, in which case its amount is
    // $ 0.
    EXPECT_EQ(lineasde(m.grilla, "1001"),
              std::vector<renglon>{haber("1001", c.cantidad, "Sal fam hijo", pesos(c.imphijos))});
}

// Worked cases: 182 children at 180 give 32760, 240 at 136 give 32640, and 255 at 91 give 23205.
// The last one uses 255, the largest count a byte holds.
INSTANTIATE_TEST_SUITE_P(
    Casos, SalarioPorHijo,
    ::testing::Values(casohijos{"hasta_2400_exacto_a_180", "2400", "2", "2", "360"},
                      casohijos{"apenas_mas_de_2400_a_136", "2400.0001", "2", "2", "272"},
                      casohijos{"hasta_3600_exacto_a_136", "3600", "2", "2", "272"},
                      casohijos{"apenas_mas_de_3600_a_91", "3600.0001", "2", "2", "182"},
                      casohijos{"cero_hijos_linea_en_cero", "1000", "0", "0", "0"},
                      casohijos{"medio_hijo_redondea_a_par", "1000", "2,5", "2", "360"},
                      casohijos{"182_hijos_a_180", "1000", "182", "182", "32760"},
                      casohijos{"240_hijos_a_136", "3000", "240", "240", "32640"},
                      casohijos{"255_hijos_a_91", "5000", "255", "255", "23205"}),
    pornombre{});

// Children and children with disability together are an unsigned 8-bit
// count: 255 is the most, 256 is refused.
struct casotope {
    const char *nombre;
    const char *hijos;
    // The count typed in the box for children with disability. It is added to hijos before the 255
    // limit is checked.
    const char *hijosdisc;
    const char *total;  // quantity of line 1003, or "" when refused
};

class TopeDeHijos : public ::testing::TestWithParam<casotope> {};

TEST_P(TopeDeHijos, LaSumaDeLasDosCuentas)
{
    const casotope &c = GetParam();
    mesa m;
    m.liq.impbasico = imp("5000");  // 91 a child
    m.datos.hijos = true;
    m.datos.cantidadhijos = c.hijos;
    // Both boxes are ticked, so both counts enter the sum that is checked against 255.
    m.datos.hijosdisc = true;
    m.datos.cantidadhijosdisc = c.hijosdisc;
    contexto ctx = m.ctx();
    // An empty total marks a case that must be refused. The test then expects errorentrada and
    // returns before the normal checks.
    if (*c.total == '\0') {
        try {
            calcularFamilia(ctx);
            // This line is reached only if calcularFamilia returned without throwing for a sum of
            // 256.
            ADD_FAILURE() << c.hijos << " + " << c.hijosdisc << " se aceptaron";
        } catch (const errorentrada &e) {
            // The message names the disability field and quotes its count as typed, so the field
            // blamed is the second one, whose addition passes 255.
            EXPECT_EQ(e.what(), std::string("\"Hijos Diferenc\": \"") + c.hijosdisc +
                                    "\" está fuera de rango: hijos e hijos diferenciados suman 256, más de 255");
        }
        return;
    }
    calcularFamilia(ctx);
    const auto numerosa = lineasde(m.grilla, "1003");
    // ASSERT stops the test before numerosa[0] is indexed when no 1003 line was emitted.
    ASSERT_EQ(numerosa.size(), 1u);
    EXPECT_EQ(numerosa[0], haber("1003", c.total, "Familia numerosa", "$ 3"));
    EXPECT_EQ(m.liq.impfamnum, imp("3"));
}

// 210 + 45 = 255 is accepted and 211 + 45 = 256 is refused. 255 + 1 shows the limit holds when one
// count alone is already at the byte maximum, and 255 + 0 shows that a zero second count is
// accepted.
INSTANTIATE_TEST_SUITE_P(Casos, TopeDeHijos,
                         ::testing::Values(casotope{"210_y_45_suman_255", "210", "45", "255"},
                                           casotope{"255_y_0_suman_255", "255", "0", "255"},
                                           casotope{"254_y_1_suman_255", "254", "1", "255"},
                                           casotope{"211_y_45_suman_256", "211", "45", ""},
                                           casotope{"255_y_1_suman_256", "255", "1", ""}),
                         pornombre{});

// Every earnings amount computed before the family allowances counts toward
// the rate, except transport; the absence adjustment is not subtracted.
struct casoremuneracion {
    const char *nombre;
    // A pointer to a member of liquidacion, so one test body can put the amount into each earnings
    // field in turn.
    importe liquidacion::*monto;
    // The expected per-child rate for one child: 136 when the field counts toward the
    // remuneration, and 180 when it is left out, since nothing else then exceeds 2400.
    int tasa;
};

class RemuneracionFamiliar : public ::testing::TestWithParam<casoremuneracion> {};

// Each case puts 2400.0001 into a single field, just over the 180 limit, so the rate reveals
// whether that field was added to the remuneration.
TEST_P(RemuneracionFamiliar, QueMontosCuentan)
{
    mesa m;
    // .* assigns the member chosen by the case, on m.liq.
    m.liq.*GetParam().monto = imp("2400.0001");
    m.datos.hijos = true;
    m.datos.cantidadhijos = "1";
    contexto ctx = m.ctx();
    calcularFamilia(ctx);
    EXPECT_EQ(m.liq.imphijos, importe::desdeentero(GetParam().tasa));
}

// Transport and the absence adjustment both leave the rate at 180. Each of the other twelve fields
// moves it to 136.
INSTANTIATE_TEST_SUITE_P(
    Casos, RemuneracionFamiliar,
    ::testing::Values(casoremuneracion{"basico", &liquidacion::impbasico, 136},
                      casoremuneracion{"comp_basico", &liquidacion::impcompbas, 136},
                      casoremuneracion{"adicional", &liquidacion::impadic, 136},
                      casoremuneracion{"productividad_014", &liquidacion::impproduct, 136},
                      casoremuneracion{"jornada", &liquidacion::impjornada, 136},
                      casoremuneracion{"tarea_diferenciada", &liquidacion::imptardif, 136},
                      casoremuneracion{"antiguedad", &liquidacion::impantig, 136},
                      casoremuneracion{"plus", &liquidacion::impplus, 136},
                      casoremuneracion{"adicional_para_minimo", &liquidacion::impminimo, 136},
                      casoremuneracion{"zona", &liquidacion::impzona, 136},
                      casoremuneracion{"incentivo", &liquidacion::impincentivo, 136},
                      casoremuneracion{"negro", &liquidacion::impnegro, 136},
                      casoremuneracion{"transporte_no_cuenta", &liquidacion::imptransp, 180},
                      casoremuneracion{"reajuste_no_resta", &liquidacion::descreajuste, 180}),
    pornombre{});

// With a basic of 2400.0001 and an adjustment of 1, subtracting would give 2399.0001 and a rate of
// 180. Getting 136 shows the adjustment is not subtracted.
TEST(RemuneracionFamiliar, ElReajusteNoSeResta)
{
    mesa m;
    m.liq.impbasico = imp("2400.0001");
    m.liq.descreajuste = imp("1");
    m.datos.hijos = true;
    m.datos.cantidadhijos = "1";
    contexto ctx = m.ctx();
    calcularFamilia(ctx);
    EXPECT_EQ(m.liq.imphijos, importe::desdeentero(136));
}

// One full set of family inputs, with every line calcularFamilia is expected to emit, in order.
struct casofamilia {
    const char *nombre;
    bool hijos;
    const char *cantidadhijos;
    bool hijosdisc;
    const char *cantidadhijosdisc;
    bool conyuge;
    std::vector<renglon> esperadas;
    const char *suma;  // lines 1001, 1002, 1003 and 1010 together
};

class Familia : public ::testing::TestWithParam<casofamilia> {};

// With a basic of 1000, the cases show 180 per child on 1001, 720 per child with disability on
// 1002, a fixed 3 on 1003 and 15 for the spouse on 1010.
TEST_P(Familia, LineasFamiliares)
{
    const casofamilia &c = GetParam();
    mesa m;
    m.liq.impbasico = imp("1000");
    m.datos.hijos = c.hijos;
    m.datos.cantidadhijos = c.cantidadhijos;
    m.datos.hijosdisc = c.hijosdisc;
    m.datos.cantidadhijosdisc = c.cantidadhijosdisc;
    m.datos.conyuge = c.conyuge;
    contexto ctx = m.ctx();
    calcularFamilia(ctx);
    // The whole list of emitted lines is compared, so an extra line, a missing line or a different
    // order fails the case.
    EXPECT_EQ(m.emitidas(), c.esperadas);
    // The four amount fields must add up to the sum of the lines. For example, 360 + 720 + 3 =
    // 1083.
    EXPECT_EQ(m.liq.imphijos + m.liq.imphijosdisc + m.liq.impfamnum + m.liq.impconyuge, imp(c.suma));
}

// In these cases 1003 appears when the two ticked boxes count three or more children together (2 +
// 1, 3, 45), and not for 2. An unticked box is ignored whatever its count, so "nada" raises no
// error for "abc". A ticked box with 0 still emits its line at $ 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, Familia,
    ::testing::Values(
        casofamilia{"dos_hijos_y_uno_diferenciado_familia_numerosa",
                    true,
                    "2",
                    true,
                    "1",
                    false,
                    {haber("1001", "2", "Sal fam hijo", "$ 360"),
                     haber("1002", "1", "Sal fam hijo diferenciado", "$ 720"),
                     haber("1003", "3", "Familia numerosa", "$ 3")}, "1083"},
        casofamilia{"dos_hijos_solos_no_es_numerosa", true, "2", false, "0", false,
                    {haber("1001", "2", "Sal fam hijo", "$ 360")}, "360"},
        casofamilia{"tres_diferenciados_numerosa",
                    false,
                    "0",
                    true,
                    "3",
                    false,
                    {haber("1002", "3", "Sal fam hijo diferenciado", "$ 2160"),
                     haber("1003", "3", "Familia numerosa", "$ 3")}, "2163"},
        casofamilia{"hijos_sin_tildar_no_cuentan", false, "5", true, "2", false,
                    {haber("1002", "2", "Sal fam hijo diferenciado", "$ 1440")}, "1440"},
        casofamilia{"diferenciados_sin_tildar_no_cuentan", true, "2", false, "7", false,
                    {haber("1001", "2", "Sal fam hijo", "$ 360")}, "360"},
        casofamilia{"solo_conyuge", false, "0", false, "0", true, {haber("1010", "", "Sal fam Cony", "$ 15")}, "15"},
        casofamilia{"cero_diferenciados_linea_en_cero", false, "0", true, "0", false,
                    {haber("1002", "0", "Sal fam hijo diferenciado", "$ 0")}, "0"},
        casofamilia{"45_diferenciados_el_mayor",
                    false,
                    "0",
                    true,
                    "45",
                    false,
                    {haber("1002", "45", "Sal fam hijo diferenciado", "$ 32400"),
                     haber("1003", "45", "Familia numerosa", "$ 3")}, "32403"},
        casofamilia{"todo",
                    true,
                    "1",
                    true,
                    "2",
                    true,
                    {haber("1001", "1", "Sal fam hijo", "$ 180"),
                     haber("1002", "2", "Sal fam hijo diferenciado", "$ 1440"),
                     haber("1003", "3", "Familia numerosa", "$ 3"), haber("1010", "", "Sal fam Cony", "$ 15")}, "1638"},
        casofamilia{"nada", false, "abc", false, "abc", false, {}, "0"}),
    pornombre{});

// The typed days of absence, the adjustment amount already computed, and the lines expected from
// it.
struct casoreajuste {
    const char *nombre;
    const char *dinasist;
    const char *descreajuste;
    std::vector<renglon> esperadas;
};

class LineaDeReajuste : public ::testing::TestWithParam<casoreajuste> {};

TEST_P(LineaDeReajuste, SoloSiHayReajuste)
{
    mesa m;
    m.datos.dinasist = GetParam().dinasist;
    m.liq.descreajuste = imp(GetParam().descreajuste);
    contexto ctx = m.ctx();
    calcularFamilia(ctx);
    EXPECT_EQ(m.emitidas(), GetParam().esperadas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LineaDeReajuste,
    ::testing::Values(casoreajuste{"dos_dias", "2", "35", {descuento("440", "2", "Reajuste cod. 188", "$ 35")}},
                      casoreajuste{"dias_tal_como_se_tipearon", "3,0", "52.5",
                                   {descuento("440", "3,0", "Reajuste cod. 188", "$ 52,5")}},
                      casoreajuste{"sin_reajuste_sin_linea", "0", "0", {}},
                      casoreajuste{"reajuste_negativo_sin_linea", "2", "-19.1235", {}}),
    pornombre{});

// Runs the whole calculation. Here the adjustment is computed, not set: with a plus of 70 and two
// days of absence it comes to 35, and the total deductions equal that 35.
TEST(Familia, DosDiasDeInasistenciaConPlusDe70)
{
    // No base points and a comp. básico of 999.9997: a plus of 69.999979, so 70.
    datosingreso d = cargotipeado("0", "1184,6934");
    d.dinasist = "2";
    const resultadocalculo r = liquidar(d);
    // On a refused input this stops and prints the calculation's message instead of checking an
    // empty receipt.
    ASSERT_TRUE(r.ok()) << r.mensaje;
    // Checks the plus first, because the expected 35 rests on it being exactly 70.
    ASSERT_EQ(r.rec.liq.impplus, imp("70"));
    EXPECT_EQ(r.rec.liq.descreajuste, imp("35"));
    const auto linea = lineasde(r.rec.grilla, "440");
    EXPECT_EQ(linea, std::vector<renglon>{descuento("440", "2", "Reajuste cod. 188", "$ 35")});
    EXPECT_EQ(r.rec.liq.totdescuentos, imp("35"));
}

}  // namespace
}  // namespace pruebas
