#include "linea/salidajson.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

#include "calculo/claves.h"
#include "calculo/diagnostico.h"

namespace liquidar {

namespace {

constexpr char hexadecimal[] = "0123456789abcdef";

// The longest a text can grow when written as a JSON string: every byte a
// \u00XX escape, and the quotes.
constexpr std::size_t cotajson(std::string_view texto) { return 6 * texto.size() + 2; }

// Bytes that a JSON string cannot hold as they are.
constexpr bool seescapa(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

// Whether any of the eight bytes of `w` needs an escape: a byte below 0x20
// (the high bit of w - 0x20 in that byte, where the byte itself has it clear),
// a quote or a backslash (a zero byte once xor-ed with it).
constexpr bool hayescape(std::uint64_t w)
{
    constexpr std::uint64_t unos = 0x0101010101010101;
    constexpr std::uint64_t altos = 0x8080808080808080;
    const auto cero = [](std::uint64_t x) { return (x - unos) & ~x & altos; };
    return (((w - unos * 0x20) & ~w & altos) | cero(w ^ (unos * '"')) | cero(w ^ (unos * '\\'))) != 0;
}

// Writes `texto[desde…]` at `p`, byte by byte, escaping what needs it, and
// the closing quote; returns the end.
[[gnu::noinline]] char *restojson(char *p, std::string_view texto, std::size_t desde)
{
    for (std::size_t i = desde; i < texto.size(); ++i) {
        const char b = texto[i];
        const auto c = static_cast<unsigned char>(b);
        if (!seescapa(c)) [[likely]] {
            *p++ = b;
        } else if (c == '"' || c == '\\') {
            *p++ = '\\';
            *p++ = b;
        } else {
            std::memcpy(p, "\\u00", 4);
            p[4] = hexadecimal[c >> 4];
            p[5] = hexadecimal[c & 0xF];
            p += 6;
        }
    }
    *p++ = '"';
    return p;
}

// Writes `texto` as a JSON string at `p`; returns the end. There must be room
// for `cotajson(texto)` bytes.
[[gnu::always_inline]] inline char *textojson(char *p, std::string_view texto)
{
    const char *t = texto.data();
    const std::size_t n = texto.size();
    *p++ = '"';
    if (n < 8) {
        // A short text is looked at whole in one word: from four bytes on, its
        // first four and its last four (which overlap); below that its first,
        // middle and last byte, the rest of the word filled with letters.
        if (n >= 4) {
            std::uint32_t primeros = 0;
            std::uint32_t ultimos = 0;
            std::memcpy(&primeros, t, 4);
            std::memcpy(&ultimos, t + n - 4, 4);
            if (!hayescape((std::uint64_t{primeros} << 32) | ultimos)) [[likely]] {
                std::memcpy(p, &primeros, 4);
                std::memcpy(p + n - 4, &ultimos, 4);
                p += n;
                *p++ = '"';
                return p;
            }
        } else if (n > 0) {
            constexpr std::uint64_t letras = 0x6161616161000000;
            const auto byte = [t](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(t[i])}; };
            if (!hayescape(letras | byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16)) [[likely]] {
                p[0] = t[0];
                p[n / 2] = t[n / 2];
                p[n - 1] = t[n - 1];
                p += n;
                *p++ = '"';
                return p;
            }
        } else {
            *p++ = '"';
            return p;
        }
        return restojson(p, texto, 0);
    }
    // Eight bytes at a time while none of them needs an escape.
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t ocho = 0;
        std::memcpy(&ocho, t + i, 8);
        if (hayescape(ocho)) {
            return restojson(p, texto, i);
        }
        std::memcpy(p, &ocho, 8);
        p += 8;
    }
    if (i < n) {
        // The rest: the last eight bytes, overlapping what is already written,
        // which came out byte for byte.
        std::uint64_t ocho = 0;
        std::memcpy(&ocho, t + n - 8, 8);
        if (hayescape(ocho)) {
            return restojson(p, texto, i);
        }
        p -= i - (n - 8);
        std::memcpy(p, &ocho, 8);
        p += 8;
    }
    *p++ = '"';
    return p;
}

// A fixed piece of the output, such as `, "monto": `.
template <std::size_t n>
char *fijo(char *p, const char (&texto)[n])
{
    std::memcpy(p, texto, n - 1);
    return p + n - 1;
}

// An amount as a JSON number: pesos, a point and at most four decimals,
// whatever the locale. `monto` is its text on the receipt, "$" or "$ " and
// the same digits written from the ten-thousandths with the locale's
// separator: they are copied with a point for the separator.
char *numerojson(char *p, std::string_view monto)
{
    std::size_t i = 0;
    while (i < monto.size() && (monto[i] == '$' || monto[i] == ' ')) {
        ++i;
    }
    for (; i < monto.size(); ++i) {
        *p++ = monto[i] == ',' ? '.' : monto[i];
    }
    return p;
}

// Room for the fixed pieces of a receipt: its header, one line and the totals,
// with their amounts as numbers.
constexpr std::size_t cotacabecera = 256 + 64 + 3 * calculo::largomaximotexto;
constexpr std::size_t cotarenglon = 96 + 16 + calculo::largomaximotexto;

}  // namespace

