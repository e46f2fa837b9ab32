// The summary of a run: how many receipts and errors, and for each pay code
// how many receipts carry it and its total, summed exactly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calculo/calcular.h"
#include "linea/salida.h"

namespace liquidar {

struct filaresumen {
    std::string codigo;
    std::string concepto;
    calculo::columna col = calculo::columna::haberes;
    long recibos = 0;  // receipts that carry the line
    calculo::importe total;
};

// Gathers the receipts handed to it; it writes nothing. Its sums are exact and
// checked: a total out of the money range is noted, never thrown.
class resumen : public destino {
public:
    void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) override;
    void error(long numero, std::string_view mensaje) override;

    long recibos() const { return recibos_; }
    long errores() const { return errores_; }
    calculo::importe haberes() const { return haberes_; }
    calculo::importe descuentos() const { return descuentos_; }
    calculo::importe liquido() const { return liquido_; }
    // Receipts compared with the amounts paid; those with some amount that
    // does not agree, and the sum of their differences of net pay.
    long comparados() const { return comparados_; }
    long discrepantes() const { return discrepantes_; }
    calculo::importe diferencia() const { return diferencia_; }

    // Empty while every total is in the money range; otherwise which total
    // left it first ("el total de haberes"), and from then on no total is
    // summed: the summary cannot be given.
    const std::string &desborde() const { return desborde_; }

    // Earnings first, then deductions; each by its code as a number, then by
    // its concept (the two 052 lines, the three kinds of 001).
    std::vector<filaresumen> filas() const;

private:
    std::vector<filaresumen> filas_;
    long recibos_ = 0;
    long errores_ = 0;
    calculo::importe haberes_;
    calculo::importe descuentos_;
    calculo::importe liquido_;
    long comparados_ = 0;
    long discrepantes_ = 0;
    calculo::importe diferencia_;
    std::string desborde_;
};

// The summary as an aligned table of text, the amounts written as on the receipt.
std::string textoresumen(const resumen &r, const calculo::formatonumeros &formato);

}  // namespace liquidar
