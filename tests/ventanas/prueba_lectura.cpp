// The windows as a screen reader reads them, through Qt's accessibility
// interface: every control that takes the focus has a name, no two controls
// of a window share one, and the receipt is read line by line, each line one
// item with its code and its amount.

#include <QAccessible>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>

#include "ayuda.h"
#include "haberes/arranque.h"
#include "entrada/ventanaplanilla.h"
#include "recibo/comparacion.h"

using namespace ayuda;

namespace {

// What the receipt and the slip say of themselves, read last.
const QString avisonooficial =
    QStringLiteral("Cálculo propio según la escala salarial de marzo de 2010; no es un recibo oficial del empleador.");


// Every accessible object under `i`, depth first. A drop-down list counts as
// one control with its edit area: the list it opens is a window of its own.
void recorrer(QAccessibleInterface *i, QList<QAccessibleInterface *> &todos, int profundidad = 0)
{
    if (!i || profundidad > 40) {
        return;
    }
    todos << i;
    for (int k = 0; k < i->childCount(); ++k) {
        QAccessibleInterface *hijo = i->child(k);
        if (!hijo) {
            continue;
        }
        if (i->role() == QAccessible::ComboBox && hijo->role() != QAccessible::EditableText) {
            continue;
        }
        recorrer(hijo, todos, profundidad + 1);
    }
}

QList<QAccessibleInterface *> todos(QWidget *ventana)
{
    QList<QAccessibleInterface *> r;
    recorrer(QAccessible::queryAccessibleInterface(ventana), r);
    return r;
}

QString quien(QAccessibleInterface *i)
{
    QString nombre = i->object() ? i->object()->objectName() : QString();
    if (nombre.isEmpty() && i->object()) {
        nombre = QString::fromLatin1(i->object()->metaObject()->className());
    }
    return QStringLiteral("%1 (%2)").arg(nombre.isEmpty() ? QStringLiteral("?") : nombre).arg(int(i->role()));
}

// The part of a drop-down list where the user types: the same control.
bool partedelista(QAccessibleInterface *i)
{
    QAccessibleInterface *p = i->parent();
    return p && p->role() == QAccessible::ComboBox;
}

// What fails in `ventana`: a control that takes the focus without a name,
// and a name that two controls share. Hidden controls count: they are shown
// by the handlers.
QStringList faltas(QWidget *ventana)
{
    QStringList r;
    QHash<QString, QString> vistos;
    for (QAccessibleInterface *i : todos(ventana)) {
        // A table's cells are read with their row and column headers, as a
        // reader walks a table: the table is the control that is named.
        if (!i->state().focusable || i->role() == QAccessible::Cell) {
            continue;
        }
        const QString nombre = i->text(QAccessible::Name).trimmed();
        if (nombre.isEmpty()) {
            r << QStringLiteral("sin nombre: %1").arg(quien(i));
            continue;
        }
        if (partedelista(i)) {
            continue;
        }
        if (vistos.contains(nombre)) {
            r << QStringLiteral("«%1» dos veces: %2 y %3").arg(nombre, vistos[nombre], quien(i));
        }
        vistos.insert(nombre, quien(i));
    }
    return r;
}

// The sentences read inside the accessible object whose name begins with
// `nombre`: its items that are no widget of their own.
QStringList items(QWidget *ventana, const QString &nombre)
{
    for (QAccessibleInterface *i : todos(ventana)) {
        if (i->object() && i->text(QAccessible::Name).startsWith(nombre)) {
            QStringList r;
            for (int k = 0; k < i->childCount(); ++k) {
                if (QAccessibleInterface *h = i->child(k); h && !h->object()) {
                    r << h->text(QAccessible::Name);
                }
            }
            return r;
        }
    }
    return {};
}

// Hours at secondary level, 12 of them, everything else as at start.
void horas12(Ingreso *v)
{
    pulsar(v, QStringLiteral("horasmedio"));
    escribir(v, QStringLiteral("numerohorasmed"), QStringLiteral("12"));
    pulsar(v, QStringLiteral("Command1"));
}

// The worked example: position 604, "Entre 5 y 7 años", IOSPER and Aporte jubilatorio.
void ejemplo(Ingreso *v)
{
    control<QLineEdit>(v, QStringLiteral("docente"))->setText(QStringLiteral("Ana Gómez"));
    pulsar(v, QStringLiteral("cargo"));
    escribir(ventanas::advertencia(), QStringLiteral("codcargo"), QStringLiteral("604"));
    pulsar(ventanas::advertencia(), QStringLiteral("Command1"));
    pulsar(v, QStringLiteral("Option4"));
    pulsar(v, QStringLiteral("Iosper"));
    pulsar(v, QStringLiteral("APORTEJUB"));
    pulsar(v, QStringLiteral("Command1"));
}

}  // namespace

