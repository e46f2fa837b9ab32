// The entered data by the names of the entry controls: which field of
// `datosingreso` each name fills and how its value is written. liquidar reads
// its input by these names, and the data entry window saves and opens a
// teacher by them: one table for both.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calculo/registros.h"

namespace calculo {

// How a key is written: a text (a JSON string, a CSV cell as typed), a
// check box, the position code, the basis option, the seniority option or the
// zone index.
enum class tipoclave { texto, logico, codigo, base, antiguedad, zona };

struct clave {
    std::string_view nombre;
    tipoclave tipo;
    std::string datosingreso::*texto = nullptr;
    bool datosingreso::*logico = nullptr;
    bool decargo = false;   // meaningful only on a position basis
    bool optativo = false;  // absent unless given (the period and who is paid)
};

// Every key, in the order of the data entry window.
inline constexpr std::size_t cantidadclaves = 36;
extern const std::array<clave, cantidadclaves> claves;

// The position of `nombre` in `claves`, or nothing for an unknown key.
std::optional<std::size_t> buscarclave(std::string_view nombre);

// The value of "basecalculo" for each basis: "cargo", "horasmedio" or
// "horassup"; empty for none.
std::string_view nombrebase(basecalculo base);
// The basis named `nombre`, or nothing for any other text.
std::optional<basecalculo> basedenombre(std::string_view nombre);

}  // namespace calculo
