// A CSV table as a spreadsheet saves it, read row by row: the header row names
// the columns with the keys of the JSON input, each further row is one line of
// liquidar.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "linea/celdascsv.h"
#include "planilla/lectorlineas.h"

struct csv_parser;

namespace liquidar {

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
    std::size_t enfila_ = 0;           // bytes of the row being read, over its lines
    bool impar_ = false;               // the row so far holds an odd number of quotes
    bool saltando_ = false;            // skipping the lines of a row too large
};

}  // namespace liquidar
