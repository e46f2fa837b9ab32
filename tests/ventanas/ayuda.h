// What the window tests share: the program's look and locale, message boxes
// that never block, a fresh set of windows for each test, and the user's
// gestures on controls found by their names.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>

#include "entrada/advertencia.h"
#include "comunes/apariencia.h"
#include "comunes/avisos.h"
#include "entrada/ingreso.h"
#include "entrada/ventanaerror.h"
#include "comunes/ventanas.h"
#include "recibo/haberes.h"

// Runs a helper's checks and stops the test when one of them failed.
#define PASO(x)                           \
    do {                                  \
        x;                                \
        if (QTest::currentTestFailed()) { \
            return;                       \
        }                                 \
    } while (false)

namespace ayuda {

// How many times the program was asked to end since the last `reiniciar`.
inline int &terminaciones()
{
    static int veces = 0;
    return veces;
}

// Once per test program: the look and the locale of the program, and no
// message box or program end that would stop the tests.
inline void preparar()
{
    // The offscreen platform cannot raise a window or grab the keyboard for a
    // drop-down list, and says so each time.
    static const QtMessageHandler anterior = qInstallMessageHandler(
        [](QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensaje) {
            if (mensaje != QLatin1String("This plugin does not support raise()") &&
                mensaje != QLatin1String("This plugin does not support grabbing the keyboard")) {
                anterior(tipo, contexto, mensaje);
            }
        });
    apariencia::prepararaplicacion(*qApp);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    avisos::mododeprueba(true);
    ventanas::alterminar([] { ++terminaciones(); });
}

// Before each test: no window exists yet; the program starts as it does for
// the user, with the data entry window shown.
inline Ingreso *reiniciar()
{
    ventanas::reiniciar();
    avisos::limpiar();
    terminaciones() = 0;
    Ingreso *v = ventanas::ingreso();
    ventanas::mostrar(v);
    if (!QTest::qWaitForWindowExposed(v)) {
        qWarning("the data entry window was not shown");
    }
    return v;
}

// The control `nombre` of `ventana`; the test fails when it is missing.
template <class T>
T *control(const QWidget *ventana, const QString &nombre)
{
    T *c = ventana->findChild<T *>(nombre);
    if (!c) {
        qFatal("%s has no control %s of the expected kind", qPrintable(ventana->objectName()), qPrintable(nombre));
    }
    return c;
}

inline bool visible(const QWidget *ventana, const QString &nombre)
{
    return control<QWidget>(ventana, nombre)->isVisible();
}

// A caption as the user reads it: a mnemonic mark "&" is drawn as the
// underline of the next letter, "&&" as one "&".
inline QString sinmarca(const QString &t)
{
    QString r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('&') && i + 1 < t.size()) {
            ++i;
        }
        r += t[i];
    }
    return r;
}

// The text a control shows: a box's or list's text, a label's or button's caption.
inline QString texto(const QWidget *ventana, const QString &nombre)
{
    const QWidget *c = control<QWidget>(ventana, nombre);
    if (auto *l = qobject_cast<const QLineEdit *>(c)) {
        return l->text();
    }
    if (auto *l = qobject_cast<const QLabel *>(c)) {
        return l->buddy() ? sinmarca(l->text()) : l->text();
    }
    if (auto *l = qobject_cast<const QComboBox *>(c)) {
        return l->currentText();
    }
    if (auto *l = qobject_cast<const QAbstractButton *>(c)) {
        return sinmarca(l->text());
    }
    qFatal("%s has no text", qPrintable(nombre));
}

inline bool marcado(const QWidget *ventana, const QString &nombre)
{
    return control<QAbstractButton>(ventana, nombre)->isChecked();
}

// A mouse click as the user makes it: on a visible, enabled control; on a
// check box or an option button, on its box (the left end).
inline void pulsar(QWidget *ventana, const QString &nombre)
{
    auto *b = control<QAbstractButton>(ventana, nombre);
    QVERIFY2(b->isVisible(), qPrintable(nombre + QStringLiteral(" is not visible")));
    QVERIFY2(b->isEnabled(), qPrintable(nombre + QStringLiteral(" is not enabled")));
    const bool casilla = qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b);
    const QPoint punto = casilla ? QPoint(6, b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, punto);
}

// Replaces the text of a visible box as the user does: a click into it,
// everything selected, the new text typed over it.
inline void escribir(QWidget *ventana, const QString &nombre, const QString &nuevo)
{
    auto *c = control<QLineEdit>(ventana, nombre);
    QVERIFY2(c->isVisible(), qPrintable(nombre + QStringLiteral(" is not visible")));
    QTest::mouseClick(c, Qt::LeftButton);
    c->selectAll();
    if (nuevo.isEmpty()) {
        QTest::keyClick(c, Qt::Key_Delete);
    } else {
        QTest::keyClicks(c, nuevo);
    }
}

// Picks the `n`-th entry (from 0) whose text is `nombre` in the drop-down
// list of a combo box, as the user does with the mouse.
inline void elegir(QComboBox *combo, const QString &nombre, int n = 0)
{
    int posicion = -1;
    for (int i = 0, vistos = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == nombre && vistos++ == n) {
            posicion = i;
            break;
        }
    }
    QVERIFY2(posicion >= 0, qPrintable(nombre));
    combo->showPopup();
    QAbstractItemView *lista = combo->view();
    QTRY_VERIFY(lista->isVisible());
    const QModelIndex indice = lista->model()->index(posicion, 0);
    lista->scrollTo(indice);
    const QRect lugar = lista->visualRect(indice);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, lugar.center());
    QTRY_VERIFY(!lista->isVisible());
}

}  // namespace ayuda
