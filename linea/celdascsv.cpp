/*
 * Turns the cells of a CSV staff into the input of one teacher's calculation. separadorde picks
 * the separator from the header line. leercolumnas maps each header cell either to a known key or,
 * after prefijocobrado, to the code of an amount paid. leerfila then reads each data row through
 * armadodatos, checking every cell by its key's type before completing the input. The two column
 * vectors stay as long as the header, with an empty entry wherever that column has no key or no
 * paid code. Failures come back as a Spanish message that names the row, the column and the cell.
 */
#include "linea/celdascsv.h"

#include <charconv>

#include "archivos/celdacsv.h"
#include "calculo/comparacion.h"
#include "calculo/lectura.h"
#include "linea/claves.h"
#include "linea/diagnosticojson.h"
#include "linea/salidajson.h"

namespace liquidar {

namespace {

// True when every byte is below 0x80; such text needs no UTF-8 check.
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
    if (t.empty()) {
        return false;
    }
    // Five bytes hold the longest accepted word, "false"; longer text cannot match, and this check
    // keeps the copy inside minusculas.
    if (t.size() > 5) {
        return std::nullopt;
    }
    char minusculas[5];
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        // Only ASCII letters are lowered, so the accented forms of "sí" are listed in both cases
        // below.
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
    // One leading plus is dropped because from_chars does not accept it; a second plus, as in
    // "++3", is still caught by the check below.
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
    }
    long valor = 0;
    const auto [fin, error] = std::from_chars(t.data(), t.data() + t.size(), valor);
    // Rejected are out-of-range values, trailing text such as "3a" or "3.5", an empty cell or a
    // lone "+", and a repeated sign.
    if (error != std::errc() || fin != t.data() + t.size() || t.empty() || t.front() == '+') {
        return std::nullopt;
    }
    return valor;
}

}  // namespace

// A semicolon outside quotes decides at once; otherwise a comma outside quotes gives ','. For
// example "a,b;c" gives ';', and a header with neither, such as one column, also gives ';'.
char separadorde(std::string_view encabezado)
{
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
    // Both vectors are cleared and then grow by one entry per header cell, so index j of each
    // describes column j of every row.
    columnas.claves.clear();
    columnas.cobrado.clear();
    for (const std::string_view celda : encabezado) {
        const std::string_view nombre = calculo::recortar(celda);
        columnas.cobrado.emplace_back();
        // A nameless column leaves both entries empty; leerfila then accepts only blank cells
        // under it.
        if (nombre.empty()) {
            columnas.claves.emplace_back();
            continue;
        }
        if (nombre.starts_with(prefijocobrado)) {
            const std::string_view codigo = nombre.substr(prefijocobrado.size());
            if (!calculo::esclavecobrado(codigo)) {
                motivo = "la columna «" + mostrar(nombre) + "» del encabezado no es una clave conocida: «" +
                         mostrar(codigo) + "» no es un código del recibo ni haberes, descuentos o liquido";
                return false;
            }
            // The new entry is still empty at this point, so the column is compared only with the
            // earlier ones.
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
        // Repetition is judged by the index buscarclave returns, not by the text of the name.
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
            // The c test skips nameless columns, whose empty entries would otherwise equal a name
            // that buscarclave did not find.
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

// A row without any cells also counts as blank.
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
    // The paid list exists, maybe empty, whenever the header has a paid column, even when this row
    // leaves every such cell blank.
    if (nombracobrado(columnas)) {
        datos.cobrado.emplace();
    }
    for (std::size_t j = 0; j < fila.celdas.size(); ++j) {
        // Spaces around the cell, inside its quotes or not, do not count; a
        // cell marked as text with an apostrophe is read without it.
        const std::string_view texto = archivos::sinapostrofo(calculo::recortar(fila.celdas[j]));
        // The bound check covers rows with more cells than the header.
        if (j < columnas.cobrado.size() && !columnas.cobrado[j].empty()) {
            // An amount paid; an empty cell is not compared.
            if (!texto.empty()) {
                datos.cobrado->push_back({columnas.cobrado[j], std::string(texto)});
            }
            continue;
        }
        // Cells past the end of the header, or under a nameless column, are allowed only when
        // blank.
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
        if (!ascii(texto) && !utf8valido(texto)) {
            return error("no es texto UTF-8: guardá la planilla como «CSV UTF-8»");
        }
        switch (c.tipo) {
        case tipoclave::texto:
        case tipoclave::codigo:
            armado.texto(i, texto);
            break;
        case tipoclave::logico: {
            // For example "No" gives false, while "maybe" gives nothing and fails the row.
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
            // A number that armado.antiguedad refuses gets the same message as text that is not a
            // whole number.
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
    // Reached only after every cell was read without error.
    armado.completar();
    return true;
}

}  // namespace liquidar
