#include "linea/entradajson.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <array>
#include <bitset>
#include <cstdint>
#include <cmath>
#include <optional>
#include <vector>

// The program reads its lines with simdjson; the web page, where simdjson is
// not at hand, with nlohmann's reader. Both only tell a value's type and
// content: the keys and what each accepts are the table's, the faults of a
// line that is not JSON are said by diagnosticarjson, the same for both.
#if HABERES_JSON_NLOHMANN
#include <nlohmann/json.hpp>
#else
#include <simdjson.h>
#endif

#include "calculo/tablas.h"
#include "linea/claves.h"
#include "linea/diagnosticojson.h"
#include "linea/salidajson.h"

namespace liquidar {

namespace {

#if HABERES_JSON_NLOHMANN
// The keys and values of an object of the line in the order written, a key
// given twice included: an object of nlohmann's keeps one of them, in the
// order of its keys.
using miembrosjson = std::vector<std::pair<std::string, nlohmann::json>>;

// A value of the top object: the value, and for an object its members as written.
struct valorleido {
    nlohmann::json valor;
    miembrosjson miembros;
    bool enorden = false;  // `miembros` holds the members of `valor`
};

// One value of the line as nlohmann's reader gives it.
class valorjson {
public:
    explicit valorjson(const nlohmann::json &j) : j_(j) {}
    explicit valorjson(const valorleido &v) : j_(v.valor), miembros_(v.enorden ? &v.miembros : nullptr) {}
    bool texto(std::string_view &t) const
    {
        if (!j_.is_string()) {
            return false;
        }
        t = j_.get_ref<const std::string &>();
        return true;
    }
    bool logico(bool &b) const
    {
        if (!j_.is_boolean()) {
            return false;
        }
        b = j_.get<bool>();
        return true;
    }
    bool nulo() const { return j_.is_null(); }
    bool numero(double &d) const
    {
        if (j_.is_number_integer() && !j_.is_number_unsigned()) {
            d = static_cast<double>(j_.get<std::int64_t>());
        } else if (j_.is_number_unsigned()) {
            d = static_cast<double>(j_.get<std::uint64_t>());
        } else if (j_.is_number_float()) {
            d = j_.get<double>();
        } else {
            return false;
        }
        return true;
    }
    // Each key and value of an object, in order; false when it is no object.
    template <typename F>
    bool miembros(F &&cada) const
    {
        if (!j_.is_object()) {
            return false;
        }
        if (miembros_ != nullptr) {
            for (const auto &[clave, v] : *miembros_) {
                cada(std::string_view(clave), valorjson(v));
            }
            return true;
        }
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            cada(std::string_view(it.key()), valorjson(it.value()));
        }
        return true;
    }
    // The value written as compact JSON.
    std::string escrito() const { return j_.dump(); }

private:
    const nlohmann::json &j_;
    const miembrosjson *miembros_ = nullptr;
};
#else
// One value of the line as simdjson gives it.
class valorjson {
public:
    explicit valorjson(simdjson::dom::element e) : e_(e) {}
    bool texto(std::string_view &t) const { return e_.get_string().get(t) == simdjson::SUCCESS; }
    bool logico(bool &b) const { return e_.get_bool().get(b) == simdjson::SUCCESS; }
    bool nulo() const { return e_.is_null(); }
    bool numero(double &d) const
    {
        if (e_.is_int64()) {
            d = static_cast<double>(e_.get_int64().value_unsafe());
        } else if (e_.is_uint64()) {
            d = static_cast<double>(e_.get_uint64().value_unsafe());
        } else if (e_.is_double()) {
            d = e_.get_double().value_unsafe();
        } else {
            return false;
        }
        return true;
    }
    template <typename F>
    bool miembros(F &&cada) const
    {
        simdjson::dom::object o;
        if (e_.get_object().get(o) != simdjson::SUCCESS) {
            return false;
        }
        for (const auto [clave, v] : o) {
            cada(clave, valorjson(v));
        }
        return true;
    }
    std::string escrito() const { return simdjson::minify(e_); }

private:
    simdjson::dom::element e_;
};
#endif

// «"clave": valor motivo», the value as it is written in JSON.
std::string mensajeclave(std::string_view nombre, const valorjson &valor, std::string_view motivo)
{
    std::string m;
    agregartextojson(m, nombre);
    m += ": ";
    m += mostrar(valor.escrito());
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

// An integer from `minimo` to `maximo`; 4.0 is the integer 4 in JSON.
bool leerentero(const valorjson &v, long minimo, long maximo, long &valor)
{
    double d = 0;
    if (!v.numero(d)) {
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

#if HABERES_JSON_NLOHMANN
// Whether the line may hold what nlohmann's reader takes and simdjson, the
// program's, does not: a byte order mark, a whole number beyond 64 bits,
// more than 1024 levels. Such a line is looked at again by diagnosticarjson.
namespace {
bool masestricta(std::string_view linea)
{
    if (linea.substr(0, 3) == "\xEF\xBB\xBF") {
        return true;
    }
    std::size_t cifras = 0;
    std::size_t aperturas = 0;
    for (const char c : linea) {
        cifras = c >= '0' && c <= '9' ? cifras + 1 : 0;
        aperturas += c == '[' || c == '{' ? 1 : 0;
        if (cifras >= 19 || aperturas > 1024) {
            return true;
        }
    }
    return false;
}
}  // namespace

// The keys of the object at the top and their values, in the order of the
// line, a key given twice included (an object of nlohmann's keeps one); and
// so the members of `cobrado`, whose codes are looked at one by one.
struct lectorjson::analizador {
    std::vector<std::pair<std::string, valorleido>> pares;
    std::string clave;
    bool encobrado = false;
    std::string clavecobrado;
    miembrosjson cobrado;
};
#else
struct lectorjson::analizador {
    simdjson::dom::parser simd;
};
#endif

lectorjson::lectorjson() : analizador_(std::make_unique<analizador>()) {}

lectorjson::~lectorjson() = default;

namespace {

// The keys of the line put into the entered data, in the order given: false
// at the first one that is unknown, repeated or of the wrong type.
template <typename Pares>
bool ponerclaves(const Pares &pares, calculo::datosingreso &d, armadodatos &armado, std::string &mensaje)
{
    const auto error = [&mensaje](std::string m) {
        mensaje = std::move(m);
        return false;
    };
    bool concobrado = false;
    for (const auto &[nombre, v] : pares) {
        const valorjson valor(v);
        if (nombre == "cobrado") {
            // The amounts of the official receipt: code or total, amount as typed.
            if (concobrado) {
                return error(mensajeclave(nombre, "la clave aparece más de una vez"));
            }
            concobrado = true;
            d.cobrado.emplace();
            std::string malo;
            const bool objeto = valor.miembros([&d, &malo](std::string_view codigo, const valorjson &monto) {
                std::string_view t;
                if (!malo.empty()) {
                    return;
                }
                if (!monto.texto(t)) {
                    malo = mensajeclave("cobrado " + std::string(codigo), monto, "debe ser un texto entre comillas");
                    return;
                }
                d.cobrado->push_back({std::string(codigo), std::string(t)});
            });
            if (!objeto) {
                return error(
                    mensajeclave(nombre, valor, "debe ser un objeto de códigos y montos, como {\"001\": \"2655,54\"}"));
            }
            if (!malo.empty()) {
                return error(malo);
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
            if (!valor.texto(t)) {
                return error(mensajeclave(nombre, valor, "debe ser un texto entre comillas"));
            }
            armado.texto(*i, t);
            break;
        }
        case tipoclave::logico: {
            bool b = false;
            if (!valor.logico(b)) {
                return error(mensajeclave(nombre, valor, "debe ser true o false"));
            }
            armado.logico(*i, b);
            break;
        }
        case tipoclave::base: {
            std::string_view t;
            if (valor.nulo()) {
                armado.sinbase();
            } else if (!valor.texto(t) || !armado.base(t)) {
                return error(mensajeclave(nombre, valor, "debe ser \"cargo\", \"horasmedio\", \"horassup\" o null"));
            }
            break;
        }
        case tipoclave::antiguedad: {
            long opcion = 0;
            if (!valor.nulo() && !(leerentero(valor, 1, static_cast<long>(calculo::tramosantiguedad.size()), opcion) &&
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

// The message for a line that is not valid JSON.
std::string mensajenojson(std::string_view linea)
{
    const fallojson f = diagnosticarjson(linea);
    if (f.motivo.empty() || f.numero) {
        if (const auto mal = numerodesbordado(linea)) {
            return mensajeclave(mal->first, mal->second, "es un número demasiado grande");
        }
    }
    std::string m = "La línea no es JSON válido (";
    m += f.motivo.empty() ? std::string_view("faltan o sobran llaves, comas o dos puntos") : f.motivo;
    if (f.columna > 0) {
        m += ", en la columna ";
        m += std::to_string(f.columna);
    }
    m += "): ";
    m += mostrar(linea);
    return m;
}

}  // namespace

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
#if HABERES_JSON_NLOHMANN
    auto &pares = analizador_->pares;
    pares.clear();
    const auto alleer = [this, &pares](int profundidad, nlohmann::json::parse_event_t evento,
                                       nlohmann::json &leido) {
        using evt = nlohmann::json::parse_event_t;
        analizador &a = *analizador_;
        if (profundidad == 2 && a.encobrado) {
            if (evento == evt::key) {
                a.clavecobrado = leido.get<std::string>();
            } else if (evento == evt::value || evento == evt::object_end || evento == evt::array_end) {
                a.cobrado.emplace_back(std::move(a.clavecobrado), leido);
            }
            return true;
        }
        if (profundidad != 1) {
            return true;
        }
        if (evento == evt::key) {
            a.clave = leido.get<std::string>();
            a.encobrado = false;
            return true;
        }
        if (evento == evt::object_start) {
            a.encobrado = a.clave == "cobrado";
            a.cobrado.clear();
            return true;
        }
        if (evento == evt::value || evento == evt::object_end || evento == evt::array_end) {
            valorleido v{std::move(leido), {}, false};
            if (a.encobrado && evento == evt::object_end) {
                v.miembros = std::move(a.cobrado);
                v.enorden = true;
                a.cobrado.clear();
            }
            a.encobrado = false;
            pares.emplace_back(std::move(a.clave), std::move(v));
            return false;
        }
        return true;
    };
    const nlohmann::json raiz = nlohmann::json::parse(linea.begin(), linea.end(), alleer, false);
    if (raiz.is_discarded() || (masestricta(linea) && !diagnosticarjson(linea).motivo.empty())) {
        return error(mensajenojson(linea));
    }
    if (!raiz.is_object()) {
        return error("La línea no es un objeto JSON: " + mostrar(linea));
    }
    return ponerclaves(pares, d, armado, mensaje);
#else
    simdjson::dom::element raiz;
    if (analizador_->simd.parse(linea.data(), linea.size()).get(raiz) != simdjson::SUCCESS) {
        return error(mensajenojson(linea));
    }
    simdjson::dom::object objeto;
    if (raiz.get_object().get(objeto) != simdjson::SUCCESS) {
        return error("La línea no es un objeto JSON: " + mostrar(linea));
    }
    return ponerclaves(objeto, d, armado, mensaje);
#endif
}

}  // namespace liquidar
