/*
 * Draws pay receipts and claims for review on a QPainter, measuring everything in millimetres of
 * the page's paint area, and writes them as PDF. The private lienzo class turns millimetres into
 * device units, shrinks text until it fits its box, and remembers text widths per thread. dibujar
 * lays out one receipt page and dibujarreclamo one claim page, both on the A4 layout from
 * disenopagina. documentopdf adds one receipt page per call to agregar and must be closed with
 * terminar; pdfreclamo renders a single claim into memory. partirpaginas reads a PDF with a plain
 * cross-reference table and returns one standalone PDF for each page of its page tree.
 */
#include "boleta/boleta.h"

#include <QBuffer>
#include <QFont>
#include <QHash>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

namespace boleta {

namespace {

// Everything below is in millimetres of the paint area (the page inside its
// margins): 174 wide and 267 high on A4.
constexpr double margenlateral = 18;
// A4 is 210 by 297 mm, so these margins leave 210 - 2·18 = 174 mm of width and 297 - 2·15 = 267 mm
// of height for drawing.
constexpr double margenvertical = 15;

constexpr char familia[] = "Liberation Sans";

// The table: code, quantity, concept, earnings, deductions.
constexpr std::array<double, 5> anchocolumna{16, 18, 80, 30, 30};
// Heights in millimetres of the table's heading row, of each receipt line and of each of the three
// total rows.
constexpr double altoencabezado = 7;
constexpr double altorenglon = 5.8;
constexpr double altototal = 7;
// Room between the text of a cell and its rules.
constexpr double relleno = 1.6;
// The smallest size a text is made to fit its place.
constexpr double puntosminimos = 6;

// Grey for captions, the scale note and signature labels; the two lighter colours fill the table
// heading and the net pay row.
const QColor gris(96, 96, 96);
const QColor fondoencabezado(228, 228, 228);
const QColor fondoliquido(242, 242, 242);

// Uses the string's explicit size, so the UTF-8 bytes are converted in full without looking for a
// terminating null.
QString texto(const std::string &s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Wraps the caller's painter and lets layout code work in millimetres; every public method scales
// its arguments by mm_ before drawing.
class lienzo {
public:
    explicit lienzo(QPainter &p) : p_(p)
    {
        const QPaintDevice *d = p.device();
        // Device units per millimetre, taken from the horizontal DPI and used for both axes: at
        // the 600 dpi set on the writers, 600 / 25.4 ≈ 23.62.
        mm_ = d->logicalDpiX() / 25.4;
        // The paint area in millimetres; on the A4 layout at 600 dpi this gives about 174 by 267.
        ancho_ = d->width() / mm_;
        alto_ = d->height() / mm_;
        // Pen widths are given in millimetres: 0.25 mm is about 5.9 device units at 600 dpi,
        // independent of resolution.
        trazo_ = QPen(Qt::black, 0.25 * mm_);
        trazofino_ = QPen(QColor(150, 150, 150), 0.15 * mm_);
    }

    double ancho() const { return ancho_; }
    double alto() const { return alto_; }

    // Every font drawn in this file comes from here, always in the same family, which the width
    // cache below relies on since its key omits the family.
    QFont fuente(double puntos, bool negrita = false) const
    {
        QFont f(QString::fromLatin1(familia));
        f.setPointSizeF(puntos);
        f.setBold(negrita);
        f.setKerning(false);
        // Outlines as drawn, without the screen's hinting: the same text on
        // any device, and no hinting program run for every glyph.
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }

    // Converts a rectangle given in millimetres into device units.
    QRectF rect(double x, double y, double an, double al) const { return {x * mm_, y * mm_, an * mm_, al * mm_}; }

    // One line of text in its box, made smaller until it fits the width: the
    // longest concept or amount is never cut.
    void escribir(double x, double y, double an, double al, const QString &t, QFont f, int alineacion,
                  const QColor &color = Qt::black)
    {
        if (t.isEmpty()) {
            return;
        }
        // Each pass shrinks the size by 8% but never below puntosminimos: 11 pt becomes 10.12,
        // then 9.31, and so on. At 6 pt the loop stops even if the text is still wider than the
        // box.
        const double disponible = an * mm_;
        double ancho = anchotexto(f, t);
        while (f.pointSizeF() > puntosminimos && ancho > disponible) {
            f.setPointSizeF(std::max(puntosminimos, f.pointSizeF() * 0.92));
            ancho = anchotexto(f, t);
        }
        // Placed by hand on its baseline: one line needs no text layout.
        double izquierda = x * mm_;
        // Right alignment puts the text's right end on the box's right edge; centring splits the
        // spare width; any other flag leaves it at the left. If the text is still too wide, the
        // negative spare width pushes it left past the box.
        if (alineacion & Qt::AlignRight) {
            izquierda += disponible - ancho;
        } else if (alineacion & Qt::AlignHCenter) {
            izquierda += (disponible - ancho) / 2;
        }
        const QFontMetricsF m(f, p_.device());
        // Centres the font's ascent plus descent vertically in the box and then drops by the
        // ascent to reach the baseline.
        const double base = y * mm_ + (al * mm_ - (m.ascent() + m.descent())) / 2 + m.ascent();
        p_.setFont(f);
        p_.setPen(color);
        p_.drawText(QPointF(izquierda, base), t);
    }

    // The width of a text in device units. The same concepts, codes and
    // captions come back on every page: their widths are remembered.
    double anchotexto(const QFont &f, const QString &t)
    {
        // The key joins device DPI, point size, a bold/regular flag and the text, so the same
        // string at a shrunk size is measured and stored separately.
        const QString clave = QString::number(p_.device()->logicalDpiX()) + u'/' + QString::number(f.pointSizeF()) +
                              (f.bold() ? u'b' : u'r') + t;
        if (const auto i = anchos_.constFind(clave); i != anchos_.cend()) {
            return *i;
        }
        // When 4096 widths are stored, the whole table is emptied instead of evicting single
        // entries, which bounds memory per thread.
        constexpr qsizetype recordadosmaximos = 4096;
        if (anchos_.size() >= recordadosmaximos) {
            anchos_.clear();
        }
        // Measured against the painter's device, so the width is in that device's units and
        // matches disponible in escribir.
        const double ancho = QFontMetricsF(f, p_.device()).horizontalAdvance(t);
        anchos_.insert(clave, ancho);
        return ancho;
    }

    // Text that may take up to `lineas` lines of its box, made smaller when it
    // still does not fit; returns the height it took, in millimetres.
    double parrafo(double x, double y, double an, const QString &t, QFont f, int lineas)
    {
        // Empty text draws nothing and takes no height.
        if (t.isEmpty()) {
            return 0;
        }
        // Broken between words; a word too long for the width makes the
        // whole text smaller.
        const int banderas = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        // Measures inside a box 1000 mm high so the height is not limited, then accepts the size
        // once the wrapped height is within `lineas` line spacings and the width within the box,
        // each with one device unit of slack; otherwise it shrinks by 8% and tries again, stopping
        // at 6 pt.
        QRectF ocupado;
        while (true) {
            const QFontMetricsF m(f, p_.device());
            ocupado = m.boundingRect(rect(x, y, an, 1000), banderas, t);
            if ((ocupado.height() <= m.lineSpacing() * lineas + 1 && ocupado.width() <= an * mm_ + 1) ||
                f.pointSizeF() <= puntosminimos) {
                break;
            }
            f.setPointSizeF(std::max(puntosminimos, f.pointSizeF() * 0.92));
        }
        p_.setFont(f);
        p_.setPen(Qt::black);
        // The drawing box is the measured height plus 1 mm, so the last line's descenders are not
        // clipped.
        p_.drawText(rect(x, y, an, ocupado.height() / mm_ + 1), banderas, t);
        // Callers add this to their running y to place what follows below the paragraph.
        return ocupado.height() / mm_;
    }

    // A fina line uses the thin grey pen for inner rules; otherwise the black pen used for outer
    // rules.
    void linea(double x1, double y1, double x2, double y2, bool fina = false)
    {
        p_.setPen(fina ? trazofino_ : trazo_);
        p_.drawLine(QPointF(x1 * mm_, y1 * mm_), QPointF(x2 * mm_, y2 * mm_));
    }

    // Qt::transparent draws only the outline; the brush is reset afterwards so later shapes are
    // not filled.
    void recuadro(double x, double y, double an, double al, const QColor &relleno = Qt::transparent)
    {
        p_.setPen(trazo_);
        p_.setBrush(relleno == Qt::transparent ? QBrush(Qt::NoBrush) : QBrush(relleno));
        p_.drawRect(rect(x, y, an, al));
        p_.setBrush(Qt::NoBrush);
    }

    // Fills without an outline; the table code draws its rules separately.
    void fondo(double x, double y, double an, double al, const QColor &color)
    {
        p_.fillRect(rect(x, y, an, al), color);
    }

private:
    QPainter &p_;
    double mm_ = 1;
    double ancho_ = 0;
    double alto_ = 0;
    QPen trazo_;
    QPen trazofino_;
    // Per thread, as fonts are: the widths measured on this device so far.
    static thread_local inline QHash<QString, double> anchos_;
};

// A caption in small grey letters over its value.
void dato(lienzo &l, double x, double y, double an, const QString &titulo, const QString &valor, bool negrita = false)
{
    // The caption takes a 4 mm box and the value a 6 mm box right under it, 10 mm in total.
    l.escribir(x, y, an, 4, titulo, l.fuente(7.5), Qt::AlignLeft, gris);
    l.escribir(x, y + 4, an, 6, valor, l.fuente(11, negrita), Qt::AlignLeft);
}

// Left edge of column `c` of the table.
double bordecolumna(int c)
{
    // Sums the widths of the columns before `c`: column 3 starts at 16 + 18 + 80 = 114 mm, and c =
    // 5 gives 174 mm, the full paint width on A4.
    double x = 0;
    for (int i = 0; i < c; ++i) {
        x += anchocolumna[static_cast<std::size_t>(i)];
    }
    return x;
}

}  // namespace

// Both the multi-page receipt writer and the claim writer use this layout, so lienzo always sees
// the same 174 by 267 mm area.
QPageLayout disenopagina()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(margenlateral, margenvertical, margenlateral, margenvertical),
                       QPageLayout::Millimeter);
}

