// A whole staff file given as one text, read as liquidar reads a file: JSON
// Lines or a CSV table, with the same readers, and written as liquidar writes
// it in JSON or CSV.
#pragma once

#include <string>
#include <string_view>

#include "calculo/calcular.h"
#include "linea/salida.h"

namespace web {

enum class salida { json, csv, tabla };

// The output of liquidar for `texto`, into `v`: JSON, CSV, or the table of
// the page (line, teacher and net pay or the error; then the totals and the
// summary). `estado` as liquidar's exit status: 0, 1 when a line gave an
// error, 2 when the file cannot be read as a staff (then `motivo` says why
// and nothing is written).
void planilla(std::string_view texto, bool csv, salida como, bool detalle, const calculo::formatonumeros &formato,
              const calculo::reloj &ahora, liquidar::volcado &v, int &estado, std::string &motivo);

}  // namespace web
