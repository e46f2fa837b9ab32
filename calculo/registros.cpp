#include <stdexcept>

#include "calculo/items.h"
#include "calculo/registros.h"

namespace calculo {

void vaciargrilla(grillarecibo &grilla)
{
    for (renglon &r : grilla.renglones) {
        r = renglon{};
    }
    grilla.proximorenglon = 0;
}

void emitirrenglon(grillarecibo &grilla, renglon linea)
{
    // At most 26 lines are ever emitted; slot 26 stays free.
    if (grilla.proximorenglon >= grillarecibo::cantidadrenglones) {
        throw std::logic_error("la grilla del recibo está llena");
    }
    grilla.renglones[static_cast<std::size_t>(grilla.proximorenglon)] = std::move(linea);
    ++grilla.proximorenglon;
}

void emitir(contexto &c, std::string_view codigo, std::string cantidad, std::string_view concepto, columna col,
            importe monto, bool sinespacio)
{
    std::string texto = sinespacio ? "$" : "$ ";
    texto += textoimporte(monto, c.formato.decimal);
    emitirrenglon(c.grilla, renglon{codigo, std::move(cantidad), concepto, col, std::move(texto)});
}

importe importede(double producto, std::string_view campo, std::string_view texto)
{
    try {
        return importe::desdedouble(producto);
    } catch (const desbordeimporte &) {
        throw errorentrada(mensajecampo(campo, texto, "da un importe fuera de rango"));
    }
}

}  // namespace calculo