// Lays out one receipt from top to bottom, moving y down in millimetres from the top of the paint
// area.
void dibujar(QPainter &pintor, const calculo::recibo &r)
{
    // The lienzo changes the pen, brush and font; save and restore give the caller its painter
    // back as it was.
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing, true);
    lienzo l(pintor);
    const double ancho = l.ancho();
    const calculo::cabecerarecibo &c = r.cabecera;

    // The heading: what the page is, for which month, from which school.
    double y = 0;
    // The title gets 60% of the width and the period, when present, the right half; both are
    // shrunk to fit if they collide.
    l.escribir(0, y, ancho * 0.6, 9, QStringLiteral("Recibo de haberes"), l.fuente(17, true), Qt::AlignLeft);
    if (!c.periodo.empty()) {
        l.escribir(ancho * 0.5, y, ancho * 0.5, 9, QStringLiteral("Período: %1").arg(texto(c.periodo)),
                   l.fuente(13, true), Qt::AlignRight);
    }
    y += 9;
    l.escribir(0, y, ancho * 0.5, 5, QStringLiteral("Haberes desde Marzo 2.010"), l.fuente(9), Qt::AlignLeft, gris);
    // Any period is paid here on the one scale the program knows.
    l.escribir(ancho * 0.5, y, ancho * 0.5, 5, escala, l.fuente(9), Qt::AlignRight, gris);
    y += 6;
    if (!c.escuela.empty()) {
        l.escribir(0, y, 20, 6, QStringLiteral("Escuela:"), l.fuente(11), Qt::AlignLeft, gris);
        // The school name starts at 19 mm, just after its caption, may wrap onto two lines, and
        // always advances y by at least 6 mm plus a 1 mm gap.
        y += std::max(6.0, l.parrafo(19, y + 0.6, ancho - 19, texto(c.escuela), l.fuente(11, true), 2)) + 1;
    }
    y += 1;
    l.linea(0, y, ancho, y);
    y += 3;

    // The teacher and the basis of the pay, in a box of two rows.
    const double cajaarriba = y;
    // Left edges in millimetres of the second and third columns of the teacher box, each ending 2
    // mm before the next.
    const double col2 = 112;
    const double col3 = 144;
    l.escribir(3, y + 1, 100, 4, QStringLiteral("Recibo de sueldos de:"), l.fuente(7.5), Qt::AlignLeft, gris);
    const double altonombre = l.parrafo(3, y + 5, col2 - 6, texto(c.docente), l.fuente(12, true), 2);
    if (!c.legajo.empty()) {
        dato(l, col2, y + 1, col3 - col2 - 2, QStringLiteral("Legajo"), texto(c.legajo));
    }
    if (!c.cuil.empty()) {
        dato(l, col3, y + 1, ancho - col3 - 2, QStringLiteral("CUIL"), texto(c.cuil));
    }
    // The first row is at least 12 mm high; a two-line name grows it, for example a 10 mm name
    // gives 5 + 10 + 1.5 = 16.5 mm.
    y += std::max(12.0, 5 + altonombre + 1.5);
    l.linea(0, y, ancho, y, true);
    y += 1;
    // When the position's points are not shown, the caption reads "Horas" instead of "Cargo".
    const bool horas = !c.muestrapuntoscargo;
    dato(l, 3, y, col2 - 6, horas ? QStringLiteral("Horas") : QStringLiteral("Cargo"), texto(c.nombrecargo));
    dato(l, col2, y, col3 - col2 - 2, texto(c.titulobase), texto(c.valorbase));
    dato(l, col3, y, ancho - col3 - 2, QStringLiteral("Puntaje"), texto(c.puntos));
    y += 11;
    // The outline is drawn last because its height is known only after both rows have been placed.
    l.recuadro(0, cajaarriba, ancho, y - cajaarriba);
    y += 5;

    // The lines, in the order of the receipt.
    const std::array<QString, 5> titulos{QStringLiteral("Código"), QStringLiteral("Cant."), QStringLiteral("Concepto"),
                                         QStringLiteral("Haberes"), QStringLiteral("Descuentos")};
    const std::array<int, 5> alineaciones{Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight};
    const double tablaarriba = y;
    l.fondo(0, y, ancho, altoencabezado, fondoencabezado);
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        l.escribir(bordecolumna(i) + relleno, y, anchocolumna[k] - 2 * relleno, altoencabezado, titulos[k],
                   l.fuente(9, true), alineaciones[k]);
    }
    y += altoencabezado;
    l.linea(0, y, ancho, y);
    const QFont fuentelinea = l.fuente(9.5);
    // Keeps the line count within 0 and the grid's capacity, so indexing renglones stays in range
    // whatever proximorenglon holds.
    const int n = std::clamp(r.grilla.proximorenglon, 0, calculo::grillarecibo::cantidadrenglones);
    for (int i = 0; i < n; ++i) {
        const calculo::renglon &rg = r.grilla.renglones[static_cast<std::size_t>(i)];
        // The amount goes under earnings or deductions according to rg.col, and the other cell
        // stays empty, which escribir skips.
        const std::array<QString, 5> celdas{
            QString::fromUtf8(rg.codigo.data(), static_cast<qsizetype>(rg.codigo.size())), texto(rg.cantidad),
            QString::fromUtf8(rg.concepto.data(), static_cast<qsizetype>(rg.concepto.size())),
            rg.col == calculo::columna::haberes ? texto(rg.monto) : QString(),
            rg.col == calculo::columna::descuentos ? texto(rg.monto) : QString()};
        for (int k = 0; k < 5; ++k) {
            const auto j = static_cast<std::size_t>(k);
            l.escribir(bordecolumna(k) + relleno, y, anchocolumna[j] - 2 * relleno, altorenglon, celdas[j], fuentelinea,
                       alineaciones[j]);
        }
        y += altorenglon;
        l.linea(0, y, ancho, y, true);
    }
    l.linea(0, y, ancho, y);

    // The totals under the lines: earnings in their column, deductions and
    // net pay in theirs.
    const double xhaberes = bordecolumna(3);
    const double xdescuentos = bordecolumna(4);
    // Each entry refers to the amount strings inside r, which stay valid for the rest of this
    // call.
    const struct {
        QString titulo;
        const std::string &monto;
        double x;
    } totales[] = {{QStringLiteral("Total Haberes"), r.grilla.thaberes, xhaberes},
                   {QStringLiteral("Total descuentos"), r.grilla.tdescuentos, xdescuentos},
                   {QStringLiteral("Liquido a pagar"), r.grilla.liquido, xdescuentos}};
    // All three titles go in the concept column; the earnings total sits under earnings, and
    // deductions and net pay both sit under deductions. Only the net pay row gets a background and
    // a heavy rule beneath.
    for (std::size_t i = 0; i < 3; ++i) {
        const bool ultimo = i == 2;
        if (ultimo) {
            l.fondo(bordecolumna(2), y, ancho - bordecolumna(2), altototal, fondoliquido);
        }
        l.escribir(bordecolumna(2) + relleno, y, anchocolumna[2] - 2 * relleno, altototal, totales[i].titulo,
                   l.fuente(10, true), Qt::AlignLeft);
        l.escribir(totales[i].x + relleno, y, anchocolumna[3] - 2 * relleno, altototal, texto(totales[i].monto),
                   l.fuente(10, true), Qt::AlignRight);
        y += altototal;
        l.linea(bordecolumna(2), y, ancho, y, !ultimo);
    }
    // The rules of the columns, from the headings down to the totals.
    const double finlineas = y - 3 * altototal;
    for (int k = 0; k <= 5; ++k) {
        const double x = k == 5 ? ancho : bordecolumna(k);
        l.linea(x, tablaarriba, x, k >= 2 ? y : finlineas);
    }
    l.linea(0, tablaarriba, ancho, tablaarriba);

    // The date, and where the teacher and the school sign.
    const double pie = std::max(y + 22, l.alto() - 14);
    l.escribir(0, y + 4, ancho, 6, QStringLiteral("Fecha: %1").arg(texto(c.fecha)), l.fuente(9.5), Qt::AlignLeft);
    l.escribir(0, y + 10, ancho, 5, avisonooficial, l.fuente(8.5, true), Qt::AlignLeft);
    // Each signature line is 62 mm long: the teacher's at the left edge, the employer's at the
    // right.
    const double firma = 62;
    l.linea(0, pie, firma, pie);
    l.escribir(0, pie + 1, firma, 5, QStringLiteral("Firma del docente"), l.fuente(8.5), Qt::AlignHCenter, gris);
    l.linea(ancho - firma, pie, ancho, pie);
    l.escribir(ancho - firma, pie + 1, firma, 5, QStringLiteral("Firma y sello del empleador"), l.fuente(8.5),
               Qt::AlignHCenter, gris);
    pintor.restore();
}

