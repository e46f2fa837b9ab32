// The layout of the data entry window, the selection dialog and the error
// window with the program's face (Liberation Sans, 9.75 points): every caption
// fits its control, no two controls shown together overlap, and every control
// lies inside its window or frame.
#include <QGroupBox>
#include <QPushButton>
#include <QStyleOption>

#include "ayuda.h"
#include "cargos/tablacargos.h"

using namespace ayuda;

namespace {

QString describir(const QWidget *w)
{
    return QStringLiteral("%1 %2x%3").arg(w->objectName()).arg(w->width()).arg(w->height());
}

// Why the text of `w` does not fit it, or empty when it fits.
QString recorte(const QWidget *w)
{
    const QFontMetrics fm = w->fontMetrics();
    const QStyle *s = w->style();
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().isEmpty()) {
            return {};
        }
        // A label with a buddy draws its mnemonic mark as an underline.
        const QString dibujado = l->buddy() ? sinmarca(l->text()) : l->text();
        const QRect caja = l->contentsRect();
        const QRect ocupado = l->wordWrap()
                                  ? fm.boundingRect(QRect(0, 0, caja.width(), 10000), Qt::TextWordWrap, dibujado)
                                  : QRect(QPoint(0, 0), fm.size(0, dibujado));  // lines broken by the program
        if (ocupado.width() > caja.width() || ocupado.height() > caja.height()) {
            return QStringLiteral("label \"%1\" needs %2x%3 in %4").arg(l->text()).arg(ocupado.width())
                .arg(ocupado.height()).arg(describir(w));
        }
        return {};
    }
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) {
        // A caption of several lines is as wide as its widest line and as tall as its lines.
        const QStringList lineas = sinmarca(b->text()).split(u'\n');
        int texto = 0;
        for (const QString &l : lineas) {
            texto = qMax(texto, fm.horizontalAdvance(l));
        }
        int ancho = 0;
        int alto = fm.height() + fm.lineSpacing() * static_cast<int>(lineas.size() - 1);
        if (qobject_cast<const QCheckBox *>(b)) {
            ancho = s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                    s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b) + texto;
            alto = qMax(alto, s->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, b));
        } else if (qobject_cast<const QRadioButton *>(b)) {
            ancho = s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
                    s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b) + texto;
            alto = qMax(alto, s->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, b));
        } else {
            QStyleOptionButton opcion;
            opcion.initFrom(b);
            opcion.text = b->text();
            const QSize necesario = s->sizeFromContents(QStyle::CT_PushButton, &opcion, QSize(texto, alto), b);
            ancho = necesario.width();
            alto = necesario.height();
        }
        if (ancho > b->width() || alto > b->height()) {
            return QStringLiteral("button \"%1\" needs %2x%3 in %4").arg(b->text()).arg(ancho).arg(alto)
                .arg(describir(w));
        }
        return {};
    }
    if (auto *g = qobject_cast<const QGroupBox *>(w)) {
        // The caption lies on the top line, 7 pixels in, with 2 pixels of air on each side.
        const int necesario = 7 + fm.horizontalAdvance(g->title()) + 4;
        if (necesario > g->width() || fm.height() > g->height()) {
            return QStringLiteral("frame title \"%1\" needs %2 in %3").arg(g->title()).arg(necesario)
                .arg(describir(w));
        }
        return {};
    }
    if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        if (e->text().isEmpty()) {
            return {};
        }
        QStyleOptionFrame opcion;
        opcion.initFrom(e);
        opcion.rect = e->rect();
        opcion.lineWidth = e->hasFrame() ? s->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, e) : 0;
        QRect caja = s->subElementRect(QStyle::SE_LineEditContents, &opcion, e);
        caja = caja.marginsRemoved(e->textMargins()).adjusted(2, 1, -2, -1);  // QLineEdit's own margins
        if (fm.horizontalAdvance(e->text()) > caja.width() || fm.ascent() > caja.height()) {
            return QStringLiteral("box text \"%1\" does not fit %2").arg(e->text(), describir(w));
        }
        return {};
    }
    return {};
}

