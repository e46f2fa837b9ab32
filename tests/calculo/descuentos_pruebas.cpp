// The seven percentage deductions.
#include <gtest/gtest.h>

#include "ayudas.h"

namespace pruebas {
namespace {

// Each row ties one deduction to the input flag that switches it on, the liquidacion field it
// fills, and its receipt line at base 1280.2657 with no incentive. It also gives the expected
// amounts with incentive 0 and 330. Only the SIDEP row changes with the incentive: 2 % of
// 1280.2657 is 25.6053, and 2 % of 330 adds 6.6, giving 32.2053.
struct casodescuento {
    const char *nombre;
    bool datosingreso::*casilla;
    importe liquidacion::*monto;
    renglon linea;               // with the base 1280.2657 and no incentive
    const char *sinincentivo;    // its amount
    const char *conincentivo;    // the amount with an incentive of 330
};

// A function-local static, so the parameterized suite and the loops inside the tests all read the
// same seven rows in the same order.
const std::vector<casodescuento> &tabla()
{
    static const std::vector<casodescuento> t{
        {"iosper", &datosingreso::Iosper, &liquidacion::desciosper, descuento("505", "3 %", "IOSPER", "$ 38,408"), "38.408", "38.408"},
        {"osplad", &datosingreso::Osplad, &liquidacion::descosplad, descuento("508", "3 %", "OSPLAD", "$ 38,408"), "38.408", "38.408"},
        {"aporte_jubilatorio", &datosingreso::APORTEJUB, &liquidacion::descjubil,
         descuento("502", "16 %", "Aporte Jub.", "$ 204,8425"), "204.8425", "204.8425"},
        {"ley_4035", &datosingreso::Ley4035, &liquidacion::descley,
         descuento("504", "0,6 %", "Ley 4035", "$ 7,6816"), "7.6816", "7.6816"},
        {"sidep_suma_el_incentivo", &datosingreso::SIDEP, &liquidacion::descgremio,
         descuento("332", "2 %", "SIDEP", "$ 25,6053"), "25.6053", "32.2053"},
        {"caja_compensadora", &datosingreso::cajacomp, &liquidacion::desccaja,
         descuento("512", "4,5 %", "Caja Comp.", "$ 57,612"), "57.612", "57.612"},
        {"seguro_3011", &datosingreso::Seguro3011, &liquidacion::descseguro,
         descuento("510", "2 %", "Seguro 3011", "$ 25,6053"), "25.6053", "25.6053"},
    };
    return t;
}

// Only the contribution base and the incentive are set, so no deduction flag is ticked until a
// test ticks one.
mesa conbase(const char *incentivo)
{
    mesa m;
    m.liq.baseaportes = imp("1280.2657");
    m.liq.impincentivo = imp(incentivo);
    return m;
}

class Descuento : public ::testing::TestWithParam<casodescuento> {};

TEST_P(Descuento, SoloElTildado)
{
    const casodescuento &c = GetParam();
    for (const char *incentivo : {"0", "330"}) {
        mesa m = conbase(incentivo);
        // Sets the flag through the member pointer, so exactly one deduction is ticked in this
        // pass.
        m.datos.*c.casilla = true;
        contexto ctx = m.ctx();
        calcularDescuentos(ctx);
        const char *monto = std::string_view(incentivo) == "0" ? c.sinincentivo : c.conincentivo;
        const importe esperado = imp(monto);
        renglon linea = c.linea;
        // The expected line's amount is rebuilt from the chosen amount, because c.linea only
        // carries the no-incentive amount.
        linea.monto = pesos(monto);
        EXPECT_EQ(m.emitidas(), std::vector<renglon>{linea}) << "incentivo " << incentivo;
        EXPECT_EQ(m.liq.*c.monto, esperado);
        // Every other deduction stays at zero.
        for (const casodescuento &otro : tabla()) {
            // Compares member pointers to skip the row under test.
            if (otro.monto != c.monto) {
                EXPECT_EQ(m.liq.*otro.monto, importe()) << otro.nombre;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, Descuento, ::testing::ValuesIn(tabla()), pornombre{});

TEST(Descuentos, LosSieteEnSuOrden)
{
    mesa m = conbase("0");
    std::vector<renglon> esperadas;
    for (const casodescuento &c : tabla()) {
        // All seven are ticked and the expected lines follow table order, so the test also fixes
        // the order in which calcularDescuentos emits them.
        m.datos.*c.casilla = true;
        esperadas.push_back(c.linea);
    }
    contexto ctx = m.ctx();
    calcularDescuentos(ctx);
    EXPECT_EQ(m.emitidas(), esperadas);
}

TEST(Descuentos, NingunoTildadoNingunaLinea)
{
    mesa m = conbase("330");
    // A nonzero leftover shows that an unticked deduction is overwritten with zero, not left as it
    // was.
    m.liq.desciosper = imp("99");  // left over: every deduction is assigned anew
    contexto ctx = m.ctx();
    calcularDescuentos(ctx);
    EXPECT_TRUE(m.emitidas().empty());
    for (const casodescuento &c : tabla()) {
        EXPECT_EQ(m.liq.*c.monto, importe()) << c.nombre;
    }
}

TEST(Descuentos, LasCantidadesLlevanComaEnCualquierLocale)
{
    mesa m = conbase("0");
    // With a decimal point, the amounts use the point, but the percentage text keeps its comma:
    // "0,6 %" beside "$ 7.6816".
    m.formato = punto;
    m.datos.Ley4035 = true;
    m.datos.cajacomp = true;
    contexto ctx = m.ctx();
    calcularDescuentos(ctx);
    EXPECT_EQ(m.emitidas(), (std::vector<renglon>{descuento("504", "0,6 %", "Ley 4035", "$ 7.6816"),
                                                  descuento("512", "4,5 %", "Caja Comp.", "$ 57.612")}));
}

TEST(Descuentos, SinDescuentosElTotalEsElReajuste)
{
    datosingreso d = elegircargo("604");
    d.dinasist = "4";
    const resultadocalculo r = liquidar(d);
    ASSERT_TRUE(r.ok()) << r.mensaje;
    // Four days take the whole plus: 7 % of 2655.5386.
    EXPECT_EQ(r.rec.liq.descreajuste, imp("185.8877"));
    EXPECT_EQ(r.rec.liq.totdescuentos, imp("185.8877"));
    EXPECT_EQ(r.rec.grilla.tdescuentos, "$ 185,8877");
    // With no deduction ticked, 440 is the last code on the receipt, so no deduction line follows
    // the plus.
    EXPECT_EQ(codigos(r.rec.grilla).back(), "440");
}

}  // namespace
}  // namespace pruebas
