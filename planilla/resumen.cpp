/*
 * Collects the receipts handed to it as a destino: counts receipts and errors, sums earnings,
 * deductions and net pay, counts comparisons with the amounts paid, and keeps one row per code and
 * concept with its receipt count and total. Every sum goes through a checked 64-bit addition; the
 * first total that would overflow is named in desborde_, and from then on nothing more is summed,
 * though receipts are still counted. filas sorts a copy of the rows, and textoresumen lays them
 * out as an aligned text table with the totals and the comparison lines below.
 */
#include "planilla/resumen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>

#include "planilla/salidatexto.h"

namespace liquidar {

namespace {

// Pads `texto` with spaces to `ancho` columns, on the left or on the right.
void columna(std::string &salida, std::string_view texto, std::size_t ancho, bool aladerecha)
{
    const std::size_t usado = anchovisible(texto);
    // When the text already fills the width, no padding is added; the ternary keeps the unsigned
    // subtraction from wrapping. For example, width 8 and text 5 gives 3 spaces.
    const std::string relleno(ancho > usado ? ancho - usado : 0, ' ');
    if (aladerecha) {
        salida += relleno;
        salida += texto;
    } else {
        salida += texto;
        salida += relleno;
    }
}

std::string monto(calculo::importe valor, const calculo::formatonumeros &formato)
{
    return "$ " + calculo::textoimporte(valor, formato.decimal);
}

// `total` plus `valor`; false, `total` as it was, when the sum leaves the
// money range.
bool sumar(calculo::importe &total, calculo::importe valor)
{
    // Adds the raw ten-thousandth counts; __builtin_add_overflow detects a wrap without undefined
    // behaviour, so total is only assigned on success.
    std::int64_t suma = 0;
    if (__builtin_add_overflow(total.diezmilesimos(), valor.diezmilesimos(), &suma)) {
        return false;
    }
    total = calculo::importe::desdediezmilesimos(suma);
    return true;
}

}  // namespace

void resumen::recibo(long, const calculo::datosingreso &, const calculo::recibo &r)
{
    // Receipts are counted even after an overflow, so the count stays right while the sums stop.
    ++recibos_;
    if (!desborde_.empty()) {
        return;
    }
    // The else-if chain stops at the first total that overflows, so only that one is named. Totals
    // earlier in the chain already include this receipt.
    if (!sumar(haberes_, r.liq.tothaberes)) {
        desborde_ = "el total de haberes";
    } else if (!sumar(descuentos_, r.liq.totdescuentos)) {
        desborde_ = "el total de descuentos";
    } else if (!sumar(liquido_, r.liq.totliquido)) {
        desborde_ = "el líquido a pagar total";
    }
    // Only a receipt with some amount given was compared with anything.
    if (r.comparado && r.comparado->comparada()) {
        ++comparados_;
        // A difference out of the range is refused with its line before it
        // gets here; should one come, it leaves the sum, never the program.
        try {
            if (r.comparado->discrepancias() > 0) {
                ++discrepantes_;
                // The check on desborde_ keeps the first reason recorded, even if this receipt
                // already set one above.
                if (!sumar(diferencia_, r.comparado->diferencialiquido()) && desborde_.empty()) {
                    desborde_ = "la suma de las diferencias con lo cobrado";
                }
            }
        } catch (const calculo::desbordeimporte &) {
            if (desborde_.empty()) {
                desborde_ = "la diferencia con lo cobrado de un recibo";
            }
        }
    }
    if (!desborde_.empty()) {
        return;
    }
    // The search starts at the row matched last and wraps around with the modulo. When lines come
    // in the same order on every receipt, each match costs two comparisons: with rows A, B, C and
    // desde at C, the next A is found at j=1, index (2+1)%3=0. With no rows yet, the loop does not
    // run and j == 0 == size, so the modulo is never taken by zero.
    std::size_t desde = 0;  // lines come in the same order on every receipt
    for (int i = 0; i < r.grilla.proximorenglon; ++i) {
        const calculo::renglon &l = r.grilla.renglones[static_cast<std::size_t>(i)];
        std::size_t j = 0;
        for (; j < filas_.size(); ++j) {
            const filaresumen &f = filas_[(desde + j) % filas_.size()];
            if (f.codigo == l.codigo && f.concepto == l.concepto) {
                break;
            }
        }
        if (j == filas_.size()) {
            // A row is keyed by code and concept together, and its column comes from the first
            // receipt that carries it. It starts at zero receipts and is counted just below.
            filas_.push_back({std::string(l.codigo), std::string(l.concepto), l.col, 0, {}});
            desde = filas_.size() - 1;
        } else {
            desde = (desde + j) % filas_.size();
        }
        filaresumen &f = filas_[desde];
        ++f.recibos;
        // On overflow the receipt's remaining lines are not counted at all.
        if (!sumar(f.total, l.valor)) {
            desborde_ = "el total del código " + f.codigo + " (" + f.concepto + ")";
            return;
        }
    }
}

void resumen::error(long, std::string_view)
{
    ++errores_;
}

std::vector<filaresumen> resumen::filas() const
{
    std::vector<filaresumen> f = filas_;
    // The tuple puts earnings before deductions (false < true), then orders by numeric code, so
    // "9" comes before "10" and "052" sorts as 52, then by concept. atol gives 0 for a code that
    // is not numeric.
    std::sort(f.begin(), f.end(), [](const filaresumen &a, const filaresumen &b) {
        const auto clave = [](const filaresumen &x) {
            return std::make_tuple(x.col == calculo::columna::descuentos, std::atol(x.codigo.c_str()),
                                   std::string_view(x.concepto));
        };
        return clave(a) < clave(b);
    });
    return f;
}

std::string textoresumen(const resumen &r, const calculo::formatonumeros &formato)
{
    const std::vector<filaresumen> filas = r.filas();
    std::string t = "Resumen\n";
    t += "Recibos calculados: " + std::to_string(r.recibos()) + "\n";
    t += "Líneas con errores: " + std::to_string(r.errores()) + "\n";
    // With no receipts, only the counts are written, and no table.
    if (r.recibos() == 0) {
        return t;
    }

    const std::string_view titulos[] = {"Código", "Concepto", "Recibos", "Total"};
    std::size_t anchos[] = {anchovisible(titulos[0]), anchovisible("Liquido a pagar"), anchovisible(titulos[2]), 0};
    std::vector<std::string> montos;
    for (const filaresumen &f : filas) {
        anchos[0] = std::max(anchos[0], anchovisible(f.codigo));
        anchos[1] = std::max(anchos[1], anchovisible(f.concepto));
        anchos[2] = std::max(anchos[2], std::to_string(f.recibos).size());
        montos.push_back(monto(f.total, formato));
    }
    const std::string totales[] = {monto(r.haberes(), formato), monto(r.descuentos(), formato),
                                   monto(r.liquido(), formato)};
    // The Total column is as wide as the widest of the per-code amounts and the three totals, so
    // that all of them right-align together.
    for (const std::string &m : montos) {
        anchos[3] = std::max(anchos[3], m.size());
    }
    for (const std::string &m : totales) {
        anchos[3] = std::max(anchos[3], m.size());
    }

    const auto fila = [&](std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
        columna(t, a, anchos[0], false);
        t += "  ";
        columna(t, b, anchos[1], false);
        t += "  ";
        columna(t, c, anchos[2], true);
        t += "  ";
        columna(t, d, anchos[3], true);
        // Removes padding left at the end of a row, so no line ends in spaces.
        while (!t.empty() && t.back() == ' ') {
            t.pop_back();
        }
        t += '\n';
    };
    t += '\n';
    fila(titulos[0], titulos[1], titulos[2], titulos[3]);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        fila(filas[i].codigo, filas[i].concepto, std::to_string(filas[i].recibos), montos[i]);
    }
    t += '\n';
    fila("", "Total Haberes", "", totales[0]);
    fila("", "Total descuentos", "", totales[1]);
    fila("", "Liquido a pagar", "", totales[2]);
    // The comparison lines appear only when some receipt was compared with the amounts paid.
    if (r.comparados() > 0) {
        t += "\nRecibos comparados con lo cobrado: " + std::to_string(r.comparados()) + "\n";
        t += "Recibos que no coinciden con lo cobrado: " + std::to_string(r.discrepantes()) + "\n";
        t += "Diferencia en el líquido de esos recibos (cobrado menos calculado): " + monto(r.diferencia(), formato) +
             "\n";
    }
    return t;
}

}  // namespace liquidar
