#include "planilla/libro.h"

#include <algorithm>
#include <cctype>

namespace liquidar {

namespace {

bool terminaen(std::string_view nombre, std::string_view final)
{
    if (nombre.size() < final.size()) {
        return false;
    }
    return std::equal(final.begin(), final.end(), nombre.end() - static_cast<std::ptrdiff_t>(final.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

std::optional<tipolibro> tipolibrode(std::string_view nombre)
{
    if (terminaen(nombre, ".xlsx")) {
        return tipolibro::xlsx;
    }
    if (terminaen(nombre, ".ods")) {
        return tipolibro::ods;
    }
    return std::nullopt;
}

bool leerlibro(const std::string &, tipolibro, std::string &csv, std::string &motivo)
{
    csv.clear();
    motivo = "todavía no se pueden leer libros";
    return false;
}

bool leerlibrobytes(std::string_view, tipolibro, std::string &csv, std::string &motivo)
{
    csv.clear();
    motivo = "todavía no se pueden leer libros";
    return false;
}

}  // namespace liquidar
