// The receipt window: what it shows of a receipt, where the totals block
// goes, scrolling, going back, printing and whether every text fits.
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>

#include "archivos/archivoentero.h"
#include "boleta/boleta.h"
#include "comunes/apariencia.h"
#include "comunes/avisos.h"
#include "recibo/haberes.h"
#include "tests/recibo/datosrecibo.h"

// Positions are checked in pixels, worked out by hand from the window's
// design in twips: 15 twips a pixel, rounded to the nearest pixel (100 twips
// are 7 pixels, 400 are 27).

Q_DECLARE_METATYPE(calculo::datosingreso)

namespace {

// Looks a child up by object name at any depth below the window, so widgets inside the frame
// "sosten" are found too. It returns nullptr when no child of that type has that name, and most
// callers use the result directly.
template <class T>
T *hijo(const QWidget &ventana, const QString &nombre)
{
    return ventana.findChild<T *>(nombre);
}

// Builds the name of a control-array element, "name(index)". For example, celda(h, "Label1", 34)
// looks for "Label1(34)". Row slots run 0 to 26, and the amount column adds 27 for the deductions
// side, so row 7 of deductions is Label1(34).
QLabel *celda(const QWidget &v, const char *nombre, int i) { return hijo<QLabel>(v, QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i)); }

// Reads the Window role of the widget's own palette, which is the background colour the tests
// compare before and after printing.
QColor fondo(const QWidget *w) { return w->palette().color(QPalette::Window); }

// The widgets that are hidden while a page is printed, and the decorations shown on it.
const QStringList ocultosalimprimir{"Volver", "Imprimir", "Salir", "Text1", "Text12"};
// The eight names Text2 through Text9, in order. Index i here pairs with the greys and tops
// checked in ventanainicial.
QStringList adornos()
{
    QStringList n;
    for (int i = 2; i <= 9; ++i) {
        n << QStringLiteral("Text%1").arg(i);
    }
    return n;
}

// Width a line edit leaves for its text: the style's contents rectangle less
// the text margins and the two pixels the edit keeps on each side.
QSize espaciocaja(const QLineEdit *c)
{
    // Rebuilds the option that QLineEdit paints with, so the style returns the same contents
    // rectangle the edit itself uses for its text.
    QStyleOptionFrame op;
    op.initFrom(c);
    op.rect = c->rect();
    // The frame width counts only when the edit draws a frame; a frameless edit gets the whole
    // rectangle.
    op.lineWidth = c->hasFrame() ? c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, c) : 0;
    op.midLineWidth = 0;
    op.state |= QStyle::State_Sunken;
    QRect r = c->style()->subElementRect(QStyle::SE_LineEditContents, &op, c);
    r = r.marginsRemoved(c->textMargins());
    // The result is compared with font metrics, so a line edit fails when its text advance or the
    // font height exceeds this size.
    return QSize(r.width() - 4, r.height() - 2);
}

// Every text control whose text does not fit it, described.
QStringList recortados(const QWidget &ventana)
{
    // Collects every failure instead of stopping at the first, so one run lists all clipped
    // controls. findChildren also returns hidden widgets, which is how the page-only decorations
    // get checked while the window shows them hidden.
    QStringList fallas;
    for (const QLabel *l : ventana.findChildren<QLabel *>()) {
        // Cleared row cells have empty text and nothing to clip, so they are skipped.
        if (l->text().isEmpty()) {
            continue;
        }
        // The label's own font metrics are used, so a bold or larger caption is measured in its
        // real face.
        const QFontMetrics m = l->fontMetrics();
        const QStringList lineas = l->text().split(QLatin1Char('\n'));
        int ancho = 0;
        for (const QString &linea : lineas) {
            ancho = std::max(ancho, m.horizontalAdvance(linea));
        }
        // contentsRect already leaves out the frame; the label's margin is then taken off all four
        // sides.
        const QRect r = l->contentsRect().marginsRemoved(QMargins(l->margin(), l->margin(), l->margin(), l->margin()));
        // n lines need (n−1) line spacings plus one full height. For example, two lines with a
        // line spacing of 15 and a height of 14 need 29 pixels.
        const int alto = m.lineSpacing() * (static_cast<int>(lineas.size()) - 1) + m.height();
        if (ancho > r.width() || alto > r.height()) {
            fallas << QStringLiteral("%1 «%2»: texto %3×%4, lugar %5×%6")
                          .arg(l->objectName(), l->text())
                          .arg(ancho)
                          .arg(alto)
                          .arg(r.width())
                          .arg(r.height());
        }
    }
    for (const QLineEdit *c : ventana.findChildren<QLineEdit *>()) {
        if (c->text().isEmpty()) {
            continue;
        }
        const QFontMetrics m = c->fontMetrics();
        const QSize lugar = espaciocaja(c);
        // A line edit holds one line, so its whole text advance and one font height are compared
        // with the usable box.
        if (m.horizontalAdvance(c->text()) > lugar.width() || m.height() > lugar.height()) {
            fallas << QStringLiteral("%1 «%2»: texto %3×%4, lugar %5×%6")
                          .arg(c->objectName(), c->text())
                          .arg(m.horizontalAdvance(c->text()))
                          .arg(m.height())
                          .arg(lugar.width())
                          .arg(lugar.height());
        }
    }
    // Buttons are measured the way the style sizes them: the text box is grown by the style's
    // bevel and margins through sizeFromContents, then compared with the button's real size.
    for (const QPushButton *b : ventana.findChildren<QPushButton *>()) {
        QStyleOptionButton op;
        op.initFrom(b);
        op.text = b->text();
        const QFontMetrics m = b->fontMetrics();
        // A caption of several lines is as wide as its widest line and as tall as its lines.
        const QStringList lineas = b->text().split(u'\n');
        int ancho = 0;
        for (const QString &l : lineas) {
            ancho = std::max(ancho, m.horizontalAdvance(l));
        }
        // The text box passed in is the widest line by the height of all lines. For "Vista
        // &previa" that is one line, so the height is m.height().
        const QSize necesario = b->style()->sizeFromContents(
            QStyle::CT_PushButton, &op, QSize(ancho, m.height() + m.lineSpacing() * (lineas.size() - 1)), b);
        if (necesario.width() > b->width() || necesario.height() > b->height()) {
            fallas << QStringLiteral("%1: necesita %2×%3").arg(b->objectName()).arg(necesario.width()).arg(necesario.height());
        }
    }
    // A group box title fails if its text is wider than the box less 16 pixels, or if the style
    // places the label rectangle past the box's right edge.
    for (const QGroupBox *g : ventana.findChildren<QGroupBox *>()) {
        const QRect titulo = g->style()->subControlRect(QStyle::CC_GroupBox, nullptr, QStyle::SC_GroupBoxLabel, g);
        if (g->fontMetrics().horizontalAdvance(g->title()) > g->width() - 16 || titulo.right() >= g->width()) {
            fallas << g->objectName() + QStringLiteral(": título");
        }
    }
    return fallas;
}

// Returns an empty string when the tool is not on PATH; the PDF content tests skip in that case.
QString herramienta(const char *nombre) { return QStandardPaths::findExecutable(QLatin1String(nombre)); }

}  // namespace

// A Qt Test class. initTestCase runs once, init runs before every test function, and each xxx_data
// slot supplies the rows that its test runs once per row.
class PruebasHaberes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void ventanainicial();
    void reciboejemplo_data();
    void reciboejemplo();
    void cabeceraejemplo();
    void filasvacias_data();
    void filasvacias();
    void bloquetotales_data();
    void bloquetotales();
    void segundoreciboborra();
    void horasocultapuntos();
    void copiarcargo();
    void celdasentrereglas_data();
    void celdasentrereglas();
    void nombreslargos();
    void movedor();
    void movedorllegaalostotales_data();
    void movedorllegaalostotales();
    void formresize_data();
    void formresize();
    void volver();
    void salir();
    void cerrarventana();
    void imprimirsinimpresora_data();
    void imprimirsinimpresora();
    void paginaimpresa();
    void boletadelrecibo_data();
    void boletadelrecibo();
    void pdfnoescribible();
    void pdfdiscolleno_data();
    void pdfdiscolleno();
    void sinrecortes_data();
    void sinrecortes();
};

