#include "cargos/tablacargos.h"

#include <array>
#include <cstdint>

namespace cargos {

namespace {

// The row of each three-digit code (the first one, if a code were listed
// twice), or -1: a staff list looks up one code a line.
struct indicecodigos {
    std::array<std::int16_t, 1000> filas{};

    indicecodigos()
    {
        filas.fill(-1);
        for (std::size_t i = 0; i < tablacargos.size(); ++i) {
            const std::string_view c = tablacargos[i].codigocargo;
            if (c.size() == 3 && c[0] >= '0' && c[0] <= '9' && c[1] >= '0' && c[1] <= '9' && c[2] >= '0' &&
                c[2] <= '9') {
                std::int16_t &f = filas[static_cast<std::size_t>((c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0'))];
                if (f < 0) {
                    f = static_cast<std::int16_t>(i);
                }
            }
        }
    }
};

bool digito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::size_t> buscarcodigo(std::string_view texto)
{
    // Every code has three digits, so no other text can match.
    if (texto.size() != 3 || !digito(texto[0]) || !digito(texto[1]) || !digito(texto[2])) {
        return std::nullopt;
    }
    static const indicecodigos indice;
    const std::int16_t f =
        indice.filas[static_cast<std::size_t>((texto[0] - '0') * 100 + (texto[1] - '0') * 10 + (texto[2] - '0'))];
    if (f < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(f);
}

}  // namespace cargos
