// The text output of liquidar: each receipt as an aligned plain-text table, in
// the order and with the texts of the receipt window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "calculo/calcular.h"
#include "linea/salida.h"

namespace liquidar {

// Room a UTF-8 text takes on a terminal: one column a character, none for a
// combining accent.
std::size_t anchovisible(std::string_view texto);

// The receipt: heading, header fields, date, one row a line and the totals.
void agregarrecibotexto(std::string &salida, const calculo::datosingreso &datos, const calculo::recibo &r);

// The comparison with the amounts paid: each code and total given, computed,
// paid, the difference and whether they agree, then the difference of net pay.
void agregarcomparaciontexto(std::string &salida, const calculo::comparacion &k);

// "¿Por qué no coincide?" and each candidate in words, best first.
void agregardiagnosticotexto(std::string &salida, const calculo::diagnostico &dx);

// "Línea N: mensaje"
void agregarerrortexto(std::string &salida, long numero, std::string_view mensaje);

// Receipts and errors one after the other, a blank line between them.
class destinotexto : public destino {
public:
    explicit destinotexto(volcado &v) : v_(v) {}
    void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) override;
    void error(long numero, std::string_view mensaje) override;

private:
    void separar();

    volcado &v_;
    std::string texto_;  // the receipt being written
    bool primero_ = true;
};

}  // namespace liquidar
