#include "planilla/libro.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <expat.h>
#include <zip.h>

#include "calculo/lectura.h"
#include "planilla/lectorlineas.h"

namespace liquidar {

namespace {

bool terminaen(std::string_view nombre, std::string_view final)
{
    if (nombre.size() < final.size()) {
        return false;
    }
    return std::equal(final.begin(), final.end(), nombre.end() - static_cast<std::ptrdiff_t>(final.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::string mib(std::uint64_t bytes)
{
    return std::to_string(bytes >> 20) + " MiB";
}

// What to do with a workbook that asks for a password: this reader never
// asks for one.
constexpr std::string_view conclave =
    "el libro está protegido con contraseña, y así no se puede leer: abrilo en la hoja de cálculo, guardalo "
    "sin contraseña (o como CSV UTF-8) y volvé a intentarlo";

// ---------------------------------------------------------------------------
// The archive

class archivozip {
public:
    archivozip() = default;
    ~archivozip()
    {
        if (zip_ != nullptr) {
            zip_discard(zip_);
        }
    }
    archivozip(const archivozip &) = delete;
    archivozip &operator=(const archivozip &) = delete;

    bool abrir(std::string_view bytes, std::string &motivo)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t *fuente = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        return abrirfuente(fuente, error, motivo);
    }

    // The workbook in the file `fd` from byte `desde` to its end; the
    // descriptor stays the caller's.
    bool abrirdescriptor(int fd, off_t desde, std::string &motivo)
    {
        const int copia = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        std::FILE *archivo = copia < 0 ? nullptr : ::fdopen(copia, "rb");
        if (archivo == nullptr) {
            if (copia >= 0) {
                ::close(copia);
            }
            motivo = motivoerror(errno);
            return false;
        }
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t *fuente = zip_source_filep_create(archivo, static_cast<zip_uint64_t>(desde), -1, &error);
        if (fuente == nullptr) {
            std::fclose(archivo);
        }
        return abrirfuente(fuente, error, motivo);
    }

    // The archive from `fuente` (null when it could not be made), which it
    // takes; `error` is finished here.
    bool abrirfuente(zip_source_t *fuente, zip_error_t &error, std::string &motivo)
    {
        if (fuente != nullptr) {
            zip_ = zip_open_from_source(fuente, ZIP_RDONLY, &error);
            if (zip_ == nullptr) {
                zip_source_free(fuente);
            }
        }
        zip_error_fini(&error);
        if (zip_ == nullptr) {
            motivo = "no es un libro: no se puede abrir como archivo comprimido (está dañado, incompleto o es "
                     "un archivo de otro tipo)";
            return false;
        }
        return true;
    }

    bool tiene(const std::string &nombre) const { return zip_name_locate(zip_, nombre.c_str(), 0) >= 0; }

    // The size that the archive's index gives the part unpacked, if any.
    std::optional<std::uint64_t> tamano(const std::string &nombre) const
    {
        zip_stat_t estado;
        zip_stat_init(&estado);
        if (zip_stat(zip_, nombre.c_str(), 0, &estado) == 0 && (estado.valid & ZIP_STAT_SIZE) != 0) {
            return estado.size;
        }
        return std::nullopt;
    }

    // The part named `nombre`, open to be read a block at a time; nothing
    // when the archive has no such part (`motivo` empty) or it cannot be
    // unpacked (`motivo` says why).
    zip_file_t *abrirparte(const std::string &nombre, std::string &motivo) const
    {
        const zip_int64_t indice = zip_name_locate(zip_, nombre.c_str(), 0);
        if (indice < 0) {
            return nullptr;
        }
        zip_file_t *parte = zip_fopen_index(zip_, static_cast<zip_uint64_t>(indice), 0);
        if (parte == nullptr) {
            const int codigo = zip_error_code_zip(zip_get_error(zip_));
            motivo = codigo == ZIP_ER_NOPASSWD || codigo == ZIP_ER_WRONGPASSWD || codigo == ZIP_ER_ENCRNOTSUPP
                         ? std::string(conclave)
                         : "el libro está dañado: la parte «" + nombre + "» no se puede descomprimir";
        }
        return parte;
    }

    enum class lectura { bien, falta, mal };

    // The part named `nombre`, unpacked, never more than maximopartelibro
    // bytes whatever its header declares.
    lectura leer(const std::string &nombre, std::string &datos, std::string &motivo) const
    {
        datos.clear();
        const zip_int64_t indice = zip_name_locate(zip_, nombre.c_str(), 0);
        if (indice < 0) {
            return lectura::falta;
        }
        const auto i = static_cast<zip_uint64_t>(indice);
        zip_stat_t estado;
        zip_stat_init(&estado);
        const std::string grande = "la parte «" + nombre + "» del libro ocupa más de " + mib(maximopartelibro) +
                                   " descomprimida: el libro está dañado o no es una planilla; no se leyó";
        if (zip_stat_index(zip_, i, 0, &estado) == 0 && (estado.valid & ZIP_STAT_SIZE) != 0 &&
            estado.size > maximopartelibro) {
            motivo = grande;
            return lectura::mal;
        }
        zip_file_t *parte = zip_fopen_index(zip_, i, 0);
        if (parte == nullptr) {
            const int codigo = zip_error_code_zip(zip_get_error(zip_));
            motivo = codigo == ZIP_ER_NOPASSWD || codigo == ZIP_ER_WRONGPASSWD || codigo == ZIP_ER_ENCRNOTSUPP
                         ? std::string(conclave)
                         : "el libro está dañado: la parte «" + nombre + "» no se puede descomprimir";
            return lectura::mal;
        }
        char bloque[1 << 16];
        for (;;) {
            const zip_int64_t leidos = zip_fread(parte, bloque, sizeof bloque);
            if (leidos < 0) {
                zip_fclose(parte);
                motivo = "el libro está dañado: la parte «" + nombre + "» no se puede descomprimir";
                return lectura::mal;
            }
            if (leidos == 0) {
                break;
            }
            if (datos.size() + static_cast<std::uint64_t>(leidos) > maximopartelibro) {
                zip_fclose(parte);
                datos.clear();
                datos.shrink_to_fit();
                motivo = grande;
                return lectura::mal;
            }
            datos.append(bloque, static_cast<std::size_t>(leidos));
        }
        if (zip_fclose(parte) != 0) {
            motivo = "el libro está dañado: la parte «" + nombre + "» no se puede descomprimir";
            return lectura::mal;
        }
        return lectura::bien;
    }

private:
    zip_t *zip_ = nullptr;
};

// ---------------------------------------------------------------------------
// The XML of a part, read token by token. A part that declares a DTD is not
// read: a workbook never carries one, and its entities could grow without end.

// An element's attributes by local name (whatever their namespace), with
// their values.
using atributosxml = std::vector<std::pair<std::string, std::string>>;

std::string_view atributo(const atributosxml &atributos, std::string_view nombre)
{
    for (const auto &[n, v] : atributos) {
        if (n == nombre) {
            return v;
        }
    }
    return {};
}

bool tieneatributo(const atributosxml &atributos, std::string_view nombre)
{
    return std::any_of(atributos.begin(), atributos.end(), [nombre](const auto &a) { return a.first == nombre; });
}

// A name without its prefix: "table:table-cell" is "table-cell". Both
// formats write each name with the prefix of its namespace, and no workbook
// gives one local name two namespaces where this reader looks.
std::string_view local(const char *nombre)
{
    const char *dos = std::strrchr(nombre, ':');
    return dos == nullptr ? std::string_view(nombre) : std::string_view(dos + 1);
}

class lectorxml {
public:
    // The part `parte` of the archive, unpacked and parsed a block at a time
    // as the reading asks for more: only the tokens of one block are held,
    // whatever the part's size (a text, however long, comes in pieces).
    // `limite` bounds the bytes unpacked, for the parts whose content is held
    // whole (the sheet's is not).
    lectorxml(const archivozip &zip, std::string parte, std::uint64_t limite = maximopartelibro)
        : parte_(std::move(parte)), limite_(limite)
    {
        std::string motivo;
        archivo_ = zip.abrirparte(parte_, motivo);
        error_ = std::move(motivo);
        existe_ = archivo_ != nullptr || !error_.empty();
        declarado_ = zip.tamano(parte_);
        xml_ = XML_ParserCreate("UTF-8");
        XML_SetUserData(xml_, this);
        XML_SetElementHandler(xml_, &lectorxml::alabrir, &lectorxml::alcerrar);
        XML_SetCharacterDataHandler(xml_, &lectorxml::altexto);
        XML_SetStartDoctypeDeclHandler(xml_, &lectorxml::aldtd);
        XML_SetEntityDeclHandler(xml_, &lectorxml::alaentidad);
    }
    ~lectorxml()
    {
        XML_ParserFree(xml_);
        if (archivo_ != nullptr) {
            zip_fclose(archivo_);
        }
    }
    lectorxml(const lectorxml &) = delete;
    lectorxml &operator=(const lectorxml &) = delete;

    // Whether the archive holds the part; when it does but it cannot be
    // opened, `abierta` says why.
    bool existe() const { return existe_; }
    bool abierta(std::string &motivo) const
    {
        if (!error_.empty()) {
            motivo = error_;
            return false;
        }
        return archivo_ != nullptr;
    }

    // The next start or end of an element, or a piece of text; false at the
    // end of the part or on an error (then `motivo` is not empty).
    bool siguiente(std::string &motivo)
    {
        while (posicion_ >= tamano_) {
            if (!error_.empty()) {
                motivo = error_;
                return false;
            }
            if (archivo_ == nullptr || fin_) {
                return false;
            }
            tamano_ = 0;
            posicion_ = 0;
            // On an error, the tokens parsed before it come first.
            alimentar();
        }
        actual_ = &cola_[posicion_++];
        return true;
    }

    bool abre() const { return actual_->tipo == token::abre; }
    bool cierra() const { return actual_->tipo == token::cierra; }
    bool abre(std::string_view nombre) const { return abre() && actual_->nombre == nombre; }
    bool cierra(std::string_view nombre) const { return cierra() && actual_->nombre == nombre; }
    bool estexto() const { return actual_->tipo == token::texto; }
    std::string_view texto() const { return actual_->texto; }
    std::string_view nombre() const { return actual_->nombre; }

    // The attributes of the element last opened, valid until the next token.
    const atributosxml &atributos() const { return actual_->atributos; }

    // The attribute of the element last opened with that local name, whatever
    // its namespace; empty when it has none.
    std::string_view atributo(std::string_view nombre) const { return liquidar::atributo(atributos(), nombre); }
    bool tieneatributo(std::string_view nombre) const { return liquidar::tieneatributo(atributos(), nombre); }

    // Skips the rest of the open element, its children included.
    bool saltar(std::string &motivo)
    {
        int profundidad = 1;
        while (profundidad > 0 && siguiente(motivo)) {
            if (abre()) {
                ++profundidad;
            } else if (cierra()) {
                --profundidad;
            }
        }
        return profundidad == 0;
    }

    const std::string &parte() const { return parte_; }

    // Reads the rest of the part, which must be whole and end where the
    // archive's index says; false with the reason.
    bool acabar(std::string &motivo)
    {
        while (siguiente(motivo)) {
        }
        return motivo.empty();
    }

private:
    enum class token { abre, cierra, texto };
    struct evento {
        token tipo = token::texto;
        std::string nombre;
        std::string texto;
        atributosxml atributos;
    };

    // One more block of the part through the parser; false when it ends in
    // an error (then in error_).
    bool alimentar()
    {
        char bloque[1 << 16];
        const zip_int64_t leidos = zip_fread(archivo_, bloque, sizeof bloque);
        if (leidos < 0) {
            error_ = "el libro está dañado: la parte «" + parte_ + "» no se puede descomprimir";
            return false;
        }
        if (leidos == 0) {
            fin_ = true;
            if (declarado_.value_or(leidos_) != leidos_) {
                return mentira();
            }
        } else {
            leidos_ += static_cast<std::uint64_t>(leidos);
            if (leidos_ > declarado_.value_or(leidos_)) {
                return mentira();
            }
            if (leidos_ > limite_) {
                error_ = "la parte «" + parte_ + "» del libro ocupa más de " + mib(limite_) +
                         " descomprimida: el libro está dañado o no es una planilla; no se leyó";
                return false;
            }
        }
        if (XML_Parse(xml_, bloque, static_cast<int>(leidos), leidos == 0 ? XML_TRUE : XML_FALSE) ==
                XML_STATUS_ERROR &&
            error_.empty()) {
            error_ = "el libro está dañado: la parte «" + parte_ + "» no es XML válido (línea " +
                     std::to_string(XML_GetCurrentLineNumber(xml_)) + ")";
        }
        return error_.empty();
    }

    // An archive whose index says one size and whose part has another is
    // damaged (or made to make a reader believe a part small).
    bool mentira()
    {
        error_ = "el libro está dañado: la parte «" + parte_ +
                 "» no ocupa lo que dice el índice del archivo comprimido; no se leyó";
        return false;
    }

    // The next token of the block, reusing what an earlier block left (the
    // memory of its texts included).
    evento &nuevo(token tipo, std::string_view nombre)
    {
        if (tamano_ == cola_.size()) {
            cola_.emplace_back();
        }
        evento &e = cola_[tamano_++];
        e.tipo = tipo;
        e.nombre = nombre;
        e.texto.clear();
        e.atributos.clear();
        return e;
    }

    // Ends the parsing with a reason of ours.
    void parar(std::string motivo)
    {
        if (error_.empty()) {
            error_ = std::move(motivo);
        }
        XML_StopParser(xml_, XML_FALSE);
    }

    static void alabrir(void *datos, const XML_Char *nombre, const XML_Char **atributos)
    {
        auto *yo = static_cast<lectorxml *>(datos);
        if (!yo->error_.empty()) {
            return;
        }
        if (++yo->profundidad_ > maximoprofundidadlibro) {
            yo->parar("la parte «" + yo->parte_ + "» del libro anida elementos a más de " +
                      std::to_string(maximoprofundidadlibro) +
                      " niveles, y ningún libro lo hace: está dañado o no es una planilla; no se leyó");
            return;
        }
        evento &e = yo->nuevo(token::abre, local(nombre));
        std::size_t n = 0;
        for (const XML_Char **a = atributos; a[0] != nullptr; a += 2, ++n) {
            if (n == e.atributos.size()) {
                e.atributos.emplace_back();
            }
            e.atributos[n].first = local(a[0]);
            e.atributos[n].second = a[1];
        }
        e.atributos.resize(n);
    }

    static void alcerrar(void *datos, const XML_Char *nombre)
    {
        auto *yo = static_cast<lectorxml *>(datos);
        if (!yo->error_.empty()) {
            return;
        }
        --yo->profundidad_;
        yo->nuevo(token::cierra, local(nombre));
    }

    static void altexto(void *datos, const XML_Char *texto, int largo)
    {
        auto *yo = static_cast<lectorxml *>(datos);
        if (!yo->error_.empty()) {
            return;
        }
        if (yo->tamano_ == 0 || yo->cola_[yo->tamano_ - 1].tipo != token::texto) {
            yo->nuevo(token::texto, {});
        }
        yo->cola_[yo->tamano_ - 1].texto.append(texto, static_cast<std::size_t>(largo));
    }

    static void aldtd(void *datos, const XML_Char *, const XML_Char *, const XML_Char *, int)
    {
        auto *yo = static_cast<lectorxml *>(datos);
        yo->parar("la parte «" + yo->parte_ +
                  "» del libro declara un DTD, que ningún libro lleva: no se lee (podría expandirse sin fin)");
    }

    static void alaentidad(void *datos, const XML_Char *, int, const XML_Char *, int, const XML_Char *,
                           const XML_Char *, const XML_Char *, const XML_Char *)
    {
        auto *yo = static_cast<lectorxml *>(datos);
        yo->parar("la parte «" + yo->parte_ + "» del libro usa entidades que no se conocen: no se lee");
    }

    zip_file_t *archivo_ = nullptr;
    XML_Parser xml_ = nullptr;
    std::optional<std::uint64_t> declarado_;
    std::string parte_;
    std::string error_;
    std::uint64_t limite_;
    std::uint64_t leidos_ = 0;
    int profundidad_ = 0;
    bool existe_ = false;
    bool fin_ = false;
    std::vector<evento> cola_;  // the tokens of the last block parsed: tamano_ of them
    std::size_t tamano_ = 0;
    std::size_t posicion_ = 0;  // the next token to hand out
    const evento *actual_ = nullptr;
};

std::string utf8(std::string_view texto)
{
    return std::string(texto);
}

// ---------------------------------------------------------------------------
// Numbers and dates as the user sees them

// `g`, a number written with at most 15 significant digits, as it is or
// rounded to `decimales` places (half away from zero, as shown), with
// `decimal` as its mark.
std::string redondeado(std::string g, int decimales, char decimal)
{
    if (decimales >= 0) {
        std::string signo;
        if (!g.empty() && g.front() == '-') {
            signo = "-";
            g.erase(0, 1);
        }
        const std::size_t punto = g.find('.');
        std::string enteros = g.substr(0, punto);
        std::string fraccion = punto == std::string::npos ? std::string() : g.substr(punto + 1);
        const auto d = static_cast<std::size_t>(decimales);
        bool subir = false;
        if (fraccion.size() > d) {
            subir = fraccion[d] >= '5';
            fraccion.resize(d);
        } else {
            fraccion.append(d - fraccion.size(), '0');
        }
        std::string cifras = enteros + fraccion;
        if (subir) {
            std::size_t i = cifras.size();
            while (i > 0) {
                --i;
                if (cifras[i] == '9') {
                    cifras[i] = '0';
                } else {
                    ++cifras[i];
                    break;
                }
                if (i == 0) {
                    cifras.insert(cifras.begin(), '1');
                }
            }
        }
        enteros = cifras.substr(0, cifras.size() - d);
        fraccion = cifras.substr(cifras.size() - d);
        if (cifras.find_first_not_of('0') == std::string::npos) {
            signo.clear();
        }
        g = signo + enteros;
        if (d > 0) {
            g += '.';
            g += fraccion;
        }
    }
    std::replace(g.begin(), g.end(), '.', decimal);
    return g;
}


std::optional<double> leernumero(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\n' || t.front() == '\r')) {
        t.remove_prefix(1);
    }
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\n' || t.back() == '\r')) {
        t.remove_suffix(1);
    }
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
    }
    double v = 0;
    const auto [fin, error] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (error != std::errc() || fin != t.data() + t.size() || t.empty() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

struct fecha {
    long anio = 0;
    int mes = 0;
    int dia = 0;
};

// The civil date of a count of days from 1970-01-01 (proleptic Gregorian).
fecha desdedias(long z)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), static_cast<int>(m), static_cast<int>(d)};
}