// The writer keeps a pointer to destino, so the device has to stay alive until this object is
// finished. All pages are laid out on A4 at 600 dpi.
documentopdf::documentopdf(QIODevice &destino) : escritor_(std::make_unique<QPdfWriter>(&destino))
{
    escritor_->setPageLayout(disenopagina());
    escritor_->setTitle(titulodocumento);
    escritor_->setCreator(QStringLiteral("haberes"));
    escritor_->setResolution(600);
}

// Ending a painter that is still active completes the PDF even when terminar was never called.
documentopdf::~documentopdf()
{
    if (pintor_ && pintor_->isActive()) {
        pintor_->end();
    }
}

// The first call creates the painter and begins it on the writer, which also opens the first page;
// every later call asks for a new page. After any failure bien_ stays false and every later call
// returns false without drawing.
bool documentopdf::agregar(const calculo::recibo &r)
{
    if (!bien_) {
        return false;
    }
    if (!pintor_) {
        pintor_ = std::make_unique<QPainter>();
        if (!pintor_->begin(escritor_.get())) {
            bien_ = false;
            return false;
        }
    } else if (!escritor_->newPage()) {
        bien_ = false;
        return false;
    }
    dibujar(*pintor_, r);
    ++paginas_;
    return true;
}

// Succeeds only if every step went well and at least one page was drawn; a second call finds the
// painter inactive and just repeats the answer.
bool documentopdf::terminar()
{
    if (pintor_ && pintor_->isActive()) {
        bien_ = pintor_->end() && bien_;
    }
    return bien_ && paginas_ > 0;
}

