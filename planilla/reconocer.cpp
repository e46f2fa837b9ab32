/*
 * Classifies input by its leading bytes, checked in a fixed order: zip archives (a workbook when
 * the bytes name workbook parts), other archive signatures, PDF, the old workbook format,
 * UTF-16/32 byte order marks, and last NUL bytes in the first line. Anything else is texto.
 * queparece turns every other class into a Spanish message telling the user what to save instead.
 */
#include "planilla/reconocer.h"


namespace liquidar {

namespace {

bool empieza(std::string_view t, std::string_view firma)
{
    return t.substr(0, firma.size()) == firma;
}

bool contiene(std::string_view t, std::string_view parte)
{
    return t.find(parte) != std::string_view::npos;
}

// Text in UTF-16 without its mark: in the first bytes, nearly every pair is a
// zero byte and another.
bool ceroalternado(std::string_view t)
{
    // Looks at no more than the first 64 bytes, taken as up to 32 pairs; a pair is mixed when
    // exactly one of its two bytes is zero. At least two pairs are needed and three in four must
    // be mixed: 32 pairs with 24 mixed gives 96 >= 96, true; a 3-byte input has one pair, false.
    std::size_t pares = 0;
    std::size_t mixtos = 0;
    for (std::size_t i = 0; i + 1 < t.size() && i < 64; i += 2) {
        ++pares;
        mixtos += (t[i] == '\0') != (t[i + 1] == '\0') ? 1 : 0;
    }
    return pares >= 2 && mixtos * 4 >= pares * 3;
}

}  // namespace

claseentrada reconocer(std::string_view c)
{
    using namespace std::string_view_literals;
    // A zip archive: its first entry names the parts of a workbook.
    if (empieza(c, "PK\x03\x04"sv) || empieza(c, "PK\x05\x06"sv) || empieza(c, "PK\x07\x08"sv)) {
        // Searches all the bytes given, not only the first entry's header; any of the three names
        // makes a workbook, otherwise it is a plain archive.
        const bool libro = contiene(c, "[Content_Types].xml"sv) || contiene(c, "xl/"sv) ||
                           contiene(c, "application/vnd.oasis.opendocument.spreadsheet"sv);
        return libro ? claseentrada::libro : claseentrada::comprimido;
    }
    for (const std::string_view firma : {"\x1F\x8B"sv, "7z\xBC\xAF\x27\x1C"sv, "Rar!\x1A\x07"sv,
                                         "\xFD" "7zXZ\0"sv, "\x28\xB5\x2F\xFD"sv}) {
        if (empieza(c, firma)) {
            return claseentrada::comprimido;
        }
    }
    if (empieza(c, "%PDF-"sv)) {
        return claseentrada::pdf;
    }
    if (empieza(c, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv)) {
        return claseentrada::xls;
    }
    if (empieza(c, "\xFF\xFE"sv) || empieza(c, "\xFE\xFF"sv) || empieza(c, "\0\0\xFE\xFF"sv)) {
        return claseentrada::utf16;
    }
    // Without a newline, find gives npos and substr keeps all of c; the UTF-16 test then reads c
    // itself, not only this line.
    const std::string_view primera = c.substr(0, c.find('\n'));
    if (primera.find('\0') != std::string_view::npos) {
        return ceroalternado(c) ? claseentrada::utf16 : claseentrada::nulos;
    }
    return claseentrada::texto;
}

std::string_view queparece(claseentrada clase)
{
    switch (clase) {
    case claseentrada::libro:
        return "es un libro de hoja de cálculo: guardalo como CSV UTF-8";
    case claseentrada::comprimido:
        return "es un archivo comprimido, no texto: descomprimilo (y si adentro hay un libro de hoja de cálculo, "
               "guardalo como CSV UTF-8)";
    case claseentrada::pdf:
        return "es un documento PDF, no texto: liquidar lee una tabla CSV UTF-8 o un objeto JSON por línea";
    case claseentrada::xls:
        return "es un libro de hoja de cálculo en el formato antiguo (.xls): guardalo como CSV UTF-8";
    case claseentrada::utf16:
        return "está en UTF-16, no en UTF-8: guardalo como CSV UTF-8 (o, en el editor, «Guardar como…» con "
               "codificación UTF-8)";
    case claseentrada::nulos:
        return "tiene bytes nulos, no es texto (es un archivo binario): guardá los datos como CSV UTF-8";
    case claseentrada::texto:
        break;
    }
    // texto, and any value outside the enumerators, gets an empty view.
    return {};
}

}  // namespace liquidar
