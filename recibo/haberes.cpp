/*
 * Builds and runs the window that shows a computed pay receipt. The window holds a frame with a
 * header, a grid of up to filas lines with their rules, the three totals and a notice, and beside
 * it a column of boxes, buttons and a scroll bar. mostrarrecibo fills everything from a
 * calculo::recibo and keeps a copy in mostrado_; the read-aloud sentences, the A4 slip preview and
 * the comparison window all read that copy. The scroll bar raises the frame through
 * movedor_Change, and Form_Resize sets how far it may go. Printing and PDF share one path:
 * prepararimpresion gives the window its printed look, grabar records it as a QPicture,
 * imprimirpagina fits that onto the page, and terminarimpresion keeps or restores the colours. The
 * comparison window is made on first use and gets the data, receipt and amounts held until then.
 */
#include "recibo/haberes.h"

#include <QBuffer>
#include <QComboBox>
#include <QGraphicsView>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShortcut>
#include <QWheelEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTextLayout>
#include <algorithm>

#include "archivos/archivoentero.h"
#include "boleta/boleta.h"
#include "comunes/apariencia.h"
#include "comunes/avisos.h"
#include "comunes/geometria.h"
#include "recibo/comparacion.h"
#include "recibo/medidas.h"

using geometria::px;
using namespace medidas;

