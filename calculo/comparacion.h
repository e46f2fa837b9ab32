// The computed receipt beside the one the province paid: the amounts of the
// official receipt, as typed, paired with the computed lines by their code,
// and the difference of each, paid minus computed, exact. Official receipts
// print cents, so two amounts agree when they differ by less than one cent.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculo/lectura.h"
#include "calculo/registros.h"

namespace calculo {

// A code that a receipt may carry, with its concept and column.
struct codigorecibo {
    std::string_view codigo;
    std::string_view concepto;
    columna col;
};

// Every code of the receipt, in the order the calculation emits them (052
// once: both of its lines show the same amount).
extern const std::array<codigorecibo, 25> codigosrecibo;

// The row of `codigo` in `codigosrecibo`, or nothing.
const codigorecibo *buscarcodigorecibo(std::string_view codigo);

// The keys of the three totals, in receipt order, and their captions.
inline constexpr std::array<std::string_view, 3> clavestotales{"haberes", "descuentos", "liquido"};
inline constexpr std::array<std::string_view, 3> conceptostotales{"Total Haberes", "Total descuentos",
                                                                  "Liquido a pagar"};

// Whether `clave` names a receipt code or one of the three totals, or is a
// code of three or four digits that this program does not compute (a union's
// dues, a loan): the official receipt may carry any of them.
bool esclavecobrado(std::string_view clave);

// A code of three or four digits that is not one of `codigosrecibo`.
bool escodigonocalculado(std::string_view clave);

// The concept shown for a code this program does not compute.
inline constexpr std::string_view conceptonocalculado = "no calculada aquí";

// An amount as the official receipt prints it: spaces around it, an optional
// sign, an optional leading "$" and spaces after it; under a decimal comma a
// "." may group thousands before the comma ("2.655,54"). At most four
// decimals: a fifth is an error and not rounded away, so that the difference
// stays exact. Errors name `campo` and the text as typed.
importe leerimportecobrado(std::string_view texto, const formatonumeros &formato, std::string_view campo);

// Two amounts agree when they differ by less than this: one cent.
inline constexpr importe tolerancia = importe::desdediezmilesimos(100);

// One row of the comparison: a code or a total.
struct filacomparacion {
    std::string clave;      // the code, or "haberes", "descuentos", "liquido"
    std::string concepto;
    columna col = columna::haberes;
    bool enrecibo = true;   // the computed receipt carries the line (a total always)
    bool calculable = true; // false for a code this program does not compute
    importe calculado;      // 0 for a code the receipt lacks; for a total, also
                            // the lines not computed here that it carries
    importe nocalculadas;   // for a total: the part of `calculado` that is those lines
    std::string detalle;    // how `calculado` was formed, when the receipt says it
    std::string texto;      // the amount paid as typed; empty: not compared
    std::optional<importe> cobrado;
    std::string error;      // why `texto` is not an amount (read leniently only)

    bool comparada() const { return cobrado.has_value(); }
    // Paid minus computed; zero when not compared.
    importe diferencia() const { return cobrado ? *cobrado - calculado : importe(); }
    // Compared and less than one cent apart. A line not computed here never
    // agrees nor disagrees: there is nothing to compare it with.
    bool coincide() const;
    // Compared, computed here, and one cent or more apart.
    bool discrepa() const { return comparada() && calculable && !coincide(); }
};

struct comparacion {
    // Every line of the computed receipt, once per code in receipt order;
    // then the codes only the official receipt has, in receipt order.
    std::vector<filacomparacion> renglones;
    // Total Haberes, Total descuentos, Liquido a pagar.
    std::array<filacomparacion, 3> totales;
    char decimal = ',';  // how the amounts were typed and are written

    // Rows compared (an amount given) that do not agree; lines not computed
    // here do not count.
    int discrepancias() const;
    // Whether any amount was compared.
    bool comparada() const;
    // What net pay was paid over (positive) or short of (negative) the
    // computed one: the difference of "liquido" when given; otherwise the
    // differences of the lines compared, earnings up and deductions down;
    // with no line, those of the totals of earnings and deductions.
    importe diferencialiquido() const;
};

// Pairs the amounts paid with the receipt `g` and its totals in `l`. An
// empty text is not compared. A code this program does not compute is a row
// of its own, after the receipt's lines; its amount is carried into the total
// of its column (earnings or deductions: the one under which the totals given
// agree, deductions when nothing tells), and so into the net pay. Read
// strictly, an amount that is not a number, a key that is neither a code nor
// a total, a key given twice, or a difference or total beyond the range of
// money throws `errorentrada` naming the key and the text; read leniently (a
// form being typed), a bad amount marks its row with the message, an unknown
// key is left out and the last of a repeated key counts.
comparacion comparar(const grillarecibo &g, const liquidacion &l, const std::vector<montocobrado> &cobrado,
                     const formatonumeros &formato, bool estricta = true);

}  // namespace calculo
