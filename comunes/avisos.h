// Message boxes and file dialogs behind one seam, so that window tests never
// block on a dialog: in test mode each call is recorded and answered with the
// answer the test set beforehand.
#pragma once

#include <QByteArray>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "archivos/archivoentero.h"

namespace avisos {

// A warning the user acknowledges with "Aceptar".
void advertir(QWidget *padre, const QString &titulo, const QString &texto);

// A question; returns the button pressed.
QMessageBox::StandardButton preguntar(QWidget *padre, const QString &titulo, const QString &texto,
                                      QMessageBox::StandardButtons botones,
                                      QMessageBox::StandardButton predeterminado);

// The file the user chooses to save into, or empty when cancelled.
QString archivoparaguardar(QWidget *padre, const QString &titulo, const QString &sugerido,
                           const QString &filtro);

// A PDF file to save into, proposed as `nombre` in the user's documents
// folder; ".pdf" is added to a name without a suffix. Empty when cancelled.
QString pdfparaguardar(QWidget *padre, const QString &titulo, const QString &nombre);

// The PDF `bytes` written whole as the file `ruta`, replacing it; no bytes
// means that the page could not be drawn.
archivos::resultado escribirpdf(const QString &ruta, const QByteArray &bytes);

// Warns that `que` ("el recibo") could not be saved in the file `ruta`, why,
// and what to check.
void avisarnoguardado(QWidget *padre, const QString &titulo, const QString &que, const QString &ruta,
                      const archivos::resultado &escrito);

// The file the user chooses to open, or empty when cancelled.
QString archivoparaabrir(QWidget *padre, const QString &titulo, const QString &filtro);

// A file to add to, new or existing (no question about replacing it), or
// empty when cancelled.
QString archivoparaagregar(QWidget *padre, const QString &titulo, const QString &filtro);

// --- For tests -------------------------------------------------------------
// In test mode nothing is shown: texts are recorded and answers come from below.
void mododeprueba(bool activo);
bool enprueba();
// The answer to the next question (default: the question's default button).
void proximarespuesta(QMessageBox::StandardButton respuesta);
// The file "chosen" by the next file dialog (default: cancelled).
void proximoarchivo(const QString &ruta);
// Every text shown (warnings and questions) since the last call to `limpiar`.
const QStringList &mostrados();
void limpiar();

}  // namespace avisos
