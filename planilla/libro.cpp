#include "planilla/libro.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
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
                         ? "el libro está protegido con contraseña: guardalo sin contraseña y volvé a intentarlo"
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

QStringView atributo(const QXmlStreamAttributes &atributos, QStringView nombre)
{
    for (const QXmlStreamAttribute &a : atributos) {
        if (a.name() == nombre) {
            return a.value();
        }
    }
    return {};
}

bool tieneatributo(const QXmlStreamAttributes &atributos, QStringView nombre)
{
    for (const QXmlStreamAttribute &a : atributos) {
        if (a.name() == nombre) {
            return true;
        }
    }
    return false;
}

class lectorxml {
public:
    lectorxml(const std::string &datos, std::string parte)
        : bytes_(QByteArray::fromRawData(datos.data(), static_cast<qsizetype>(datos.size()))), x_(bytes_),
          parte_(std::move(parte))
    {
    }

    // The next start or end of an element, or text; false at the end of the
    // part or on an error (then `motivo` is not empty).
    bool siguiente(std::string &motivo)
    {
        for (;;) {
            const QXmlStreamReader::TokenType t = x_.readNext();
            switch (t) {
            case QXmlStreamReader::StartElement:
                atributos_ = x_.attributes();
                return true;
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::Characters:
                return true;
            case QXmlStreamReader::DTD:
                motivo = "la parte «" + parte_ +
                         "» del libro declara un DTD, que ningún libro lleva: no se lee (podría expandirse sin fin)";
                return false;
            case QXmlStreamReader::EntityReference:
                motivo = "la parte «" + parte_ + "» del libro usa entidades que no se conocen: no se lee";
                return false;
            case QXmlStreamReader::Invalid:
                motivo = "el libro está dañado: la parte «" + parte_ + "» no es XML válido (línea " +
                         std::to_string(x_.lineNumber()) + ")";
                return false;
            case QXmlStreamReader::EndDocument:
                return false;
            default:
                break;
            }
        }
    }

    bool abre() const { return x_.isStartElement(); }
    bool cierra() const { return x_.isEndElement(); }
    bool abre(QStringView nombre) const { return x_.isStartElement() && x_.name() == nombre; }
    bool cierra(QStringView nombre) const { return x_.isEndElement() && x_.name() == nombre; }
    bool estexto() const { return x_.isCharacters(); }
    QStringView texto() const { return x_.text(); }
    QStringView nombre() const { return x_.name(); }

    // The attributes of the element last opened, valid until the next opens.
    const QXmlStreamAttributes &atributos() const { return atributos_; }

    // The attribute of the element last opened with that local name, whatever
    // its namespace; empty when it has none.
    QStringView atributo(QStringView nombre) const { return liquidar::atributo(atributos_, nombre); }
    bool tieneatributo(QStringView nombre) const { return liquidar::tieneatributo(atributos_, nombre); }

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

private:
    QByteArray bytes_;
    QXmlStreamReader x_;
    std::string parte_;
    QXmlStreamAttributes atributos_;
};

std::string utf8(QStringView texto)
{
    return texto.toUtf8().toStdString();
}

// ---------------------------------------------------------------------------
// Numbers and dates as the user sees them

