#include "planilla/carpetapdf.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <QFileInfo>
#include <QTemporaryFile>

#include "calculo/calcular.h"

namespace liquidar {

namespace {

// The longest part of a file name taken from the teacher's name.
constexpr qsizetype largonombre = 60;

// Greek and Cyrillic letters in Latin ones, lowercase: a name in those
// alphabets still gives a readable file name.
const char *latinade(char16_t u)
{
    static const char *const griego[] = {
        "a", "v", "g", "d", "e", "z", "i", "th", "i", "k", "l", "m", "n", "x", "o", "p", "r", "s", "s",
        "t", "y", "f", "ch", "ps", "o"};  // U+03B1 to U+03C9
    static const char *const cirilico[] = {
        "a", "b", "v", "g", "d", "e", "zh", "z", "i", "i", "k", "l", "m", "n", "o", "p", "r", "s",
        "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "", "y", "", "e", "iu", "ia"};  // U+0430 to U+044F
    if (u >= 0x03B1 && u <= 0x03C9) {
        return griego[u - 0x03B1];
    }
    if (u >= 0x0430 && u <= 0x044F) {
        return cirilico[u - 0x0430];
    }
    switch (u) {
    case 0x0451: return "e";   // ё
    case 0x0454: return "ie";  // є
    case 0x0456: return "i";   // і
    case 0x0457: return "i";   // ї
    case 0x0491: return "g";   // ґ
    case 0x045E: return "u";   // ў
    default: return nullptr;
    }
}

}  // namespace

QString nombrepdf(long numero, std::string_view docente, int cifras)
{
    // Accented letters come apart into the letter and its accent, which is dropped.
    const QString descompuesto =
        QString::fromUtf8(docente.data(), static_cast<qsizetype>(docente.size())).normalized(QString::NormalizationForm_KD);
    QString nombre;
    nombre.reserve(std::min(descompuesto.size(), largonombre));
    bool guion = false;
    char16_t anterior = 0;
    for (const QChar c : descompuesto) {
        if (c.isMark()) {
            continue;
        }
        const char16_t u = c.toLower().unicode();
        // Greek upsilon after a vowel is "u", as in "ου".
        const char *latina = u == 0x03C5 && (anterior == 0x03BF || anterior == 0x03B1 || anterior == 0x03B5)
                                 ? "u"
                                 : latinade(u);
        anterior = u;
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || (latina != nullptr && *latina != '\0')) {
            if (guion && !nombre.isEmpty()) {
                nombre += QLatin1Char('-');
            }
            guion = false;
            if (nombre.size() >= largonombre) {
                break;
            }
            if (latina != nullptr) {
                nombre += QLatin1String(latina);
            } else {
                nombre += QChar(u);
            }
        } else if (latina != nullptr) {
            continue;  // a sign with no letter of its own (ь, ъ)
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

QString conperiodo(QString nombre, std::string_view periodo)
{
    if (periodo.size() != 7) {
        return nombre;
    }
    const QString sufijo = QStringLiteral("-%1-%2").arg(QString::fromLatin1(periodo.substr(3, 4).data(), 4),
                                                         QString::fromLatin1(periodo.substr(0, 2).data(), 2));
    nombre.insert(nombre.size() - static_cast<qsizetype>(sizeof ".pdf" - 1), sufijo);
    return nombre;
}

QString nombrepagina(long numero, const calculo::datosingreso &datos, const calculo::recibo &r, int cifras)
{
    return conperiodo(nombrepdf(numero, datos.docente, cifras), r.cabecera.periodo);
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

int abrircarpeta(const QString &carpeta, QString &motivo)
{
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        motivo = QStringLiteral("no se puede abrir: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    return fd;
}

}  // namespace liquidar