class PruebaLectura : public QObject {
    Q_OBJECT

    Ingreso *ingreso = nullptr;

private slots:
    void initTestCase() { preparar(); }
    void init() { ingreso = reiniciar(); }

    // Every window in the states that show its controls: at start, with the
    // hours, with a position and every companion box, the dialog, the
    // receipt of either basis, the error window and the pay slip preview.
    void nombres_data()
    {
        QTest::addColumn<QString>("estado");
        for (const char *e : {"inicio", "horas", "cargo", "dialogo", "recibo cargo", "recibo horas", "error",
                              "vista previa", "comparacion", "planilla"}) {
            QTest::newRow(e) << QString::fromLatin1(e);
        }
    }
    void nombres()
    {
        QFETCH(QString, estado);
        QWidget *ventana = ingreso;
        if (estado == QLatin1String("horas")) {
            PASO(pulsar(ingreso, QStringLiteral("horasmedio")));
        } else if (estado == QLatin1String("cargo")) {
            PASO(ejemplo(ingreso));
            ventanas::haberes()->Volver_Click();
            for (const char *c : {"cargo", "transporte", "inasist", "hijos", "hijosdisc"}) {
                PASO(pulsar(ingreso, QString::fromLatin1(c)));
            }
            pulsar(ventanas::advertencia(), QStringLiteral("Command1"));
            QVERIFY(visible(ingreso, QStringLiteral("cantidadhijosdisc")));
        } else if (estado == QLatin1String("dialogo")) {
            PASO(pulsar(ingreso, QStringLiteral("cargo")));
            ventana = ventanas::advertencia();
        } else if (estado == QLatin1String("recibo cargo")) {
            PASO(ejemplo(ingreso));
            ventana = ventanas::haberes();
        } else if (estado == QLatin1String("recibo horas")) {
            PASO(horas12(ingreso));
            ventana = ventanas::haberes();
        } else if (estado == QLatin1String("error")) {
            PASO(pulsar(ingreso, QStringLiteral("Command1")));
            ventana = ventanas::error();
        } else if (estado == QLatin1String("comparacion")) {
            PASO(ejemplo(ingreso));
            ventana = ventanas::haberes()->comparacion();
            ventana->show();
            QVERIFY(QTest::qWaitForWindowExposed(ventana));
        } else if (estado == QLatin1String("planilla")) {
            arranque::abrirarchivo(QStringLiteral(HABERES_EJEMPLOS "/planta.csv"));
            ventana = ventanas::planilla();
            QVERIFY(QTest::qWaitForWindowExposed(ventana));
        }
        std::unique_ptr<QPrinter> impresora;
        std::unique_ptr<QPrintPreviewDialog> vista;
        if (estado == QLatin1String("vista previa")) {
            PASO(horas12(ingreso));
            impresora = std::make_unique<QPrinter>();
            vista = ventanas::haberes()->crearvistaprevia(*impresora);
            ventana = vista.get();
        }
        QVERIFY(ventana->isVisible() || vista);
        const QStringList f = faltas(ventana);
        QVERIFY2(f.isEmpty(), qPrintable(f.join(QStringLiteral("; "))));
    }

    // The same check finds what it is meant to find.
    void faltasdetectadas()
    {
        auto *caja = control<QLineEdit>(ingreso, QStringLiteral("dinasist"));
        caja->setAccessibleName(QString());
        QVERIFY(faltas(ingreso).contains(QStringLiteral("sin nombre: dinasist (42)")));
        caja->setAccessibleName(QStringLiteral("Cantidad de hijos"));
        const QStringList f = faltas(ingreso);
        QCOMPARE(f.size(), 1);
        QVERIFY2(f.first().startsWith(QStringLiteral("«Cantidad de hijos» dos veces")), qPrintable(f.first()));
    }

