/*
 * Sends every warning, question and file dialog through one switch: in test mode nothing is shown,
 * the text or title is added to a shared log, and a prepared answer is returned and then used up;
 * otherwise a modal QMessageBox or QFileDialog runs. The four variables below are that shared
 * state. A test sets them with mododeprueba, proximarespuesta and proximoarchivo before the call
 * that consumes them. The PDF helpers build on archivoparaguardar and archivos::escribirentero,
 * and avisarnoguardado turns a failed write into a warning.
 */
#include "comunes/avisos.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

namespace avisos {

namespace {
bool prueba = false;
// Empty means the question's default button answers. It is reset after each question, so one
// prepared answer serves only the next question.
std::optional<QMessageBox::StandardButton> respuesta;
// An empty path means the file dialog was cancelled.
QString archivo;
// Holds warning and question texts, and also the titles of file dialogs in test mode.
QStringList registro;
}  // namespace

void advertir(QWidget *padre, const QString &titulo, const QString &texto)
{
    if (prueba) {
        registro << texto;
        return;
    }
    QMessageBox caja(QMessageBox::Warning, titulo, texto, QMessageBox::NoButton, padre);
    // A custom "Aceptar" button in the accept role replaces the standard OK text; being the
    // default, Enter closes the box.
    caja.setDefaultButton(caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole));
    caja.exec();
}

QMessageBox::StandardButton preguntar(QWidget *padre, const QString &titulo, const QString &texto,
                                      QMessageBox::StandardButtons botones,
                                      QMessageBox::StandardButton predeterminado)
{
    if (prueba) {
        registro << texto;
        const auto r = respuesta.value_or(predeterminado);
        respuesta.reset();
        return r;
    }
    QMessageBox caja(QMessageBox::Question, titulo, texto, botones, padre);
    caja.setDefaultButton(predeterminado);
    return static_cast<QMessageBox::StandardButton>(caja.exec());
}

namespace {
// In test mode: the title recorded and the prepared answer used up.
QString respuestaarchivo(const QString &titulo)
{
    registro << titulo;
    QString r = archivo;
    // Cleared so that the next dialog counts as cancelled unless the test prepares another path.
    archivo.clear();
    return r;
}
}  // namespace

QString archivoparaguardar(QWidget *padre, const QString &titulo, const QString &sugerido, const QString &filtro)
{
    if (prueba) {
        return respuestaarchivo(titulo);
    }
    return QFileDialog::getSaveFileName(padre, titulo, sugerido, filtro);
}

QString archivoparaabrir(QWidget *padre, const QString &titulo, const QString &filtro)
{
    if (prueba) {
        return respuestaarchivo(titulo);
    }
    return QFileDialog::getOpenFileName(padre, titulo, QString(), filtro);
}

QString archivoparaagregar(QWidget *padre, const QString &titulo, const QString &filtro)
{
    if (prueba) {
        return respuestaarchivo(titulo);
    }
    // DontConfirmOverwrite: choosing an existing file asks nothing, because the caller adds to it
    // rather than replacing it.
    return QFileDialog::getSaveFileName(padre, titulo, QString(), filtro, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

void mododeprueba(bool activo) { prueba = activo; }
bool enprueba() { return prueba; }
void proximarespuesta(QMessageBox::StandardButton r) { respuesta = r; }
void proximoarchivo(const QString &ruta) { archivo = ruta; }
const QStringList &mostrados() { return registro; }
void limpiar() { registro.clear(); }

QString pdfparaguardar(QWidget *padre, const QString &titulo, const QString &nombre)
{
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString ruta = archivoparaguardar(padre, titulo, QDir(carpeta).filePath(nombre),
                                      QStringLiteral("Documentos PDF (*.pdf)"));
    // "recibo" becomes "recibo.pdf", "recibo.txt" is kept as it is, and an empty (cancelled) path
    // stays empty.
    if (!ruta.isEmpty() && QFileInfo(ruta).suffix().isEmpty()) {
        ruta += QStringLiteral(".pdf");
    }
    return ruta;
}

archivos::resultado escribirpdf(const QString &ruta, const QByteArray &bytes)
{
    // Nothing is written when the drawing produced no bytes; the failure comes back as a result
    // carrying only a reason text.
    if (bytes.isEmpty()) {
        return {"no se pudo dibujar la página"};
    }
    // The path is converted with the local file-name encoding before it reaches the byte-level
    // writer.
    return archivos::escribirentero(QFile::encodeName(ruta).toStdString(),
                                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                    archivos::existente::reemplazar);
}

void avisarnoguardado(QWidget *padre, const QString &titulo, const QString &que, const QString &ruta,
                      const archivos::resultado &escrito)
{
    // A nonzero error number is turned into text by motivoescritura; otherwise the result's own
    // reason text is shown.
    const QString causa = escrito.numero != 0 ? QString::fromStdString(archivos::motivoescritura(escrito.numero))
                                              : QString::fromStdString(escrito.motivo);
    advertir(padre, titulo,
             QStringLiteral("No se pudo guardar %1 en el archivo «%2»: %3. Revisá que quede lugar en el disco, que "
                            "la carpeta exista y que tengas permiso para escribir en ella.")
                 .arg(que, QDir::toNativeSeparators(ruta), causa));
}

}  // namespace avisos
