#include "linea/entradajson.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QString>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <array>
#include <bitset>
#include <cstdint>
#include <cmath>
#include <optional>
#include <simdjson.h>

#include "calculo/tablas.h"
#include "linea/claves.h"
#include "linea/salidajson.h"

namespace liquidar {

namespace {

// «"clave": valor motivo», the value as it is written in JSON.
std::string mensajeclave(std::string_view nombre, simdjson::dom::element valor, std::string_view motivo)
{
    std::string m;
    agregartextojson(m, nombre);
    m += ": ";
    m += mostrar(simdjson::minify(valor));
    m += ' ';
    m += motivo;
    return m;
}

std::string mensajeclave(std::string_view nombre, std::string_view valor, std::string_view motivo)
{
    std::string m;
    agregartextojson(m, mostrar(nombre));
    m += ": ";
    m += mostrar(valor);
    m += ' ';
    m += motivo;
    return m;
}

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
    if (!(d >= minimo && d <= maximo) || std::trunc(d) != d) {
        return false;
    }
    valor = static_cast<long>(d);
    return true;
}

// The byte order mark of UTF-16, either way round.
bool marcautf16(std::string_view linea)
{
    return linea.size() >= 2 &&
           ((linea[0] == '\xFF' && linea[1] == '\xFE') || (linea[0] == '\xFE' && linea[1] == '\xFF'));
}

// The mark, or alternate zero bytes: a file saved as UTF-16 by an editor.
bool pareceutf16(std::string_view linea)
{
    if (marcautf16(linea)) {
        return true;
    }
    std::size_t pares = 0;
    std::size_t ceros = 0;
    for (std::size_t i = 0; i + 1 < linea.size() && i < 64; i += 2) {
        ++pares;
        ceros += (linea[i] == '\0') != (linea[i + 1] == '\0') ? 1 : 0;
    }
    return pares > 0 && ceros * 4 >= pares * 3;
}

// The column (in characters, from 1) where the JSON of the line goes wrong,
// as Qt's own reader finds it; 0 when it finds nothing wrong.
long columnadelerror(std::string_view linea)
{
    QJsonParseError e{};
    QJsonDocument::fromJson(QByteArray::fromRawData(linea.data(), static_cast<qsizetype>(linea.size())), &e);
    if (e.error == QJsonParseError::NoError) {
        return 0;
    }
    const auto hasta = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, e.offset)), linea.size());
    long columna = 1;
    for (std::size_t i = 0; i < hasta; ++i) {
        columna += (static_cast<unsigned char>(linea[i]) & 0xC0) != 0x80 ? 1 : 0;
    }
    // Qt points at a byte that is not UTF-8, and just past any other it
    // could not take.
    return e.error == QJsonParseError::IllegalUTF8String ? columna : std::max(1L, columna - 1);
}

// The key and the text of the first number of the line too large for a
// double (1e400), found by walking the line as JSON: the key is the last text
// followed by a colon.
std::optional<std::pair<std::string, std::string>> numerodesbordado(std::string_view linea)
{
    std::string clave;
    std::size_t i = 0;
    while (i < linea.size()) {
        const char c = linea[i];
        if (c == '"') {
            std::size_t j = i + 1;
            while (j < linea.size() && linea[j] != '"') {
                j += linea[j] == '\\' ? 2 : 1;
            }
            const std::string_view texto = linea.substr(i + 1, std::min(j, linea.size()) - i - 1);
            std::size_t k = j + 1;
            while (k < linea.size() && (linea[k] == ' ' || linea[k] == '\t')) {
                ++k;
            }
            if (k < linea.size() && linea[k] == ':') {
                clave = texto;
            }
            i = j + 1;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t j = i + 1;
            while (j < linea.size() && std::strchr("0123456789+-.eE", linea[j]) != nullptr) {
                ++j;
            }
            const std::string numero(linea.substr(i, j - i));
            errno = 0;
            const double d = std::strtod(numero.c_str(), nullptr);
            if (std::isinf(d) || (errno == ERANGE && d != 0)) {
                return std::make_pair(clave, numero);
            }
            i = j;
        } else {
            ++i;
        }
    }
    return std::nullopt;
}

}  // namespace