void PruebasHaberes::initTestCase()
{
    // The cast is valid because QTEST_MAIN builds a QApplication for a widgets test. The window's
    // fonts and palette come from this preparation, so it must come before any Haberes is built.
    apariencia::prepararaplicacion(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    // The tests then read the recorded messages through avisos::mostrados and preset answers with
    // proximarespuesta and proximoarchivo instead of waiting on real dialogs.
    avisos::mododeprueba(true);
    // Every pixel position and every fit check below depends on this face's metrics. A substituted
    // font would make them fail for the wrong reason, so the whole run stops here.
    QVERIFY2(QFontInfo(apariencia::fuentebase()).family() == QStringLiteral("Liberation Sans"),
             "Liberation Sans is not installed (fonts-liberation)");
}

// Clears the recorded messages so that counts such as "exactly one message" in pdfnoescribible see
// only the current test's messages.
void PruebasHaberes::init() { avisos::limpiar(); }

void PruebasHaberes::ventanainicial()
{
    // A freshly built window, never shown and with no receipt, is checked against its design
    // values.
    Haberes h;
    QCOMPARE(h.objectName(), QStringLiteral("Haberes"));
    QCOMPARE(h.windowTitle(), QStringLiteral("Haberes"));
    QVERIFY(h.isWindow());
    QVERIFY(!h.isVisible());
    QCOMPARE(h.size(), QSize(792, 566));
    QCOMPARE(fondo(&h), QColor(153, 192, 192));

    auto *sosten = hijo<QGroupBox>(h, "sosten");
    QVERIFY(sosten);
    QCOMPARE(sosten->title(), QStringLiteral("Recibo de haberes"));
    // The frame is 800 pixels (12000 twips) tall, much taller than the 566-pixel window; the
    // scroll bar "movedor" moves it.
    QCOMPARE(sosten->geometry(), QRect(56, 0, 456, 800));
    QCOMPARE(fondo(sosten), QColor(229, 255, 255));

    auto *titulo = hijo<QLabel>(h, "Label3");
    QCOMPARE(titulo->text(), QStringLiteral("Haberes desde Marzo 2.010"));
    QCOMPARE(titulo->font().pointSizeF(), 12.0);
    QVERIFY(titulo->font().bold());
    QVERIFY(titulo->alignment() & Qt::AlignHCenter);
    QCOMPARE(fondo(titulo), QColor(Qt::white));
    QCOMPARE(titulo->geometry(), QRect(512, 0, 233, 25));

    QCOMPARE(hijo<QLineEdit>(h, "Text12")->text(), QStringLiteral("Poné tu comentario"));
    QVERIFY(hijo<QLineEdit>(h, "Text12")->isReadOnly());
    QCOMPARE(hijo<QLineEdit>(h, "Text1")->text(), QStringLiteral("Se imprime en blanco y negro"));
    // The note box starts empty and editable. Later tests check that the user's text survives
    // going back and failed saves.
    QVERIFY(hijo<QPlainTextEdit>(h, "Text11")->toPlainText().isEmpty());
    QVERIFY(!hijo<QPlainTextEdit>(h, "Text11")->isReadOnly());

    // Left 9840, width 1335, height 495; tops 4920, 5640 and 6360.
    const QList<std::tuple<QString, QColor, QString, int>> botones{
        {"Volver", QColor(192, 192, 255), "Permite cambiar los datos ingresados", 328},
        {"Imprimir", QColor(128, 128, 255), "Se imprime con fondo blanco.", 376},
        {"Salir", QColor(0, 128, 128), "", 424}};
    // Worked from the twips in the comment above: 9840/15 = 656, 1335/15 = 89, 495/15 = 33, and
    // the tops 4920, 5640 and 6360 give 328, 376 and 424.
    for (const auto &[nombre, cara, ayuda, arriba] : botones) {
        auto *b = hijo<QPushButton>(h, nombre);
        QVERIFY2(b, qPrintable(nombre));
        // The caption as shown, its first letter underlined for Alt.
        QCOMPARE(b->text(), QStringLiteral("&") + nombre);
        QVERIFY(b->font().bold());
        QCOMPARE(b->palette().color(QPalette::Button), cara);
        QCOMPARE(b->toolTip(), ayuda);
        QCOMPARE(b->geometry(), QRect(656, arriba, 89, 33));
        QVERIFY(b->isVisibleTo(&h));
    }

    // The greys repeat every four decorations, so Text2 and Text6 share (224,224,224), and Text5
    // and Text9 share (64,64,64).
    const QList<QColor> grises{QColor(224, 224, 224), QColor(192, 192, 192), QColor(128, 128, 128),
                               QColor(64, 64, 64)};
    const QStringList nombres = adornos();
    for (int i = 0; i < nombres.size(); ++i) {
        auto *a = hijo<QLineEdit>(h, nombres[i]);
        QVERIFY2(a, qPrintable(nombres[i]));
        QCOMPARE(a->text(), QStringLiteral("SIDEP"));
        QVERIFY(!a->isVisibleTo(&h));
        QCOMPARE(a->palette().color(QPalette::Text), grises[i % 4]);
        // For example, i = 3 is 360 + 1440 = 1800 twips, which is 120 pixels.
        QCOMPARE(a->y(), (QList<int>{24, 56, 88, 120, 152, 184, 216, 248}).at(i));  // 360 + 480·i twips
    }

    // The steps are in twips of frame movement, as movedor shows: one step of 100 moves the frame
    // 100 twips, about 7 pixels.
    auto *m = hijo<QScrollBar>(h, "movedor");
    QCOMPARE(m->value(), 0);
    QCOMPARE(m->x(), 768);
    QCOMPARE(m->width(), 23);
    QCOMPARE(m->singleStep(), 100);
    QCOMPARE(m->pageStep(), 500);
    // Before any receipt, all 27 row slots and their separators are hidden.
    for (int r = 0; r < 27; ++r) {
        QVERIFY(!celda(h, "cod", r)->isVisibleTo(&h));
        QVERIFY(!hijo<QFrame>(h, QStringLiteral("Line8(%1)").arg(r))->isVisibleTo(&h));
    }
}

// One row per grid line of the example receipt. "haber" says whether the amount is in the earnings
// column (true) or the deductions column (false).
void PruebasHaberes::reciboejemplo_data()
{
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("cantidad");
    QTest::addColumn<bool>("haber");
    QTest::addColumn<QString>("monto");

    // Amounts are compared as text, so the space after "$" matters: code 001 is expected without
    // it and every other line with it.
    QTest::newRow("001 sin espacio tras $") << 0 << "001" << "1" << true << "$2655,5386";
    QTest::newRow("010 antigüedad 30 %") << 1 << "010" << "30 %" << true << "$ 796,6616";
    QTest::newRow("006 en cero") << 2 << "006" << "" << true << "$ 0";
    QTest::newRow("014 en cero") << 3 << "014" << "0,7" << true << "$ 0";
    QTest::newRow("084 incentivo") << 4 << "084" << "" << true << "$ 165";
    QTest::newRow("113") << 5 << "113" << "" << true << "$ 100";
    QTest::newRow("188") << 6 << "188" << "7.0" << true << "$ 241,654";
    QTest::newRow("505 en descuentos") << 7 << "505" << "3 %" << false << "$ 110,8156";
    QTest::newRow("502 en descuentos") << 8 << "502" << "16 %" << false << "$ 591,0167";
}

void PruebasHaberes::reciboejemplo()
{
    QFETCH(int, fila);
    QFETCH(QString, codigo);
    QFETCH(QString, cantidad);
    QFETCH(bool, haber);
    QFETCH(QString, monto);

    // The check that there are 9 lines guards the table above: if the example grew or shrank, the
    // row indices would no longer match.
    const calculo::recibo r = datosrecibo::calcular(datosrecibo::ejemplo());
    QCOMPARE(r.grilla.proximorenglon, 9);
    Haberes h;
    h.mostrarrecibo(r);

    QCOMPARE(celda(h, "cod", fila)->text(), codigo);
    QCOMPARE(celda(h, "Label10", fila)->text(), cantidad);
    // The expected concept is built from the raw bytes of concepto, decoded as UTF-8, so accented
    // concepts compare character by character.
    QCOMPARE(celda(h, "Label19", fila)->text(),
             QString::fromUtf8(r.grilla.renglones[static_cast<std::size_t>(fila)].concepto.data(),
                               static_cast<qsizetype>(r.grilla.renglones[static_cast<std::size_t>(fila)].concepto.size())));
    // Each line fills exactly one of its two amount cells. For example, row 7 (505, a deduction)
    // shows Label1(34) and leaves Label1(7) hidden.
    QLabel *lleno = celda(h, "Label1", haber ? fila : fila + 27);
    QLabel *vacio = celda(h, "Label1", haber ? fila + 27 : fila);
    QCOMPARE(lleno->text(), monto);
    // isVisible is true only because mostrarrecibo also shows the window, as cabeceraejemplo
    // checks.
    QVERIFY(lleno->isVisible());
    QVERIFY(!vacio->isVisible());
    for (const char *nombre : {"cod", "Label10", "Label19"}) {
        QVERIFY(celda(h, nombre, fila)->isVisible());
    }
    QVERIFY(hijo<QFrame>(h, QStringLiteral("Line8(%1)").arg(fila))->isVisible());

    // The cell sits in its row (735 + 315·r twips, 49 + 21·r pixels); the
    // amount is right-aligned on its column's edge (5385 or 6585 twips); the
    // separator lies at 1050 + 315·r twips.
    const QList<int> arribas{49, 70, 91, 112, 133, 154, 175, 196, 217};
    // Row 0's separator is at 1050 twips, 70 pixels, which is also row 1's top, so each rule sits
    // on the next row's top edge.
    const QList<int> separadores{70, 91, 112, 133, 154, 175, 196, 217, 238};
    QCOMPARE(celda(h, "cod", fila)->y(), arribas.at(fila));
    QCOMPARE(lleno->y(), arribas.at(fila));
    // 5385/15 = 359 and 6585/15 = 439. The cell's right edge plus one lands on the column edge.
    QCOMPARE(lleno->geometry().right() + 1, haber ? 359 : 439);
    QVERIFY(lleno->alignment() & Qt::AlignRight);
    QCOMPARE(hijo<QFrame>(h, QStringLiteral("Line8(%1)").arg(fila))->y(), separadores.at(fila));
}

void PruebasHaberes::cabeceraejemplo()
{
    Haberes h;
    // The spy checks that showing a receipt does not itself ask to go back.
    QSignalSpy volver(&h, &Haberes::volverpedido);
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));

    QVERIFY(h.isVisible());
    QVERIFY(h.isEnabled());
    QCOMPARE(volver.count(), 0);
    QCOMPARE(hijo<QLabel>(h, "docente")->text(), QStringLiteral("María Inés Fernández"));
    QCOMPARE(hijo<QLabel>(h, "Label18")->text(), QStringLiteral("Recibo de sueldos de:"));
    QCOMPARE(hijo<QLabel>(h, "Label11")->text(), QStringLiteral("Código del cargo"));
    QCOMPARE(hijo<QLineEdit>(h, "numcargo")->text(), QStringLiteral("604"));
    QCOMPARE(hijo<QLineEdit>(h, "punbasicos")->text(), QStringLiteral("3146"));
    QCOMPARE(hijo<QLabel>(h, "carsel")->text(), QStringLiteral("Asesor Pedagógico"));
    QCOMPARE(hijo<QLineEdit>(h, "Text10")->text(), QString::fromLatin1(datosrecibo::fechafija));

    // The totals add up: 2655,5386 + 796,6616 + 0 + 0 + 165 + 100 + 241,654 = 3958,8542; 110,8156
    // + 591,0167 = 701,8323; 3958,8542 − 701,8323 = 3257,0219.
    QCOMPARE(hijo<QLabel>(h, "thaberes")->text(), QStringLiteral("$ 3958,8542"));
    QCOMPARE(hijo<QLabel>(h, "tdescuentos")->text(), QStringLiteral("$ 701,8323"));
    QCOMPARE(hijo<QLabel>(h, "liquido")->text(), QStringLiteral("$ 3257,0219"));
    for (const char *nombre : {"thaberes", "tdescuentos", "liquido"}) {
        QVERIFY2(hijo<QLabel>(h, nombre)->font().bold(), nombre);
    }
    // The earnings total aligns on the earnings edge (359). The deductions total and the net pay
    // both align on the deductions edge (439).
    QCOMPARE(hijo<QLabel>(h, "thaberes")->geometry().right() + 1, 359);
    QCOMPARE(hijo<QLabel>(h, "tdescuentos")->geometry().right() + 1, 439);
    QCOMPARE(hijo<QLabel>(h, "liquido")->geometry().right() + 1, 439);
    QCOMPARE(hijo<QLabel>(h, "Label15")->text(), QStringLiteral("Total Haberes"));
    QCOMPARE(hijo<QLabel>(h, "Label16")->text(), QStringLiteral("Total descuentos"));
    QCOMPARE(hijo<QLabel>(h, "Label17")->text(), QStringLiteral("Liquido a pagar"));
    // A receipt by position shows the four point boxes and their captions; horasocultapuntos
    // checks that they hide for hours.
    for (const char *nombre : {"Label2", "compbas", "Label14", "proljor", "Label20", "jorcom", "Label21", "tardif"}) {
        QVERIFY2(hijo<QWidget>(h, nombre)->isVisible(), nombre);
    }
}

