/*
 * Runs a whole staff file through liquidar's line processor for the web page and gathers the
 * output in a volcado. planilla writes the text to a file, reads it back as CSV rows or JSON
 * Lines, and sends each receipt or error to a destination chosen by the output format. contador
 * sits between processor and destination, noting errors and, for the table format, feeding a
 * resumen whose totales line comes last. The estado and motivo planilla leaves are what the page
 * is told.
 */
#include "web/tablacsv.h"

#include <cstdio>
#include <memory>

#include "linea/linea.h"
#include "linea/salidajson.h"
#include "planilla/entradacsv.h"
#include "planilla/lectorlineas.h"
#include "planilla/resumen.h"
#include "planilla/salidacsv.h"

namespace web {

namespace {

// The readers of liquidar read files: the text goes into one in memory.
constexpr const char *archivo = "/tmp/planilla";

// What a destination gives, whether any line gave an error, and the sums.
class contador : public liquidar::destino {
public:
    // suma may be null; then only the destination receives the results.
    contador(liquidar::destino &d, liquidar::resumen *suma) : d_(d), suma_(suma) {}
    void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) override
    {
        // The destination is written first and the summary second, for receipts and errors alike.
        d_.recibo(numero, datos, r);
        if (suma_ != nullptr) {
            suma_->recibo(numero, datos, r);
        }
    }
    void error(long numero, std::string_view mensaje) override
    {
        errores = true;
        d_.error(numero, mensaje);
        if (suma_ != nullptr) {
            suma_->error(numero, mensaje);
        }
    }
    // Set by any error; planilla turns it into estado 1.
    bool errores = false;

private:
    liquidar::destino &d_;
    liquidar::resumen *suma_;
};

// One line a row for the page's table: {"linea": n, "docente": "…",
// "liquido": "$ 3257,0219", "importe": 3257.0219} or {"linea": n, "error": "…"}.
class destinotabla : public liquidar::destino {
public:
    explicit destinotabla(liquidar::volcado &v) : v_(v) {}
    void recibo(long numero, const calculo::datosingreso &, const calculo::recibo &r) override
    {
        // t_ is a member, so its storage is reused from row to row. For row 2 the line starts
        // {"linea": 2, "docente": followed by the name as a JSON text.
        t_ = "{\"linea\": " + std::to_string(numero) + ", \"docente\": ";
        liquidar::agregartextojson(t_, r.cabecera.docente);
        t_ += ", \"liquido\": ";
        liquidar::agregartextojson(t_, r.grilla.liquido);
        t_ += ", \"importe\": ";
        // The liquid amount as a JSON number with a decimal point, beside the formatted text taken
        // from the receipt's grid.
        calculo::agregartextoimporte(t_, r.liq.totliquido, '.');
        t_ += "}\n";
        v_.agregar(t_);
    }
    void error(long numero, std::string_view mensaje) override { liquidar::agregarerrorjson(v_, numero, mensaje); }

private:
    liquidar::volcado &v_;
    std::string t_;
};

// The last line of the table: {"recibos": n, "errores": n, "haberes": "$ …",
// "descuentos": "$ …", "liquido": "$ …", "importes": {…}, "resumen": "…"},
// the totals summed exactly and the summary as `liquidar --resumen` prints it.
// A total out of the money range is no amount: each total says so, the
// amounts are null, and "desborde" tells which one and what to do.
void totales(liquidar::volcado &v, const liquidar::resumen &r, const calculo::formatonumeros &formato)
{
    std::string t = "{\"recibos\": " + std::to_string(r.recibos()) + ", \"errores\": " + std::to_string(r.errores());
    // desborde is non-empty when a sum left the range of amounts; the line then carries a text
    // instead of each total, null amounts and an empty summary.
    if (!r.desborde().empty()) {
        for (const char *clave : {"haberes", "descuentos", "liquido"}) {
            t += ", \"";
            t += clave;
            t += "\": \"supera el mayor importe\"";
        }
        t += ", \"importes\": {\"haberes\": null, \"descuentos\": null, \"liquido\": null}, \"desborde\": ";
        liquidar::agregartextojson(t, "No hay totales: " + r.desborde() +
                                          " de los recibos sale del rango de los importes. Revisá las líneas con "
                                          "importes enormes.");
        t += ", \"resumen\": \"\"}\n";
        v.agregar(t);
        return;
    }
    // Built once so the formatted texts and the plain numbers come from the same three sums.
    const std::pair<const char *, calculo::importe> montos[] = {
        {"haberes", r.haberes()}, {"descuentos", r.descuentos()}, {"liquido", r.liquido()}};
    for (const auto &[clave, valor] : montos) {
        t += ", \"";
        t += clave;
        t += "\": ";
        // As the summary writes them.
        liquidar::agregartextojson(t, "$ " + calculo::textoimporte(valor, formato.decimal));
    }
    t += ", \"importes\": {";
    for (const auto &[clave, valor] : montos) {
        // Only the first entry follows the opening brace; each later one gets a separator first.
        if (t.back() != '{') {
            t += ", ";
        }
        t += '"';
        t += clave;
        t += "\": ";
        calculo::agregartextoimporte(t, valor, '.');
    }
    t += "}, \"resumen\": ";
    liquidar::agregartextojson(t, liquidar::textoresumen(r, formato));
    t += "}\n";
    v.agregar(t);
}

}  // namespace

