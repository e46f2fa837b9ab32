/*
 * Converts one teacher's entered data to and from a JSON object and a CSV row, driven by the key
 * table calculo::claves. Each key's tipo chooses how its value is written (valor) and read back,
 * and seescribe decides whether the key appears at all. escribirjson builds the text by hand and
 * appends the receipt amounts under "cobrado". leerjson checks every key into a fresh datosingreso
 * and copies it into the caller's object only when the whole object reads. filacsv lays the same
 * values out in the column order of a given header, and celdacsv gives one unquoted cell.
 */
#include "entrada/datosguardados.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "archivos/celdacsv.h"
#include "calculo/claves.h"
#include "calculo/comparacion.h"
#include "cargos/tablacargos.h"

namespace datosguardados {

namespace {

using calculo::datosingreso;
using calculo::clave;
using calculo::claves;
using tipo = calculo::tipoclave;

// The key named `nombre` (UTF-8), or nothing.
const clave *buscar(const QByteArray &nombre)
{
    // buscarclave gives an optional index into claves; the name's bytes are viewed through a
    // string_view rather than converted.
    const auto i = calculo::buscarclave(std::string_view(nombre.constData(), static_cast<std::size_t>(nombre.size())));
    return i ? &claves[*i] : nullptr;
}

QString texto(const std::string &t) { return QString::fromStdString(t); }

// The JSON form of key `c`: texts and booleans through the key's member pointer, the basis by its
// name (null when nombrebase gives an empty name), the seniority step only when it is 1 to 12
// (null otherwise), and the zone as a number. The empty value at the end is reached only for a
// tipo outside the enumeration.
QJsonValue valor(const clave &c, const datosingreso &d)
{
    switch (c.tipo) {
    case tipo::texto:
        return texto(d.*c.texto);
    case tipo::logico:
        return d.*c.logico;
    case tipo::codigo:
        return texto(d.codigocargo);
    case tipo::base: {
        const std::string_view b = calculo::nombrebase(d.base);
        return b.empty() ? QJsonValue(QJsonValue::Null)
                         : QJsonValue(QLatin1String(b.data(), static_cast<qsizetype>(b.size())));
    }
    case tipo::antiguedad:
        return d.antiguedad >= 1 && d.antiguedad <= 12 ? QJsonValue(d.antiguedad) : QJsonValue(QJsonValue::Null);
    case tipo::zona:
        return d.zona;
    }
    return {};
}

// Optional keys are written only when their text is not empty, and the flag is tested first, so
// their decargo flag is never consulted. Position keys are written only when the basis is cargo,
// so with basis horasmedio the position code is left out; every other key is always written.
bool seescribe(const clave &c, const datosingreso &d)
{
    if (c.optativo) {
        return !(d.*c.texto).empty();
    }
    return !c.decargo || d.base == calculo::basecalculo::cargo;
}

// What is wrong with a text that is not JSON, in the user's language.
QString errorjson(QJsonParseError::ParseError e)
{
    switch (e) {
    case QJsonParseError::UnterminatedObject:
    case QJsonParseError::MissingNameSeparator:
    case QJsonParseError::MissingValueSeparator:
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("el objeto está incompleto o le falta una coma o dos puntos");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("un texto entre comillas no se cierra");
    case QJsonParseError::TerminationByNumber:
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("hay un número mal escrito o cortado");
    case QJsonParseError::IllegalEscapeSequence:
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("hay caracteres que no se pueden leer");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("sobra algo después del objeto");
    case QJsonParseError::MissingObject:
        return QStringLiteral("no hay ningún objeto JSON");
    case QJsonParseError::DeepNesting:
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("es demasiado grande o anidado");
    case QJsonParseError::IllegalValue:
    case QJsonParseError::NoError:
        break;
    }
    return QStringLiteral("hay un valor que no es JSON");
}

// «"clave": motivo»
QString mensajeclave(std::string_view nombre, const QString &motivo)
{
    return QStringLiteral("«%1»: %2").arg(QLatin1String(nombre.data(), static_cast<qsizetype>(nombre.size())), motivo);
}

// Only a JSON number that is whole and within -1000 to 1000 gives an int. For example, 3.0 gives
// 3, while 2.5, 5000 and the text "3" give nothing. The bounds keep the cast to int in range.
std::optional<int> entero(const QJsonValue &v)
{
    if (!v.isDouble()) {
        return std::nullopt;
    }
    const double x = v.toDouble();
    if (x != std::trunc(x) || x < -1000 || x > 1000) {
        return std::nullopt;
    }
    return static_cast<int>(x);
}

// A CSV field, quoted when it holds the separator, a quote or a line break;
// a text that a spreadsheet would take as a formula is marked as text with a
// leading apostrophe, which liquidar drops when it reads the file.
QByteArray campocsv(const QString &t, char separador)
{
    // The apostrophe is added before quoting, so it ends up inside the quotes. For example, with
    // ';' as the separator, the text a"b;c becomes "a""b;c" once its quote is doubled.
    QByteArray b = t.toUtf8();
    if (archivos::llevaapostrofo(std::string_view(b.constData(), static_cast<std::size_t>(b.size())))) {
        b.prepend('\'');
    }
    if (b.contains(separador) || b.contains('"') || b.contains('\n') || b.contains('\r')) {
        b.replace("\"", "\"\"");
        return '"' + b + '"';
    }
    return b;
}

// The unquoted cell of key `c`: empty when seescribe leaves the key out, 1 or 0 for booleans, and
// the decimal digits for numbers.
QString textocsv(const clave &c, const datosingreso &d)
{
    if (!seescribe(c, d)) {
        return {};
    }
    const QJsonValue v = valor(c, d);
    if (v.isBool()) {
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    }
    if (v.isDouble()) {
        // The only numbers valor gives are the seniority step and the zone, both whole, so toInt
        // loses nothing.
        return QString::number(v.toInt());
    }
    return v.toString();  // null gives an empty cell: the key's default
}

}  // namespace

QByteArray escribirjson(const datosingreso &d)
{
    // By hand, so that the keys keep the order of the window.
    QByteArray salida = "{";
    // Tracks whether a key has been written yet, so that ", " goes only between keys and before
    // "cobrado" when something precedes it.
    bool primero = true;
    for (const clave &c : claves) {
        if (!seescribe(c, d)) {
            continue;
        }
        if (!primero) {
            salida += ", ";
        }
        primero = false;
        // The value through a one-item array: QJsonDocument escapes it.
        QByteArray v = QJsonDocument(QJsonArray{valor(c, d)}).toJson(QJsonDocument::Compact);
        salida += '"';
        // The key name is copied as it stands in the table, without escaping.
        salida.append(c.nombre.data(), static_cast<qsizetype>(c.nombre.size()));
        salida += "\": ";
        // Strips the brackets of the compact array: ["a\"b"] leaves "a\"b", already quoted and
        // escaped.
        salida += v.mid(1, v.size() - 2);
    }
    if (d.cobrado) {
        // The amounts of the official receipt, in the order they were typed.
        QByteArray texto = "{";
        // Each amount is escaped as a two-text array and split at the "," between the two texts.
        // For example, ["001","2655,54"] becomes "001": "2655,54". An escaped quote inside the
        // first text is preceded by a backslash, so it cannot match.
        for (const calculo::montocobrado &m : *d.cobrado) {
            // More than the opening brace means an amount has been written, so a comma is needed
            // before the next one.
            if (texto.size() > 1) {
                texto += ", ";
            }
            QByteArray v = QJsonDocument(QJsonArray{QString::fromStdString(m.clave), QString::fromStdString(m.texto)})
                               .toJson(QJsonDocument::Compact);
            v = v.mid(1, v.size() - 2);
            const qsizetype coma = v.indexOf("\",\"");
            texto += v.left(coma + 1) + ": " + v.mid(coma + 2);
        }
        texto += '}';
        salida += primero ? "\"cobrado\": " : ", \"cobrado\": ";
        salida += texto;
    }
    salida += '}';
    return salida;
}

bool leerjson(const QByteArray &textoarchivo, datosingreso &datos, QString &mensaje)
{
    QJsonParseError error{};
    const QJsonDocument documento = QJsonDocument::fromJson(textoarchivo, &error);
    if (error.error != QJsonParseError::NoError) {
        // The offset is reported as at least 1, so an error at the very start reads as character
        // 1.
        mensaje = QStringLiteral("El archivo no tiene datos válidos: %1 (en el carácter %2)")
                      .arg(errorjson(error.error))
                      .arg(std::max(error.offset, 1));
        return false;
    }
    if (!documento.isObject()) {
        mensaje = QStringLiteral("El archivo no tiene datos válidos: debe ser un objeto JSON entre llaves");
        return false;
    }
    const QJsonObject objeto = documento.object();

    // A fresh object holding the window's starting values; it reaches `datos` only at the end, so
    // every early return leaves the caller's data as it was.
    datosingreso d;
    QList<std::pair<const clave *, QString>> textos;  // the boxes, applied after the code
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        if (it.key() == QLatin1String("cobrado")) {
            // The amounts of the official receipt: code or total, amount as typed.
            if (!it.value().isObject()) {
                mensaje = QStringLiteral("«cobrado» debe ser un objeto de códigos y montos, como {\"001\": \"2655,54\"}");
                return false;
            }
            const QJsonObject montos = it.value().toObject();
            // Present even when the object is empty, which tells "an empty receipt" apart from "no
            // receipt".
            d.cobrado.emplace();
            for (auto m = montos.begin(); m != montos.end(); ++m) {
                // Each code must be one of the receipt's codes or a total; its amount is kept as
                // the typed text, not as a number.
                if (!calculo::esclavecobrado(m.key().toStdString())) {
                    mensaje = QStringLiteral("«cobrado»: «%1» no es un código del recibo ni haberes, descuentos o "
                                             "liquido")
                                  .arg(m.key());
                    return false;
                }
                if (!m.value().isString()) {
                    mensaje = QStringLiteral("«cobrado»: el monto de «%1» debe ser un texto entre comillas").arg(m.key());
                    return false;
                }
                d.cobrado->push_back({m.key().toStdString(), m.value().toString().toStdString()});
            }
            continue;
        }
        const clave *c = buscar(it.key().toUtf8());
        if (!c) {
            mensaje = QStringLiteral("«%1» no es un dato conocido").arg(it.key());
            return false;
        }
        const QJsonValue v = it.value();
        switch (c->tipo) {
        case tipo::texto:
            if (!v.isString()) {
                mensaje = mensajeclave(c->nombre, QStringLiteral("debe ser un texto entre comillas"));
                return false;
            }
            textos.append({c, v.toString()});
            break;
        case tipo::codigo: {
            if (!v.isString()) {
                mensaje = mensajeclave(c->nombre, QStringLiteral("debe ser un texto entre comillas"));
                return false;
            }
            const std::string codigo = v.toString().toStdString();
            // An empty code leaves the position's defaults; any other code must be in the
            // catalogue, and ponercargo fills the name and point boxes from its row.
            if (!codigo.empty()) {
                const auto fila = cargos::buscarcodigo(codigo);
                if (!fila) {
                    mensaje = mensajeclave(c->nombre,
                                           QStringLiteral("«%1» no es un código del catálogo").arg(v.toString()));
                    return false;
                }
                calculo::ponercargo(d, cargos::tablacargos[*fila]);
            }
            break;
        }
        case tipo::logico:
            if (!v.isBool()) {
                mensaje = mensajeclave(c->nombre, QStringLiteral("debe ser true o false"));
                return false;
            }
            d.*c->logico = v.toBool();
            break;
        case tipo::base: {
            // A value that is not a string converts to an empty text here, so anything other than
            // null or a known basis name fails below.
            const auto b = calculo::basedenombre(v.toString().toStdString());
            if (v.isNull()) {
                d.base = calculo::basecalculo::ninguna;
            } else if (b) {
                d.base = *b;
            } else {
                mensaje = mensajeclave(c->nombre, QStringLiteral("debe ser \"cargo\", \"horasmedio\", \"horassup\" o null"));
                return false;
            }
            break;
        }
        case tipo::antiguedad: {
            const auto n = entero(v);
            // Null is accepted and keeps the default step, so elegirtramo runs only for a number
            // from 1 to 12. For example, 0 and 13 both fail.
            if (!v.isNull() && (!n || *n < 1 || *n > 12)) {
                mensaje = mensajeclave(c->nombre, QStringLiteral("debe ser un número entero de 1 a 12, o null"));
                return false;
            }
            if (n) {
                calculo::elegirtramo(d, *n);
            }
            break;
        }
        case tipo::zona: {
            const auto n = entero(v);
            // Unlike the seniority step, null is not accepted here, because entero gives nothing
            // for it.
            if (!n || *n < -1 || *n > 4) {
                mensaje = mensajeclave(c->nombre, QStringLiteral("debe ser un número entero de -1 a 4"));
                return false;
            }
            d.zona = *n;
            break;
        }
        }
    }
    // Applied last, so a text key overrides what ponercargo set from `codigocargo`, whatever the
    // order of the keys in the object.
    for (const auto &[c, t] : textos) {
        d.*c->texto = t.toStdString();
    }
    datos = std::move(d);
    return true;
}