// Each dataset's line count: 5, 9, 6 and 26. With 27 slots, even the complete receipt leaves one
// slot empty.
void PruebasHaberes::filasvacias_data()
{
    QTest::addColumn<calculo::datosingreso>("datos");
    QTest::addColumn<int>("renglones");
    QTest::newRow("cinco renglones") << datosrecibo::basico() << 5;
    QTest::newRow("ejemplo, nueve") << datosrecibo::ejemplo() << 9;
    QTest::newRow("horas") << datosrecibo::horas() << 6;
    QTest::newRow("todos, 26") << datosrecibo::completo() << 26;
}

// An empty slot shows nothing; a slot with a line shows one amount only.
void PruebasHaberes::filasvacias()
{
    QFETCH(calculo::datosingreso, datos);
    QFETCH(int, renglones);
    const calculo::recibo r = datosrecibo::calcular(datos);
    QCOMPARE(r.grilla.proximorenglon, renglones);
    Haberes h;
    h.mostrarrecibo(r);
    // All 27 slots are walked, so leftovers past the last line are caught as well as the filled
    // rows.
    for (int i = 0; i < 27; ++i) {
        const bool lleno = i < renglones;
        for (const char *nombre : {"cod", "Label10", "Label19"}) {
            QCOMPARE(celda(h, nombre, i)->isVisible(), lleno);
        }
        QCOMPARE(hijo<QFrame>(h, QStringLiteral("Line8(%1)").arg(i))->isVisible(), lleno);
        // The sum of two booleans is 1 for a filled row (one amount shown) and 0 for an empty one;
        // two shown amounts would give 2.
        const int visibles = int(celda(h, "Label1", i)->isVisible()) + int(celda(h, "Label1", i + 27)->isVisible());
        QCOMPARE(visibles, lleno ? 1 : 0);
        if (lleno) {
            // The column comes from the receipt line itself, not from the table, so any dataset
            // can be checked.
            const bool haber = r.grilla.renglones[static_cast<std::size_t>(i)].col == calculo::columna::haberes;
            QCOMPARE(celda(h, "Label1", haber ? i : i + 27)->text(),
                     QString::fromStdString(r.grilla.renglones[static_cast<std::size_t>(i)].monto));
        }
    }
}