namespace {

// Passes the length explicitly, so the view need not end in a null; the bytes are read as UTF-8.
QString texto(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Gives each control of an indexed set its own object name: ("cod", 3) gives "cod(3)".
QString indexado(const char *nombre, int indice) { return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(indice); }

// A palette colour alone does not paint a plain widget's background; autoFillBackground makes it
// fill with the Window colour.
void fijarfondo(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A straight line one pixel wide, black.
QFrame *regla(QWidget *padre, const QString &nombre)
{
    // There is no frame: the rule is the widget's own black background, sized later by
    // reglahorizontal or reglavertical.
    auto *l = new QFrame(padre);
    l->setObjectName(nombre);
    l->setFrameShape(QFrame::NoFrame);
    fijarfondo(l, Qt::black);
    return l;
}

// The width is measured between the two converted ends plus one, so both end pixels are drawn and
// each end rounds on its own. With px(desde)=10 and px(hasta)=50 the rule starts at x=10 and is 41
// pixels wide.
void reglahorizontal(QFrame *l, int desde, int hasta, int y)
{
    const int x = px(desde);
    l->setGeometry(x, px(y), px(hasta) - x + 1, 1);
}

// Like reglahorizontal, but down the y axis: one pixel wide, with both ends included.
void reglavertical(QFrame *l, int x, int desde, int hasta)
{
    const int y = px(desde);
    l->setGeometry(px(x), y, 1, px(hasta) - y + 1);
}

// Plain text, so a name or concept containing < or & shows as given and is never read as markup.
QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &contenido = {})
{
    auto *l = new QLabel(contenido, padre);
    l->setObjectName(nombre);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Width that shows every line of a label's text whole.
int anchotexto(const QLabel *l)
{
    // Starting from sizeHint keeps the label's own margins for a single short line. Each line's
    // advance then covers texts with line breaks, where the widest line decides.
    int ancho = l->sizeHint().width();
    const QStringList lineas = l->text().split(QLatin1Char('\n'));
    for (const QString &linea : lineas) {
        ancho = std::max(ancho, l->fontMetrics().horizontalAdvance(linea));
    }
    return ancho;
}

// A caption sized to its text at (izquierda, arriba).
void ubicarajustada(QLabel *l, int izquierda, int arriba)
{
    // Only the width comes from the text, so a caption whose text changes must be placed again, as
    // mostrarrecibo does with Label11.
    l->setGeometry(px(izquierda), px(arriba), anchotexto(l), px(altoetiqueta));
}

// A right-aligned cell whose right edge stays at `borde`; at least
// `anchominimo` wide and never narrower than its text.
void alinearderecha(QLabel *l, int borde, int arriba, int alto, int anchominimo = 0)
{
    // The right edge is fixed and the left edge moves with the width. With borde at 400 px and a
    // text 60 px wide over a 40 px minimum, the cell spans 340 to 400. The height is a difference
    // of two converted positions, so stacked rows meet without rounding gaps.
    const int derecha = px(borde);
    const int ancho = std::max(px(anchominimo), anchotexto(l));
    const int y = px(arriba);
    l->setGeometry(derecha - ancho, y, ancho, px(arriba + alto) - y);
}

void alinearizquierda(QLabel *l, int izquierda, int arriba, int alto, int anchominimo)
{
    // Like alinearderecha but anchored on the left: a long text widens the cell to the right past
    // anchominimo.
    const int y = px(arriba);
    l->setGeometry(px(izquierda), y, std::max(px(anchominimo), anchotexto(l)), px(arriba + alto) - y);
}

QLineEdit *caja(QWidget *padre, const QString &nombre, const QString &contenido = {})
{
    // Read-only: these boxes show values set by code and are not typed into.
    auto *c = new QLineEdit(contenido, padre);
    c->setObjectName(nombre);
    c->setReadOnly(true);
    return c;
}

QPushButton *boton(QWidget *padre, const QString &nombre, const QString &rotulo, const QColor &cara,
                   int arriba, const QString &ayuda)
{
    auto *b = new QPushButton(rotulo, padre);
    b->setObjectName(nombre);
    // The label is bold, and the Button colour of the palette gives the button its face colour.
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    QPalette p = b->palette();
    p.setColor(QPalette::Button, cara);
    b->setPalette(p);
    b->setToolTip(ayuda);
    // Every button shares one column and one size; only its top differs.
    b->setGeometry(geometria::rect(botonesizquierda, arriba, botonesancho, botonesalto));
    // Enter on a button with the focus presses it.
    b->setAutoDefault(true);
    return b;
}

// The text broken at word boundaries into lines of at most `ancho` pixels;
// past `maximo` lines the last one ends in an ellipsis.
QStringList partir(const QString &contenido, const QFont &fuente, int ancho, int maximo)
{
    // The layout breaks lines by the font's real widths. WrapAtWordBoundaryOrAnywhere also splits
    // a single word wider than ancho.
    QTextLayout disposicion(contenido, fuente);
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    disposicion.setTextOption(opcion);
    const QFontMetrics metrica(fuente);
    QStringList lineas;
    disposicion.beginLayout();
    for (QTextLine linea = disposicion.createLine(); linea.isValid(); linea = disposicion.createLine()) {
        linea.setLineWidth(ancho);
        // When the line about to be added is the last one allowed, the whole rest of the text from
        // its start is elided into it. With maximo 2, the first line is kept as laid out and the
        // second holds everything after it, cut with an ellipsis if it is too wide.
        if (static_cast<int>(lineas.size()) == maximo - 1) {
            lineas << metrica.elidedText(contenido.mid(linea.textStart()).trimmed(), Qt::ElideRight, ancho);
            break;
        }
        // Trimmed so the space at which a line broke stays off both ends.
        lineas << contenido.mid(linea.textStart(), linea.textLength()).trimmed();
    }
    disposicion.endLayout();
    return lineas;
}

int altolineas(const QLabel *l, int cantidad)
{
    // Room for cantidad lines is one baseline spacing for each line after the first, plus one full
    // line height, and never less than a caption's height. With lineSpacing 16 and height 15, two
    // lines take 31 pixels.
    const QFontMetrics m = l->fontMetrics();
    return std::max(px(altoetiqueta), m.lineSpacing() * (cantidad - 1) + m.height());
}

// The caption of the frame that holds the receipt; the period follows it when given.
const QString titulomarco = QStringLiteral("Recibo de haberes");

void prepararpagina(QPagedPaintDevice &impresora)
{
    // The window is wider than tall: a landscape page takes it largest.
    impresora.setPageSize(QPageSize(QPageSize::A4));
    impresora.setPageOrientation(QPageLayout::Landscape);
    // Ten millimetres on every side, for the printer and the PDF writer alike.
    impresora.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

void prepararpagina(QPrinter &impresora)
{
    // The setup shared with the PDF writer comes first; then the document name, which only a
    // QPrinter takes.
    prepararpagina(static_cast<QPagedPaintDevice &>(impresora));
    impresora.setDocName(boleta::titulodocumento);
}

// A PDF file is written by Qt's PDF writer alone: no printer support is
// loaded for it, so that it may be written on any thread.
void prepararpdf(QPdfWriter &escritor)
{
    // The same page as a print, plus the title stored in the PDF.
    prepararpagina(escritor);
    escritor.setTitle(boleta::titulodocumento);
}

}  // namespace

// Qt::Window makes this a top-level window even though it has a parent.
Haberes::Haberes(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Haberes"));
    setWindowTitle(QStringLiteral("Haberes"));
    // Every size below is measured with this face: set it before any control exists.
    setFont(apariencia::fuentebase());
    fijarfondo(this, fondoinicial);
    // The size is given in the layout's own units and turned into pixels by geometria::tamano.
    resize(geometria::tamano(anchoventana, altoventana));

    // The frame is read as the receipt's sentences, not as its cells: made
    // without its caption, so that nothing reads it before.
    sosten = new QGroupBox(this);
    sosten->setObjectName(QStringLiteral("sosten"));
    lectura::leercomooraciones(sosten, [this] { return oracionesrecibo(); }, true);
    sosten->setTitle(titulomarco);
    // A frame whose caption sits on its border line, so that the heading just
    // under it stays clear of the line.
    if (QStyle *clasico = QStyleFactory::create(QStringLiteral("Windows"))) {
        // The style becomes a child of the frame, so it is deleted with it. If the platform has no
        // such style, the frame keeps the application's style.
        clasico->setParent(sosten);
        sosten->setStyle(clasico);
    }
    fijarfondo(sosten, fondososteninicial);
    // The frame's top and height start from the layout constants; movedor_Change changes them
    // afterwards.
    sostenarriba = medidas::sostenarriba;
    sostenalto = medidas::sostenalto;
    ubicarsosten();

    // Each builder places its controls on the frame or on the window, so the frame must exist
    // before any of them runs.
    construircabecera();
    construirgrilla();
    construirtotales();
    construirlateral();

    // With no receipt yet every row is hidden and the totals sit as for zero lines; Form_Resize
    // then sizes the scroll bar.
    vaciarfilas();
    ubicartotales(0);
    Form_Resize();
}

void Haberes::construircabecera()
{
    Label18 = etiqueta(sosten, QStringLiteral("Label18"), QStringLiteral("Recibo de sueldos de:"));
    Label18->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label18->setGeometry(geometria::rect(encabezadoizquierda, encabezadoarriba, encabezadoancho, altoetiqueta));

    docente = etiqueta(sosten, QStringLiteral("docente"));
    docente->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // An empty name still sets the label's geometry, one line high, so it has a place before any
    // receipt arrives.
    ponerdocente({});

    identidad = etiqueta(sosten, QStringLiteral("identidad"));
    QFont chica = identidad->font();
    chica.setPointSizeF(identidadpuntos);
    identidad->setFont(chica);
    identidad->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    identidad->setGeometry(geometria::rect(identidadizquierda, identidadarriba, identidadancho, identidadalto));
    // Stays hidden until a receipt brings a legajo, CUIL or school.
    identidad->hide();

    // Two lines, broken after the scale, under the totals.
    avisooficial = etiqueta(sosten, QStringLiteral("avisooficial"),
                            QString(boleta::avisonooficial).replace(QStringLiteral("; "), QStringLiteral(";\n")));
    avisooficial->setFont(chica);
    avisooficial->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Haberes::construirgrilla()
{
    // Rules first, so that the texts lie over them.
    Line4 = regla(sosten, QStringLiteral("Line4"));
    // Line4 closes the top of the grid. Each Line8 rule sits one altofila below the previous one
    // and is shown only when its row is filled.
    reglahorizontal(Line4, reglainicio, reglafin, iniciofilas);
    for (int r = 0; r < filas; ++r) {
        Line8[static_cast<std::size_t>(r)] = regla(sosten, indexado("Line8", r));
        reglahorizontal(Line8[static_cast<std::size_t>(r)], reglainicio, reglafin, separadorprimero + altofila * r);
    }
    // The names pair by position with the x positions ubicartotales gives the vertical rules,
    // listed from the left edge to the right.
    const std::array<const char *, 6> nombres{"Line3(1)", "Line7", "Line5", "Line2", "Line1", "Line3(0)"};
    for (std::size_t i = 0; i < verticales.size(); ++i) {
        verticales[i] = regla(sosten, QString::fromLatin1(nombres[i]));
    }

    for (int r = 0; r < filas; ++r) {
        const auto i = static_cast<std::size_t>(r);
        cod[i] = etiqueta(sosten, indexado("cod", r));
        cod[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label10[i] = etiqueta(sosten, indexado("Label10", r));
        Label10[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label19[i] = etiqueta(sosten, indexado("Label19", r));
        Label19[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Each row has two amount cells. The first filas labels form the haberes column and the next
    // filas the descuentos column, so the discount of row r is Label1[r + filas].
    for (int k = 0; k < 2 * filas; ++k) {
        Label1[static_cast<std::size_t>(k)] = etiqueta(sosten, indexado("Label1", k));
        Label1[static_cast<std::size_t>(k)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void Haberes::construirtotales()
{
    Line6 = regla(sosten, QStringLiteral("Line6"));
    Line15 = regla(sosten, QStringLiteral("Line15"));
    Line16 = regla(sosten, QStringLiteral("Line16"));
    Line17 = regla(sosten, QStringLiteral("Line17"));
    Label15 = etiqueta(sosten, QStringLiteral("Label15"), QStringLiteral("Total Haberes"));
    Label16 = etiqueta(sosten, QStringLiteral("Label16"), QStringLiteral("Total descuentos"));
    Label17 = etiqueta(sosten, QStringLiteral("Label17"), QStringLiteral("Liquido a pagar"));
    QFont negrita = font();
    negrita.setBold(true);
    // The three total values share one bold face and right alignment; since one loop makes them,
    // they are named afterwards.
    for (QLabel **l : {&thaberes, &tdescuentos, &liquido}) {
        *l = etiqueta(sosten, QString());
        (*l)->setFont(negrita);
        (*l)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    thaberes->setObjectName(QStringLiteral("thaberes"));
    tdescuentos->setObjectName(QStringLiteral("tdescuentos"));
    liquido->setObjectName(QStringLiteral("liquido"));
    for (QLabel *l : {Label15, Label16, Label17}) {
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void Haberes::construirlateral()
{
    // The title sits on the window, not on the frame, so it stays in place while the receipt
    // scrolls.
    Label3 = etiqueta(this, QStringLiteral("Label3"), QStringLiteral("Haberes desde Marzo 2.010"));
    QFont titulo = font();
    titulo.setPointSizeF(titulopuntos);
    titulo.setBold(true);
    Label3->setFont(titulo);
    Label3->setAlignment(Qt::AlignCenter);
    fijarfondo(Label3, Qt::white);
    Label3->setGeometry(geometria::rect(tituloizquierda, tituloarriba, tituloancho, tituloalto));

    carsel = etiqueta(this, QStringLiteral("carsel"));
    carsel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fijarfondo(carsel, Qt::white);
    // An empty name places the label with zero width and hides it until a receipt gives a position
    // name.
    ponernombrecargo({});

    // Each box is read by the caption over it.
    Label11 = etiqueta(this, QStringLiteral("Label11"), QStringLiteral("Código del cargo"));
    ubicarajustada(Label11, tituloscolumna, basearriba);
    numcargo = caja(this, QStringLiteral("numcargo"));
    numcargo->setGeometry(geometria::rect(cajascolumna, numcargoarriba, cajasancho, altocaja));
    // Label11 changes its text with each receipt, and mostrarrecibo names the box by it again
    // then.
    lectura::nombrarpor(numcargo, Label11);

    Label12 = etiqueta(this, QStringLiteral("Label12"), QStringLiteral("Puntaje"));
    ubicarajustada(Label12, tituloscolumna, puntajearriba);
    punbasicos = caja(this, QStringLiteral("punbasicos"));
    punbasicos->setGeometry(geometria::rect(cajascolumna, punbasicosarriba, cajasancho, altocaja));
    lectura::nombrarpor(punbasicos, Label12);

    const std::array<std::pair<QLabel **, const char *>, 4> captions{
        {{&Label2, "Label2"}, {&Label14, "Label14"}, {&Label20, "Label20"}, {&Label21, "Label21"}}};
    const std::array<QString, 4> rotulos{QStringLiteral("Ptos. Comp Básico"), QStringLiteral("Prol jorn"),
                                         QStringLiteral("Jorn Comp"), QStringLiteral("Tarea dif")};
    const std::array<std::pair<QLineEdit **, const char *>, 4> cajas{
        {{&compbas, "compbas"}, {&proljor, "proljor"}, {&jorcom, "jorcom"}, {&tardif, "tardif"}}};
    // The four point boxes are made alike: each caption goes at its own top from
    // puntoscaptionarriba and each box at puntoscajaarriba. mostrarpuntoscargo then shows or hides
    // them as one group.
    for (std::size_t i = 0; i < 4; ++i) {
        *captions[i].first = etiqueta(this, QString::fromLatin1(captions[i].second), rotulos[i]);
        ubicarajustada(*captions[i].first, tituloscolumna, puntoscaptionarriba[i]);
        *cajas[i].first = caja(this, QString::fromLatin1(cajas[i].second));
        (*cajas[i].first)->setGeometry(geometria::rect(cajascolumna, puntoscajaarriba[i], cajasancho, altocaja));
        lectura::nombrarpor(*cajas[i].first, *captions[i].first);
    }

    Text12 = caja(this, QStringLiteral("Text12"), QStringLiteral("Poné tu comentario"));
    Text12->setGeometry(geometria::rect(comentarioizquierda, sugerenciaarriba, comentarioancho, altocaja));
    Text11 = new QPlainTextEdit(this);
    Text11->setObjectName(QStringLiteral("Text11"));
    Text11->setGeometry(geometria::rect(comentarioizquierda, comentarioarriba, comentarioancho, comentarioalto));
    // The hint over the comment box is its caption, not a box to go through.
    Text12->setFocusPolicy(Qt::NoFocus);
    Text12->setAccessibleName(QStringLiteral("Indicación del comentario"));
    // The comment box is named by the hint's text, because the hint takes no focus and so cannot
    // label it for a reader.
    Text11->setAccessibleName(Text12->text());

    Volver = boton(this, QStringLiteral("Volver"), QStringLiteral("&Volver"), QColor(192, 192, 255), botonesarriba[0],
                   QStringLiteral("Permite cambiar los datos ingresados"));
    Imprimir = boton(this, QStringLiteral("Imprimir"), QStringLiteral("&Imprimir"), QColor(128, 128, 255),
                     botonesarriba[1], QStringLiteral("Se imprime con fondo blanco."));
    Salir = boton(this, QStringLiteral("Salir"), QStringLiteral("&Salir"), QColor(0, 128, 128), botonesarriba[2], {});
    connect(Volver, &QPushButton::clicked, this, &Haberes::Volver_Click);
    connect(Imprimir, &QPushButton::clicked, this, &Haberes::Imprimir_Click);
    connect(Salir, &QPushButton::clicked, this, &Haberes::Salir_Click);
    // The platform's print key sequence prints as the button does, and Escape goes back as Volver
    // does.
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, &Haberes::Imprimir_Click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &Haberes::Volver_Click);
    VistaPrevia = new QPushButton(QStringLiteral("Vista &previa"), this);
    VistaPrevia->setObjectName(QStringLiteral("VistaPrevia"));
    VistaPrevia->setAutoDefault(true);  // Enter on it with the focus presses it
    VistaPrevia->setToolTip(QStringLiteral("Muestra la boleta de pago en una hoja A4, lista para imprimir"));
    VistaPrevia->setGeometry(geometria::rect(notaizquierda, vistapreviaarriba, notaancho, vistapreviaalto));
    connect(VistaPrevia, &QPushButton::clicked, this, &Haberes::VistaPrevia_Click);
    Comparar = new QPushButton(QStringLiteral("&Comparar con\nlo cobrado"), this);
    Comparar->setObjectName(QStringLiteral("Comparar"));
    Comparar->setAutoDefault(true);
    Comparar->setToolTip(QStringLiteral("Compara cada renglón con el recibo oficial que cobraste"));
    Comparar->setGeometry(geometria::rect(compararizquierda, compararriba, compararancho, compararalto));
    connect(Comparar, &QPushButton::clicked, this, &Haberes::Comparar_Click);

    Text1 = caja(this, QStringLiteral("Text1"), QStringLiteral("Se imprime en blanco y negro"));
    Text1->setGeometry(geometria::rect(notaizquierda, notaarriba, notaancho, altocaja));
    Text10 = caja(this, QStringLiteral("Text10"));
    Text10->setGeometry(geometria::rect(notaizquierda, fechaarriba, notaancho, altocaja));
    Text1->setFocusPolicy(Qt::NoFocus);  // a note, like the hint
    Text1->setAccessibleName(QStringLiteral("Nota de impresión"));
    Text10->setAccessibleName(QStringLiteral("Fecha del recibo"));
    // Tab goes down the column of buttons and boxes as they stand.
    setTabOrder(Salir, Text10);
    setTabOrder(Text10, VistaPrevia);

    // Grey "SIDEP" marks down the left margin of the printed page, light to dark twice.
    const std::array<QColor, 4> grises{QColor(224, 224, 224), QColor(192, 192, 192), QColor(128, 128, 128),
                                       QColor(64, 64, 64)};
    // Mark i takes grises[i % 4], so the fifth mark starts again at the lightest grey. The marks
    // are hidden on screen; prepararimpresion shows them only while the page is recorded.
    for (std::size_t i = 0; i < adornos.size(); ++i) {
        QLineEdit *a = caja(this, QStringLiteral("Text%1").arg(i + 2), QStringLiteral("SIDEP"));
        a->setFrame(false);
        a->setAlignment(Qt::AlignCenter);
        a->setFocusPolicy(Qt::NoFocus);
        QPalette p = a->palette();
        p.setColor(QPalette::Text, grises[i % grises.size()]);
        a->setPalette(p);
        a->setGeometry(geometria::rect(adornoizquierda, adornosarriba[i], adornoancho, adornoalto));
        a->hide();
        adornos[i] = a;
    }

    movedor = new QScrollBar(Qt::Vertical, this);
    movedor->setObjectName(QStringLiteral("movedor"));
    movedor->setSingleStep(movedorpaso);
    movedor->setPageStep(movedorpagina);
    // This range is only a start: Form_Resize sets the real maximum from the window's height.
    movedor->setRange(0, sostenarribaencero);
    movedor->setValue(0);
    movedor->setAccessibleName(QStringLiteral("Desplazar el recibo"));
    connect(movedor, &QScrollBar::valueChanged, this, &Haberes::movedor_Change);
}

// --- The receipt ---------------------------------------------------------------

void Haberes::mostrarrecibo(const calculo::recibo &r)
{
    // Rows left from an earlier receipt are hidden first, since the new receipt may have fewer
    // lines.
    vaciarfilas();

    // This copy is what the read-aloud sentences, the slip and a comparison window made later all
    // read.
    mostrado_ = r;
    const calculo::cabecerarecibo &c = r.cabecera;
    poneridentidad(c);
    Label11->setText(QString::fromStdString(c.titulobase));
    // The base caption can change its text between receipts, so it is resized and the box is named
    // by it again.
    ubicarajustada(Label11, tituloscolumna, basearriba);
    lectura::nombrarpor(numcargo, Label11);
    numcargo->setText(QString::fromStdString(c.valorbase));
    punbasicos->setText(QString::fromStdString(c.puntos));
    ponernombrecargo(QString::fromStdString(c.nombrecargo));
    mostrarpuntoscargo(c.muestrapuntoscargo);
    Text10->setText(QString::fromStdString(c.fecha));

    // proximorenglon is the count of filled lines. Clamping keeps the loop inside the filas rows
    // the grid has, and a negative count shows no rows.
    const int n = std::clamp(r.grilla.proximorenglon, 0, filas);
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A line with no matching entry in detalles gets an empty tooltip.
        llenarfila(i, r.grilla.renglones[k], k < r.grilla.detalles.size() ? r.grilla.detalles[k] : std::string());
    }
    thaberes->setText(QString::fromStdString(r.grilla.thaberes));
    tdescuentos->setText(QString::fromStdString(r.grilla.tdescuentos));
    liquido->setText(QString::fromStdString(r.grilla.liquido));
    // The totals and the vertical rules follow the number of lines shown.
    ubicartotales(n);
    if (comparacion_ != nullptr) {
        comparacion_->ponerrecibo(r);
    }

    // Until this flag is set, oracionesrecibo returns nothing; the change notice makes a reader
    // fetch the new sentences.
    conrecibo_ = true;
    lectura::avisarcambio(sosten);

    // Undoes the disabling Volver_Click did when the user left the window.
    setEnabled(true);
    show();
    raise();
    activateWindow();
}

void Haberes::copiarcargo(const QString &numcargotexto, const QString &punbasicostexto, const QString &proljortexto,
                          const QString &jorcomtexto, const QString &tardiftexto, const QString &compbastexto)
{
    // The six boxes take the texts exactly as given, with no formatting.
    numcargo->setText(numcargotexto);
    punbasicos->setText(punbasicostexto);
    proljor->setText(proljortexto);
    jorcom->setText(jorcomtexto);
    tardif->setText(tardiftexto);
    compbas->setText(compbastexto);
}

void Haberes::vaciarfilas()
{
    // Clears the text and tooltip of every cell in every row, in both amount columns, and hides
    // them with the row's rule; llenarfila shows again only what it fills.
    for (std::size_t r = 0; r < static_cast<std::size_t>(filas); ++r) {
        for (QLabel *celda : {cod[r], Label10[r], Label19[r], Label1[r], Label1[r + filas]}) {
            celda->clear();
            celda->setToolTip(QString());
            celda->hide();
        }
        Line8[r]->hide();
    }
}

void Haberes::llenarfila(int r, const calculo::renglon &linea, const std::string &detallelinea)
{
    const auto i = static_cast<std::size_t>(r);
    const int arriba = iniciofilas + altofila * r;

    cod[i]->setText(texto(linea.codigo));
    alinearderecha(cod[i], codigoizquierda + codigoancho, arriba, altocelda, codigoancho);
    Label10[i]->setText(QString::fromStdString(linea.cantidad));
    alinearderecha(Label10[i], cantidadizquierda + cantidadancho, arriba, altocelda, cantidadancho);
    Label19[i]->setText(texto(linea.concepto));
    alinearizquierda(Label19[i], conceptoizquierda, arriba, altocelda, conceptoancho);

    // The amount goes to the cell of its column, and the other cell of the row stays hidden and
    // empty. A haberes amount ends at bordehaberes and a discount at bordedescuentos, each growing
    // leftwards with its text.
    const bool haber = linea.col == calculo::columna::haberes;
    QLabel *monto = haber ? Label1[i] : Label1[i + filas];
    monto->setText(QString::fromStdString(linea.monto));
    alinearderecha(monto, haber ? bordehaberes : bordedescuentos, arriba, altocelda);

    // How the amount was formed, wherever the pointer rests on the line.
    const QString detalle = QString::fromStdString(detallelinea);
    for (QLabel *celda : {cod[i], Label10[i], Label19[i], monto}) {
        celda->setToolTip(detalle);
    }
    // The unused amount cell is not in this list, so it stays hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{cod[i], Label10[i], Label19[i], monto, Line8[i]}) {
        w->show();
    }
}

void Haberes::ubicartotales(int n)
{
    // Positions come from calculo::ubicartotales for n lines, the same function Form_Resize asks
    // about a full receipt. The vertical rules run from the grid's top down to
    // finreglasverticales.
    const calculo::posiciontotales t = calculo::ubicartotales(n);
    const std::array<int, 6> xs{reglaizquierda, reglacodigo, reglacantidad, reglaconcepto, reglahaberes, regladerecha};
    for (std::size_t i = 0; i < verticales.size(); ++i) {
        reglavertical(verticales[i], xs[i], iniciofilas, t.finreglasverticales);
    }
    reglahorizontal(Line6, reglainicio, reglafin, t.reglatotales);
    reglahorizontal(Line15, reglainicio, reglafin, t.reglahaberes);
    reglahorizontal(Line16, reglainicio, reglafin, t.regladescuentos);
    reglahorizontal(Line17, reglainicio, reglafin, t.reglacierre);

    alinearizquierda(Label15, totalesizquierda, t.haberes, altocelda, 0);
    alinearizquierda(Label16, totalesizquierda, t.descuentos, altocelda, 0);
    alinearizquierda(Label17, totalesizquierda, t.liquido, altocelda, 0);
    alinearderecha(thaberes, bordethaberes, t.haberes, altocelda);
    alinearderecha(tdescuentos, bordetdescuentos, t.descuentos, altocelda);
    alinearderecha(liquido, bordeliquido, t.liquido, altocelda);
    // The notice sits avisodebajo below the closing rule and is as wide as the rules.
    avisooficial->setGeometry(geometria::rect(reglainicio, t.reglacierre + avisodebajo, reglafin - reglainicio, avisoalto));
}

void Haberes::mostrarpuntoscargo(bool mostrar)
{
    // The four point captions and their boxes are shown or hidden together.
    for (QWidget *w : std::initializer_list<QWidget *>{Label2, compbas, Label14, proljor, Label20, jorcom, Label21,
                                                       tardif}) {
        w->setVisible(mostrar);
    }
}

void Haberes::poneridentidad(const calculo::cabecerarecibo &c)
{
    // The period goes with the frame's caption; legajo, CUIL and school on a
    // line of their own. Without them the receipt looks as it always did.
    QString titulo = titulomarco;
    // An empty period leaves the caption exactly as titulomarco.
    if (!c.periodo.empty()) {
        titulo += QStringLiteral(" · Período %1").arg(QString::fromStdString(c.periodo));
    }
    sosten->setTitle(titulo);
    QStringList partes;
    if (!c.legajo.empty()) {
        partes << QStringLiteral("Legajo: %1").arg(QString::fromStdString(c.legajo));
    }
    if (!c.cuil.empty()) {
        partes << QStringLiteral("CUIL: %1").arg(QString::fromStdString(c.cuil));
    }
    if (!c.escuela.empty()) {
        partes << QStringLiteral("Escuela: %1").arg(QString::fromStdString(c.escuela));
    }
    // Only the fields that are present are joined, so a missing legajo leaves no empty label
    // behind.
    const QString linea = partes.join(QStringLiteral("    "));
    // The line is elided to the label's width, and the full line goes to the tooltip. With none of
    // the three fields, the label is hidden and the name may take two lines.
    identidad->setText(identidad->fontMetrics().elidedText(linea, Qt::ElideRight, identidad->width()));
    identidad->setToolTip(linea);
    identidad->setVisible(!partes.isEmpty());
    // With that line the name keeps to one line above it.
    ponerdocente(QString::fromStdString(c.docente), partes.isEmpty() ? 2 : 1);
}

void Haberes::ponerdocente(const QString &nombre, int maximo)
{
    // Up to two lines fit between the frame's caption and the grid.
    const int ancho = px(docenteancho);
    const QStringList lineas = partir(nombre, docente->font(), ancho, maximo);
    docente->setText(lineas.join(QLatin1Char('\n')));
    // The full name goes to the tooltip when it was broken over lines, or when a one-line limit
    // made the line differ from it because it was elided. A name that fits whole gets no tooltip.
    docente->setToolTip(lineas.size() > 1 || (maximo == 1 && lineas.value(0) != nombre) ? nombre : QString());
    // The label is at least one line high, so an empty name still keeps its place.
    docente->setGeometry(px(docenteizquierda), px(docentearriba), ancho,
                         altolineas(docente, std::max<int>(1, static_cast<int>(lineas.size()))));
}

void Haberes::ponernombrecargo(const QString &nombre)
{
    // The position name may take up to two lines of carselancho.
    const QStringList lineas = partir(nombre, carsel->font(), px(carselancho), 2);
    carsel->setText(lineas.join(QLatin1Char('\n')));
    carsel->setToolTip(lineas.size() > 1 ? nombre : QString());
    // For one line or an empty name, the label is as wide as its text at the usual top; an empty
    // name gives zero width and a hidden label.
    if (lineas.size() <= 1) {
        carsel->setGeometry(px(carselizquierda), px(carselarriba), nombre.isEmpty() ? 0 : anchotexto(carsel),
                            px(altoetiqueta));
        carsel->setVisible(!nombre.isEmpty());
        return;
    }
    // Two lines rise into the room under the title.
    const int alto = altolineas(carsel, 2);
    // The bottom stays at carseltopeinferior and the top rises by the height, but never above the
    // title's lower edge.
    const int arriba = std::max(px(tituloarriba + tituloalto), px(carseltopeinferior) - alto);
    carsel->setGeometry(px(carselizquierda), arriba, anchotexto(carsel), alto);
    carsel->show();
}

// --- Scrolling -------------------------------------------------------------------

void Haberes::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    // The scroll bar's size depends on the window's height, so it is measured again whenever that
    // changes.
    Form_Resize();
}

void Haberes::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // The outer frame's height, with its decorations, is known only once the window is shown, so
    // the sizes are measured again then.
    Form_Resize();
}

void Haberes::Form_Resize()
{
    const int exterior = frameGeometry().height();
    const int arriba = px(movedorarriba);
    // The scroll bar is as tall as the smaller of the outer height less movedordescuento and the
    // client height below its top, but never under movedoraltominimo.
    int alto = std::min(exterior - px(movedordescuento), height() - arriba);
    alto = std::max(alto, px(movedoraltominimo));
    movedor->setGeometry(px(movedorizquierda), arriba, px(movedorancho), alto);

    // Far enough for the closing rule of a full receipt to come above the
    // window's lower edge; never less than the frame's place at start.
    const int cierre = calculo::ubicartotales(renglonesmaximos).reglacierre + margentotales;
    const int altoventanatwips = height() * geometria::twipsporpixel;
    // The comparison is made in layout units, with the window's height converted by twipsporpixel.
    // If cierre is 9000 and the window is 7500 units high, the maximum is sostenarribaencero +
    // 1500; a taller window leaves it at sostenarribaencero.
    movedor->setMaximum(std::max(sostenarribaencero, sostenarribaencero + cierre - altoventanatwips));
}

void Haberes::movedor_Change(int valor)
{
    // The frame's top rises from its starting place by the scroll value. Its height is increased
    // by that value, up to sostenaltomaximo, so its lower part comes into view as it rises.
    sostenarriba = sostenarribaencero - valor;
    sostenalto = std::min(sostenalto + valor, sostenaltomaximo);
    ubicarsosten();
}

void Haberes::ubicarsosten()
{
    sosten->setGeometry(geometria::rect(sostenizquierda, sostenarriba, sostenancho, sostenalto));
}

// --- Buttons ---------------------------------------------------------------------

void Haberes::wheelEvent(QWheelEvent *evento)
{
    // The receipt scrolls wherever the pointer is over it, not only over its scroll bar.
    // A wheel the scroll bar leaves comes back here through its parent: it goes no further.
    if (!enrueda && movedor->isVisible() && movedor->isEnabled()) {
        enrueda = true;
        // sendEvent is handled before it returns, so the flag stays set only while the scroll bar
        // handles this one wheel event.
        QCoreApplication::sendEvent(movedor, evento);
        enrueda = false;
        evento->accept();
        return;
    }
    QWidget::wheelEvent(evento);
}

void Haberes::Volver_Click()
{
    // The window is disabled and hidden before the request is emitted, so it takes no input while
    // the data is being changed; mostrarrecibo enables it again.
    setEnabled(false);
    hide();
    emit volverpedido();
}

void Haberes::Salir_Click() { emit salirpedido(); }

void Haberes::closeEvent(QCloseEvent *evento)
{
    // The close button only hides the window: the object stays alive with its receipt, and leaving
    // the program goes through Salir's salirpedido.
    evento->ignore();
    hide();
}

void Haberes::Imprimir_Click()
{
    // With no printer installed, the user is offered a PDF file instead. Refusing, or cancelling
    // the choice of file, does nothing.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        const auto respuesta = avisos::preguntar(
            this, QStringLiteral("Imprimir"),
            QStringLiteral("No hay ninguna impresora instalada.\n¿Querés guardar el recibo como un archivo PDF?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (respuesta != QMessageBox::Yes) {
            return;
        }
        const QString ruta = avisos::pdfparaguardar(this, QStringLiteral("Guardar como PDF"), QStringLiteral("recibo.pdf"));
        if (ruta.isEmpty()) {
            return;
        }
        imprimirenpdf(ruta);
        return;
    }

    // HighResolution makes the printer work at its own resolution rather than the screen's;
    // imprimirpagina scales the page for it.
    QPrinter impresora(QPrinter::HighResolution);
    prepararpagina(impresora);
    QPrintDialog dialogo(&impresora, this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir el recibo"));
    if (dialogo.exec() != QDialog::Accepted) {
        return;
    }
    if (!imprimirsobre(impresora)) {
        // The failure message names the file when the dialog printed to a file, and the printer
        // otherwise.
        const QString destino = impresora.outputFileName().isEmpty()
                                    ? impresora.printerName()
                                    : QDir::toNativeSeparators(impresora.outputFileName());
        avisos::advertir(this, QStringLiteral("Imprimir"),
                         QStringLiteral("No se pudo imprimir el recibo en «%1».").arg(destino));
    }
}

void Haberes::VistaPrevia_Click()
{
    // The preview shows the A4 slip that boleta draws from the receipt copy, with its own page
    // layout. It is not the picture of the window that Imprimir prints.
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageLayout(boleta::disenopagina());
    impresora.setDocName(boleta::titulodocumento);
    const std::unique_ptr<QPrintPreviewDialog> vista = crearvistaprevia(impresora);
    // A test drives the window without a dialog waiting for a user.
    if (!avisos::enprueba()) {
        vista->exec();
    }
}

std::unique_ptr<QPrintPreviewDialog> Haberes::crearvistaprevia(QPrinter &impresora)
{
    // The dialog asks for its pages through paintRequested, which calls imprimirboleta each time.
    // The caller keeps the returned dialog, and the printer must outlive it.
    auto vista = std::make_unique<QPrintPreviewDialog>(&impresora, this);
    vista->setWindowTitle(QStringLiteral("Vista previa de la boleta"));
    connect(vista.get(), &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) { imprimirboleta(*p); });
    // The page is a picture: a reader reads the slip's sentences before it.
    if (auto *pagina = vista->findChild<QPrintPreviewWidget *>()) {
        pagina->setAccessibleName(QStringLiteral("Boleta de pago"));
        lectura::leercomooraciones(pagina, [this] { return oracionesboleta(); }, false);
        if (auto *imagen = pagina->findChild<QGraphicsView *>()) {
            imagen->setAccessibleName(QStringLiteral("Página de la boleta"));
            imagen->viewport()->setAccessibleName(QStringLiteral("Imagen de la página"));
        }
    }
    // Qt's own boxes of the window, the zoom and the page number, have no caption.
    for (QLineEdit *caja : vista->findChildren<QLineEdit *>()) {
        // Only boxes still without a name get one: a box inside a combo box is taken as the zoom
        // entry, and any other as the page number.
        if (caja->accessibleName().isEmpty()) {
            caja->setAccessibleName(qobject_cast<QComboBox *>(caja->parentWidget())
                                        ? QStringLiteral("Tamaño de la página en pantalla")
                                        : QStringLiteral("Número de página"));
        }
    }
    return vista;
}

// --- Read aloud ------------------------------------------------------------------

namespace {

// "001, 12, Hs. N. Medio, haberes, 655,6631 pesos".
QString oracionrenglon(const calculo::renglon &l)
{
    return lectura::unir({texto(l.codigo), QString::fromStdString(l.cantidad), texto(l.concepto),
                          l.col == calculo::columna::haberes ? QStringLiteral("haberes") : QStringLiteral("descuentos"),
                          lectura::pesos(QString::fromStdString(l.monto))});
}

// The basis of the receipt: the position or the hours, its code or number of
// hours, and its points.
QString oracionbase(const calculo::cabecerarecibo &c)
{
    // The sentence holds the position name, the base caption with its value, and the points only
    // when there are any.
    return lectura::unir({QString::fromStdString(c.nombrecargo),
                          QString::fromStdString(c.titulobase) + u' ' + QString::fromStdString(c.valorbase),
                          c.puntos.empty() ? QString() : QStringLiteral("Puntaje ") + QString::fromStdString(c.puntos)});
}

QString conrotulo(const QString &rotulo, const std::string &valor)
{
    // An empty value gives an empty string rather than a caption with nothing after it.
    return valor.empty() ? QString() : rotulo + u' ' + QString::fromStdString(valor);
}

}  // namespace

std::vector<lectura::oracion> Haberes::oracionesrecibo() const
{
    std::vector<lectura::oracion> r;
    // Before the first receipt there is nothing to read.
    if (!conrecibo_) {
        return r;
    }
    const calculo::cabecerarecibo &c = mostrado_.cabecera;
    // Without a name the heading alone would read as a sentence cut short.
    const QString quien = c.docente.empty() ? QString() : Label18->text() + u' ' + QString::fromStdString(c.docente);
    // Each sentence carries the union of the rectangles of the cells it covers, so the reader can
    // place it over the receipt.
    r.push_back({lectura::unir({quien, oracionbase(c)}),
                 Label18->geometry() | docente->geometry()});
    // Goes by the label's visibility, which poneridentidad set from these same three fields.
    if (!identidad->isHidden()) {
        r.push_back({lectura::unir({conrotulo(QStringLiteral("Legajo:"), c.legajo),
                                    conrotulo(QStringLiteral("CUIL:"), c.cuil),
                                    conrotulo(QStringLiteral("Escuela:"), c.escuela)}),
                     identidad->geometry()});
    }
    const int n = std::clamp(mostrado_.grilla.proximorenglon, 0, filas);
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const calculo::renglon &l = mostrado_.grilla.renglones[k];
        // Picks the amount cell of the line's column, just as llenarfila did.
        QLabel *monto = l.col == calculo::columna::haberes ? Label1[k] : Label1[k + filas];
        r.push_back({oracionrenglon(l),
                     cod[k]->geometry() | Label10[k]->geometry() | Label19[k]->geometry() | monto->geometry()});
    }
    // The totals are read from the labels' texts, so they always match what is on screen.
    for (const auto &[rotulo, monto] : {std::pair{Label15, thaberes}, {Label16, tdescuentos}, {Label17, liquido}}) {
        r.push_back({lectura::unir({rotulo->text(), lectura::pesos(monto->text())}),
                     rotulo->geometry() | monto->geometry()});
    }
    r.push_back({boleta::avisonooficial, avisooficial->geometry()});
    return r;
}

std::vector<lectura::oracion> Haberes::oracionesboleta() const
{
    // The slip's sentences in the order of the printed slip. They carry empty rectangles, since
    // the page is a picture with no controls to point at.
    std::vector<lectura::oracion> r;
    const calculo::cabecerarecibo &c = mostrado_.cabecera;
    const auto agregar = [&r](const QString &t) {
        if (!t.isEmpty()) {
            r.push_back({t, {}});
        }
    };
    // agregar drops any empty sentence, so a receipt without a period, school or date skips those
    // sentences.
    agregar(lectura::unir({boleta::titulodocumento, conrotulo(QStringLiteral("Período:"), c.periodo), boleta::escala}));
    agregar(conrotulo(QStringLiteral("Escuela:"), c.escuela));
    agregar(lectura::unir({c.docente.empty() ? QString() : QStringLiteral("Recibo de sueldos de: ") + QString::fromStdString(c.docente),
                           conrotulo(QStringLiteral("Legajo"), c.legajo), conrotulo(QStringLiteral("CUIL"), c.cuil)}));
    agregar(oracionbase(c));
    const int n = std::clamp(mostrado_.grilla.proximorenglon, 0, filas);
    for (int i = 0; i < n; ++i) {
        agregar(oracionrenglon(mostrado_.grilla.renglones[static_cast<std::size_t>(i)]));
    }
    agregar(lectura::unir({QStringLiteral("Total Haberes"), lectura::pesos(QString::fromStdString(mostrado_.grilla.thaberes))}));
    agregar(lectura::unir(
        {QStringLiteral("Total descuentos"), lectura::pesos(QString::fromStdString(mostrado_.grilla.tdescuentos))}));
    agregar(lectura::unir({QStringLiteral("Liquido a pagar"), lectura::pesos(QString::fromStdString(mostrado_.grilla.liquido))}));
    agregar(conrotulo(QStringLiteral("Fecha:"), c.fecha));
    agregar(boleta::avisonooficial);
    return r;
}

Comparacion *Haberes::comparacion()
{
    // Made on first use and given the stored data, then the receipt, then the pending amounts, so
    // the amounts find the receipt's rows when they are placed. From then on, mostrarrecibo,
    // ponerdatos and ponercobrado pass their changes straight to it.
    if (comparacion_ == nullptr) {
        comparacion_ = new Comparacion(this);
        if (datos_) {
            comparacion_->ponerdatos(*datos_);
        }
        comparacion_->ponerrecibo(mostrado_);
        comparacion_->ponermontos(pendientes_);
    }
    return comparacion_;
}

void Haberes::Comparar_Click()
{
    Comparacion *c = comparacion();
    c->show();
    c->raise();
    c->activateWindow();
}

std::vector<calculo::montocobrado> Haberes::cobrado() const
{
    // Once the window exists its boxes hold the amounts; before that, these are the amounts last
    // given to ponercobrado.
    return comparacion_ != nullptr ? comparacion_->montos() : pendientes_;
}

void Haberes::ponerdatos(const calculo::datosingreso &d)
{
    // Kept even with no comparison window yet, so the window gets them when it is made.
    datos_ = d;
    if (comparacion_ != nullptr) {
        comparacion_->ponerdatos(d);
    }
}

void Haberes::ponercobrado(const std::vector<calculo::montocobrado> &montos)
{
    // Kept for a comparison window not yet made, or passed on to one that exists.
    pendientes_ = montos;
    if (comparacion_ != nullptr) {
        comparacion_->ponermontos(montos);
    }
}

void Haberes::imprimirboleta(QPagedPaintDevice &impresora) const
{
    // Draws the slip from the receipt copy, not from the window's controls.
    QPainter pintor(&impresora);
    boleta::dibujar(pintor, mostrado_);
}

bool Haberes::imprimirenpdf(const QString &ruta)
{
    // The colours are read before prepararimpresion whitens them, so terminarimpresion can restore
    // them.
    const QColor fondoantes = palette().color(QPalette::Window);
    const QColor fondosostenantes = sosten->palette().color(QPalette::Window);
    prepararimpresion();
    // The page is recorded and turned into PDF bytes in memory, then avisos::escribirpdf writes
    // them. The window's look is restored before any message appears.
    const archivos::resultado escrito = avisos::escribirpdf(ruta, pdf(grabar()));
    terminarimpresion(escrito.bien(), fondoantes, fondosostenantes);
    if (escrito.bien()) {
        return true;
    }
    avisos::avisarnoguardado(this, QStringLiteral("Guardar como PDF"), QStringLiteral("el recibo"), ruta, escrito);
    return false;
}

bool Haberes::imprimirsobre(QPagedPaintDevice &impresora)
{
    const QColor fondoantes = palette().color(QPalette::Window);
    const QColor fondosostenantes = sosten->palette().color(QPalette::Window);
    prepararimpresion();
    // Recording and printing are separate steps, so the window returns to its look whether or not
    // the printer could be opened.
    const paginaimpresa pagina = grabar();
    const bool impreso = imprimirpagina(pagina, impresora);
    terminarimpresion(impreso, fondoantes, fondosostenantes);
    return impreso;
}

Haberes::paginaimpresa Haberes::grabarpagina()
{
    const QColor fondoantes = palette().color(QPalette::Window);
    const QColor fondosostenantes = sosten->palette().color(QPalette::Window);
    prepararimpresion();
    paginaimpresa pagina = grabar();
    // Records the page without printing it; passing false always puts the colours back as they
    // were.
    terminarimpresion(false, fondoantes, fondosostenantes);
    return pagina;
}

Haberes::paginaimpresa Haberes::grabar()
{
    // Recorded first and then played on the page: a printer painted straight
    // from the window would get a bitmap instead of the texts and lines
    // themselves.
    paginaimpresa pagina;
    QPainter grabador(&pagina.dibujo);
    // DrawWindowBackground paints the white that prepararimpresion set, behind all the children.
    render(&grabador, QPoint(), QRegion(rect()), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    grabador.end();
    // The window's size is stored with the picture, so imprimirpagina can fit it to the page.
    pagina.ventana = size();
    return pagina;
}

bool Haberes::imprimirpagina(const paginaimpresa &pagina, QPagedPaintDevice &impresora)
{
    QPainter pintor;
    // Returns false when the device cannot be opened, and otherwise the result of ending the
    // painter.
    if (!pintor.begin(&impresora)) {
        return false;
    }
    // The window's client area, as large as the printable area allows.
    // Playing a recording already scales it from the screen's resolution to
    // the printer's.
    const QRect area = pintor.viewport();
    // One factor serves both axes, which keeps the proportions: an area of 3000×2000 and a window
    // of 1000×800 give min(3, 2.5) = 2.5. Dividing by the resolution ratio offsets what
    // drawPicture adds: at 1200 dpi over a recording at 96, 2.5 / 12.5 = 0.2.
    const double escala = std::min(static_cast<double>(area.width()) / pagina.ventana.width(),
                                   static_cast<double>(area.height()) / pagina.ventana.height());
    const double resolucion = static_cast<double>(impresora.logicalDpiX()) / pagina.dibujo.logicalDpiX();
    pintor.scale(escala / resolucion, escala / resolucion);
    pintor.drawPicture(0, 0, pagina.dibujo);
    return pintor.end();
}

QByteArray Haberes::pdf(const paginaimpresa &pagina)
{
    // Drawn in memory and written in one piece: QPdfWriter says nothing of a
    // file that could not be written.
    QByteArray bytes;
    // The writer lives in an inner block, so it is gone before the bytes are returned; a page that
    // cannot be painted gives an empty array.
    QBuffer bufer(&bytes);
    bufer.open(QIODevice::WriteOnly);
    {
        QPdfWriter escritor(&bufer);
        prepararpdf(escritor);
        if (!imprimirpagina(pagina, escritor)) {
            return {};
        }
    }
    return bytes;
}

void Haberes::prepararimpresion()
{
    // The buttons, the print note and the comment hint stay off the page, while the SIDEP marks
    // appear only on it.
    for (QWidget *w : std::initializer_list<QWidget *>{Volver, Imprimir, Salir, VistaPrevia, Comparar, Text1, Text12}) {
        w->hide();
    }
    fijarfondo(sosten, Qt::white);
    fijarfondo(this, Qt::white);
    for (QLineEdit *a : adornos) {
        a->show();
    }
}

void Haberes::terminarimpresion(bool impreso, const QColor &fondoantes, const QColor &fondosostenantes)
{
    for (QLineEdit *a : adornos) {
        a->hide();
    }
    // Once a page went out the window keeps the printed colours; a page that
    // could not be printed leaves the colours as they were.
    fijarfondo(sosten, impreso ? fondosostenimpreso : fondosostenantes);
    fijarfondo(this, impreso ? fondoimpreso : fondoantes);
    // Shows again the same controls prepararimpresion hid.
    for (QWidget *w : std::initializer_list<QWidget *>{Text1, Text12, Volver, Imprimir, Salir, VistaPrevia, Comparar}) {
        w->show();
    }
}

bool capturar(Haberes &ventana, const QString &ruta, bool hastatotales)
{
    // With hastatotales, the scroll bar, found by its object name, moves to its maximum first so
    // the totals come into view.
    if (hastatotales) {
        if (auto *m = ventana.findChild<QScrollBar *>(QStringLiteral("movedor"))) {
            m->setValue(m->maximum());
        }
    }
    // Saves the window's image as PNG and returns false when it cannot be saved.
    return ventana.grab().save(ruta, "PNG");
}
