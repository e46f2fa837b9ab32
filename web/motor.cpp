#include "web/motor.h"

#include <ctime>
#include <string>
#include <string_view>

#include "calculo/claves.h"
#include "calculo/lectura.h"
#include "cargos/tablacargos.h"
#include "linea/linea.h"
#include "linea/salidajson.h"
#include "planilla/salidacsv.h"
#include "web/tablacsv.h"

#include <exception>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define HABERES_EXPORTA EMSCRIPTEN_KEEPALIVE
#else
#define HABERES_EXPORTA
#endif

namespace {

// Spanish (Argentina): a decimal comma.
constexpr calculo::formatonumeros numeros{','};

// What the last call returns, kept until the next one: a text, or what a
// staff gave, written straight into its buffer.
std::string devuelto;
liquidar::volcado planillas(nullptr);
std::string_view ultimo;
int estado = 0;

// The date and time as the receipt window writes them under es_AR: the short
// date ("d/M/yy") and the long time without its zone ("HH:mm:ss").
std::string fechahora(double epoch)
{
    const auto segundos = static_cast<std::time_t>(epoch);
    std::tm t{};
    localtime_r(&segundos, &t);
    char texto[64];
    std::snprintf(texto, sizeof texto, "%d/%d/%02d %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1, (t.tm_year + 1900) % 100,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return texto;
}

const char *devolver(std::string texto)
{
    planillas.descartar();
    devuelto = std::move(texto);
    ultimo = devuelto;
    return devuelto.c_str();
}

}  // namespace

extern "C" {

HABERES_EXPORTA const char *haberes_linea(const char *linea, int detalle, double epoch)
{
    // One reader for each kind, kept from call to call with its memory: the
    // page calls this on every keystroke.
    static std::string fecha;
    static liquidar::procesadorlineas simple(numeros, [] { return fecha; }, false);
    static liquidar::procesadorlineas explicado(numeros, [] { return fecha; }, true);
    fecha = fechahora(epoch);
    std::string json = (detalle != 0 ? explicado : simple)
                           .json(linea == nullptr ? std::string_view() : std::string_view(linea));
    if (!json.empty() && json.back() == '\n') {
        json.pop_back();
    }
    return devolver(std::move(json));
}

HABERES_EXPORTA const char *haberes_catalogo(void)
{
    std::string s = "[";
    for (const cargos::filacargo &f : cargos::tablacargos) {
        if (s.size() > 1) {
            s += ", ";
        }
        const std::pair<std::string_view, std::string_view> campos[] = {
            {"{\"codigo\": ", f.codigocargo}, {", \"nombre\": ", f.nombrecargo},
            {", \"punbas\": ", f.puntosbasicos}, {", \"compbas\": ", f.compbasico},
            {", \"proljor\": ", f.proljornada}, {", \"jorcom\": ", f.jorcompleta},
            {", \"tardif\": ", f.tareadif}};
        for (const auto &[clave, valor] : campos) {
            s += clave;
            liquidar::agregartextojson(s, valor);
        }
        s += '}';
    }
    s += ']';
    return devolver(std::move(s));
}

HABERES_EXPORTA const char *haberes_claves(void)
{
    static constexpr std::string_view tipos[] = {"texto", "logico", "codigo", "base", "antiguedad", "zona"};
    std::string s = "[";
    for (const calculo::clave &c : calculo::claves) {
        if (s.size() > 1) {
            s += ", ";
        }
        s += "{\"clave\": ";
        liquidar::agregartextojson(s, c.nombre);
        s += ", \"tipo\": \"";
        s += tipos[static_cast<int>(c.tipo)];
        s += "\"}";
    }
    s += ']';
    return devolver(std::move(s));
}

HABERES_EXPORTA const char *haberes_planilla(const char *texto, int entrada, int formato, int detalle, double epoch)
{
    const std::string fecha = fechahora(epoch);
    std::string motivo;
    devuelto = std::string();
    const web::salida como = formato == 1 ? web::salida::csv : formato == 2 ? web::salida::tabla : web::salida::json;
    // Nothing the engine throws reaches the page: it is a message.
    try {
        web::planilla(texto == nullptr ? std::string_view() : std::string_view(texto), entrada == 1, como,
                      detalle != 0, numeros, [&fecha] { return fecha; }, planillas, estado, motivo);
    } catch (const std::exception &) {
        planillas.descartar();
        estado = 2;
        motivo = "un importe sale del rango de los importes; revisá las líneas con importes enormes";
    }
    if (estado == 2) {
        return devolver(std::move(motivo));
    }
    // Ended by a NUL that is not part of it.
    const std::size_t largo = planillas.reunido().size();
    *planillas.reservar(1) = '\0';
    ultimo = std::string_view(planillas.reunido().data(), largo);
    return ultimo.data();
}

HABERES_EXPORTA int haberes_estado(void)
{
    return estado;
}

HABERES_EXPORTA const char *haberes_fecha(double epoch)
{
    return devolver(fechahora(epoch));
}

HABERES_EXPORTA int haberes_largo(void)
{
    return static_cast<int>(ultimo.size());
}

}  // extern "C"
