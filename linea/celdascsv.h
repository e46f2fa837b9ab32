// The cells of a CSV table as a spreadsheet saves it: the header row names the
// columns with the keys of the JSON input, each further row is one line of
// liquidar, its cells read as the user would type them in the window.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculo/registros.h"

namespace liquidar {

// One row of the table: its number in the file (the header is row 1; a blank
// line counts), and its cells, or why its cells could not be told apart.
struct filacsv {
    long numero = 0;
    std::vector<std::string_view> celdas;  // into `texto`, or into the line read
    std::string texto;
    std::string mala;  // not empty: the quotes of the row are broken
};

// The columns of the table, from its header row.
struct columnascsv {
    char separador = ',';
    // The key of each column; nothing for a column without a name.
    std::vector<std::optional<std::size_t>> claves;
    // For a column `cobrado_XXX`, the code or total XXX of the amounts paid
    // (its key is then nothing); empty for any other column.
    std::vector<std::string> cobrado;
};

// The prefix of the columns of the amounts paid: `cobrado_001`, `cobrado_liquido`.
inline constexpr std::string_view prefijocobrado = "cobrado_";

// Whether the header names a column of the amounts paid: every row then
// carries its comparison, and the output tables their columns.
bool nombracobrado(const columnascsv &columnas);

// The separator that the header line uses: ';' when it holds one outside
// quotes (as spreadsheets under a decimal-comma locale save), else ','.
char separadorde(std::string_view encabezado);

// The columns named by the header cells; false with a Spanish message naming
// a column that is not a key, or one named twice.
bool leercolumnas(const std::vector<std::string_view> &encabezado, columnascsv &columnas, std::string &motivo);

// Whether the header names the period, the personnel number, the CUIL or the
// school: the output tables then carry those four columns.
bool nombraidentidad(const columnascsv &columnas);

// Whether every cell of the row is empty or spaces: no receipt, no error.
bool filaenblanco(const std::vector<std::string_view> &celdas);

// The row put into the entered data, as the same line in JSON would. A cell
// holds what the user would type in the window: an empty cell is the key's
// default; spaces and tabs around a cell, quoted or not, do not count; an
// apostrophe before "=", "+", "-", "@", a tab or a carriage return is no part
// of the cell (archivos::sinapostrofo); a check box is 1/0,
// sí/si/no, x/empty or true/false in any case;
// the seniority and zone options are whole numbers. False with a Spanish
// message naming the row, the column and the text.
bool leerfila(const columnascsv &columnas, const filacsv &fila, calculo::datosingreso &datos, std::string &mensaje);

}  // namespace liquidar
