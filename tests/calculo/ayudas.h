// Shared helpers of the calculation tests: entered data as the windows would
// hand it over, a fixed clock, and a bench for running one pay rule on
// working values set by hand.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "calculo/calcular.h"
#include "calculo/items.h"
#include "calculo/tablas.h"
#include "cargos/tablacargos.h"

namespace calculo {

// So that a failing comparison shows the line and not its bytes.
inline void PrintTo(const renglon &r, std::ostream *os)
{
    *os << '{' << r.codigo << " | " << r.cantidad << " | " << r.concepto << " | "
        << (r.col == columna::haberes ? "haberes" : "descuentos") << " | " << r.monto << '}';
}

}  // namespace calculo

namespace pruebas {

using namespace calculo;

inline constexpr std::string_view fechafija = "01/03/2010 10:30:00";
inline const formatonumeros coma{','};
inline const formatonumeros punto{'.'};

// The entries of a position chosen in the selection dialog by its code, with
// the dialog's five point boxes holding the row's values; nothing ticked.
inline datosingreso elegircargo(std::string_view codigo)
{
    datosingreso d;
    d.docente = "Ana Pérez";
    d.base = basecalculo::cargo;
    d.opincentivo = false;
    const auto fila = cargos::buscarcodigo(codigo);
    if (!fila) {
        ADD_FAILURE() << "el catálogo no tiene el código " << codigo;
        return d;
    }
    ponercargo(d, cargos::tablacargos[*fila]);
    return d;
}

// A position whose point boxes were typed over: the code of a row with base
// points only, and the five boxes as given.
inline datosingreso cargotipeado(std::string punbas, std::string compbas = "0", std::string jorcom = "0",
                                 std::string proljor = "0", std::string tardif = "0")
{
    datosingreso d = elegircargo("999");
    d.punbas = std::move(punbas);
    d.compbas = std::move(compbas);
    d.jorcom = std::move(jorcom);
    d.proljor = std::move(proljor);
    d.tardif = std::move(tardif);
    return d;
}

// Hours at one level; the other hour boxes keep their "0".
inline datosingreso elegirhoras(basecalculo base, std::string horas)
{
    datosingreso d;
    d.docente = "Ana Pérez";
    d.base = base;
    d.opincentivo = false;
    (base == basecalculo::horasmedio ? d.numerohorasmed : d.numerohorassup) = std::move(horas);
    return d;
}

// The teacher of the worked example: position 604, five to seven years,
// incentive ticked, no zone, IOSPER and pension contribution.
inline datosingreso asesorpedagogico()
{
    datosingreso d = elegircargo("604");
    elegirtramo(d, 4);
    d.opincentivo = true;
    d.Iosper = true;
    d.APORTEJUB = true;
    return d;
}

// A position typed over so that both 052 lines, 016 and 172 appear, with
// seniority, zone, transport, two days of absence, every family line and
// every deduction: all 26 lines of a receipt at once.
inline datosingreso todaslaslineas()
{
    datosingreso d = elegircargo("822");
    d.punbas = "1000";
    d.compbas = "100";
    d.jorcom = "155";
    d.proljor = "100";
    d.tardif = "17";
    elegirtramo(d, 2);
    d.zona = 1;
    d.opincentivo = true;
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

// The receipt of `d` at the fixed clock; with `detalle`, each line carries the
// explanation of how it was formed.
inline resultadocalculo liquidar(const datosingreso &d, const formatonumeros &f = coma, bool detalle = false)
{
    return calcular(d, f, [] { return std::string(fechafija); }, detalle);
}

// The lines of a receipt, slots 0 .. proximorenglon-1.
inline std::vector<renglon> lineas(const grillarecibo &g)
{
    return {g.renglones.begin(), g.renglones.begin() + g.proximorenglon};
}

inline std::vector<std::string> codigos(const grillarecibo &g)
{
    std::vector<std::string> c;
    for (const renglon &r : lineas(g)) {
        c.emplace_back(r.codigo);
    }
    return c;
}

// The lines of one code (052 may appear twice).
inline std::vector<renglon> lineasde(const grillarecibo &g, std::string_view codigo)
{
    std::vector<renglon> c;
    for (const renglon &r : lineas(g)) {
        if (r.codigo == codigo) {
            c.push_back(r);
        }
    }
    return c;
}

inline renglon haber(std::string_view codigo, std::string cantidad, std::string_view concepto, std::string monto)
{
    return {codigo, std::move(cantidad), concepto, columna::haberes, std::move(monto), {}};
}

inline renglon descuento(std::string_view codigo, std::string cantidad, std::string_view concepto,
                         std::string monto)
{
    return {codigo, std::move(cantidad), concepto, columna::descuentos, std::move(monto), {}};
}

// An amount written as in the pay rules: importe("2655.5386").
inline importe imp(std::string_view pesos)
{
    return leerimporte(pesos, punto, "prueba");
}

// The amount text of a line for an amount written as in the pay rules, with a
// decimal comma: pesos("323.125") is "$ 323,125".
inline std::string pesos(std::string_view literal)
{
    std::string t = "$ ";
    for (char ch : literal) {
        t += ch == '.' ? ',' : ch;
    }
    return t;
}

// One pay rule run on working values set by hand.
struct mesa {
    datosingreso datos;
    formatonumeros formato = coma;
    liquidacion liq;
    grillarecibo grilla;
    cabecerarecibo cabecera;

    contexto ctx() { return contexto{datos, formato, liq, grilla, cabecera}; }
    std::vector<renglon> emitidas() const { return lineas(grilla); }
};

// Case names for parameterised tests: each case carries its own `nombre`.
struct pornombre {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P> &info) const
    {
        return info.param.nombre;
    }
};

}  // namespace pruebas
