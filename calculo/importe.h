// Money: a signed 64-bit count of ten-thousandths of a peso. Sums and
// differences are exact; a product with a decimal rate is formed in double
// precision and comes back through `desdedouble`, the one place where money is
// rounded (to the nearest ten-thousandth, ties to even). Overflow is an error of
// the calculation, never a wrap-around.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace calculo {

// An amount that left the 64-bit range, or a product that is not a finite number.
class desbordeimporte : public std::overflow_error {
public:
    desbordeimporte() : std::overflow_error("importe fuera de rango") {}
};

class importe {
public:
    static constexpr std::int64_t escala = 10000;  // ten-thousandths per peso

    constexpr importe() = default;

    // Whole pesos, exact.
    static importe desdeentero(std::int64_t pesos);
    // A double-precision amount in pesos: ×10000, nearest integer, ties to even.
    static importe desdedouble(double pesos);
    // Raw count of ten-thousandths.
    static constexpr importe desdediezmilesimos(std::int64_t d)
    {
        importe i;
        i.d_ = d;
        return i;
    }

    constexpr std::int64_t diezmilesimos() const { return d_; }
    // The amount in pesos as a double (exact division by 10000, rounded once).
    double comodouble() const { return static_cast<double>(d_) / static_cast<double>(escala); }

    importe operator+(importe otro) const
    {
        std::int64_t r = 0;
        if (__builtin_add_overflow(d_, otro.d_, &r)) [[unlikely]] {
            desbordar();
        }
        return desdediezmilesimos(r);
    }
    importe operator-(importe otro) const
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(d_, otro.d_, &r)) [[unlikely]] {
            desbordar();
        }
        return desdediezmilesimos(r);
    }
    importe &operator+=(importe otro) { return *this = *this + otro; }
    importe &operator-=(importe otro) { return *this = *this - otro; }
    // An amount times a whole number (a percentage, a count): exact.
    importe por(std::int64_t factor) const
    {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(d_, factor, &r)) [[unlikely]] {
            desbordar();
        }
        return desdediezmilesimos(r);
    }

    constexpr auto operator<=>(const importe &) const = default;

private:
    // Throws `desbordeimporte`; kept out of line so that sums stay small.
    [[noreturn]] static void desbordar();

    std::int64_t d_ = 0;
};

// Digits without grouping; when the fraction is not zero, `decimal` and one to
// four digits with trailing zeros dropped; "-" in front of a negative amount.
// 1041.6194 gives "1041,6194", 250 gives "250", 12.5 gives "12,5".
std::string textoimporte(importe valor, char decimal = ',');

// The same text appended to `destino`, with no string of its own.
void agregartextoimporte(std::string &destino, importe valor, char decimal = ',');

// The same text written so that it ends just before `fin`; returns where it
// starts. The room before `fin` must hold `largomaximotexto` characters.
inline constexpr std::size_t largomaximotexto = 21;  // "-922337203685477,5808"
char *escribirtextoimporte(char *fin, importe valor, char decimal = ',');

}  // namespace calculo
