/*
 * Turns CSV text into input records for the calculation. lectorcsv pulls lines from a
 * lectorlineas, splits plain lines itself and hands the rest to libcsv, whose callbacks gather
 * cells into reused filacsv rows. A row the parser rejects becomes a filacsv carrying only its
 * message. leerencabezado reads the first row into columnascsv, mapping each column to a key or to
 * an amount paid, and leerfila then turns each later row into a datosingreso through armadodatos.
 */
#include "liquidar/entradacsv.h"

#include <charconv>
#include <csv.h>
#include <simdjson.h>

#include "calculo/comparacion.h"
#include "calculo/lectura.h"
#include "liquidar/claves.h"
#include "liquidar/salidajson.h"

namespace liquidar {

namespace {

// Quotes must open and close a cell, and a quote inside one is doubled; a
// quoted cell left open at the end of the input is an error too.
constexpr unsigned char opcionescsv = CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL;

// Pure ASCII skips the UTF-8 validator, which most cells then need not pay for.
bool ascii(std::string_view t)
{
    for (const char c : t) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// «Fila 5, columna "zona": "9" motivo»
std::string mensajecelda(long fila, std::string_view columna, std::string_view texto, std::string_view motivo)
{
    // Column and value go through agregartextojson, so they come out quoted and escaped, and the
    // value is shortened by mostrar.
    std::string m = "Fila " + std::to_string(fila) + ", columna ";
    agregartextojson(m, columna);
    m += ": ";
    agregartextojson(m, mostrar(texto));
    m += ' ';
    m += motivo;
    return m;
}

// 1/0, sí/si/no, x, true/false in any case; empty is no.
std::optional<bool> leerlogico(std::string_view t)
{
    // More than five bytes cannot match any accepted word ("false" is the longest), so the
    // five-byte buffer is never overrun.
    if (t.empty()) {
        return false;
    }
    if (t.size() > 5) {
        return std::nullopt;
    }
    char minusculas[5];
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        // Only ASCII letters are lowered, so the accented forms of sí are compared below byte for
        // byte in both lower and upper case.
        minusculas[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::string_view m(minusculas, t.size());
    if (m == "1" || m == "x" || m == "si" || m == "s\xC3\xAD" || m == "s\xC3\x8D" || m == "true") {
        return true;
    }
    if (m == "0" || m == "no" || m == "false") {
        return false;
    }
    return std::nullopt;
}

// A whole number, with an optional sign.
std::optional<long> leerentero(std::string_view t)
{
    // One leading plus is dropped because from_chars refuses it. Then "++3", an empty cell, a lone
    // "+" and values beyond the range of long are all refused below.
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
    }
    long valor = 0;
    const auto [fin, error] = std::from_chars(t.data(), t.data() + t.size(), valor);
    if (error != std::errc() || fin != t.data() + t.size() || t.empty() || t.front() == '+') {
        return std::nullopt;
    }
    return valor;
}

}  // namespace

char separadorde(std::string_view encabezado)
{
    // A semicolon outside quotes decides at once, while a comma counts only if no semicolon
    // follows, and with neither the separator is a semicolon. Example: "a,b;c" gives ';' and
    // "\"x;y\",z" gives ','.
    bool comillas = false;
    bool coma = false;
    for (const char c : encabezado) {
        if (c == '"') {
            comillas = !comillas;
        } else if (!comillas && c == ';') {
            return ';';
        } else if (!comillas && c == ',') {
            coma = true;
        }
    }
    return coma ? ',' : ';';
}

bool leercolumnas(const std::vector<std::string_view> &encabezado, columnascsv &columnas, std::string &motivo)
{
    // claves and cobrado grow in step, one entry per header cell, so both are indexed by column
    // number; an empty header name fills neither.
    columnas.claves.clear();
    columnas.cobrado.clear();
    for (const std::string_view celda : encabezado) {
        const std::string_view nombre = calculo::recortar(celda);
        columnas.cobrado.emplace_back();
        if (nombre.empty()) {
            columnas.claves.emplace_back();
            continue;
        }
        // A paid-amount column names a code or total that esclavecobrado accepts; the same code
        // twice is refused.
        if (nombre.starts_with(prefijocobrado)) {
            const std::string_view codigo = nombre.substr(prefijocobrado.size());
            if (!calculo::esclavecobrado(codigo)) {
                motivo = "la columna «" + mostrar(nombre) + "» del encabezado no es una clave conocida: «" +
                         mostrar(codigo) + "» no es un código del recibo ni haberes, descuentos o liquido";
                return false;
            }
            for (const std::string &otra : columnas.cobrado) {
                if (otra == codigo) {
                    motivo = "la columna «" + std::string(nombre) + "» aparece dos veces en el encabezado";
                    return false;
                }
            }
            columnas.cobrado.back() = codigo;
            columnas.claves.emplace_back();
            continue;
        }
        const auto i = buscarclave(nombre);
        if (!i) {
            motivo = "la columna «" + mostrar(nombre) + "» del encabezado no es una clave conocida";
            return false;
        }
        // An empty optional never equals an engaged index, so unnamed columns do not count as
        // repeats.
        for (const auto &otra : columnas.claves) {
            if (otra == i) {
                motivo = "la columna «" + std::string(nombre) + "» aparece dos veces en el encabezado";
                return false;
            }
        }
        columnas.claves.emplace_back(i);
    }
    return true;
}

bool nombraidentidad(const columnascsv &columnas)
{
    for (const std::string_view nombre : {"periodo", "legajo", "cuil", "escuela"}) {
        const auto i = buscarclave(nombre);
        for (const auto &c : columnas.claves) {
            // The c check keeps an unnamed column from matching should buscarclave return nothing.
            if (c && c == i) {
                return true;
            }
        }
    }
    return false;
}

bool nombracobrado(const columnascsv &columnas)
{
    for (const std::string &c : columnas.cobrado) {
        if (!c.empty()) {
            return true;
        }
    }
    return false;
}

bool filaenblanco(const std::vector<std::string_view> &celdas)
{
    for (const std::string_view c : celdas) {
        if (!calculo::recortar(c).empty()) {
            return false;
        }
    }
    return true;
}

bool leerfila(const columnascsv &columnas, const filacsv &fila, calculo::datosingreso &datos, std::string &mensaje)
{
    armadodatos armado(datos);
    // The list is engaged whenever the header names any paid column, even if this row leaves every
    // one of them empty.
    if (nombracobrado(columnas)) {
        datos.cobrado.emplace();
    }
    for (std::size_t j = 0; j < fila.celdas.size(); ++j) {
        const std::string_view texto = calculo::recortar(fila.celdas[j]);
        // Cells match columns by position; a cell past the header's width falls to the next check.
        if (j < columnas.cobrado.size() && !columnas.cobrado[j].empty()) {
            // An amount paid; an empty cell is not compared.
            if (!texto.empty()) {
                datos.cobrado->push_back({columnas.cobrado[j], std::string(texto)});
            }
            continue;
        }
        // A cell under an empty header name, or beyond the header, is an error only if it holds
        // something, so trailing empty cells pass.
        if (j >= columnas.claves.size() || !columnas.claves[j]) {
            if (!texto.empty()) {
                std::string m = "Fila " + std::to_string(fila.numero) + ": la celda " + std::to_string(j + 1) + " (";
                agregartextojson(m, mostrar(texto));
                m += ") no tiene nombre de columna en el encabezado";
                mensaje = std::move(m);
                return false;
            }
            continue;
        }
        const std::size_t i = *columnas.claves[j];
        const clave &c = claves[i];
        // An empty cell keeps the default, but a yes/no key is still marked and set to false
        // explicitly.
        if (texto.empty()) {
            // The key's default; an empty check box is not ticked.
            if (c.tipo == tipoclave::logico) {
                armado.marcar(i);
                armado.logico(i, false);
            }
            continue;
        }
        armado.marcar(i);
        const auto error = [&](std::string_view motivo) {
            mensaje = mensajecelda(fila.numero, c.nombre, texto, motivo);
            return false;
        };
        // A table saved in another character set, such as Windows-1252.
        if (!ascii(texto) && !simdjson::validate_utf8(texto.data(), texto.size())) {
            return error("no es texto UTF-8: guardá la planilla como «CSV UTF-8»");
        }
        // A codigo cell is stored like text; completar applies it through the catalogue.
        switch (c.tipo) {
        case tipoclave::texto:
        case tipoclave::codigo:
            armado.texto(i, texto);
            break;
        case tipoclave::logico: {
            const auto b = leerlogico(texto);
            if (!b) {
                return error("debe ser sí o no (1 o 0, x o vacía, true o false)");
            }
            armado.logico(i, *b);
            break;
        }
        case tipoclave::base:
            if (!armado.base(texto)) {
                return error("debe ser cargo, horasmedio, horassup o vacía");
            }
            break;
        case tipoclave::antiguedad: {
            const auto n = leerentero(texto);
            // A non-number and a number out of range get the same message.
            if (!n || !armado.antiguedad(*n)) {
                return error("debe ser un número entero de 1 a 12, o vacía");
            }
            break;
        }
        case tipoclave::zona: {
            const auto n = leerentero(texto);
            if (!n || !armado.zona(*n)) {
                return error("debe ser un número entero de -1 a 4, o vacía");
            }
            break;
        }
        }
    }
    // Reached only when every cell was accepted; after false, datos is partly filled and must not
    // be used.
    armado.completar();
    return true;
}

lectorcsv::lectorcsv(lectorlineas &lineas) : lineas_(lineas), analizador_(std::make_unique<csv_parser>())
{
    csv_init(analizador_.get(), opcionescsv);
}

lectorcsv::~lectorcsv()
{
    csv_free(analizador_.get());
}

void lectorcsv::campo(void *datos, std::size_t largo)
{
    // Cells are appended to one buffer and kept as offsets, because texto_ may reallocate while
    // the row grows.
    const std::size_t desde = texto_.size();
    texto_.append(static_cast<const char *>(datos), largo);
    campos_.emplace_back(desde, largo);
    cerrada_ = false;
}

// libcsv calls this at each row end, and with CSV_REPALL_NL also for empty rows. A row without
// fields is either a blank line or the LF half of a CRLF.
void lectorcsv::finfila(int caracter)
{
    cerrada_ = true;
    if (!campos_.empty()) {
        filacsv &f = nuevafila();
        // The buffer moves into the row before views are made, so they stay valid, and texto_
        // takes the row's old buffer for reuse.
        f.texto.swap(texto_);
        for (const auto &[desde, largo] : campos_) {
            f.celdas.emplace_back(f.texto.data() + desde, largo);
        }
        texto_.clear();
        campos_.clear();
        ultimofin_ = caracter;
    } else if (caracter == CSV_LF && ultimofin_ == CSV_CR) {
        ultimofin_ = 0;  // the second half of a CRLF
    } else {
        ++filas_;  // a blank line
        ultimofin_ = caracter;
    }
}

filacsv &lectorcsv::nuevafila()
{
    // Rows in listas_ are reused: ultima_ is the next free one, and a filacsv is added only when
    // every existing one is in use, so buffers keep their capacity.
    if (ultima_ == listas_.size()) {
        listas_.emplace_back();
    }
    filacsv &f = listas_[ultima_++];
    // filas_ also counts blank lines, so a row's number matches its line in the spreadsheet when
    // no cell spans lines.
    f.numero = ++filas_;
    f.celdas.clear();
    f.mala.clear();
    return f;
}

void lectorcsv::partir(std::string_view linea)
{
    if (!linea.empty() && linea.back() == '\r') {
        linea.remove_suffix(1);
    }
    // Reset so that a later empty row from the parser counts as a blank line, not as the LF of a
    // CRLF.
    ultimofin_ = 0;
    if (linea.empty()) {
        ++filas_;
        return;
    }
    // Spaces and tabs around a cell do not count (leerfila drops them).
    const char separador = static_cast<char>(csv_get_delim(analizador_.get()));
    filacsv &f = nuevafila();
    const char *desde = linea.data();
    const char *const fin = desde + linea.size();
    // Splits at every separator with no quote handling, as alimentar sends only lines without
    // quotes. "a;;b" gives three cells with the middle one empty, and a trailing separator adds an
    // empty last cell.
    for (const char *p = desde;; ++p) {
        if (p == fin || *p == separador) {
            f.celdas.emplace_back(desde, static_cast<std::size_t>(p - desde));
            if (p == fin) {
                break;
            }
            desde = p + 1;
        }
    }
}

// A bad row still takes a row number and a place in the queue, so its message comes out in order
// with the others.
void lectorcsv::anotarmala(std::string motivo)
{
    filacsv &f = nuevafila();
    f.mala = "Fila " + std::to_string(f.numero) + ": " + motivo;
    texto_.clear();
    campos_.clear();
    cerrada_ = true;
    ultimofin_ = CSV_LF;
    // The parser starts afresh on the next line.
    const unsigned char separador = csv_get_delim(analizador_.get());
    csv_free(analizador_.get());
    csv_init(analizador_.get(), opcionescsv);
    csv_set_delim(analizador_.get(), separador);
}

// Reads one more line and returns false only once input has ended with nothing queued. A line may
// yield no rows (inside a quoted cell) or several.
bool lectorcsv::alimentar()
{
    constexpr auto alcampo = [](void *datos, std::size_t largo, void *lector) {
        static_cast<lectorcsv *>(lector)->campo(datos, largo);
    };
    constexpr auto alfin = [](int caracter, void *lector) { static_cast<lectorcsv *>(lector)->finfila(caracter); };

    if (terminado_) {
        return false;
    }
    std::string_view linea;
    if (!lineas_.siguiente(linea)) {
        terminado_ = true;
        // csv_fini delivers the last row of an input that does not end in a line feed and, under
        // CSV_STRICT_FINI, fails on an open quoted cell.
        if (csv_fini(analizador_.get(), alcampo, alfin, this) != 0) {
            anotarmala("una celda abre comillas y no las cierra antes del fin del archivo");
        }
        return primera_ != ultima_;
    }
    if (lineas_.demasiadolarga()) {
        // Skipped by the line reader: its row, and a quoted cell it was part
        // of, is lost, and says so.
        anotarmala("la fila tiene más de 16 MiB: no se lee");
        return true;
    }
    // Only the first line, which is the header, decides the separator.
    if (lineas_.numerolinea() == 1) {
        csv_set_delim(analizador_.get(), static_cast<unsigned char>(separadorde(linea)));
    }
    // A line that starts a row and holds no quotes, and no carriage return
    // but at its end, is a row by itself.
    if (cerrada_ && primera_ == ultima_ && linea.find('"') == std::string_view::npos) {
        const std::size_t retorno = linea.find('\r');
        if (retorno == std::string_view::npos || retorno + 1 == linea.size()) {
            partir(linea);
            return true;
        }
    }
    cerrada_ = false;
    csv_parser *p = analizador_.get();
    // The line feed that the line reader removed is fed back, so that a quoted cell spanning lines
    // keeps its newline and the row ends.
    if (csv_parse(p, linea.data(), linea.size(), alcampo, alfin, this) != linea.size() ||
        csv_parse(p, "\n", 1, alcampo, alfin, this) != 1) {
        // A short count means the parser stopped: CSV_EPARSE is bad quoting under CSV_STRICT, and
        // any other error is reported as size.
        if (csv_error(p) == CSV_EPARSE) {
            anotarmala("las comillas están mal puestas (una celda entre comillas empieza y termina con ellas, "
                       "y una comilla dentro de ella se escribe doble)");
        } else {
            anotarmala("la fila es demasiado grande");
        }
    }
    return true;
}

bool lectorcsv::leerencabezado(std::string &motivo)
{
    const filacsv *encabezado = nullptr;
    // Input with no rows at all is not an error.
    if (!siguiente(encabezado)) {
        return true;
    }
    if (!encabezado->mala.empty()) {
        motivo = "el encabezado no se entiende: " + encabezado->mala;
        return false;
    }
    return leercolumnas(encabezado->celdas, columnas_, motivo);
}

bool lectorcsv::siguiente(const filacsv *&fila)
{
    // Once the queue is drained, both indices go back to zero so rows are reused, and lines are
    // read until one yields a row or input ends.
    while (primera_ == ultima_) {
        primera_ = ultima_ = 0;
        if (!alimentar()) {
            return false;
        }
    }
    fila = &listas_[primera_++];
    return true;
}

bool lectorcsv::filaenmemoria()
{
    // True while a queued row, or a line the reader already holds, is still unprocessed.
    return primera_ != ultima_ || lineas_.lineaenmemoria();
}

}  // namespace liquidar
