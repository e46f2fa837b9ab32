// One request from the first click to the receipt: the teacher "Ana" in the
// position 604, seniority between 5 and 7 years, IOSPER and pension
// contribution.
#include "ayuda.h"

using namespace ayuda;

// Each test starts from the window that init stores, and all three share the steps of ejemplo, so
// a change there moves every expected value below.
class PruebaRecorrido : public QObject {
    Q_OBJECT

    Ingreso *ingreso = nullptr;

    // Fills in the worked example's request and ends with the click on Command1 that computes the
    // receipt.
    void ejemplo()
    {
        PASO(escribir(ingreso, QStringLiteral("docente"), QStringLiteral("Ana")));
        PASO(pulsar(ingreso, QStringLiteral("cargo")));
        // The click on "cargo" opens the dialog; waiting until it is exposed lets the mouse click
        // and key strokes below reach its box.
        Advertencia *a = ventanas::advertencia();
        QVERIFY(QTest::qWaitForWindowExposed(a));
        auto *codcargo = control<QLineEdit>(a, QStringLiteral("codcargo"));
        QTest::mouseClick(codcargo, Qt::LeftButton);
        QTest::keyClicks(codcargo, QStringLiteral("604"));
        // Typing the code alone is enough for the name list to show the matching position, before
        // the dialog is confirmed with Command1.
        QCOMPARE(texto(a, QStringLiteral("cargox")), QStringLiteral("Asesor Pedagógico"));
        PASO(pulsar(a, QStringLiteral("Command1")));
        PASO(pulsar(ingreso, QStringLiteral("Option4")));
        // With Option4 chosen, the checked state of opincentivo must hold as well.
        QVERIFY(marcado(ingreso, QStringLiteral("opincentivo")));
        PASO(pulsar(ingreso, QStringLiteral("Iosper")));
        PASO(pulsar(ingreso, QStringLiteral("APORTEJUB")));
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
    }

private slots:
    void initTestCase() { preparar(); }
    void init() { ingreso = reiniciar(); }

    void ejemplodepuntaapunta()
    {
        PASO(ejemplo());
        // The run must raise no message at all; if one appears, its texts joined together become
        // the failure message.
        QVERIFY2(avisos::mostrados().isEmpty(), qPrintable(avisos::mostrados().join(u'\n')));
        Haberes *h = ventanas::haberes();
        QVERIFY(h->isVisible());
        // Activation comes through the window system, so the comparison is retried until the
        // receipt is the active window.
        QTRY_COMPARE(QApplication::activeWindow(), h);
        // The entry window stays open behind the receipt.
        QVERIFY(ingreso->isVisible());

        QCOMPARE(texto(h, QStringLiteral("docente")), QStringLiteral("Ana"));
        // For a position basis the header shows the position code; with an hours basis the same
        // two labels read "Cantidad de horas" and the number of hours, as volveryotrabase checks.
        QCOMPARE(texto(h, QStringLiteral("Label11")), QStringLiteral("Código del cargo"));
        QCOMPARE(texto(h, QStringLiteral("numcargo")), QStringLiteral("604"));
        // The 3146 points of position 604, times 0,8441, give the 2655,5386 of code 001.
        QCOMPARE(texto(h, QStringLiteral("punbasicos")), QStringLiteral("3146"));
        QCOMPARE(texto(h, QStringLiteral("carsel")), QStringLiteral("Asesor Pedagógico"));
        QCOMPARE(texto(h, QStringLiteral("compbas")), QStringLiteral("0"));

        // Slot by slot: code, quantity, concept, amount and its column.
        struct linea {
            const char *codigo;
            // Null when the quantity is not checked for that line.
            const char *cantidad;
            const char *concepto;
            // True for a discount, whose amount sits in the discount column.
            bool descuento;
            const char *monto;
        };
        // Nine lines in slot order; code 010 is 30 % of 2655,5386, and code 188 is 7 % of the sum
        // of those two amounts, 3452,2002.
        const linea lineas[] = {
            {"001", "1", "Asign. de la categoría", false, "$2655,5386"},
            {"010", "30 %", "Antigüedad", false, "$ 796,6616"},
            {"006", nullptr, "Adic. Art 2 y 3 Dcrto 5863/05", false, "$ 0"},
            {"014", nullptr, "Product Dcrto 5863/05", false, "$ 0"},
            {"084", nullptr, "Incentivo de Nación", false, "$ 165"},
            {"113", nullptr, "Negro de Nación", false, "$ 100"},
            {"188", "7.0", "Plus Productividad", false, "$ 241,654"},
            {"505", nullptr, "IOSPER", true, "$ 110,8156"},
            {"502", nullptr, "Aporte Jub.", true, "$ 591,0167"},
        };
        // The receipt has 27 slots; slot r shows its amount in Label1(r) in the haberes column, or
        // in Label1(r + 27) in the discount column.
        for (int r = 0; r < 27; ++r) {
            const QString fila = QString::number(r);
            auto *cod = control<QLabel>(h, QStringLiteral("cod(%1)").arg(r));
            auto *cantidad = control<QLabel>(h, QStringLiteral("Label10(%1)").arg(r));
            auto *concepto = control<QLabel>(h, QStringLiteral("Label19(%1)").arg(r));
            auto *haber = control<QLabel>(h, QStringLiteral("Label1(%1)").arg(r));
            auto *descuento = control<QLabel>(h, QStringLiteral("Label1(%1)").arg(r + 27));
            // Every slot past the nine lines must be wholly hidden; its quantity label is not
            // checked.
            if (r >= 9) {
                QVERIFY2(!cod->isVisible() && !concepto->isVisible() && !haber->isVisible() && !descuento->isVisible(),
                         qPrintable(fila));
                continue;
            }
            const linea &l = lineas[r];
            QCOMPARE(cod->text(), QString::fromLatin1(l.codigo));
            if (l.cantidad) {
                QCOMPARE(cantidad->text(), QString::fromLatin1(l.cantidad));
            }
            QCOMPARE(concepto->text(), QString::fromUtf8(l.concepto));
            // Exactly one of the two columns shows the amount, chosen by the descuento flag.
            QLabel *columna = l.descuento ? descuento : haber;
            QLabel *otra = l.descuento ? haber : descuento;
            QVERIFY2(columna->isVisible() && !otra->isVisible(), qPrintable(fila));
            QCOMPARE(columna->text(), QString::fromLatin1(l.monto));
        }
        // 2655,5386 + 796,6616 + 0 + 0 + 165 + 100 + 241,654 = 3958,8542.
        QCOMPARE(texto(h, QStringLiteral("thaberes")), QStringLiteral("$ 3958,8542"));
        // 110,8156 + 591,0167 = 701,8323, and the net is 3958,8542 − 701,8323 = 3257,0219.
        QCOMPARE(texto(h, QStringLiteral("tdescuentos")), QStringLiteral("$ 701,8323"));
        QCOMPARE(texto(h, QStringLiteral("liquido")), QStringLiteral("$ 3257,0219"));
    }

