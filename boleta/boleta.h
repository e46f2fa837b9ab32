// The pay slip: one A4 page a receipt, laid out for paper and drawn from the
// receipt's data (never from a window). The same drawing serves the receipt
// window's preview and printer and liquidar's PDF files.
#pragma once

#include <QPageLayout>
#include <QString>
#include <QByteArray>
#include <memory>
#include <vector>

#include "calculo/calcular.h"
#include "calculo/diagnostico.h"

class QIODevice;
class QPainter;
class QPdfWriter;

namespace boleta {

// A4 portrait with the margins of the slip.
QPageLayout disenopagina();

// Title of the PDF document.
inline const QString titulodocumento = QStringLiteral("Recibo de haberes");

// What every slip, claim and receipt window says of itself: the teacher's own
// calculation on the scale of March 2010, whatever month it is for, and no
// document of the employer.
inline const QString avisonooficial =
    QStringLiteral("Cálculo propio según la escala salarial de marzo de 2010; no es un recibo oficial del empleador.");
// The scale, named beside the period.
inline const QString escala = QStringLiteral("Escala salarial de marzo de 2010");

// Draws the slip of `r` over the paint area of the painter's device, which
// must be a page laid out by disenopagina(): the school, the period, the
// teacher with legajo and CUIL, the basis, the lines in receipt order, the
// three totals, the date, the line that says it is no official receipt and
// the signature lines.
void dibujar(QPainter &pintor, const calculo::recibo &r);

// Title of the claim's PDF document.
inline const QString tituloreclamo = QStringLiteral("Pedido de revisión de haberes");

// The claim: on a page laid out by disenopagina(), the teacher, the period
// and the school; each line of `k` that does not agree with the amount paid,
// with its code, concept, computed and paid amounts, the difference and how
// the computed amount is formed; the totals that do not agree, the lines not
// computed here, the difference of net pay; with `causa`, the probable cause
// in words and the lines of both receipts, computed and under the cause's
// data, beside the amounts paid; a request for review, the line that says it
// is no official receipt and signature lines. 26 lines fit.
void dibujarreclamo(QPainter &pintor, const calculo::recibo &r, const calculo::comparacion &k,
                    const calculo::causaprobable *causa = nullptr);

// The claim as the bytes of a one-page PDF file; empty when it cannot be drawn.
QByteArray pdfreclamo(const calculo::recibo &r, const calculo::comparacion &k,
                      const calculo::causaprobable *causa = nullptr);

// One PDF file holding one page a receipt, in the order they are added. The
// fonts are embedded once, however many pages.
class documentopdf {
public:
    // Writes into `destino`, which must be open for writing and outlive this.
    explicit documentopdf(QIODevice &destino);
    ~documentopdf();
    documentopdf(const documentopdf &) = delete;
    documentopdf &operator=(const documentopdf &) = delete;

    // Adds the page of `r`; false once the device failed.
    bool agregar(const calculo::recibo &r);
    // Ends the file; false when it could not be written whole.
    bool terminar();

    long paginas() const { return paginas_; }

private:
    std::unique_ptr<QPdfWriter> escritor_;
    std::unique_ptr<QPainter> pintor_;
    long paginas_ = 0;
    bool bien_ = true;
};

// The pages of a file written by documentopdf, each as a whole PDF file of
// one page: the same content, with the fonts of the whole file. Embedding a
// font costs far more than drawing a page, so that many slips drawn into one
// document and parted cost little more than one. Empty when `pdf` is not
// such a file.
std::vector<QByteArray> partirpaginas(const QByteArray &pdf);

}  // namespace boleta
