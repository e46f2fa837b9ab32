#include "calculo/importe.h"

#include <cmath>
#include <cstdlib>

namespace calculo {

importe importe::desdeentero(std::int64_t pesos)
{
    std::int64_t d = 0;
    if (__builtin_mul_overflow(pesos, escala, &d)) {
        throw desbordeimporte();
    }
    return desdediezmilesimos(d);
}

importe importe::desdedouble(double pesos)
{
    // nearbyint rounds to the nearest integer with ties to even under the
    // default rounding mode, which the program never changes.
    const double d = std::nearbyint(pesos * static_cast<double>(escala));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limite = 9223372036854775808.0;
    if (!(d >= -limite && d < limite)) {
        throw desbordeimporte();
    }
    return desdediezmilesimos(static_cast<std::int64_t>(d));
}

importe importe::operator+(importe otro) const
{
    std::int64_t r = 0;
    if (__builtin_add_overflow(d_, otro.d_, &r)) {
        throw desbordeimporte();
    }
    return desdediezmilesimos(r);
}

importe importe::operator-(importe otro) const
{
    std::int64_t r = 0;
    if (__builtin_sub_overflow(d_, otro.d_, &r)) {
        throw desbordeimporte();
    }
    return desdediezmilesimos(r);
}

importe importe::por(std::int64_t factor) const
{
    std::int64_t r = 0;
    if (__builtin_mul_overflow(d_, factor, &r)) {
        throw desbordeimporte();
    }
    return desdediezmilesimos(r);
}

std::string textoimporte(importe valor, char decimal)
{
    const std::int64_t d = valor.diezmilesimos();
    // Work on the magnitude as unsigned so that the most negative value is safe.
    const bool negativo = d < 0;
    const std::uint64_t magnitud = negativo ? 0 - static_cast<std::uint64_t>(d) : static_cast<std::uint64_t>(d);
    const std::uint64_t enteros = magnitud / importe::escala;
    std::uint64_t fraccion = magnitud % importe::escala;

    std::string texto;
    if (negativo) {
        texto += '-';
    }
    texto += std::to_string(enteros);
    if (fraccion != 0) {
        char cifras[4];
        for (int i = 3; i >= 0; --i) {
            cifras[i] = static_cast<char>('0' + fraccion % 10);
            fraccion /= 10;
        }
        int largo = 4;
        while (cifras[largo - 1] == '0') {
            --largo;
        }
        texto += decimal;
        texto.append(cifras, static_cast<std::size_t>(largo));
    }
    return texto;
}

}  // namespace calculo
