// The user's locale as the program uses it: how numbers are read and written
// and how the date of a receipt is written. With no locale in the environment
// (C or POSIX) the program speaks Spanish (Argentina).
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <string>

#include "calculo/lectura.h"

namespace regional {

// The locale named by `nombre` ("es_AR", "en_US"), or the user's own when it is
// empty; Spanish (Argentina) in place of C or POSIX.
QLocale localeusuario(const QString &nombre = {});

// The decimal separator of `locale`, for reading and writing numbers.
calculo::formatonumeros formato(const QLocale &locale);

// Date and time of a receipt: the short date and the long time of `locale`.
std::string fechahora(const QLocale &locale, const QDateTime &momento);

}  // namespace regional
