#include "cargos/tablacargos.h"

#include <cstdint>

namespace cargos {

std::optional<std::size_t> buscarcodigo(std::string_view texto)
{
    // Every code has three digits, so no other length can match.
    if (texto.size() != 3) {
        return std::nullopt;
    }
    // Each digit's value; any other byte, below '0' or above '9', is past 9.
    const auto cifra = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; };
    const unsigned centenas = cifra(texto[0]);
    const unsigned decenas = cifra(texto[1]);
    const unsigned unidades = cifra(texto[2]);
    if (centenas > 9 || decenas > 9 || unidades > 9) {
        return std::nullopt;
    }
    const std::int16_t fila = filasporcodigo[centenas * 100 + decenas * 10 + unidades];
    if (fila == sincodigo) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(fila);
}

}  // namespace cargos
