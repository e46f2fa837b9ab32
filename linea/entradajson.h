// One line of JSON turned into the data of the entry window, as the user would
// have left it before pressing "Calcular".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "calculo/registros.h"

namespace liquidar {

// A line holding nothing but spaces, tabs or a carriage return: no receipt, no error.
bool lineaenblanco(std::string_view linea);

// Reads JSON objects one line at a time, reusing its memory from line to line.
class lectorjson {
public:
    lectorjson();
    ~lectorjson();
    lectorjson(const lectorjson &) = delete;
    lectorjson &operator=(const lectorjson &) = delete;

    // Every key may be left out and keeps what the entry window shows at
    // start; `codigocargo` fills the position's name and point boxes from the
    // catalogue, and the keys of those boxes override it. False when the line
    // gives no data, with a Spanish message naming the key and the text.
    bool leer(std::string_view linea, calculo::datosingreso &datos, std::string &mensaje);

private:
    struct analizador;
    std::unique_ptr<analizador> analizador_;
    long nulosvistos_ = 0;  // lines with NUL bytes so far
};

}  // namespace liquidar
