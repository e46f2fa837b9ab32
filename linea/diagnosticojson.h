// Why a line that was meant as a JSON object is not valid JSON, and where:
// the same answer whichever reader found the line wrong.
#pragma once

#include <string_view>

namespace liquidar {

struct fallojson {
    // In Spanish ("falta cerrar un texto con comillas"); empty when the line
    // is valid JSON.
    std::string_view motivo;
    bool numero = false;  // the fault is a number
    long columna = 0;     // in characters, from 1; 0 for none to give
};

// Why `linea` is not valid JSON, and in which column; the column is 0 for
// faults that only a strict reader sees (control characters inside a text,
// "1.").
fallojson diagnosticarjson(std::string_view linea);

// Whether `texto` is well-formed UTF-8.
bool utf8valido(std::string_view texto);

}  // namespace liquidar
