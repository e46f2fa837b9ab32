// A workbook (.xlsx or .ods) read directly: its first sheet becomes the text of
// a CSV table, which is then read as any CSV table is, so a staff gives the
// same receipts whatever file it comes in.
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
// memory: the file itself, each part once unpacked, and the CSV text made of
// the sheet. A staff of ten thousand teachers takes a small part of each.
inline constexpr std::uint64_t maximoarchivolibro = std::uint64_t{64} << 20;
inline constexpr std::uint64_t maximopartelibro = std::uint64_t{64} << 20;
inline constexpr std::size_t maximotextolibro = std::size_t{64} << 20;
// The largest sheet that spreadsheets make.
inline constexpr long maximofilaslibro = 1048576;
inline constexpr long maximocolumnaslibro = 16384;

// The first sheet of the workbook at `ruta` as the text of a CSV table: ','
// between cells, RFC 4180 quotes where a cell needs them, one line a row, an
// empty row as a blank line so that row numbers match the sheet's (empty rows
// after the last are left out). Each cell is written as the user sees it:
// a number as shown (with the cell's fixed decimals, if any, else with at most
// 15 significant digits), with `decimal` as its decimal mark; a boolean as
// true/false; a date in the column headed `periodo` as MM/AAAA, elsewhere as
// DD/MM/AAAA; a formula by its cached value. `tipo` is the kind expected;
// a workbook of the other kind is read as what it is. False, with the reason
// in Spanish in `motivo`, for a file that cannot be read, is no workbook, is
// damaged, or is larger than the limits above.
bool leerlibro(const std::string &ruta, tipolibro tipo, std::string &csv, std::string &motivo, char decimal = '.');

// The same, from an open descriptor read to its end (standard input), after
// the bytes `leidos` already taken from it, or from the bytes of the file in
// memory.
bool leerlibrodescriptor(int fd, tipolibro tipo, std::string &csv, std::string &motivo, char decimal = '.',
                         std::string_view leidos = {});
bool leerlibrobytes(std::string_view bytes, tipolibro tipo, std::string &csv, std::string &motivo,
                    char decimal = '.');

// An unnamed file in memory that holds `texto`, open for reading from its
// start (lectorlineas::tomar takes it); -1 with the reason in `motivo`.
int archivocontexto(std::string_view texto, std::string &motivo);

}  // namespace liquidar
