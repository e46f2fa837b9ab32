#include "liquidar/carpetapdf.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace liquidar {

namespace {

// The longest part of a file name taken from the teacher's name.
constexpr qsizetype largonombre = 60;

}  // namespace

QString nombrepdf(long numero, std::string_view docente, int cifras)
{
    // Accented letters come apart into the letter and its accent, which is dropped.
    const QString descompuesto =
        QString::fromUtf8(docente.data(), static_cast<qsizetype>(docente.size())).normalized(QString::NormalizationForm_KD);
    QString nombre;
    nombre.reserve(std::min(descompuesto.size(), largonombre));
    bool guion = false;
    for (const QChar c : descompuesto) {
        if (c.isMark()) {
            continue;
        }
        const char16_t u = c.toLower().unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
            if (guion && !nombre.isEmpty()) {
                nombre += QLatin1Char('-');
            }
            guion = false;
            if (nombre.size() >= largonombre) {
                break;
            }
            nombre += QChar(u);
        } else {
            guion = true;
        }
    }
    if (nombre.endsWith(QLatin1Char('-'))) {
        nombre.chop(1);
    }
    QString archivo = QStringLiteral("%1").arg(numero, cifras, 10, QLatin1Char('0'));
    if (!nombre.isEmpty()) {
        archivo += QLatin1Char('-') + nombre;
    }
    return archivo + QStringLiteral(".pdf");
}

bool prepararcarpeta(const QString &carpeta, QString &motivo)
{
    const QFileInfo info(carpeta);
    if (info.exists() && !info.isDir()) {
        motivo = QStringLiteral("es un archivo, no una carpeta");
        return false;
    }
    if (!info.exists() && !QDir().mkpath(carpeta)) {
        motivo = QStringLiteral("no existe y no se puede crear");
        return false;
    }
    // Permissions alone do not tell (a read-only disk, root): try a file.
    QTemporaryFile prueba(QDir(carpeta).filePath(QStringLiteral(".liquidar-XXXXXX")));
    if (!prueba.open()) {
        motivo = QStringLiteral("no se puede escribir en ella");
        return false;
    }
    return true;
}

}  // namespace liquidar
