/*
 * Takes each input line, whether a JSON line or a CSV row, through reading, calculation and
 * writing. A blank line gives nothing. A failed read or calculation becomes that line's error,
 * handed to the destination; otherwise the receipt is handed on. The processor keeps its reader,
 * data and message from line to line, so each line overwrites what the previous one left. Before
 * writing, a comparison whose differences fall outside the money range is turned into a line error
 * instead of a failed write.
 */
#include "linea/linea.h"

#include <cstdio>
#include <exception>

#include "calculo/diagnostico.h"
#include "linea/salidajson.h"

namespace liquidar {

namespace {

// Empty when every difference the writers will show for the comparison of
// `r` is in the money range; otherwise the error of the line, naming the
// amount paid to look at.
std::string comparacionfuerarango(const calculo::recibo &r)
{
    // Without a comparison with amounts paid there is nothing to check.
    if (!r.comparado) {
        return {};
    }
    const calculo::comparacion &k = *r.comparado;
    // `diferencia` is called only for the exception it may throw; `total` picks the wording,
    // quoting a total's key but naming a line's key as a code.
    const auto revisar = [](const calculo::filacomparacion &f, bool total) -> std::string {
        try {
            (void)f.diferencia();
            return {};
        } catch (const calculo::desbordeimporte &) {
            return (total ? "El importe cobrado de «" + f.clave + "»" : "El importe cobrado del código " + f.clave) +
                   " está tan lejos del calculado que la diferencia sale del rango de los importes: revisá ese "
                   "importe";
        }
    };
    for (const calculo::filacomparacion &f : k.renglones) {
        if (std::string m = revisar(f, false); !m.empty()) {
            return m;
        }
    }
    for (const calculo::filacomparacion &f : k.totales) {
        if (std::string m = revisar(f, true); !m.empty()) {
            return m;
        }
    }
    // Even when every row's difference fits, their sum for net pay may not.
    try {
        (void)k.diferencialiquido();
    } catch (const calculo::desbordeimporte &) {
        return "La suma de las diferencias con lo cobrado sale del rango de los importes: revisá los importes "
               "cobrados";
    }
    return {};
}

}  // namespace

procesadorlineas::procesadorlineas(calculo::formatonumeros formato, calculo::reloj ahora, bool detalle,
                                   bool explicar)
    : formato_(formato), ahora_(std::move(ahora)), detalle_(detalle), explicar_(explicar)
{
}

resultadolinea procesadorlineas::procesar(std::string_view linea, long numero, destino &d)
{
    if (lineaenblanco(linea)) {
        return resultadolinea::enblanco;
    }
    if (!json_.leer(linea, datos_, mensaje_)) {
        d.error(numero, mensaje_);
        return resultadolinea::error;
    }
    return calcular(numero, d);
}

resultadolinea procesadorlineas::procesar(const columnascsv &columnas, const filacsv &fila, destino &d)
{
    // A row the CSV reader already marked bad is reported before the blank check, so its error is
    // never lost.
    if (!fila.mala.empty()) {
        d.error(fila.numero, fila.mala);
        return resultadolinea::error;
    }
    if (filaenblanco(fila.celdas)) {
        return resultadolinea::enblanco;
    }
    if (!leerfila(columnas, fila, datos_, mensaje_)) {
        d.error(fila.numero, mensaje_);
        return resultadolinea::error;
    }
    return calcular(fila.numero, d);
}

resultadolinea procesadorlineas::calcular(long numero, destino &d)
{
    calculo::resultadocalculo res = calculo::calcular(datos_, formato_, ahora_, detalle_);
    if (!res.ok()) {
        d.error(numero, res.mensaje);
        return resultadolinea::error;
    }
    // A comparison that cannot be written whole is an error of its line.
    if (std::string fuera = comparacionfuerarango(res.rec); !fuera.empty()) {
        d.error(numero, fuera);
        return resultadolinea::error;
    }
    // No writer lets an exception out: should one come, it is this line's error.
    try {
        // The diagnosis is only computed on request and when at least one row disagrees; it reads
        // `datos_`, which still holds this line's data.
        if (explicar_ && res.rec.comparado && res.rec.comparado->discrepancias() > 0) {
            res.rec.diagnosticado =
                std::make_shared<const calculo::diagnostico>(calculo::diagnosticar(datos_, formato_));
        }
        d.recibo(numero, datos_, res.rec);
    } catch (const calculo::desbordeimporte &) {
        d.error(numero, "Un importe del recibo sale del rango de los importes al escribirlo");
        return resultadolinea::error;
    } catch (const std::exception &) {
        d.error(numero, "No se pudo escribir el recibo de esta línea");
        return resultadolinea::error;
    }
    return resultadolinea::recibo;
}

std::string procesadorlineas::json(std::string_view linea)
{
    // The buffer is made once with no file and reused; nothing here flushes it, so its text is
    // only gathered and returned.
    if (!propio_) {
        propio_ = std::make_unique<volcado>(nullptr);
    }
    propio_->descartar();
    destinojson d(*propio_);
    // The line number is always 1, so the output reads `{"linea": 1, …`.
    procesar(linea, 1, d);
    return std::string(propio_->reunido());
}

std::string lineajson(std::string_view linea, const calculo::formatonumeros &formato, const calculo::reloj &ahora)
{
    // A processor made for this call alone, without detail or explanations.
    return procesadorlineas(formato, ahora).json(linea);
}

}  // namespace liquidar
