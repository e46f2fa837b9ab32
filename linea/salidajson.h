// The JSON output of liquidar: one object a line, keys in the order of the
// receipt window. Written by hand because QJsonObject sorts its keys.
#pragma once

#include <string>
#include <string_view>

#include "calculo/calcular.h"
#include "linea/salida.h"

namespace liquidar {

// Appends `texto` as a JSON string: quotes, backslashes and control
// characters escaped, UTF-8 as it is.
void agregartextojson(std::string &salida, std::string_view texto);

// {"linea": n, "cabecera": {…}, "renglones": [{…}, …], "totales": {…}} and a
// line feed; `numero` is the input line, every line counted.
void agregarrecibojson(volcado &salida, long numero, const calculo::datosingreso &datos, const calculo::recibo &r);

// `, "comparacion": {"renglones": […], "totales": {…}}`: each code and total
// that was given an amount, paid minus computed, amounts as JSON numbers.
void agregarcomparacionjson(std::string &salida, const calculo::comparacion &c);

// `, "diagnostico": {"candidatos": […], "probados": n, "completo": …}`: each
// candidate's changes as input keys and values, the codes and totals it
// explains, whether every amount then agrees.
void agregardiagnosticojson(std::string &salida, const calculo::diagnostico &dx);

// {"linea": n, "error": "…"} and a line feed.
void agregarerrorjson(volcado &salida, long numero, std::string_view mensaje);

class destinojson : public destino {
public:
    explicit destinojson(volcado &v) : v_(v) {}
    void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) override;
    void error(long numero, std::string_view mensaje) override;

private:
    volcado &v_;
};

}  // namespace liquidar