// Worked for n = 5: 315·5 = 1575, so the rules fall at 2625, 3125, 3525 and 3925 twips, which is
// 175, 208, 235 and 262 pixels. The rows fall at 2825, 3225 and 3625 twips, which is 188, 215 and
// 242 pixels.
void PruebasHaberes::bloquetotales_data()
{
    QTest::addColumn<calculo::datosingreso>("datos");
    QTest::addColumn<int>("n");
    // Rules Line6, Line15, Line16, Line17 at 315·n + 1050, 1550, 1950, 2350
    // twips; the three totals rows at 315·n + 1250, 1650, 2050; in pixels.
    QTest::addColumn<QList<int>>("reglas");
    QTest::addColumn<QList<int>>("filas");
    QTest::newRow("5 renglones, regla en 2625")
        << datosrecibo::basico() << 5 << QList<int>{175, 208, 235, 262} << QList<int>{188, 215, 242};
    QTest::newRow("9 renglones") << datosrecibo::ejemplo() << 9 << QList<int>{259, 292, 319, 346}
                                 << QList<int>{272, 299, 326};
    // For n = 26: 8190 + 2350 = 10540 twips, which is 702.67 and rounds to 703 pixels for the
    // closing rule Line17.
    QTest::newRow("26 renglones, cierre en 10540")
        << datosrecibo::completo() << 26 << QList<int>{616, 649, 676, 703} << QList<int>{629, 656, 683};
}

void PruebasHaberes::bloquetotales()
{
    QFETCH(calculo::datosingreso, datos);
    QFETCH(int, n);
    QFETCH(QList<int>, reglas);
    QFETCH(QList<int>, filas);
    const calculo::recibo r = datosrecibo::calcular(datos);
    QCOMPARE(r.grilla.proximorenglon, n);
    Haberes h;
    h.mostrarrecibo(r);

    const QList<const char *> nombresreglas{"Line6", "Line15", "Line16", "Line17"};
    // Each totals rule is one pixel high and spans the grid from x 20 to x 443.
    for (int i = 0; i < nombresreglas.size(); ++i) {
        auto *l = hijo<QFrame>(h, nombresreglas[i]);
        QCOMPARE(l->y(), reglas.at(i));
        QCOMPARE(l->height(), 1);
        QCOMPARE(l->x(), 20);                  // 300 twips
        QCOMPARE(l->geometry().right(), 443);  // 6645 twips
    }
    // Each caption and its amount share a row index into "filas", so they must sit at the same
    // height.
    const QList<std::pair<const char *, int>> filastotales{{"Label15", 0}, {"thaberes", 0}, {"Label16", 1},
                                                          {"tdescuentos", 1}, {"Label17", 2}, {"liquido", 2}};
    for (const auto &[nombre, fila] : filastotales) {
        QCOMPARE(hijo<QLabel>(h, nombre)->y(), filas.at(fila));
        QVERIFY(hijo<QLabel>(h, nombre)->isVisible());
    }
    // At 300, 1035, 1665, 4230, 5445 and 6645 twips, from the grid's top rule
    // (735) to the closing rule.
    const QList<std::pair<const char *, int>> verticales{{"Line3(1)", 20}, {"Line7", 69},  {"Line5", 111},
                                                        {"Line2", 282},    {"Line1", 363}, {"Line3(0)", 443}};
    for (const auto &[nombre, x] : verticales) {
        auto *l = hijo<QFrame>(h, nombre);
        QVERIFY2(l, nombre);
        QCOMPARE(l->x(), x);
        QCOMPARE(l->width(), 1);
        QCOMPARE(l->y(), 49);
        // Every vertical ends on Line17's pixel row, so the verticals stretch or shrink with the
        // number of lines.
        QCOMPARE(l->geometry().bottom(), reglas.at(3));
    }
    QCOMPARE(hijo<QFrame>(h, "Line4")->y(), 49);
}

void PruebasHaberes::segundoreciboborra()
{
    Haberes h;
    // The complete receipt fills slot 25 on the deductions side (Label1(52)). The smaller receipt
    // shown next must clear it.
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::completo()));
    QVERIFY(celda(h, "Label1", 25 + 27)->isVisible());
    // Going back first follows the window's normal use: "Volver", then a new calculation.
    h.Volver_Click();
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::basico()));

    // Slots 5 to 26 lie past the 5 lines of the basic receipt. Each must be hidden and emptied,
    // not just hidden, so stale text cannot reach a page or a fit check.
    for (int i = 5; i < 27; ++i) {
        for (const char *nombre : {"cod", "Label10", "Label19"}) {
            QVERIFY(!celda(h, nombre, i)->isVisible());
            QVERIFY(celda(h, nombre, i)->text().isEmpty());
        }
        QVERIFY(!celda(h, "Label1", i)->isVisible());
        QVERIFY(!celda(h, "Label1", i + 27)->isVisible());
        QVERIFY(celda(h, "Label1", i + 27)->text().isEmpty());
        QVERIFY(!hijo<QFrame>(h, QStringLiteral("Line8(%1)").arg(i))->isVisible());
    }
    QCOMPARE(celda(h, "cod", 4)->text(), QStringLiteral("188"));
    QCOMPARE(hijo<QLabel>(h, "tdescuentos")->text(), QStringLiteral("$ 0"));
    // 315·5 + 2350 = 3925 twips, which rounds to 262 pixels. Line1 must shrink back to end there
    // too.
    QCOMPARE(hijo<QFrame>(h, "Line17")->y(), 262);  // 315·5 + 2350 twips
    QCOMPARE(hijo<QFrame>(h, "Line1")->geometry().bottom(), 262);
    // Showing a receipt after going back shows and enables the window again.
    QVERIFY(h.isVisible());
    QVERIFY(h.isEnabled());
}

void PruebasHaberes::horasocultapuntos()
{
    // The four point boxes and their captions. All eight must follow the receipt kind in both
    // directions on one window.
    const QStringList puntos{"Label2", "compbas", "Label14", "proljor", "Label20", "jorcom", "Label21", "tardif"};
    Haberes h;
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
    for (const QString &n : puntos) {
        QVERIFY2(hijo<QWidget>(h, n)->isVisible(), qPrintable(n));
    }
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::horas()));
    for (const QString &n : puntos) {
        QVERIFY2(!hijo<QWidget>(h, n)->isVisible(), qPrintable(n));
    }
    // For hours, the header caption becomes "Cantidad de horas" and numcargo holds the number of
    // hours, here 12.
    QCOMPARE(hijo<QLabel>(h, "Label11")->text(), QStringLiteral("Cantidad de horas"));
    QCOMPARE(hijo<QLineEdit>(h, "numcargo")->text(), QStringLiteral("12"));
    QCOMPARE(hijo<QLabel>(h, "carsel")->text(), QStringLiteral("Horas de nivel medio"));
    QCOMPARE(celda(h, "Label19", 0)->text(), QStringLiteral("Hs. N. Medio"));
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
    for (const QString &n : puntos) {
        QVERIFY2(hijo<QWidget>(h, n)->isVisible(), qPrintable(n));
    }
}

// "Listo" fills six header boxes; a calculation overwrites only the code and
// the points, and the four point boxes keep the copy.
void PruebasHaberes::copiarcargo()
{
    Haberes h;
    // copiarcargo fills the header boxes without showing the window. Going by the checks below,
    // the arguments map in order to numcargo, punbasicos, proljor, jorcom, tardif and compbas.
    h.copiarcargo("808", "1942", "0", "669", "0", "43");
    QVERIFY(!h.isVisible());
    QCOMPARE(hijo<QLineEdit>(h, "numcargo")->text(), QStringLiteral("808"));
    QCOMPARE(hijo<QLineEdit>(h, "punbasicos")->text(), QStringLiteral("1942"));
    QCOMPARE(hijo<QLineEdit>(h, "proljor")->text(), QStringLiteral("0"));
    QCOMPARE(hijo<QLineEdit>(h, "jorcom")->text(), QStringLiteral("669"));
    QCOMPARE(hijo<QLineEdit>(h, "tardif")->text(), QStringLiteral("0"));
    QCOMPARE(hijo<QLineEdit>(h, "compbas")->text(), QStringLiteral("43"));

    // The calculation rewrites the code and the basic points, but jorcom and compbas keep the
    // values copied earlier.
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
    QCOMPARE(hijo<QLineEdit>(h, "numcargo")->text(), QStringLiteral("604"));
    QCOMPARE(hijo<QLineEdit>(h, "punbasicos")->text(), QStringLiteral("3146"));
    QCOMPARE(hijo<QLineEdit>(h, "jorcom")->text(), QStringLiteral("669"));
    QCOMPARE(hijo<QLineEdit>(h, "compbas")->text(), QStringLiteral("43"));
}

