// Productivity plus (188), its reduction for absences, the contributions base,
// the minimum-pay supplement (172) and transport (029).
#include "calculo/items.h"

namespace calculo {

namespace {

constexpr double tasaplus = 0.07;  // line 188: 7 % of the salary lines

// Line 172 applies to positions with base points strictly between these.
constexpr int minimopuntosdesde = 900;
constexpr int minimopuntoshasta = 1300;
constexpr double netominimogarantizado = 1510;  // net pay the supplement raises to
constexpr double tasaaportesminimo = 0.196;    // 16 % + 3 % + 0.6 % of contributions, always
constexpr double factorzonaminimo = 1.07;      // zone amount as counted in that estimate

constexpr double tasaprueba = 0.13472;   // per km, for the test against the cap
constexpr double topeprueba = 161.8;     // the test limit (300 km a week)
constexpr double tasakm = 0.195344;      // paid per km, 1.45 × the test rate
constexpr int semanas = 4;               // weeks in the month
const importe topetransporte = importe::desdediezmilesimos(2346100);  // 234.61, 1.45 × the test limit

void plusproductividad(contexto &c)
{
    liquidacion &l = c.liq;
    const importe salario = l.impbasico + l.impcompbas + l.imptardif + l.impjornada + l.impantig + l.impzona;
    l.impplus = importe::desdedouble(tasaplus * salario.comodouble());
    emitir(c, "188", "7.0", "Plus Productividad", columna::haberes, l.impplus);
    explicar(c, [&] { return "7 % de " + numero(c, salario); });
}

void reajusteinasistencias(contexto &c)
{
    liquidacion &l = c.liq;
    // Exact comparisons of the number of days, in this order.
    const double dias = leerdouble(c.datos.dinasist, c.formato, campo::dinasist);
    if (dias == 1) {
        l.descreajuste = importe::desdedouble(0.25 * l.impplus.comodouble());
    } else if (dias == 2) {
        l.descreajuste = importe::desdedouble(0.5 * l.impplus.comodouble());
    } else if (dias == 3) {
        l.descreajuste = importe::desdedouble(0.75 * l.impplus.comodouble());
    } else if (dias > 3) {
        l.descreajuste = l.impplus;
    } else {
        l.descreajuste = importe();
    }
    if (c.detalles && l.descreajuste > importe()) {
        const char *parte = dias == 1 ? "25" : dias == 2 ? "50" : dias == 3 ? "75" : "100";
        c.detalles->reajuste = std::string(parte) + " % de " + numero(c, l.impplus);
    }
}

void baseaportes(contexto &c)
{
    liquidacion &l = c.liq;
    l.baseaportes = l.impbasico + l.impcompbas + l.imptardif + l.impjornada + l.impzona + l.impantig + l.impadic +
                    l.impproduct + l.impplus - l.descreajuste;
}

void adicionalminimo(contexto &c)
{
    liquidacion &l = c.liq;
    const bool aplica = c.datos.base == basecalculo::cargo && l.ptsbasicos > minimopuntosdesde &&
                        l.ptsbasicos < minimopuntoshasta;
    l.impminimo = importe();
    if (!aplica) {
        return;
    }
    const importe bruto = l.impbasico + l.impcompbas + l.impantig + l.imptardif + l.impjornada + l.impplus +
                          l.impincentivo + l.impnegro;
    const importe zona = importe::desdedouble(factorzonaminimo * l.impzona.comodouble());
    const double aportes = tasaaportesminimo * (l.baseaportes - l.impadic - l.impproduct - zona).comodouble();
    const double neto = bruto.comodouble() - aportes;
    if (neto < netominimogarantizado) {
        l.impminimo = importe::desdedouble(netominimogarantizado - neto);
        emitir(c, "172", "", "Adic para mínimo", columna::haberes, l.impminimo);
        // The estimated net pay: the gross minus the contributions on the base less the fixed sums.
        explicar(c, [&] {
            return numero(c, netominimogarantizado) + " − (" + numero(c, bruto) + " − " +
                   numero(c, tasaaportesminimo * 100) + " % de " +
                   numero(c, l.baseaportes - l.impadic - l.impproduct - zona) + ")";
        });
    }
}

void transporte(contexto &c)
{
    liquidacion &l = c.liq;
    l.imptransp = importe();
    if (!c.datos.transporte) {
        return;
    }
    l.kmsemana = leerentero16(c.datos.cantkm, c.formato, campo::cantkm);
    const double prueba = l.kmsemana * tasaprueba * semanas;
    l.imptransp = prueba < topeprueba ? importe::desdedouble(l.kmsemana * tasakm * semanas) : topetransporte;
    // The kilometres are not shown on the receipt.
    emitir(c, "029", "", "transporte por KM", columna::haberes, l.imptransp);
    explicar(c, [&] {
        return numero(c, static_cast<double>(l.kmsemana)) + " km × " + std::to_string(semanas) + " semanas × " +
               numero(c, tasakm) + ", tope " + numero(c, topetransporte);
    });
}

}  // namespace

void calcularProductividad(contexto &c)
{
    plusproductividad(c);
    reajusteinasistencias(c);
    baseaportes(c);
    adicionalminimo(c);
    transporte(c);
}

}  // namespace calculo
