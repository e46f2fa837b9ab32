/*
 * Holds a staff spreadsheet as rows of raw cells, each carrying its computed receipt totals or an
 * error message. The file may be CSV, JSONL, or the first visible sheet of an XLSX or ODS workbook
 * read as a CSV table. abrir reads every row, notes the file's byte order mark, line ending and
 * separator, and computes each row through calcular, which reads the cells back into datosingreso
 * (datos, leer) and runs calculo::calcular with the locale's number format and a date fixed when
 * the document was built. celdasde and fila rebuild a row's cells from edited data; this can add
 * columns to columnas_, which all rows share. contenido serializes the table, and guardar writes
 * it, converting between formats through a second documentoplanilla.
 */
#include "entrada/documentoplanilla.h"

#include <cstdint>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>

#include "archivos/archivoentero.h"
#include "archivos/celdacsv.h"
#include "calculo/claves.h"
#include "calculo/lectura.h"
#include "entrada/datosguardados.h"
#include "linea/entradajson.h"
#include "planilla/entradacsv.h"
#include "planilla/libro.h"
#include "planilla/lectorlineas.h"
#include "planilla/salidacsv.h"
#include "regional/regional.h"

namespace planillas {

namespace {

// The view borrows the array's bytes, so it is valid only while `b` lives unchanged.
std::string_view vista(const QByteArray &b) { return {b.constData(), static_cast<std::size_t>(b.size())}; }

// Rows read between two reports of the progress.
constexpr long filasporaviso = 500;

// Looks at the start of the file: a byte order mark, whether its first line
// ends in CR LF, and the separator that line uses.
void mirarcomienzo(const QString &ruta, bool &bom, bool &crlf, char &separador)
{
    // Reads at most 64 KiB. When the file cannot be opened, `bom` and `crlf` are false and
    // `separador` keeps its value. `crlf` needs the first LF to be preceded by a CR, and when
    // there is no LF in the chunk the whole chunk counts as the first line.
    QFile archivo(ruta);
    bom = false;
    crlf = false;
    if (!archivo.open(QIODevice::ReadOnly)) {
        return;
    }
    QByteArray inicio = archivo.read(1 << 16);
    bom = inicio.startsWith("\xEF\xBB\xBF");
    const qsizetype fin = inicio.indexOf('\n');
    crlf = fin > 0 && inicio.at(fin - 1) == '\r';
    separador = liquidar::separadorde(vista(inicio.left(fin < 0 ? inicio.size() : fin)));
}

// The texts of the row in the window: the basis, and the position or the hours.
std::string cargohoras(const calculo::datosingreso &d)
{
    // For a position, the code followed by its name when there is one; for hours, the typed number
    // of hours; with no basis, empty.
    switch (d.base) {
    case calculo::basecalculo::cargo:
        return d.cargox.empty() ? d.codigocargo : d.codigocargo + " " + d.cargox;
    case calculo::basecalculo::horasmedio:
        return d.numerohorasmed;
    case calculo::basecalculo::horassup:
        return d.numerohorassup;
    case calculo::basecalculo::ninguna:
        break;
    }
    return {};
}

}  // namespace

std::optional<formatoplanilla> formatodenombre(const QString &ruta)
{
    // The suffix is compared in lower case, so "Datos.CSV" is CSV; ".json" counts as JSONL here,
    // and any other suffix gives nothing.
    const QString sufijo = QFileInfo(ruta).suffix().toLower();
    if (sufijo == QLatin1String("csv")) {
        return formatoplanilla::csv;
    }
    if (sufijo == QLatin1String("jsonl") || sufijo == QLatin1String("json")) {
        return formatoplanilla::jsonl;
    }
    if (sufijo == QLatin1String("xlsx")) {
        return formatoplanilla::xlsx;
    }
    if (sufijo == QLatin1String("ods")) {
        return formatoplanilla::ods;
    }
    return std::nullopt;
}

bool esplanilla(const QString &ruta)
{
    const auto formato = formatodenombre(ruta);
    if (!formato) {
        return false;
    }
    // CSV, JSONL, XLSX and ODS always count as spreadsheets; only a .json file goes on to the line
    // count below.
    if (!QFileInfo(ruta).suffix().toLower().startsWith(QLatin1String("json")) ||
        QFileInfo(ruta).suffix().toLower() == QLatin1String("jsonl")) {
        return true;
    }
    // A .json file: the saved data of one teacher holds one line of data.
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        return false;
    }
    int lineas = 0;
    // Counting stops at two non-blank lines, since one is enough to tell the single-object file
    // apart from a list; a .json that cannot be opened is not a spreadsheet.
    while (!archivo.atEnd() && lineas < 2) {
        const QByteArray linea = archivo.readLine(1 << 20);
        if (!liquidar::lineaenblanco(vista(linea.trimmed()))) {
            ++lineas;
        }
    }
    return lineas > 1;
}

