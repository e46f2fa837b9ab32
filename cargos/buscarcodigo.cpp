#include "cargos/tablacargos.h"

namespace cargos {

std::optional<std::size_t> buscarcodigo(std::string_view texto)
{
    // Every code has three digits, so no other length can match.
    if (texto.size() != 3) {
        return std::nullopt;
    }
    // Three characters compared in place, without a call per row.
    for (std::size_t i = 0; i < tablacargos.size(); ++i) {
        const std::string_view c = tablacargos[i].codigocargo;
        if (c[0] == texto[0] && c[1] == texto[1] && c[2] == texto[2]) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace cargos
