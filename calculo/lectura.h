// Reading the numbers that the user types, and writing the doubles that the
// receipt shows, with the decimal separator of the user's locale.
//
// Grammar of every numeric box: spaces and tabs around the number are ignored;
// an optional "+" or "-"; decimal digits with at most one decimal separator
// ("12," and ",5" are numbers). Under a decimal-comma locale the separator may
// be "," or "."; under a decimal-point locale only ".". Nothing else is a
// number: no grouping, no exponent, no "inf" or "nan", no hexadecimal.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calculo/importe.h"

namespace calculo {

// How numbers are read and written: the locale's decimal separator.
struct formatonumeros {
    char decimal = ',';  // ',' (Spanish, Argentina) or '.'
};

// A text in a box that cannot be read as its number, or whose value is beyond
// its type. The message is in Spanish and names the field and the text.
class errorentrada : public std::runtime_error {
public:
    explicit errorentrada(const std::string &mensaje) : std::runtime_error(mensaje), mensaje_(mensaje) {}

    // The whole message, also when the text at fault holds a NUL character
    // (what() ends at the first one).
    const std::string &mensaje() const { return mensaje_; }

private:
    std::string mensaje_;
};

// `t` without the spaces and tabs around it. Inline: liquidar calls it on
// every cell of a table.
inline std::string_view recortar(std::string_view t)
{
    const auto blanco = [](char c) { return c == ' ' || c == '\t'; };
    while (!t.empty() && blanco(t.front())) {
        t.remove_prefix(1);
    }
    while (!t.empty() && blanco(t.back())) {
        t.remove_suffix(1);
    }
    return t;
}

// The message for a box: «"campo": "texto" motivo». Long texts are shortened.
std::string mensajecampo(std::string_view campo, std::string_view texto, std::string_view motivo);

// A decimal number, not rounded. Beyond the range of a double: error.
double leerdouble(std::string_view texto, const formatonumeros &formato, std::string_view campo);
// A decimal number rounded to the nearest integer (ties to even), -32768..32767.
std::int16_t leerentero16(std::string_view texto, const formatonumeros &formato, std::string_view campo);
// A decimal number rounded to the nearest integer (ties to even), 0..255.
std::uint8_t leerbyte(std::string_view texto, const formatonumeros &formato, std::string_view campo);
// A decimal number rounded exactly to four decimals (ties to even).
importe leerimporte(std::string_view texto, const formatonumeros &formato, std::string_view campo);

// A double in its shortest plain decimal form with at most 15 significant
// digits, no trailing zeros, no exponent, the locale's separator, never "-0":
// 0.7 gives "0,7", 776.76 gives "776,76".
std::string textodouble(double valor, const formatonumeros &formato);

}  // namespace calculo
