// Receipts for the window tests, computed by the pay rules from entries made
// here, as "Calcular" would compute them.
#pragma once

#include <QtGlobal>
#include <string>

#include "calculo/calcular.h"
#include "cargos/tablacargos.h"

namespace datosrecibo {

inline constexpr const char *fechafija = "12/05/10 10:30:00";

// A position basis with the catalogue row of `codigo`, nothing else chosen.
inline calculo::datosingreso cargo(const char *codigo)
{
    const auto fila = cargos::buscarcodigo(codigo);
    if (!fila) {
        qFatal("no catalogue row %s", codigo);
    }
    calculo::datosingreso d;
    d.docente = "María Inés Fernández";
    d.base = calculo::basecalculo::cargo;
    calculo::ponercargo(d, cargos::tablacargos[*fila]);
    return d;
}

// The example of the pay rules: position 604, "Entre 5 y 7 años" (30 %),
// incentive ticked, IOSPER and Aporte jubilatorio. Nine lines.
inline calculo::datosingreso ejemplo()
{
    calculo::datosingreso d = cargo("604");
    d.antiguedad = 4;
    d.porantig = 30;
    d.porcantig = "30 %";
    d.Iosper = true;
    d.APORTEJUB = true;
    return d;
}

// Position 604 with nothing ticked: the five lines always emitted.
inline calculo::datosingreso basico()
{
    calculo::datosingreso d = cargo("604");
    d.opincentivo = false;
    return d;
}

// Twelve hours at secondary level.
inline calculo::datosingreso horas()
{
    calculo::datosingreso d;
    d.docente = "Juan Gómez";
    d.base = calculo::basecalculo::horasmedio;
    d.numerohorasmed = "12";
    d.Iosper = true;
    return d;
}

// Every line there is: a small position with typed full-day, extension and
// differentiated-task points, seniority, zone, absences, transport, family
// and all seven deductions. 26 lines, the most a receipt has.
inline calculo::datosingreso completo()
{
    calculo::datosingreso d = cargo("651");
    d.proljor = "40";
    d.jorcom = "60";
    d.tardif = "20";
    d.antiguedad = 2;
    d.porantig = 10;
    d.porcantig = "10 %";
    d.zona = 1;
    d.dinasist = "3";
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

// The widest texts of the grid: "120 %" twice and four-digit amounts.
inline calculo::datosingreso anchos()
{
    calculo::datosingreso d = completo();
    d.antiguedad = 12;
    d.porantig = 120;
    d.porcantig = "120 %";
    d.zona = 4;
    return d;
}

inline calculo::recibo calcular(const calculo::datosingreso &d)
{
    const calculo::resultadocalculo r =
        calculo::calcular(d, calculo::formatonumeros{','}, [] { return std::string(fechafija); });
    if (!r.ok()) {
        qFatal("the test receipt was not computed: %s", r.mensaje.c_str());
    }
    return r.rec;
}

}  // namespace datosrecibo