documentoplanilla::documentoplanilla()
{
    // The system locale decides the number format and the date text used by every calculation of
    // this document.
    const QLocale locale;
    numeros_ = regional::formato(locale);
    const std::string fecha = regional::fechahora(locale, QDateTime::currentDateTime());
    // The date is taken once and the lambda holds a copy, so every row computed by this document
    // shows the same date.
    reloj_ = [fecha] { return fecha; };
}

// `avance`, when given, is called with the count of rows read every 500 rows, and a false answer
// cancels with "Cancelado". The document's fields are assigned only after the whole file has been
// read, so any failure leaves the open document as it was.
bool documentoplanilla::abrir(const QString &ruta, QString &motivo, const std::function<bool(long)> &avance)
{
    const auto formato = formatodenombre(ruta);
    if (!formato) {
        motivo = QStringLiteral("«%1» no es una planilla: se leen archivos .csv, .jsonl, .xlsx y .ods").arg(ruta);
        return false;
    }
    const bool libro = *formato == formatoplanilla::xlsx || *formato == formatoplanilla::ods;
    liquidar::lectorlineas lineas;
    std::string razon;
    if (libro) {
        // The first sheet that is not hidden as the CSV table the user sees,
        // read as any other.
        const auto tipo = *formato == formatoplanilla::xlsx ? liquidar::tipolibro::xlsx : liquidar::tipolibro::ods;
        int descriptor = -1;
        // `descriptor` is assigned only when the workbook opened. librotabla turns the workbook
        // behind the reader's descriptor into a CSV table, using the locale's decimal separator,
        // and the reader then takes the new descriptor over.
        if (!lineas.abrir(QFile::encodeName(ruta).toStdString(), razon) ||
            (descriptor = liquidar::librotabla(lineas.descriptor(), tipo, razon, numeros_.decimal)) < 0) {
            motivo = QStringLiteral("No se pudo leer el libro «%1»: %2").arg(ruta, QString::fromStdString(razon));
            return false;
        }
        lineas.tomar(descriptor);
    } else if (!lineas.abrir(QFile::encodeName(ruta).toStdString(), razon)) {
        motivo = QStringLiteral("No se pudo abrir «%1»: %2").arg(ruta, QString::fromStdString(razon));
        return false;
    }
    std::vector<filaplanilla> filas;
    liquidar::columnascsv columnas;
    long leidas = 0;
    // Counts every row; for example, the 500th row calls avance(500), and without `avance` reading
    // never stops.
    const auto seguir = [&] { return !avance || ++leidas % filasporaviso != 0 || avance(leidas); };
    if (*formato != formatoplanilla::jsonl) {
        liquidar::lectorcsv csv(lineas);
        if (!csv.leerencabezado(razon)) {
            motivo = QStringLiteral("No se pudo abrir «%1»: %2").arg(ruta, QString::fromStdString(razon));
            return false;
        }
        columnas = csv.columnas();
        const liquidar::filacsv *f = nullptr;
        while (csv.siguiente(f)) {
            // Blank rows are dropped, but a malformed row is kept, marked as broken, with the
            // reader's message, so it still shows in the table.
            if (f->mala.empty() && liquidar::filaenblanco(f->celdas)) {
                continue;
            }
            filaplanilla fila;
            fila.numero = f->numero;
            fila.celdas.assign(f->celdas.begin(), f->celdas.end());
            if (!f->mala.empty()) {
                fila.error = true;
                fila.rota = true;
                fila.mensaje = f->mala;
            }
            filas.push_back(std::move(fila));
            if (!seguir()) {
                motivo = QStringLiteral("Cancelado");
                return false;
            }
        }
    } else {
        std::string_view linea;
        while (lineas.siguiente(linea)) {
            if (liquidar::lineaenblanco(linea)) {
                continue;
            }
            filaplanilla fila;
            // Each non-blank line is a one-cell row numbered by its line in the file.
            fila.numero = lineas.numerolinea();
            fila.celdas.emplace_back(linea);
            // A line too long to read is kept as an empty broken row rather than dropped.
            if (lineas.demasiadolarga()) {
                fila.celdas.front().clear();
                fila.error = true;
                fila.rota = true;
                fila.mensaje = "la línea es demasiado larga";
            }
            filas.push_back(std::move(fila));
            if (!seguir()) {
                motivo = QStringLiteral("Cancelado");
                return false;
            }
        }
    }
    // A read error reported only after the loop still fails the whole open.
    if (!lineas.error().empty()) {
        motivo = QStringLiteral("No se pudo leer «%1»: %2").arg(ruta, QString::fromStdString(lineas.error()));
        return false;
    }
    ruta_ = ruta;
    formato_ = *formato;
    columnas_ = std::move(columnas);
    // mirarcomienzo would reopen the workbook's file itself, so a workbook instead takes no byte
    // order mark, LF line endings and the locale's CSV separator.
    if (libro) {
        // Saved as a CSV table under the user's locale, as liquidar writes one.
        bom_ = false;
        crlf_ = false;
        columnas_.separador = liquidar::separadorcsv(numeros_);
    } else {
        mirarcomienzo(ruta, bom_, crlf_, columnas_.separador);
    }
    filas_ = std::move(filas);
    // Identity is shown when the CSV header names identity columns, or when any row read through
    // calcular gives a period, personnel number, CUIL or school.
    identidad_ = formato_ != formatoplanilla::jsonl && liquidar::nombraidentidad(columnas_);
    for (filaplanilla &f : filas_) {
        calcular(f);
        identidad_ = identidad_ || !f.periodo.empty() || !f.legajo.empty() || !f.cuil.empty() || !f.escuela.empty();
    }
    return true;
}

