// A file written whole or not at all: it is written under a temporary name in
// the same folder and takes its own name only once it is complete, so that a
// failed run leaves no half-written file and a reader never sees one.
#pragma once

#include <string>

namespace liquidar {

class archivoentero {
public:
    archivoentero() = default;
    ~archivoentero();
    archivoentero(const archivoentero &) = delete;
    archivoentero &operator=(const archivoentero &) = delete;

    // Reserves a temporary name beside `ruta`; false, with the reason in
    // Spanish, when the folder cannot be written or `ruta` is a folder.
    bool preparar(const std::string &ruta, std::string &motivo);
    // Where the content is to be written.
    const std::string &temporal() const { return temporal_; }
    // Gives the complete file its name, replacing a file of that name.
    bool colocar(std::string &motivo);

private:
    std::string ruta_;
    std::string temporal_;  // empty once placed
};

}  // namespace liquidar
