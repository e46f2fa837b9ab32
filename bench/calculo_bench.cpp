// Time of one whole calculation: a position on which every line that can
// appear together does (26 lines), with every text of the receipt built.
#include <benchmark/benchmark.h>

#include <string>

#include "calculo/calcular.h"

namespace {

using namespace calculo;

// Points typed over the boxes of a full-day row so that both 052 lines, 016
// and the minimum-pay supplement 172 appear, with seniority, zone, transport,
// two days of absence, every family line and every deduction.
datosingreso recibocompleto()
{
    datosingreso d;
    d.docente = "Ana Pérez";
    d.base = basecalculo::cargo;
    d.codigocargo = "822";
    d.puntosbasicos = "971";
    d.cargox = "Celador Anexo Albergue";
    d.punbas = "1000";
    d.compbas = "100";
    d.jorcom = "155";
    d.proljor = "100";
    d.tardif = "17";
    d.antiguedad = 2;
    d.porantig = 10;
    d.porcantig = "10 %";
    d.opincentivo = true;
    d.zona = 1;
    d.dinasist = "2";
    d.transporte = true;
    d.cantkm = "100";
    d.hijos = true;
    d.cantidadhijos = "2";
    d.hijosdisc = true;
    d.cantidadhijosdisc = "1";
    d.conyuge = true;
    d.Iosper = d.Osplad = d.APORTEJUB = d.Ley4035 = d.SIDEP = d.cajacomp = d.Seguro3011 = true;
    return d;
}

void CalculoCompleto(benchmark::State &estado)
{
    const datosingreso datos = recibocompleto();
    const formatonumeros formato{','};
    const reloj ahora = [] { return std::string("01/03/2010 10:30:00"); };

    const resultadocalculo prueba = calcular(datos, formato, ahora);
    if (!prueba.ok() || prueba.rec.grilla.proximorenglon != 26) {
        estado.SkipWithError("el recibo de prueba no tiene sus 26 líneas");
        return;
    }
    for (auto _ : estado) {
        resultadocalculo r = calcular(datos, formato, ahora);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(CalculoCompleto);

}  // namespace

BENCHMARK_MAIN();