bool filacsv(const datosingreso &d, const QByteArray &encabezado, QByteArray &salida, QString &mensaje)
{
    QByteArray primera = encabezado;
    // Only one trailing LF and then one CR are removed, and then a leading UTF-8 byte order mark,
    // so the first name compares cleanly.
    if (primera.endsWith('\n')) {
        primera.chop(1);
    }
    if (primera.endsWith('\r')) {
        primera.chop(1);
    }
    if (primera.startsWith("\xEF\xBB\xBF")) {
        primera.remove(0, 3);
    }
    salida.clear();
    // With a blank header, every key is written in table order with ';', followed by the row, both
    // ending in CR LF.
    if (primera.trimmed().isEmpty()) {
        QList<QByteArray> nombres;
        QList<QByteArray> celdas;
        for (const clave &c : claves) {
            nombres << QByteArray(c.nombre.data(), static_cast<qsizetype>(c.nombre.size()));
            celdas << campocsv(textocsv(c, d), ';');
        }
        salida = nombres.join(';') + "\r\n" + celdas.join(';') + "\r\n";
        return true;
    }
    // Ties go to ';'. For example, "a,b;c" has one of each and is split on ';'.
    const char separador = primera.count(';') >= primera.count(',') ? ';' : ',';
    QList<QByteArray> celdas;
    for (QByteArray nombre : primera.split(separador)) {
        nombre = nombre.trimmed();
        // A quoted name loses its quotes and has its doubled quotes collapsed, as in a CSV cell.
        if (nombre.size() >= 2 && nombre.startsWith('"') && nombre.endsWith('"')) {
            nombre = nombre.mid(1, nombre.size() - 2).replace("\"\"", "\"");
        }
        // A column named "cobrado_" (eight characters) followed by a valid code holds that amount.
        // When several amounts share the code, the last one wins, and the cell is empty when there
        // is none.
        if (nombre.startsWith("cobrado_") && calculo::esclavecobrado(nombre.mid(8).toStdString())) {
            // An amount of the official receipt, when one was typed for it.
            QString monto;
            for (const calculo::montocobrado &m : d.cobrado.value_or(std::vector<calculo::montocobrado>{})) {
                if (m.clave == nombre.mid(8).toStdString()) {
                    monto = QString::fromStdString(m.texto);
                }
            }
            celdas << campocsv(monto, separador);
            continue;
        }
        const clave *c = buscar(nombre);
        if (!c) {
            mensaje = QStringLiteral("La planilla tiene la columna «%1», que no es un dato conocido")
                          .arg(QString::fromUtf8(nombre));
            return false;
        }
        celdas << campocsv(textocsv(*c, d), separador);
    }
    // Only the data row is produced here; the header given is not repeated.
    salida = celdas.join(separador) + "\r\n";
    return true;
}

// The unquoted text textocsv gives for the key at position `clave` in calculo::claves.
QString celdacsv(std::size_t clave, const datosingreso &datos) { return textocsv(claves[clave], datos); }

}  // namespace datosguardados