// "anchos" has the widest values (120 % and four-digit amounts), which are most likely to touch a
// rule.
void PruebasHaberes::celdasentrereglas_data()
{
    QTest::addColumn<calculo::datosingreso>("datos");
    QTest::newRow("ejemplo") << datosrecibo::ejemplo();
    QTest::newRow("todos los renglones") << datosrecibo::completo();
    QTest::newRow("120 % e importes de cuatro cifras") << datosrecibo::anchos();
    QTest::newRow("horas") << datosrecibo::horas();
}

// No text of the grid runs into a rule: each cell lies strictly between the
// rules of its column.
void PruebasHaberes::celdasentrereglas()
{
    QFETCH(calculo::datosingreso, datos);
    const calculo::recibo r = datosrecibo::calcular(datos);
    Haberes h;
    h.mostrarrecibo(r);
    // Reads a rule's left pixel each time it is called, so each cell is checked against the rules
    // as positioned for this receipt.
    auto x = [&](const char *regla) { return hijo<QFrame>(h, regla)->x(); };
    // Each entry is a cell name, the index offset (27 for the deductions amounts), and the rules
    // on its left and right.
    const QList<std::tuple<const char *, int, const char *, const char *>> columnas{
        {"cod", 0, "Line3(1)", "Line7"},  {"Label10", 0, "Line7", "Line5"},   {"Label19", 0, "Line5", "Line2"},
        {"Label1", 0, "Line2", "Line1"}, {"Label1", 27, "Line1", "Line3(0)"}};
    for (int i = 0; i < r.grilla.proximorenglon; ++i) {
        for (const auto &[nombre, desplazamiento, izquierda, derecha] : columnas) {
            QLabel *c = celda(h, nombre, i + desplazamiento);
            // A line's amount cell on the other side is hidden and is skipped.
            if (!c->isVisible()) {
                continue;
            }
            const int ancho = c->fontMetrics().horizontalAdvance(c->text());
            // Right-aligned text starts at its right edge plus one, minus its advance. For
            // example, a right edge of 358 and an advance of 60 give a start of 299. Left-aligned
            // text is taken to start at the label's x.
            const int desde = (c->alignment() & Qt::AlignRight) ? c->geometry().right() + 1 - ancho : c->x();
            // The start must be strictly right of the left rule, and the end must be at or left of
            // the right rule.
            QVERIFY2(desde > x(izquierda) && desde + ancho <= x(derecha),
                     qPrintable(QStringLiteral("%1 «%2» de %3 a %4, reglas en %5 y %6")
                                    .arg(c->objectName(), c->text())
                                    .arg(desde)
                                    .arg(desde + ancho)
                                    .arg(x(izquierda))
                                    .arg(x(derecha))));
        }
    }
    // The three totals are checked by their label rectangles, not by their text advance.
    for (const char *total : {"thaberes", "tdescuentos", "liquido"}) {
        QLabel *c = hijo<QLabel>(h, total);
        QVERIFY2(c->x() > x("Line2"), total);
        QVERIFY2(c->geometry().right() < x("Line3(0)"), total);
    }
}

// A long teacher name and a long position name (the name list accepts any
// text) break into two lines and stay clear of their neighbours.
void PruebasHaberes::nombreslargos()
{
    calculo::datosingreso d = datosrecibo::ejemplo();
    d.docente = "María de los Ángeles Fernández Rodríguez de Villanueva";
    d.cargox = "Preceptor Ayudante Intern. 1era Cat. Con P. De Jorn. (Pasó A 684)";
    Haberes h;
    h.mostrarrecibo(datosrecibo::calcular(d));
    QLabel *carsel = hijo<QLabel>(h, "carsel");
    QLabel *docente = hijo<QLabel>(h, "docente");
    // Exactly one line break, so the text shows on two lines.
    QCOMPARE(carsel->text().count(QLatin1Char('\n')), 1);
    // With line breaks and spaces removed, the text is the name again, so wrapping loses no
    // characters.
    QCOMPARE(carsel->text().remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
             QString::fromStdString(d.cargox).remove(QLatin1Char(' ')));
    QCOMPARE(docente->text().count(QLatin1Char('\n')), 1);
    // When wrapped, the label's tool tip carries the whole name as given.
    QCOMPARE(carsel->toolTip(), QString::fromStdString(d.cargox));
    QVERIFY(carsel->geometry().bottom() < hijo<QLabel>(h, "Label11")->y());
    QVERIFY(carsel->y() >= hijo<QLabel>(h, "Label3")->geometry().bottom());
    QVERIFY(docente->geometry().bottom() < hijo<QFrame>(h, "Line4")->y());
    // recortados runs twice: once for the condition and once to build the message if it fails.
    QVERIFY2(recortados(h).isEmpty(), qPrintable(recortados(h).join(QLatin1Char('\n'))));

    // Longer than two lines: the second ends in an ellipsis, the whole name in the tool tip.
    d.cargox = std::string(6, ' ');
    for (int i = 0; i < 12; ++i) {
        d.cargox += "Nombre larguísimo ";
    }
    h.mostrarrecibo(datosrecibo::calcular(d));
    QCOMPARE(carsel->text().count(QLatin1Char('\n')), 1);
    // U+2026, the single-character ellipsis, ends the second line.
    QVERIFY(carsel->text().endsWith(QChar(0x2026)));
    QVERIFY(carsel->geometry().bottom() < hijo<QLabel>(h, "Label11")->y());

    // A short name again goes back to one line at its place.
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
    // 32 pixels is the single-line place, 480 twips. The tool tip is cleared for a name that fits.
    QCOMPARE(carsel->y(), 32);
    QVERIFY(!carsel->text().contains(QLatin1Char('\n')));
    QVERIFY(carsel->toolTip().isEmpty());
}

void PruebasHaberes::movedor()
{
    Haberes h;
    auto *m = hijo<QScrollBar>(h, "movedor");
    auto *sosten = hijo<QGroupBox>(h, "sosten");
    // The frame's top and lower edge in pixels.
    const auto en = [&](int arriba, int abajo) {
        QCOMPARE(sosten->y(), arriba);
        QCOMPARE(sosten->geometry().bottom() + 1, abajo);
        QCOMPARE(sosten->x(), 56);
    };
    // 800 pixels is 12000 twips, the design height.
    en(0, 800);  // top 0, height 12000 twips

    m->setValue(100);  // back at the start position, 100 twips taller
    // 12100/15 = 806.67, which rounds to 807.
    en(0, 807);        // lower edge at 12100 twips
    m->setValue(0);    // one hundred twips lower than at start
    // The frame's top follows 100 − value twips: a value of 0 gives 100 twips, which is 7 pixels.
    // 12200 twips rounds to 813.
    en(7, 813);        // 100 and 12200 twips
    m->setValue(400);
    // Value 400 gives 100 − 400 = −300 twips, which is −20 pixels.
    en(-20, 813);  // -300 and 12200 twips
    m->setValue(350);
    // Value 350 gives −250 twips, −16.67, which rounds to −17 pixels. 12600/15 = 840.
    en(-17, 840);  // -250 and 12600 twips

    // Scrolling back and forth for a long while: the frame stops growing at
    // 30000 twips.
    for (int i = 0; i < 200; ++i) {
        // Alternates between the maximum and 0. The last pass, i = 199, is odd and sets 0, so the
        // top ends at 100 twips again.
        m->setValue(i % 2 ? 0 : m->maximum());
    }
    // 30100/15 = 2006.67, which rounds to 2007.
    en(7, 2007);  // 100 and 30100 twips
}

