// One input line of liquidar from end to end: its JSON read into the data of
// the entry window, the calculation, and the receipt or the error handed to a
// destination.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "calculo/calcular.h"
#include "linea/celdascsv.h"
#include "linea/entradajson.h"
#include "linea/salida.h"

namespace liquidar {

enum class resultadolinea { enblanco, recibo, error };

class procesadorlineas {
public:
    // With `detalle`, each receipt line says how its amount was formed; with
    // `explicar`, a receipt that does not agree with the amounts paid carries
    // the data under which it would.
    procesadorlineas(calculo::formatonumeros formato, calculo::reloj ahora, bool detalle = false,
                     bool explicar = false);

    // Line `numero` of the input: nothing for a blank line, otherwise its
    // receipt or the reason it gives none, handed to `d`.
    resultadolinea procesar(std::string_view linea, long numero, destino &d);

    // The same for a row of a CSV table with these columns.
    resultadolinea procesar(const columnascsv &columnas, const filacsv &fila, destino &d);

    // What `liquidar --formato json` writes for the line: the receipt or
    // {"error": …}, each with its line feed; empty for a blank line.
    std::string json(std::string_view linea);

private:
    // The data read: its receipt, or why it gives none.
    resultadolinea calcular(long numero, destino &d);

    calculo::formatonumeros formato_;
    calculo::reloj ahora_;
    bool detalle_ = false;
    bool explicar_ = false;
    lectorjson json_;
    calculo::datosingreso datos_;
    std::string mensaje_;
    std::unique_ptr<volcado> propio_;  // where `json` gathers its line
};

// The same for one line read on its own.
std::string lineajson(std::string_view linea, const calculo::formatonumeros &formato, const calculo::reloj &ahora);

}  // namespace liquidar
