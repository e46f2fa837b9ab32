// The selection dialog "Selección de cargo", driven as the user drives it from
// the data entry window.

#include "ayuda.h"

using namespace ayuda;

namespace {

const QStringList cajaspuntos{QStringLiteral("punbas"), QStringLiteral("compbas"), QStringLiteral("proljor"),
                              QStringLiteral("jorcom"), QStringLiteral("tardif")};

}  // namespace

class PruebaAdvertencia : public QObject {
    Q_OBJECT

    Ingreso *ingreso = nullptr;

    Advertencia *abrir()
    {
        pulsar(ingreso, QStringLiteral("cargo"));
        Advertencia *a = ventanas::advertencia();
        if (!QTest::qWaitForWindowExposed(a)) {
            qWarning("the dialog was not shown");
        }
        return a;
    }

    static QComboBox *nombres(Advertencia *a) { return control<QComboBox>(a, QStringLiteral("cargox")); }
    static bool listohabilitado(Advertencia *a) { return control<QWidget>(a, QStringLiteral("Command1"))->isEnabled(); }
    // The name and the five point boxes, in one string, for short comparisons.
    static QString fila(Advertencia *a)
    {
        QStringList partes{texto(a, QStringLiteral("codcargo")), nombres(a)->currentText()};
        for (const QString &c : cajaspuntos) {
            partes << texto(a, c);
        }
        return partes.join(QLatin1Char('|'));
    }
    // A new code: a click into the code box, then the digits one by one.
    static void teclearcodigo(Advertencia *a, const QString &codigo)
    {
        auto *codcargo = control<QLineEdit>(a, QStringLiteral("codcargo"));
        QTest::mouseClick(codcargo, Qt::LeftButton);
        QTest::keyClicks(codcargo, codigo);
    }

private slots:
    void initTestCase() { preparar(); }
    void init() { ingreso = reiniciar(); }