// The date of a serial day number of a .xlsx workbook: days from 1899-12-31,
// with the 29th of February 1900 that the format counts though it never was;
// or from 1904-01-01. Nothing outside years 1900 to 9999.
std::optional<fecha> fechaserial(double serial, bool desde1904)
{
    if (!(serial >= 0 && serial < 2958466)) {
        return std::nullopt;
    }
    const auto dia = static_cast<long>(std::floor(serial));
    if (desde1904) {
        return desdedias(dia - 24107);  // 1904-01-01 is day -24107
    }
    if (dia < 1) {
        return std::nullopt;
    }
    if (dia == 60) {
        return fecha{1900, 2, 29};
    }
    return desdedias(dia - (dia < 60 ? 25568 : 25569));
}

// A date written as the ISO 8601 text that both formats use: 2010-03-01,
// perhaps followed by a time.
std::optional<fecha> fechaiso(std::string_view t)
{
    if (t.size() < 10 || t[4] != '-' || t[7] != '-') {
        return std::nullopt;
    }
    fecha f;
    int mes = 0;
    int dia = 0;
    if (std::from_chars(t.data(), t.data() + 4, f.anio).ptr != t.data() + 4 ||
        std::from_chars(t.data() + 5, t.data() + 7, mes).ptr != t.data() + 7 ||
        std::from_chars(t.data() + 8, t.data() + 10, dia).ptr != t.data() + 10 || mes < 1 || mes > 12 || dia < 1 ||
        dia > 31 || (t.size() > 10 && t[10] != 'T')) {
        return std::nullopt;
    }
    f.mes = mes;
    f.dia = dia;
    return f;
}