    // "Calcular" again with the receipt open recomputes from the entries as
    // they are now, into the same window.
    void calcularotravez()
    {
        PASO(ejemplo());
        Haberes *h = ventanas::haberes();
        // A second click clears the pension contribution, so IOSPER is the only discount left.
        PASO(pulsar(ingreso, QStringLiteral("APORTEJUB")));
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        // The computation reuses the receipt window already open instead of making a new one.
        QCOMPARE(ventanas::haberes(), h);
        QCOMPARE(texto(h, QStringLiteral("tdescuentos")), QStringLiteral("$ 110,8156"));
        // With one line fewer, slot 8, which held "Aporte Jub.", is hidden again.
        QVERIFY(!control<QLabel>(h, QStringLiteral("cod(8)"))->isVisible());
    }

    // After "Volver" and a new basis the receipt holds only the new lines.
    void volveryotrabase()
    {
        PASO(ejemplo());
        Haberes *h = ventanas::haberes();
        PASO(pulsar(h, QStringLiteral("Volver")));
        // Choosing horassup replaces the position basis, and its hours box numerohorassup takes
        // 10.
        PASO(pulsar(ingreso, QStringLiteral("horassup")));
        PASO(escribir(ingreso, QStringLiteral("numerohorassup"), QStringLiteral("10")));
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        // The hidden receipt window comes back on the next Command1.
        QVERIFY(h->isVisible());
        QCOMPARE(texto(h, QStringLiteral("Label11")), QStringLiteral("Cantidad de horas"));
        QCOMPARE(texto(h, QStringLiteral("numcargo")), QStringLiteral("10"));
        QCOMPARE(texto(h, QStringLiteral("carsel")), QStringLiteral("Horas de nivel superior"));
        // Slot 0 now holds the hours line, where the first receipt had "Asign. de la categoría".
        QCOMPARE(texto(h, QStringLiteral("Label19(0)")), QStringLiteral("Hs. N. Superior"));
        // compbas belongs to a position basis and is hidden for hours.
        QVERIFY(!control<QWidget>(h, QStringLiteral("compbas"))->isVisible());
    }
};

// QTEST_MAIN builds the application and runs the private slots; the .moc include is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(PruebaRecorrido)
#include "prueba_recorrido.moc"
