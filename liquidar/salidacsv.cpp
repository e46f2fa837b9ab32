/*
 * Writes each receipt as rows of a CSV table: the header row once, behind the UTF-8 mark; then one
 * row per line of the receipt's grid and a closing row with the net pay; or a single row for an
 * input error. Each receipt's rows are gathered in texto_ and handed to the volcado in one call.
 */
#include "liquidar/salidacsv.h"

namespace liquidar {

namespace {

// Spreadsheets take the file as UTF-8 only when it starts with the mark.
constexpr std::string_view marcadeorden = "\xEF\xBB\xBF";
// Rows end as RFC 4180 says.
constexpr std::string_view finfila = "\r\n";

// The columns, in order. The identity of the employment (month, personnel
// number, CUIL, school) goes between the teacher and the code when given.
constexpr std::string_view columnas[] = {"linea", "docente", "codigo", "cantidad", "concepto", "columna", "importe"};

}  // namespace

// With a decimal comma the cells are parted by semicolons, so an amount such as "1,50" stays in
// one cell.
char separadorcsv(const calculo::formatonumeros &formato)
{
    return formato.decimal == ',' ? ';' : ',';
}

void agregarceldacsv(std::string &salida, std::string_view texto, char separador)
{
    // A cell that starts or ends with a space is quoted too, so its spaces stay part of it.
    bool comillas = !texto.empty() && (texto.front() == ' ' || texto.back() == ' ');
    for (const char c : texto) {
        if (c == separador || c == '"' || c == '\n' || c == '\r') {
            comillas = true;
            break;
        }
    }
    if (!comillas) {
        salida += texto;
        return;
    }
    salida += '"';
    // A quote is doubled inside the quotes: a"b is written "a""b".
    for (const char c : texto) {
        if (c == '"') {
            salida += '"';
        }
        salida += c;
    }
    salida += '"';
}

destinocsv::destinocsv(volcado &v, const calculo::formatonumeros &formato)
    : v_(v), formato_(formato), separador_(separadorcsv(formato))
{
    texto_ = marcadeorden;
    for (const std::string_view c : columnas) {
        // Every column but the first is preceded by the separator.
        if (c != columnas[0]) {
            texto_ += separador_;
        }
        texto_ += c;
    }
    texto_ += finfila;
    v_.agregar(texto_);
}

void destinocsv::fila(long numero, std::string_view docente, std::string_view codigo, std::string_view cantidad,
                      std::string_view concepto, std::string_view columna, const calculo::importe *valor)
{
    texto_ += std::to_string(numero);
    for (const std::string_view celda : {docente, codigo, cantidad, concepto, columna}) {
        texto_ += separador_;
        agregarceldacsv(texto_, celda, separador_);
    }
    texto_ += separador_;
    // An error row leaves the amount cell empty, though its separator is still written.
    if (valor != nullptr) {
        calculo::agregartextoimporte(texto_, *valor, formato_.decimal);
    }
    texto_ += finfila;
}

void destinocsv::recibo(long numero, const calculo::datosingreso &, const calculo::recibo &r)
{
    // Cleared here, not after each row, so all of one receipt's rows reach the volcado together.
    texto_.clear();
    const calculo::grillarecibo &g = r.grilla;
    for (int i = 0; i < g.proximorenglon; ++i) {
        const calculo::renglon &l = g.renglones[static_cast<std::size_t>(i)];
        fila(numero, r.cabecera.docente, l.codigo, l.cantidad, l.concepto,
             l.col == calculo::columna::haberes ? "haberes" : "descuentos", &l.valor);
    }
    // The closing row has no code or quantity and carries the total to be paid.
    fila(numero, r.cabecera.docente, "", "", "Liquido a pagar", "liquido", &r.liq.totliquido);
    v_.agregar(texto_);
}

void destinocsv::error(long numero, std::string_view mensaje)
{
    texto_.clear();
    fila(numero, "", "", "", mensaje, "error", nullptr);
    v_.agregar(texto_);
}

}  // namespace liquidar
