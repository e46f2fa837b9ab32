#include "planilla/entradacsv.h"

#include <algorithm>

#include <csv.h>

namespace liquidar {

namespace {

// Quotes must open and close a cell, and a quote inside one is doubled; a
// quoted cell left open at the end of the input is an error too.
constexpr unsigned char opcionescsv = CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL;

}  // namespace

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
    const std::size_t desde = texto_.size();
    texto_.append(static_cast<const char *>(datos), largo);
    campos_.emplace_back(desde, largo);
    cerrada_ = false;
}

void lectorcsv::finfila(int caracter)
{
    cerrada_ = true;
    if (!campos_.empty()) {
        filacsv &f = nuevafila();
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
    if (ultima_ == listas_.size()) {
        listas_.emplace_back();
    }
    filacsv &f = listas_[ultima_++];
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
        // A reading cut short (a NUL byte, a read error) is said by itself,
        // not as a row left open.
        if (lineas_.error().empty() && csv_fini(analizador_.get(), alcampo, alfin, this) != 0) {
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
    const bool comillasimpares = std::count(linea.begin(), linea.end(), '"') % 2 != 0;
    if (saltando_) {
        // The rest of a row too large to read: it ends at the line where its
        // quotes close.
        impar_ = impar_ != comillasimpares;
        saltando_ = impar_;
        return true;
    }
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
    // A row of many lines (quoted line feeds) is bounded as a line is: past
    // the limit it is not read, and the lines up to its end are skipped.
    if (cerrada_) {
        enfila_ = 0;
        impar_ = false;
    }
    enfila_ += linea.size() + 1;
    impar_ = impar_ != comillasimpares;
    if (enfila_ > largomaximo) {
        anotarmala("la fila tiene más de 16 MiB: no se lee");
        saltando_ = impar_;
        return true;
    }
    cerrada_ = false;
    csv_parser *p = analizador_.get();
    if (csv_parse(p, linea.data(), linea.size(), alcampo, alfin, this) != linea.size() ||
        csv_parse(p, "\n", 1, alcampo, alfin, this) != 1) {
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
    return primera_ != ultima_ || lineas_.lineaenmemoria();
}

}  // namespace liquidar
