/*
 * Fills the entered data from a position's table row and an antiquity bracket, and fills the
 * receipt grid one line at a time. Both emitrenglon and emitir take the slot at proximorenglon
 * through ocuparrenglon, which moves the counter on and throws a logic_error once every slot is
 * used. vaciargrilla resets the slots, the counter and the explanations, so it must run before a
 * receipt's first line, since explicar sizes the explanations by that counter.
 */
#include <stdexcept>

#include "calculo/items.h"
#include "calculo/registros.h"
#include "calculo/tablas.h"
#include "cargos/tablacargos.h"

namespace calculo {

namespace {

[[noreturn]] void grillallena()
{
    throw std::logic_error("la grilla del recibo está llena");
}

// The slot `proximorenglon`, which the caller fills; the counter moves on.
renglon &ocuparrenglon(grillarecibo &grilla)
{
    // At most 26 lines are ever emitted; slot 26 stays free.
    if (grilla.proximorenglon >= grillarecibo::cantidadrenglones) [[unlikely]] {
        grillallena();
    }
    return grilla.renglones[static_cast<std::size_t>(grilla.proximorenglon++)];
}

}  // namespace

// The row's values go into the boxes punbas, compbas, proljor, jorcom and tardif, which
// calcularPuntosCargo then reads and checks like typed text.
void ponercargo(datosingreso &datos, const cargos::filacargo &fila)
{
    datosingreso &d = datos;
    d.codigocargo = fila.codigocargo;
    d.puntosbasicos = fila.puntosbasicos;
    d.cargox = fila.nombrecargo;
    d.punbas = fila.puntosbasicos;
    d.compbas = fila.compbasico;
    d.proljor = fila.proljornada;
    d.jorcom = fila.jorcompleta;
    d.tardif = fila.tareadif;
}

void elegirtramo(datosingreso &datos, int opcion)
{
    // The option is counted from 1; at throws out_of_range for 0 or for an option past the last
    // bracket.
    const tramoantiguedad &t = tramosantiguedad.at(static_cast<std::size_t>(opcion - 1));
    datos.antiguedad = opcion;
    datos.porantig = t.porcentaje;
    datos.porcantig = t.texto;
}

void vaciargrilla(grillarecibo &grilla)
{
    for (renglon &r : grilla.renglones) {
        r.codigo = {};
        r.cantidad.clear();
        r.concepto = {};
        r.col = columna::haberes;
        r.monto.clear();
        r.valor = {};
    }
    // Without this reset, slots would be taken after the previous receipt's lines and the grid
    // would fill.
    grilla.proximorenglon = 0;
    grilla.detalles.clear();
}

void emitirrenglon(grillarecibo &grilla, renglon linea)
{
    ocuparrenglon(grilla) = std::move(linea);
}

void emitir(contexto &c, std::string_view codigo, std::string_view cantidad, std::string_view concepto, columna col,
            importe monto, bool sinespacio)
{
    // The line is written straight into its slot, its amount text in one go.
    renglon &r = ocuparrenglon(c.grilla);
    r.codigo = codigo;
    r.cantidad.clear();
    if (!cantidad.empty()) {
        r.cantidad.append(cantidad);
    }
    r.concepto = concepto;
    r.col = col;
    // Room for the longest amount text plus "$ ": 844.1 becomes "$ 844,1", or "$844,1" when
    // sinespacio is set.
    char texto[2 + largomaximotexto];
    char *const fin = texto + sizeof texto;
    char *inicio = escribirtextoimporte(fin, monto, c.formato.decimal);
    if (!sinespacio) {
        *--inicio = ' ';
    }
    *--inicio = '$';
    r.monto.clear();
    r.monto.append(inicio, static_cast<std::size_t>(fin - inicio));
    // The exact amount is kept beside its text so that later steps can use it without reading the
    // text back.
    r.valor = monto;
}

std::string numero(const contexto &c, importe valor)
{
    return textoimporte(valor, c.formato.decimal);
}

std::string numero(const contexto &c, double valor)
{
    return textodouble(valor, c.formato);
}

// A product too large for money becomes an input error naming the box and its text, so the user
// sees which entry caused it.
importe importede(double producto, std::string_view campo, std::string_view texto)
{
    try {
        return importe::desdedouble(producto);
    } catch (const desbordeimporte &) {
        throw errorentrada(mensajecampo(campo, texto, "da un importe fuera de rango"));
    }
}

}  // namespace calculo
