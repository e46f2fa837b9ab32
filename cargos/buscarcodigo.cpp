#include "cargos/tablacargos.h"

namespace cargos {

std::optional<std::size_t> buscarcodigo(std::string_view texto)
{
    // Every code has three digits, so no other length can match.
    if (texto.size() != 3) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < tablacargos.size(); ++i) {
        if (tablacargos[i].codigocargo == texto) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace cargos