QStringList recortes(const QWidget *ventana)
{
    QStringList r;
    for (const QWidget *w : ventana->findChildren<QWidget *>()) {
        if (const QString problema = recorte(w); !problema.isEmpty()) {
            r << problema;
        }
    }
    return r;
}

// Controls shown together that overlap, and controls that reach outside the
// window or frame that holds them (the scrolling receipt frame only at its
// bottom). A plain box drawn around other controls
// (a QFrame that is only a frame) may enclose them. Rows of check boxes and
// options are stacked 15 twips closer than they are high: a shared line of
// one pixel is no overlap.
QStringList encimados(const QWidget *ventana)
{
    QStringList r;
    QList<const QWidget *> contenedores{ventana};
    for (const QGroupBox *g : ventana->findChildren<QGroupBox *>()) {
        contenedores << g;
    }
    for (const QWidget *padre : contenedores) {
        QList<const QWidget *> hijos;
        for (const QWidget *w : padre->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisible() && !w->isWindow()) {
                hijos << w;
            }
        }
        for (int i = 0; i < hijos.size(); ++i) {
            // The receipt frame scrolls: it may reach past the bottom of the
            // window that shows it, never past its sides or its top.
            QRect lugar = hijos[i]->geometry();
            if (hijos[i]->objectName() == QLatin1String("sosten")) {
                lugar.setBottom(std::min(lugar.bottom(), padre->rect().bottom()));
            }
            if (!padre->rect().contains(lugar)) {
                r << QStringLiteral("%1 reaches outside %2").arg(describir(hijos[i]), describir(padre));
            }
            for (int j = i + 1; j < hijos.size(); ++j) {
                const QRect a = hijos[i]->geometry();
                const QRect b = hijos[j]->geometry();
                const bool recuadro = (hijos[i]->metaObject() == &QFrame::staticMetaObject && a.contains(b)) ||
                                      (hijos[j]->metaObject() == &QFrame::staticMetaObject && b.contains(a));
                const QRect comun = a.intersected(b);
                if (!comun.isEmpty() && !recuadro && comun.width() > 1 && comun.height() > 1) {
                    r << QStringLiteral("%1 overlaps %2").arg(describir(hijos[i]), describir(hijos[j]));
                }
            }
        }
    }
    return r;
}

}  // namespace

class PruebaTrazado : public QObject {
    Q_OBJECT

    Ingreso *ingreso = nullptr;

    // The data entry window in one of its states: "inicio" as it starts,
    // "horasmedio" and "horassup" with an hours basis and every companion box
    // shown, "cargo" with a confirmed position of the longest name.
    void prepararingreso(const QString &estado)
    {
        if (estado == QStringLiteral("inicio")) {
            return;
        }
        for (const char *c : {"transporte", "inasist", "hijos", "hijosdisc"}) {
            PASO(pulsar(ingreso, QString::fromLatin1(c)));
        }
        if (estado == QStringLiteral("cargo")) {
            PASO(pulsar(ingreso, QStringLiteral("cargo")));
            Advertencia *a = ventanas::advertencia();
            std::size_t mayor = 0;
            for (std::size_t i = 0; i < cargos::cantidadcargos; ++i) {
                if (cargos::tablacargos[i].nombrecargo.size() > cargos::tablacargos[mayor].nombrecargo.size()) {
                    mayor = i;
                }
            }
            auto *codcargo = control<QLineEdit>(a, QStringLiteral("codcargo"));
            QTest::mouseClick(codcargo, Qt::LeftButton);
            QTest::keyClicks(codcargo, QString::fromLatin1(cargos::tablacargos[mayor].codigocargo.data(), 3));
            PASO(pulsar(a, QStringLiteral("Command1")));
        } else {
            PASO(pulsar(ingreso, estado));
        }
    }

private slots:
    void initTestCase() { preparar(); }
    void init() { ingreso = reiniciar(); }

