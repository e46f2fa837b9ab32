// What the input looks like when it is not text: a workbook, an archive, a
// PDF, an old workbook, UTF-16 text or a binary file, told from its first
// bytes, so that the run ends at once with a message that says what to do
// instead of reading binary noise as lines.
#pragma once

#include <string_view>

namespace liquidar {

enum class claseentrada {
    texto,       // text, or nothing at all: read as lines
    libro,       // a workbook of today's spreadsheets (.xlsx, .ods): a zip archive
    comprimido,  // another archive (.zip, .gz, .7z, .rar, .xz, .zst)
    pdf,         // a PDF document
    xls,         // a workbook in the old format (.xls)
    utf16,       // text in UTF-16 (or UTF-32): with its byte order mark or its zero bytes
    nulos,       // NUL bytes in the first line: a binary file
};

// The class of the input from its first bytes: at least its first eight, or
// its whole first line when that is shorter, or all of it. NUL bytes count
// only in the first line (those of a later line end the run there).
claseentrada reconocer(std::string_view comienzo);

// What the input is and what to do, in Spanish, for any class but texto:
// "es un libro de hoja de cálculo: guardalo como CSV UTF-8".
std::string_view queparece(claseentrada clase);

}  // namespace liquidar
