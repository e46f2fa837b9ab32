#include "linea/claves.h"

#include "calculo/tablas.h"
#include "cargos/tablacargos.h"

namespace liquidar {

using calculo::datosingreso;

namespace {

// The code typed in the selection dialog fills its boxes from the catalogue,
// or empties them when no row has that code.
void elegircargo(datosingreso &d, std::string_view codigo)
{
    d.codigocargo = codigo;
    const auto fila = cargos::buscarcodigo(codigo);
    if (!fila) {
        d.puntosbasicos.clear();
        d.cargox.clear();
        d.punbas.clear();
        d.compbas.clear();
        d.proljor.clear();
        d.jorcom.clear();
        d.tardif.clear();
        return;
    }
    calculo::ponercargo(d, cargos::tablacargos[*fila]);
}

}  // namespace

armadodatos::armadodatos(calculo::datosingreso &datos) : datos_(datos)
{
    // Copied over the strings of the line before, in the memory they have.
    static const datosingreso alempezar{};
    datos_ = alempezar;
}

bool armadodatos::base(std::string_view t)
{
    const std::optional<calculo::basecalculo> b = calculo::basedenombre(t);
    if (!b) {
        return false;
    }
    datos_.base = *b;
    return true;
}

bool armadodatos::antiguedad(long opcion)
{
    if (opcion < 1 || opcion > static_cast<long>(calculo::tramosantiguedad.size())) {
        return false;
    }
    calculo::elegirtramo(datos_, static_cast<int>(opcion));
    return true;
}

bool armadodatos::zona(long indice)
{
    if (indice < -1 || indice >= static_cast<long>(calculo::zonas.size())) {
        return false;
    }
    datos_.zona = static_cast<int>(indice);
    return true;
}

void armadodatos::completar()
{
    if (codigo_) {
        elegircargo(datos_, *codigo_);
    }
    for (std::size_t i = 0; i < claves.size(); ++i) {
        if (claves[i].tipo == tipoclave::texto && vistas_.test(i)) {
            datos_.*claves[i].texto = textos_[i];
        }
    }
}

namespace {

constexpr char reemplazo[] = "\xEF\xBF\xBD";  // U+FFFD

// The character that starts at `bytes[i]` and how many bytes it takes; a
// byte that starts no valid UTF-8 sequence is U+FFFD by itself, and the bytes
// after it are looked at afresh.
std::pair<char32_t, std::size_t> caracter(std::string_view bytes, std::size_t i)
{
    const auto b = [bytes](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) {
        return {c, 1};
    }
    std::size_t n = 0;
    char32_t cp = 0;
    char32_t minimo = 0;
    if (c >= 0xC2 && c < 0xE0) {
        n = 2, cp = c & 0x1F, minimo = 0x80;
    } else if (c >= 0xE0 && c < 0xF0) {
        n = 3, cp = c & 0x0F, minimo = 0x800;
    } else if (c >= 0xF0 && c < 0xF5) {
        n = 4, cp = c & 0x07, minimo = 0x10000;
    } else {
        return {0xFFFD, 1};
    }
    if (i + n > bytes.size()) {
        return {0xFFFD, 1};
    }
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            return {0xFFFD, 1};
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if (cp < minimo || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        return {0xFFFD, 1};
    }
    return {cp, n};
}

}  // namespace

std::string mostrar(std::string_view bytes)
{
    // At most forty UTF-16 units, never half a surrogate pair; a byte order
    // mark at the start is no part of the text.
    constexpr std::size_t maximo = 40;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    std::string texto;
    std::size_t unidades = 0;
    bool cortado = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto [c, n] = caracter(bytes, i);
        const std::size_t u = c >= 0x10000 ? 2 : 1;
        if (unidades + u > maximo) {
            cortado = true;
            break;
        }
        unidades += u;
        if (c == 0xFFFD && n == 1 && static_cast<unsigned char>(bytes[i]) >= 0x80) {
            texto += reemplazo;
        } else {
            texto.append(bytes.substr(i, n));
        }
        i += n;
    }
    if (cortado) {
        texto += "…";
    }
    return texto;
}

}  // namespace liquidar