    void ingresosinrecortes_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::newRow("start") << "inicio";
        QTest::newRow("secondary hours") << "horasmedio";
        QTest::newRow("tertiary hours") << "horassup";
        QTest::newRow("position") << "cargo";
    }
    void ingresosinrecortes()
    {
        QFETCH(QString, estado);
        PASO(prepararingreso(estado));
        const QStringList problemas = recortes(ingreso) + encimados(ingreso);
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(u'\n')));
    }

    void dialogosinrecortes()
    {
        PASO(pulsar(ingreso, QStringLiteral("cargo")));
        Advertencia *a = ventanas::advertencia();
        // The longest name of the catalogue in the name list.
        auto *cargox = control<QComboBox>(a, QStringLiteral("cargox"));
        int mayor = 0;
        for (int i = 0; i < cargox->count(); ++i) {
            if (cargox->fontMetrics().horizontalAdvance(cargox->itemText(i)) >
                cargox->fontMetrics().horizontalAdvance(cargox->itemText(mayor))) {
                mayor = i;
            }
        }
        PASO(elegir(cargox, cargox->itemText(mayor)));
        const QStringList problemas = recortes(a) + encimados(a);
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(u'\n')));
    }

    // The receipt window: the position of the widest name in its header, an
    // hours receipt, and a receipt of every line with a long teacher's name.
    void recibosinrecortes_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::newRow("widest position name") << "cargo";
        QTest::newRow("secondary hours") << "horasmedio";
        QTest::newRow("every line") << "todo";
    }
    void recibosinrecortes()
    {
        QFETCH(QString, estado);
        Haberes *h = ventanas::haberes();
        if (estado == QStringLiteral("cargo")) {
            // Widest as the receipt header writes it.
            const QFontMetrics fm = control<QLabel>(h, QStringLiteral("carsel"))->fontMetrics();
            std::size_t mayor = 0;
            for (std::size_t i = 0; i < cargos::cantidadcargos; ++i) {
                const auto ancho = [&fm](std::size_t k) {
                    const std::string_view n = cargos::tablacargos[k].nombrecargo;
                    return fm.horizontalAdvance(QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size())));
                };
                if (ancho(i) > ancho(mayor)) {
                    mayor = i;
                }
            }
            PASO(pulsar(ingreso, QStringLiteral("cargo")));
            Advertencia *a = ventanas::advertencia();
            PASO(escribir(a, QStringLiteral("codcargo"),
                          QString::fromLatin1(cargos::tablacargos[mayor].codigocargo.data(), 3)));
            PASO(pulsar(a, QStringLiteral("Command1")));
        } else if (estado == QStringLiteral("horasmedio")) {
            PASO(pulsar(ingreso, QStringLiteral("horasmedio")));
            PASO(escribir(ingreso, QStringLiteral("numerohorasmed"), QStringLiteral("12,5")));
        } else {
            control<QLineEdit>(ingreso, QStringLiteral("docente"))
                ->setText(QStringLiteral("María de los Ángeles Fernández de la Concepción Etcheverry"));
            PASO(pulsar(ingreso, QStringLiteral("cargo")));
            Advertencia *a = ventanas::advertencia();
            PASO(escribir(a, QStringLiteral("codcargo"), QStringLiteral("822")));
            PASO(escribir(a, QStringLiteral("compbas"), QStringLiteral("100")));
            PASO(escribir(a, QStringLiteral("jorcom"), QStringLiteral("155")));
            PASO(escribir(a, QStringLiteral("proljor"), QStringLiteral("100")));
            PASO(escribir(a, QStringLiteral("tardif"), QStringLiteral("17")));
            PASO(pulsar(a, QStringLiteral("Command1")));
            for (const char *c : {"Option2", "transporte", "inasist", "hijos", "hijosdisc", "conyuge", "Iosper", "Osplad",
                                  "SIDEP", "APORTEJUB", "cajacomp", "Ley4035", "Seguro3011"}) {
                PASO(pulsar(ingreso, QString::fromLatin1(c)));
            }
            for (const char *c : {"dinasist", "cantkm", "cantidadhijos"}) {
                PASO(escribir(ingreso, QString::fromLatin1(c), QStringLiteral("2")));
            }
            PASO(escribir(ingreso, QStringLiteral("cantidadhijosdisc"), QStringLiteral("1")));
        }
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        QVERIFY(h->isVisible());
        const QStringList problemas = recortes(h) + encimados(h);
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(u'\n')));
    }

    void errorsinrecortes()
    {
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        VentanaError *e = ventanas::error();
        QVERIFY(e->isVisible());
        const QStringList problemas = recortes(e) + encimados(e);
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(u'\n')));
    }

    // Where controls of the data entry window sit, in pixels worked out by
    // hand from the design in twips (15 twips a pixel, to the nearest pixel;
    // inside a frame, from the frame).
    void posiciones_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("lugar");
        QTest::newRow("docente, 2760 120 3945 345") << "docente" << QRect(184, 8, 263, 23);
        QTest::newRow("Frame2, 135 675 6570 735") << "Frame2" << QRect(9, 45, 438, 49);
        QTest::newRow("cargo, 120 240 1575 375") << "cargo" << QRect(8, 16, 105, 25);
        QTest::newRow("numhorascod113, 4920 3210 855 285") << "numhorascod113" << QRect(328, 214, 57, 19);
        QTest::newRow("zona, 120 4560 2775 330") << "zona" << QRect(8, 304, 185, 22);
        QTest::newRow("dinasist, 2160 6000 495 360") << "dinasist" << QRect(144, 400, 33, 24);
        QTest::newRow("Frame1, 6000 3960 2190 3765") << "Frame1" << QRect(400, 264, 146, 251);
        QTest::newRow("Option11, 120 2645 1950 255") << "Option11" << QRect(8, 176, 130, 17);
        QTest::newRow("Option12, 120 2880 1950 255") << "Option12" << QRect(8, 192, 130, 17);
        QTest::newRow("porcantig, 600 3240 855 375") << "porcantig" << QRect(40, 216, 57, 25);
        QTest::newRow("Command1, 9000 6600 2535 375") << "Command1" << QRect(600, 440, 169, 25);
        QTest::newRow("Command2, 9000 7320 2535 375") << "Command2" << QRect(600, 488, 169, 25);
    }
    void posiciones()
    {
        QFETCH(QString, control);
        QFETCH(QRect, lugar);
        auto *w = ingreso->findChild<QWidget *>(control);
        QVERIFY2(w, qPrintable(control));
        QCOMPARE(w->geometry(), lugar);
    }

    // The client areas, in pixels at 15 twips each.
    void tamanos_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QSize>("tamano");
        QTest::newRow("ingreso") << "ingreso" << QSize(846, 667);
        QTest::newRow("advertencia") << "advertencia" << QSize(649, 570);
        QTest::newRow("error") << "error" << QSize(341, 101);
    }
    void tamanos()
    {
        QFETCH(QString, ventana);
        QFETCH(QSize, tamano);
        QWidget *w = ventana == QStringLiteral("ingreso")       ? static_cast<QWidget *>(ingreso)
                     : ventana == QStringLiteral("advertencia") ? static_cast<QWidget *>(ventanas::advertencia())
                                                                : static_cast<QWidget *>(ventanas::error());
        QCOMPARE(w->size(), tamano);
        QCOMPARE(w->minimumSize(), tamano);
        QCOMPARE(w->maximumSize(), tamano);
    }
};

QTEST_MAIN(PruebaTrazado)
#include "prueba_trazado.moc"
