// A text cell of a CSV file that a spreadsheet may open: a cell that begins
// like a formula is marked as text with a leading apostrophe, as spreadsheets
// themselves mark it, so that a name such as "=HIPERVINCULO(…)" or "@SUMA(…)"
// is shown and never run. Every CSV writer of the programs goes through
// `llevaapostrofo`, and the CSV reader through `sinapostrofo`, so that what
// one writes the other reads back the same. Plain C++; no Qt.
#pragma once

#include <string_view>

namespace archivos {

// Whether `texto` is a plain number: an optional sign, then digits with at
// most one decimal mark ("." or ","), at least one digit ("-12,5", "+3",
// "-,5"). Spreadsheets read it as a number; it needs no mark.
bool numerosimple(std::string_view texto);

// Whether the text cell `texto` must be written with a leading apostrophe: it
// begins with "=", "+", "-", "@", a tab or a carriage return and is not a
// plain number ("-" alone does; "-1234,56" does not); or it begins with
// apostrophes followed by one of those ("'=1" is written "''=1").
bool llevaapostrofo(std::string_view texto);

// A cell as read from a CSV file: without one apostrophe when apostrophes
// come before "=", "+", "-", "@", a tab or a carriage return ("'=1+1" is
// "=1+1", "''=1" is "'=1"); any other cell as it is ("'007" stays "'007").
std::string_view sinapostrofo(std::string_view celda);

}  // namespace archivos