void agregartextojson(std::string &salida, std::string_view texto)
{
    const std::size_t antes = salida.size();
    salida.resize(antes + cotajson(texto));
    char *fin = textojson(salida.data() + antes, texto);
    salida.resize(static_cast<std::size_t>(fin - salida.data()));
}

// `{"linea": n, ` at `p`; returns the end.
static char *numerolinea(char *p, long numero)
{
    p = fijo(p, "{\"linea\": ");
    const auto [fin, e] = std::to_chars(p, p + 24, numero);
    (void)e;
    return fijo(fin, ", ");
}

void agregarrecibojson(volcado &v, long numero, const calculo::datosingreso &datos, const calculo::recibo &r)
{
    const calculo::cabecerarecibo &c = r.cabecera;
    const calculo::grillarecibo &g = r.grilla;
    const auto lineas = static_cast<std::size_t>(g.proximorenglon);

    std::size_t cota = cotacabecera + cotajson(c.docente) + cotajson(c.titulobase) + cotajson(c.valorbase) +
                       cotajson(c.puntos) + cotajson(c.nombrecargo) + cotajson(datos.compbas) +
                       cotajson(datos.proljor) + cotajson(datos.jorcom) + cotajson(datos.tardif) +
                       cotajson(c.fecha) + cotajson(g.thaberes) + cotajson(g.tdescuentos) + cotajson(g.liquido) +
                       cotajson(c.periodo) + cotajson(c.legajo) + cotajson(c.cuil) + cotajson(c.escuela);
    for (std::size_t i = 0; i < lineas; ++i) {
        const calculo::renglon &l = g.renglones[i];
        cota += cotarenglon + cotajson(l.codigo) + cotajson(l.cantidad) + cotajson(l.concepto) + cotajson(l.monto);
        if (i < g.detalles.size()) {
            cota += cotarenglon + cotajson(g.detalles[i]);
        }
    }

    char *p = v.reservar(cota);
    p = numerolinea(p, numero);
    p = fijo(p, "\"cabecera\": {\"docente\": ");
    p = textojson(p, c.docente);
    p = fijo(p, ", \"titulobase\": ");
    p = textojson(p, c.titulobase);
    p = fijo(p, ", \"valorbase\": ");
    p = textojson(p, c.valorbase);
    p = fijo(p, ", \"puntos\": ");
    p = textojson(p, c.puntos);
    p = fijo(p, ", \"nombrecargo\": ");
    p = textojson(p, c.nombrecargo);
    if (c.muestrapuntoscargo) {
        // The receipt's point boxes hold what "Listo" copied from the dialog.
        p = fijo(p, ", \"compbas\": ");
        p = textojson(p, datos.compbas);
        p = fijo(p, ", \"proljor\": ");
        p = textojson(p, datos.proljor);
        p = fijo(p, ", \"jorcom\": ");
        p = textojson(p, datos.jorcom);
        p = fijo(p, ", \"tardif\": ");
        p = textojson(p, datos.tardif);
    }
    p = fijo(p, ", \"fecha\": ");
    p = textojson(p, c.fecha);
    // Who and which month, only as far as the input gave them.
    const std::array<std::pair<std::string_view, const std::string *>, 4> identidad{
        {{", \"periodo\": ", &c.periodo}, {", \"legajo\": ", &c.legajo}, {", \"cuil\": ", &c.cuil},
         {", \"escuela\": ", &c.escuela}}};
    for (const auto &[clave, valor] : identidad) {
        if (!valor->empty()) {
            std::memcpy(p, clave.data(), clave.size());
            p = textojson(p + clave.size(), *valor);
        }
    }
    p = fijo(p, "}, \"renglones\": [");
    for (std::size_t i = 0; i < lineas; ++i) {
        const calculo::renglon &l = g.renglones[i];
        if (i > 0) {
            p = fijo(p, ", ");
        }
        p = fijo(p, "{\"codigo\": ");
        p = textojson(p, l.codigo);
        p = fijo(p, ", \"cantidad\": ");
        p = textojson(p, l.cantidad);
        p = fijo(p, ", \"concepto\": ");
        p = textojson(p, l.concepto);
        p = l.col == calculo::columna::haberes ? fijo(p, ", \"columna\": \"haberes\", \"monto\": ")
                                               : fijo(p, ", \"columna\": \"descuentos\", \"monto\": ");
        p = textojson(p, l.monto);
        p = fijo(p, ", \"importe\": ");
        p = numerojson(p, l.monto);
        // Only a calculation asked for explanations gives them.
        if (i < g.detalles.size()) {
            p = fijo(p, ", \"detalle\": ");
            p = textojson(p, g.detalles[i]);
        }
        *p++ = '}';
    }
    p = fijo(p, "], \"totales\": {\"haberes\": ");
    p = textojson(p, g.thaberes);
    p = fijo(p, ", \"descuentos\": ");
    p = textojson(p, g.tdescuentos);
    p = fijo(p, ", \"liquido\": ");
    p = textojson(p, g.liquido);
    p = fijo(p, "}, \"importes\": {\"haberes\": ");
    p = numerojson(p, g.thaberes);
    p = fijo(p, ", \"descuentos\": ");
    p = numerojson(p, g.tdescuentos);
    p = fijo(p, ", \"liquido\": ");
    p = numerojson(p, g.liquido);
    if (r.comparado) {
        p = fijo(p, "}");
        v.confirmar(p);
        std::string t;
        agregarcomparacionjson(t, *r.comparado);
        if (r.diagnosticado) {
            agregardiagnosticojson(t, *r.diagnosticado);
        }
        t += "}\n";
        v.agregar(t);
        return;
    }
    p = fijo(p, "}}\n");
    v.confirmar(p);
}