namespace {

// One indirect object of the file: where it starts and ends.
struct objeto {
    // Byte offsets in the PDF; -1 marks a free object number or one not listed.
    qsizetype desde = -1;
    qsizetype hasta = -1;
};

// The objects a dictionary refers to ("12 0 R"), before any stream data.
std::vector<int> referencias(QByteArrayView cuerpo)
{
    const qsizetype flujo = cuerpo.indexOf("stream\n");
    if (flujo >= 0) {
        cuerpo = cuerpo.first(flujo);
    }
    std::vector<int> refs;
    qsizetype i = 0;
    while ((i = cuerpo.indexOf(" 0 R", i)) >= 0) {
        qsizetype j = i;
        while (j > 0 && cuerpo[j - 1] >= '0' && cuerpo[j - 1] <= '9') {
            --j;
        }
        if (j < i) {
            refs.push_back(cuerpo.sliced(j, i - j).toInt());
        }
        i += 4;
    }
    return refs;
}

// The number after `clave` in `texto` ("/Root 2 0 R" gives 2); -1 without it.
int numerotras(QByteArrayView texto, QByteArrayView clave)
{
    const qsizetype i = texto.indexOf(clave);
    if (i < 0) {
        return -1;
    }
    qsizetype j = i + clave.size();
    while (j < texto.size() && (texto[j] == ' ' || texto[j] == '\n')) {
        ++j;
    }
    qsizetype k = j;
    while (k < texto.size() && texto[k] >= '0' && texto[k] <= '9') {
        ++k;
    }
    return k > j ? texto.sliced(j, k - j).toInt() : -1;
}

}  // namespace

