// Seniority (010) and zone (078): percentages of the base pay of the employment.
#include <array>

#include "calculo/items.h"

namespace calculo {

namespace {

// Zone percentage by the index of the zone list: "Común", "Alejada radio
// urbano", "Desfavorable", "Muy desfavorable", "Zona Inhóspita".
constexpr std::array<std::uint8_t, 5> porcentajezona{0, 20, 40, 80, 120};

// Q percent of B: B × Q exactly, then ÷ 100 in double precision, then rounded.
importe porcentaje(importe base, std::uint8_t q)
{
    return importe::desdedouble(base.por(q).comodouble() / 100.0);
}

}  // namespace

void calcularAntiguedadYZona(contexto &c)
{
    liquidacion &l = c.liq;
    // The base pay: on an hours basis only 001 is not zero.
    const importe base = l.impbasico + l.impcompbas + l.imptardif + l.impjornada;

    l.porantig = c.datos.porantig;
    l.impantig = porcentaje(base, l.porantig);
    if (l.porantig > 0) {
        emitir(c, "010", c.datos.porcantig, "Antigüedad", columna::haberes, l.impantig);
        explicar(c, [&] { return std::to_string(l.porantig) + " % de " + numero(c, base); });
    }

    const int zona = c.datos.zona;
    l.porzona = zona >= 0 && zona < static_cast<int>(porcentajezona.size())
                    ? porcentajezona[static_cast<std::size_t>(zona)]
                    : 0;
    l.impzona = l.porzona > 0 ? porcentaje(base, l.porzona) : importe();
    if (l.porzona > 0) {
        emitir(c, "078", std::to_string(l.porzona) + " %", "As. por zona", columna::haberes, l.impzona);
        explicar(c, [&] { return std::to_string(l.porzona) + " % de " + numero(c, base); });
    }
}

}  // namespace calculo