std::string dosdigitos(int n)
{
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// A date as the user reads it: in the period column its month and year, as
// the period is typed; elsewhere the whole date.
std::string textofecha(const fecha &f, bool periodo)
{
    std::string anio = std::to_string(f.anio);
    if (anio.size() < 4) {
        anio.insert(0, 4 - anio.size(), '0');
    }
    if (periodo) {
        return dosdigitos(f.mes) + "/" + anio;
    }
    return dosdigitos(f.dia) + "/" + dosdigitos(f.mes) + "/" + anio;
}

// ---------------------------------------------------------------------------
// The CSV table written as the sheet is read, row after row, into a text in
// memory (bounded by maximotextolibro), into a file (a block at a time:
// only the row being read is held), or nowhere (to know whether a sheet holds
// anything).

class hojacsv {
public:
    explicit hojacsv(std::string &texto) : texto_(&texto) { texto_->clear(); }
    explicit hojacsv(int fd) : fd_(fd) {}
    hojacsv() = default;
    hojacsv(const hojacsv &) = delete;
    hojacsv &operator=(const hojacsv &) = delete;

    // Begins row `numero` (from 1); rows come in increasing order.
    bool fila(long numero, std::string &motivo)
    {
        if (numero <= fila_) {
            motivo = "el libro está dañado: la fila " + std::to_string(numero) + " de la hoja aparece fuera de orden";
            return false;
        }
        fila_ = numero;
        celdas_.clear();
        tamano_ = 0;
        larga_ = false;
        columna_ = -1;
        return true;
    }
    long numerofila() const { return fila_; }

    // A cell of the row begun, at `columna` (from 0), to the right of the last.
    bool celda(long columna, const std::string &texto, std::string &motivo)
    {
        if (columna <= columna_) {
            motivo = "el libro está dañado: la celda " + std::to_string(columna + 1) + " de la fila " +
                     std::to_string(fila_) + " aparece fuera de orden";
            return false;
        }
        columna_ = columna;
        if (texto.empty()) {
            return true;
        }
        if (columna >= maximocolumnaslibro) {
            motivo = "la fila " + std::to_string(fila_) + " de la hoja tiene datos más allá de la columna " +
                     std::to_string(maximocolumnaslibro) + ", la última que tiene una hoja de cálculo";
            return false;
        }
        if (fila_ > maximofilaslibro) {
            motivo = "la hoja tiene datos más allá de la fila " + std::to_string(maximofilaslibro) +
                     ", la última que tiene una hoja de cálculo";
            return false;
        }
        hubodatos_ = true;
        if (larga_) {
            return true;
        }
        tamano_ += texto.size() + 3;
        if (tamano_ > largomaximo) {
            // Longer than any line is read: the row becomes such a line,
            // which the reading of the table makes an error of that line;
            // its cells are not kept.
            larga_ = true;
            celdas_.clear();
            celdas_.shrink_to_fit();
            return true;
        }
        celdas_.emplace_back(columna, texto);
        return true;
    }

    // Whether column `columna` is headed `periodo`.
    bool esperiodo(long columna) const { return columna == periodo_; }

    // Whether any cell of the sheet holds something.
    bool hubodatos() const { return hubodatos_; }

    // Ends the row begun, written `veces` times (a row the sheet repeats).
    bool finfila(long veces, std::string &motivo)
    {
        if (celdas_.empty() && !larga_) {
            // Empty rows: blank lines, if another row follows.
            fila_ = std::min(fila_ + veces - 1, 2 * maximofilaslibro);
            return true;
        }
        if (veces > maximofilaslibro || fila_ + veces - 1 > maximofilaslibro) {
            motivo = "la hoja tiene datos más allá de la fila " + std::to_string(maximofilaslibro) +
                     ", la última que tiene una hoja de cálculo";
            return false;
        }
        if (larga_ && veces > 16) {
            motivo = "la fila " + std::to_string(fila_) + " de la hoja tiene más de " + mib(largomaximo) +
                     " y se repite " + std::to_string(veces) + " veces: no se leyó";
            return false;
        }
        std::string linea;
        long columna = 0;
        for (const auto &[donde, texto] : celdas_) {
            if (donde > columna) {
                linea.append(static_cast<std::size_t>(donde - columna), ',');
            }
            columna = donde;
            if (texto.find_first_of(",;\"\r\n") == std::string::npos) {
                linea += texto;
            } else {
                linea += '"';
                for (char c : texto) {
                    if (c == '"') {
                        linea += '"';
                    }
                    linea += c;
                }
                linea += '"';
            }
        }
        if (!encabezado_ && !larga_) {
            encabezado_ = true;
            for (const auto &[donde, texto] : celdas_) {
                if (calculo::recortar(texto) == "periodo") {
                    periodo_ = donde;
                }
            }
        }
        // The rows before, empty, become blank lines; the first row is row 1.
        const long blancas = fila_ - escritas_ - 1;
        const std::uint64_t largo = larga_ ? largomaximo + 2 : linea.size() + 1;
        const auto total = static_cast<std::uint64_t>(escrito_) + static_cast<std::uint64_t>(blancas) +
                           largo * static_cast<std::uint64_t>(veces);
        if (texto_ != nullptr && total > maximotextolibro) {
            motivo = "la hoja ocupa más de " + mib(maximotextolibro) +
                     " escrita como tabla: es más grande que cualquier planilla de personal; no se leyó";
            return false;
        }
        if (!escribir(std::string(static_cast<std::size_t>(blancas), '\n'), motivo)) {
            return false;
        }
        for (long i = 0; i < veces; ++i) {
            if (larga_) {
                // A line just past the longest read, written a block at a time.
                const std::string bloque(std::size_t{1} << 20, '-');
                for (std::size_t hecho = 0; hecho <= largomaximo; hecho += bloque.size()) {
                    if (!escribir(std::string_view(bloque).substr(0, std::min(bloque.size(), largomaximo + 1 - hecho)),
                                  motivo)) {
                        return false;
                    }
                }
                if (!escribir("\n", motivo)) {
                    return false;
                }
            } else if (!escribir(linea, motivo) || !escribir("\n", motivo)) {
                return false;
            }
        }
        escritas_ = fila_ + veces - 1;
        fila_ = escritas_;
        return true;
    }

    // What is still held, to the file; false with the reason.
    bool terminar(std::string &motivo)
    {
        return vaciar(motivo);
    }

private:
    bool escribir(std::string_view datos, std::string &motivo)
    {
        escrito_ += datos.size();
        if (texto_ != nullptr) {
            texto_->append(datos);
        } else if (fd_ >= 0) {
            pendiente_.append(datos);
            if (pendiente_.size() >= (std::size_t{1} << 20)) {
                return vaciar(motivo);
            }
        }
        return true;
    }

    bool vaciar(std::string &motivo)
    {
        std::size_t hecho = 0;
        while (hecho < pendiente_.size()) {
            const ssize_t n = ::write(fd_, pendiente_.data() + hecho, pendiente_.size() - hecho);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                motivo = "no se pudo guardar la hoja como tabla en un archivo temporal: " + motivoerror(errno);
                return false;
            }
            hecho += static_cast<std::size_t>(n);
        }
        pendiente_.clear();
        return true;
    }

    std::string *texto_ = nullptr;
    int fd_ = -1;
    std::string pendiente_;   // written, not yet in the file
    std::uint64_t escrito_ = 0;
    std::vector<std::pair<long, std::string>> celdas_;
    long fila_ = 0;      // the row begun
    long escritas_ = 0;  // the last row written
    long columna_ = -1;  // the last cell's column in the row begun
    std::size_t tamano_ = 0;  // the bytes of the row begun
    bool larga_ = false;      // the row begun is longer than any line read
    bool hubodatos_ = false;
    bool encabezado_ = false;
    long periodo_ = -1;
};

