/*
 * Turns the period and CUIL typed by the teacher into the fixed forms the receipt header carries.
 * An empty or all-blank text gives an empty string, and any other malformed text throws
 * errorentrada with a message tied to its field. poneridentidad runs both readers and copies the
 * file number and school trimmed but otherwise unchecked.
 */
#include "calculo/identidad.h"

#include <algorithm>
#include <array>

#include "calculo/campos.h"
#include "calculo/lectura.h"

namespace calculo {

namespace {

bool esdigito(char c) { return c >= '0' && c <= '9'; }

// Weights of the first ten digits of a CUIL, from the left.
constexpr std::array<int, 10> pesoscuil{5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
constexpr int digitoscuil = 11;

}  // namespace

std::string leerperiodo(std::string_view texto)
{
    const std::string_view t = recortar(texto);
    if (t.empty()) {
        return {};
    }
    const auto barra = t.find('/');
    const std::string_view mes = barra == std::string_view::npos ? std::string_view{} : t.substr(0, barra);
    const std::string_view anio = barra == std::string_view::npos ? std::string_view{} : t.substr(barra + 1);
    const bool forma = (mes.size() == 1 || mes.size() == 2) && anio.size() == 4 &&
                       std::all_of(mes.begin(), mes.end(), esdigito) && std::all_of(anio.begin(), anio.end(), esdigito);
    // forma guarantees one or two digits before stoi runs, so it cannot fail here.
    const int m = forma ? std::stoi(std::string(mes)) : 0;
    if (!forma || m < 1 || m > 12) {
        throw errorentrada(mensajecampo(campo::periodo, texto, "debe ser un mes y un año, MM/AAAA (por ejemplo 03/2010)"));
    }
    const int a = std::stoi(std::string(anio));
    // Periods before the first year and month of the scale are rejected, checking the month only
    // within that first year.
    if (a < primeranioescala || (a == primeranioescala && m < primermesescala)) {
        throw errorentrada(mensajecampo(campo::periodo, texto, "es anterior a marzo de 2010, cuando empieza la escala"));
    }
    std::string normal;
    // The month is padded to two digits: "3/2010" becomes "03/2010".
    normal += static_cast<char>('0' + m / 10);
    normal += static_cast<char>('0' + m % 10);
    normal += '/';
    normal += anio;
    return normal;
}

int digitoverificadorcuil(std::string_view diezdigitos)
{
    int suma = 0;
    // Only the first ten digits are weighted, and a shorter input sums only what it has.
    for (std::size_t i = 0; i < pesoscuil.size() && i < diezdigitos.size(); ++i) {
        suma += (diezdigitos[i] - '0') * pesoscuil[i];
    }
    // Example: a weighted sum of 50 leaves 50 % 11 = 6, giving digit 5. A remainder of 0 gives 11,
    // which becomes 0.
    const int digito = 11 - suma % 11;
    if (digito == 11) {
        return 0;
    }
    return digito == 10 ? -1 : digito;
}

std::string leercuil(std::string_view texto)
{
    const std::string_view t = recortar(texto);
    if (t.empty()) {
        return {};
    }
    std::string digitos;
    // Hyphens are dropped wherever they stand and in any number; only the digit count is checked.
    for (const char c : t) {
        if (esdigito(c)) {
            digitos += c;
        } else if (c != '-') {
            throw errorentrada(mensajecampo(campo::cuil, texto, "debe tener solo dígitos y guiones"));
        }
    }
    if (digitos.size() != digitoscuil) {
        throw errorentrada(mensajecampo(campo::cuil, texto, "debe tener 11 dígitos"));
    }
    if (digitoverificadorcuil(digitos) != digitos.back() - '0') {
        throw errorentrada(mensajecampo(campo::cuil, texto, "no es un CUIL válido: el último dígito no corresponde"));
    }
    // The number is regrouped as two, eight and one digits, whatever hyphens it was typed with.
    return digitos.substr(0, 2) + '-' + digitos.substr(2, 8) + '-' + digitos.substr(10);
}

void poneridentidad(const datosingreso &datos, cabecerarecibo &cabecera)
{
    cabecera.periodo = leerperiodo(datos.periodo);
    cabecera.cuil = leercuil(datos.cuil);
    // The file number and school are only trimmed, with no check of their content.
    cabecera.legajo = recortar(datos.legajo);
    cabecera.escuela = recortar(datos.escuela);
}

}  // namespace calculo