bool documentoplanilla::leer(const filaplanilla &fila, calculo::datosingreso &datos, std::string &mensaje) const
{
    // `datos` is cleared first, so a failed read never leaves values from an earlier row.
    datos = {};
    if (formato_ == formatoplanilla::jsonl) {
        if (!json_) {
            // The JSON reader is built on first use; `json_` changes inside this const method.
            json_ = std::make_unique<liquidar::lectorjson>();
        }
        // A row with no cells fails without touching `mensaje`.
        return !fila.celdas.empty() && json_->leer(fila.celdas.front(), datos, mensaje);
    }
    liquidar::filacsv f;
    f.numero = fila.numero;
    f.celdas.assign(fila.celdas.begin(), fila.celdas.end());
    return liquidar::leerfila(columnas_, f, datos, mensaje);
}

// Same as leer when the row reads; otherwise it returns false with the first message. On failure
// `datos` holds whatever could be read once the offending keys or cells were dropped, so completar
// can still show it. Example: a CSV row with a bad zone and a bad CUIL fails on the zone; blanking
// that cell changes the message to the CUIL's, so it stays blank; blanking the CUIL cell then
// reads, and the rest is returned.
bool documentoplanilla::datos(const filaplanilla &fila, calculo::datosingreso &datos, std::string &mensaje) const
{
    if (leer(fila, datos, mensaje)) {
        return true;
    }
    const std::string primero = mensaje;
    // What can be read is kept: the cells or keys that cannot are left out,
    // one at a time, until the rest reads.
    if (formato_ == formatoplanilla::jsonl) {
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(fila.celdas.front()));
        if (doc.isObject()) {
            QJsonObject objeto = doc.object();
            // At most eight rounds. In each round, every key is tried removed from the current
            // object; the first removal that changes the message is kept for the next round, and
            // any removal that makes the object read ends the search. Text that is not a JSON
            // object salvages nothing.
            for (int vuelta = 0; vuelta < 8 && !objeto.isEmpty(); ++vuelta) {
                bool leido = false;
                for (const QString &k : objeto.keys()) {
                    QJsonObject sin = objeto;
                    sin.remove(k);
                    filaplanilla prueba;
                    prueba.celdas.push_back(QJsonDocument(sin).toJson(QJsonDocument::Compact).toStdString());
                    std::string otro;
                    if (leer(prueba, datos, otro)) {
                        mensaje = primero;
                        return false;
                    }
                    if (otro != mensaje && !leido) {
                        objeto = sin;
                        mensaje = otro;
                        leido = true;
                    }
                }
                if (!leido) {
                    break;
                }
            }
        }
    } else {
        filaplanilla prueba = fila;
        // At most one round per cell. In each round, non-empty cells are blanked one at a time;
        // the first blanking that changes the message stays, and the others are restored.
        for (std::size_t vuelta = 0; vuelta < prueba.celdas.size(); ++vuelta) {
            bool cambio = false;
            for (std::string &celda : prueba.celdas) {
                if (celda.empty()) {
                    continue;
                }
                std::string guardada;
                guardada.swap(celda);
                std::string otro;
                if (leer(prueba, datos, otro)) {
                    mensaje = primero;
                    return false;
                }
                if (otro != mensaje) {
                    mensaje = otro;
                    cambio = true;
                    break;
                }
                celda.swap(guardada);
            }
            if (!cambio) {
                break;
            }
        }
    }
    // Nothing read: the data are cleared and the first message is restored.
    datos = {};
    mensaje = primero;
    return false;
}

