// The records of one calculation: the entered data, the working values, the
// receipt lines and the receipt header.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculo/importe.h"

namespace cargos {
struct filacargo;
}

namespace calculo {

enum class basecalculo { ninguna, cargo, horasmedio, horassup };

// One amount of the official receipt, as typed, to compare with the computed
// one: `clave` is a receipt code ("001", "512") or a total ("haberes",
// "descuentos", "liquido"). The calculation does not use it.
struct montocobrado {
    std::string clave;
    std::string texto;

    bool operator==(const montocobrado &) const = default;
};

// What the data entry window and the selection dialog hold when "Calcular" is
// pressed. Numeric boxes are kept as typed; each is read only where a rule
// uses it.
struct datosingreso {
    std::string docente;
    basecalculo base = basecalculo::ninguna;

    // The chosen position, as the selection dialog holds it.
    std::string codigocargo;    // selected text of the code list ("" when none)
    std::string puntosbasicos;  // selected text of the points list (shown in the header)
    std::string cargox;         // text of the name list
    std::string punbas;         // the five point boxes
    std::string compbas;
    std::string proljor;
    std::string jorcom;
    std::string tardif;

    // Hours.
    std::string numerohorasmed = "0";
    std::string numerohorassup = "0";
    std::string numhorascod06 = "0";
    std::string numhorasincen = "0";
    std::string numhorascod113 = "0";

    int antiguedad = 0;             // selected bracket, 1..12 (Option1..Option12), 0 for none
    std::uint8_t porantig = 0;      // percentage of the last bracket clicked
    std::string porcantig = "0 %";  // its text as shown

    bool opincentivo = true;
    int zona = -1;  // -1 nothing chosen, 0 "Común" .. 4 "Zona Inhóspita"
    std::string dinasist = "0";
    bool transporte = false;
    std::string cantkm = "0";
    bool hijos = false;
    std::string cantidadhijos = "0";
    bool hijosdisc = false;
    std::string cantidadhijosdisc = "0";
    bool conyuge = false;

    bool Iosper = false;
    bool Osplad = false;
    bool APORTEJUB = false;
    bool Ley4035 = false;
    bool SIDEP = false;
    bool cajacomp = false;
    bool Seguro3011 = false;

    // Who is paid and for which month; each may be left empty, and an empty
    // one is not shown. The period is "MM/AAAA"; the CUIL 11 digits, dashes
    // allowed. Checked when the calculation starts (identidad.h).
    std::string periodo;
    std::string legajo;
    std::string cuil;
    std::string escuela;

    // What the official receipt paid, when given: the receipt then carries
    // its comparison with the computed one (comparacion.h).
    std::optional<std::vector<montocobrado>> cobrado;
};

// The chosen position as the selection dialog holds it once its code found a
// row: the code, the points as listed, the name and the five point boxes.
void ponercargo(datosingreso &datos, const cargos::filacargo &fila);

// Seniority bracket `opcion` (1 to 12) chosen as a click on Option1 .. Option12
// leaves it: the option, its percentage and the text shown beside it.
void elegirtramo(datosingreso &datos, int opcion);

// The working values of one calculation; all zero at the start.
struct liquidacion {
    std::int16_t ptsbasicos = 0;
    std::string ptscompbas;
    std::int16_t ptsjorcom = 0;
    std::int16_t ptsproljor = 0;
    importe ptstardif;
    importe impbasico;
    importe impcompbas;
    importe impjorcom;
    importe impproljor;
    importe impjornada;
    importe imptardif;
    importe impadic;
    importe impincentivo;
    importe impnegro;
    std::uint8_t porantig = 0;
    importe impantig;
    std::uint8_t porzona = 0;
    importe impzona;
    importe impproduct;
    importe impplus;
    importe impminimo;
    std::int16_t kmsemana = 0;
    importe imptransp;
    std::uint8_t numhijos = 0;
    importe imphijos;
    std::uint8_t numhijosdisc = 0;
    importe imphijosdisc;
    importe impfamnum;
    importe impconyuge;
    importe descreajuste;
    importe baseaportes;
    importe desciosper;
    importe descosplad;
    importe descjubil;
    importe descley;
    importe descgremio;
    importe desccaja;
    importe descseguro;
    importe tothaberes;
    importe totdescuentos;
    importe totliquido;
};

enum class columna { haberes, descuentos };

// One receipt line. Codes and concepts are fixed texts of the pay rules.
struct renglon {
    std::string_view codigo;
    std::string cantidad;
    std::string_view concepto;
    columna col = columna::haberes;
    std::string monto;
    importe valor;  // the amount that `monto` writes

    // The line as the receipt shows it; `valor` is what `monto` already says.
    bool operator==(const renglon &o) const
    {
        return codigo == o.codigo && cantidad == o.cantidad && concepto == o.concepto && col == o.col &&
               monto == o.monto;
    }
};

// The 27 line slots of the receipt; slots 0 .. proximorenglon-1 hold lines.
struct grillarecibo {
    static constexpr int cantidadrenglones = 27;
    std::array<renglon, cantidadrenglones> renglones;
    int proximorenglon = 0;
    std::string thaberes;
    std::string tdescuentos;
    std::string liquido;
    // How the amount of each line was formed, by slot, when the calculation
    // was asked for it; empty otherwise, so that a plain calculation pays
    // nothing for it.
    std::vector<std::string> detalles;

    bool operator==(const grillarecibo &) const = default;
};

void vaciargrilla(grillarecibo &grilla);
void emitirrenglon(grillarecibo &grilla, renglon linea);

// The receipt header as the calculation fills it. The four position point
// boxes of the receipt are not written here (the selection dialog's "Listo"
// fills them); the calculation only says whether they are shown.
struct cabecerarecibo {
    std::string docente;
    std::string titulobase;   // "Código del cargo" / "Cantidad de horas"
    std::string valorbase;    // the code, or the hours as typed
    std::string puntos;       // points as listed, or hours × points per hour
    std::string nombrecargo;  // the position name, or "Horas de nivel …"
    bool muestrapuntoscargo = false;
    std::string fecha;
    // Given only when entered; empty ones are not shown. The period as
    // "MM/AAAA" and the CUIL as "20-12345678-6".
    std::string periodo;
    std::string legajo;
    std::string cuil;
    std::string escuela;

    bool operator==(const cabecerarecibo &) const = default;
};

// Where the totals block goes, in twips from the top of the receipt frame,
// for a receipt of n lines.
struct posiciontotales {
    int finreglasverticales;  // lower end of the six vertical rules
    int reglatotales;         // rule above the totals
    int haberes;              // top of "Total Haberes" and its amount
    int reglahaberes;
    int descuentos;           // top of "Total descuentos" and its amount
    int regladescuentos;
    int liquido;              // top of "Liquido a pagar" and its amount
    int reglacierre;

    bool operator==(const posiciontotales &) const = default;
};

// One slot row is 315 twips high and the first one starts at 735.
inline constexpr int altorenglon = 315;
inline constexpr int iniciorenglones = 735;

constexpr posiciontotales ubicartotales(int n)
{
    const int base = altorenglon * n;
    return {base + 2350, base + 1050, base + 1250, base + 1550, base + 1650, base + 1950, base + 2050, base + 2350};
}

}  // namespace calculo
