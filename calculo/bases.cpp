// The three fixed sums every receipt rests on (decree additional, national
// incentive, "Negro de Nación"), for a position or for hours; and, for hours,
// the header and the base pay line 001.
#include <array>
#include <cstddef>

#include "calculo/items.h"
#include "calculo/tablas.h"

namespace calculo {

namespace {

// Decree 5863/05 additional, in whole pesos, by seniority bracket (row 0 is
// "Menos de 1 año", also used when no bracket is chosen) and by column: six
// bands of base points for ordinary positions, then two for full-day positions.
// The amounts apply exactly as listed, even where they are not monotonic.
constexpr std::array<std::array<int, 8>, 12> tablaadic{{
    {268, 92, 0, 0, 0, 0, 92, 92},             // Menos de 1 año
    {288, 104, 0, 0, 0, 0, 104, 104},          // Entre 1 y 2 años
    {403, 207, 276, 222, 207, 0, 253, 253},    // Entre 2 y 5 años
    {466, 224, 276, 222, 207, 0, 403, 437},    // Entre 5 y 7 años
    {506, 242, 288, 230, 207, 161, 506, 460},  // Entre 7 y 10 años
    {523, 265, 288, 230, 207, 161, 546, 500},  // Entre 10 y 12 años
    {539, 299, 299, 233, 219, 184, 587, 518},  // Entre 12 y 15 años
    {512, 328, 420, 265, 219, 184, 604, 535},  // Entre 15 y 17 años
    {615, 397, 454, 391, 322, 207, 638, 546},  // Entre 17 y 20 años
    {765, 500, 472, 380, 357, 207, 679, 564},  // Entre 20 y 22 años
    {857, 569, 495, 380, 368, 219, 707, 581},  // Entre 22 y 24 años
    {886, 587, 552, 385, 380, 219, 713, 587},  // Más de 24 años
}};

// The full-day limit is 620 for the table and 600 for the incentive and 113.
constexpr int jornadacompletatabla = 620;
constexpr int jornadacompletasumas = 600;

constexpr int incentivocargo = 165;            // national incentive of a position
constexpr int incentivojornadacompleta = 330;  // of a full-day position
constexpr int negrocargo = 100;                // "Negro de Nación" of a position
constexpr int negrojornadacompleta = 200;      // of a full-day position

std::size_t columnaadic(int basicos, int jorcom)
{
    if (jorcom >= jornadacompletatabla) {
        return basicos <= 971 ? 6 : 7;
    }
    if (basicos <= 971) {
        return 0;
    }
    if (basicos <= 1169) {
        return 1;
    }
    if (basicos <= 1400) {
        return 2;
    }
    if (basicos <= 1942) {
        return 3;
    }
    if (basicos <= 2220) {
        return 4;
    }
    return 5;
}

// Per-hour rates of a level.
struct tarifahoras {
    double puntosporhora;      // points per hour, shown in the header
    std::string_view concepto; // concept of line 001
    std::string_view nombre;   // position name in the header
    double adicporhora;        // additional per hour with code 06
    double topehorasadic;      // hours at which the additional reaches its cap
    importe topeadic;          // the capped additional
    double incentivoporhora;   // incentive per hour
    double negroporhora;       // "Negro de Nación" per hour with code 113
};

const tarifahoras &tarifa(basecalculo base)
{
    static const tarifahoras medio{64.73, "Hs. N. Medio", "Horas de nivel medio",
                                   10.81, 30, importe::desdediezmilesimos(3243000), 11, 6.6666};
    static const tarifahoras superior{86.9, "Hs. N. Superior", "Horas de nivel superior",
                                      10.81, 15, importe::desdediezmilesimos(1621500), 13.75, 8.3333};
    return base == basecalculo::horasmedio ? medio : superior;
}

constexpr double valorpunto = 0.8441;  // pesos per point, as for positions
constexpr int topeincentivo = 330;  // cap of the hours incentive
constexpr int topenegro = 200;      // cap of the hours "Negro de Nación"

}  // namespace

void calcularBasesCargo(contexto &c)
{
    liquidacion &l = c.liq;
    const int tramo = c.datos.antiguedad >= 1 && c.datos.antiguedad <= 12 ? c.datos.antiguedad - 1 : 0;
    const std::size_t columna = columnaadic(l.ptsbasicos, l.ptsjorcom);
    l.impadic = importe::desdeentero(tablaadic[static_cast<std::size_t>(tramo)][columna]);

    const bool jornadacompleta = l.ptsjorcom >= jornadacompletasumas;
    l.impincentivo = c.datos.opincentivo
                         ? importe::desdeentero(jornadacompleta ? incentivojornadacompleta : incentivocargo)
                         : importe();
    l.impnegro = importe::desdeentero(jornadacompleta ? negrojornadacompleta : negrocargo);

    if (c.detalles) {
        static constexpr std::array<std::string_view, 8> columnas{
            "hasta 971 ptos",   "de 972 a 1169 ptos", "de 1170 a 1400 ptos", "de 1401 a 1942 ptos",
            "de 1943 a 2220 ptos", "más de 2220 ptos", "jornada completa, hasta 971 ptos",
            "jornada completa, más de 971 ptos"};
        c.detalles->adic = "tabla del Dcrto 5863/05, antigüedad «" +
                        std::string(tramosantiguedad[static_cast<std::size_t>(tramo)].titulo) + "», " +
                        std::string(columnas[columna]) + ": " +
                        numero(c, l.impadic);
        const std::string_view cargo = jornadacompleta ? "suma fija de jornada completa: " : "suma fija del cargo: ";
        c.detalles->incentivo = std::string(cargo) + numero(c, l.impincentivo);
        c.detalles->negro = std::string(cargo) + numero(c, l.impnegro);
    }
}

void calcularHoras(contexto &c)
{
    const datosingreso &d = c.datos;
    liquidacion &l = c.liq;
    const tarifahoras &t = tarifa(d.base);
    const bool medio = d.base == basecalculo::horasmedio;
    const std::string &textohoras = medio ? d.numerohorasmed : d.numerohorassup;
    const std::string_view campohoras = medio ? campo::numerohorasmed : campo::numerohorassup;

    const double horas = leerdouble(textohoras, c.formato, campohoras);
    const double puntos = horas * t.puntosporhora;

    c.cabecera.titulobase = "Cantidad de horas";
    c.cabecera.valorbase = textohoras;
    c.cabecera.puntos = textodouble(puntos, c.formato);
    c.cabecera.nombrecargo = t.nombre;
    c.cabecera.muestrapuntoscargo = false;

    l.ptsjorcom = 0;
    l.ptsproljor = 0;
    l.ptstardif = importe();
    l.ptscompbas = "0";

    l.impbasico = importede(puntos * valorpunto, campohoras, textohoras);
    emitir(c, "001", textohoras, t.concepto, columna::haberes, l.impbasico, true);
    explicar(c, [&] {
        return numero(c, horas) + " hs × " + numero(c, t.puntosporhora) + " ptos × " + numero(c, valorpunto);
    });

    const double horas06 = leerdouble(d.numhorascod06, c.formato, campo::numhorascod06);
    l.impadic = horas06 < t.topehorasadic
                    ? importede(horas06 * t.adicporhora, campo::numhorascod06, d.numhorascod06)
                    : t.topeadic;

    const double horasincen = leerdouble(d.numhorasincen, c.formato, campo::numhorasincen);
    const double incentivo = horasincen * t.incentivoporhora;
    if (horasincen <= 0) {
        l.impincentivo = importe();
    } else if (incentivo >= topeincentivo) {
        l.impincentivo = importe::desdeentero(topeincentivo);
    } else {
        l.impincentivo = importede(incentivo, campo::numhorasincen, d.numhorasincen);
    }

    const double horas113 = leerdouble(d.numhorascod113, c.formato, campo::numhorascod113);
    const double negro = horas113 * t.negroporhora;
    l.impnegro = negro >= topenegro ? importe::desdeentero(topenegro)
                                    : importede(negro, campo::numhorascod113, d.numhorascod113);

    // Each sum is the hours times the rate, up to its cap: "12 hs × 11, tope 330".
    if (c.detalles) {
        const auto portope = [&c](double h, double tasa, importe tope) {
            return numero(c, h) + " hs × " + numero(c, tasa) + ", tope " + numero(c, tope);
        };
        c.detalles->adic = portope(horas06, t.adicporhora, t.topeadic);
        c.detalles->incentivo = portope(horasincen, t.incentivoporhora, importe::desdeentero(topeincentivo));
        c.detalles->negro = portope(horas113, t.negroporhora, importe::desdeentero(topenegro));
    }
}

}  // namespace calculo