void documentoplanilla::completar(filaplanilla &f, const calculo::datosingreso &d) const
{
    f.docente = d.docente;
    f.base = d.base;
    f.cargohoras = cargohoras(d);
    f.periodo = d.periodo;
    f.legajo = d.legajo;
    f.cuil = d.cuil;
    f.escuela = d.escuela;
}

void documentoplanilla::calcular(filaplanilla &f) const
{
    // Totals are reset first, so a row that fails carries zeros.
    f.haberes = f.descuentos = f.liquido = {};
    calculo::datosingreso d;
    std::string mensaje;
    const bool leido = datos(f, d, mensaje);
    // Run before the error checks, so a row that fails still shows the teacher and the other
    // fields that could be read.
    completar(f, d);
    if (f.rota) {
        return;  // keeps why its cells could not be told apart
    }
    if (!leido) {
        f.error = true;
        f.mensaje = std::move(mensaje);
        return;
    }
    const calculo::resultadocalculo r = calculo::calcular(d, numeros_, reloj_);
    f.error = !r.ok();
    if (!r.ok()) {
        // The no-basis result gets a fixed message instead of the calculator's own.
        f.mensaje = r.resultado == calculo::resultadocalculo::estado::sinbase ? std::string(calculo::mensajesinbase)
                                                                              : r.mensaje;
        return;
    }
    f.mensaje.clear();
    f.haberes = r.rec.liq.tothaberes;
    f.descuentos = r.rec.liq.totdescuentos;
    f.liquido = r.rec.liq.totliquido;
}

// Reads and computes the row again without salvage; an error row, or any read or calculation
// failure, gives nothing.
std::optional<calculo::recibo> documentoplanilla::recibo(const filaplanilla &fila) const
{
    calculo::datosingreso d;
    std::string mensaje;
    if (fila.error || !leer(fila, d, mensaje)) {
        return std::nullopt;
    }
    calculo::resultadocalculo r = calculo::calcular(d, numeros_, reloj_);
    if (!r.ok()) {
        return std::nullopt;
    }
    return std::move(r.rec);
}

