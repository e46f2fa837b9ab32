/*
 * Resolves the locale the program uses and derives two things from it: the decimal separator
 * handed to calculo, and the receipt's date-and-time text. Any locale whose language comes out as
 * C is replaced by Spanish (Argentina).
 */
#include "regional/regional.h"

namespace regional {

QLocale localeusuario(const QString &nombre)
{
    QLocale locale = nombre.isEmpty() ? QLocale::system() : QLocale(nombre);
    if (locale.language() == QLocale::C) {
        return QLocale(QLocale::Spanish, QLocale::Argentina);
    }
    return locale;
}

calculo::formatonumeros formato(const QLocale &locale)
{
    // Only a "," separator gives ','; every other separator falls back to '.'.
    return calculo::formatonumeros{locale.decimalPoint() == QStringLiteral(",") ? ',' : '.'};
}

std::string fechahora(const QLocale &locale, const QDateTime &momento)
{
    // The long time without the time zone, as a receipt shows it.
    QString hora = locale.timeFormat(QLocale::LongFormat);
    // Dropping the zone letter and trimming removes a trailing " t" together with its space.
    hora.remove(QLatin1Char('t'));
    hora = hora.trimmed();
    return (locale.toString(momento.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
            locale.toString(momento.time(), hora))
        .toStdString();
}

}  // namespace regional
