#include "archivos/celdacsv.h"

namespace archivos {

namespace {

// What a spreadsheet takes as the start of a formula, or of a cell that a
// formula can hide behind (a tab or carriage return before "=").
bool iniciodeformula(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

}  // namespace

bool numerosimple(std::string_view texto)
{
    if (!texto.empty() && (texto.front() == '+' || texto.front() == '-')) {
        texto.remove_prefix(1);
    }
    bool cifra = false;
    bool marca = false;
    for (const char c : texto) {
        if (c >= '0' && c <= '9') {
            cifra = true;
        } else if ((c == ',' || c == '.') && !marca) {
            marca = true;
        } else {
            return false;
        }
    }
    return cifra;
}

namespace {

// Whether `texto` is apostrophes, at least one, then the start of a formula:
// what a reader takes one apostrophe from.
bool marcado(std::string_view texto)
{
    const std::size_t resto = texto.find_first_not_of('\'');
    return resto > 0 && resto != std::string_view::npos && iniciodeformula(texto[resto]);
}

}  // namespace

bool llevaapostrofo(std::string_view texto)
{
    if (texto.empty()) {
        return false;
    }
    // A text that already begins with apostrophes before a formula's start
    // takes one more, so that reading it back leaves it as typed.
    return (iniciodeformula(texto.front()) && !numerosimple(texto)) || marcado(texto);
}

std::string_view sinapostrofo(std::string_view celda)
{
    if (marcado(celda)) {
        celda.remove_prefix(1);
    }
    return celda;
}

}  // namespace archivos