std::string documentoplanilla::nombrecolumna(std::size_t j) const
{
    // A key column is named after its key, and an amount column after the amount prefix followed
    // by its code. Any other column, or one past the end of either list, has no name.
    if (j < columnas_.claves.size() && columnas_.claves[j]) {
        return std::string(calculo::claves[*columnas_.claves[j]].nombre);
    }
    if (j < columnas_.cobrado.size() && !columnas_.cobrado[j].empty()) {
        return std::string(liquidar::prefijocobrado) + columnas_.cobrado[j];
    }
    return {};
}

// A boolean is written in the style its column already uses. The first row whose cell, trimmed and
// in lower case, is x, true or false, or sí, si or no, decides the style, and a 1 or 0 cell ends
// the search and keeps digits. For example, a column holding "X" gets "x" for true and an empty
// cell for false.
std::string documentoplanilla::celdaclave(std::size_t i, const calculo::datosingreso &d, std::size_t j) const
{
    std::string texto = datosguardados::celdacsv(i, d).toStdString();
    if (calculo::claves[i].tipo != calculo::tipoclave::logico || (texto != "1" && texto != "0")) {
        return texto;
    }
    // The booleans of the column as the file writes them: x marks, words,
    // or ones and zeros.
    for (const filaplanilla &f : filas_) {
        if (j >= f.celdas.size()) {
            continue;
        }
        const QString c = QString::fromStdString(std::string(calculo::recortar(f.celdas[j]))).toLower();
        if (c == QLatin1String("x")) {
            return texto == "1" ? "x" : "";
        }
        if (c == QLatin1String("true") || c == QLatin1String("false")) {
            return texto == "1" ? "true" : "false";
        }
        if (c == QStringLiteral("sí") || c == QLatin1String("si") || c == QLatin1String("no")) {
            return texto == "1" ? "sí" : "no";
        }
        if (c == QLatin1String("1") || c == QLatin1String("0")) {
            break;
        }
    }
    return texto;
}

