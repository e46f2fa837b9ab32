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

bool llevaapostrofo(std::string_view texto)
{
    return !texto.empty() && iniciodeformula(texto.front()) && !numerosimple(texto);
}

std::string_view sinapostrofo(std::string_view celda)
{
    if (celda.size() >= 2 && celda.front() == '\'' && iniciodeformula(celda[1])) {
        celda.remove_prefix(1);
    }
    return celda;
}

}  // namespace archivos