void PruebasHaberes::movedorllegaalostotales_data()
{
    // Window heights below and above the 703-pixel closing rule of a 26-line receipt.
    QTest::addColumn<int>("alto");  // pixels
    QTest::newRow("tamaño inicial") << 566;
    QTest::newRow("ventana más baja") << 333;
    QTest::newRow("ventana muy alta") << 933;
}

// At its far end the bar brings the totals block of a 26-line receipt into
// the window; at start the closing rule is below the window.
void PruebasHaberes::movedorllegaalostotales()
{
    QFETCH(int, alto);
    Haberes h;
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::completo()));
    // mostrarrecibo has shown the window, so the resize can arrive through the event loop;
    // QTRY_COMPARE waits for it before the bar's range is read.
    h.resize(792, alto);
    QTRY_COMPARE(h.height(), alto);
    auto *m = hijo<QScrollBar>(h, "movedor");
    QFrame *cierre = hijo<QFrame>(h, "Line17");
    QLabel *liquido = hijo<QLabel>(h, "liquido");
    // The window y of the widget's last pixel row. mapTo goes through the frame, so scrolling the
    // frame moves the result.
    const auto enventana = [&](QWidget *w) { return w->mapTo(&h, QPoint(0, w->height() - 1)).y(); };

    // Only a window shorter than 703 pixels must start with the closing rule out of view; the
    // 933-pixel row skips this check.
    if (alto < 703) {  // the closing rule of 26 lines, 10540 twips
        QVERIFY(enventana(cierre) >= h.height());
    }
    m->setValue(m->maximum());
    QVERIFY2(enventana(cierre) < h.height(), qPrintable(QString::number(enventana(cierre))));
    QVERIFY(enventana(liquido) < h.height());
    // The range reaches at least 100, the value that movedor calls the start position.
    QVERIFY(m->maximum() >= 100);
}

void PruebasHaberes::formresize_data()
{
    QTest::addColumn<int>("alto");
    QTest::addColumn<bool>("minimo");
    QTest::newRow("tamaño inicial") << 566 << false;
    QTest::newRow("más baja") << 300 << false;
    QTest::newRow("más alta") << 900 << false;
    // Both rows expect the 80-pixel minimum, whatever frame the window manager adds, as long as
    // that frame is under 27 pixels.
    QTest::newRow("menos que el mínimo") << 60 << true;
    QTest::newRow("menos de 400 twips") << 20 << true;
}

// The bar is as tall as the window's outer height less 400 twips, never past
// the window's lower edge and never shorter than its minimum.
void PruebasHaberes::formresize()
{
    QFETCH(int, alto);
    QFETCH(bool, minimo);
    Haberes h;
    // Showing and waiting for exposure lets frameGeometry include the window manager's frame,
    // which the bar's height depends on.
    h.show();
    QVERIFY(QTest::qWaitForWindowExposed(&h));
    h.resize(792, alto);
    QTRY_COMPARE(h.height(), alto);
    auto *m = hijo<QScrollBar>(h, "movedor");
    // The outer height includes the title bar. With no decorations it equals the inner height.
    const int exterior = h.frameGeometry().height();
    // 400 twips are 27 pixels; the bar is never shorter than 80 (1200 twips).
    QVERIFY(exterior - h.height() < 27);
    // For example, a 20-pixel frame with height 566 gives an outer height of 586 and a bar of 559.
    // Height 60 gives at most 86 − 27 = 59, below 80, so the floor applies.
    QCOMPARE(m->height(), minimo ? 80 : exterior - 27);
    QCOMPARE(m->y(), 0);
    QCOMPARE(m->x(), 768);
    QCOMPARE(m->width(), 23);
}

void PruebasHaberes::volver()
{
    Haberes h;
    QSignalSpy volver(&h, &Haberes::volverpedido);
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
    QVERIFY(QTest::qWaitForWindowExposed(&h));
    // Sets a note that must survive going back and a new receipt.
    hijo<QPlainTextEdit>(h, "Text11")->setPlainText("Pagado en mayo");
    bool ocultaalavisar = false;
    // Runs at the moment volverpedido is emitted, so it records whether the window was already
    // hidden and disabled before the signal went out.
    connect(&h, &Haberes::volverpedido, this, [&] { ocultaalavisar = !h.isVisible() && !h.isEnabled(); });

    // A real mouse click goes through the button's clicked signal, not a direct call to
    // Volver_Click.
    QTest::mouseClick(hijo<QPushButton>(h, "Volver"), Qt::LeftButton);
    QCOMPARE(volver.count(), 1);
    QVERIFY(ocultaalavisar);
    QVERIFY(!h.isVisible());
    QVERIFY(!h.isEnabled());
    // The receipt stays for the next time.
    QCOMPARE(hijo<QLabel>(h, "docente")->text(), QStringLiteral("María Inés Fernández"));
    QCOMPARE(hijo<QPlainTextEdit>(h, "Text11")->toPlainText(), QStringLiteral("Pagado en mayo"));

    // A new receipt shows the window again and keeps the user's note.
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::horas()));
    QVERIFY(h.isVisible());
    QVERIFY(h.isEnabled());
    QCOMPARE(hijo<QPlainTextEdit>(h, "Text11")->toPlainText(), QStringLiteral("Pagado en mayo"));
}

void PruebasHaberes::salir()
{
    Haberes h;
    QSignalSpy salir(&h, &Haberes::salirpedido);
    QSignalSpy volver(&h, &Haberes::volverpedido);
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
    // "Salir" asks only to quit; it never also asks to go back.
    QTest::mouseClick(hijo<QPushButton>(h, "Salir"), Qt::LeftButton);
    QCOMPARE(salir.count(), 1);
    QCOMPARE(volver.count(), 0);
}

void PruebasHaberes::cerrarventana()
{
    Haberes h;
    QSignalSpy volver(&h, &Haberes::volverpedido);
    QSignalSpy salir(&h, &Haberes::salirpedido);
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
    hijo<QScrollBar>(h, "movedor")->setValue(300);
    // close() returns false, so the close event is refused, yet the window is hidden. No signal is
    // sent, and the receipt and scroll position are kept.
    QVERIFY(!h.close());
    QVERIFY(!h.isVisible());
    QCOMPARE(volver.count(), 0);
    QCOMPARE(salir.count(), 0);
    QCOMPARE(hijo<QLabel>(h, "liquido")->text(), QStringLiteral("$ 3257,0219"));
    QCOMPARE(hijo<QScrollBar>(h, "movedor")->value(), 300);
}

void PruebasHaberes::imprimirsinimpresora_data()
{
    // Stored as int and cast back to QMessageBox::StandardButton when the answer is preset.
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("guardado");
    QTest::newRow("guarda el PDF") << int(QMessageBox::Yes) << "recibo.pdf" << "recibo.pdf";
    // A name without an extension is saved with ".pdf" added.
    QTest::newRow("sin extensión, agrega .pdf") << int(QMessageBox::Yes) << "mayo" << "mayo.pdf";
    QTest::newRow("no quiere el PDF") << int(QMessageBox::No) << "recibo.pdf" << "";
    QTest::newRow("cancela el archivo") << int(QMessageBox::Yes) << "" << "";
}

