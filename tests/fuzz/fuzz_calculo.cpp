// One whole calculation from fuzzed entries: it ends in a receipt, in the
// missing-basis outcome or in a Spanish message; a receipt is always coherent.
#include <cstdio>
#include <cstdlib>

#include "calculo/calcular.h"
#include "calculo/tablas.h"
#include "cargos/tablacargos.h"
#include "tests/fuzz/partir.h"

using namespace calculo;

namespace {

void fallar(const char *por)
{
    std::fprintf(stderr, "recibo incoherente: %s\n", por);
    std::abort();
}

// The amount written on a line, read back from its text.
importe montode(const renglon &r, char decimal)
{
    std::string_view t = r.monto;
    if (t.rfind("$", 0) != 0) {
        fallar("monto sin $");
    }
    t.remove_prefix(1);
    if (!t.empty() && t.front() == ' ') {
        t.remove_prefix(1);
    }
    return leerimporte(t, formatonumeros{decimal}, "monto");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t largo)
{
    fuzz::partidor p(datos, largo);
    const formatonumeros formato{p.bit() ? '.' : ','};

    datosingreso d;
    d.base = static_cast<basecalculo>(p.byte() % 4);
    // A row of the catalogue, or none for indexes past its end.
    const std::size_t fila = p.byte() * 2u;
    if (fila < cargos::cantidadcargos) {
        ponercargo(d, cargos::tablacargos[fila]);
    }
    if (const int tramo = p.byte() % 13; tramo > 0) {
        elegirtramo(d, tramo);
    }
    d.zona = p.byte() % 7 - 1;
    const std::uint8_t marcas = p.byte();
    d.opincentivo = marcas & 1;
    d.transporte = marcas & 2;
    d.hijos = marcas & 4;
    d.hijosdisc = marcas & 8;
    d.conyuge = marcas & 16;
    const std::uint8_t desc = p.byte();
    d.Iosper = desc & 1;
    d.Osplad = desc & 2;
    d.APORTEJUB = desc & 4;
    d.Ley4035 = desc & 8;
    d.SIDEP = desc & 16;
    d.cajacomp = desc & 32;
    d.Seguro3011 = desc & 64;
    // Typed boxes: whichever texts the input still holds replace the defaults.
    std::string *cajas[] = {&d.numerohorasmed, &d.numerohorassup, &d.numhorascod06, &d.numhorasincen,
                            &d.numhorascod113, &d.dinasist,       &d.cantkm,        &d.cantidadhijos,
                            &d.cantidadhijosdisc, &d.punbas,      &d.compbas,       &d.proljor,
                            &d.jorcom,         &d.tardif,         &d.docente,       &d.codigocargo};
    for (std::string *caja : cajas) {
        if (p.bit()) {
            *caja = p.texto();
        }
    }

    const resultadocalculo r = calcular(d, formato, [] { return std::string("fecha"); });
    switch (r.resultado) {
    case resultadocalculo::estado::sinbase:
        if (d.base != basecalculo::ninguna || r.mensaje != mensajesinbase) {
            fallar("sin base con base");
        }
        return 0;
    case resultadocalculo::estado::error:
        if (r.mensaje.empty()) {
            fallar("error sin mensaje");
        }
        return 0;
    case resultadocalculo::estado::recibo:
        break;
    }

    const grillarecibo &g = r.rec.grilla;
    if (g.proximorenglon < 5 || g.proximorenglon > 26) {
        fallar("cantidad de renglones");
    }
    if (g.renglones[0].codigo != "001") {
        fallar("001 no es el primero");
    }
    // The totals are the sums of the lines shown, but for 052 (one amount for
    // both lines) and the absence adjustment (counted whether shown or not).
    importe haberes, descuentos;
    bool visto052 = false;
    bool visto440 = false;
    bool endescuentos = false;
    for (int i = 0; i < g.proximorenglon; ++i) {
        const renglon &linea = g.renglones[static_cast<std::size_t>(i)];
        const importe m = montode(linea, formato.decimal);
        if (linea.col == columna::haberes) {
            if (endescuentos) {
                fallar("haberes después de descuentos");
            }
            if (linea.codigo == "052") {
                if (visto052) {
                    continue;
                }
                visto052 = true;
            }
            haberes += m;
        } else {
            endescuentos = true;
            visto440 = visto440 || linea.codigo == "440";
            descuentos += m;
        }
    }
    const liquidacion &l = r.rec.liq;
    if (!visto052) {
        haberes += l.impjornada;
    }
    if (!visto440) {
        descuentos += l.descreajuste;
    }
    if (haberes != l.tothaberes || descuentos != l.totdescuentos || l.totliquido != l.tothaberes - l.totdescuentos) {
        fallar("totales");
    }
    if (g.thaberes != "$ " + textoimporte(l.tothaberes, formato.decimal)) {
        fallar("texto del total");
    }
    if (!(r.rec.totales == ubicartotales(g.proximorenglon))) {
        fallar("posición de los totales");
    }
    return 0;
}
