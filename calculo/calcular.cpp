/*
 * Runs one calculation, from the entered data to a filled recibo. calcular first turns away a
 * missing basis. calculartodo then clears the grid and fills the identity part of the header. It
 * takes the position or the hours path and calls the item calculators in a fixed order, all on one
 * contexto that points into the receipt's liq, grilla and cabecera. Totals are summed from liq,
 * placed by ubicartotales and written as text, and the comparison with the paid amounts follows
 * when there are any. Input errors and amount overflows thrown anywhere inside come back to
 * calcular, which turns them into a message and an empty receipt.
 */
#include "calculo/calcular.h"

#include <array>
#include <cstdint>
#include <optional>

#include "cargos/tablacargos.h"
#include "calculo/identidad.h"
#include "calculo/items.h"

namespace calculo {

namespace {

void escribirtotal(std::string &texto, importe total, const formatonumeros &formato)
{
    // escribirtextoimporte fills the buffer backwards from its end and returns where the digits
    // start. The two extra chars hold the '$' and the space put before them, so the text is the
    // span from there to the end.
    char t[2 + largomaximotexto];
    char *const fin = t + sizeof t;
    char *inicio = escribirtextoimporte(fin, total, formato.decimal);
    *--inicio = ' ';
    *--inicio = '$';
    texto.assign(inicio, static_cast<std::size_t>(fin - inicio));
}

// The chosen position must be a row of the catalogue: an empty or unknown
// code would give a receipt for no position at all.
void verificarcargo(const datosingreso &d)
{
    if (d.codigocargo.empty()) {
        throw errorentrada("No hay ningún cargo elegido: elegí uno por su código o por su nombre");
    }
    if (!cargos::buscarcodigo(d.codigocargo)) {
        throw errorentrada(mensajecampo(campo::codigocargo, d.codigocargo, "no es un código del catálogo"));
    }
}

// An amount left the range of money in a sum or a percentage. Only a few
// boxes have no bound of their own (the hours, and a position's comp. básico
// and differentiated-task points); the one behind the largest amount so far
// is the one to correct.
std::string mensajedesborde(const datosingreso &d, const liquidacion &l)
{
    // A candidate box: the amount it gave so far, its caption and what was typed. On a position
    // only two exist, and the third stays zero so it never wins.
    struct origen {
        importe monto;
        std::string_view campo;
        std::string_view texto;
    };
    std::array<origen, 3> origenes{};
    if (d.base == basecalculo::cargo) {
        origenes = {{{l.impcompbas, campo::compbas, d.compbas}, {l.imptardif, campo::tardif, d.tardif}, {}}};
    } else {
        const bool medio = d.base == basecalculo::horasmedio;
        origenes = {{{l.impbasico, medio ? campo::numerohorasmed : campo::numerohorassup,
                      medio ? d.numerohorasmed : d.numerohorassup},
                     {l.impadic, campo::numhorascod06, d.numhorascod06},
                     {l.impnegro, campo::numhorascod113, d.numhorascod113}}};
    }
    // Magnitudes as unsigned, so that the most negative amount is safe.
    const auto magnitud = [](importe i) {
        const std::int64_t v = i.diezmilesimos();
        return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    };
    // A later box must be strictly larger to win, so on a tie the earlier box is named.
    const origen *mayor = &origenes[0];
    for (const origen &o : origenes) {
        if (magnitud(o.monto) > magnitud(mayor->monto)) {
            mayor = &o;
        }
    }
    // Every candidate is still zero, so the overflow came from another amount and no box is named.
    if (mayor->monto == importe()) {
        return "Los importes de este recibo están fuera de rango: revisá los números ingresados";
    }
    return mensajecampo(mayor->campo, mayor->texto, "da un importe fuera de rango");
}

void calculartodo(const datosingreso &d, const formatonumeros &formato, bool detalle, recibo &r)
{
    // Explanations are gathered only when asked for; otherwise contexto gets a null pointer, and
    // calculators test it before building any detail text.
    std::optional<explicaciones> pendientes;
    if (detalle) {
        pendientes.emplace();
    }
    contexto c{d, formato, r.liq, r.grilla, r.cabecera, pendientes ? &*pendientes : nullptr};

    // Clears the lines of any earlier calculation into the same recibo before anything is emitted.
    vaciargrilla(r.grilla);
    poneridentidad(d, r.cabecera);

    if (d.base == basecalculo::cargo) {
        verificarcargo(d);
        r.cabecera.titulobase = "Código del cargo";
        r.cabecera.valorbase = d.codigocargo;
        r.cabecera.puntos = d.puntosbasicos;
        r.cabecera.nombrecargo = d.cargox;
        r.cabecera.muestrapuntoscargo = true;
        calcularPuntosCargo(c);
        calcularBasesCargo(c);
    } else {
        // The hours path fills the header itself inside calcularHoras.
        calcularHoras(c);
    }
    // Must follow the basis path: seniority and zone take percentages of impbasico, impcompbas,
    // imptardif and impjornada, which that path has just set.
    calcularAntiguedadYZona(c);
    calcularSumasFijas(c);
    calcularProductividad(c);
    calcularFamilia(c);
    calcularDescuentos(c);

    // Reads the next free row of the grid, so it must follow every emitted line.
    r.totales = ubicartotales(r.grilla.proximorenglon);

    liquidacion &l = r.liq;
    // 052 is counted once, whichever of its lines were shown.
    l.tothaberes = l.impbasico + l.impcompbas + l.impadic + l.impproduct + l.impjornada + l.imptardif +
                   l.impantig + l.impplus + l.impminimo + l.imphijos + l.imphijosdisc + l.impfamnum +
                   l.impconyuge + l.impzona + l.impincentivo + l.impnegro + l.imptransp;
    l.totdescuentos = l.desciosper + l.descosplad + l.descjubil + l.descley + l.descgremio + l.desccaja +
                      l.descseguro + l.descreajuste;
    l.totliquido = l.tothaberes - l.totdescuentos;
    escribirtotal(r.grilla.thaberes, l.tothaberes, formato);
    escribirtotal(r.grilla.tdescuentos, l.totdescuentos, formato);
    escribirtotal(r.grilla.liquido, l.totliquido, formato);

    r.cabecera.docente = d.docente;
    if (d.cobrado) {
        // Runs only when paid amounts were given; a bad amount there ends the calculation as a bad
        // box does.
        r.comparado = comparar(r.grilla, r.liq, *d.cobrado, formato);
    }
}

}  // namespace

resultadocalculo calcular(const datosingreso &datos, const formatonumeros &formato, const reloj &ahora,
                          bool detalle)
{
    resultadocalculo res;
    // Without a basis nothing is computed: rec stays default and the state is sinbase, not error.
    if (datos.base == basecalculo::ninguna) {
        res.resultado = resultadocalculo::estado::sinbase;
        res.mensaje = mensajesinbase;
        return res;
    }
    try {
        calculartodo(datos, formato, detalle, res.rec);
    } catch (const errorentrada &e) {
        res.resultado = resultadocalculo::estado::error;
        res.mensaje = e.mensaje();
        res.rec = recibo{};
        return res;
    } catch (const desbordeimporte &) {
        res.resultado = resultadocalculo::estado::error;
        // liq is read before rec is reset, so the message can name the box behind the largest
        // amount reached before the overflow.
        res.mensaje = mensajedesborde(datos, res.rec.liq);
        res.rec = recibo{};
        return res;
    }
    // The date is set only on success, and an empty reloj leaves it empty.
    res.rec.cabecera.fecha = ahora ? ahora() : std::string();
    res.resultado = resultadocalculo::estado::recibo;
    return res;
}

}  // namespace calculo
