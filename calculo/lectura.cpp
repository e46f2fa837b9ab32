#include "calculo/lectura.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

// Both read and write doubles exactly, the same in the program and in the web
// page, whose C++ library has no std::from_chars or std::to_chars for them.
#include <fast_float/fast_float.h>
#include <fmt/compile.h>

namespace calculo {

namespace {

// A number split by the grammar into its parts, without the separator.
struct numerotexto {
    bool negativo = false;
    std::string_view enteros;   // digits before the separator (may be empty)
    std::string_view decimales; // digits after it (may be empty)
};

bool esdigito(char c) { return c >= '0' && c <= '9'; }

// Splits `texto` by the grammar; false when it is not a number.
bool analizar(std::string_view texto, const formatonumeros &formato, numerotexto &n)
{
    std::string_view t = recortar(texto);
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        n.negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    std::size_t i = 0;
    while (i < t.size() && esdigito(t[i])) {
        ++i;
    }
    n.enteros = t.substr(0, i);
    if (i < t.size()) {
        const char c = t[i];
        const bool separador = c == '.' || (c == ',' && formato.decimal == ',');
        if (!separador) {
            return false;
        }
        const std::size_t inicio = ++i;
        while (i < t.size() && esdigito(t[i])) {
            ++i;
        }
        if (i != t.size()) {
            return false;
        }
        n.decimales = t.substr(inicio);
    }
    return !n.enteros.empty() || !n.decimales.empty();
}

bool todoceros(std::string_view cifras)
{
    return cifras.find_first_not_of('0') == std::string_view::npos;
}

[[noreturn]] void noesnumero(std::string_view campo, std::string_view texto)
{
    throw errorentrada(mensajecampo(campo, texto, "no es un número"));
}

[[noreturn]] void fuerarango(std::string_view campo, std::string_view texto, std::string_view rango)
{
    throw errorentrada(mensajecampo(campo, texto, rango));
}

double redondearentero(std::string_view texto, const formatonumeros &formato, std::string_view campo)
{
    // Ties to even under the default rounding mode.
    return std::nearbyint(leerdouble(texto, formato, campo));
}

}  // namespace

std::string mensajecampo(std::string_view campo, std::string_view texto, std::string_view motivo)
{
    constexpr std::size_t maximo = 40;
    std::string mostrado;
    if (texto.size() <= maximo) {
        mostrado = texto;
    } else {
        // Cut on a character boundary, never inside a UTF-8 sequence.
        std::size_t corte = maximo;
        while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80) {
            --corte;
        }
        mostrado = std::string(texto.substr(0, corte)) + "…";
    }
    std::string m;
    m.reserve(campo.size() + mostrado.size() + motivo.size() + 8);
    m += '"';
    m += campo;
    m += "\": \"";
    m += mostrado;
    m += "\" ";
    m += motivo;
    return m;
}