void agregarcomparacionjson(std::string &t, const calculo::comparacion &c)
{
    const auto importe = [&t](calculo::importe valor) { calculo::agregartextoimporte(t, valor, '.'); };
    const auto montos = [&](const calculo::filacomparacion &f) {
        t += "\"calculado\": ";
        importe(f.calculado);
        t += ", \"cobrado\": ";
        importe(*f.cobrado);
        t += ", \"diferencia\": ";
        importe(f.diferencia());
        t += f.coincide() ? ", \"coincide\": true}" : ", \"coincide\": false}";
    };
    t += ", \"comparacion\": {\"renglones\": [";
    bool primero = true;
    for (const calculo::filacomparacion &f : c.renglones) {
        if (!f.comparada()) {
            continue;
        }
        if (!primero) {
            t += ", ";
        }
        primero = false;
        t += "{\"codigo\": ";
        agregartextojson(t, f.clave);
        t += ", \"concepto\": ";
        agregartextojson(t, f.concepto);
        t += ", ";
        montos(f);
        if (!f.calculable) {
            t.pop_back();
            t += ", \"calculable\": false}";
        }
    }
    t += "], \"totales\": {";
    primero = true;
    for (const calculo::filacomparacion &f : c.totales) {
        if (!f.comparada()) {
            continue;
        }
        if (!primero) {
            t += ", ";
        }
        primero = false;
        agregartextojson(t, f.clave);
        t += ": {";
        montos(f);
    }
    t += "}}";
}

void agregardiagnosticojson(std::string &t, const calculo::diagnostico &dx)
{
    t += ", \"diagnostico\": {\"candidatos\": [";
    for (std::size_t i = 0; i < dx.candidatos.size(); ++i) {
        const calculo::candidato &c = dx.candidatos[i];
        t += i == 0 ? "{\"cambios\": {" : ", {\"cambios\": {";
        bool primero = true;
        for (const calculo::cambio &k : c.cambios()) {
            t += primero ? "" : ", ";
            primero = false;
            agregartextojson(t, k.clave);
            t += ": ";
            // As the key is written in an input line.
            const auto indice = calculo::buscarclave(k.clave);
            const calculo::tipoclave tipo = indice ? calculo::claves[*indice].tipo : calculo::tipoclave::texto;
            if (tipo == calculo::tipoclave::logico || tipo == calculo::tipoclave::antiguedad ||
                tipo == calculo::tipoclave::zona) {
                t += k.valor;
            } else {
                agregartextojson(t, k.valor);
            }
        }
        t += "}, \"explica\": [";
        for (std::size_t j = 0; j < c.explica.size(); ++j) {
            t += j == 0 ? "" : ", ";
            agregartextojson(t, c.explica[j]);
        }
        t += c.todas ? "], \"todas\": true}" : "], \"todas\": false}";
    }
    t += "], \"probados\": ";
    t += std::to_string(dx.probados);
    t += dx.completo ? ", \"completo\": true}" : ", \"completo\": false}";
}

void agregarerrorjson(volcado &v, long numero, std::string_view mensaje)
{
    char *p = v.reservar(cotacabecera + cotajson(mensaje));
    p = numerolinea(p, numero);
    p = fijo(p, "\"error\": ");
    p = textojson(p, mensaje);
    p = fijo(p, "}\n");
    v.confirmar(p);
}

void destinojson::recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r)
{
    agregarrecibojson(v_, numero, datos, r);
}

void destinojson::error(long numero, std::string_view mensaje)
{
    agregarerrorjson(v_, numero, mensaje);
}

}  // namespace liquidar