std::vector<std::string> documentoplanilla::celdasde(const calculo::datosingreso &d, const filaplanilla *antes)
{
    // A JSONL row is always one cell holding the whole object, so the columns play no part.
    if (formato_ == formatoplanilla::jsonl) {
        return {datosguardados::escribirjson(d).toStdString()};
    }
    // Keeps the amount codes parallel to the key columns, one entry per column.
    columnas_.cobrado.resize(columnas_.claves.size());
    // What the row held: a cell whose value did not change stays as typed.
    calculo::datosingreso previos;
    if (antes != nullptr) {
        std::string mensaje;
        // The old row is read with the same salvage as datos, so even a failing row gives values
        // to compare against.
        datos(*antes, previos, mensaje);
    }
    const auto anterior = [antes](std::size_t j) {
        return antes != nullptr && j < antes->celdas.size() ? antes->celdas[j] : std::string();
    };
    const auto pagado = [&d](const std::string &codigo) -> std::optional<std::string> {
        if (d.cobrado) {
            for (const calculo::montocobrado &m : *d.cobrado) {
                if (m.clave == codigo) {
                    return m.texto;
                }
            }
        }
        return std::nullopt;
    };
    std::vector<std::string> celdas;
    for (std::size_t j = 0; j < columnas_.claves.size(); ++j) {
        const auto &c = columnas_.claves[j];
        if (c) {
            // A key whose cell text is the same for the old and new data keeps the old cell
            // exactly as typed; for example, "X" or " 2 " is not rewritten as "1" or "2".
            const bool igual = antes != nullptr &&
                               datosguardados::celdacsv(*c, previos) == datosguardados::celdacsv(*c, d);
            celdas.push_back(igual ? anterior(j) : celdaclave(*c, d, j));
        } else if (!columnas_.cobrado[j].empty()) {
            // An amount paid, as it was typed when it is the same; kept
            // when the data carry none (the data entry window does not
            // show them).
            const std::optional<std::string> monto = pagado(columnas_.cobrado[j]);
            const std::string antiguo = anterior(j);
            // An amount column keeps its old cell when the data carry no receipt at all, or when
            // the old cell, trimmed and without its apostrophe, equals the new amount. Otherwise
            // it gets the new amount, or an empty cell when there is none for its code.
            const bool igual = !d.cobrado || (monto && archivos::sinapostrofo(calculo::recortar(antiguo)) == *monto);
            celdas.push_back(igual ? antiguo : monto.value_or(std::string()));
        } else {
            // A column without a name keeps what the row had.
            celdas.push_back(anterior(j));
        }
    }
    // A value the table has no column for gets a column at the end, when the
    // row as written would not give it: nothing entered is lost, and nothing
    // the row already gives (the points of a position) is added. The other
    // rows leave it empty, the key's default.
    calculo::datosingreso escritos;
    {
        filaplanilla prueba;
        prueba.celdas = celdas;
        std::string mensaje;
        // The cells are read back before any column is added, giving what the row as written says.
        datos(prueba, escritos, mensaje);
    }
    for (std::size_t i = 0; i < calculo::cantidadclaves; ++i) {
        bool tiene = false;
        for (const auto &c : columnas_.claves) {
            tiene = tiene || (c && *c == i);
        }
        // A key gets a new column only when it has no column yet and the cells just built would
        // give it a different value.
        if (!tiene && datosguardados::celdacsv(i, d) != datosguardados::celdacsv(i, escritos)) {
            columnas_.claves.emplace_back(i);
            columnas_.cobrado.emplace_back();
            celdas.push_back(celdaclave(i, d, columnas_.claves.size() - 1));
        }
    }
    if (d.cobrado) {
        for (const calculo::montocobrado &m : *d.cobrado) {
            // Every amount whose code has no column gets one at the end, holding the amount as
            // typed.
            if (std::find(columnas_.cobrado.begin(), columnas_.cobrado.end(), m.clave) == columnas_.cobrado.end()) {
                columnas_.claves.emplace_back();
                columnas_.cobrado.push_back(m.clave);
                celdas.push_back(m.texto);
            }
        }
    }
    // Columns added here can name identity fields, so identity may turn on but never off.
    identidad_ = identidad_ || liquidar::nombraidentidad(columnas_);
    return celdas;
}

// Builds a row with number `numero` and computes it; the row is returned, not stored in the
// document.
filaplanilla documentoplanilla::fila(const calculo::datosingreso &d, long numero, const filaplanilla *antes)
{
    filaplanilla f;
    f.numero = numero;
    f.celdas = celdasde(d, antes);
    calcular(f);
    return f;
}

long documentoplanilla::siguientenumero() const
{
    // One more than the largest row number; an empty JSONL document gives 1 and an empty CSV
    // document gives 2.
    long n = formato_ == formatoplanilla::jsonl ? 0 : 1;
    for (const filaplanilla &f : filas_) {
        n = std::max(n, f.numero);
    }
    return n + 1;
}

totalesplanilla documentoplanilla::totales() const
{
    totalesplanilla t;
    for (const filaplanilla &f : filas_) {
        // Error rows are counted but not summed.
        if (f.error) {
            ++t.errores;
            continue;
        }
        ++t.recibos;
        // Every row is in the money range; their sum need not be.
        const auto sumar = [](calculo::importe &total, calculo::importe valor, bool &fuera) {
            std::int64_t suma = 0;
            // Sums in ten-thousandths with a 64-bit overflow check. Once a sum overflows, its flag
            // stays set and that total keeps its last value.
            if (fuera || __builtin_add_overflow(total.diezmilesimos(), valor.diezmilesimos(), &suma)) {
                fuera = true;
                return;
            }
            total = calculo::importe::desdediezmilesimos(suma);
        };
        sumar(t.haberes, f.haberes, t.haberesfuera);
        sumar(t.descuentos, f.descuentos, t.descuentosfuera);
        sumar(t.liquido, f.liquido, t.liquidofuera);
    }
    return t;
}

