// A whole staff file given as one text, read as liquidar reads a file: JSON
// Lines or a CSV table, with the same readers, and written as liquidar writes
// it in JSON or CSV.
#pragma once

#include <string>
#include <string_view>

#include "calculo/calcular.h"

namespace web {

// The output of liquidar for `texto`. `estado` as liquidar's exit status: 0,
// 1 when a line gave an error, 2 when the file cannot be read as a staff
// (then `motivo` says why and nothing is returned).
std::string planilla(std::string_view texto, bool csv, bool salidacsv, bool detalle,
                     const calculo::formatonumeros &formato, const calculo::reloj &ahora, int &estado,
                     std::string &motivo);

}  // namespace web
