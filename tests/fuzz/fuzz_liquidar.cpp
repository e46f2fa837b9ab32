// One input line of liquidar, whatever its bytes: it gives either the
// documented error, {"error": "…"} with a message, or a receipt whose JSON
// parses back with the header, the lines and the totals, and the teacher's
// name exactly as the line gave it. Always one line of output, never a crash.
#include <cstdio>
#include <cstdlib>
#include <simdjson.h>
#include <string>
#include <string_view>

#include "linea/entradajson.h"
#include "linea/linea.h"

namespace {

void fallar(const char *por, std::string_view salida)
{
    std::fprintf(stderr, "salida incoherente: %s\n%.*s\n", por, static_cast<int>(salida.size()), salida.data());
    std::abort();
}

// The object's keys in order must be exactly `esperadas`.
template <std::size_t n>
bool clavesson(simdjson::dom::object o, const std::string_view (&esperadas)[n])
{
    std::size_t i = 0;
    for (const auto campo : o) {
        if (i == n || campo.key != esperadas[i]) {
            return false;
        }
        ++i;
    }
    return i == n;
}

bool todotexto(simdjson::dom::object o)
{
    for (const auto campo : o) {
        if (!campo.value.is_string()) {
            return false;
        }
    }
    return true;
}

// Every value a text, but `numero`, which is a number.
bool textosynumeros(simdjson::dom::object o, std::string_view numero)
{
    for (const auto campo : o) {
        if (campo.key == numero ? !campo.value.is_number() : !campo.value.is_string()) {
            return false;
        }
    }
    return true;
}

bool todonumero(simdjson::dom::object o)
{
    for (const auto campo : o) {
        if (!campo.value.is_number()) {
            return false;
        }
    }
    return true;
}

void revisarrecibo(simdjson::dom::object recibo, std::string_view salida)
{
    simdjson::dom::object cabecera;
    simdjson::dom::array renglones;
    simdjson::dom::object totales;
    simdjson::dom::object importes;
    if (recibo["cabecera"].get(cabecera) || recibo["renglones"].get(renglones) || recibo["totales"].get(totales) ||
        recibo["importes"].get(importes)) {
        fallar("las partes del recibo no son del tipo esperado", salida);
    }
    static constexpr std::string_view cabeceracargo[] = {"docente", "titulobase", "valorbase", "puntos", "nombrecargo",
                                                         "compbas", "proljor",    "jorcom",    "tardif", "fecha"};
    static constexpr std::string_view cabecerahoras[] = {"docente", "titulobase", "valorbase", "puntos",
                                                         "nombrecargo", "fecha"};
    if (!(clavesson(cabecera, cabeceracargo) || clavesson(cabecera, cabecerahoras)) || !todotexto(cabecera)) {
        fallar("cabecera", salida);
    }
    // Every receipt has the five lines always emitted and at most 26.
    if (renglones.size() < 5 || renglones.size() > 26) {
        fallar("cantidad de renglones", salida);
    }
    static constexpr std::string_view claverenglon[] = {"codigo", "cantidad", "concepto", "columna", "monto", "importe"};
    for (const auto r : renglones) {
        simdjson::dom::object renglon;
        std::string_view columna;
        if (r.get(renglon) || !clavesson(renglon, claverenglon) || !textosynumeros(renglon, "importe") ||
            renglon["columna"].get(columna) || (columna != "haberes" && columna != "descuentos")) {
            fallar("renglón", salida);
        }
    }
    static constexpr std::string_view clavetotales[] = {"haberes", "descuentos", "liquido"};
    if (!clavesson(totales, clavetotales) || !todotexto(totales)) {
        fallar("totales", salida);
    }
    if (!clavesson(importes, clavetotales) || !todonumero(importes)) {
        fallar("importes", salida);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t largo)
{
    if (largo == 0) {
        return 0;
    }
    // The first byte chooses how numbers are written (en_US or es_AR); the
    // rest, up to a line feed, is the line as the reader hands it over.
    // One reader for each format, kept from input to input as liquidar keeps
    // its reader from line to line.
    static liquidar::procesadorlineas procesadores[] = {
        {calculo::formatonumeros{','}, [] { return std::string("fecha"); }},
        {calculo::formatonumeros{'.'}, [] { return std::string("fecha"); }},
    };
    std::string_view linea(reinterpret_cast<const char *>(datos) + 1, largo - 1);
    linea = linea.substr(0, linea.find('\n'));

    const std::string salida = procesadores[datos[0] & 1].json(linea);
    if (liquidar::lineaenblanco(linea)) {
        if (!salida.empty()) {
            fallar("una línea en blanco dio salida", salida);
        }
        return 0;
    }
    // JSON Lines: exactly one line out.
    if (salida.empty() || salida.back() != '\n' || salida.find('\n') != salida.size() - 1) {
        fallar("no es una sola línea", salida);
    }

    static simdjson::dom::parser analizador;
    simdjson::dom::object objeto;
    if (analizador.parse(salida).get(objeto)) {
        fallar("no es un objeto JSON válido", salida);
    }
    static constexpr std::string_view soloerror[] = {"linea", "error"};
    static constexpr std::string_view partes[] = {"linea", "cabecera", "renglones", "totales", "importes"};
    if (clavesson(objeto, soloerror)) {
        std::string_view mensaje;
        if (objeto["error"].get(mensaje) || mensaje.empty()) {
            fallar("error sin mensaje", salida);
        }
        return 0;
    }
    if (!clavesson(objeto, partes)) {
        fallar("ni error ni recibo", salida);
    }
    revisarrecibo(objeto, salida);

    // The teacher's name comes back exactly as the line gave it.
    static simdjson::dom::parser entrada;
    simdjson::dom::object datosentrada;
    std::string_view docente;
    std::string_view docentesalida;
    if (entrada.parse(linea.data(), linea.size()).get(datosentrada) ||
        objeto["cabecera"]["docente"].get(docentesalida)) {
        fallar("un recibo de una línea que no es un objeto", salida);
    }
    if (datosentrada["docente"].get(docente) != simdjson::SUCCESS) {
        docente = {};
    }
    if (docente != docentesalida) {
        fallar("el docente cambió", salida);
    }
    return 0;
}
