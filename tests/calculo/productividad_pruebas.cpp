// Productivity plus (188), its reduction for absences, the contributions base,
// the minimum-pay supplement (172) and transport (029).
#include <gtest/gtest.h>

#include "ayudas.h"

namespace pruebas {
namespace {

// The worked example: a position of 1000 base points, 10 % seniority, no
// absence, the additional of "Menos de 1 año" and no incentive.
mesa ejemplominimo()
{
    // 844.1 matches 1000 points at 0.8441 a point, and 84.41 is 10 % of it; the amounts are set
    // directly, so every figure the tests expect can be checked by hand from these seven values.
    mesa m;
    m.datos.base = basecalculo::cargo;
    m.liq.ptsbasicos = 1000;
    m.liq.impbasico = imp("844.1");
    m.liq.impantig = imp("84.41");
    m.liq.impadic = imp("268");
    m.liq.impproduct = imp("18.76");
    m.liq.impnegro = imp("100");
    return m;
}

TEST(Productividad, EjemploDelAdicionalParaMinimo)
{
    // Plus = 0.07 × (844.1 + 84.41) = 64.9957; the base adds 268 and 18.76 to salary and plus,
    // giving 1280.2657; the estimate 0.196 × 993.5057 = 194.7271172 taken from the gross 1093.5057
    // leaves a net of 898.7785828, and 1510 less that net is the 611.2214 supplement.
    mesa m = ejemplominimo();
    contexto ctx = m.ctx();
    calcularProductividad(ctx);
    EXPECT_EQ(m.liq.impplus, imp("64.9957"));
    EXPECT_EQ(m.liq.descreajuste, importe());
    EXPECT_EQ(m.liq.baseaportes, imp("1280.2657"));
    EXPECT_EQ(m.liq.impminimo, imp("611.2214"));
    // The plus line carries the rate 7.0 as its quantity and comes before the 172 line, which has
    // no quantity.
    EXPECT_EQ(m.emitidas(), (std::vector<renglon>{haber("188", "7.0", "Plus Productividad", "$ 64,9957"),
                                                  haber("172", "", "Adic para mínimo", "$ 611,2214")}));
}

TEST(Productividad, ElPlusSiempreApareceAunqueSeaCero)
{
    mesa m;
    m.datos.base = basecalculo::horassup;
    contexto ctx = m.ctx();
    calcularProductividad(ctx);
    EXPECT_EQ(m.emitidas(), std::vector<renglon>{haber("188", "7.0", "Plus Productividad", "$ 0")});
}

TEST(Productividad, ElPlusSumaLasSeisLineasDeSalario)
{
    mesa m;
    m.datos.base = basecalculo::horasmedio;
    m.liq.impbasico = imp("100");
    m.liq.impcompbas = imp("200");
    m.liq.imptardif = imp("300");
    m.liq.impjornada = imp("400");
    m.liq.impantig = imp("500");
    // The six amounts add to 2100.0001, and 0.07 × 2100.0001 is 147.000007, so the expectation
    // holds only if the plus is rounded to four decimals.
    m.liq.impzona = imp("600.0001");
    // Not part of the plus.
    m.liq.impadic = imp("1000");
    m.liq.impincentivo = imp("1000");
    m.liq.impnegro = imp("1000");
    // Had any of these four amounts entered the plus, it would be at least 70 higher than the
    // expected 147.
    m.liq.impproduct = imp("1000");
    contexto ctx = m.ctx();
    calcularProductividad(ctx);
    EXPECT_EQ(m.liq.impplus, imp("147.0000"));
}

// One absence case, all as text: the days typed, the expected reduction and the expected
// contributions base.
struct casoreajuste {
    const char *nombre;
    const char *dias;
    const char *descreajuste;
    const char *baseaportes;  // 1000 and the plus of 70, less the reduction
};

class ReajustePorInasistencias : public ::testing::TestWithParam<casoreajuste> {};

// With a plus of 70, each whole day from 1 to 3 takes a quarter (17.5) off the base; anything
// above 3, even 3.0001, takes all 70; a fraction such as 1.5 and a negative count take nothing,
// while "2,0" and " 2 " read as 2.
TEST_P(ReajustePorInasistencias, ParteDelPlus)
{
    mesa m;
    m.datos.base = basecalculo::cargo;
    m.datos.dinasist = GetParam().dias;
    m.liq.impbasico = imp("1000");  // plus of 70
    contexto ctx = m.ctx();
    calcularProductividad(ctx);
    // The reductions expected below are fractions of this 70, so the test stops here if the plus
    // is not 70.
    ASSERT_EQ(m.liq.impplus, imp("70"));
    EXPECT_EQ(m.liq.descreajuste, imp(GetParam().descreajuste));
    EXPECT_EQ(m.liq.baseaportes, imp(GetParam().baseaportes));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ReajustePorInasistencias,
    ::testing::Values(casoreajuste{"cero_dias", "0", "0", "1070"}, casoreajuste{"un_dia_un_cuarto", "1", "17.5", "1052.5"},
                      casoreajuste{"dos_dias_la_mitad", "2", "35", "1035"},
                      casoreajuste{"tres_dias_tres_cuartos", "3", "52.5", "1017.5"},
                      casoreajuste{"tres_y_medio_todo", "3,5", "70", "1000"}, casoreajuste{"cuatro_todo", "4", "70", "1000"},
                      casoreajuste{"treinta_todo", "30", "70", "1000"}, casoreajuste{"uno_y_medio_nada", "1,5", "0", "1070"},
                      casoreajuste{"negativo_nada", "-2", "0", "1070"}, casoreajuste{"dos_con_decimal", "2,0", "35", "1035"},
                      casoreajuste{"dos_con_espacios", " 2 ", "35", "1035"},
                      casoreajuste{"apenas_mas_de_tres_todo", "3,0001", "70", "1000"}),
    pornombre{});

// 1.7857 × 0.07 is 0.124999, rounded to 0.1250; a quarter of it is 0.03125, exactly halfway, and
// the expected 0.0312 shows the tie goes to the even last digit rather than up.
TEST(ReajustePorInasistencias, UnCuartoRedondeaAPar)
{
    mesa m;
    m.datos.base = basecalculo::cargo;
    m.datos.dinasist = "1";
    m.liq.impbasico = imp("1.7857");  // plus 0.125 → 0.1250, a quarter of it is 0.03125
    contexto ctx = m.ctx();
    calcularProductividad(ctx);
    ASSERT_EQ(m.liq.impplus, imp("0.125"));
    EXPECT_EQ(m.liq.descreajuste, imp("0.0312"));
}

// A base and a points count, and whether the 172 line must appear for them.
struct casominimo {
    const char *nombre;
    basecalculo base;
    int ptsbasicos;
    bool conlinea;
};

class AdicionalParaMinimo : public ::testing::TestWithParam<casominimo> {};

TEST_P(AdicionalParaMinimo, SoloCargosEntre900Y1300Excluidos)
{
    mesa m = ejemplominimo();
    m.datos.base = GetParam().base;
    // The cast narrows the int to the 16-bit field; every value in the cases fits.
    m.liq.ptsbasicos = static_cast<std::int16_t>(GetParam().ptsbasicos);
    contexto ctx = m.ctx();
    calcularProductividad(ctx);
    EXPECT_EQ(m.liq.impminimo, GetParam().conlinea ? imp("611.2214") : importe());
    EXPECT_EQ(lineasde(m.grilla, "172").size(), GetParam().conlinea ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Casos, AdicionalParaMinimo,
                         ::testing::Values(casominimo{"900_no", basecalculo::cargo, 900, false},
                                           casominimo{"901_si", basecalculo::cargo, 901, true},
                                           casominimo{"1299_si", basecalculo::cargo, 1299, true},
                                           casominimo{"1300_no", basecalculo::cargo, 1300, false},
                                           casominimo{"horas_medio_nunca", basecalculo::horasmedio, 1000, false},
                                           casominimo{"horas_superior_nunca", basecalculo::horassup, 1000, false}),
                         pornombre{});

TEST(AdicionalParaMinimo, NetoDeExactamente1510NoDaLinea)
{
    // With no salary the contributions estimate is nothing and the net is
    // the incentive plus "Negro de Nación".
    mesa m;
    // The net is 1410 + 100 = 1510, which reaches the minimum exactly, so the supplement is zero
    // and no 172 line is written.
    m.datos.base = basecalculo::cargo;
    m.liq.ptsbasicos = 1000;
    m.liq.impincentivo = imp("1410");
    m.liq.impnegro = imp("100");
    contexto ctx = m.ctx();
    calcularProductividad(ctx);
    EXPECT_EQ(m.liq.impminimo, importe());
    EXPECT_TRUE(lineasde(m.grilla, "172").empty());

    // Same entries with the incentive 0.0001 lower, so the net is 1509.9999 and the supplement
    // 0.0001.
    mesa apenas = m;
    // The copy still holds the first run's emitted lines; emptying the grid makes the 172 lookup
    // see only the second run.
    apenas.grilla = grillarecibo{};
    apenas.liq.impincentivo = imp("1409.9999");
    contexto ctx2 = apenas.ctx();
    calcularProductividad(ctx2);
    EXPECT_EQ(apenas.liq.impminimo, imp("0.0001"));
    // Even the smallest positive supplement gets its own line.
    EXPECT_EQ(lineasde(apenas.grilla, "172").at(0).monto, "$ 0,0001");
}

TEST(AdicionalParaMinimo, LaZonaEntraEnLosAportesPeroNoEnElBruto)
{
    mesa m = ejemplominimo();
    m.liq.impzona = imp("168.82");  // 20 % of 844.1
    contexto ctx = m.ctx();
    // Against the worked example the base grows by 168.82 + 11.8174 = 180.6374, exactly 1.07 ×
    // zone, so the estimate stays 194.7271172; only the gross grows, by the extra plus 11.8174,
    // and the supplement falls from 611.2214 to 599.404.
    calcularProductividad(ctx);
    // plus = 0.07 × 1097.33 = 76.8131; base = 1097.33 + 268 + 18.76 + 76.8131 = 1460.9031;
    // z = 1.07 × 168.82 = 180.6374; estimate = 0.196 × (1460.9031 − 286.76 − 180.6374);
    // gross = 844.1 + 84.41 + 76.8131 + 100 = 1105.3231.
    EXPECT_EQ(m.liq.impplus, imp("76.8131"));
    EXPECT_EQ(m.liq.baseaportes, imp("1460.9031"));
    // net = 1105.3231 − 194.7271171... = 910.5959828..., supplement 1510 − net.
    EXPECT_EQ(m.liq.impminimo, imp("599.404"));
}

// One transport case: kilometres as typed and the expected amount as text; the same text, passed
// through pesos, is the expected line amount.
struct casotransporte {
    const char *nombre;
    const char *km;
    const char *imptransp;
};

class Transporte : public ::testing::TestWithParam<casotransporte> {};

// The rate is 0.781376 a kilometre (100 km give 78.1376, 300 give 234.4128) and the amount is
// capped at 234.61 from 301 km on; there is no floor, so negative kilometres give negative
// amounts, and kilometres are first rounded to a whole number with ties to even (0.5 to 0, 1.5 to
// 2).
TEST_P(Transporte, PorKilometroHastaElTope)
{
    mesa m;
    m.datos.base = basecalculo::horasmedio;
    m.datos.transporte = true;
    m.datos.cantkm = GetParam().km;
    contexto ctx = m.ctx();
    calcularProductividad(ctx);
    EXPECT_EQ(m.liq.imptransp, imp(GetParam().imptransp));
    // With transport ticked, exactly one 029 line is emitted, even for 0 km, and it carries no
    // quantity.
    EXPECT_EQ(lineasde(m.grilla, "029"),
              std::vector<renglon>{haber("029", "", "transporte por KM", pesos(GetParam().imptransp))});
}

INSTANTIATE_TEST_SUITE_P(Casos, Transporte,
                         ::testing::Values(casotransporte{"cero_km_linea_en_cero", "0", "0"},
                                           casotransporte{"un_km", "1", "0.7814"},
                                           casotransporte{"cien_km", "100", "78.1376"},
                                           casotransporte{"trescientos_km", "300", "234.4128"},
                                           casotransporte{"trescientos_uno_km_tope", "301", "234.61"},
                                           casotransporte{"mil_km_tope", "1000", "234.61"},
                                           casotransporte{"el_mayor_entero", "32767", "234.61"},
                                           casotransporte{"el_menor_entero", "-32768", "-25604.1288"},
                                           casotransporte{"medio_km_redondea_a_cero", "0,5", "0"},
                                           casotransporte{"km_y_medio_redondea_a_dos", "1,5", "1.5628"},
                                           casotransporte{"negativos", "-5", "-3.9069"}),
                         pornombre{});

// Runs the full liquidation twice for the same position, with and without the transport tick, so
// any difference between the two results comes from transport alone.
TEST(Transporte, SinTildarNoHayLineaNiImporte)
{
    datosingreso d = elegircargo("604");
    d.transporte = true;
    d.cantkm = "100";
    const resultadocalculo con = liquidar(d);
    ASSERT_TRUE(con.ok()) << con.mensaje;
    d.transporte = false;
    const resultadocalculo sin = liquidar(d);
    ASSERT_TRUE(sin.ok()) << sin.mensaje;
    EXPECT_TRUE(lineasde(sin.rec.grilla, "029").empty());
    EXPECT_EQ(sin.rec.liq.imptransp, importe());
    // 100 km at 0.781376 a kilometre is 78.1376, and that whole amount reaches the earnings total.
    EXPECT_EQ(con.rec.liq.tothaberes - sin.rec.liq.tothaberes, imp("78.1376"));
    // Transport is no part of the contributions base.
    EXPECT_EQ(con.rec.liq.baseaportes, sin.rec.liq.baseaportes);
}

}  // namespace
}  // namespace pruebas
