#include "linea/linea.h"

#include <cstdio>

#include "calculo/diagnostico.h"
#include "linea/salidajson.h"

namespace liquidar {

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
    if (explicar_ && res.rec.comparado && res.rec.comparado->discrepancias() > 0) {
        res.rec.diagnosticado = std::make_shared<const calculo::diagnostico>(calculo::diagnosticar(datos_, formato_));
    }
    d.recibo(numero, datos_, res.rec);
    return resultadolinea::recibo;
}

std::string procesadorlineas::json(std::string_view linea)
{
    if (!propio_) {
        propio_ = std::make_unique<volcado>(nullptr);
    }
    propio_->descartar();
    destinojson d(*propio_);
    procesar(linea, 1, d);
    return std::string(propio_->reunido());
}

std::string lineajson(std::string_view linea, const calculo::formatonumeros &formato, const calculo::reloj &ahora)
{
    return procesadorlineas(formato, ahora).json(linea);
}

}  // namespace liquidar