// Appends a piece of a cell's text; past the longest line read, the rest is
// not kept (the cell is then an error of its line).
void anadir(std::string &texto, std::string_view pieza)
{
    if (texto.size() <= largomaximo) {
        texto += pieza;
    }
}

// The start of an attribute's text, to quote it in a message.
std::string corto(std::string_view t)
{
    std::size_t fin = std::min<std::size_t>(t.size(), 20);
    // Not in the middle of a character.
    while (fin < t.size() && fin > 0 && (static_cast<unsigned char>(t[fin]) & 0xC0) == 0x80) {
        --fin;
    }
    return std::string(t.substr(0, fin));
}

// Without the white space around it.
std::string_view recortado(std::string_view t)
{
    constexpr std::string_view blancos = " \t\n\r\v\f";
    const std::size_t desde = t.find_first_not_of(blancos);
    if (desde == std::string_view::npos) {
        return {};
    }
    return t.substr(desde, t.find_last_not_of(blancos) - desde + 1);
}

// `valor`, read from `texto`, with at most 15 significant digits (what a
// spreadsheet shows of a number in its general format: 0.1+0.2 is 0.3): a
// whole number of no more digits is its own text, else it is written anew.
std::string general(double valor, std::string_view texto)
{
    texto = recortado(texto);
    const std::string_view cifras = texto.starts_with('-') ? texto.substr(1) : texto;
    if (!cifras.empty() && cifras.size() <= 15 && (cifras.front() != '0' || cifras.size() == 1) &&
        std::all_of(cifras.begin(), cifras.end(), [](char c) { return c >= '0' && c <= '9'; }) && texto != "-0") {
        return std::string(texto);
    }
    return calculo::textodouble(valor, calculo::formatonumeros{'.'});
}

// The name of a cell, as the spreadsheet shows it: B7.
std::string nombrecelda(long columna, long fila)
{
    std::string letras;
    for (long c = columna + 1; c > 0; c = (c - 1) / 26) {
        letras.insert(letras.begin(), static_cast<char>('A' + (c - 1) % 26));
    }
    return letras + std::to_string(fila);
}

// A formula whose value was never computed and kept: reading it as empty
// would give a wrong receipt.
std::string sinvalor(long columna, long fila)
{
    return "la celda " + nombrecelda(columna, fila) +
           " tiene una fórmula sin su valor calculado (el libro no lo guardó): abrilo en la hoja de cálculo, "
           "guardalo y volvé a intentarlo";
}

// ---------------------------------------------------------------------------
// .xlsx

// A part's name from a relationship's target, relative to the folder of the
// part that names it, or absolute from the root of the archive.
std::string resolver(const std::string &carpeta, std::string_view destino)
{
    std::vector<std::string> piezas;
    std::string base = destino.starts_with('/') ? std::string() : carpeta;
    std::string todo = base + std::string(destino);
    std::size_t i = 0;
    while (i <= todo.size()) {
        const std::size_t j = std::min(todo.find('/', i), todo.size());
        const std::string pieza = todo.substr(i, j - i);
        if (pieza == "..") {
            if (!piezas.empty()) {
                piezas.pop_back();
            }
        } else if (!pieza.empty() && pieza != ".") {
            piezas.push_back(pieza);
        }
        i = j + 1;
    }
    std::string nombre;
    for (const std::string &p : piezas) {
        if (!nombre.empty()) {
            nombre += '/';
        }
        nombre += p;
    }
    return nombre;
}

std::string carpetade(const std::string &parte)
{
    const std::size_t barra = parte.rfind('/');
    return barra == std::string::npos ? std::string() : parte.substr(0, barra + 1);
}

std::string relacionesde(const std::string &parte)
{
    const std::size_t barra = parte.rfind('/');
    const std::string carpeta = barra == std::string::npos ? std::string() : parte.substr(0, barra + 1);
    const std::string nombre = barra == std::string::npos ? parte : parte.substr(barra + 1);
    return carpeta + "_rels/" + nombre + ".rels";
}

struct relacion {
    std::string id;
    std::string tipo;
    std::string destino;
};

// The relationships of a part; none when it has no list of them.
bool leerrelaciones(const archivozip &zip, const std::string &parte, std::vector<relacion> &lista,
                    std::string &motivo)
{
    const std::string nombre = relacionesde(parte);
    lectorxml x(zip, nombre);
    if (!x.existe()) {
        return true;
    }
    if (!x.abierta(motivo)) {
        return false;
    }
    while (x.siguiente(motivo)) {
        if (x.abre("Relationship")) {
            if (x.atributo("TargetMode") == "External") {
                continue;
            }
            lista.push_back({utf8(x.atributo("Id")), utf8(x.atributo("Type")),
                             resolver(carpetade(parte), utf8(x.atributo("Target")))});
        }
    }
    return motivo.empty();
}

std::string destinodetipo(const std::vector<relacion> &lista, std::string_view final, std::string otro)
{
    for (const relacion &r : lista) {
        if (r.tipo.size() >= final.size() && r.tipo.compare(r.tipo.size() - final.size(), final.size(), final) == 0) {
            return r.destino;
        }
    }
    return otro;
}

// How a number format shows its number: whether as a date, and with how
// many decimals (-1: as many as it has, up to 15 significant digits).
struct formatonumero {
    bool fecha = false;
    int decimales = -1;
};

