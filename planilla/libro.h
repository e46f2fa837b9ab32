// A workbook (.xlsx or .ods) read directly: its first sheet that is not
// hidden becomes the text of a CSV table, which is then read as any CSV table
// is, so a staff gives the same receipts whatever file it comes in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace liquidar {

enum class tipolibro { xlsx, ods };

// The kind of workbook that a file name ends in (".xlsx", ".ods", any case);
// nothing for any other name.
std::optional<tipolibro> tipolibrode(std::string_view nombre);

// Limits that keep a damaged or hostile workbook from taking the machine's
// memory. A sheet is read as it is unpacked, a row at a time, whatever its
// size; what is kept while it is read is bounded: each part held whole (the
// lists of parts and of sheets, the styles, the shared texts) and, when the
// table is made in memory, its text. A cell longer than the longest line
// read (16 MiB) makes its row an error of that line. A staff of ten thousand
// teachers takes a small part of each.
inline constexpr std::uint64_t maximopartelibro = std::uint64_t{64} << 20;
inline constexpr std::size_t maximotextolibro = std::size_t{64} << 20;
// The largest sheet that spreadsheets make.
inline constexpr long maximofilaslibro = 1048576;
inline constexpr long maximocolumnaslibro = 16384;
inline constexpr std::size_t maximohojaslibro = 4096;
// Elements nest a few levels in a workbook (a sheet, its rows, their cells,
// a cell's paragraphs and their spans); far deeper is no workbook.
inline constexpr int maximoprofundidadlibro = 64;

// The sheet a workbook was read from: its name, and whether sheets before
// it were passed over because they are hidden.
struct hojalibro {
    std::string nombre;
    bool saltadas = false;
};

// The first sheet that is not hidden of the workbook at `ruta` as the text of
// a CSV table: ',' between cells, RFC 4180 quotes where a cell needs them, one
// line a row, an empty row as a blank line so that row numbers match the
// sheet's (empty rows after the last are left out). Each cell is written as
// the user sees it: a number as shown (with the cell's fixed decimals, if any,
// else with at most 15 significant digits), with `decimal` as its decimal
// mark; a boolean as true/false; a date in the column headed `periodo` as
// MM/AAAA, elsewhere as DD/MM/AAAA; a formula by its cached value. `tipo` is
// the kind expected; a workbook of the other kind is read as what it is.
// False, with the reason in Spanish in `motivo`, for a file that cannot be
// read, is no workbook, is damaged, asks for a password, is beyond the limits
// above, or whose sheet is empty while another holds data. `hoja`, if given,
// gets the sheet read.
bool leerlibro(const std::string &ruta, tipolibro tipo, std::string &csv, std::string &motivo, char decimal = '.',
               hojalibro *hoja = nullptr);

// The same from the bytes of the file in memory.
bool leerlibrobytes(std::string_view bytes, tipolibro tipo, std::string &csv, std::string &motivo,
                    char decimal = '.', hojalibro *hoja = nullptr);

// The same from an open descriptor (a file, or standard input read to its
// end), after the bytes `leidos` already taken from it; the table is written
// into an unnamed temporary file as the sheet is read, so that no more than a
// row is held, and that file's descriptor is given, at its start
// (lectorlineas::tomar takes it); -1 with the reason in `motivo`.
int librotabla(int fd, tipolibro tipo, std::string &motivo, char decimal = '.', std::string_view leidos = {},
               hojalibro *hoja = nullptr);

// An unnamed file in memory that holds `texto`, open for reading from its
// start (lectorlineas::tomar takes it); -1 with the reason in `motivo`.
int archivocontexto(std::string_view texto, std::string &motivo);

}  // namespace liquidar