// With no printer the user is offered a PDF; the window comes back as before
// the page, with the colours of a printed receipt when a page went out.
void PruebasHaberes::imprimirsinimpresora()
{
    // With a real printer the print dialog would take this path and wait, so the test runs only
    // without one.
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        QSKIP("this machine has a printer: the print dialog would wait for the user");
    }
    QFETCH(int, respuesta);
    QFETCH(QString, archivo);
    QFETCH(QString, guardado);
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());

    Haberes h;
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
    avisos::proximarespuesta(static_cast<QMessageBox::StandardButton>(respuesta));
    // An empty row value passes a null QString, which the row name describes as a cancelled file
    // dialog.
    avisos::proximoarchivo(archivo.isEmpty() ? QString() : carpeta.filePath(archivo));
    QTest::mouseClick(hijo<QPushButton>(h, "Imprimir"), Qt::LeftButton);

    // The first recorded message is the question offering a PDF when no printer exists.
    QVERIFY(!avisos::mostrados().isEmpty());
    QVERIFY(avisos::mostrados().first().contains(QStringLiteral("impresora")));
    QVERIFY(avisos::mostrados().first().contains(QStringLiteral("PDF")));
    // After the attempt, the controls hidden for the page are visible again and the decorations
    // are hidden again.
    for (const QString &n : ocultosalimprimir) {
        QVERIFY2(hijo<QWidget>(h, n)->isVisible(), qPrintable(n));
    }
    for (const QString &n : adornos()) {
        QVERIFY2(!hijo<QWidget>(h, n)->isVisible(), qPrintable(n));
    }
    const bool impreso = !guardado.isEmpty();
    if (impreso) {
        QFile pdf(carpeta.filePath(guardado));
        QVERIFY(pdf.exists());
        QVERIFY(pdf.size() > 0);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        // Exactly the question and the file dialog are recorded when the file is written.
        QCOMPARE(avisos::mostrados().size(), 2);  // the question and the file dialog, no warning
    }
    // Only the saved PDF is in the folder; nothing is left when the PDF is declined or the dialog
    // is cancelled.
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files).size(), impreso ? 1 : 0);
    // The window's colours change to the printed ones only when a page went out.
    QCOMPARE(fondo(&h), impreso ? QColor(0, 192, 192) : QColor(153, 192, 192));
    QCOMPARE(fondo(hijo<QWidget>(h, "sosten")), impreso ? QColor(192, 255, 192) : QColor(229, 255, 255));
}

// The page carries the receipt, the comment, the date and the eight marks on
// white; not the buttons, the note or the hint.
void PruebasHaberes::paginaimpresa()
{
    const QString pdftotext = herramienta("pdftotext");
    const QString pdftoppm = herramienta("pdftoppm");
    if (pdftotext.isEmpty() || pdftoppm.isEmpty()) {
        QSKIP("poppler-utils is not installed (herramientas/instalar-dependencias)");
    }
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("recibo.pdf");
    Haberes h;
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
    hijo<QPlainTextEdit>(h, "Text11")->setPlainText("Sin novedad");
    // Writes straight to the path with no question. On success nothing is recorded.
    QVERIFY(h.imprimirenpdf(ruta));
    QVERIFY(avisos::mostrados().isEmpty());

    QProcess texto;
    // -layout keeps the columns on one text line, and "-" sends the text to standard output.
    texto.start(pdftotext, {"-layout", ruta, "-"});
    QVERIFY(texto.waitForFinished(30000));
    const QString pagina = QString::fromUtf8(texto.readAllStandardOutput());
    for (const char *esta : {"Recibo de sueldos de:", "María Inés Fernández", "Asesor Pedagógico", "$2655,5386",
                             "$ 3257,0219", "Liquido a pagar", "Sin novedad", datosrecibo::fechafija,
                             "Haberes desde Marzo 2.010"}) {
        QVERIFY2(pagina.contains(QString::fromUtf8(esta)), esta);
    }
    // Each of the eight decorations reads "SIDEP", so all eight reach the page.
    QCOMPARE(pagina.count(QStringLiteral("SIDEP")), 8);
    // The placeholder comment, the printing hint and the button captions stay off the page.
    for (const char *falta :
         {"Poné tu comentario", "Se imprime en blanco y negro", "Volver", "Imprimir", "Salir", "Vista previa"}) {
        QVERIFY2(!pagina.contains(QString::fromUtf8(falta)), falta);
    }

    // On white: none of the window's colours reach the paper.
    QProcess imagen;
    // Renders at 40 dpi into "pagina.png". -singlefile drops the page number from the file name.
    // The page is landscape, as checked below.
    imagen.start(pdftoppm, {"-png", "-r", "40", "-singlefile", ruta, carpeta.filePath("pagina")});
    QVERIFY(imagen.waitForFinished(30000));
    QImage png(carpeta.filePath("pagina.png"));
    QVERIFY(!png.isNull());
    QVERIFY(png.width() > png.height());
    int coloreados = 0;
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            const QColor c = png.pixelColor(x, y);
            for (const QColor &f : {Haberes::fondoinicial, Haberes::fondososteninicial, Haberes::fondoimpreso,
                                    Haberes::fondosostenimpreso}) {
                // A pixel whose channel differences from one of the four window colours add up to
                // less than 12 counts as that colour, so antialiased edges are caught too.
                if (std::abs(c.red() - f.red()) + std::abs(c.green() - f.green()) + std::abs(c.blue() - f.blue()) < 12) {
                    ++coloreados;
                }
            }
        }
    }
    QCOMPARE(coloreados, 0);
    // A pixel at the bottom centre must be plain white paper.
    QCOMPARE(png.pixelColor(png.width() / 2, png.height() - 2), QColor(Qt::white));
}

// "Vista previa" shows the pay slip of the receipt shown: an A4 portrait
// page drawn from the receipt, not from the window.
void PruebasHaberes::boletadelrecibo_data()
{
    QTest::addColumn<bool>("conidentidad");
    QTest::newRow("without identity") << false;
    QTest::newRow("with period, legajo, CUIL and school") << true;
}

void PruebasHaberes::boletadelrecibo()
{
    QFETCH(bool, conidentidad);
    const QString pdftotext = herramienta("pdftotext");
    const QString pdftoppm = herramienta("pdftoppm");
    if (pdftotext.isEmpty() || pdftoppm.isEmpty()) {
        QSKIP("poppler-utils is not installed (herramientas/instalar-dependencias)");
    }
    calculo::datosingreso d = datosrecibo::ejemplo();
    if (conidentidad) {
        d.periodo = "03/2010";
        d.legajo = "4711";
        d.cuil = "20-12345678-6";
        d.escuela = "Escuela N.º 12";
    }
    Haberes h;
    h.mostrarrecibo(datosrecibo::calcular(d));
    // 8520/15 = 568, 8025/15 = 535, 2775/15 = 185 and 405/15 = 27.
    auto *vista = hijo<QPushButton>(h, "VistaPrevia");
    QCOMPARE(vista->text(), QStringLiteral("Vista &previa"));
    QCOMPARE(vista->geometry(), QRect(568, 535, 185, 27));  // 8520, 8025, 2775, 405 twips
    QTest::mouseClick(vista, Qt::LeftButton);  // under test: no dialog waits for a user

    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("boleta.pdf");
    {
        QPdfWriter pdf(ruta);
        // The pay slip uses its own page layout, so it is checked as portrait below, unlike the
        // landscape window page.
        pdf.setPageLayout(boleta::disenopagina());
        h.imprimirboleta(pdf);
    }
    QProcess texto;
    texto.start(pdftotext, {"-layout", ruta, "-"});
    QVERIFY(texto.waitForFinished(30000));
    // Spaces are removed because -layout pads columns with a varying number of spaces. The
    // expected strings below are written without spaces.
    const QString pagina = QString::fromUtf8(texto.readAllStandardOutput()).remove(QLatin1Char(' '));
    for (const char *esta : {"Recibodehaberes", "MaríaInésFernández", "AsesorPedagógico", "604", "3146",
                             "0011Asign.delacategoría$2655,5386", "50216%AporteJub.$591,0167",
                             "TotalHaberes$3958,8542", "Totaldescuentos$701,8323", "Liquidoapagar$3257,0219",
                             "Fecha:12/05/1010:30:00", "Firmadeldocente",
                             // Never to be taken for the employer's receipt, with or without a period.
                             "Escalasalarialdemarzode2010",
                             "Cálculopropiosegúnlaescalasalarialdemarzode2010;noesunrecibooficialdelempleador."}) {
        QVERIFY2(pagina.contains(QString::fromUtf8(esta)), esta);
    }
    // Each identity field is on the page exactly when the row supplies it.
    for (const char *dato : {"Período:03/2010", "4711", "20-12345678-6", "Escuela:EscuelaN.º12"}) {
        QVERIFY2(pagina.contains(QString::fromUtf8(dato)) == conidentidad, dato);
    }
    QVERIFY(!pagina.contains(QStringLiteral("SIDEP")));

    QProcess imagen;
    imagen.start(pdftoppm, {"-png", "-r", "20", "-singlefile", ruta, carpeta.filePath("pagina")});
    QVERIFY(imagen.waitForFinished(30000));
    const QImage png(carpeta.filePath("pagina.png"));
    QVERIFY(!png.isNull());
    // Portrait: the page renders taller than it is wide.
    QVERIFY(png.height() > png.width());
}

