// Time of one whole calculation: a position on which every line that can
// appear together does (26 lines), with every text of the receipt built.
#include <benchmark/benchmark.h>

#include <string>

#include "calculo/calcular.h"
#include "calculo/diagnostico.h"
#include "cargos/tablacargos.h"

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

// The worked example (position 604, five to seven years, IOSPER and pension)
// with the amounts of its official receipt.
datosingreso ejemplopagado(std::vector<montocobrado> cobrado)
{
    datosingreso d;
    d.docente = "Ana Pérez";
    d.base = basecalculo::cargo;
    ponercargo(d, cargos::tablacargos[*cargos::buscarcodigo("604")]);
    elegirtramo(d, 4);
    d.opincentivo = true;
    d.Iosper = d.APORTEJUB = true;
    d.cobrado = std::move(cobrado);
    return d;
}

// The search for one receipt: every change of one datum. The official receipt
// paid as though two to five years: found among the single changes.
void BusquedaUnCambio(benchmark::State &estado)
{
    const datosingreso d = ejemplopagado({{"001", "2655,54"}, {"010", "398,33"}, {"188", "213,77"},
                                          {"505", "98,03"}, {"502", "522,82"}, {"liquido", "2911,79"}});
    limitesbusqueda l;
    l.pares = false;
    long probados = 0;
    for (auto _ : estado) {
        const diagnostico dx = diagnosticar(d, formatonumeros{','}, l);
        probados = dx.probados;
        benchmark::DoNotOptimize(dx);
    }
    estado.counters["recibos"] = static_cast<double>(probados);
}
BENCHMARK(BusquedaUnCambio)->Unit(benchmark::kMillisecond);

// Every change of one datum, then of two: amounts nothing explains, so that
// the search goes through every pair; without 001 given, every other position
// of the catalogue is paired too, the most a receipt can ask.
void BusquedaPares(benchmark::State &estado)
{
    const datosingreso d = ejemplopagado({{"010", "412,5"}, {"liquido", "10"}});
    long probados = 0;
    for (auto _ : estado) {
        const diagnostico dx = diagnosticar(d, formatonumeros{','});
        probados = dx.probados;
        benchmark::DoNotOptimize(dx);
    }
    estado.counters["recibos"] = static_cast<double>(probados);
}
BENCHMARK(BusquedaPares)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
