// Where the receipts of liquidar go: a large buffer in front of standard
// output, and the destinations that write receipts and errors into it.
#pragma once

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calculo/calcular.h"

namespace liquidar {

// Output gathered in memory and written in large pieces. Once a write fails
// nothing more is written: a reader that went away (`liquidar … | head`) ends
// the run quietly, any other failure is reported by the caller.
class volcado {
public:
    explicit volcado(std::FILE *archivo = stdout);

    // Room for at least `n` more bytes from the returned position on; what is
    // written there counts once `confirmar` gets the end of it.
    char *reservar(std::size_t n);
    void confirmar(char *fin) { usados_ = static_cast<std::size_t>(fin - datos_.get()); }
    void agregar(std::string_view texto);

    // Writes what is gathered when it is large; false once writing failed.
    bool quizasvaciar();
    // Writes everything gathered; false once writing failed.
    bool vaciar();

    // Takes what `otro` gathered, without copying it, when nothing is
    // gathered here; `otro` is left empty.
    void tomar(volcado &otro);

    // What is gathered and not yet written, and forgetting it unwritten.
    std::string_view reunido() const { return {datos_.get(), usados_}; }
    void descartar() { usados_ = 0; }

    bool fallo() const { return fallo_; }
    // The reader closed its end: not worth a message.
    bool lectorcerro() const { return lectorcerro_; }
    const std::string &motivo() const { return motivo_; }

private:
    std::FILE *archivo_;
    std::unique_ptr<char[]> datos_;
    std::size_t capacidad_;
    std::size_t usados_ = 0;
    bool fallo_ = false;
    bool lectorcerro_ = false;
    std::string motivo_;
};

// One output format. The PDF pages are a further destination fed the same
// receipts.
class destino {
public:
    virtual ~destino() = default;
    // Line `numero` of the input gave a receipt.
    virtual void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) = 0;
    // Line `numero` of the input gave no receipt, for the reason `mensaje`.
    virtual void error(long numero, std::string_view mensaje) = 0;
};

// The rows a table of receipt lines (CSV, the workbook) holds for `r`, each
// given to `fila(codigo, cantidad, concepto, columna, importe)`: one a line of
// the receipt, then the net pay.
template <typename F>
void filasrecibo(const calculo::recibo &r, F &&fila)
{
    const calculo::grillarecibo &g = r.grilla;
    for (int i = 0; i < g.proximorenglon; ++i) {
        const calculo::renglon &l = g.renglones[static_cast<std::size_t>(i)];
        fila(l.codigo, l.cantidad, l.concepto, l.col == calculo::columna::haberes ? "haberes" : "descuentos",
             &l.valor);
    }
    fila("", "", "Liquido a pagar", "liquido", &r.liq.totliquido);
}

// The mark, in the column of the column, of a code only the official receipt has.
inline constexpr std::string_view columnasolocobrado = "cobrado";

// The same rows for a receipt compared with the amounts paid, each also
// given the row of the comparison it carries (or nothing):
// `fila(codigo, cantidad, concepto, columna, importe, comparada)`. The amount
// paid goes on the first line of its code (052 may show twice); the codes only
// the official receipt has come after the receipt's lines, each on a row of
// its own marked `columnasolocobrado` with no amount computed; then the totals
// of earnings and deductions, and net pay.
template <typename F>
void filascomparadas(const calculo::recibo &r, F &&fila)
{
    const calculo::comparacion &k = *r.comparado;
    std::vector<std::string_view> vistos;
    filasrecibo(r, [&](std::string_view codigo, std::string_view cantidad, std::string_view concepto,
                       std::string_view columna, const calculo::importe *valor) {
        const calculo::filacomparacion *comparada = nullptr;
        if (codigo.empty()) {
            for (const calculo::filacomparacion &f : k.renglones) {
                if (!f.enrecibo && f.comparada()) {
                    fila(f.clave, "", f.concepto, columnasolocobrado, nullptr, &f);
                }
            }
            fila("", "", k.totales[0].concepto, "totalhaberes", &r.liq.tothaberes, &k.totales[0]);
            fila("", "", k.totales[1].concepto, "totaldescuentos", &r.liq.totdescuentos, &k.totales[1]);
            comparada = &k.totales[2];
        } else if (std::find(vistos.begin(), vistos.end(), codigo) == vistos.end()) {
            vistos.push_back(codigo);
            for (const calculo::filacomparacion &f : k.renglones) {
                if (f.clave == codigo) {
                    comparada = &f;
                }
            }
        }
        fila(codigo, cantidad, concepto, columna, valor, comparada);
    });
}

}  // namespace liquidar
