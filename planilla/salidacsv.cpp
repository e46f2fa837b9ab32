#include "planilla/salidacsv.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "archivos/celdacsv.h"

namespace liquidar {

namespace {

// Spreadsheets take the file as UTF-8 only when it starts with the mark.
constexpr std::string_view marcadeorden = "\xEF\xBB\xBF";
// Rows end as RFC 4180 says.
constexpr std::string_view finfila = "\r\n";

// The columns, in order; the identity of the employment (month, personnel
// number, CUIL, school) goes between the teacher and the code when asked for.
constexpr std::string_view columnas[] = {"linea", "docente", "codigo", "cantidad", "concepto", "columna", "importe"};
constexpr std::string_view columnasidentidad[] = {"periodo", "legajo", "cuil", "escuela"};
// After the amount, when the amounts paid were given.
constexpr std::string_view columnascobrado[] = {"cobrado", "diferencia"};

}  // namespace

char separadorcsv(const calculo::formatonumeros &formato)
{
    return formato.decimal == ',' ? ';' : ',';
}

void agregarceldacsv(std::string &salida, std::string_view texto, char separador)
{
    // A text that a spreadsheet would take as a formula is marked as text.
    const bool apostrofo = archivos::llevaapostrofo(texto);
    bool comillas = !texto.empty() && (texto.front() == ' ' || texto.back() == ' ');
    for (const char c : texto) {
        if (c == separador || c == '"' || c == '\n' || c == '\r') {
            comillas = true;
            break;
        }
    }
    if (comillas) {
        salida += '"';
    }
    if (apostrofo) {
        salida += '\'';
    }
    for (const char c : texto) {
        if (c == '"') {
            salida += '"';
        }
        // Control characters, which no spreadsheet shows and which make a
        // file that is not text (a NUL), become spaces, as in the workbook;
        // tabs and line breaks stay, inside quotes.
        const auto u = static_cast<unsigned char>(c);
        salida += u < 0x20 && c != '\t' && c != '\n' && c != '\r' ? ' ' : c;
    }
    if (comillas) {
        salida += '"';
    }
}

destinocsv::destinocsv(volcado &v, const calculo::formatonumeros &formato, bool identidad, bool cobrado)
    : v_(v), formato_(formato), separador_(separadorcsv(formato)), identidad_(identidad), cobrado_(cobrado)
{
    texto_ = marcadeorden;
    for (const std::string_view c : columnas) {
        if (c != columnas[0]) {
            texto_ += separador_;
        }
        texto_ += c;
        if (identidad_ && c == "docente") {
            for (const std::string_view i : columnasidentidad) {
                texto_ += separador_;
                texto_ += i;
            }
        }
    }
    if (cobrado_) {
        for (const std::string_view c : columnascobrado) {
            texto_ += separador_;
            texto_ += c;
        }
    }
    texto_ += finfila;
    v_.agregar(texto_);
}

void destinocsv::fila(long numero, const calculo::cabecerarecibo *cabecera, std::string_view codigo,
                      std::string_view cantidad, std::string_view concepto, std::string_view columna,
                      const calculo::importe *valor, const calculo::filacomparacion *comparada)
{
    texto_ += std::to_string(numero);
    texto_ += separador_;
    if (cabecera != nullptr) {
        agregarceldacsv(texto_, cabecera->docente, separador_);
    }
    if (identidad_ && cabecera == nullptr) {
        texto_.append(std::size(columnasidentidad), separador_);
    } else if (identidad_) {
        for (const std::string_view dato : {cabecera->periodo, cabecera->legajo, cabecera->cuil, cabecera->escuela}) {
            texto_ += separador_;
            agregarceldacsv(texto_, dato, separador_);
        }
    }
    for (const std::string_view celda : {codigo, cantidad, concepto, columna}) {
        texto_ += separador_;
        agregarceldacsv(texto_, celda, separador_);
    }
    texto_ += separador_;
    if (valor != nullptr) {
        calculo::agregartextoimporte(texto_, *valor, formato_.decimal);
    }
    if (cobrado_) {
        texto_ += separador_;
        if (comparada != nullptr && comparada->comparada()) {
            calculo::agregartextoimporte(texto_, *comparada->cobrado, formato_.decimal);
            texto_ += separador_;
            // A line not computed here has no difference: it is carried in the totals.
            if (comparada->calculable) {
                calculo::agregartextoimporte(texto_, comparada->diferencia(), formato_.decimal);
            }
        } else {
            texto_ += separador_;
        }
    }
    texto_ += finfila;
}

void destinocsv::recibo(long numero, const calculo::datosingreso &, const calculo::recibo &r)
{
    texto_.clear();
    if (!r.comparado) {
        filasrecibo(r, [this, numero, &r](std::string_view codigo, std::string_view cantidad,
                                          std::string_view concepto, std::string_view columna,
                                          const calculo::importe *valor) {
            fila(numero, &r.cabecera, codigo, cantidad, concepto, columna, valor);
        });
        v_.agregar(texto_);
        return;
    }
    filascomparadas(r, [&](std::string_view codigo, std::string_view cantidad, std::string_view concepto,
                           std::string_view columna, const calculo::importe *valor,
                           const calculo::filacomparacion *comparada) {
        fila(numero, &r.cabecera, codigo, cantidad, concepto, columna, valor, comparada);
    });
    v_.agregar(texto_);
}

void destinocsv::error(long numero, std::string_view mensaje)
{
    texto_.clear();
    fila(numero, nullptr, "", "", mensaje, "error", nullptr);
    v_.agregar(texto_);
}

}  // namespace liquidar