bool lineaenblanco(std::string_view linea)
{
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

    if (std::memchr(linea.data(), '\0', linea.size()) != nullptr || marcautf16(linea)) {
        // Said in full once: every line of such a file has them.
        if (nulosvistos_++ == 0) {
            return error(pareceutf16(linea) ? "El archivo está en UTF-16, no en UTF-8: guardalo de nuevo como "
                                              "UTF-8 (en el editor, «Guardar como…», codificación UTF-8)"
                                            : "La línea tiene bytes nulos: el archivo no es texto UTF-8");
        }
        return error("La línea no es texto UTF-8, como se dijo antes");
    }
    simdjson::dom::element raiz;
    if (const auto e = analizador_->parse(linea.data(), linea.size()).get(raiz); e != simdjson::SUCCESS) {
        if (e == simdjson::NUMBER_ERROR || e == simdjson::NUMBER_OUT_OF_RANGE) {
            if (const auto mal = numerodesbordado(linea)) {
                return error(mensajeclave(mal->first, mal->second, "es un número demasiado grande"));
            }
        }
        std::string m = "La línea no es JSON válido (";
        m += motivojson(e);
        const long columna = columnadelerror(linea);
        if (columna > 0) {
            m += ", en la columna ";
            m += std::to_string(columna);
        }
        m += "): ";
        m += mostrar(linea);
        return error(std::move(m));
    }
    simdjson::dom::object objeto;
    if (raiz.get_object().get(objeto) != simdjson::SUCCESS) {
        return error("La línea no es un objeto JSON: " + mostrar(linea));
    }

    bool concobrado = false;
    for (const auto [nombre, valor] : objeto) {
        if (nombre == "cobrado") {
            // The amounts of the official receipt: code or total, amount as typed.
            simdjson::dom::object montos;
            if (concobrado) {
                return error(mensajeclave(nombre, "la clave aparece más de una vez"));
            }
            concobrado = true;
            if (valor.get_object().get(montos) != simdjson::SUCCESS) {
                return error(mensajeclave(nombre, valor, "debe ser un objeto de códigos y montos, como {\"001\": \"2655,54\"}"));
            }
            d.cobrado.emplace();
            for (const auto [codigo, monto] : montos) {
                std::string_view t;
                if (monto.get_string().get(t) != simdjson::SUCCESS) {
                    return error(mensajeclave("cobrado " + std::string(codigo), monto,
                                              "debe ser un texto entre comillas"));
                }
                d.cobrado->push_back({std::string(codigo), std::string(t)});
            }
            continue;
        }
        const auto i = buscarclave(nombre);
        if (!i) {
            return error(mensajeclave(nombre, "no es una clave conocida"));
        }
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
            if (valor.is_null()) {
                armado.sinbase();
            } else if (valor.get_string().get(t) != simdjson::SUCCESS || !armado.base(t)) {
                return error(mensajeclave(nombre, valor, "debe ser \"cargo\", \"horasmedio\", \"horassup\" o null"));
            }
            break;
        }
        case tipoclave::antiguedad: {
            long opcion = 0;
            if (!valor.is_null() && !(leerentero(valor, 1, static_cast<long>(calculo::tramosantiguedad.size()), opcion) &&
                                      armado.antiguedad(opcion))) {
                return error(mensajeclave(nombre, valor, "debe ser un número entero de 1 a 12, o null"));
            }
            break;
        }
        case tipoclave::zona: {
            long indice = 0;
            if (!(leerentero(valor, -1, static_cast<long>(calculo::zonas.size()) - 1, indice) && armado.zona(indice))) {
                return error(mensajeclave(nombre, valor, "debe ser un número entero de -1 a 4"));
            }
            break;
        }
        }
    }
    armado.completar();
    return true;
}

}  // namespace liquidar