formatonumero formatoincorporado(long id)
{
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58)) {
        return {true, -1};
    }
    switch (id) {
    case 1:
    case 3:
    case 37:
    case 38:
        return {false, 0};
    case 2:
    case 4:
    case 39:
    case 40:
        return {false, 2};
    default:
        return {};
    }
}

// A format code such as "0.00", "#,##0.000", "dd/mm/yyyy" or "mm/yyyy": its
// first section, without quoted texts, escaped characters and bracketed
// colours or conditions.
QString aqstring(std::string_view t)
{
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

formatonumero formatodecodigo(QStringView codigo)
{
    QString limpio;
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        if (c == u'"') {
            const qsizetype fin = codigo.indexOf(u'"', i + 1);
            i = fin < 0 ? codigo.size() : fin;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype fin = codigo.indexOf(u']', i + 1);
            const QStringView dentro = codigo.mid(i + 1, (fin < 0 ? codigo.size() : fin) - i - 1);
            // [h], [mm] and [ss] are elapsed times.
            if (!dentro.isEmpty() && QStringLiteral("hms").contains(dentro.front().toLower())) {
                limpio += dentro.front();
            }
            i = fin < 0 ? codigo.size() : fin;
        } else if (c == u';') {
            break;
        } else {
            limpio += c.toLower();
        }
    }
    formatonumero f;
    if (limpio == u"general") {
        return f;
    }
    // Scientific ("0.00E+00") and percentages: the number as it is.
    if (limpio.contains(u"e+") || limpio.contains(u"e-") || limpio.contains(u'%')) {
        return f;
    }
    for (const QChar c : limpio) {
        if (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u's') {
            f.fecha = true;
            return f;
        }
    }
    if (limpio.contains(u'0') || limpio.contains(u'#') || limpio.contains(u'?')) {
        f.decimales = 0;
        const qsizetype punto = limpio.indexOf(u'.');
        if (punto >= 0) {
            for (qsizetype i = punto + 1; i < limpio.size(); ++i) {
                const QChar c = limpio[i];
                if (c == u'0' || c == u'#' || c == u'?') {
                    ++f.decimales;
                } else if (c != u',') {
                    break;
                }
            }
        }
        // No spreadsheet shows more.
        f.decimales = std::min(f.decimales, 30);
    }
    return f;
}

long aentero(std::string_view t, long maximo)
{
    long v = 0;
    for (const char c : t) {
        if (c < '0' || c > '9') {
            return -1;
        }
        v = v * 10 + (c - '0');
        if (v > maximo) {
            return maximo + 1;
        }
    }
    return t.empty() ? -1 : v;
}

bool leerestilos(const archivozip &zip, const std::string &nombre, std::vector<formatonumero> &formatos,
                 std::string &motivo)
{
    // What is kept of the part is bounded, not the part itself.
    lectorxml x(zip, nombre, std::numeric_limits<std::uint64_t>::max());
    if (!x.existe()) {
        return true;
    }
    if (!x.abierta(motivo)) {
        return false;
    }
    std::map<long, formatonumero> propios;
    bool encelda = false;
    const auto mucho = [&] {
        motivo = "los estilos del libro («" + nombre + "») ocupan más de " + mib(maximopartelibro) +
                 ": el libro está dañado o no es una planilla; no se leyó";
        return false;
    };
    while (x.siguiente(motivo)) {
        if (x.abre("numFmt")) {
            if (propios.size() > (std::size_t{1} << 20)) {
                return mucho();
            }
            propios[aentero(x.atributo("numFmtId"), 1 << 20)] = formatodecodigo(aqstring(x.atributo("formatCode")));
        } else if (x.abre("cellXfs")) {
            encelda = true;
        } else if (x.cierra("cellXfs")) {
            encelda = false;
        } else if (encelda && x.abre("xf")) {
            const long id = aentero(x.atributo("numFmtId"), 1 << 20);
            const auto propio = propios.find(id);
            if ((formatos.size() + 1) * sizeof(formatonumero) > maximopartelibro) {
                return mucho();
            }
            formatos.push_back(propio != propios.end() ? propio->second : formatoincorporado(id));
        }
    }
    return motivo.empty();
}

// The shared strings, one after another in `texto`, each by where it begins
// and ends.
struct cadenas {
    std::string texto;
    std::vector<std::pair<std::size_t, std::size_t>> donde;
};

// The text of a string element (<si> or <is>): its <t> pieces, leaving out
// phonetic readings.
bool leertextorico(lectorxml &x, std::string_view fin, std::string &texto, std::string &motivo)
{
    int fonetica = 0;
    bool ent = false;
    while (x.siguiente(motivo)) {
        if (x.cierra(fin)) {
            return true;
        }
        if (x.abre("rPh")) {
            ++fonetica;
        } else if (x.cierra("rPh")) {
            --fonetica;
        } else if (x.abre("t")) {
            ent = true;
        } else if (x.cierra("t")) {
            ent = false;
        } else if (ent && fonetica == 0 && x.estexto()) {
            anadir(texto, x.texto());
        }
    }
    if (motivo.empty()) {
        motivo = "el libro está dañado: la parte «" + x.parte() + "» termina antes de tiempo";
    }
    return false;
}

bool leercadenas(const archivozip &zip, const std::string &nombre, cadenas &c, std::string &motivo)
{
    // The texts are kept, bounded; the part's XML is not.
    lectorxml x(zip, nombre, std::numeric_limits<std::uint64_t>::max());
    if (!x.existe()) {
        return true;
    }
    if (!x.abierta(motivo)) {
        return false;
    }
    std::string una;
    while (x.siguiente(motivo)) {
        if (x.abre("si")) {
            una.clear();
            if (!leertextorico(x, "si", una, motivo)) {
                return false;
            }
            const std::size_t desde = c.texto.size();
            c.texto += una;
            if (c.texto.size() + (c.donde.size() + 1) * sizeof c.donde.front() > maximopartelibro) {
                motivo = "los textos de la hoja («" + nombre + "») ocupan más de " + mib(maximopartelibro) +
                         ": no se leyó";
                return false;
            }
            c.donde.emplace_back(desde, c.texto.size() - desde);
        }
    }
    return motivo.empty();
}

// A cell reference such as "B7": its column from 0 and its row from 1.
bool leerreferencia(std::string_view ref, long &columna, long &fila)
{
    std::size_t i = 0;
    long c = 0;
    while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i])) != 0) {
        c = c * 26 + (std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
        if (c > maximocolumnaslibro) {
            return false;
        }
        ++i;
    }
    if (i == 0) {
        return false;
    }
    const long f = aentero(ref.substr(i), maximofilaslibro);
    if (f < 1 || f > maximofilaslibro) {
        return false;
    }
    columna = c - 1;
    fila = f;
    return true;
}

