// The seven percentage deductions, in receipt order.
#include <array>

#include "calculo/items.h"

namespace calculo {

namespace {

struct descuento {
    bool datosingreso::*marcado;  // its check box
    importe liquidacion::*monto;  // where its amount goes
    std::string_view codigo;
    std::string_view concepto;
    std::string_view cantidad;    // the rate as shown, always with a decimal comma
    double tasa;
    bool masincentivo;            // SIDEP alone adds the national incentive to the base
};

const std::array<descuento, 7> descuentos{{
    {&datosingreso::Iosper, &liquidacion::desciosper, "505", "IOSPER", "3 %", 0.03, false},
    {&datosingreso::Osplad, &liquidacion::descosplad, "508", "OSPLAD", "3 %", 0.03, false},
    {&datosingreso::APORTEJUB, &liquidacion::descjubil, "502", "Aporte Jub.", "16 %", 0.16, false},
    {&datosingreso::Ley4035, &liquidacion::descley, "504", "Ley 4035", "0,6 %", 0.006, false},
    {&datosingreso::SIDEP, &liquidacion::descgremio, "332", "SIDEP", "2 %", 0.02, true},
    {&datosingreso::cajacomp, &liquidacion::desccaja, "512", "Caja Comp.", "4,5 %", 0.045, false},
    {&datosingreso::Seguro3011, &liquidacion::descseguro, "510", "Seguro 3011", "2 %", 0.02, false},
}};

}  // namespace

void calcularDescuentos(contexto &c)
{
    liquidacion &l = c.liq;
    for (const descuento &d : descuentos) {
        l.*d.monto = importe();
        if (!(c.datos.*d.marcado)) {
            continue;
        }
        const importe base = d.masincentivo ? l.baseaportes + l.impincentivo : l.baseaportes;
        l.*d.monto = importe::desdedouble(d.tasa * base.comodouble());
        emitir(c, d.codigo, d.cantidad, d.concepto, columna::descuentos, l.*d.monto);
        explicar(c, [&] { return numero(c, d.tasa * 100) + " % de " + numero(c, base); });
    }
}

}  // namespace calculo
