// A CSV table as a spreadsheet saves it, read row by row: the header row names
// the columns with the keys of the JSON input, each further row is one line of
// liquidar.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculo/registros.h"
#include "liquidar/lectorlineas.h"

struct csv_parser;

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
// default; spaces and tabs around a cell do not count; a check box is 1/0,
// sí/si/no, x/empty or true/false in any case;
// the seniority and zone options are whole numbers. False with a Spanish
// message naming the row, the column and the text.
bool leerfila(const columnascsv &columnas, const filacsv &fila, calculo::datosingreso &datos, std::string &mensaje);

// The rows of a CSV table from the lines of the input, parsed as RFC 4180
// (quoted separators, doubled quotes and line breaks inside a quoted cell;
// CRLF or LF), UTF-8 with or without a byte order mark. A line without quotes
// that starts a row is the whole row and is split where it lies; any other
// goes through libcsv.
class lectorcsv {
public:
    explicit lectorcsv(lectorlineas &lineas);
    ~lectorcsv();
    lectorcsv(const lectorcsv &) = delete;
    lectorcsv &operator=(const lectorcsv &) = delete;

    // Reads the header row. False, with the reason in Spanish, when a column
    // is not a key; an empty input has no header and no rows.
    bool leerencabezado(std::string &motivo);
    const columnascsv &columnas() const { return columnas_; }

    // The next row with cells, valid until the next call; false at the end.
    bool siguiente(const filacsv *&fila);

    // Whether the next row can be given without waiting for the input.
    bool filaenmemoria();

private:
    bool alimentar();
    void partir(std::string_view linea);
    filacsv &nuevafila();
    void campo(void *datos, std::size_t largo);
    void finfila(int caracter);
    void anotarmala(std::string motivo);

    lectorlineas &lineas_;
    std::unique_ptr<csv_parser> analizador_;
    columnascsv columnas_;
    std::string texto_;                                       // the cells of the row being read
    std::vector<std::pair<std::size_t, std::size_t>> campos_;  // where each begins and ends in texto_
    bool cerrada_ = true;                                      // no row begun and not ended
    // Rows complete and not yet handed out: from primera_ to ultima_. Their
    // memory is used again once all are handed out.
    std::vector<filacsv> listas_;
    std::size_t primera_ = 0;
    std::size_t ultima_ = 0;
    long filas_ = 0;                   // rows ended so far, blank lines included
    int ultimofin_ = 0;                // the character that ended the last row
    bool terminado_ = false;
};

}  // namespace liquidar
