/*
 * Turns one JSON line into the entered data of a receipt. The simdjson parser lives in
 * `lectorjson` and is reused for every line. `leer` parses the line and requires an object. For
 * each key it finds the key with `buscarclave`, refuses a repeat through `armado.marcar`, checks
 * the value's JSON kind against the key's `tipoclave`, and passes it to the matching `armadodatos`
 * setter. Only when every key passes is `completar` called. Any failure stops at the first bad key
 * and leaves one Spanish message naming the key and, when it is at fault, its value.
 */
#include "liquidar/entradajson.h"

#include <QString>
#include <cmath>
#include <optional>
#include <simdjson.h>

#include "calculo/tablas.h"
#include "liquidar/claves.h"
#include "liquidar/salidajson.h"

namespace liquidar {

namespace {

// «"clave": valor motivo», the value as it is written in JSON.
std::string mensajeclave(std::string_view nombre, simdjson::dom::element valor, std::string_view motivo)
{
    // The value is minified so that an object or array given as a value appears on one line of the
    // message.
    std::string m;
    agregartextojson(m, nombre);
    m += ": ";
    m += mostrar(simdjson::minify(valor));
    m += ' ';
    m += motivo;
    return m;
}

// Used when the key itself is at fault (unknown or repeated), so no value is shown.
std::string mensajeclave(std::string_view nombre, std::string_view motivo)
{
    std::string m;
    agregartextojson(m, mostrar(nombre));
    m += ": ";
    m += motivo;
    return m;
}

std::string_view motivojson(simdjson::error_code e)
{
    // Codes without a reason of their own fall to the default and are reported as a structural
    // fault.
    switch (e) {
    case simdjson::STRING_ERROR:
        return "hay un texto mal escrito";
    case simdjson::T_ATOM_ERROR:
    case simdjson::F_ATOM_ERROR:
    case simdjson::N_ATOM_ERROR:
        return "hay una palabra que no es true, false ni null (¿falta poner un texto entre comillas?)";
    case simdjson::NUMBER_ERROR:
        return "hay un número mal escrito";
    case simdjson::NUMBER_OUT_OF_RANGE:
        return "hay un número demasiado grande";
    case simdjson::UTF8_ERROR:
        return "hay bytes que no son UTF-8";
    case simdjson::UNESCAPED_CHARS:
        return "hay un carácter de control sin escapar dentro de un texto";
    case simdjson::UNCLOSED_STRING:
        return "falta cerrar un texto con comillas";
    case simdjson::DEPTH_ERROR:
        return "hay demasiados niveles anidados";
    // Both running out of parser capacity and failing to allocate are told to the user as an
    // oversized line.
    case simdjson::CAPACITY:
    case simdjson::MEMALLOC:
        return "la línea es demasiado grande";
    case simdjson::TRAILING_CONTENT:
        return "sobra texto después del objeto";
    default:
        return "faltan o sobran llaves, comas o dos puntos";
    }
}

// An integer from `minimo` to `maximo`; 4.0 is the integer 4 in JSON.
bool leerentero(simdjson::dom::element v, long minimo, long maximo, long &valor)
{
    // Every JSON number kind is brought to double so one range check and one truncation check
    // serve all of them. With `minimo` 1 and `maximo` 12, 4.0 gives 4, 4.5 fails the truncation
    // check, and 13 fails the range check.
    double d = 0;
    if (v.is_int64()) {
        d = static_cast<double>(v.get_int64().value_unsafe());
    } else if (v.is_uint64()) {
        d = static_cast<double>(v.get_uint64().value_unsafe());
    } else if (v.is_double()) {
        d = v.get_double().value_unsafe();
    } else {
        return false;
    }
    // The range test is written negated so that a NaN also fails it.
    if (!(d >= minimo && d <= maximo) || std::trunc(d) != d) {
        return false;
    }
    valor = static_cast<long>(d);
    return true;
}

}  // namespace

bool lineaenblanco(std::string_view linea)
{
    // Empty counts as blank. A carriage return counts as blank so that a CRLF line of spaces is
    // blank too.
    return linea.find_first_not_of(" \t\r") == std::string_view::npos;
}

lectorjson::lectorjson() : analizador_(std::make_unique<simdjson::dom::parser>()) {}

lectorjson::~lectorjson() = default;

bool lectorjson::leer(std::string_view linea, calculo::datosingreso &d, std::string &mensaje)
{
    armadodatos armado(d);
    const auto error = [&mensaje](std::string m) {
        mensaje = std::move(m);
        return false;
    };

    simdjson::dom::element raiz;
    if (const auto e = analizador_->parse(linea.data(), linea.size()).get(raiz); e != simdjson::SUCCESS) {
        std::string m = "La línea no es JSON válido (";
        m += motivojson(e);
        m += "): ";
        m += mostrar(linea);
        return error(std::move(m));
    }
    simdjson::dom::object objeto;
    // An array or a bare value is valid JSON but is refused here, with the line shown.
    if (raiz.get_object().get(objeto) != simdjson::SUCCESS) {
        return error("La línea no es un objeto JSON: " + mostrar(linea));
    }

    // Keys are checked in the order written; the first bad one ends the line.
    for (const auto [nombre, valor] : objeto) {
        const auto i = buscarclave(nombre);
        if (!i) {
            return error(mensajeclave(nombre, "no es una clave conocida"));
        }
        // `marcar` is false for a key already seen, so a repeated key is an error rather than the
        // last value winning.
        if (!armado.marcar(*i)) {
            return error(mensajeclave(nombre, "la clave aparece más de una vez"));
        }
        switch (claves[*i].tipo) {
        case tipoclave::texto:
        case tipoclave::codigo: {
            std::string_view t;
            if (valor.get_string().get(t) != simdjson::SUCCESS) {
                return error(mensajeclave(nombre, valor, "debe ser un texto entre comillas"));
            }
            armado.texto(*i, t);
            break;
        }
        case tipoclave::logico: {
            bool b = false;
            if (valor.get_bool().get(b) != simdjson::SUCCESS) {
                return error(mensajeclave(nombre, valor, "debe ser true o false"));
            }
            armado.logico(*i, b);
            break;
        }
        case tipoclave::base: {
            std::string_view t;
            // null goes to `sinbase`; a text counts only if `armado.base` accepts it.
            if (valor.is_null()) {
                armado.sinbase();
            } else if (valor.get_string().get(t) != simdjson::SUCCESS || !armado.base(t)) {
                return error(mensajeclave(nombre, valor, "debe ser \"cargo\", \"horasmedio\", \"horassup\" o null"));
            }
            break;
        }
        case tipoclave::antiguedad: {
            long opcion = 0;
            // null is accepted without calling `armado`. Otherwise the number must lie between 1
            // and the count of seniority brackets, and `armado.antiguedad` must also accept it.
            if (!valor.is_null() && !(leerentero(valor, 1, static_cast<long>(calculo::tramosantiguedad.size()), opcion) &&
                                      armado.antiguedad(opcion))) {
                return error(mensajeclave(nombre, valor, "debe ser un número entero de 1 a 12, o null"));
            }
            break;
        }
        case tipoclave::zona: {
            long indice = 0;
            // Unlike seniority, the zone has no null. Its range runs from -1 to the last index of
            // `calculo::zonas`.
            if (!(leerentero(valor, -1, static_cast<long>(calculo::zonas.size()) - 1, indice) && armado.zona(indice))) {
                return error(mensajeclave(nombre, valor, "debe ser un número entero de -1 a 4"));
            }
            break;
        }
        }
    }
    // Reached only when every key was accepted.
    armado.completar();
    return true;
}

}  // namespace liquidar