namespace {

// The number when its digits make an integer of at most 2^53 and it has at
// most 22 decimals: that integer and 10^decimals are exact doubles, so their
// one division is the correctly rounded value. False when it does not apply.
bool leerdoublecorto(const numerotexto &n, double &valor)
{
    static constexpr double potencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (n.enteros.size() + n.decimales.size() > 19 || n.decimales.size() > 22) {
        return false;
    }
    std::uint64_t m = 0;
    for (char c : n.enteros) {
        m = m * 10 + static_cast<std::uint64_t>(c - '0');
    }
    for (char c : n.decimales) {
        m = m * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (m > (std::uint64_t{1} << 53)) {
        return false;
    }
    const double v = static_cast<double>(m) / potencias[n.decimales.size()];
    valor = n.negativo ? -v : v;
    return true;
}

}  // namespace

double leerdouble(std::string_view texto, const formatonumeros &formato, std::string_view campo)
{
    numerotexto n;
    if (!analizar(texto, formato, n)) {
        noesnumero(campo, texto);
    }
    double corto = 0;
    if (leerdoublecorto(n, corto)) {
        return corto;
    }
    // Rebuild the number as "[-]digits.digits" for fast_float, which reads it
    // correctly rounded whatever its length.
    std::string normal;
    normal.reserve(n.enteros.size() + n.decimales.size() + 4);
    if (n.negativo) {
        normal += '-';
    }
    if (n.enteros.empty()) {
        normal += '0';
    } else {
        normal += n.enteros;
    }
    if (!n.decimales.empty()) {
        normal += '.';
        normal += n.decimales;
    }
    double valor = 0;
    const auto [fin, ec] = fast_float::from_chars(normal.data(), normal.data() + normal.size(), valor,
                                                  fast_float::chars_format::fixed);
    if (ec != std::errc() || fin != normal.data() + normal.size() || !std::isfinite(valor)) {
        fuerarango(campo, texto, "está fuera de rango");
    }
    if (valor == 0 && !(todoceros(n.enteros) && todoceros(n.decimales))) {
        // Too small to tell from zero: zero.
        return 0.0;
    }
    return valor;
}

std::int16_t leerentero16(std::string_view texto, const formatonumeros &formato, std::string_view campo)
{
    const double v = redondearentero(texto, formato, campo);
    if (!(v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max())) {
        fuerarango(campo, texto, "está fuera de rango (de -32768 a 32767)");
    }
    return static_cast<std::int16_t>(v);
}

std::uint8_t leerbyte(std::string_view texto, const formatonumeros &formato, std::string_view campo)
{
    const double v = redondearentero(texto, formato, campo);
    if (!(v >= 0 && v <= 255)) {
        fuerarango(campo, texto, "está fuera de rango (de 0 a 255)");
    }
    return static_cast<std::uint8_t>(v);
}

importe leerimporte(std::string_view texto, const formatonumeros &formato, std::string_view campo)
{
    numerotexto n;
    if (!analizar(texto, formato, n)) {
        noesnumero(campo, texto);
    }
    // Exact decimal reading of the magnitude: whole ten-thousandths, then the
    // rest decides the rounding (ties to even). A negative amount may reach
    // one ten-thousandth further than a positive one.
    std::uint64_t d = 0;
    bool desborde = false;
    const auto agregar = [&](char c) {
        desborde = desborde || __builtin_mul_overflow(d, 10u, &d) ||
                   __builtin_add_overflow(d, static_cast<unsigned>(c - '0'), &d);
    };
    for (char c : n.enteros) {
        agregar(c);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        agregar(i < n.decimales.size() ? n.decimales[i] : '0');
    }
    if (n.decimales.size() > 4) {
        const char siguiente = n.decimales[4];
        const bool restoceros = todoceros(n.decimales.substr(5));
        const bool subir = siguiente > '5' || (siguiente == '5' && (!restoceros || d % 2 != 0));
        if (subir) {
            desborde = desborde || __builtin_add_overflow(d, 1u, &d);
        }
    }
    constexpr std::uint64_t mayor = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (desborde || d > mayor + (n.negativo ? 1u : 0u)) {
        fuerarango(campo, texto, "está fuera de rango");
    }
    return importe::desdediezmilesimos(n.negativo ? static_cast<std::int64_t>(0 - d) : static_cast<std::int64_t>(d));
}

std::string textodouble(double valor, const formatonumeros &formato)
{
    if (valor == 0 || !std::isfinite(valor)) {
        return "0";
    }
    // Fifteen significant digits: d.dddddddddddddde±x, as printf's "%.14e"
    // writes them, without going through the C library's locale.
    char buf[40];
    *fmt::format_to_n(buf, sizeof buf - 1, FMT_COMPILE("{:.14e}"), std::fabs(valor)).out = '\0';
    std::string cifras;
    const char *p = buf;
    for (; *p != 'e'; ++p) {
        if (esdigito(*p)) {
            cifras += *p;
        }
    }
    const int exponente = std::atoi(p + 1);
    while (cifras.size() > 1 && cifras.back() == '0') {
        cifras.pop_back();
    }

    std::string texto = valor < 0 ? "-" : "";
    if (exponente >= 0) {
        const auto enteros = static_cast<std::size_t>(exponente) + 1;
        if (cifras.size() <= enteros) {
            texto += cifras;
            texto.append(enteros - cifras.size(), '0');
        } else {
            texto += cifras.substr(0, enteros);
            texto += formato.decimal;
            texto += cifras.substr(enteros);
        }
    } else {
        texto += '0';
        texto += formato.decimal;
        texto.append(static_cast<std::size_t>(-exponente - 1), '0');
        texto += cifras;
    }
    return texto;
}

}  // namespace calculo