// Works only on a single cross-reference section starting at object 0; any other shape, or a
// truncated table, gives an empty list.
std::vector<QByteArray> partirpaginas(const QByteArray &pdf)
{
    // The cross-reference table at the end says where every object starts.
    const qsizetype inicioxref = numerotras(pdf, "startxref");
    if (inicioxref <= 0 || inicioxref >= pdf.size() || !pdf.sliced(inicioxref).startsWith("xref\n")) {
        return {};
    }
    // Skips "xref\n" and reads the subsection header, expected to be "0 N" with N the number of
    // objects.
    qsizetype p = inicioxref + 5;
    const qsizetype finlinea = pdf.indexOf('\n', p);
    const QList<QByteArray> rango = pdf.sliced(p, finlinea - p).trimmed().split(' ');
    if (rango.size() != 2 || rango[0].toInt() != 0) {
        return {};
    }
    const int cantidad = rango[1].toInt();
    p = finlinea + 1;
    std::vector<objeto> objetos(static_cast<std::size_t>(std::max(cantidad, 0)));
    std::vector<qsizetype> comienzos;
    // Each entry is 20 bytes: a 10-digit offset, a space, a 5-digit generation, a space, then 'n'
    // or 'f' at index 17 and a two-byte line end, as in "0000000015 00000 n \r\n". Only 'n'
    // entries get an offset.
    for (int n = 0; n < cantidad; ++n, p += 20) {
        if (p + 20 > pdf.size()) {
            return {};
        }
        if (pdf[p + 17] == 'n') {
            objetos[static_cast<std::size_t>(n)].desde = pdf.sliced(p, 10).toLongLong();
            comienzos.push_back(objetos[static_cast<std::size_t>(n)].desde);
        }
    }
    // With the starts sorted, each object ends where the next one starts, and the last one ends at
    // the cross-reference table.
    std::sort(comienzos.begin(), comienzos.end());
    for (objeto &o : objetos) {
        if (o.desde >= 0) {
            const auto siguiente = std::upper_bound(comienzos.begin(), comienzos.end(), o.desde);
            o.hasta = siguiente == comienzos.end() ? inicioxref : *siguiente;
        }
    }
    // Empty for object 0, for numbers out of range and for free entries, so lookups of missing
    // objects fail quietly.
    const auto cuerpo = [&](int n) -> QByteArrayView {
        if (n <= 0 || n >= cantidad || objetos[static_cast<std::size_t>(n)].desde < 0) {
            return {};
        }
        const objeto &o = objetos[static_cast<std::size_t>(n)];
        return QByteArrayView(pdf).sliced(o.desde, o.hasta - o.desde);
    };

    // The trailer follows the table; /Root, /Info and then the root's /Pages give the catalog, the
    // document info and the page tree.
    const QByteArrayView cola = QByteArrayView(pdf).sliced(inicioxref);
    const int raiz = numerotras(cola, "/Root");
    const int info = numerotras(cola, "/Info");
    // Each reference in the /Kids array of the root page tree is treated as one page; nested page
    // trees are not looked into.
    const int hojas = numerotras(cuerpo(raiz), "/Pages");
    const QByteArrayView arbol = cuerpo(hojas);
    const qsizetype kids = arbol.indexOf("/Kids");
    if (raiz < 0 || hojas < 0 || kids < 0) {
        return {};
    }
    const QByteArrayView lista = arbol.sliced(kids, arbol.indexOf(']', kids) - kids);
    const std::vector<int> paginas = referencias(lista);
    // Everything before the first object, which is the file header, begins each output file.
    const QByteArray cabecera = pdf.first(comienzos.empty() ? 0 : comienzos.front());

    std::vector<QByteArray> archivos;
    archivos.reserve(paginas.size());
    for (const int pagina : paginas) {
        // The page and everything it refers to, but the tree of all pages.
        std::vector<bool> incluido(static_cast<std::size_t>(cantidad), false);
        std::vector<int> pendientes{pagina, raiz};
        if (info > 0) {
            pendientes.push_back(info);
        }
        while (!pendientes.empty()) {
            const int n = pendientes.back();
            pendientes.pop_back();
            if (n <= 0 || n >= cantidad || n == hojas || incluido[static_cast<std::size_t>(n)] || cuerpo(n).isEmpty()) {
                continue;
            }
            incluido[static_cast<std::size_t>(n)] = true;
            for (const int r : referencias(cuerpo(n))) {
                pendientes.push_back(r);
            }
        }
        // Kept objects are copied in number order with their numbers unchanged, so every reference
        // inside them still points to the right object; only their offsets are new.
        QByteArray salida = cabecera;
        std::vector<qsizetype> lugares(static_cast<std::size_t>(cantidad), -1);
        for (int n = 1; n < cantidad; ++n) {
            if (incluido[static_cast<std::size_t>(n)]) {
                lugares[static_cast<std::size_t>(n)] = salida.size();
                salida += cuerpo(n);
            }
        }
        // The page tree is rewritten under its old number with this page as its only kid, so
        // /Parent in the page and /Pages in the catalog stay valid.
        lugares[static_cast<std::size_t>(hojas)] = salida.size();
        salida += QByteArray::number(hojas) + " 0 obj\n<<\n/Type /Pages\n/Kids [ " + QByteArray::number(pagina) +
                  " 0 R ]\n/Count 1\n>>\nendobj\n";
        const qsizetype xref = salida.size();
        // The new table keeps the original size; numbers that were left out, object 0 among them,
        // become free entries.
        salida += "xref\n0 " + QByteArray::number(cantidad) + "\n";
        for (int n = 0; n < cantidad; ++n) {
            const qsizetype lugar = lugares[static_cast<std::size_t>(n)];
            salida += lugar < 0 ? QByteArray("0000000000 65535 f \n")
                                : QByteArray::number(lugar).rightJustified(10, '0') + " 00000 n \n";
        }
        salida += "trailer\n<<\n/Size " + QByteArray::number(cantidad) + "\n";
        if (info > 0) {
            salida += "/Info " + QByteArray::number(info) + " 0 R\n";
        }
        // The trailer keeps the original root and info numbers, and startxref points to the table
        // just written.
        salida += "/Root " + QByteArray::number(raiz) + " 0 R\n>>\nstartxref\n" + QByteArray::number(xref) +
                  "\n%%EOF\n";
        archivos.push_back(std::move(salida));
    }
    return archivos;
}

