// The entered data of one teacher as a file: one JSON object with the keys
// that liquidar reads, so that a teacher saved from the window computes the
// same receipt there; and as a row of a CSV staff file.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

#include "calculo/registros.h"

namespace datosguardados {

// The object on one line, without its line feed. The position's keys are
// written only on a position basis; the period, personnel number, CUIL and
// school only when given.
QByteArray escribirjson(const calculo::datosingreso &datos);

// Reads an object written as above (or by hand, with any of the keys left
// out: each keeps what the window shows at start). `codigocargo` fills the
// position's name and point boxes from the catalogue, and their own keys
// override it. False, with a Spanish message naming the key, when the text is
// not one JSON object, has an unknown key, a value of the wrong type or out of
// range, or a code that is not in the catalogue; `datos` is then untouched.
bool leerjson(const QByteArray &texto, calculo::datosingreso &datos, QString &mensaje);

// A row for a CSV staff file whose header row is `encabezado` (its columns
// named with the keys above, separated by ';' or ','): the values in that
// order, quoted as RFC 4180, booleans as 1 or 0, a text that begins as a
// formula does with a leading apostrophe (archivos::llevaapostrofo). Without a header, the header
// of every key followed by the row, separated by ';'. False, with a message,
// when the header names a column that is not a key.
bool filacsv(const calculo::datosingreso &datos, const QByteArray &encabezado, QByteArray &salida,
             QString &mensaje);

// The cell of key `clave` (a position in calculo::claves) in such a row,
// unquoted: empty when the key is not written for `datos`.
QString celdacsv(std::size_t clave, const calculo::datosingreso &datos);

}  // namespace datosguardados
