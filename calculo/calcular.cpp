#include "calculo/calcular.h"

#include "cargos/tablacargos.h"
#include "calculo/items.h"

namespace calculo {

namespace {

std::string textototal(importe total, const formatonumeros &formato)
{
    return "$ " + textoimporte(total, formato.decimal);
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

void calculartodo(const datosingreso &d, const formatonumeros &formato, recibo &r)
{
    contexto c{d, formato, r.liq, r.grilla, r.cabecera};

    vaciargrilla(r.grilla);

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
        calcularHoras(c);
    }
    calcularAntiguedadYZona(c);
    calcularSumasFijas(c);
    calcularProductividad(c);
    calcularFamilia(c);
    calcularDescuentos(c);

    r.totales = ubicartotales(r.grilla.proximorenglon);

    liquidacion &l = r.liq;
    // 052 is counted once, whichever of its lines were shown.
    l.tothaberes = l.impbasico + l.impcompbas + l.impadic + l.impproduct + l.impjornada + l.imptardif +
                   l.impantig + l.impplus + l.impminimo + l.imphijos + l.imphijosdisc + l.impfamnum +
                   l.impconyuge + l.impzona + l.impincentivo + l.impnegro + l.imptransp;
    l.totdescuentos = l.desciosper + l.descosplad + l.descjubil + l.descley + l.descgremio + l.desccaja +
                      l.descseguro + l.descreajuste;
    l.totliquido = l.tothaberes - l.totdescuentos;
    r.grilla.thaberes = textototal(l.tothaberes, formato);
    r.grilla.tdescuentos = textototal(l.totdescuentos, formato);
    r.grilla.liquido = textototal(l.totliquido, formato);

    r.cabecera.docente = d.docente;
}

}  // namespace

resultadocalculo calcular(const datosingreso &datos, const formatonumeros &formato, const reloj &ahora)
{
    resultadocalculo res;
    if (datos.base == basecalculo::ninguna) {
        res.resultado = resultadocalculo::estado::sinbase;
        res.mensaje = mensajesinbase;
        return res;
    }
    try {
        calculartodo(datos, formato, res.rec);
    } catch (const errorentrada &e) {
        res.resultado = resultadocalculo::estado::error;
        res.mensaje = e.what();
        res.rec = recibo{};
        return res;
    } catch (const desbordeimporte &) {
        res.resultado = resultadocalculo::estado::error;
        res.mensaje = "Los importes de este recibo están fuera de rango: revisá los números ingresados";
        res.rec = recibo{};
        return res;
    }
    res.rec.cabecera.fecha = ahora ? ahora() : std::string();
    res.resultado = resultadocalculo::estado::recibo;
    return res;
}

}  // namespace calculo
