// Family allowances (1001, 1002, 1003, 1010) and the absence adjustment 440.
#include <gtest/gtest.h>

#include "ayudas.h"

namespace pruebas {
namespace {

struct casohijos {
    const char *nombre;
    const char *remuneracion;  // put on line 001: every other amount is zero
    const char *hijos;
    int tasa;
};

class SalarioPorHijo : public ::testing::TestWithParam<casohijos> {};

TEST_P(SalarioPorHijo, TasaSegunLaRemuneracion)
{
    const casohijos &c = GetParam();
    mesa m;
    m.liq.impbasico = imp(c.remuneracion);
    m.datos.hijos = true;
    m.datos.cantidadhijos = c.hijos;
    contexto ctx = m.ctx();
    calcularFamilia(ctx);
    const int n = m.liq.numhijos;
    EXPECT_EQ(m.liq.imphijos, importe::desdeentero(n * c.tasa));
    ASSERT_FALSE(m.emitidas().empty());
    EXPECT_EQ(m.emitidas()[0], haber("1001", std::to_string(n), "Sal fam hijo", "$ " + std::to_string(n * c.tasa)));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SalarioPorHijo,
    ::testing::Values(casohijos{"hasta_2400_exacto", "2400", "2", 180},
                      casohijos{"apenas_mas_de_2400", "2400.0001", "2", 136},
                      casohijos{"hasta_3600_exacto", "3600", "2", 136},
                      casohijos{"apenas_mas_de_3600", "3600.0001", "2", 91},
                      casohijos{"cero_hijos_linea_en_cero", "1000", "0", 180},
                      casohijos{"medio_hijo_redondea_a_par", "1000", "2,5", 180},
                      casohijos{"182_hijos_a_180", "1000", "182", 180},
                      casohijos{"240_hijos_a_136", "3000", "240", 136},
                      casohijos{"255_hijos_a_91", "5000", "255", 91}),
    pornombre{});

// Every earnings amount computed before the family allowances counts toward
// the rate, except transport; the absence adjustment is not subtracted.
struct casoremuneracion {
    const char *nombre;
    importe liquidacion::*monto;
    int tasa;
};

class RemuneracionFamiliar : public ::testing::TestWithParam<casoremuneracion> {};

TEST_P(RemuneracionFamiliar, QueMontosCuentan)
{
    mesa m;
    m.liq.*GetParam().monto = imp("2400.0001");
    m.datos.hijos = true;
    m.datos.cantidadhijos = "1";
    contexto ctx = m.ctx();
    calcularFamilia(ctx);
    EXPECT_EQ(m.liq.imphijos, importe::desdeentero(GetParam().tasa));
}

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

struct casofamilia {
    const char *nombre;
    bool hijos;
    const char *cantidadhijos;
    bool hijosdisc;
    const char *cantidadhijosdisc;
    bool conyuge;
    std::vector<renglon> esperadas;
};

class Familia : public ::testing::TestWithParam<casofamilia> {};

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
    EXPECT_EQ(m.emitidas(), c.esperadas);
    importe suma;
    for (const renglon &r : c.esperadas) {
        suma += leerimporte(std::string_view(r.monto).substr(2), coma, "monto");
    }
    EXPECT_EQ(m.liq.imphijos + m.liq.imphijosdisc + m.liq.impfamnum + m.liq.impconyuge, suma);
}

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
                     haber("1003", "3", "Familia numerosa", "$ 3")}},
        casofamilia{"dos_hijos_solos_no_es_numerosa", true, "2", false, "0", false,
                    {haber("1001", "2", "Sal fam hijo", "$ 360")}},
        casofamilia{"tres_diferenciados_numerosa",
                    false,
                    "0",
                    true,
                    "3",
                    false,
                    {haber("1002", "3", "Sal fam hijo diferenciado", "$ 2160"),
                     haber("1003", "3", "Familia numerosa", "$ 3")}},
        casofamilia{"hijos_sin_tildar_no_cuentan", false, "5", true, "2", false,
                    {haber("1002", "2", "Sal fam hijo diferenciado", "$ 1440")}},
        casofamilia{"diferenciados_sin_tildar_no_cuentan", true, "2", false, "7", false,
                    {haber("1001", "2", "Sal fam hijo", "$ 360")}},
        casofamilia{"solo_conyuge", false, "0", false, "0", true, {haber("1010", "", "Sal fam Cony", "$ 15")}},
        casofamilia{"cero_diferenciados_linea_en_cero", false, "0", true, "0", false,
                    {haber("1002", "0", "Sal fam hijo diferenciado", "$ 0")}},
        casofamilia{"45_diferenciados_el_mayor",
                    false,
                    "0",
                    true,
                    "45",
                    false,
                    {haber("1002", "45", "Sal fam hijo diferenciado", "$ 32400"),
                     haber("1003", "45", "Familia numerosa", "$ 3")}},
        casofamilia{"todo",
                    true,
                    "1",
                    true,
                    "2",
                    true,
                    {haber("1001", "1", "Sal fam hijo", "$ 180"),
                     haber("1002", "2", "Sal fam hijo diferenciado", "$ 1440"),
                     haber("1003", "3", "Familia numerosa", "$ 3"), haber("1010", "", "Sal fam Cony", "$ 15")}},
        casofamilia{"nada", false, "abc", false, "abc", false, {}}),
    pornombre{});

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

TEST(Familia, DosDiasDeInasistenciaConPlusDe70)
{
    // No base points and a comp. básico of 999.9997: a plus of 69.999979, so 70.
    datosingreso d = cargotipeado("0", "1184,6934");
    d.dinasist = "2";
    const resultadocalculo r = liquidar(d);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    ASSERT_EQ(r.rec.liq.impplus, imp("70"));
    EXPECT_EQ(r.rec.liq.descreajuste, imp("35"));
    const auto linea = lineasde(r.rec.grilla, "440");
    EXPECT_EQ(linea, std::vector<renglon>{descuento("440", "2", "Reajuste cod. 188", "$ 35")});
    EXPECT_EQ(r.rec.liq.totdescuentos, imp("35"));
}

}  // namespace
}  // namespace pruebas
