// The pay rules, one per receipt item, called by the driver in receipt order.
// Each reads the entered data and the amounts of earlier items, writes its own
// amounts and emits its own lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calculo/campos.h"
#include "calculo/lectura.h"
#include "calculo/registros.h"

namespace calculo {

// How the three fixed sums and the absence adjustment were formed, kept for
// the lines that show them later.
struct explicaciones {
    std::string adic;
    std::string incentivo;
    std::string negro;
    std::string reajuste;
};

struct contexto {
    const datosingreso &datos;
    const formatonumeros &formato;
    liquidacion &liq;
    grillarecibo &grilla;
    cabecerarecibo &cabecera;
    // Present when each line says how its amount was formed.
    explicaciones *detalles = nullptr;
};

// The explanation of the line just emitted: `escribir()` builds it, and is
// called only when the caller asked for explanations.
template <class F>
void explicar(contexto &c, F &&escribir)
{
    if (c.detalles) [[unlikely]] {
        std::vector<std::string> &v = c.grilla.detalles;
        v.resize(static_cast<std::size_t>(c.grilla.proximorenglon));
        v.back() = escribir();
    }
}

// Numbers as an explanation writes them, in the locale's form.
std::string numero(const contexto &c, importe valor);
std::string numero(const contexto &c, double valor);

// Emits a line whose amount is shown as "$ " and the amount. Line 001 is the
// one exception and shows "$" with no space (`sinespacio`).
void emitir(contexto &c, std::string_view codigo, std::string_view cantidad, std::string_view concepto,
            columna col, importe monto, bool sinespacio = false);

// A product of a typed value, rounded to money; a product beyond the range of
// money is reported against the box it came from.
importe importede(double producto, std::string_view campo, std::string_view texto);

void calcularPuntosCargo(contexto &c);        // 001, 002, 052, 052, 016
void calcularBasesCargo(contexto &c);         // decree additional, incentive and 113 for a position
void calcularHoras(contexto &c);              // 001 and the fixed sums for hours
void calcularAntiguedadYZona(contexto &c);    // 010, 078
void calcularSumasFijas(contexto &c);         // 006, 014, 084, 113
void calcularProductividad(contexto &c);      // 188, absences, contributions base, 172, 029
void calcularFamilia(contexto &c);            // 1001, 1002, 1003, 1010, 440
void calcularDescuentos(contexto &c);         // 505, 508, 502, 504, 332, 512, 510

}  // namespace calculo