void planilla(std::string_view texto, bool csv, salida como, bool detalle, const calculo::formatonumeros &formato,
              const calculo::reloj &ahora, liquidar::volcado &v, int &estado, std::string &motivo)
{
    // estado starts at 2 so any early return reports an unreadable file, with motivo set here or
    // by the reader.
    v.descartar();
    estado = 2;
    {
        std::FILE *f = std::fopen(archivo, "wb");
        if (f == nullptr) {
            motivo = "no se puede leer el archivo";
            return;
        }
        const bool escrito = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
        if (std::fclose(f) != 0 || !escrito) {
            motivo = "no se puede leer el archivo";
            return;
        }
    }
    liquidar::lectorlineas lector;
    // abrir and leerencabezado write their own message into motivo when they fail; once the file
    // was written, it is removed on every return.
    if (!lector.abrir(archivo, motivo)) {
        std::remove(archivo);
        return;
    }
    std::unique_ptr<liquidar::lectorcsv> tabla;
    if (csv) {
        tabla = std::make_unique<liquidar::lectorcsv>(lector);
        if (!tabla->leerencabezado(motivo)) {
            std::remove(archivo);
            return;
        }
    }
    // Only a CSV header can name the identity columns, so JSON Lines input never sets identidad
    // for the CSV destination.
    const bool identidad = tabla && liquidar::nombraidentidad(tabla->columnas());
    std::unique_ptr<liquidar::destino> porformato;
    if (como == salida::csv) {
        porformato = std::make_unique<liquidar::destinocsv>(v, formato, identidad);
    } else if (como == salida::tabla) {
        porformato = std::make_unique<destinotabla>(v);
    } else {
        porformato = std::make_unique<liquidar::destinojson>(v);
    }
    liquidar::resumen suma;
    // Only the table format is summed, since only it ends with a totals line.
    contador d(*porformato, como == salida::tabla ? &suma : nullptr);
    liquidar::procesadorlineas procesador(formato, ahora, detalle);
    if (tabla) {
        const liquidar::filacsv *fila = nullptr;
        while (tabla->siguiente(fila)) {
            procesador.procesar(tabla->columnas(), *fila, d);
        }
    } else {
        std::string_view linea;
        while (lector.siguiente(linea)) {
            // Lines the reader marks as too long are not passed to the processor here.
            if (!lector.demasiadolarga()) {
                procesador.procesar(linea, lector.numerolinea(), d);
            }
        }
    }
    std::remove(archivo);
    if (como == salida::tabla) {
        // The totals line is written after every row, so it is always the last line of the table.
        totales(v, suma, formato);
    }
    // Reached only when the file was read: 0 if every line gave a receipt, 1 if at least one gave
    // an error.
    estado = d.errores ? 1 : 0;
}

}  // namespace web