    // Each hour box says which hours it takes; the tool tip stays the same.
    void horasdistintas()
    {
        const std::pair<const char *, const char *> cajas[] = {
            {"numerohorasmed", "Número de horas N. Medio"},     {"numerohorassup", "Número de horas N. Superior"},
            {"numhorascod06", "Número de horas con código 06"}, {"numhorasincen", "Número de horas con incentivo"},
            {"numhorascod113", "Número de horas con código 113"},
        };
        for (const auto &[nombre, leido] : cajas) {
            QWidget *w = control<QWidget>(ingreso, QString::fromLatin1(nombre));
            QCOMPARE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name), QString::fromUtf8(leido));
            QCOMPARE(w->toolTip(), QStringLiteral("Ingrese la cantidad de horas"));
        }
    }

    // A reader's action on an option or a check box is a click: the window
    // answers it as it answers the mouse.
    void accionesdellector()
    {
        for (const char *nombre : {"horasmedio", "transporte"}) {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(
                control<QWidget>(ingreso, QString::fromLatin1(nombre)));
            QVERIFY(i->actionInterface());
            const QStringList acciones = i->actionInterface()->actionNames();
            QVERIFY(!acciones.isEmpty());
            i->actionInterface()->doAction(acciones.first());
            QVERIFY(i->state().checked);
        }
        QVERIFY(visible(ingreso, QStringLiteral("numerohorasmed")));
        QVERIFY(visible(ingreso, QStringLiteral("cantkm")));
        QVERIFY(visible(ingreso, QStringLiteral("mensajekm")));
    }

    // The receipt reads its header, then each line as one item, in the
    // order of the receipt, then the three totals, then that it is no
    // official receipt.
    void recibo12horas()
    {
        PASO(horas12(ingreso));
        const QStringList r = items(ventanas::haberes(), QStringLiteral("Recibo de haberes"));
        QVERIFY2(r.size() > 5, qPrintable(r.join(u'\n')));
        QCOMPARE(r.first(), QStringLiteral("Horas de nivel medio, Cantidad de horas 12, Puntaje 776,76"));
        QCOMPARE(r.at(1), QStringLiteral("001, 12, Hs. N. Medio, haberes, 655,6631 pesos"));
        QVERIFY2(r.at(r.size() - 4).startsWith(QStringLiteral("Total Haberes, ")), qPrintable(r.join(u'\n')));
        QVERIFY(r.at(r.size() - 3).startsWith(QStringLiteral("Total descuentos")));
        QVERIFY(r.at(r.size() - 2).startsWith(QStringLiteral("Liquido a pagar, ")));
        QCOMPARE(r.last(), avisonooficial);
    }

    void reciboejemplo()
    {
        PASO(ejemplo(ingreso));
        Haberes *h = ventanas::haberes();
        const QStringList r = items(h, QStringLiteral("Recibo de haberes"));
        QCOMPARE(r.size(), 1 + 9 + 3 + 1);
        QCOMPARE(r.first(), QStringLiteral("Recibo de sueldos de: Ana Gómez, Asesor Pedagógico, Código del cargo 604, "
                                           "Puntaje 3146"));
        // Line by line, in receipt order: the code and the amount the cells show.
        for (int k = 0; k < 9; ++k) {
            const QString codigo = texto(h, QStringLiteral("cod(%1)").arg(k));
            QString monto = texto(h, QStringLiteral("Label1(%1)").arg(k));
            if (monto.isEmpty()) {
                monto = texto(h, QStringLiteral("Label1(%1)").arg(k + 27));
            }
            monto.remove(QLatin1Char('$'));
            const QString item = r.at(1 + k);
            QVERIFY2(item.startsWith(codigo + QStringLiteral(", ")), qPrintable(item));
            QVERIFY2(item.endsWith(QStringLiteral(", ") + monto.trimmed() + QStringLiteral(" pesos")), qPrintable(item));
        }
        QCOMPARE(r.at(1), QStringLiteral("001, 1, Asign. de la categoría, haberes, 2655,5386 pesos"));
        QCOMPARE(r.at(9), QStringLiteral("502, 16 %, Aporte Jub., descuentos, 591,0167 pesos"));
        QCOMPARE(r.mid(10), (QStringList{QStringLiteral("Total Haberes, 3958,8542 pesos"),
                                         QStringLiteral("Total descuentos, 701,8323 pesos"),
                                         QStringLiteral("Liquido a pagar, 3257,0219 pesos"), avisonooficial}));

        // The frame's caption is read once, and no cell on its own.
        int recibo = 0;
        for (QAccessibleInterface *i : todos(h)) {
            recibo += i->text(QAccessible::Name).contains(QStringLiteral("Recibo de haberes")) ? 1 : 0;
            QVERIFY2(i->object() != h->findChild<QObject *>(QStringLiteral("cod(0)")), "a cell is read on its own");
        }
        QCOMPARE(recibo, 1);

        // A new receipt replaces the sentences.
        h->Volver_Click();
        PASO(horas12(ingreso));
        QCOMPARE(items(h, QStringLiteral("Recibo de haberes")).at(1),
                 QStringLiteral("001, 12, Hs. N. Medio, haberes, 655,6631 pesos"));
    }

    // The pay slip preview reads the slip's sentences before its page.
    void vistaprevia()
    {
        PASO(horas12(ingreso));
        QPrinter impresora;
        const std::unique_ptr<QPrintPreviewDialog> vista = ventanas::haberes()->crearvistaprevia(impresora);
        const QStringList r = items(vista.get(), QStringLiteral("Boleta de pago"));
        QVERIFY2(r.contains(QStringLiteral("001, 12, Hs. N. Medio, haberes, 655,6631 pesos")),
                 qPrintable(r.join(u'\n')));
        QVERIFY(r.at(r.size() - 2).startsWith(QStringLiteral("Fecha: ")));
        QCOMPARE(r.last(), avisonooficial);
        QVERIFY2(r.first().endsWith(QStringLiteral(", Escala salarial de marzo de 2010")), qPrintable(r.first()));
    }

    // The error window says its message with the window and its button.
    void mensajedeerror()
    {
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        VentanaError *e = ventanas::error();
        QVERIFY(e->isVisible());
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(e);
        QCOMPARE(i->text(QAccessible::Description), QStringLiteral("No seleccionaste cargo ni horas"));
        QAccessibleInterface *boton =
            QAccessible::queryAccessibleInterface(control<QWidget>(e, QStringLiteral("Aceptar")));
        QCOMPARE(boton->text(QAccessible::Name), QStringLiteral("Aceptar"));
        QCOMPARE(boton->text(QAccessible::Description), QStringLiteral("No seleccionaste cargo ni horas"));
    }

    // The control with the focus is marked in the highlight colour, however
    // the focus came to it (here not by a key).
    void marcadefoco_data()
    {
        QTest::addColumn<QString>("nombre");
        for (const char *c : {"Iosper", "Option4", "cargo", "Command2", "Guardar"}) {
            QTest::newRow(c) << QString::fromLatin1(c);
        }
    }
    void marcadefoco()
    {
        QFETCH(QString, nombre);
        ingreso->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ingreso));
        QWidget *c = control<QWidget>(ingreso, nombre);
        const auto resaltados = [c] {
            const QImage imagen = c->grab().toImage();
            const QColor resalte = c->palette().color(QPalette::Highlight);
            int n = 0;
            for (int y = 0; y < imagen.height(); ++y) {
                for (int x = 0; x < imagen.width(); ++x) {
                    n += imagen.pixelColor(x, y) == resalte ? 1 : 0;
                }
            }
            return n;
        };
        control<QWidget>(ingreso, QStringLiteral("docente"))->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(!c->hasFocus());
        const int sinfoco = resaltados();
        c->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(c->hasFocus());
        const int confoco = resaltados();
        QVERIFY2(confoco >= sinfoco + 2 * c->height(), qPrintable(QStringLiteral("%1 -> %2").arg(sinfoco).arg(confoco)));
    }

    // Tab goes through the data entry window as it is laid out: the name and
    // the identity rows beside it, down the left column, the deductions, the
    // seniority brackets, then the buttons. Boxes hidden at start are passed
    // over; an option group is entered once, at its chosen option (the arrow
    // keys go through it).
    void ordendetabulacion()
    {
        ingreso->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ingreso));
        QWidget *primero = control<QWidget>(ingreso, QStringLiteral("docente"));
        primero->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), primero);
        QStringList orden{primero->objectName()};
        for (int i = 0; i < 100; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *f = QApplication::focusWidget();
            if (f == primero) {
                break;
            }
            // The edit area of a drop-down list stands for the list.
            orden << (f->parentWidget() && qobject_cast<QComboBox *>(f->parentWidget()) ? f->parentWidget() : f)
                         ->objectName();
        }
        const QStringList esperado{
            "docente",    "escuela", "periodo",   "legajo",   "cuil",    "cargo",     "opincentivo",
            "transporte", "zona",    "inasist",   "hijos",    "hijosdisc", "conyuge", "Iosper",
            "Osplad",     "SIDEP",   "APORTEJUB", "cajacomp", "Ley4035", "Seguro3011", "Option1",
            "porcantig",  "Command1", "Command2", "Guardar",  "Abrir",   "Planilla", "AbrirPlanilla",
            "GuardarPagina"};
        QCOMPARE(orden, esperado);
    }
};

QTEST_MAIN(PruebaLectura)
#include "prueba_lectura.moc"
