// Who a receipt pays and for which month: the period, the personnel number,
// the CUIL and the school. All four are optional; what is given is checked
// and written the one way the receipt shows it.
#pragma once

#include <string>
#include <string_view>

#include "calculo/registros.h"

namespace calculo {

// The first month the scale applies to: March 2010.
inline constexpr int primeranioescala = 2010;
inline constexpr int primermesescala = 3;

// "MM/AAAA" (a one-digit month is taken too), spaces around ignored, as
// "03/2010". Empty for an empty text. A text that is not a month and a year,
// or a month before March 2010, is an errorentrada naming "Período".
std::string leerperiodo(std::string_view texto);

// The check digit of the first ten digits of a CUIL: 11 minus the weighted sum
// (weights 5, 4, 3, 2, 7, 6, 5, 4, 3, 2) modulo 11, 11 giving 0. -1 when the
// result is 10: no CUIL has those ten digits.
int digitoverificadorcuil(std::string_view diezdigitos);

// 11 digits, dashes anywhere, spaces around ignored, as "20-12345678-6".
// Empty for an empty text. Anything else but digits and dashes, another
// number of digits, or a last digit that is not the check digit, is an
// errorentrada naming "CUIL".
std::string leercuil(std::string_view texto);

// Checks the four data and copies them into the header, as the receipt
// shows them (the legajo and the school without surrounding spaces).
void poneridentidad(const datosingreso &datos, cabecerarecibo &cabecera);

}  // namespace calculo
