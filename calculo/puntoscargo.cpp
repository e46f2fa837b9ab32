// Earnings from the points of a position: 001, 002, 052 and 016.
#include "calculo/items.h"

namespace calculo {

namespace {
// Products are rounded once to ten-thousandths by desdedouble: 1000 base points give 1000 × 0,8441
// = 844,1, stored as 8441000.
constexpr double valorpunto = 0.8441;         // pesos per base, comp. básico or differentiated-task point
constexpr double valorpuntojornada = 1.0317;  // pesos per full-day or extension point
}  // namespace

void calcularPuntosCargo(contexto &c)
{
    const datosingreso &d = c.datos;
    liquidacion &l = c.liq;

    l.ptsbasicos = leerentero16(d.punbas, c.formato, campo::punbas);
    l.impbasico = importe::desdedouble(l.ptsbasicos * valorpunto);
    l.ptscompbas = d.compbas;
    l.ptsjorcom = leerentero16(d.jorcom, c.formato, campo::jorcom);
    l.ptsproljor = leerentero16(d.proljor, c.formato, campo::proljor);
    l.ptstardif = leerimporte(d.tardif, c.formato, campo::tardif);
    // Comp. básico is read as an unrounded double, while the differentiated-task points are read
    // as money with four exact decimals; both products go through importede, so an oversized one
    // names its box.
    const double compbas = leerdouble(l.ptscompbas, c.formato, campo::compbas);
    l.impcompbas = importede(compbas * valorpunto, campo::compbas, d.compbas);
    l.impjorcom = importe::desdedouble(l.ptsjorcom * valorpuntojornada);
    l.impproljor = importe::desdedouble(l.ptsproljor * valorpuntojornada);
    // Both 052 lines show the sum of the two rounded supplements.
    l.impjornada = l.impjorcom + l.impproljor;
    l.imptardif = importede(l.ptstardif.comodouble() * valorpunto, campo::tardif, d.tardif);

    // "1000 ptos × 0,8441"
    const auto puntos = [&c](const std::string &p, double valor) {
        return p + " ptos × " + numero(c, valor);
    };
    const auto jornada = [&] {
        return puntos(numero(c, static_cast<double>(l.ptsjorcom)), valorpuntojornada) + " + " +
               puntos(numero(c, static_cast<double>(l.ptsproljor)), valorpuntojornada);
    };

    emitir(c, "001", "1", "Asign. de la categoría", columna::haberes, l.impbasico, true);
    explicar(c, [&] { return puntos(numero(c, static_cast<double>(l.ptsbasicos)), valorpunto); });
    if (compbas > 0) {
        emitir(c, "002", "", "Comp. de Básico", columna::haberes, l.impcompbas);
        explicar(c, [&] { return puntos(numero(c, compbas), valorpunto); });
    } else {
        // With no line emitted the amount is zeroed, so later sums such as the plus and the
        // contributions base leave it out.
        l.impcompbas = importe();
    }
    if (l.ptsjorcom > 0) {
        // Each 052 line shows impjornada, the sum of both supplements, so when both point counts
        // are positive the same total appears twice.
        emitir(c, "052", "", "Jornada completa", columna::haberes, l.impjornada);
        explicar(c, jornada);
    }
    if (l.ptsproljor > 0) {
        emitir(c, "052", "", "Prol. de Jornada", columna::haberes, l.impjornada);
        explicar(c, jornada);
    } else {
        l.impproljor = importe();
    }
    if (l.ptstardif > importe()) {
        emitir(c, "016", "", "Tarea diferenciada", columna::haberes, l.imptardif);
        explicar(c, [&] { return puntos(numero(c, l.ptstardif), valorpunto); });
    } else {
        l.imptardif = importe();
    }
}

}  // namespace calculo
