/*
 * Finds why a line fails as JSON by running two separate readers over it, which share only the
 * helpers and the depth limit. `motivo` checks the whole line for open texts, control characters
 * and bad UTF-8, then hands the positions from `fichas` to `porfichas`, a strict recursive reader
 * that returns the first `falta`. `diagnosticarjson` turns that `falta` into its Spanish reason.
 * It then asks `lenient` to read the line, and when that reader also fails, takes the column from
 * the byte index where it stopped, counted in characters. `utf8valido` is the strict UTF-8 check,
 * also offered to other callers.
 */
#include "linea/diagnosticojson.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace liquidar {

// A line that is not JSON gets a reason and a column, each as liquidar has
// always given them, so that a message reads the same whatever reader found
// the line wrong and in whatever build: the reason from a pass over the whole
// line first (texts left open, control characters inside texts, bytes that
// are not UTF-8) and then over its tokens in order; the column from a
// lenient reader going from left to right, which accepts control characters
// and unknown escapes in texts and numbers such as "1." and ".5" (then the
// message has no column).

namespace {

// `nada` means the line passed every check; `sintaxis` has no case of its own in `motivode` and
// gets the default message about braces, commas and colons.
enum class falta { nada, sintaxis, texto, palabra, numero, utf8, control, sincerrar, profundidad };

std::string_view motivode(falta f)
{
    switch (f) {
    case falta::texto:
        return "hay un texto mal escrito";
    case falta::palabra:
        return "hay una palabra que no es true, false ni null (¿falta poner un texto entre comillas?)";
    case falta::numero:
        return "hay un número mal escrito";
    case falta::utf8:
        return "hay bytes que no son UTF-8";
    case falta::control:
        return "hay un carácter de control sin escapar dentro de un texto";
    case falta::sincerrar:
        return "falta cerrar un texto con comillas";
    case falta::profundidad:
        return "hay demasiados niveles anidados";
    default:
        return "faltan o sobran llaves, comas o dos puntos";
    }
}

// Shared by both readers: the 1025th nested object or array opened without closing makes the line
// fail.
constexpr int profundidadmaxima = 1024;

// The length of the UTF-8 sequence at `t[i]`, or 0 when none starts there
// (overlong forms, surrogates and code points beyond U+10FFFF included).
std::size_t secuenciautf8(std::string_view t, std::size_t i)
{
    const auto b = [t](std::size_t k) { return static_cast<unsigned char>(t[k]); };
    const auto sigue = [&](std::size_t k, unsigned char desde = 0x80, unsigned char hasta = 0xBF) {
        return k < t.size() && b(k) >= desde && b(k) <= hasta;
    };
    const unsigned char c = b(i);
    if (c < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they can only start overlong two-byte forms.
    if (c >= 0xC2 && c <= 0xDF) {
        return sigue(i + 1) ? 2 : 0;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        // After 0xE0 the second byte must be at least 0xA0, which rules out overlong forms. After
        // 0xED it must be at most 0x9F, which rules out surrogates: "\xED\xA0\x80" (U+D800) gives
        // 0.
        const unsigned char desde = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned char hasta = c == 0xED ? 0x9F : 0xBF;
        return sigue(i + 1, desde, hasta) && sigue(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // After 0xF0 the second byte must be at least 0x90 (no overlong form); after 0xF4 at most
        // 0x8F, so the largest code point is U+10FFFF.
        const unsigned char desde = c == 0xF0 ? 0x90 : 0x80;
        const unsigned char hasta = c == 0xF4 ? 0x8F : 0xBF;
        return sigue(i + 1, desde, hasta) && sigue(i + 2) && sigue(i + 3) ? 4 : 0;
    }
    return 0;
}

// Only the four blanks JSON allows; a form feed or a vertical tab counts as a bare value
// character.
bool blanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool signo(char c) { return c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ','; }
bool digito(char c) { return c >= '0' && c <= '9'; }
bool hexadecimal(char c) { return digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// --- The reason -------------------------------------------------------------

// The tokens of the line: each structural character outside texts, the
// opening quote of each text and the first character of each other value.
std::vector<std::size_t> fichas(std::string_view t, std::vector<bool> &entexto)
{
    std::vector<std::size_t> f;
    entexto.assign(t.size(), false);
    bool dentro = false;
    // Consecutive backslashes: a quote after an odd count is escaped, so in `"a\\"` the last quote
    // closes the text.
    std::size_t barras = 0;
    bool anteriorescalar = false;  // the character before is part of a bare value
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        const bool escapado = barras % 2 == 1;
        barras = c == '\\' ? barras + 1 : 0;
        if (c == '"' && !escapado) {
            // A quote right after bare value characters, as in `abc"x"`, opens no new token; the
            // text still toggles `dentro`.
            if (!dentro && !anteriorescalar) {
                f.push_back(i);
            }
            dentro = !dentro;
            // The opening quote is marked as inside the text and the closing quote as outside.
            entexto[i] = dentro;
            anteriorescalar = false;
            continue;
        }
        entexto[i] = dentro;
        if (dentro) {
            continue;
        }
        if (signo(c)) {
            f.push_back(i);
            anteriorescalar = false;
        } else if (blanco(c)) {
            anteriorescalar = false;
        } else {
            // A run of characters that are neither blanks, structural nor quotes is one token,
            // recorded at its first character.
            if (!anteriorescalar) {
                f.push_back(i);
            }
            anteriorescalar = true;
        }
    }
    return f;
}

// Strict reader over the token positions: `k_` is the index of the next token to take, and
// `profundidad_` the current nesting.
class porfichas {
public:
    porfichas(std::string_view t, std::vector<std::size_t> f) : t_(t), f_(std::move(f)) {}

    falta leer()
    {
        // A line of only blanks has no tokens.
        if (f_.empty()) {
            return falta::sintaxis;
        }
        // An object or array must end where the line's last token closes it.
        const char primero = t_[f_.front()];
        const char ultimo = t_[f_.back()];
        if ((primero == '{' && ultimo != '}') || (primero == '[' && ultimo != ']')) {
            return falta::sintaxis;
        }
        const falta f = valor();
        if (f != falta::nada) {
            return f;
        }
        // Tokens left after the top value, as in `{} {}`, are a syntax fault.
        return k_ < f_.size() ? falta::sintaxis : falta::nada;
    }

private:
    // The character of the next token; '\0' past the last.
    char siguiente() { return k_ < f_.size() ? t_[f_[k_++]] : '\0'; }
    // Precondition: a token has already been taken, so `k_` is at least 1.
    std::size_t posicion() const { return f_[k_ - 1]; }

    // Whether the value ends at `i`: the end, a blank or a structural character.
    bool terminado(std::size_t i) const { return i >= t_.size() || blanco(t_[i]) || signo(t_[i]); }

    falta valor()
    {
        const char c = siguiente();
        if (c == '{' || c == '[') {
            return compuesto(c == '{');
        }
        return escalar(c);
    }

    falta compuesto(bool objeto)
    {
        if (++profundidad_ > profundidadmaxima) {
            return falta::profundidad;
        }
        const char cierre = objeto ? '}' : ']';
        char c = siguiente();
        // An empty `{}` or `[]` closes at once.
        if (c == cierre) {
            --profundidad_;
            return falta::nada;
        }
        for (;;) {
            if (objeto) {
                // Each member of an object must start with a text token for its key.
                if (c != '"') {
                    return falta::sintaxis;
                }
                if (const falta f = texto(posicion()); f != falta::nada) {
                    return f;
                }
                if (siguiente() != ':') {
                    return falta::sintaxis;
                }
                c = siguiente();
            }
            const falta f = c == '{' || c == '[' ? compuesto(c == '{') : escalar(c);
            if (f != falta::nada) {
                return f;
            }
            c = siguiente();
            if (c == cierre) {
                --profundidad_;
                return falta::nada;
            }
            if (c != ',') {
                return falta::sintaxis;
            }
            // After a comma comes the next value, so in `[1,]` the `]` reaches `escalar` and gives
            // `sintaxis`.
            c = siguiente();
        }
    }

    falta escalar(char c)
    {
        // '\0' means the tokens ran out before a value.
        if (c == '\0') {
            return falta::sintaxis;
        }
        const std::size_t i = posicion();
        if (c == '"') {
            return texto(i);
        }
        // The word must match exactly and then end: "nul" and "nulls" give `palabra`; a bare token
        // starting with another letter, such as `abc`, falls through to `sintaxis`.
        if (c == 't' || c == 'f' || c == 'n') {
            const std::string_view palabra = c == 't' ? "true" : c == 'f' ? "false" : "null";
            return t_.substr(i, palabra.size()) == palabra && terminado(i + palabra.size()) ? falta::nada
                                                                                              : falta::palabra;
        }
        if (c == '-' || digito(c)) {
            return numero(i);
        }
        return falta::sintaxis;
    }

    // The escapes of the text that opens at `i`.
    falta texto(std::size_t i)
    {
        for (++i; i < t_.size() && t_[i] != '"'; ++i) {
            if (t_[i] != '\\') {
                continue;
            }
            ++i;
            if (i >= t_.size()) {
                return falta::texto;
            }
            if (t_[i] != 'u') {
                if (std::string_view("\"\\/bfnrt").find(t_[i]) == std::string_view::npos) {
                    return falta::texto;
                }
                continue;
            }
            // Reads four hex digits from `desde` into `v`; false when the line is too short or a
            // digit is not hex.
            const auto cuatro = [this](std::size_t desde, unsigned &v) {
                if (desde + 4 > t_.size()) {
                    return false;
                }
                v = 0;
                for (std::size_t k = desde; k < desde + 4; ++k) {
                    if (!hexadecimal(t_[k])) {
                        return false;
                    }
                    const char h = t_[k];
                    // `h | 0x20` folds 'A'–'F' to lower case before the value is taken.
                    v = v * 16 + static_cast<unsigned>(digito(h) ? h - '0' : (h | 0x20) - 'a' + 10);
                }
                return true;
            };
            unsigned u = 0;
            if (!cuatro(i + 1, u)) {
                return falta::texto;
            }
            i += 4;
            // A low surrogate without a high one before it is a bad text.
            if (u >= 0xDC00 && u <= 0xDFFF) {
                return falta::texto;
            }
            if (u >= 0xD800 && u <= 0xDBFF) {
                // A pair: the low half must follow.
                unsigned baja = 0;
                if (t_.substr(i + 1, 2) != "\\u" || !cuatro(i + 3, baja) || baja < 0xDC00 || baja > 0xDFFF) {
                    return falta::texto;
                }
                i += 6;
            }
        }
        return falta::nada;
    }

    falta numero(std::size_t i)
    {
        const std::size_t inicio = i;
        if (t_[i] == '-') {
            ++i;
        }
        if (i >= t_.size() || !digito(t_[i])) {
            return falta::numero;
        }
        const bool cero = t_[i] == '0';
        const std::size_t primera = i;
        while (i < t_.size() && digito(t_[i])) {
            ++i;
        }
        // A leading zero followed by more digits, "012", is bad; "0" and "-0" pass.
        if (cero && i - primera > 1) {
            return falta::numero;
        }
        bool entero = true;
        if (i < t_.size() && t_[i] == '.') {
            entero = false;
            ++i;
            // "1." lacks digits after the point; further on, "1e" lacks the exponent's digits.
            if (i >= t_.size() || !digito(t_[i])) {
                return falta::numero;
            }
            while (i < t_.size() && digito(t_[i])) {
                ++i;
            }
        }
        if (i < t_.size() && (t_[i] == 'e' || t_[i] == 'E')) {
            entero = false;
            ++i;
            if (i < t_.size() && (t_[i] == '+' || t_[i] == '-')) {
                ++i;
            }
            if (i >= t_.size() || !digito(t_[i])) {
                return falta::numero;
            }
            while (i < t_.size() && digito(t_[i])) {
                ++i;
            }
        }
        // The number must end at a blank, a structural character or the line's end: "12abc" gives
        // `numero`.
        if (!terminado(i)) {
            return falta::numero;
        }
        const std::string texto(t_.substr(inicio, i - inicio));
        if (entero) {
            // Whole numbers must fit 64 bits.
            errno = 0;
            if (texto[0] == '-') {
                (void)std::strtoll(texto.c_str(), nullptr, 10);
            } else {
                (void)std::strtoull(texto.c_str(), nullptr, 10);
            }
            return errno == ERANGE ? falta::numero : falta::nada;
        }
        // A number with a point or an exponent only has to be finite: "1e400" gives `numero`.
        return std::isfinite(std::strtod(texto.c_str(), nullptr)) ? falta::nada : falta::numero;
    }

    std::string_view t_;
    std::vector<std::size_t> f_;
    std::size_t k_ = 0;
    int profundidad_ = 0;
};

falta motivo(std::string_view t)
{
    std::vector<bool> entexto;
    std::vector<std::size_t> f = fichas(t, entexto);
    // A text left open, then control characters inside texts, then bytes
    // that are not UTF-8: all three found in the whole line before its tokens.
    std::size_t comillas = 0;
    std::size_t barras = 0;
    for (const char c : t) {
        // A quote counts only after an even run of backslashes; an odd total means a text is still
        // open, which `sincerrar` reports before any other fault.
        comillas += c == '"' && barras % 2 == 0 ? 1 : 0;
        barras = c == '\\' ? barras + 1 : 0;
    }
    if (comillas % 2 == 1) {
        return falta::sincerrar;
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        // The opening quote is marked as inside the text, so it is excluded here; any other byte
        // below 0x20 inside a text is a fault.
        if (entexto[i] && t[i] != '"' && static_cast<unsigned char>(t[i]) < 0x20) {
            return falta::control;
        }
    }
    // Bad UTF-8 is found before the tokens are read, so `{"a":x\xFF}` gives `utf8`, not
    // `sintaxis`.
    if (!utf8valido(t)) {
        return falta::utf8;
    }
    return porfichas(t, std::move(f)).leer();
}

// --- The column -------------------------------------------------------------

// The lenient reader: where it stops, and whether for bytes that are not UTF-8.
class lenient {
public:
    explicit lenient(std::string_view t) : t_(t) {}

    // True when the line reads as JSON.
    bool leer()
    {
        // The byte order mark is skipped only when more bytes follow it.
        if (t_.size() > 3 && t_.substr(0, 3) == "\xEF\xBB\xBF") {
            i_ = 3;
        }
        const char c = ficha();
        // Only an object or an array may stand at the top; any other first character fails with
        // `i_` just past it.
        if (c == '[') {
            if (!arreglo()) {
                return false;
            }
        } else if (c == '{') {
            if (!objeto()) {
                return false;
            }
        } else {
            return false;
        }
        espacios();
        // Anything but blanks after the top value makes the line fail, with `i_` at that
        // character.
        return i_ >= t_.size();
    }

    std::size_t donde() const { return i_; }
    bool utf8() const { return utf8_; }

private:
    bool fin() const { return i_ >= t_.size(); }

    // Skips blanks; true when a character remains.
    bool espacios()
    {
        while (!fin() && blanco(t_[i_])) {
            ++i_;
        }
        return !fin();
    }

    // The next structural character or quote, taken; '\0' for any other
    // character (taken too) or the end.
    char ficha()
    {
        if (!espacios()) {
            return '\0';
        }
        const char c = t_[i_++];
        // Other characters are taken too, so the stop position falls just past them.
        return signo(c) || c == '"' ? c : '\0';
    }

    bool objeto()
    {
        if (++profundidad_ > profundidadmaxima) {
            return false;
        }
        char c = ficha();
        while (c == '"') {
            // The key's text, a colon and a non-blank character must follow, and then a value.
            if (!texto() || ficha() != ':' || !espacios() || !valor()) {
                return false;
            }
            c = ficha();
            if (c != ',') {
                break;
            }
            c = ficha();
            // A comma before the closing brace, as in `{"a":1,}`, fails.
            if (c == '}') {
                return false;
            }
        }
        if (c != '}') {
            return false;
        }
        --profundidad_;
        return true;
    }

    bool arreglo()
    {
        // The array must not end the line right after its opening bracket.
        if (++profundidad_ > profundidadmaxima || !espacios()) {
            return false;
        }
        if (t_[i_] == ']') {
            ++i_;
        } else {
            for (;;) {
                if (!espacios() || !valor()) {
                    return false;
                }
                const char c = ficha();
                if (c == ']') {
                    break;
                }
                if (c != ',') {
                    // Blanks are skipped so that the stop position lands on the character after
                    // them.
                    espacios();
                    return false;
                }
            }
        }
        --profundidad_;
        return true;
    }

    bool palabra(std::string_view resto)
    {
        // It wants one character more after the word than the word needs.
        if (t_.size() - i_ < (resto.size() == 4 ? 5u : 4u)) {
            return false;
        }
        for (const char e : resto) {
            if (t_[i_++] != e) {
                return false;
            }
        }
        return true;
    }

    bool valor()
    {
        // Callers have already checked that a character remains; `valor` takes it unconditionally.
        const char c = t_[i_++];
        switch (c) {
        case 'n':
            return palabra("ull");
        case 't':
            return palabra("rue");
        case 'f':
            return palabra("alse");
        case '"':
            return texto();
        case '[':
            return arreglo();
        case '{':
            return objeto();
        case ',':
        case '}':
        case ']':
            return false;
        default:
            // Any other character goes back to `numero`, which fails at once for `x` because no
            // digit is taken and the mantissa has none.
            --i_;
            return numero();
        }
    }

    bool numero()
    {
        const std::size_t inicio = i_;
        if (!fin() && t_[i_] == '-') {
            ++i_;
        }
        // A leading 0 takes only that digit: in "012" the next `ficha` takes '1' and fails.
        if (!fin() && t_[i_] == '0') {
            ++i_;
        } else {
            while (!fin() && digito(t_[i_])) {
                ++i_;
            }
        }
        if (!fin() && t_[i_] == '.') {
            ++i_;
            while (!fin() && digito(t_[i_])) {
                ++i_;
            }
        }
        if (!fin() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            ++i_;
            if (!fin() && (t_[i_] == '-' || t_[i_] == '+')) {
                ++i_;
            }
            while (!fin() && digito(t_[i_])) {
                ++i_;
            }
        }
        // A number cannot end the line, since the object or array around it must still close.
        if (fin()) {
            return false;
        }
        // The digits taken must make a finite number: "1." and ".5" do, "-",
        // "." and "1e" do not.
        std::string_view n = t_.substr(inicio, i_ - inicio);
        if (!n.empty() && n.front() == '-') {
            n.remove_prefix(1);
        }
        const std::size_t e = n.find_first_of("eE");
        const std::string_view mantisa = n.substr(0, e);
        // "-" or "." alone has no digit in the mantissa.
        if (mantisa.find_first_of("0123456789") == std::string_view::npos) {
            return false;
        }
        if (e != std::string_view::npos) {
            std::string_view exponente = n.substr(e + 1);
            if (!exponente.empty() && (exponente.front() == '+' || exponente.front() == '-')) {
                exponente.remove_prefix(1);
            }
            if (exponente.empty()) {
                return false;
            }
        }
        const std::string texto(t_.substr(inicio, i_ - inicio));
        return std::isfinite(std::strtod(texto.c_str(), nullptr));
    }

    // On a bad byte, `i_` stays at that byte and `utf8_` is set, so the column can point at the
    // byte itself.
    bool unutf8()
    {
        const std::size_t n = secuenciautf8(t_, i_);
        if (n == 0) {
            utf8_ = true;
            return false;
        }
        i_ += n;
        return true;
    }

    // From after the opening quote; a text must not end the line.
    bool texto()
    {
        const std::size_t inicio = i_;
        bool escapes = false;
        while (!fin()) {
            if (t_[i_] == '"') {
                break;
            }
            if (t_[i_] == '\\') {
                escapes = true;
                break;
            }
            if (!unutf8()) {
                return false;
            }
        }
        if (escapes) {
            i_ = inicio;
            while (!fin() && t_[i_] != '"') {
                if (t_[i_] == '\\') {
                    ++i_;
                    if (fin()) {
                        return false;
                    }
                    if (t_[i_++] == 'u') {
                        if (i_ + 4 > t_.size()) {
                            return false;
                        }
                        for (int k = 0; k < 4; ++k, ++i_) {
                            if (!hexadecimal(t_[i_])) {
                                return false;
                            }
                        }
                    }
                } else if (!unutf8()) {
                    return false;
                }
            }
        }
        // Steps past the closing quote; when the loop ended at the line's end, `i_` goes past the
        // size and the check below fails.
        ++i_;
        return i_ < t_.size();
    }

    std::string_view t_;
    std::size_t i_ = 0;
    int profundidad_ = 0;
    bool utf8_ = false;
};

// Characters in the first `n` bytes of `t`.
long caracteres(std::string_view t, std::size_t n)
{
    long c = 0;
    for (std::size_t i = 0; i < n && i < t.size(); ++i) {
        c += (static_cast<unsigned char>(t[i]) & 0xC0) != 0x80 ? 1 : 0;
    }
    return c;
}

}  // namespace

// Bytes below 0x80 are skipped one by one; any other byte must start a full sequence for
// `secuenciautf8`.
bool utf8valido(std::string_view texto)
{
    std::size_t i = 0;
    while (i < texto.size()) {
        if (static_cast<unsigned char>(texto[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = secuenciautf8(texto, i);
        if (n == 0) {
            return false;
        }
        i += n;
    }
    return true;
}

fallojson diagnosticarjson(std::string_view linea)
{
    fallojson f;
    const falta m = motivo(linea);
    // A valid line gives an empty reason, `numero` false and column 0.
    if (m == falta::nada) {
        return f;
    }
    f.motivo = motivode(m);
    // Tells the caller the fault is a number.
    f.numero = m == falta::numero;
    lenient l(linea);
    // When the lenient reader accepts the line, as with "1." or a control character inside a text,
    // the column stays 0.
    if (!l.leer()) {
        // The character where it stopped, or, for a byte that is not UTF-8,
        // that byte's own column.
        const long antes = caracteres(linea, l.donde());
        // `antes` counts the characters before the stop, so it is the column of a character the
        // stop consumed. A line that fails at its start gives 0, and `max` turns that into 1. For
        // a bad byte, `i_` stays on it, so one is added.
        f.columna = l.utf8() ? antes + 1 : std::max(1L, antes);
    }
    return f;
}

}  // namespace liquidar