QByteArray documentoplanilla::contenido() const
{
    // Line endings and the byte order mark are those noted at open.
    const std::string fin = crlf_ ? "\r\n" : "\n";
    std::string salida;
    if (bom_) {
        salida += "\xEF\xBB\xBF";
    }
    if (formato_ == formatoplanilla::jsonl) {
        for (const filaplanilla &f : filas_) {
            // One object per line; a row with no cells gives a blank line.
            salida += f.celdas.empty() ? std::string() : f.celdas.front();
            salida += fin;
        }
        return QByteArray::fromStdString(salida);
    }
    const char separador = columnas_.separador;
    const std::size_t ancho = columnas_.claves.size();
    for (std::size_t j = 0; j < ancho; ++j) {
        if (j > 0) {
            salida += separador;
        }
        // Every column by its name: the keys, the amounts paid.
        liquidar::agregarceldacsv(salida, nombrecolumna(j), separador);
    }
    salida += fin;
    for (const filaplanilla &f : filas_) {
        // Rows shorter than the header get empty trailing cells, so a column added later lines up;
        // longer rows are written in full.
        const std::size_t n = std::max(ancho, f.celdas.size());
        for (std::size_t j = 0; j < n; ++j) {
            if (j > 0) {
                salida += separador;
            }
            if (j < f.celdas.size()) {
                liquidar::agregarceldacsv(salida, f.celdas[j], separador);
            }
        }
        salida += fin;
    }
    return QByteArray::fromStdString(salida);
}

bool documentoplanilla::guardar(QString &motivo, const QString &destino)
{
    // An empty `destino` writes back to the document's own path; a different `destino` does not
    // change that path.
    const QString ruta = destino.isEmpty() ? ruta_ : destino;
    const auto formato = formatodenombre(ruta);
    // Only CSV and JSONL are written; a workbook can be saved only as one of these.
    if (!formato || (*formato != formatoplanilla::csv && *formato != formatoplanilla::jsonl)) {
        motivo = QStringLiteral("«%1»: la planilla se guarda como .csv o .jsonl").arg(ruta);
        return false;
    }
    if (*formato == formatoplanilla::csv && formato_ != formatoplanilla::jsonl && formato_ != formatoplanilla::csv) {
        // A workbook's table into CSV: the same cells, as the user typed them.
        documentoplanilla otro;
        otro.formato_ = formatoplanilla::csv;
        otro.columnas_ = columnas_;
        otro.filas_ = filas_;
        return otro.guardar(motivo, ruta);
    }
    // Any other change of format, such as CSV to JSONL, JSONL to CSV or a workbook to JSONL.
    if (*formato != formato_) {
        // Another format: the rows are written again from their data.
        documentoplanilla otro;
        otro.formato_ = *formato;
        otro.columnas_ = columnas_;
        otro.columnas_.separador = liquidar::separadorcsv(numeros_);
        otro.crlf_ = crlf_;
        // From JSONL, or from a table with no key columns, the new columns are every key in table
        // order, without amount columns.
        if (otro.columnas_.claves.empty() || formato_ == formatoplanilla::jsonl) {
            otro.columnas_.claves.clear();
            otro.columnas_.cobrado.clear();
            for (std::size_t i = 0; i < calculo::cantidadclaves; ++i) {
                otro.columnas_.claves.emplace_back(i);
            }
        }
        for (const filaplanilla &f : filas_) {
            calculo::datosingreso d;
            std::string mensaje;
            // Rows are re-read with salvage, so a failing row still contributes what could be
            // read; celdasde is called without an old row, so every cell is written from the data.
            datos(f, d, mensaje);
            filaplanilla nueva;
            nueva.celdas = otro.celdasde(d);
            otro.filas_.push_back(std::move(nueva));
        }
        if (!otro.guardar(motivo, ruta)) {
            return false;
        }
        return true;
    }
    const archivos::resultado r =
        archivos::escribirentero(QFile::encodeName(ruta).toStdString(), vista(contenido()), archivos::existente::reemplazar);
    if (!r.bien()) {
        motivo = QString::fromStdString(r.motivo);
        return false;
    }
    return true;
}

}  // namespace planillas
