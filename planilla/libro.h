// A workbook (.xlsx or .ods) read directly: its first sheet becomes the text of
// a CSV table, which is then read as any CSV table is, so a staff gives the
// same receipts whatever file it comes in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace liquidar {

enum class tipolibro { xlsx, ods };

// The kind of workbook that a file name ends in (".xlsx", ".ods", any case);
// nothing for any other name.
std::optional<tipolibro> tipolibrode(std::string_view nombre);

// The first sheet of the workbook at `ruta` as the text of a CSV table: ','
// between cells, RFC 4180 quotes where a cell needs them, one line a row, an
// empty row as a blank line so that row numbers match the sheet's. Each cell is
// written as the user sees it: a number as shown (a point for its decimals),
// a boolean as true/false, a date in the `periodo` column as MM/AAAA, a
// formula by its cached value. False, with the reason in Spanish in `motivo`,
// for a file that cannot be read, is no workbook of that kind, is damaged, or
// is larger once unpacked than any staff can be.
bool leerlibro(const std::string &ruta, tipolibro tipo, std::string &csv, std::string &motivo);

// The same, from the bytes of the file in memory.
bool leerlibrobytes(std::string_view bytes, tipolibro tipo, std::string &csv, std::string &motivo);

}  // namespace liquidar