void PruebasHaberes::pdfnoescribible()
{
    QTemporaryDir carpeta;
    // The subfolder does not exist, so the file cannot be created.
    const QString ruta = carpeta.filePath("no-existe/recibo.pdf");
    Haberes h;
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
    hijo<QPlainTextEdit>(h, "Text11")->setPlainText("Reclamo pendiente");

    QVERIFY(!h.imprimirenpdf(ruta));
    QCOMPARE(avisos::mostrados().size(), 1);
    // The message names the path in native separators and opens with "No se pudo guardar".
    QVERIFY(avisos::mostrados().first().contains(QDir::toNativeSeparators(ruta)));
    QVERIFY(avisos::mostrados().first().startsWith(QStringLiteral("No se pudo guardar")));
    QVERIFY(!QFile::exists(ruta));

    QCOMPARE(hijo<QPlainTextEdit>(h, "Text11")->toPlainText(), QStringLiteral("Reclamo pendiente"));
    QCOMPARE(hijo<QLabel>(h, "liquido")->text(), QStringLiteral("$ 3257,0219"));
    // Label1(35) is row 8's deduction: 502 at 16 %.
    QCOMPARE(celda(h, "Label1", 35)->text(), QStringLiteral("$ 591,0167"));
    // A failed save leaves the window as it was: controls back, decorations hidden and the initial
    // colours.
    for (const QString &n : ocultosalimprimir) {
        QVERIFY2(hijo<QWidget>(h, n)->isVisible(), qPrintable(n));
    }
    for (const QString &n : adornos()) {
        QVERIFY2(!hijo<QWidget>(h, n)->isVisible(), qPrintable(n));
    }
    QCOMPARE(fondo(&h), QColor(153, 192, 192));
    QCOMPARE(fondo(hijo<QWidget>(h, "sosten")), QColor(229, 255, 255));
}

// A disk that fills up, a quota, an I/O error, or a file size limit while the
// PDF is written: a message names the file and the cause, the earlier file
// of that name is untouched, no partial or temporary file is left, and the
// receipt, its comment, scroll position and colours are as they were.
void PruebasHaberes::pdfdiscolleno_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("limite");  // a real fault: RLIMIT_FSIZE, not the writer's seam
    QTest::addColumn<QString>("causa");
    // Three faults are injected through the archivos seam. The fourth is a real size limit set
    // with setrlimit.
    QTest::newRow("disk full") << ENOSPC << false << QStringLiteral("no queda lugar en el disco");
    QTest::newRow("quota") << EDQUOT << false << QStringLiteral("se agotó la cuota de disco");
    QTest::newRow("I/O error") << EIO << false << QStringLiteral("error de entrada o salida del disco");
    QTest::newRow("file size limit") << EFBIG << true << QStringLiteral("el archivo supera el tamaño permitido");
}

void PruebasHaberes::pdfdiscolleno()
{
    QFETCH(int, numero);
    QFETCH(bool, limite);
    QFETCH(QString, causa);
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("recibo.pdf");
    // An earlier file with known content must survive a failed write.
    QFile viejo(ruta);
    QVERIFY(viejo.open(QIODevice::WriteOnly));
    viejo.write("el recibo de ayer");
    viejo.close();

    Haberes h;
    h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
    hijo<QPlainTextEdit>(h, "Text11")->setPlainText("Reclamo pendiente");
    auto *m = hijo<QScrollBar>(h, "movedor");
    // A scroll position that must be unchanged after the failure.
    m->setValue(350);

    // The old limit is saved, and SIGXFSZ is ignored so that writing past the limit fails with
    // EFBIG instead of ending the test process.
    rlimit antes{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &antes) == 0);
    const auto anterior = std::signal(SIGXFSZ, SIG_IGN);
    if (limite) {
        rlimit poco = antes;
        // Only the soft limit is lowered, to 2000 bytes, so it can be raised back below.
        poco.rlim_cur = 2000;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &poco) == 0);
    } else {
        // Arms the simulated fault with the row's error number and 1500 as its second argument.
        archivos::simularfalla(numero, 1500);
    }
    const bool escrito = h.imprimirenpdf(ruta);
    // The seam, the limit and the signal are restored before any check, because a failed QVERIFY
    // returns early and would leave them set for the following tests.
    archivos::simularfalla(0);
    ::setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, anterior);

    QVERIFY(!escrito);
    QCOMPARE(avisos::mostrados().size(), 1);
    const QString aviso = avisos::mostrados().first();
    QVERIFY2(aviso.contains(QDir::toNativeSeparators(ruta)), qPrintable(aviso));
    QVERIFY2(aviso.contains(causa), qPrintable(aviso));
    QVERIFY(viejo.open(QIODevice::ReadOnly));
    QCOMPARE(viejo.readAll(), QByteArray("el recibo de ayer"));
    // QDir::Hidden is included so that a hidden temporary file left behind would also show up;
    // only the old file may remain.
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("recibo.pdf")});

    QCOMPARE(hijo<QPlainTextEdit>(h, "Text11")->toPlainText(), QStringLiteral("Reclamo pendiente"));
    QCOMPARE(m->value(), 350);
    QCOMPARE(hijo<QLabel>(h, "liquido")->text(), QStringLiteral("$ 3257,0219"));
    QCOMPARE(fondo(&h), QColor(153, 192, 192));
    QCOMPARE(fondo(hijo<QWidget>(h, "sosten")), QColor(229, 255, 255));
}

void PruebasHaberes::sinrecortes_data()
{
    QTest::addColumn<calculo::datosingreso>("datos");
    QTest::newRow("ejemplo") << datosrecibo::ejemplo();
    // The lambda builds a variant for upper-level hours inline, starting from the hours dataset.
    QTest::newRow("horas de nivel superior") << [] {
        calculo::datosingreso d = datosrecibo::horas();
        d.base = calculo::basecalculo::horassup;
        d.numerohorassup = "15";
        return d;
    }();
    QTest::newRow("26 renglones") << datosrecibo::completo();
    QTest::newRow("120 % y cuatro cifras") << datosrecibo::anchos();
}

// Every caption, cell, box and button shows its whole text in the base face,
// the decorations that only the page shows included.
void PruebasHaberes::sinrecortes()
{
    QFETCH(calculo::datosingreso, datos);
    Haberes h;
    h.mostrarrecibo(datosrecibo::calcular(datos));
    const QStringList fallas = recortados(h);
    QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));

    // Nothing outside the frame covers anything else.
    QList<QWidget *> lateral;
    // Only the window's direct children other than the frame, visible relative to the window even
    // when it is not shown.
    for (QWidget *w : h.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->objectName() != QStringLiteral("sosten") && w->isVisibleTo(&h)) {
            lateral << w;
        }
    }
    // Every pair is compared once. QRect::intersects is false for rectangles that only touch edge
    // to edge, so adjacent controls pass.
    for (int i = 0; i < lateral.size(); ++i) {
        for (int j = i + 1; j < lateral.size(); ++j) {
            QVERIFY2(!lateral[i]->geometry().intersects(lateral[j]->geometry()),
                     qPrintable(lateral[i]->objectName() + " / " + lateral[j]->objectName()));
        }
    }
}

// QTEST_MAIN creates the QApplication that initTestCase casts to. The .moc include follows because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(PruebasHaberes)
#include "pruebas_haberes.moc"
