// The CSV output of liquidar: one row a receipt line and one totals row a
// receipt, with the separator and decimal mark that a spreadsheet in the
// chosen locale opens directly.
#pragma once

#include <string>
#include <string_view>

#include "calculo/lectura.h"
#include "linea/salida.h"

namespace liquidar {

// ';' under a decimal-comma locale, ',' under a decimal-point one.
char separadorcsv(const calculo::formatonumeros &formato);

// Appends `texto` as one cell: between quotes, with its quotes doubled, when
// it holds the separator, a quote, a line break or spaces at its ends; with a
// leading apostrophe when it begins as a formula does (archivos::llevaapostrofo);
// control characters but tabs and line breaks as spaces.
void agregarceldacsv(std::string &salida, std::string_view texto, char separador);

class destinocsv : public destino {
public:
    // Writes the byte order mark and the header row at once. `identidad`:
    // the period, personnel number, CUIL and school follow the teacher.
    // `cobrado`: each row also carries the amount paid and the difference,
    // paid minus computed (the receipts then carry their comparison).
    destinocsv(volcado &v, const calculo::formatonumeros &formato, bool identidad = false, bool cobrado = false);
    void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) override;
    void error(long numero, std::string_view mensaje) override;

private:
    // `cabecera`: nothing for a line in error.
    void fila(long numero, const calculo::cabecerarecibo *cabecera, std::string_view codigo,
              std::string_view cantidad, std::string_view concepto, std::string_view columna,
              const calculo::importe *valor, const calculo::filacomparacion *comparada = nullptr);

    volcado &v_;
    calculo::formatonumeros formato_;
    char separador_;
    bool identidad_;
    bool cobrado_ = false;
    std::string texto_;
};

}  // namespace liquidar
