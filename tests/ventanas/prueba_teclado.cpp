// The keyboard and the mouse wheel: Enter presses the focused button in every
// window, the receipt window's shortcuts, the wheel over the receipt and over
// the lists; Qt's own dialogs in Spanish; --help and --version with no display.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include "ayuda.h"
#include "haberes/arranque.h"

using namespace ayuda;

namespace {

// Notches of the wheel over `w` (negative: towards the user, down the page),
// as the window system delivers them: what `w` leaves goes on to its parents.
void rueda(QWidget *w, int muescas)
{
    // The event lands at the centre of w, given both in w's coordinates and in screen coordinates.
    const QPointF lugar = QRectF(w->rect()).center();
    // 120 units of angle delta are one notch of a common wheel, so muescas = -1 gives (0, -120),
    // one step down the page; the pixel delta stays empty, as for a plain mouse wheel.
    QWheelEvent evento(lugar, w->mapToGlobal(lugar), QPoint(), QPoint(0, 120 * muescas), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
    // Once it is marked spontaneous and passed to notify, the event follows the path of a real
    // one, in which an ignored wheel event moves on to the parent widget.
    QSpontaneKeyEvent::setSpontaneous(&evento);
    qApp->notify(w, &evento);
}

void enter(QWidget *w)
{
    // The button takes the focus as if reached with Tab, so the Return below goes to it and to no
    // other control.
    w->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w, Qt::Key_Return);
}

// The worked example's receipt on screen.
Haberes *recibo(Ingreso *v)
{
    // Position 604, Option4 and Command1, as in the worked example but without a name, IOSPER or
    // pension contribution.
    pulsar(v, QStringLiteral("cargo"));
    escribir(ventanas::advertencia(), QStringLiteral("codcargo"), QStringLiteral("604"));
    pulsar(ventanas::advertencia(), QStringLiteral("Command1"));
    pulsar(v, QStringLiteral("Option4"));
    pulsar(v, QStringLiteral("Command1"));
    Haberes *h = ventanas::haberes();
    // QVERIFY cannot be used in a function that returns a value, so a window that never appears
    // only gets a warning here, and the caller's own checks then fail.
    if (!QTest::qWaitForWindowExposed(h)) {
        qWarning("the receipt window was not shown");
    }
    return h;
}

// The captions of the buttons of a button box, without their mnemonic marks.
QStringList rotulos(const QWidget *w)
{
    QStringList r;
    for (const QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
        // Only push buttons that would show with the dialog count; hidden buttons and tool buttons
        // are left out.
        if (qobject_cast<const QPushButton *>(b) && b->isVisibleTo(w)) {
            r << QString(b->text()).remove(QLatin1Char('&'));
        }
    }
    // Sorting keeps the list independent of the order of the children.
    r.sort();
    return r;
}

QProcess::ProcessError correr(QProcess &p, const QStringList &argumentos)
{
    // No display of any kind, and no Qt platform: the answer must need none.
    QProcessEnvironment entorno;
    // The empty environment inherits nothing, so no display or platform variable reaches the
    // program; LC_ALL pins its locale.
    entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    entorno.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    p.setProcessEnvironment(entorno);
    p.start(QStringLiteral(HABERES_PROGRAMA), argumentos);
    // The wait lasts at most 30 seconds; error() then stays UnknownError only when the process
    // both started and finished.
    p.waitForFinished(30000);
    return p.error();
}

}  // namespace

