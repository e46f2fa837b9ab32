// How far a long run has gone, on one line of a terminal that is rewritten in
// place: "1234 de 5000 líneas, 1230 recibos", or "1230 recibos" when the
// length of the input is not known beforehand.
#pragma once

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace liquidar {

class progreso {
public:
    // `total`: the lines of the input, when known.
    progreso(std::FILE *terminal, std::optional<long> total);

    // Line `linea` is done and `recibos` receipts so far; shown at most ten
    // times a second.
    void avanzar(long linea, long recibos);
    // The last figures, and the line ends.
    void terminar(long linea, long recibos);

private:
    void mostrar(long linea, long recibos);

    std::FILE *terminal_;
    std::optional<long> total_;
    std::chrono::steady_clock::time_point proxima_;
};

// The number of lines of a regular file (a last line without a line feed
// counts), or nothing when `ruta` is not one or cannot be read.
std::optional<long> contarlineas(const std::string &ruta);

}  // namespace liquidar