// --- The claim ----------------------------------------------------------------

namespace {

// The claim's table: code, concept, computed, paid, difference.
constexpr std::array<double, 5> anchoreclamo{15, 67, 30, 30, 32};

// Left edge of claim column `c`: the amounts start at 15 + 67 = 82 mm, and all five columns add up
// to 174 mm.
double bordereclamo(int c)
{
    double x = 0;
    for (int i = 0; i < c; ++i) {
        x += anchoreclamo[static_cast<std::size_t>(i)];
    }
    return x;
}

// An amount written with the given decimal character, after a "$ " prefix.
QString pesos(calculo::importe valor, char decimal)
{
    return QStringLiteral("$ ") + texto(calculo::textoimporte(valor, decimal));
}

}  // namespace

// Lays out a one-page claim: who asks, the rows where the computed and paid receipts disagree, the
// net difference, and optionally the probable cause with a table of both receipts.
void dibujarreclamo(QPainter &pintor, const calculo::recibo &r, const calculo::comparacion &k,
                    const calculo::causaprobable *causa)
{
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing, true);
    lienzo l(pintor);
    const double ancho = l.ancho();
    const calculo::cabecerarecibo &c = r.cabecera;
    // The decimal character comes from the comparison and is used for every amount on the page.
    const char decimal = k.decimal;

    double y = 0;
    l.escribir(0, y, ancho * 0.62, 9, QStringLiteral("Pedido de revisión de haberes"), l.fuente(16, true),
               Qt::AlignLeft);
    if (!c.periodo.empty()) {
        l.escribir(ancho * 0.6, y, ancho * 0.4, 9, QStringLiteral("Período: %1").arg(texto(c.periodo)),
                   l.fuente(13, true), Qt::AlignRight);
    }
    y += 10;

    // Who asks, for which employment and school.
    const double cajaarriba = y;
    const double col2 = 100;
    const double col3 = 137;
    // Unlike the receipt, every field is written regardless; escribir draws nothing for an empty
    // value.
    dato(l, 3, y + 1, col2 - 6, QStringLiteral("Docente"), texto(c.docente), true);
    dato(l, col2, y + 1, col3 - col2 - 2, QStringLiteral("Legajo"), texto(c.legajo));
    dato(l, col3, y + 1, ancho - col3 - 2, QStringLiteral("CUIL"), texto(c.cuil));
    y += 12;
    l.linea(0, y, ancho, y, true);
    dato(l, 3, y + 1, col2 - 6, QStringLiteral("Escuela"), texto(c.escuela));
    dato(l, col2, y + 1, col3 - col2 - 2, texto(c.titulobase), texto(c.valorbase));
    // The caption is chosen the opposite way round from the receipt's: "Cargo" when the position's
    // points are shown.
    dato(l, col3, y + 1, ancho - col3 - 2, c.muestrapuntoscargo ? QStringLiteral("Cargo") : QStringLiteral("Horas"),
         texto(c.nombrecargo));
    y += 12;
    l.recuadro(0, cajaarriba, ancho, y - cajaarriba);
    y += 3;

    // Only what disagrees: the lines, then the totals. A line not computed
    // here neither agrees nor disagrees; it is named apart.
    std::vector<const calculo::filacomparacion *> malas;
    QStringList nocalculadas;
    // Disagreeing lines come first in malas, then disagreeing totals; lineasmalas marks where the
    // totals begin. Lines that were compared but cannot be computed here are only listed by code
    // and amount paid.
    for (const calculo::filacomparacion &f : k.renglones) {
        if (f.discrepa()) {
            malas.push_back(&f);
        } else if (f.comparada() && !f.calculable) {
            nocalculadas << QStringLiteral("%1 (%2)").arg(texto(f.clave), pesos(*f.cobrado, decimal));
        }
    }
    const std::size_t lineasmalas = malas.size();
    for (const calculo::filacomparacion &t : k.totales) {
        if (t.discrepa()) {
            malas.push_back(&t);
        }
    }
    // The introduction may take three lines and is followed by a 2 mm gap.
    y += l.parrafo(0, y, ancho,
                   QStringLiteral("Comparé el recibo de haberes que cobré con el calculado según la escala vigente "
                                  "desde marzo de 2010. %1")
                       .arg(malas.empty() ? QStringLiteral("Todos los importes coinciden.")
                                          : QStringLiteral("Estos importes no coinciden (diferencia: cobrado menos "
                                                           "calculado):")),
                   l.fuente(10), 3) +
         2;

    // The lines of both receipts beside the amounts paid, for the probable
    // cause: every code either receipt has or that was paid, then the totals.
    struct filacausa {
        QString codigo, concepto, calculado, concausa, cobrado;
    };
    std::vector<filacausa> filascausa;
    // For each known receipt code, the amount in this receipt, the amount in the cause's receipt
    // and the amount paid; a code appears only if at least one of them exists, and a missing
    // amount shows as a dash.
    if (causa != nullptr) {
        // Looks only at the rows in use and returns the amount of the first row with that code.
        const auto montode = [](const calculo::recibo &rec, std::string_view codigo) -> std::optional<calculo::importe> {
            for (int i = 0; i < rec.grilla.proximorenglon; ++i) {
                const calculo::renglon &g = rec.grilla.renglones[static_cast<std::size_t>(i)];
                if (g.codigo == codigo) {
                    return g.valor;
                }
            }
            return std::nullopt;
        };
        const auto monto = [decimal](const std::optional<calculo::importe> &v) {
            return v ? pesos(*v, decimal) : QStringLiteral("—");
        };
        for (const calculo::codigorecibo &codigo : calculo::codigosrecibo) {
            const auto propio = montode(r, codigo.codigo);
            const auto otro = montode(causa->rec, codigo.codigo);
            std::optional<calculo::importe> pagado;
            for (const calculo::filacomparacion &f : k.renglones) {
                // If more than one compared row has the code, the last one wins.
                if (f.clave == codigo.codigo && f.comparada()) {
                    pagado = f.cobrado;
                }
            }
            if (propio || otro || pagado) {
                filascausa.push_back({texto(std::string(codigo.codigo)), texto(std::string(codigo.concepto)),
                                      monto(propio), monto(otro), monto(pagado)});
            }
        }
        const std::array<calculo::importe, 3> propios{r.liq.tothaberes, r.liq.totdescuentos, r.liq.totliquido};
        const std::array<calculo::importe, 3> otros{causa->rec.liq.tothaberes, causa->rec.liq.totdescuentos,
                                                    causa->rec.liq.totliquido};
        for (std::size_t t = 0; t < 3; ++t) {
            const calculo::filacomparacion &total = k.totales[t];
            // Totals pair k.totales[0..2] with earnings, deductions and net pay in that order.
            // Both computed columns include the non-computed lines, so they can be compared with
            // the amount paid.
            filascausa.push_back({QString(), texto(total.concepto), monto(propios[t] + total.nocalculadas),
                                  monto(otros[t] + total.nocalculadas), monto(total.cobrado)});
        }
    }
    constexpr double altofilacausa = 4.2;
    // Room for the cause: 18 mm for its paragraph and margins plus one 4.2 mm row for the heading
    // and for each entry.
    const double espaciocausa =
        causa != nullptr ? 18 + altofilacausa * static_cast<double>(filascausa.size() + 1) : 0.0;

    // The fixed parts below the lines take about 80 mm; the lines share what
    // is left, so that 26 of them, each with how it is formed, fit the page.
    const double libre = l.alto() - y - 83 - espaciocausa;
    // Shares the free height among the disagreeing rows, from 5.4 to 9 mm each: with y at 60 mm
    // and no cause, 267 - 60 - 83 = 124 mm, so 10 rows get 9 mm and 26 rows get 5.4 mm.
    const double altofila = std::clamp(malas.empty() ? 9.0 : libre / static_cast<double>(malas.size()), 5.4, 9.0);
    // Each row is 58% amounts and 42% explanation; the amount size is 1.75 points per millimetre
    // of that part, from 7 to 10 pt, so a 9 mm row gives 5.22 mm and about 9.1 pt.
    const double altomonto = altofila * 0.58;
    const double altodetalle = altofila - altomonto;
    const double puntos = std::clamp(altomonto * 1.75, 7.0, 10.0);

    const std::array<QString, 5> titulos{QStringLiteral("Código"), QStringLiteral("Concepto"),
                                         QStringLiteral("Calculado"), QStringLiteral("Cobrado"),
                                         QStringLiteral("Diferencia")};
    const std::array<int, 5> alineaciones{Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight,
                                          Qt::AlignRight};
    l.fondo(0, y, ancho, 6, fondoencabezado);
    for (int i = 0; i < 5; ++i) {
        const auto j = static_cast<std::size_t>(i);
        l.escribir(bordereclamo(i) + relleno, y, anchoreclamo[j] - 2 * relleno, 6, titulos[j], l.fuente(9, true),
                   alineaciones[j]);
    }
    y += 6;
    l.linea(0, y, ancho, y);
    // The difference column is always bold; whole rows are bold only for totals.
    const auto celdas = [&](double arriba, double alto, const std::array<QString, 5> &t, bool negrita) {
        for (int i = 0; i < 5; ++i) {
            const auto j = static_cast<std::size_t>(i);
            l.escribir(bordereclamo(i) + relleno, arriba, anchoreclamo[j] - 2 * relleno, alto, t[j],
                       l.fuente(puntos, negrita || i == 4), alineaciones[j]);
        }
    };
    for (std::size_t i = 0; i < malas.size(); ++i) {
        const calculo::filacomparacion *f = malas[i];
        // Total rows show no code and are drawn in bold.
        const bool total = i >= lineasmalas;
        celdas(y, altomonto,
               {total ? QString() : texto(f->clave), texto(f->concepto), pesos(f->calculado, decimal),
                pesos(*f->cobrado, decimal), pesos(f->diferencia(), decimal)},
               total);
        // A line in the computed receipt shows how it was formed, if there is a detail; a line
        // absent from it says so. For totals that include non-computed lines, that note replaces
        // the detail.
        QString como = f->enrecibo ? (f->detalle.empty() ? QString() : QStringLiteral("Cálculo: ") + texto(f->detalle))
                                   : QStringLiteral("El recibo calculado no tiene este código.");
        if (total && f->nocalculadas != calculo::importe()) {
            como = QStringLiteral("Incluye %1 de líneas no calculadas aquí.").arg(pesos(f->nocalculadas, decimal));
        }
        // The explanation runs from the concept column to the right edge, in grey, 2 points
        // smaller than the amounts but at least 6.
        l.escribir(bordereclamo(1) + relleno, y + altomonto - 0.3, ancho - bordereclamo(1) - 2 * relleno,
                   altodetalle, como, l.fuente(std::max(puntos - 2, 6.0)), Qt::AlignLeft, gris);
        y += altofila;
        l.linea(0, y, ancho, y, true);
    }
    l.linea(0, y, ancho, y);
    y += 3;
    if (!nocalculadas.isEmpty()) {
        y += l.parrafo(0, y, ancho,
                       QStringLiteral("El recibo cobrado tiene además líneas que este cálculo no hace, sumadas a los "
                                      "totales: %1.")
                           .arg(nocalculadas.join(QStringLiteral(", "))),
                       l.fuente(9), 3) +
             2;
    }
    // The grey band starts 1 mm above the text so the 7 mm line sits inside its 8 mm.
    l.fondo(0, y - 1, ancho, 8, fondoliquido);
    l.escribir(0, y, ancho, 7,
               QStringLiteral("Diferencia en el líquido a pagar: %1").arg(pesos(k.diferencialiquido(), decimal)),
               l.fuente(12, true), Qt::AlignLeft);
    y += 10;

    // The probable cause, and both receipts' lines.
    if (causa != nullptr) {
        y += l.parrafo(0, y, ancho, QStringLiteral("Causa probable: ") + texto(causa->palabras), l.fuente(10, true),
                       3) +
             2;
        const std::array<QString, 5> tituloscausa{QStringLiteral("Código"), QStringLiteral("Concepto"),
                                                  QStringLiteral("Calculado"), QStringLiteral("Con la causa"),
                                                  QStringLiteral("Cobrado")};
        // The cause table uses fixed 4.2 mm rows at 7.5 pt; fila draws a row and moves y down by
        // itself.
        l.fondo(0, y, ancho, altofilacausa, fondoencabezado);
        const auto fila = [&](const std::array<QString, 5> &t, bool negrita) {
            for (int i = 0; i < 5; ++i) {
                const auto j = static_cast<std::size_t>(i);
                l.escribir(bordereclamo(i) + relleno, y, anchoreclamo[j] - 2 * relleno, altofilacausa, t[j],
                           l.fuente(7.5, negrita), alineaciones[j]);
            }
            y += altofilacausa;
        };
        fila(tituloscausa, true);
        l.linea(0, y, ancho, y);
        for (std::size_t i = 0; i < filascausa.size(); ++i) {
            const filacausa &f = filascausa[i];
            // Rows without a code are the totals and are drawn in bold.
            fila({f.codigo, f.concepto, f.calculado, f.concausa, f.cobrado}, f.codigo.isEmpty());
        }
        l.linea(0, y, ancho, y);
        y += 3;
    }
    y += l.parrafo(0, y, ancho,
                   QStringLiteral("Solicito la revisión de la liquidación de los importes señalados y, si corresponde, "
                                  "el pago de la diferencia. Adjunto copia del recibo cobrado."),
                   l.fuente(10), 3) +
         4;
    l.escribir(0, y, ancho, 5, avisonooficial, l.fuente(8, true), Qt::AlignLeft);
    y += 5;
    if (!c.fecha.empty()) {
        l.escribir(0, y, ancho, 5, QStringLiteral("Fecha del cálculo: %1").arg(texto(c.fecha)), l.fuente(8), Qt::AlignLeft,
                   gris);
    }

    // Signatures at the foot of the page.
    const double pie = std::max(y + 14, l.alto() - 10);
    const std::array<QString, 3> firmas{QStringLiteral("Firma del docente"), QStringLiteral("Aclaración"),
                                        QStringLiteral("Recibido por la escuela (firma y fecha)")};
    // Three equal signature lines with 8 mm gaps: (174 - 16) / 3 ≈ 52.7 mm each on A4.
    const double anchofirma = (ancho - 2 * 8) / 3;
    for (std::size_t i = 0; i < firmas.size(); ++i) {
        const double x = static_cast<double>(i) * (anchofirma + 8);
        l.linea(x, pie, x + anchofirma, pie);
        l.escribir(x, pie + 1, anchofirma, 5, firmas[i], l.fuente(8.5), Qt::AlignHCenter, gris);
    }
    pintor.restore();
}

// Renders one claim page into a memory buffer and returns its bytes, or an empty array if the
// painter cannot begin or end.
QByteArray pdfreclamo(const calculo::recibo &r, const calculo::comparacion &k, const calculo::causaprobable *causa)
{
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    {
        QPdfWriter escritor(&destino);
        escritor.setPageLayout(disenopagina());
        escritor.setTitle(tituloreclamo);
        escritor.setCreator(QStringLiteral("haberes"));
        escritor.setResolution(600);
        QPainter pintor;
        if (!pintor.begin(&escritor)) {
            // The inner block destroys the painter and writer before the buffer's bytes are read.
            return {};
        }
        dibujarreclamo(pintor, r, k, causa);
        if (!pintor.end()) {
            return {};
        }
    }
    return destino.data();
}

}  // namespace boleta