class PruebaTeclado : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        preparar();
        // traducirqt must succeed, since the tests of Qt's own dialogs expect Spanish captions.
        QVERIFY(arranque::traducirqt(*qApp));
    }
    // init runs before each test function, so each one begins from what reiniciar leaves.
    void init() { reiniciar(); }

    // Enter on "Salir sin datos" leaves without data; it does not run "Listo".
    void entersalirsindatos()
    {
        Ingreso *v = ventanas::ingreso();
        PASO(pulsar(v, QStringLiteral("cargo")));
        Advertencia *a = ventanas::advertencia();
        PASO(escribir(a, QStringLiteral("codcargo"), QStringLiteral("604")));
        // Command2 is the "Salir sin datos" button.
        enter(control<QPushButton>(a, QStringLiteral("Command2")));
        QVERIFY(!a->isVisible());
        // Leaving without data leaves "cargo" unmarked and its code box codcarval hidden.
        QVERIFY(!marcado(v, QStringLiteral("cargo")));
        QVERIFY(!visible(v, QStringLiteral("codcarval")));
    }

    void enterlisto()
    {
        Ingreso *v = ventanas::ingreso();
        PASO(pulsar(v, QStringLiteral("cargo")));
        Advertencia *a = ventanas::advertencia();
        PASO(escribir(a, QStringLiteral("codcargo"), QStringLiteral("604")));
        // Enter on Command1 confirms the code, which the entry window then shows in codcarval.
        enter(control<QPushButton>(a, QStringLiteral("Command1")));
        QVERIFY(!a->isVisible());
        QCOMPARE(texto(v, QStringLiteral("codcarval")), QStringLiteral("604"));
    }

    void envolverdelrecibo()
    {
        Haberes *h = recibo(ventanas::ingreso());
        QVERIFY(h->isVisible());
        // Return on the focused Volver hides the receipt and leaves the entry window on screen.
        enter(control<QPushButton>(h, QStringLiteral("Volver")));
        QVERIFY(!h->isVisible());
        QVERIFY(ventanas::ingreso()->isVisible());
    }

    void ensalirdelrecibo()
    {
        Haberes *h = recibo(ventanas::ingreso());
        enter(control<QPushButton>(h, QStringLiteral("Salir")));
        // terminaciones counts the program's requests to end; Salir must make exactly one.
        QCOMPARE(terminaciones(), 1);
    }

    void escapevuelve()
    {
        Haberes *h = recibo(ventanas::ingreso());
        // Escape on the receipt hides it like Volver and also leaves "cargo" unmarked.
        QTest::keyClick(h, Qt::Key_Escape);
        QVERIFY(!h->isVisible());
        QVERIFY(ventanas::ingreso()->isVisible());
        QVERIFY(!marcado(ventanas::ingreso(), QStringLiteral("cargo")));
    }

    void controlpimprime()
    {
        // With a printer installed, Imprimir opens its dialog and waits, so the test runs only
        // where none is installed.
        if (!QPrinterInfo::availablePrinters().isEmpty()) {
            QSKIP("con una impresora, Imprimir abre su diálogo y espera");
        }
        Haberes *h = recibo(ventanas::ingreso());
        // Queues No as the answer to the next message box, so the message does not wait for a
        // user.
        avisos::proximarespuesta(QMessageBox::No);
        // Ctrl+P must raise exactly one message, the warning that no printer is installed.
        QTest::keyClick(h, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(avisos::mostrados().size(), 1);
        QVERIFY(avisos::mostrados().at(0).startsWith(QStringLiteral("No hay ninguna impresora instalada.")));
    }

    // The wheel over any line of the receipt scrolls it, as over its scroll bar.
    void ruedasobreelrecibo()
    {
        Haberes *h = recibo(ventanas::ingreso());
        auto *movedor = control<QScrollBar>(h, QStringLiteral("movedor"));
        // The scroll bar starts at the top.
        QCOMPARE(movedor->value(), 0);
        QWidget *sosten = control<QWidget>(h, QStringLiteral("sosten"));
        QLabel *linea = nullptr;
        // The loop keeps the last visible label with that text, the concept of the category line.
        for (QLabel *l : sosten->findChildren<QLabel *>()) {
            if (l->isVisible() && l->text() == QStringLiteral("Asign. de la categoría")) {
                linea = l;
            }
        }
        QVERIFY(linea);
        // One notch down over a line label must move the scroll bar, so the event reaches what
        // scrolls the receipt.
        rueda(linea, -1);
        const int abajo = movedor->value();
        QVERIFY(abajo > 0);
        // One notch up over the frame itself must bring the bar back to the top.
        rueda(sosten, 1);
        QCOMPARE(movedor->value(), 0);
        // Over the Volver button, outside the lines, one notch down must give the same value as
        // over a line.
        rueda(control<QWidget>(h, QStringLiteral("Volver")), -1);
        QCOMPARE(movedor->value(), abajo);
    }

    // Resting the pointer on a line tells how its amount was formed.
    void explicacionenlalinea()
    {
        Haberes *h = recibo(ventanas::ingreso());
        QWidget *sosten = control<QWidget>(h, QStringLiteral("sosten"));
        // Keyed by label text, so a concept and its amount are both found by what they show.
        QMap<QString, QString> ayudas;
        for (QLabel *l : sosten->findChildren<QLabel *>()) {
            if (l->isVisible() && !l->toolTip().isEmpty()) {
                ayudas.insert(l->text(), l->toolTip());
            }
        }
        // 3146 × 0,8441 = 2655,5386, the amount of the category line; its amount label carries the
        // same explanation.
        QCOMPARE(ayudas.value(QStringLiteral("Asign. de la categoría")), QStringLiteral("3146 ptos × 0,8441"));
        QCOMPARE(ayudas.value(QStringLiteral("$2655,5386")), QStringLiteral("3146 ptos × 0,8441"));
        QCOMPARE(ayudas.value(QStringLiteral("Antigüedad")), QStringLiteral("30 % de 2655,5386"));
        // 3452,2002 is 2655,5386 + 796,6616, category plus seniority, and 7 % of it is 241,654.
        QCOMPARE(ayudas.value(QStringLiteral("Plus Productividad")), QStringLiteral("7 % de 3452,2002"));

        // Back and computed again on hours: no slot keeps an old explanation.
        Ingreso *v = ventanas::ingreso();
        PASO(pulsar(h, QStringLiteral("Volver")));
        // A secondary hours basis of 12 hours refills the slots, which are then read again.
        PASO(pulsar(v, QStringLiteral("horasmedio")));
        PASO(escribir(v, QStringLiteral("numerohorasmed"), QStringLiteral("12")));
        PASO(pulsar(v, QStringLiteral("Command1")));
        QStringList viejas;
        ayudas.clear();
        for (QLabel *l : sosten->findChildren<QLabel *>()) {
            // A hidden label that still carries a tooltip would be one left over from the first
            // receipt.
            if (!l->isVisible() && !l->toolTip().isEmpty()) {
                viejas << l->toolTip();
            }
            if (l->isVisible() && !l->toolTip().isEmpty()) {
                ayudas.insert(l->text(), l->toolTip());
            }
        }
        QVERIFY2(viejas.isEmpty(), qPrintable(viejas.join(u'|')));
        // 12 × 64,73 = 776,76 points, and times 0,8441 that gives 655,6631, the base of the 30 %
        // seniority below.
        QCOMPARE(ayudas.value(QStringLiteral("Hs. N. Medio")), QStringLiteral("12 hs × 64,73 ptos × 0,8441"));
        QCOMPARE(ayudas.value(QStringLiteral("Antigüedad")), QStringLiteral("30 % de 655,6631"));
    }

    // A wheel over a list changes it only when the list has the focus.
    void ruedasobrelaslistas_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("lista");
        // One list of the entry window and the dialog's position name list.
        QTest::newRow("zona") << "ingreso" << "zona";
        QTest::newRow("nombre del cargo") << "advertencia" << "cargox";
    }
    void ruedasobrelaslistas()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, lista);
        Ingreso *v = ventanas::ingreso();
        QWidget *w = v;
        if (ventana == QLatin1String("advertencia")) {
            PASO(pulsar(v, QStringLiteral("cargo")));
            w = ventanas::advertencia();
            // Typing 604 puts the name list on that position, so there is a current item to move
            // from.
            PASO(escribir(w, QStringLiteral("codcargo"), QStringLiteral("604")));
        } else {
            // zona is first given a choice, so the check starts from a known item.
            PASO(elegir(control<QComboBox>(v, QStringLiteral("zona")), QStringLiteral("Desfavorable")));
        }
        auto *combo = control<QComboBox>(w, lista);
        const int antes = combo->currentIndex();
        const QString textoantes = combo->currentText();
        // Before the first notch the focus goes to another control of the same window.
        control<QWidget>(w, ventana == QLatin1String("advertencia") ? QStringLiteral("punbas") : QStringLiteral("docente"))
            ->setFocus();
        rueda(combo, -1);
        // Without the focus, the notch must change neither the index nor the text.
        QCOMPARE(combo->currentIndex(), antes);
        QCOMPARE(combo->currentText(), textoantes);
        // Focus counts only in the active window, so the test activates the window and waits for
        // it first.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        combo->setFocus();
        QVERIFY(combo->hasFocus());
        rueda(combo, -1);
        // With the focus, one notch down moves to the next item.
        QCOMPARE(combo->currentIndex(), antes + 1);
    }

    // Every button, check box and basis option of a window has its own Alt
    // letter; a heading with a letter leads to its box. The seniority options
    // are reached with the arrow keys once one of them has the focus.
    void mnemonicas_data()
    {
        QTest::addColumn<QString>("ventana");
        for (const char *v : {"ingreso", "advertencia", "haberes", "error"}) {
            QTest::newRow(v) << QString::fromLatin1(v);
        }
    }
    void mnemonicas()
    {
        QFETCH(QString, ventana);
        // Picks the window named by the data row; "error" takes the last case.
        QWidget *w = ventana == QLatin1String("ingreso")       ? static_cast<QWidget *>(ventanas::ingreso())
                     : ventana == QLatin1String("advertencia") ? static_cast<QWidget *>(ventanas::advertencia())
                     : ventana == QLatin1String("haberes")     ? static_cast<QWidget *>(ventanas::haberes())
                                                               : static_cast<QWidget *>(ventanas::error());
        QMap<QChar, QString> letras;
        // Records the letter after the first '&' of a caption, lower-cased so that "&J" and "&j"
        // clash; a caption with no mark, or one that ends in '&', yields false.
        const auto anotar = [&](const QWidget *c, const QString &rotulo) {
            const qsizetype i = rotulo.indexOf(QLatin1Char('&'));
            if (i < 0 || i + 1 >= rotulo.size()) {
                return false;
            }
            const QChar letra = rotulo[i + 1].toLower();
            // A letter already taken reports both controls by name, and the entry then passes to
            // the new control.
            if (letras.contains(letra)) {
                QTest::qFail(qPrintable(QStringLiteral("Alt+%1 en %2 y en %3")
                                            .arg(letra, letras[letra], c->objectName())),
                             __FILE__, __LINE__);
            }
            letras.insert(letra, c->objectName());
            return true;
        };
        for (const QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
            // Unnamed buttons and Qt's own "qt_" children are skipped.
            if (b->objectName().isEmpty() || b->objectName().startsWith(QLatin1String("qt_"))) {
                continue;
            }
            const bool tramo = b->objectName().startsWith(QLatin1String("Option"));
            // Every letter of "Abrir planilla" and "Guardar en la planilla" is
            // taken by an older control: they have Ctrl+Shift+O and Ctrl+Shift+S.
            // So is every letter of "Guardar la página para los docentes",
            // reached by Tab.
            const bool atajo = b->objectName() == QLatin1String("AbrirPlanilla") ||
                               b->objectName() == QLatin1String("GuardarFila") ||
                               b->objectName() == QLatin1String("GuardarPagina");
            // A button must have a letter unless it is a seniority option or one of the three
            // buttons reached another way.
            QVERIFY2(anotar(b, b->text()) || tramo || atajo,
                     qPrintable(b->objectName() + QStringLiteral(" sin letra")));
        }
        for (const QLabel *l : w->findChildren<QLabel *>()) {
            // Only a label with a buddy turns its letter into a jump, so only those must have one.
            if (l->buddy()) {
                QVERIFY2(anotar(l, l->text()), qPrintable(l->objectName()));
            }
        }
        // An empty map would mean that no control was found in the window.
        QVERIFY(!letras.isEmpty());
    }

    void altletra()
    {
        Ingreso *v = ventanas::ingreso();
        v->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v));
        QTest::keyClick(v, Qt::Key_J, Qt::AltModifier);
        // A mnemonic presses its button as a click would, shown for a moment.
        QTRY_VERIFY(marcado(v, QStringLiteral("inasist")));
        // Marking inasist brings its box dinasist into view.
        QVERIFY(visible(v, QStringLiteral("dinasist")));
        QTest::keyClick(v, Qt::Key_N, Qt::AltModifier);
        // Alt+N takes the focus to the name box docente without a click.
        QVERIFY(control<QWidget>(v, QStringLiteral("docente"))->hasFocus());
        QTest::keyClick(v, Qt::Key_U, Qt::AltModifier);
        QTRY_VERIFY(marcado(v, QStringLiteral("horassup")));
        // Marking horassup shows its hours box numerohorassup.
        QVERIFY(visible(v, QStringLiteral("numerohorassup")));
    }

    // Qt's own dialogs speak Spanish.
    void mensajesenespanol()
    {
        QMessageBox caja(QMessageBox::Question, QStringLiteral("Imprimir"), QStringLiteral("¿Seguro?"),
                         QMessageBox::Yes | QMessageBox::No);
        // The mnemonic mark is removed before comparing, since the translation may place it on any
        // letter.
        QCOMPARE(QString(caja.button(QMessageBox::Yes)->text()).remove(QLatin1Char('&')), QStringLiteral("Sí"));
        QCOMPARE(QString(caja.button(QMessageBox::No)->text()).remove(QLatin1Char('&')), QStringLiteral("No"));
        QMessageBox otra(QMessageBox::Warning, QStringLiteral("Abrir"), QStringLiteral("No"),
                         QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(QString(otra.button(QMessageBox::Cancel)->text()).remove(QLatin1Char('&')),
                 QStringLiteral("Cancelar"));
    }

    void dialogodearchivosenespanol()
    {
        QFileDialog dialogo(nullptr, QStringLiteral("Abrir datos"));
        // A non-native dialog is built from Qt widgets, so its buttons and labels can be found as
        // children.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        const QStringList botones = rotulos(&dialogo);
        QVERIFY2(botones.contains(QStringLiteral("Abrir")), qPrintable(botones.join(u'|')));
        QVERIFY2(botones.contains(QStringLiteral("Cancelar")), qPrintable(botones.join(u'|')));
        QStringList etiquetas;
        for (const QLabel *l : dialogo.findChildren<QLabel *>()) {
            etiquetas << QString(l->text()).remove(QLatin1Char('&'));
        }
        // No label may keep Qt's English text.
        QVERIFY2(!etiquetas.contains(QStringLiteral("Look in:")), qPrintable(etiquetas.join(u'|')));
        QVERIFY2(!etiquetas.contains(QStringLiteral("File name:")), qPrintable(etiquetas.join(u'|')));
        // Closes the dialog without choosing a file.
        dialogo.reject();
    }

    // --help and --version answer on the terminal, with no display.
    void ayudayversion_data()
    {
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("comienzo");
        // Each option and its short form must begin their answers the same way.
        QTest::newRow("--help") << "--help" << "Uso: haberes";
        QTest::newRow("-h") << "-h" << "Uso: haberes";
        // The version answer begins with the program name and a space.
        QTest::newRow("--version") << "--version" << "haberes ";
        QTest::newRow("-v") << "-v" << "haberes ";
    }
    void ayudayversion()
    {
        QFETCH(QString, opcion);
        QFETCH(QString, comienzo);
        QProcess p;
        QCOMPARE(correr(p, {opcion}), QProcess::UnknownError);  // it started and ended
        // A normal exit with code 0 and an empty standard error: the answer goes only to standard
        // output.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QString salida = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(salida.startsWith(comienzo), qPrintable(salida));
        QCOMPARE(p.readAllStandardError(), QByteArray());
    }
};

// Builds the application and runs each private slot; the .moc include serves the Q_OBJECT class
// declared in this .cpp.
QTEST_MAIN(PruebaTeclado)
#include "prueba_teclado.moc"
