// The names by which messages refer to the boxes the user fills: the caption
// the user sees beside each box.
#pragma once

#include <string_view>

namespace calculo::campo {

// calcularHoras and mensajedesborde pick one of these two by whether the basis is horasmedio.
inline constexpr std::string_view numerohorasmed = "Número de horas N. Medio";
inline constexpr std::string_view numerohorassup = "Número de horas N. Superior";
// These three name the hour boxes that calcularHoras reads with leerdouble; the 06 and 113 ones
// also name the box behind an overflow on hours.
inline constexpr std::string_view numhorascod06 = "Número de horas con código 06";
inline constexpr std::string_view numhorasincen = "Número de horas con incentivo";
inline constexpr std::string_view numhorascod113 = "Número de horas con código 113";
inline constexpr std::string_view dinasist = "Inasistencias Just";
inline constexpr std::string_view cantkm = "cantidad de km semanales";
inline constexpr std::string_view cantidadhijos = "Hijos";
inline constexpr std::string_view cantidadhijosdisc = "Hijos Diferenc";
// Named by verificarcargo when the code is not in the catalogue; compbas and tardif name the boxes
// behind an overflow on a position.
inline constexpr std::string_view codigocargo = "Código del cargo";
inline constexpr std::string_view punbas = "Puntos básicos";
inline constexpr std::string_view compbas = "Comp básico";
inline constexpr std::string_view proljor = "Prol. de jornada";
inline constexpr std::string_view jorcom = "Jorn. completa";
inline constexpr std::string_view tardif = "Tarea diferenc.";
inline constexpr std::string_view periodo = "Período";
inline constexpr std::string_view cuil = "CUIL";

}  // namespace calculo::campo