    void abrecontenidoinicial()
    {
        QVERIFY(!ventanas::advertencia()->isVisible());
        Advertencia *a = abrir();
        QVERIFY(a->isVisible());
        QCOMPARE(a->windowTitle(), QStringLiteral("Selección de cargo"));
        QCOMPARE(fila(a), QStringLiteral("0||||||"));
        QCOMPARE(nombres(a)->currentIndex(), -1);
        QVERIFY(listohabilitado(a));
        QVERIFY(control<QLineEdit>(a, QStringLiteral("punbas"))->isReadOnly());
        QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(a, QStringLiteral("codcargo")));
        QCOMPARE(nombres(a)->count(), 311);
    }

    void textos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("ayuda");
        const QString automatico = QStringLiteral("Se selecciona automáticamente");
        QTest::newRow("Label2") << "Label2" << "Seleccione el cargo o el código del cargo" << "";
        QTest::newRow("Label1") << "Label1" << "Código del cargo" << "";
        QTest::newRow("Label3") << "Label3" << "Puntos básicos" << "";
        QTest::newRow("Label8") << "Label8" << "Comp básico" << "";
        QTest::newRow("Label5") << "Label5" << "Prol. de jornada" << "";
        QTest::newRow("Label6") << "Label6" << "Jorn. completa" << "";
        QTest::newRow("Label7") << "Label7" << "Tarea diferenc." << "";
        QTest::newRow("Label4") << "Label4" << "Cargo" << "";
        QTest::newRow("codcargo") << "codcargo" << "0"
                                  << "Escriba el código del cargo. Si luego de escribir las tres cifras no se "
                                     "selecciona el cargo, vuelva a elegir un código correcto.";
        QTest::newRow("punbas") << "punbas" << "" << automatico;
        QTest::newRow("compbas") << "compbas" << "" << "";
        QTest::newRow("proljor") << "proljor" << "" << automatico;
        QTest::newRow("jorcom") << "jorcom" << "" << automatico;
        QTest::newRow("tardif") << "tardif" << "" << automatico;
        QTest::newRow("cargox") << "cargox" << "" << "Seleccione el cargo";
        QTest::newRow("Command1") << "Command1" << "Listo" << "";
        QTest::newRow("Command2") << "Command2" << "Salir sin datos" << "";
    }
    void textos()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, texto);
        QFETCH(QString, ayuda);
        Advertencia *a = ventanas::advertencia();
        QCOMPARE(ayuda::texto(a, nombre), texto);
        QCOMPARE(control<QWidget>(a, nombre)->toolTip(), ayuda);
    }

    // Tab goes from the code box to the name list.
    void ordendelfoco()
    {
        Advertencia *a = abrir();
        QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(a, QStringLiteral("codcargo")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(a, QStringLiteral("cargox")));
    }

    // Each digit runs the lookup; a partial code finds nothing.
    void tecleodelcodigo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("esperado");  // code|name|punbas|compbas|proljor|jorcom|tardif
        QTest::addColumn<bool>("listo");
        QTest::newRow("604 Asesor Pedagógico") << "604" << "604|Asesor Pedagógico|3146|0|0|0|0" << true;
        QTest::newRow("999 first row") << "999" << "999|Analista Princ Tec Doc|3146|0|0|0|0" << true;
        QTest::newRow("808 full day") << "808" << "808|Director 1era Categoría Jornada Completa|1942|43|0|669|0"
                                      << true;
        QTest::newRow("601 no such code") << "601" << "601||||||" << false;
        QTest::newRow("6040 one digit too many") << "6040" << "6040||||||" << false;
    }
    void tecleodelcodigo()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, esperado);
        QFETCH(bool, listo);
        Advertencia *a = abrir();
        auto *codcargo = control<QLineEdit>(a, QStringLiteral("codcargo"));
        QTest::mouseClick(codcargo, Qt::LeftButton);
        QCOMPARE(codcargo->text(), QString());
        QVERIFY(!listohabilitado(a));
        for (int i = 0; i < codigo.size(); ++i) {
            QTest::keyClick(codcargo, codigo.at(i).toLatin1());
            if (i < 2) {
                QCOMPARE(fila(a), codigo.left(i + 1) + QStringLiteral("||||||"));
                QVERIFY(!listohabilitado(a));
            }
        }
        QCOMPARE(fila(a), esperado);
        QCOMPARE(listohabilitado(a), listo);
    }

    // The code shown when the dialog opens is selected: typing replaces it.
    void tecleoalabrir()
    {
        Advertencia *a = abrir();
        QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(a, QStringLiteral("codcargo")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("604"));
        QCOMPARE(fila(a), QStringLiteral("604|Asesor Pedagógico|3146|0|0|0|0"));
    }

    // Names repeat: the entry picked, not the first of that name, is chosen.
    void eleccionpornombre_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("repeticion");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("first Bibliotecario") << "Bibliotecario" << 0 << "633|Bibliotecario|941|174|0|0|0";
        QTest::newRow("third Bibliotecario") << "Bibliotecario" << 2 << "925|Bibliotecario|971|170|0|0|0";
        QTest::newRow("fourth Bibliotecario") << "Bibliotecario" << 3 << "996|Bibliotecario|1480|104|0|0|0";
        QTest::newRow("second Asistente Social") << "Asistente Social" << 1
                                                 << "928|Asistente Social|1500|101|0|0|150";
    }
    void eleccionpornombre()
    {
        QFETCH(QString, nombre);
        QFETCH(int, repeticion);
        QFETCH(QString, esperado);
        Advertencia *a = abrir();
        PASO(teclearcodigo(a, QStringLiteral("601")));
        QVERIFY(!listohabilitado(a));
        PASO(elegir(nombres(a), nombre, repeticion));
        QCOMPARE(fila(a), esperado);
        QVERIFY(listohabilitado(a));
        QCOMPARE(a->codigoseleccionado(), esperado.section(QLatin1Char('|'), 0, 0));
        QCOMPARE(a->puntosseleccionados(), esperado.section(QLatin1Char('|'), 2, 2));
    }

    // The list filters the names as the user types; picking a filtered entry
    // chooses that very row.
    void eleccionfiltrada()
    {
        Advertencia *a = abrir();
        QComboBox *cargox = nombres(a);
        QTest::mouseClick(cargox->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(cargox->lineEdit(), QStringLiteral("bibliot"));
        QAbstractItemView *lista = cargox->completer()->popup();
        QTRY_VERIFY(lista->isVisible());
        QCOMPARE(fila(a), QStringLiteral("0|bibliot|||||"));  // nothing chosen while typing
        // "Bibliotecario" four times, then "Bibliotecario Pedagógico"; the third entry is code 925.
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Return);
        QTRY_VERIFY(!lista->isVisible());
        QCOMPARE(fila(a), QStringLiteral("925|Bibliotecario|971|170|0|0|0"));
    }

    // Typing a name without picking it chooses nothing, even when the text is
    // a whole name; "Listo" shows the text as typed.
    void nombretecleadosinelegir()
    {
        Advertencia *a = abrir();
        PASO(teclearcodigo(a, QStringLiteral("604")));
        QComboBox *cargox = nombres(a);
        QTest::mouseClick(cargox->lineEdit(), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), cargox);
        cargox->lineEdit()->selectAll();
        QTest::keyClicks(cargox->lineEdit(), QStringLiteral("Bibliotecario"));
        if (QWidget *lista = cargox->completer()->popup(); lista->isVisible()) {
            QTest::keyClick(lista, Qt::Key_Escape);
        }
        QTest::keyClick(cargox->lineEdit(), Qt::Key_Tab);  // leave the name list
        QVERIFY(QApplication::focusWidget() != cargox);
        QCOMPARE(fila(a), QStringLiteral("604|Bibliotecario|3146|0|0|0|0"));
        QCOMPARE(a->codigoseleccionado(), QStringLiteral("604"));
        PASO(pulsar(a, QStringLiteral("Command1")));
        QCOMPARE(texto(ingreso, QStringLiteral("cargoselect")), QStringLiteral("Bibliotecario"));
        QCOMPARE(texto(ingreso, QStringLiteral("codcarval")), QStringLiteral("604"));
    }

    void clicenelcodigoborralaeleccion()
    {
        Advertencia *a = abrir();
        PASO(elegir(nombres(a), QStringLiteral("Bibliotecario"), 3));
        QTest::mouseClick(control<QLineEdit>(a, QStringLiteral("codcargo")), Qt::LeftButton);
        QCOMPARE(fila(a), QStringLiteral("||||||"));
        QCOMPARE(nombres(a)->currentIndex(), -1);
        QVERIFY(!listohabilitado(a));
        QCOMPARE(a->codigoseleccionado(), QString());
    }

    // "Listo" right after the first opening copies what is there: "0" and
    // empty texts; a zero code chooses no position.
    void listoalaprimeraapertura()
    {
        Advertencia *a = abrir();
        QVERIFY(marcado(ingreso, QStringLiteral("cargo")));
        PASO(pulsar(a, QStringLiteral("Command1")));
        QVERIFY(!a->isVisible());
        QVERIFY(!marcado(ingreso, QStringLiteral("cargo")));
        const QStringList etiquetas{QStringLiteral("cargoselect"),   QStringLiteral("codcartit"),
                                    QStringLiteral("codcarval"),     QStringLiteral("puncartit"),
                                    QStringLiteral("puncarval"),     QStringLiteral("punproljortit"),
                                    QStringLiteral("punproljorval"), QStringLiteral("punjorcomtit"),
                                    QStringLiteral("punjorcomval"),  QStringLiteral("puntardiftit"),
                                    QStringLiteral("puntardifval"),  QStringLiteral("puncompbastit"),
                                    QStringLiteral("puncompbasval")};
        for (const QString &e : etiquetas) {
            QVERIFY2(visible(ingreso, e), qPrintable(e));
        }
        QCOMPARE(texto(ingreso, QStringLiteral("codcarval")), QStringLiteral("0"));
        for (const QString &e : {QStringLiteral("cargoselect"), QStringLiteral("puncarval"),
                                 QStringLiteral("punproljorval"), QStringLiteral("punjorcomval"),
                                 QStringLiteral("puntardifval"), QStringLiteral("puncompbasval")}) {
            QCOMPARE(texto(ingreso, e), QString());
        }
        QCOMPARE(texto(ingreso, QStringLiteral("puncartit")), QStringLiteral("Puntaje del cargo"));
        QCOMPARE(texto(ventanas::haberes(), QStringLiteral("numcargo")), QStringLiteral("0"));
        QVERIFY(!ventanas::haberes()->isVisible());
        // With no basis left, "Calcular" asks for one.
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        QVERIFY(ventanas::error()->isVisible());
    }

    // "Listo" carries the choice to the data entry window and to the four
    // point boxes of the receipt header, which the calculation never writes.
    void listocopiaelcargo()
    {
        Advertencia *a = abrir();
        PASO(elegir(nombres(a), QStringLiteral("Asistente Social"), 0));
        PASO(pulsar(a, QStringLiteral("Command1")));
        QVERIFY(!a->isVisible());
        QVERIFY(marcado(ingreso, QStringLiteral("cargo")));
        QTRY_COMPARE(QApplication::activeWindow(), ingreso);
        QCOMPARE(texto(ingreso, QStringLiteral("cargoselect")), QStringLiteral("Asistente Social"));
        QCOMPARE(texto(ingreso, QStringLiteral("codcarval")), QStringLiteral("734"));
        QCOMPARE(texto(ingreso, QStringLiteral("puncarval")), QStringLiteral("1500"));
        QCOMPARE(texto(ingreso, QStringLiteral("puncompbasval")), QStringLiteral("101"));
        QCOMPARE(texto(ingreso, QStringLiteral("puntardifval")), QStringLiteral("150"));
        Haberes *h = ventanas::haberes();
        QCOMPARE(texto(h, QStringLiteral("numcargo")), QStringLiteral("734"));
        QCOMPARE(texto(h, QStringLiteral("punbasicos")), QStringLiteral("1500"));
        QCOMPARE(texto(h, QStringLiteral("compbas")), QStringLiteral("101"));
        QCOMPARE(texto(h, QStringLiteral("tardif")), QStringLiteral("150"));
        QCOMPARE(texto(h, QStringLiteral("jorcom")), QStringLiteral("0"));
        QCOMPARE(texto(h, QStringLiteral("proljor")), QStringLiteral("0"));
        // The label of the name is as wide as the name.
        auto *cargoselect = control<QLabel>(ingreso, QStringLiteral("cargoselect"));
        QVERIFY(cargoselect->width() >= cargoselect->fontMetrics().horizontalAdvance(cargoselect->text()));
    }

    // "Salir sin datos" empties the name and zeroes the point boxes, keeps the
    // code text and the state of "Listo", and clears the option "Cargo".
    void salirsindatosyreabrir()
    {
        Advertencia *a = abrir();
        PASO(teclearcodigo(a, QStringLiteral("604")));
        PASO(pulsar(a, QStringLiteral("Command2")));
        QVERIFY(!a->isVisible());
        QVERIFY(!marcado(ingreso, QStringLiteral("cargo")));
        QVERIFY(!visible(ingreso, QStringLiteral("codcarval")));
        a = abrir();
        QCOMPARE(fila(a), QStringLiteral("604||0|0|0|0|0"));
        QCOMPARE(nombres(a)->currentIndex(), -1);
        QVERIFY(listohabilitado(a));
        QCOMPARE(a->codigoseleccionado(), QString());

        // The same with "Listo" disabled before: it stays disabled.
        PASO(teclearcodigo(a, QStringLiteral("601")));
        PASO(pulsar(a, QStringLiteral("Command2")));
        a = abrir();
        QCOMPARE(fila(a), QStringLiteral("601||0|0|0|0|0"));
        QVERIFY(!listohabilitado(a));
    }

    // Picking a name after "Salir sin datos" fills every point box from that
    // row even when its code is still in the code box (full-day points 669
    // must not stay at "0").
    void nombredespuesdesalirsindatos()
    {
        Advertencia *a = abrir();
        PASO(teclearcodigo(a, QStringLiteral("808")));
        PASO(pulsar(a, QStringLiteral("Command2")));
        a = abrir();
        QCOMPARE(fila(a), QStringLiteral("808||0|0|0|0|0"));
        PASO(elegir(nombres(a), QStringLiteral("Director 1era Categoría Jornada Completa")));
        QCOMPARE(fila(a), QStringLiteral("808|Director 1era Categoría Jornada Completa|1942|43|0|669|0"));
        QCOMPARE(a->codigoseleccionado(), QStringLiteral("808"));
        PASO(pulsar(a, QStringLiteral("Command1")));
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        Haberes *h = ventanas::haberes();
        QVERIFY(h->isVisible());
        QStringList conceptos;
        for (int r = 0; r < 27; ++r) {
            auto *c = control<QLabel>(h, QStringLiteral("Label19(%1)").arg(r));
            if (c->isVisible()) {
                conceptos << c->text();
            }
        }
        QVERIFY2(conceptos.contains(QStringLiteral("Jornada completa")), qPrintable(conceptos.join(u',')));
        QVERIFY2(conceptos.contains(QStringLiteral("Comp. de Básico")), qPrintable(conceptos.join(u',')));
    }

    // With the position basis chosen and no catalogue row chosen (after
    // "Salir sin datos"), "Calcular" says so and shows no receipt.
    void calcularsincargoelegido_data()
    {
        QTest::addColumn<bool>("conlisto");
        QTest::newRow("dialog left open") << false;
        QTest::newRow("Listo with the old code") << true;
    }
    void calcularsincargoelegido()
    {
        QFETCH(bool, conlisto);
        Advertencia *a = abrir();
        PASO(teclearcodigo(a, QStringLiteral("604")));
        PASO(pulsar(a, QStringLiteral("Command2")));
        a = abrir();
        if (conlisto) {
            PASO(pulsar(a, QStringLiteral("Command1")));
            QCOMPARE(texto(ingreso, QStringLiteral("codcarval")), QStringLiteral("604"));
        }
        QVERIFY(marcado(ingreso, QStringLiteral("cargo")));
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        QVERIFY(!ventanas::haberes()->isVisible());
        QVERIFY(!ventanas::error()->isVisible());
        QCOMPARE(avisos::mostrados().size(), 1);
        QVERIFY2(avisos::mostrados().constFirst().contains(QStringLiteral("cargo")),
                 qPrintable(avisos::mostrados().constFirst()));
    }

    // A row chosen after "Listo" and not confirmed changes nothing: with the
    // dialog still open, or left by Escape or by its title-bar close button,
    // the receipt is for the position the data entry window shows, and its
    // header boxes agree with its lines.
    void otrafilasinlisto_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("dialog still open") << "abierto";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("title-bar close button") << "cerrar";
    }
    void otrafilasinlisto()
    {
        QFETCH(QString, como);
        Advertencia *a = abrir();
        PASO(teclearcodigo(a, QStringLiteral("604")));
        PASO(pulsar(a, QStringLiteral("Command1")));
        a = abrir();
        PASO(teclearcodigo(a, QStringLiteral("734")));
        if (como == QStringLiteral("cerrar")) {
            QVERIFY(a->close());
        } else if (como == QStringLiteral("escape")) {
            QTest::keyClick(a, Qt::Key_Escape);
        }
        QCOMPARE(a->isVisible(), como == QStringLiteral("abierto"));
        QCOMPARE(texto(ingreso, QStringLiteral("codcarval")), QStringLiteral("604"));
        QCOMPARE(texto(ingreso, QStringLiteral("cargoselect")), QStringLiteral("Asesor Pedagógico"));

        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        QVERIFY2(avisos::mostrados().isEmpty(), qPrintable(avisos::mostrados().join(u'\n')));
        Haberes *h = ventanas::haberes();
        QVERIFY(h->isVisible());
        QCOMPARE(texto(h, QStringLiteral("numcargo")), QStringLiteral("604"));
        QCOMPARE(texto(h, QStringLiteral("carsel")), QStringLiteral("Asesor Pedagógico"));
        QCOMPARE(texto(h, QStringLiteral("punbasicos")), QStringLiteral("3146"));
        QCOMPARE(texto(h, QStringLiteral("Label1(0)")), QStringLiteral("$2655,5386"));
        // The dialog keeps what was typed, for the next "Listo".
        QCOMPARE(texto(a, QStringLiteral("codcargo")), QStringLiteral("734"));
    }

    // The dialog is hidden, never emptied, by an hours option, by Escape and
    // by its title-bar close button.
    void ocultarconservaelcontenido_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("Hs. N. Medio") << "horasmedio";
        QTest::newRow("Hs. N. Superior") << "horassup";
        QTest::newRow("close button") << "cerrar";
        QTest::newRow("Escape") << "escape";
    }
    void ocultarconservaelcontenido()
    {
        QFETCH(QString, como);
        Advertencia *a = abrir();
        PASO(elegir(nombres(a), QStringLiteral("Bibliotecario"), 2));
        if (como == QStringLiteral("cerrar")) {
            QVERIFY(a->close());
        } else if (como == QStringLiteral("escape")) {
            QTest::keyClick(a, Qt::Key_Escape);
        } else {
            PASO(pulsar(ingreso, como));
        }
        QVERIFY(!a->isVisible());
        QCOMPARE(ventanas::advertencia(), a);
        a = abrir();
        QCOMPARE(fila(a), QStringLiteral("925|Bibliotecario|971|170|0|0|0"));
        QVERIFY(listohabilitado(a));
    }

    // Enter in the code box presses "Listo" once a code was found.
    void enterenelcodigo()
    {
        Advertencia *a = abrir();
        PASO(teclearcodigo(a, QStringLiteral("60")));
        QTest::keyClick(control<QLineEdit>(a, QStringLiteral("codcargo")), Qt::Key_Return);
        QVERIFY(a->isVisible());  // "Listo" is disabled
        QTest::keyClick(control<QLineEdit>(a, QStringLiteral("codcargo")), '4');
        QTest::keyClick(control<QLineEdit>(a, QStringLiteral("codcargo")), Qt::Key_Return);
        QVERIFY(!a->isVisible());
        QCOMPARE(texto(ingreso, QStringLiteral("codcarval")), QStringLiteral("604"));
    }
};

QTEST_MAIN(PruebaAdvertencia)
#include "prueba_advertencia.moc"