bool leerhojaxlsx(const archivozip &zip, const std::string &nombre, const cadenas &compartidas,
                  const std::vector<formatonumero> &formatos, bool desde1904, char decimal, hojacsv &hoja,
                  std::string &motivo)
{
    // The sheet is read as it is unpacked: only the row being read is held.
    lectorxml x(zip, nombre, std::numeric_limits<std::uint64_t>::max());
    if (!x.existe()) {
        motivo = "el libro está dañado: falta su hoja «" + nombre + "»";
        return false;
    }
    if (!x.abierta(motivo)) {
        return false;
    }
    const auto danado = [&](const std::string &que) {
        motivo = "el libro está dañado: " + que + " en la fila " + std::to_string(hoja.numerofila()) + " de la hoja";
        return false;
    };
    bool enfila = false;
    long columna = -1;
    while (x.siguiente(motivo)) {
        if (x.abre("row")) {
            long numero = hoja.numerofila() + 1;
            if (x.tieneatributo("r")) {
                numero = aentero(x.atributo("r"), maximofilaslibro);
                if (numero < 1 || numero > maximofilaslibro) {
                    motivo = "el libro está dañado: una fila de la hoja tiene el número «" +
                             corto(x.atributo("r")) + "»";
                    return false;
                }
            }
            if (!hoja.fila(numero, motivo)) {
                return false;
            }
            enfila = true;
            columna = -1;
        } else if (x.cierra("row")) {
            if (!hoja.finfila(1, motivo)) {
                return false;
            }
            enfila = false;
        } else if (x.abre("c")) {
            if (!enfila) {
                return danado("una celda fuera de una fila");
            }
            if (x.tieneatributo("r")) {
                long fila = 0;
                if (!leerreferencia(x.atributo("r"), columna, fila)) {
                    return danado("la celda «" + corto(x.atributo("r")) + "» no es una referencia válida");
                }
                if (fila != hoja.numerofila()) {
                    return danado("la celda «" + corto(x.atributo("r")) + "» no es de su fila");
                }
            } else {
                ++columna;
            }
            const std::string tipo(x.atributo("t"));
            long estilo = 0;
            if (x.tieneatributo("s")) {
                estilo = aentero(x.atributo("s"), 1 << 20);  // one that does not exist: general
            }
            // The cell's value: <v> (a formula's cached value included) or
            // an inline string; the formula itself is not read.
            std::string valor;
            bool envalor = false;
            bool formula = false;
            while (x.siguiente(motivo) && !x.cierra("c")) {
                if (x.abre("v")) {
                    envalor = true;
                } else if (x.cierra("v")) {
                    envalor = false;
                } else if (envalor && x.estexto()) {
                    anadir(valor, x.texto());
                } else if (x.abre("is")) {
                    if (!leertextorico(x, "is", valor, motivo)) {
                        return false;
                    }
                } else if (x.abre("f")) {
                    formula = true;
                    if (!x.saltar(motivo)) {
                        break;
                    }
                }
            }
            if (!motivo.empty()) {
                return false;
            }
            if (formula && calculo::recortar(valor).empty() && tipo != "str") {
                motivo = sinvalor(columna, hoja.numerofila());
                return false;
            }
            std::string texto;
            if (tipo == "s") {
                const long i = aentero(recortado(valor), 1L << 40);
                if (i < 0 || static_cast<std::size_t>(i) >= compartidas.donde.size()) {
                    return danado("una celda remite a un texto que no existe");
                }
                const auto [desde, largo] = compartidas.donde[static_cast<std::size_t>(i)];
                texto = compartidas.texto.substr(desde, largo);
            } else if (tipo == "inlineStr" || tipo == "str" || tipo == "e") {
                texto = std::move(valor);
            } else if (tipo == "b") {
                const std::string_view v = calculo::recortar(valor);
                texto = v.empty() ? std::string() : (v == "1" || v == "true" ? "true" : "false");
            } else if (tipo == "d") {
                const auto f = fechaiso(calculo::recortar(valor));
                texto = f ? textofecha(*f, hoja.esperiodo(columna)) : std::move(valor);
            } else if (const auto numero = leernumero(valor)) {
                const formatonumero formato =
                    static_cast<std::size_t>(estilo) < formatos.size() ? formatos[static_cast<std::size_t>(estilo)]
                                                                       : formatonumero{};
                std::optional<fecha> f;
                if (formato.fecha) {
                    f = fechaserial(*numero, desde1904);
                }
                texto = f ? textofecha(*f, hoja.esperiodo(columna)) : redondeado(general(*numero, valor), formato.decimales, decimal);
            } else {
                texto = std::move(valor);
            }
            if (!hoja.celda(columna, std::move(texto), motivo)) {
                return false;
            }
        } else if (x.cierra("sheetData")) {
            break;
        }
    }
    if (!motivo.empty() || !x.acabar(motivo)) {
        return false;
    }
    if (enfila) {
        motivo = "el libro está dañado: la parte «" + nombre + "» termina antes de tiempo";
        return false;
    }
    return true;
}

// The message for a sheet read empty while others hold data.
std::string hojavacia(const std::string &leida, const std::vector<std::string> &otras)
{
    std::string nombres;
    for (std::size_t i = 0; i < otras.size() && i < 5; ++i) {
        nombres += (i == 0 ? "«" : i + 1 == otras.size() ? " y «" : ", «") + otras[i] + "»";
    }
    if (otras.size() > 5) {
        nombres += " y otras";
    }
    return "la hoja «" + leida + "», la primera que no está oculta, está vacía, y " +
           (otras.size() == 1 ? "la hoja " : "las hojas ") + nombres + (otras.size() == 1 ? " tiene" : " tienen") +
           " datos: poné la hoja de la planta en primer lugar (o borrá la vacía) y volvé a intentarlo";
}

struct hojaxlsx {
    std::string nombre;
    std::string id;
    bool oculta = false;
};

