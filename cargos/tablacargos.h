// The built-in catalogue of teaching positions. Plain data, no Qt.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cargos {

// One position: its three-digit code, its name and its five point values.
// Point values are kept as the texts shown to the user ("0" for none).
struct filacargo {
    std::string_view codigocargo;
    std::string_view nombrecargo;
    std::string_view puntosbasicos;
    std::string_view compbasico;
    std::string_view proljornada;
    std::string_view jorcompleta;
    std::string_view tareadif;
};

inline constexpr std::size_t cantidadcargos = 311;

// The rows in the order in which the names are offered; position n of the
// name list (counting from 1) is tablacargos[n - 1].
extern const std::array<filacargo, cantidadcargos> tablacargos;

// The row (0-based) of each code from "000" to "999", by its value, or
// `sincodigo` where no row has it.
inline constexpr std::int16_t sincodigo = -1;
extern const std::array<std::int16_t, 1000> filasporcodigo;

// The index (0-based) of the row whose code is exactly `texto`, or nothing.
// Whole-string comparison: " 604" or "6040" find nothing.
std::optional<std::size_t> buscarcodigo(std::string_view texto);

}  // namespace cargos