// `valor` with at most 15 significant digits (what a spreadsheet shows of a
// number in its general format: 0.1+0.2 is 0.3), or rounded to `decimales`
// places when the cell's format fixes them (half away from zero, as shown),
// with `decimal` as its mark.
std::string textonumero(double valor, int decimales, char decimal)
{
    std::string g = calculo::textodouble(valor, calculo::formatonumeros{'.'});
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
// The CSV table written as the sheet is read, row after row.

class hojacsv {
public:
    explicit hojacsv(std::string &texto) : texto_(texto) { texto_.clear(); }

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
        columna_ = -1;
        return true;
    }
    long numerofila() const { return fila_; }

    // A cell of the row begun, at `columna` (from 0), to the right of the last.
    bool celda(long columna, std::string texto, std::string &motivo)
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
        tamano_ += texto.size() + 3;
        if (tamano_ > maximotextolibro) {
            motivo = "la fila " + std::to_string(fila_) + " de la hoja ocupa más de " + mib(maximotextolibro) +
                     ": es más grande que cualquier planilla de personal; no se leyó";
            return false;
        }
        celdas_.emplace_back(columna, std::move(texto));
        return true;
    }

    // Whether column `columna` is headed `periodo`.
    bool esperiodo(long columna) const { return columna == periodo_; }

    // Ends the row begun, written `veces` times (a row the sheet repeats).
    bool finfila(long veces, std::string &motivo)
    {
        if (celdas_.empty()) {
            // Empty rows: blank lines, if another row follows.
            fila_ = std::min(fila_ + veces - 1, 2 * maximofilaslibro);
            return true;
        }
        if (veces > maximofilaslibro || fila_ + veces - 1 > maximofilaslibro) {
            motivo = "la hoja tiene datos más allá de la fila " + std::to_string(maximofilaslibro) +
                     ", la última que tiene una hoja de cálculo";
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
        linea += '\n';
        if (!encabezado_) {
            encabezado_ = true;
            for (const auto &[donde, texto] : celdas_) {
                if (calculo::recortar(texto) == "periodo") {
                    periodo_ = donde;
                }
            }
        }
        // The rows before, empty, become blank lines; the first row is row 1.
        const long blancas = fila_ - escritas_ - 1;
        const auto total = static_cast<std::uint64_t>(texto_.size()) + static_cast<std::uint64_t>(blancas) +
                           static_cast<std::uint64_t>(linea.size()) * static_cast<std::uint64_t>(veces);
        if (total > maximotextolibro) {
            motivo = "la hoja ocupa más de " + mib(maximotextolibro) +
                     " escrita como tabla: es más grande que cualquier planilla de personal; no se leyó";
            return false;
        }
        texto_.append(static_cast<std::size_t>(blancas), '\n');
        for (long i = 0; i < veces; ++i) {
            texto_ += linea;
        }
        escritas_ = fila_ + veces - 1;
        fila_ = escritas_;
        return true;
    }

private:
    std::string &texto_;
    std::vector<std::pair<long, std::string>> celdas_;
    long fila_ = 0;      // the row begun
    long escritas_ = 0;  // the last row written
    long columna_ = -1;  // the last cell's column in the row begun
    std::size_t tamano_ = 0;  // the bytes of the row begun
    bool encabezado_ = false;
    long periodo_ = -1;
};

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
    std::string datos;
    const std::string nombre = relacionesde(parte);
    const auto r = zip.leer(nombre, datos, motivo);
    if (r == archivozip::lectura::mal) {
        return false;
    }
    if (r == archivozip::lectura::falta) {
        return true;
    }
    lectorxml x(datos, nombre);
    while (x.siguiente(motivo)) {
        if (x.abre(u"Relationship")) {
            if (x.atributo(u"TargetMode") == u"External") {
                continue;
            }
            lista.push_back({utf8(x.atributo(u"Id")), utf8(x.atributo(u"Type")),
                             resolver(carpetade(parte), utf8(x.atributo(u"Target")))});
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

long aentero(QStringView t, long maximo)
{
    long v = 0;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9') {
            return -1;
        }
        v = v * 10 + (c.unicode() - u'0');
        if (v > maximo) {
            return maximo + 1;
        }
    }
    return t.isEmpty() ? -1 : v;
}