bool leerxlsx(const archivozip &zip, char decimal, hojacsv &hoja, hojalibro &leida, std::string &motivo)
{
    std::vector<relacion> raiz;
    if (!leerrelaciones(zip, "", raiz, motivo)) {
        return false;
    }
    const std::string libro = destinodetipo(raiz, "/officeDocument", "xl/workbook.xml");
    std::vector<hojaxlsx> hojas;
    bool desde1904 = false;
    {
        lectorxml x(zip, libro);
        if (!x.existe()) {
            motivo = "el libro está dañado: le falta su índice de hojas («" + libro + "»)";
            return false;
        }
        if (!x.abierta(motivo)) {
            return false;
        }
        while (x.siguiente(motivo)) {
            if (x.abre("workbookPr")) {
                const std::string_view v = x.atributo("date1904");
                desde1904 = v == "1" || v == "true";
            } else if (x.abre("sheet")) {
                if (hojas.size() >= maximohojaslibro) {
                    motivo = "el libro tiene más de " + std::to_string(maximohojaslibro) + " hojas: no se leyó";
                    return false;
                }
                const std::string_view estado = x.atributo("state");
                hojas.push_back({utf8(x.atributo("name")), utf8(x.atributo("id")),
                                 estado == "hidden" || estado == "veryHidden"});
                if (hojas.back().id.empty()) {
                    motivo = "el libro está dañado: su hoja «" + hojas.back().nombre + "» no dice dónde está";
                    return false;
                }
            }
        }
        if (!motivo.empty()) {
            return false;
        }
    }
    if (hojas.empty()) {
        motivo = "el libro no tiene ninguna hoja";
        return false;
    }
    std::vector<relacion> relaciones;
    if (!leerrelaciones(zip, libro, relaciones, motivo)) {
        return false;
    }
    const auto partede = [&relaciones](const hojaxlsx &h) {
        for (const relacion &rel : relaciones) {
            if (rel.id == h.id) {
                return rel.destino;
            }
        }
        return std::string();
    };
    // The first sheet the user sees; when every one is hidden, the first.
    std::size_t elegida = 0;
    while (elegida < hojas.size() && hojas[elegida].oculta) {
        ++elegida;
    }
    if (elegida == hojas.size()) {
        elegida = 0;
    }
    const std::string hojaparte = partede(hojas[elegida]);
    if (hojaparte.empty()) {
        motivo = "el libro está dañado: no dice dónde está su hoja «" + hojas[elegida].nombre + "»";
        return false;
    }

    std::vector<formatonumero> formatos;
    if (!leerestilos(zip, destinodetipo(relaciones, "/styles", carpetade(libro) + "styles.xml"), formatos,
                     motivo)) {
        return false;
    }
    cadenas compartidas;
    if (!leercadenas(zip, destinodetipo(relaciones, "/sharedStrings", carpetade(libro) + "sharedStrings.xml"),
                     compartidas, motivo)) {
        return false;
    }
    if (!leerhojaxlsx(zip, hojaparte, compartidas, formatos, desde1904, decimal, hoja, motivo)) {
        return false;
    }
    leida.nombre = hojas[elegida].nombre;
    leida.saltadas = elegida > 0;
    if (!hoja.hubodatos()) {
        // An empty sheet while another holds the staff: nothing to compute,
        // and nothing said, would look like a staff without teachers.
        std::vector<std::string> otras;
        for (std::size_t i = 0; i < hojas.size(); ++i) {
            const std::string parte = i == elegida ? std::string() : partede(hojas[i]);
            if (parte.empty()) {
                continue;
            }
            hojacsv nada;
            std::string error;
            leerhojaxlsx(zip, parte, compartidas, formatos, desde1904, decimal, nada, error);
            if (nada.hubodatos()) {
                otras.push_back(hojas[i].nombre);
            }
        }
        if (!otras.empty()) {
            motivo = hojavacia(leida.nombre, otras);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// .ods

// The digits of a text, without the zeros that lead them.
std::string cifrasde(std::string_view t)
{
    std::string c;
    for (char ch : t) {
        if (ch >= '0' && ch <= '9' && !(c.empty() && ch == '0')) {
            c += ch;
        }
    }
    return c;
}

// The decimals with which an .ods shows a number: those whose rounding has
// the digits of the text the cell shows (whatever its language's marks); -1
// when none has (the text holds other digits, or no text is stored).
int decimalesmostrados(const std::string &g, double valor, std::string_view mostrado)
{
    const std::string buscadas = cifrasde(mostrado);
    if (buscadas.empty() && valor != 0) {
        return -1;
    }
    for (int d = 0; d <= 15; ++d) {
        if (cifrasde(redondeado(g, d, '.')) == buscadas) {
            // A number shown with fewer digits than it has is shown rounded.
            return d;
        }
    }
    return -1;
}

// How many times an .ods repeats a row or a cell; at least 1.
long repeticiones(std::string_view t)
{
    if (t.empty()) {
        return 1;
    }
    const long v = aentero(t, 1L << 40);
    return v < 1 ? 1 : v;
}

// The table whose start was just read, to its end, into `hoja`.
bool leertablaods(lectorxml &x, hojacsv &hoja, char decimal, std::string &motivo)
{
    long columna = 0;       // the next cell's column
    long filasrepetidas = 1;
    while (x.siguiente(motivo)) {
        if (x.cierra("table")) {
            return true;
        }
        if (x.abre("table-row")) {
            if (!hoja.fila(hoja.numerofila() + 1, motivo)) {
                return false;
            }
            filasrepetidas = repeticiones(x.atributo("number-rows-repeated"));
            columna = 0;
        } else if (x.cierra("table-row")) {
            if (!hoja.finfila(filasrepetidas, motivo)) {
                return false;
            }
        } else if (x.abre("table-cell") || x.abre("covered-table-cell")) {
            // The cell's attributes, kept while its paragraphs are read.
            const atributosxml celda = x.atributos();
            const long veces = repeticiones(atributo(celda, "number-columns-repeated"));
            const std::string_view tipo = atributo(celda, "value-type");
            const std::string_view valor = atributo(celda, "value");
            const std::string_view diavalor = atributo(celda, "date-value");
            const std::string_view booleano = atributo(celda, "boolean-value");
            const std::string_view cadena = atributo(celda, "string-value");
            const bool concadena = tieneatributo(celda, "string-value");
            const bool formula = tieneatributo(celda, "formula");
            // The text the cell shows: its paragraphs, one a line.
            std::string mostrado;
            int parrafos = 0;
            int nota = 0;
            while (x.siguiente(motivo) && !(nota == 0 && (x.cierra("table-cell") || x.cierra("covered-table-cell")))) {
                if (x.abre("annotation")) {
                    ++nota;
                } else if (x.cierra("annotation")) {
                    --nota;
                } else if (nota > 0) {
                    continue;
                } else if (x.abre("p") || x.abre("h")) {
                    if (parrafos++ > 0) {
                        mostrado += '\n';
                    }
                } else if (x.abre("s")) {
                    const long c = repeticiones(x.atributo("c"));
                    if (c > 1 << 16) {
                        motivo = "el libro está dañado: una celda de la fila " + std::to_string(hoja.numerofila()) +
                                 " pide " + std::to_string(c) + " espacios seguidos";
                        return false;
                    }
                    if (mostrado.size() <= largomaximo) {
                        mostrado.append(static_cast<std::size_t>(c), ' ');
                    }
                } else if (x.abre("tab")) {
                    mostrado += '\t';
                } else if (x.abre("line-break")) {
                    mostrado += '\n';
                } else if (x.estexto()) {
                    anadir(mostrado, x.texto());
                }
            }
            if (!motivo.empty()) {
                return false;
            }
            if (formula && tipo.empty() && mostrado.empty()) {
                motivo = sinvalor(columna, hoja.numerofila());
                return false;
            }
            std::string texto;
            if (tipo == "float" || tipo == "currency" || tipo == "percentage") {
                const std::string v(valor);
                if (const auto numero = leernumero(v)) {
                    const std::string g = general(*numero, v);
                    const int decimales = tipo == "percentage" ? -1 : decimalesmostrados(g, *numero, mostrado);
                    texto = redondeado(g, decimales, decimal);
                } else {
                    texto = std::move(mostrado);
                }
            } else if (tipo == "date") {
                const auto f = fechaiso(diavalor);
                texto = f ? textofecha(*f, hoja.esperiodo(columna)) : std::move(mostrado);
            } else if (tipo == "boolean") {
                texto = booleano == "true" || booleano == "1" ? "true" : "false";
            } else if (tipo == "string" && concadena) {
                texto = utf8(cadena);
            } else {
                texto = std::move(mostrado);
            }
            if (texto.empty()) {
                columna += std::min(veces, maximocolumnaslibro * 2L);
                continue;
            }
            if (veces > maximocolumnaslibro) {
                motivo = "la fila " + std::to_string(hoja.numerofila()) +
                         " de la hoja tiene datos más allá de la columna " + std::to_string(maximocolumnaslibro) +
                         ", la última que tiene una hoja de cálculo";
                return false;
            }
            for (long i = 0; i < veces; ++i) {
                if (!hoja.celda(columna++, texto, motivo)) {
                    return false;
                }
            }
        }
    }
    if (motivo.empty()) {
        motivo = "el libro está dañado: la parte «content.xml» termina antes de tiempo";
    }
    return false;
}

bool leerods(const archivozip &zip, char decimal, hojacsv &hoja, hojalibro &leida, std::string &motivo)
{
    std::string datos;
    if (zip.leer("mimetype", datos, motivo) == archivozip::lectura::mal) {
        return false;
    }
    if (!datos.empty() && datos != "application/vnd.oasis.opendocument.spreadsheet" &&
        datos != "application/vnd.oasis.opendocument.spreadsheet-template") {
        motivo = "el archivo es un documento de otro tipo («" + datos.substr(0, 80) +
                 "»), no una hoja de cálculo";
        return false;
    }
    // A password-protected document says so in its list of parts.
    if (zip.leer("META-INF/manifest.xml", datos, motivo) == archivozip::lectura::mal) {
        return false;
    }
    if (datos.find("encryption-data") != std::string::npos) {
        motivo = conclave;
        return false;
    }
    datos.clear();
    datos.shrink_to_fit();
    lectorxml x(zip, "content.xml", std::numeric_limits<std::uint64_t>::max());
    if (!x.existe()) {
        motivo = "el libro está dañado: le falta su contenido («content.xml»)";
        return false;
    }
    if (!x.abierta(motivo)) {
        return false;
    }
    // The styles that hide a sheet come before the sheets.
    std::set<std::string> ocultas;
    std::string estilo;
    std::vector<std::string> nombres;
    std::vector<std::size_t> condatos;
    std::optional<std::size_t> elegida;
    while (x.siguiente(motivo)) {
        if (x.abre("style")) {
            estilo = x.atributo("family") == "table" ? utf8(x.atributo("name")) : std::string();
        } else if (x.cierra("style")) {
            estilo.clear();
        } else if (x.abre("table-properties") && !estilo.empty() && x.atributo("display") == "false") {
            if (ocultas.size() > maximohojaslibro) {
                motivo = "el libro está dañado: tiene más de " + std::to_string(maximohojaslibro) + " estilos de hoja";
                return false;
            }
            ocultas.insert(estilo);
        } else if (x.abre("table")) {
            if (nombres.size() >= maximohojaslibro) {
                motivo = "el libro tiene más de " + std::to_string(maximohojaslibro) + " hojas: no se leyó";
                return false;
            }
            nombres.push_back(utf8(x.atributo("name")));
            const bool oculta = ocultas.count(utf8(x.atributo("style-name"))) > 0;
            if (!elegida && !oculta) {
                elegida = nombres.size() - 1;
                if (!leertablaods(x, hoja, decimal, motivo)) {
                    return false;
                }
                if (hoja.hubodatos()) {
                    break;
                }
            } else {
                // Read only to know whether it holds anything.
                hojacsv nada;
                std::string error;
                leertablaods(x, nada, decimal, error);
                if (nada.hubodatos()) {
                    condatos.push_back(nombres.size() - 1);
                }
            }
        }
    }
    if (!motivo.empty()) {
        return false;
    }
    if (nombres.empty()) {
        motivo = "el libro no tiene ninguna hoja";
        return false;
    }
    if (!elegida) {
        // Every sheet hidden: the first is read.
        elegida = 0;
        lectorxml y(zip, "content.xml", std::numeric_limits<std::uint64_t>::max());
        while (y.siguiente(motivo) && !y.abre("table")) {
        }
        if (!motivo.empty() || !leertablaods(y, hoja, decimal, motivo)) {
            return false;
        }
    }
    leida.nombre = nombres[*elegida];
    leida.saltadas = *elegida > 0;
    if (!hoja.hubodatos()) {
        std::vector<std::string> otras;
        for (const std::size_t i : condatos) {
            if (i != *elegida) {
                otras.push_back(nombres[i]);
            }
        }
        if (!otras.empty()) {
            motivo = hojavacia(leida.nombre, otras);
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<tipolibro> tipolibrode(std::string_view nombre)
{
    if (terminaen(nombre, ".xlsx")) {
        return tipolibro::xlsx;
    }
    if (terminaen(nombre, ".ods")) {
        return tipolibro::ods;
    }
    return std::nullopt;
}

namespace {

// A workbook kept as an OLE2 compound file: what a spreadsheet writes for an
// .xlsx saved with a password (its parts encrypted in "EncryptedPackage"),
// or an old .xls. `leer` gives the file's bytes from an offset.
template <typename Lector>
std::optional<std::string> compuesto(Lector leer)
{
    using namespace std::string_view_literals;
    char bloque[1 << 16];
    std::size_t n = leer(0, bloque, 8);
    if (n < 8 || std::string_view(bloque, 8) != "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv) {
        return std::nullopt;
    }
    // The name of the encrypted stream, as the directory writes it (UTF-16).
    std::string buscado;
    for (const char c : "EncryptedPackage"sv) {
        buscado += c;
        buscado += '\0';
    }
    std::string ventana;
    for (std::uint64_t desde = 0; (n = leer(desde, bloque, sizeof bloque)) > 0; desde += n) {
        ventana.append(bloque, n);
        if (ventana.find(buscado) != std::string::npos) {
            return std::string(conclave);
        }
        ventana.erase(0, ventana.size() - std::min(ventana.size(), buscado.size()));
    }
    return std::string("es un libro en el formato antiguo (.xls), no un .xlsx ni un .ods: abrilo en la hoja de "
                       "cálculo, guardalo como .xlsx, .ods o CSV UTF-8 y volvé a intentarlo");
}

bool leerabierto(archivozip &zip, tipolibro tipo, char decimal, hojacsv &hoja, hojalibro &leida,
                 std::string &motivo)
{
    // A workbook saved under the other kind's name is read as what it is.
    if (tipo == tipolibro::xlsx && !zip.tiene("[Content_Types].xml") && zip.tiene("content.xml")) {
        tipo = tipolibro::ods;
    } else if (tipo == tipolibro::ods && !zip.tiene("content.xml") && zip.tiene("[Content_Types].xml")) {
        tipo = tipolibro::xlsx;
    } else if (tipo == tipolibro::xlsx && !zip.tiene("[Content_Types].xml") && zip.tiene("META-INF/manifest.xml")) {
        // An .ods saved with a password keeps only its list of parts in the clear.
        tipo = tipolibro::ods;
    }
    const bool bien = tipo == tipolibro::xlsx ? leerxlsx(zip, decimal, hoja, leida, motivo)
                                              : leerods(zip, decimal, hoja, leida, motivo);
    return bien && hoja.terminar(motivo);
}

}  // namespace

bool leerlibrobytes(std::string_view bytes, tipolibro tipo, std::string &csv, std::string &motivo, char decimal,
                    hojalibro *hoja)
{
    csv.clear();
    motivo.clear();
    if (const auto cual = compuesto([bytes](std::uint64_t desde, char *destino, std::size_t cuanto) {
            const std::string_view parte = desde < bytes.size() ? bytes.substr(desde, cuanto) : std::string_view();
            std::copy(parte.begin(), parte.end(), destino);
            return parte.size();
        })) {
        motivo = *cual;
        return false;
    }
    archivozip zip;
    if (!zip.abrir(bytes, motivo)) {
        return false;
    }
    hojacsv tabla(csv);
    hojalibro leida;
    const bool bien = leerabierto(zip, tipo, decimal, tabla, leida, motivo);
    if (!bien) {
        csv.clear();
        csv.shrink_to_fit();
    } else if (hoja != nullptr) {
        *hoja = std::move(leida);
    }
    return bien;
}

namespace {

// Reads the workbook in the regular file `fd` from `desde` into `tabla`.
bool leerdescriptor(int fd, off_t desde, tipolibro tipo, hojacsv &tabla, std::string &motivo, char decimal,
                    hojalibro *hoja)
{
    if (const auto cual = compuesto([fd, desde](std::uint64_t donde, char *destino, std::size_t cuanto) {
            for (;;) {
                const ssize_t n = ::pread(fd, destino, cuanto, desde + static_cast<off_t>(donde));
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                return n < 0 ? std::size_t{0} : static_cast<std::size_t>(n);
            }
        })) {
        motivo = *cual;
        return false;
    }
    archivozip zip;
    if (!zip.abrirdescriptor(fd, desde, motivo)) {
        return false;
    }
    hojalibro leida;
    if (!leerabierto(zip, tipo, decimal, tabla, leida, motivo)) {
        return false;
    }
    if (hoja != nullptr) {
        *hoja = std::move(leida);
    }
    return true;
}

}  // namespace

int librotabla(int fd, tipolibro tipo, std::string &motivo, char decimal, std::string_view leidos, hojalibro *hoja)
{
    motivo.clear();
    // The workbook from where it begins: in a file, where the bytes already
    // taken were; else (standard input, a pipe) all of it kept first in an
    // unnamed temporary file, as it is, for the archive's index is at its end.
    struct stat datos {};
    off_t desde = -1;
    if (::fstat(fd, &datos) == 0 && S_ISREG(datos.st_mode)) {
        const off_t donde = ::lseek(fd, 0, SEEK_CUR);
        if (donde >= static_cast<off_t>(leidos.size())) {
            desde = donde - static_cast<off_t>(leidos.size());
        }
    }
    int copia = -1;
    if (desde < 0) {
        copia = copiarentrada(-1, motivo);
        if (copia < 0) {
            return -1;
        }
        const auto guardar = [&](const char *bytes, std::size_t largo) {
            for (std::size_t hecho = 0; hecho < largo;) {
                const ssize_t e = ::write(copia, bytes + hecho, largo - hecho);
                if (e < 0 && errno == EINTR) {
                    continue;
                }
                if (e <= 0) {
                    motivo = "no se pudo guardar el libro en un archivo temporal: " + motivoerror(errno);
                    return false;
                }
                hecho += static_cast<std::size_t>(e);
            }
            return true;
        };
        bool bien = guardar(leidos.data(), leidos.size());
        char bloque[1 << 16];
        while (bien) {
            const ssize_t n = ::read(fd, bloque, sizeof bloque);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                motivo = motivoerror(errno);
                bien = false;
            } else if (n == 0) {
                break;
            } else {
                bien = guardar(bloque, static_cast<std::size_t>(n));
            }
        }
        if (!bien) {
            ::close(copia);
            return -1;
        }
        fd = copia;
        desde = 0;
    }
    const int salida = copiarentrada(-1, motivo);
    bool bien = salida >= 0;
    if (bien) {
        hojacsv tabla(salida);
        bien = leerdescriptor(fd, desde, tipo, tabla, motivo, decimal, hoja);
    }
    if (copia >= 0) {
        ::close(copia);
    }
    if (!bien) {
        if (salida >= 0) {
            ::close(salida);
        }
        return -1;
    }
    ::lseek(salida, 0, SEEK_SET);
    return salida;
}

bool leerlibro(const std::string &ruta, tipolibro tipo, std::string &csv, std::string &motivo, char decimal,
               hojalibro *hoja)
{
    csv.clear();
    motivo.clear();
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        motivo = motivoerror(errno);
        return false;
    }
    hojacsv tabla(csv);
    const bool bien = leerdescriptor(fd, 0, tipo, tabla, motivo, decimal, hoja);
    ::close(fd);
    if (!bien) {
        csv.clear();
        csv.shrink_to_fit();
    }
    return bien;
}

int archivocontexto(std::string_view texto, std::string &motivo)
{
    const int fd = ::memfd_create("planilla", MFD_CLOEXEC);
    if (fd < 0) {
        motivo = "no se puede guardar la tabla en memoria: " + motivoerror(errno);
        return -1;
    }
    std::size_t escritos = 0;
    while (escritos < texto.size()) {
        const ssize_t n = ::write(fd, texto.data() + escritos, texto.size() - escritos);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            motivo = "no se puede guardar la tabla en memoria: " + motivoerror(errno);
            ::close(fd);
            return -1;
        }
        escritos += static_cast<std::size_t>(n);
    }
    ::lseek(fd, 0, SEEK_SET);
    return fd;
}

}  // namespace liquidar
