// The calculation driver: from the entered data to a filled receipt.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "calculo/comparacion.h"
#include "calculo/lectura.h"
#include "calculo/registros.h"

namespace calculo {

struct diagnostico;  // diagnostico.h

// A computed receipt: working values, lines, header and where the totals go.
struct recibo {
    liquidacion liq;
    grillarecibo grilla;
    cabecerarecibo cabecera;
    posiciontotales totales{};
    // Beside the amounts of the official receipt, when the data gave them.
    std::optional<comparacion> comparado;
    // When asked for and the comparison does not agree: the data under which
    // it would (diagnostico.h).
    std::shared_ptr<const diagnostico> diagnosticado;
};

inline constexpr std::string_view mensajesinbase = "No seleccionaste cargo ni horas";

struct resultadocalculo {
    enum class estado { recibo, sinbase, error };
    estado resultado = estado::sinbase;
    recibo rec;            // filled when resultado is recibo
    std::string mensaje;   // why there is no receipt otherwise

    bool ok() const { return resultado == estado::recibo; }
};

// The date and time of the calculation as the locale writes it.
using reloj = std::function<std::string()>;

// Runs one calculation. Nothing is shown or kept: the caller decides what to
// do with the receipt, the missing basis or the message about a bad entry.
// With `detalle`, each line also says how its amount was formed (`grillarecibo::detalles`).
// When the data carry the amounts paid (`datosingreso::cobrado`), the receipt
// also carries its comparison with them; a bad amount there is an error of
// the calculation, as a bad box is.
resultadocalculo calcular(const datosingreso &datos, const formatonumeros &formato, const reloj &ahora,
                          bool detalle = false);

}  // namespace calculo