bool leerestilos(const archivozip &zip, const std::string &nombre, std::vector<formatonumero> &formatos,
                 std::string &motivo)
{
    std::string datos;
    const auto r = zip.leer(nombre, datos, motivo);
    if (r != archivozip::lectura::bien) {
        return r == archivozip::lectura::falta;
    }
    std::map<long, formatonumero> propios;
    lectorxml x(datos, nombre);
    bool encelda = false;
    while (x.siguiente(motivo)) {
        if (x.abre(u"numFmt")) {
            propios[aentero(x.atributo(u"numFmtId"), 1 << 20)] = formatodecodigo(x.atributo(u"formatCode"));
        } else if (x.abre(u"cellXfs")) {
            encelda = true;
        } else if (x.cierra(u"cellXfs")) {
            encelda = false;
        } else if (encelda && x.abre(u"xf")) {
            const long id = aentero(x.atributo(u"numFmtId"), 1 << 20);
            const auto propio = propios.find(id);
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
bool leertextorico(lectorxml &x, QStringView fin, std::string &texto, std::string &motivo)
{
    int fonetica = 0;
    bool ent = false;
    while (x.siguiente(motivo)) {
        if (x.cierra(fin)) {
            return true;
        }
        if (x.abre(u"rPh")) {
            ++fonetica;
        } else if (x.cierra(u"rPh")) {
            --fonetica;
        } else if (x.abre(u"t")) {
            ent = true;
        } else if (x.cierra(u"t")) {
            ent = false;
        } else if (ent && fonetica == 0 && x.estexto()) {
            texto += utf8(x.texto());
            if (texto.size() > maximotextolibro) {
                motivo = "la hoja tiene un texto de más de " + mib(maximotextolibro) + ": no se leyó";
                return false;
            }
        }
    }
    if (motivo.empty()) {
        motivo = "el libro está dañado: la parte «" + x.parte() + "» termina antes de tiempo";
    }
    return false;
}

bool leercadenas(const archivozip &zip, const std::string &nombre, cadenas &c, std::string &motivo)
{
    std::string datos;
    const auto r = zip.leer(nombre, datos, motivo);
    if (r != archivozip::lectura::bien) {
        return r == archivozip::lectura::falta;
    }
    lectorxml x(datos, nombre);
    while (x.siguiente(motivo)) {
        if (x.abre(u"si")) {
            const std::size_t desde = c.texto.size();
            if (!leertextorico(x, u"si", c.texto, motivo)) {
                return false;
            }
            if (c.texto.size() > maximotextolibro) {
                motivo = "los textos de la hoja ocupan más de " + mib(maximotextolibro) + ": no se leyó";
                return false;
            }
            c.donde.emplace_back(desde, c.texto.size() - desde);
        }
    }
    return motivo.empty();
}

// A cell reference such as "B7": its column from 0 and its row from 1.
bool leerreferencia(QStringView ref, long &columna, long &fila)
{
    qsizetype i = 0;
    long c = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (c > maximocolumnaslibro) {
            return false;
        }
        ++i;
    }
    if (i == 0) {
        return false;
    }
    const long f = aentero(ref.mid(i), maximofilaslibro);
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
    std::string datos;
    const auto r = zip.leer(nombre, datos, motivo);
    if (r == archivozip::lectura::falta) {
        motivo = "el libro está dañado: falta su primera hoja («" + nombre + "»)";
    }
    if (r != archivozip::lectura::bien) {
        return false;
    }
    lectorxml x(datos, nombre);
    const auto danado = [&](const std::string &que) {
        motivo = "el libro está dañado: " + que + " en la fila " + std::to_string(hoja.numerofila()) + " de la hoja";
        return false;
    };
    bool enfila = false;
    long columna = -1;
    while (x.siguiente(motivo)) {
        if (x.abre(u"row")) {
            long numero = hoja.numerofila() + 1;
            if (x.tieneatributo(u"r")) {
                numero = aentero(x.atributo(u"r"), maximofilaslibro);
                if (numero < 1 || numero > maximofilaslibro) {
                    motivo = "el libro está dañado: una fila de la hoja tiene el número «" +
                             utf8(x.atributo(u"r").left(20)) + "»";
                    return false;
                }
            }
            if (!hoja.fila(numero, motivo)) {
                return false;
            }
            enfila = true;
            columna = -1;
        } else if (x.cierra(u"row")) {
            if (!hoja.finfila(1, motivo)) {
                return false;
            }
            enfila = false;
        } else if (x.abre(u"c")) {
            if (!enfila) {
                return danado("una celda fuera de una fila");
            }
            if (x.tieneatributo(u"r")) {
                long fila = 0;
                if (!leerreferencia(x.atributo(u"r"), columna, fila)) {
                    return danado("la celda «" + utf8(x.atributo(u"r").left(20)) + "» no es una referencia válida");
                }
                if (fila != hoja.numerofila()) {
                    return danado("la celda «" + utf8(x.atributo(u"r").left(20)) + "» no es de su fila");
                }
            } else {
                ++columna;
            }
            const QString tipo = x.atributo(u"t").toString();
            long estilo = 0;
            if (x.tieneatributo(u"s")) {
                estilo = aentero(x.atributo(u"s"), 1 << 20);  // one that does not exist: general
            }
            // The cell's value: <v> (a formula's cached value included) or
            // an inline string; the formula itself is not read.
            std::string valor;
            bool envalor = false;
            bool formula = false;
            while (x.siguiente(motivo) && !x.cierra(u"c")) {
                if (x.abre(u"v")) {
                    envalor = true;
                } else if (x.cierra(u"v")) {
                    envalor = false;
                } else if (envalor && x.estexto()) {
                    valor += utf8(x.texto());
                } else if (x.abre(u"is")) {
                    if (!leertextorico(x, u"is", valor, motivo)) {
                        return false;
                    }
                } else if (x.abre(u"f")) {
                    formula = true;
                    if (!x.saltar(motivo)) {
                        break;
                    }
                }
                if (valor.size() > maximotextolibro) {
                    motivo = "la hoja tiene un texto de más de " + mib(maximotextolibro) + ": no se leyó";
                    return false;
                }
            }
            if (!motivo.empty()) {
                return false;
            }
            if (formula && calculo::recortar(valor).empty() && tipo != u"str") {
                motivo = sinvalor(columna, hoja.numerofila());
                return false;
            }
            std::string texto;
            if (tipo == u"s") {
                const long i = aentero(QString::fromStdString(valor).trimmed(), 1L << 40);
                if (i < 0 || static_cast<std::size_t>(i) >= compartidas.donde.size()) {
                    return danado("una celda remite a un texto que no existe");
                }
                const auto [desde, largo] = compartidas.donde[static_cast<std::size_t>(i)];
                texto = compartidas.texto.substr(desde, largo);
            } else if (tipo == u"inlineStr" || tipo == u"str" || tipo == u"e") {
                texto = std::move(valor);
            } else if (tipo == u"b") {
                const std::string_view v = calculo::recortar(valor);
                texto = v.empty() ? std::string() : (v == "1" || v == "true" ? "true" : "false");
            } else if (tipo == u"d") {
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
                texto = f ? textofecha(*f, hoja.esperiodo(columna)) : textonumero(*numero, formato.decimales, decimal);
            } else {
                texto = std::move(valor);
            }
            if (!hoja.celda(columna, std::move(texto), motivo)) {
                return false;
            }
        } else if (x.cierra(u"sheetData")) {
            break;
        }
    }
    if (!motivo.empty()) {
        return false;
    }
    if (enfila) {
        motivo = "el libro está dañado: la parte «" + nombre + "» termina antes de tiempo";
        return false;
    }
    return true;
}

bool leerxlsx(const archivozip &zip, char decimal, std::string &csv, std::string &motivo)
{
    std::vector<relacion> raiz;
    if (!leerrelaciones(zip, "", raiz, motivo)) {
        return false;
    }
    const std::string libro = destinodetipo(raiz, "/officeDocument", "xl/workbook.xml");
    std::string datos;
    const auto r = zip.leer(libro, datos, motivo);
    if (r == archivozip::lectura::falta) {
        motivo = "el libro está dañado: le falta su índice de hojas («" + libro + "»)";
    }
    if (r != archivozip::lectura::bien) {
        return false;
    }
    std::string primera;
    bool desde1904 = false;
    {
        lectorxml x(datos, libro);
        while (x.siguiente(motivo)) {
            if (x.abre(u"workbookPr")) {
                const QStringView v = x.atributo(u"date1904");
                desde1904 = v == u"1" || v == u"true";
            } else if (x.abre(u"sheet") && primera.empty()) {
                primera = utf8(x.atributo(u"id"));
                if (primera.empty()) {
                    motivo = "el libro está dañado: su primera hoja no dice dónde está";
                    return false;
                }
            }
        }
        if (!motivo.empty()) {
            return false;
        }
    }
    if (primera.empty()) {
        motivo = "el libro no tiene ninguna hoja";
        return false;
    }
    std::vector<relacion> relaciones;
    if (!leerrelaciones(zip, libro, relaciones, motivo)) {
        return false;
    }
    std::string hojaparte;
    for (const relacion &rel : relaciones) {
        if (rel.id == primera) {
            hojaparte = rel.destino;
        }
    }
    if (hojaparte.empty()) {
        motivo = "el libro está dañado: no dice dónde está su primera hoja";
        return false;
    }
    datos.clear();
    datos.shrink_to_fit();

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
    hojacsv hoja(csv);
    return leerhojaxlsx(zip, hojaparte, compartidas, formatos, desde1904, decimal, hoja, motivo);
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
int decimalesmostrados(double valor, std::string_view mostrado)
{
    const std::string buscadas = cifrasde(mostrado);
    if (buscadas.empty() && valor != 0) {
        return -1;
    }
    for (int d = 0; d <= 15; ++d) {
        if (cifrasde(textonumero(valor, d, '.')) == buscadas) {
            // A number shown with fewer digits than it has is shown rounded.
            return d;
        }
    }
    return -1;
}

// How many times an .ods repeats a row or a cell; at least 1.
long repeticiones(QStringView t)
{
    if (t.isEmpty()) {
        return 1;
    }
    const long v = aentero(t, 1L << 40);
    return v < 1 ? 1 : v;
}

bool leerods(const archivozip &zip, char decimal, std::string &csv, std::string &motivo)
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
    const auto r = zip.leer("content.xml", datos, motivo);
    if (r == archivozip::lectura::falta) {
        motivo = "el libro está dañado: le falta su contenido («content.xml»)";
    }
    if (r != archivozip::lectura::bien) {
        return false;
    }
    hojacsv hoja(csv);
    lectorxml x(datos, "content.xml");
    bool entabla = false;
    bool hubotabla = false;
    long columna = 0;       // the next cell's column
    long filasrepetidas = 1;
    while (x.siguiente(motivo)) {
        if (!entabla) {
            if (x.abre(u"table")) {
                entabla = true;
                hubotabla = true;
            }
            continue;
        }
        if (x.cierra(u"table")) {
            break;
        }
        if (x.abre(u"table-row")) {
            if (!hoja.fila(hoja.numerofila() + 1, motivo)) {
                return false;
            }
            filasrepetidas = repeticiones(x.atributo(u"number-rows-repeated"));
            columna = 0;
        } else if (x.cierra(u"table-row")) {
            if (!hoja.finfila(filasrepetidas, motivo)) {
                return false;
            }
        } else if (x.abre(u"table-cell") || x.abre(u"covered-table-cell")) {
            // The cell's attributes, kept while its paragraphs are read.
            const QXmlStreamAttributes celda = x.atributos();
            const long veces = repeticiones(atributo(celda, u"number-columns-repeated"));
            const QStringView tipo = atributo(celda, u"value-type");
            const QStringView valor = atributo(celda, u"value");
            const QStringView diavalor = atributo(celda, u"date-value");
            const QStringView booleano = atributo(celda, u"boolean-value");
            const QStringView cadena = atributo(celda, u"string-value");
            const bool concadena = tieneatributo(celda, u"string-value");
            const bool formula = tieneatributo(celda, u"formula");
            // The text the cell shows: its paragraphs, one a line.
            std::string mostrado;
            int parrafos = 0;
            int nota = 0;
            while (x.siguiente(motivo) && !(nota == 0 && (x.cierra(u"table-cell") || x.cierra(u"covered-table-cell")))) {
                if (x.abre(u"annotation")) {
                    ++nota;
                } else if (x.cierra(u"annotation")) {
                    --nota;
                } else if (nota > 0) {
                    continue;
                } else if (x.abre(u"p") || x.abre(u"h")) {
                    if (parrafos++ > 0) {
                        mostrado += '\n';
                    }
                } else if (x.abre(u"s")) {
                    const long c = repeticiones(x.atributo(u"c"));
                    if (c > 1 << 16) {
                        motivo = "el libro está dañado: una celda de la fila " + std::to_string(hoja.numerofila()) +
                                 " pide " + std::to_string(c) + " espacios seguidos";
                        return false;
                    }
                    mostrado.append(static_cast<std::size_t>(c), ' ');
                } else if (x.abre(u"tab")) {
                    mostrado += '\t';
                } else if (x.abre(u"line-break")) {
                    mostrado += '\n';
                } else if (x.estexto()) {
                    mostrado += utf8(x.texto());
                }
                if (mostrado.size() > maximotextolibro) {
                    motivo = "la hoja tiene un texto de más de " + mib(maximotextolibro) + ": no se leyó";
                    return false;
                }
            }
            if (!motivo.empty()) {
                return false;
            }
            if (formula && tipo.isEmpty() && mostrado.empty()) {
                motivo = sinvalor(columna, hoja.numerofila());
                return false;
            }
            std::string texto;
            if (tipo == u"float" || tipo == u"currency" || tipo == u"percentage") {
                const std::string v = valor.toString().toStdString();
                if (const auto numero = leernumero(v)) {
                    const int decimales = tipo == u"percentage" ? -1 : decimalesmostrados(*numero, mostrado);
                    texto = textonumero(*numero, decimales, decimal);
                } else {
                    texto = std::move(mostrado);
                }
            } else if (tipo == u"date") {
                const auto f = fechaiso(diavalor.toString().toStdString());
                texto = f ? textofecha(*f, hoja.esperiodo(columna)) : std::move(mostrado);
            } else if (tipo == u"boolean") {
                texto = booleano == u"true" || booleano == u"1" ? "true" : "false";
            } else if (tipo == u"string" && concadena) {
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
    if (!motivo.empty()) {
        return false;
    }
    if (!hubotabla) {
        motivo = "el libro no tiene ninguna hoja";
        return false;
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

bool leerlibrobytes(std::string_view bytes, tipolibro tipo, std::string &csv, std::string &motivo, char decimal)
{
    csv.clear();
    motivo.clear();
    archivozip zip;
    if (!zip.abrir(bytes, motivo)) {
        return false;
    }
    // A workbook saved under the other kind's name is read as what it is.
    if (tipo == tipolibro::xlsx && !zip.tiene("[Content_Types].xml") && zip.tiene("content.xml")) {
        tipo = tipolibro::ods;
    } else if (tipo == tipolibro::ods && !zip.tiene("content.xml") && zip.tiene("[Content_Types].xml")) {
        tipo = tipolibro::xlsx;
    }
    const bool bien = tipo == tipolibro::xlsx ? leerxlsx(zip, decimal, csv, motivo) : leerods(zip, decimal, csv, motivo);
    if (!bien) {
        csv.clear();
        csv.shrink_to_fit();
    }
    return bien;
}

bool leerlibrodescriptor(int fd, tipolibro tipo, std::string &csv, std::string &motivo, char decimal,
                         std::string_view leidos)
{
    std::string bytes(leidos);
    char bloque[1 << 16];
    for (;;) {
        const ssize_t leidos = ::read(fd, bloque, sizeof bloque);
        if (leidos < 0) {
            if (errno == EINTR) {
                continue;
            }
            motivo = motivoerror(errno);
            return false;
        }
        if (leidos == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(leidos) > maximoarchivolibro) {
            motivo = "el archivo ocupa más de " + mib(maximoarchivolibro) +
                     ": es más grande que cualquier planilla de personal; no se leyó";
            return false;
        }
        bytes.append(bloque, static_cast<std::size_t>(leidos));
    }
    return leerlibrobytes(bytes, tipo, csv, motivo, decimal);
}

bool leerlibro(const std::string &ruta, tipolibro tipo, std::string &csv, std::string &motivo, char decimal)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        motivo = motivoerror(errno);
        return false;
    }
    const bool bien = leerlibrodescriptor(fd, tipo, csv, motivo, decimal);
    ::close(fd);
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
