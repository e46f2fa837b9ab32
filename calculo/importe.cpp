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

void importe::desbordar()
{
    throw desbordeimporte();
}

namespace {

// "00" to "99": two digits at a time.
constexpr char paresdecifras[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void escribirpar(char *destino, unsigned valor)
{
    destino[0] = paresdecifras[2 * valor];
    destino[1] = paresdecifras[2 * valor + 1];
}

}  // namespace

char *escribirtextoimporte(char *fin, importe valor, char decimal)
{
    const std::int64_t d = valor.diezmilesimos();
    // Work on the magnitude as unsigned so that the most negative value is safe.
    const bool negativo = d < 0;
    const std::uint64_t magnitud = negativo ? 0 - static_cast<std::uint64_t>(d) : static_cast<std::uint64_t>(d);
    std::uint64_t enteros = magnitud / importe::escala;
    const auto fraccion = static_cast<unsigned>(magnitud % importe::escala);

    // From the last character backwards: the decimals without their trailing
    // zeros, the separator, the whole digits two at a time, the sign.
    char *p = fin;
    if (fraccion != 0) {
        // The four decimals as two pairs; a pair ending in zero loses it, and
        // the last pair goes when it is "00".
        const unsigned altos = fraccion / 100;
        const unsigned bajos = fraccion % 100;
        if (bajos == 0) {
            if (altos % 10 == 0) {
                *--p = static_cast<char>('0' + altos / 10);
            } else {
                p -= 2;
                escribirpar(p, altos);
            }
        } else {
            if (bajos % 10 == 0) {
                *--p = static_cast<char>('0' + bajos / 10);
            } else {
                p -= 2;
                escribirpar(p, bajos);
            }
            p -= 2;
            escribirpar(p, altos);
        }
        *--p = decimal;
    }
    while (enteros >= 100) {
        p -= 2;
        escribirpar(p, static_cast<unsigned>(enteros % 100));
        enteros /= 100;
    }
    if (enteros >= 10) {
        p -= 2;
        escribirpar(p, static_cast<unsigned>(enteros));
    } else {
        *--p = static_cast<char>('0' + enteros);
    }
    if (negativo) {
        *--p = '-';
    }
    return p;
}

void agregartextoimporte(std::string &destino, importe valor, char decimal)
{
    char texto[largomaximotexto];
    char *const fin = texto + sizeof texto;
    const char *inicio = escribirtextoimporte(fin, valor, decimal);
    destino.append(inicio, static_cast<std::size_t>(fin - inicio));
}

std::string textoimporte(importe valor, char decimal)
{
    std::string texto;
    agregartextoimporte(texto, valor, decimal);
    return texto;
}

}  // namespace calculo
