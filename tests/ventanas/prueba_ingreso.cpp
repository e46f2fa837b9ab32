// The data entry window "Ingreso de datos", the error window and the window
// registry, driven as the user drives them.
#include <QGroupBox>
#include <QLabel>
#include <QProxyStyle>
#include <QStyle>
#include <array>
#include <utility>

#include "ayuda.h"
#include "haberes/arranque.h"

using namespace ayuda;

namespace {

const QStringList etiquetascargo{
    QStringLiteral("cargoselect"),   QStringLiteral("codcartit"),     QStringLiteral("codcarval"),
    QStringLiteral("puncartit"),     QStringLiteral("puncarval"),     QStringLiteral("punproljortit"),
    QStringLiteral("punproljorval"), QStringLiteral("punjorcomtit"),  QStringLiteral("punjorcomval"),
    QStringLiteral("puntardiftit"),  QStringLiteral("puntardifval"),  QStringLiteral("puncompbastit"),
    QStringLiteral("puncompbasval")};

const QStringList horasextra{QStringLiteral("Label2"),        QStringLiteral("numhorascod06"),
                             QStringLiteral("Label7"),        QStringLiteral("numhorasincen"),
                             QStringLiteral("Label6"),        QStringLiteral("numhorascod113")};

// Counts the top-level widgets whose object name equals nombre, adding one for each match and
// returning 0 when none has it. The registry tests use it to show that a window does not exist
// before its first reference, and that it exists exactly once after many uses.
int ventanasllamadas(const QString &nombre)
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        n += w->objectName() == nombre ? 1 : 0;
    }
    return n;
}

}  // namespace

// Each test function works on a fresh entry window that init() stores in ingreso. It then drives
// that window by clicks and typing through the ayuda helpers, and reaches the other windows only
// through the ventanas registry.
class PruebaIngreso : public QObject {
    Q_OBJECT

    Ingreso *ingreso = nullptr;

    // A receipt on 12 secondary hours, shown.
    void reciboporhoras()
    {
        // Shared setup: picks the secondary-hours option, types 12 into its box and presses
        // Calcular, then requires the receipt window to be shown. Callers wrap it in PASO as they
        // do the single steps.
        PASO(pulsar(ingreso, QStringLiteral("horasmedio")));
        PASO(escribir(ingreso, QStringLiteral("numerohorasmed"), QStringLiteral("12")));
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        QVERIFY(ventanas::haberes()->isVisible());
    }

    // Every text the receipt window shows (or would show, while hidden).
    static QStringList celdasvisibles(Haberes *h)
    {
        // Each entry is "objectName=text" for every QLabel that would show if h were shown.
        // isVisibleTo(h) judges visibility relative to h, so this works while the receipt is
        // hidden. Sorting makes two snapshots comparable whatever the child order. Tests take one
        // before a failed calculation and compare it afterwards to prove the receipt was left
        // untouched.
        QStringList celdas;
        for (QLabel *l : h->findChildren<QLabel *>()) {
            if (l->isVisibleTo(h)) {
                celdas << l->objectName() + QLatin1Char('=') + l->text();
            }
        }
        celdas.sort();
        return celdas;
    }

private slots:
    // preparar() runs once before the first test function, and init() runs before each one, so
    // every test starts from what reiniciar() gives.
    void initTestCase() { preparar(); }
    void init() { ingreso = reiniciar(); }

    // The program starts on the data entry window, in front, in the look the
    // layouts were made for, reading numbers as the user's locale does (as in
    // Argentina when the environment names none); no other window exists yet.
    void arranquedelprograma()
    {
        // Clears the registry, then runs the same start-up path on the application object. The
        // entry window taken from the registry must then be exposed and become the active window;
        // QTRY_COMPARE retries while the window system catches up.
        ventanas::reiniciar();
        arranque::preparar(*qApp);
        Ingreso *v = ventanas::ingreso();
        QVERIFY(QTest::qWaitForWindowExposed(v));
        QTRY_COMPARE(QApplication::activeWindow(), v);
        // Fusion draws every control; the program's own layer over it only
        // marks the control with the focus.
        const QStyle *estilo = QApplication::style();
        // When the application style is a QProxyStyle, the check looks at its base style, because
        // the proxy layer itself does not report "fusion".
        if (const auto *capa = qobject_cast<const QProxyStyle *>(estilo)) {
            estilo = capa->baseStyle();
        }
        QCOMPARE(estilo->name(), QStringLiteral("fusion"));
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
        // Expected default: es_AR when the system locale is the C locale, otherwise the system
        // locale's own name. For example, with no locale in the environment, system() reports C
        // and the test expects "es_AR"; on an en_US system it expects "en_US".
        const QLocale sistema = QLocale::system();
        const QString esperado = sistema.language() == QLocale::C ? QStringLiteral("es_AR") : sistema.name();
        QCOMPARE(QLocale().name(), esperado);
        // Forces Spanish (Argentina) after the check, so that later tests type decimal commas
        // whatever the host's locale is.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        // Start-up creates none of the other windows: no top-level widget yet carries their object
        // names.
        QCOMPARE(ventanasllamadas(QStringLiteral("advertencia")), 0);
        QCOMPARE(ventanasllamadas(QStringLiteral("Haberes")), 0);
        QCOMPARE(ventanasllamadas(QStringLiteral("error")), 0);
    }

    // The font configuration read ahead on its own thread: waited for once,
    // twice, or not at all (the thread is then joined when the object goes),
    // and the program's face is still the one Qt finds.
    void fuentesadelantadas_data()
    {
        // Each row gives how many times esperar() is called on the object before it is destroyed.
        QTest::addColumn<int>("esperas");
        QTest::newRow("esperada una vez") << 1;
        QTest::newRow("esperada dos veces") << 2;
        QTest::newRow("sin esperar") << 0;
    }

    void fuentesadelantadas()
    {
        QFETCH(int, esperas);
        {
            // The inner block destroys fuentes before the font is checked. Row 0 therefore
            // exercises destruction with no wait, and row 2 shows that a second wait is harmless.
            arranque::fuentesadelantadas fuentes;
            for (int i = 0; i < esperas; ++i) {
                fuentes.esperar();
            }
        }
        // In all three rows the application font still resolves to the same family checked in
        // arranquedelprograma.
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    }

    void estadoinicial_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("visible");
        // These 32 controls are visible on a fresh entry window.
        for (const char *n : {"Label5", "docente", "Frame2", "cargo", "horasmedio", "horassup", "opincentivo",
                              "Text1", "transporte", "zona", "inasist", "hijos", "hijosdisc", "conyuge", "Frame3",
                              "Iosper", "Osplad", "SIDEP", "APORTEJUB", "cajacomp", "Ley4035", "Seguro3011",
                              "Frame1", "Option1", "Option12", "porcantig", "Command1", "Command2", "Label10",
                              "Picture1", "titulo", "credito1"}) {
            QTest::newRow(n) << QString::fromLatin1(n) << true;
        }
        // Hidden at start: the hour boxes with their captions, and the boxes that belong to the
        // check boxes transporte, inasist, hijos and hijosdisc, plus the km message.
        for (const char *n : {"Label3", "numerohorasmed", "Label4", "numerohorassup", "Label2", "numhorascod06",
                              "Label7", "numhorasincen", "Label6", "numhorascod113", "cantkm", "mensajekm",
                              "dinasist", "cantidadhijos", "cantidadhijosdisc"}) {
            QTest::newRow(n) << QString::fromLatin1(n) << false;
        }
        // All position labels also start hidden, and stay so until a position is confirmed in the
        // dialog.
        for (const QString &n : etiquetascargo) {
            QTest::newRow(qPrintable(n)) << n << false;
        }
    }
    void estadoinicial()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, visible);
        // The helper has to be written as ayuda::visible, because the fetched local bool named
        // visible hides the unqualified name.
        QCOMPARE(ayuda::visible(ingreso, nombre), visible);
    }

    void valoresiniciales()
    {
        QCOMPARE(ingreso->windowTitle(), QStringLiteral("Ingreso de datos"));
        // Focus lands on the name box. QTRY_COMPARE waits, because focus can arrive only after
        // pending events are processed.
        QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(ingreso, QStringLiteral("docente")));
        // A fresh window has no category and no seniority bracket picked.
        for (const char *o : {"cargo", "horasmedio", "horassup"}) {
            QVERIFY(!marcado(ingreso, QString::fromLatin1(o)));
        }
        for (int i = 1; i <= 12; ++i) {
            QVERIFY(!marcado(ingreso, QStringLiteral("Option%1").arg(i)));
        }
        // The incentive check box starts ticked, and its companion text reads "Si".
        QVERIFY(marcado(ingreso, QStringLiteral("opincentivo")));
        QCOMPARE(texto(ingreso, QStringLiteral("Text1")), QStringLiteral("Si"));
        QCOMPARE(texto(ingreso, QStringLiteral("porcantig")), QStringLiteral("0 %"));
        QCOMPARE(ingreso->porantig(), 0);
        auto *zona = control<QComboBox>(ingreso, QStringLiteral("zona"));
        // No zone is selected (index -1), yet the box shows a placeholder text. It offers 5 zones,
        // the last being "Zona Inhóspita".
        QCOMPARE(zona->currentIndex(), -1);
        QCOMPARE(zona->currentText(), QStringLiteral("Ubicación Escuela (Zona)"));
        QCOMPARE(zona->count(), 5);
        QCOMPARE(zona->itemText(4), QStringLiteral("Zona Inhóspita"));
        for (const char *c : {"Iosper", "Osplad", "SIDEP", "APORTEJUB", "cajacomp", "Ley4035", "Seguro3011",
                              "transporte", "inasist", "hijos", "hijosdisc", "conyuge"}) {
            QVERIFY2(!marcado(ingreso, QString::fromLatin1(c)), c);
        }
        for (const char *c : {"numerohorasmed", "numerohorassup", "numhorascod06", "numhorasincen",
                              "numhorascod113", "cantkm", "dinasist", "cantidadhijos", "cantidadhijosdisc"}) {
            // Every number box starts at "0", hidden or not.
            QCOMPARE(texto(ingreso, QString::fromLatin1(c)), QStringLiteral("0"));
        }
        // The data handed to the calculation mirrors the empty form: no basis, zone -1, bracket 0
        // and incentive on.
        const calculo::datosingreso d = ingreso->datosingreso();
        QCOMPARE(d.base, calculo::basecalculo::ninguna);
        QCOMPARE(d.zona, -1);
        QCOMPARE(d.antiguedad, 0);
        QVERIFY(d.opincentivo);
    }

    // The texts the user reads: captions and tool tips, accents included.
    void textos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("ayuda");
        // Rows give an object name, its expected caption or contents, and its expected tool tip,
        // where an empty string means no tool tip.
        QTest::newRow("Label5") << "Label5" << "Apellido y nombre:" << "";
        QTest::newRow("cargo") << "cargo" << "Cargo" << "Seleccione para evaluar un cargo";
        QTest::newRow("horasmedio") << "horasmedio" << "Hs. N. Medio" << "Seleccione para evaluar horas de nivel medio";
        QTest::newRow("horassup") << "horassup" << "Hs. N. Superior"
                                  << "Seleccione para evaluar horas de nivel superior";
        QTest::newRow("Label3") << "Label3" << "Número de horas N. Medio" << "";
        QTest::newRow("numerohorasmed") << "numerohorasmed" << "0" << "Ingrese la cantidad de horas";
        QTest::newRow("Label4") << "Label4" << "Número de horas N. Superior" << "";
        QTest::newRow("numerohorassup") << "numerohorassup" << "0" << "Ingrese la cantidad de horas";
        QTest::newRow("Label2") << "Label2" << "Número de horas con código 06" << "";
        QTest::newRow("numhorascod06") << "numhorascod06" << "0" << "Ingrese la cantidad de horas";
        QTest::newRow("Label7") << "Label7" << "Número de horas con incentivo" << "";
        QTest::newRow("numhorasincen") << "numhorasincen" << "0" << "Ingrese la cantidad de horas";
        QTest::newRow("Label6") << "Label6" << "Número de horas con código 113" << "";
        QTest::newRow("numhorascod113") << "numhorascod113" << "0" << "Ingrese la cantidad de horas";
        QTest::newRow("codcartit") << "codcartit" << "Código del cargo" << "";
        QTest::newRow("puncartit") << "puncartit" << "Puntaje del cargo" << "";
        QTest::newRow("puncompbastit") << "puncompbastit" << "Comp de Básico" << "";
        QTest::newRow("punproljortit") << "punproljortit" << "Puntos prol jorn" << "";
        QTest::newRow("punjorcomtit") << "punjorcomtit" << "Puntos Jor comp" << "";
        QTest::newRow("puntardiftit") << "puntardiftit" << "Puntos tarea difer" << "";
        QTest::newRow("opincentivo") << "opincentivo" << "Incentivo en cargos" << "Deshabilite si no se cobra";
        QTest::newRow("transporte") << "transporte" << "Transporte" << "";
        QTest::newRow("cantkm") << "cantkm" << "0" << "¿Cuántos Km semanales?";
        QTest::newRow("mensajekm") << "mensajekm" << "cantidad de km semanales" << "";
        QTest::newRow("inasist") << "inasist" << "Inasistencias Just" << "Haga Click si tiene inasistencias";
        QTest::newRow("dinasist") << "dinasist" << "0" << "Cantidad de días.";
        QTest::newRow("hijos") << "hijos" << "Hijos" << "";
        QTest::newRow("cantidadhijos") << "cantidadhijos" << "0" << "¿Cuántos Hijos?";
        QTest::newRow("hijosdisc") << "hijosdisc" << "Hijos Diferenc" << "";
        QTest::newRow("cantidadhijosdisc") << "cantidadhijosdisc" << "0" << "¿Cuántos Hijos?";
        QTest::newRow("conyuge") << "conyuge" << "Conyuge" << "";
        QTest::newRow("Iosper") << "Iosper" << "IOSPER" << "";
        QTest::newRow("Osplad") << "Osplad" << "OSPLAD" << "";
        QTest::newRow("SIDEP") << "SIDEP" << "SIDEP" << "";
        QTest::newRow("APORTEJUB") << "APORTEJUB" << "Aporte jubilatorio" << "";
        QTest::newRow("cajacomp") << "cajacomp" << "Caja compensadora" << "";
        QTest::newRow("Ley4035") << "Ley4035" << "Ley 4035" << "";
        QTest::newRow("Seguro3011") << "Seguro3011" << "Seguro (3011)" << "";
        QTest::newRow("porcantig") << "porcantig" << "0 %" << "Porcentaje de Antigüedad";
        QTest::newRow("Command1") << "Command1" << "Calcular" << "Genera el recibo";
        QTest::newRow("Command2") << "Command2" << "Salir" << "";
        QTest::newRow("Label10") << "Label10" << "Desde Marzo de 2.010" << "";
    }
    void textos()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, texto);
        QFETCH(QString, ayuda);
        // ayuda::texto names the helper, because the fetched QString texto hides it. The local
        // QString ayuda does not get in the way, since a name before :: is looked up only among
        // namespaces and types.
        QCOMPARE(ayuda::texto(ingreso, nombre), texto);
        QCOMPARE(control<QWidget>(ingreso, nombre)->toolTip(), ayuda);
    }

    void marcos_data()
    {
        QTest::addColumn<QString>("marco");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("opciones");
        // Rows give a group box, its title and the controls it must directly contain.
        QTest::newRow("Categoría") << "Frame2" << "Categoría"
                                   << QStringList{QStringLiteral("cargo"), QStringLiteral("horasmedio"),
                                                  QStringLiteral("horassup")};
        QTest::newRow("Descuentos") << "Frame3" << "Descuentos"
                                    << QStringList{QStringLiteral("Iosper"), QStringLiteral("Osplad"),
                                                   QStringLiteral("SIDEP"), QStringLiteral("APORTEJUB"),
                                                   QStringLiteral("cajacomp"), QStringLiteral("Ley4035"),
                                                   QStringLiteral("Seguro3011")};
        // Builds the names Option1 to Option12 for the seniority frame.
        QStringList tramos;
        for (int i = 1; i <= 12; ++i) {
            tramos << QStringLiteral("Option%1").arg(i);
        }
        QTest::newRow("Antigüedad") << "Frame1" << "Antigüedad" << tramos;
    }
    // Each frame holds its controls; options of one frame exclude each other.
    void marcos()
    {
        QFETCH(QString, marco);
        QFETCH(QString, titulo);
        QFETCH(QStringList, opciones);
        auto *m = control<QGroupBox>(ingreso, marco);
        QCOMPARE(m->title(), titulo);
        for (const QString &o : opciones) {
            // Every listed control must be a direct child of the frame, not just placed inside it.
            QCOMPARE(control<QWidget>(ingreso, o)->parentWidget(), m);
        }
        // The exclusion check runs only when the first member is a QRadioButton; other frames stop
        // after the parent check. After each click, exactly the clicked option is marked and every
        // other option in the frame is clear.
        if (qobject_cast<QRadioButton *>(control<QWidget>(ingreso, opciones.first()))) {
            for (const QString &o : opciones) {
                PASO(pulsar(ingreso, o));
                for (const QString &otra : opciones) {
                    QCOMPARE(marcado(ingreso, otra), otra == o);
                }
            }
        }
    }

    // A ticked box shows its companions; unticked hides them and leaves "0".
    void casillasconcompanera_data()
    {
        QTest::addColumn<QString>("casilla");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("mensaje");
        // Rows give a check box, the box it reveals and an optional message label; an empty string
        // means the row has no message label.
        QTest::newRow("transporte") << "transporte" << "cantkm" << "mensajekm";
        QTest::newRow("inasist") << "inasist" << "dinasist" << "";
        QTest::newRow("hijos") << "hijos" << "cantidadhijos" << "";
        QTest::newRow("hijosdisc") << "hijosdisc" << "cantidadhijosdisc" << "";
    }
    void casillasconcompanera()
    {
        QFETCH(QString, casilla);
        QFETCH(QString, caja);
        QFETCH(QString, mensaje);
        PASO(pulsar(ingreso, casilla));
        QVERIFY(marcado(ingreso, casilla));
        QVERIFY(visible(ingreso, caja));
        if (!mensaje.isEmpty()) {
            QVERIFY(visible(ingreso, mensaje));
        }
        // Typing 150 makes the later reset visible: unticking must not keep what was typed.
        PASO(escribir(ingreso, caja, QStringLiteral("150")));
        QCOMPARE(texto(ingreso, caja), QStringLiteral("150"));
        PASO(pulsar(ingreso, casilla));
        QVERIFY(!visible(ingreso, caja));
        if (!mensaje.isEmpty()) {
            QVERIFY(!visible(ingreso, mensaje));
        }
        // Unticking hides the companion and puts "0" back into it.
        QCOMPARE(texto(ingreso, caja), QStringLiteral("0"));
        // Ticking again shows the box with the reset "0", not the 150 typed before.
        PASO(pulsar(ingreso, casilla));
        QVERIFY(visible(ingreso, caja));
        QCOMPARE(texto(ingreso, caja), QStringLiteral("0"));
    }

    void incentivo()
    {
        // The first click turns the incentive off, which shows "No" and clears the flag in
        // datosingreso(). The second click restores both "Si" and the flag.
        PASO(pulsar(ingreso, QStringLiteral("opincentivo")));
        QCOMPARE(texto(ingreso, QStringLiteral("Text1")), QStringLiteral("No"));
        QVERIFY(!ingreso->datosingreso().opincentivo);
        PASO(pulsar(ingreso, QStringLiteral("opincentivo")));
        QCOMPARE(texto(ingreso, QStringLiteral("Text1")), QStringLiteral("Si"));
        QVERIFY(ingreso->datosingreso().opincentivo);
    }

    void tramosdeantiguedad_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("porcentaje");
        QTest::addColumn<int>("valor");
        // valores[i] and titulos[i] belong to Option(i+1). For example, i = 3 gives Option4,
        // "Entre 5 y 7 años", tool tip "30 %" and value 30, which is the 30 that volverycalcular
        // expects after clicking Option4.
        const int valores[] = {0, 10, 15, 30, 40, 50, 60, 70, 80, 100, 110, 120};
        const char *titulos[] = {"Menos de 1 año",     "Entre 1 y 2 años",   "Entre 2 y 5 años",
                                 "Entre 5 y 7 años",   "Entre 7 y 10 años",  "Entre 10 y 12 años",
                                 "Entre 12 y 15 años", "Entre 15 y 17 años", "Entre 17 y 20 años",
                                 "Entre 20 y 22 años", "Entre 22 y 24 años", "Más de 24 años"};
        for (int i = 0; i < 12; ++i) {
            // Titles contain accents, so they are read with fromUtf8, while the row name takes the
            // raw bytes.
            QTest::newRow(titulos[i]) << i + 1 << QString::fromUtf8(titulos[i])
                                      << QStringLiteral("%1 %").arg(valores[i]) << valores[i];
        }
    }
    void tramosdeantiguedad()
    {
        QFETCH(int, opcion);
        QFETCH(QString, titulo);
        QFETCH(QString, porcentaje);
        QFETCH(int, valor);
        const QString nombre = QStringLiteral("Option%1").arg(opcion);
        QCOMPARE(texto(ingreso, nombre), titulo);
        QCOMPARE(control<QWidget>(ingreso, nombre)->toolTip(), porcentaje);
        // Another bracket first, so that the click really changes the value.
        PASO(pulsar(ingreso, opcion == 10 ? QStringLiteral("Option1") : QStringLiteral("Option10")));
        PASO(pulsar(ingreso, nombre));
        QVERIFY(marcado(ingreso, nombre));
        // The percentage label shows the same text as the option's tool tip; Option4, for example,
        // yields "30 %".
        QCOMPARE(texto(ingreso, QStringLiteral("porcantig")), porcentaje);
        QCOMPARE(int(ingreso->porantig()), valor);
        const calculo::datosingreso d = ingreso->datosingreso();
        // The calculation receives the bracket as its 1-based option number, the numeric
        // percentage, and the label text as a std::string.
        QCOMPARE(d.antiguedad, opcion);
        QCOMPARE(int(d.porantig), valor);
        QCOMPARE(QString::fromStdString(d.porcantig), porcentaje);
    }

    void horasmedioysuperior()
    {
        // Picking medium-level hours shows the extra-hours rows and the medium box, but not the
        // superior box.
        PASO(pulsar(ingreso, QStringLiteral("horasmedio")));
        for (const QString &n : horasextra) {
            QVERIFY2(visible(ingreso, n), qPrintable(n));
        }
        QVERIFY(visible(ingreso, QStringLiteral("numerohorasmed")));
        QVERIFY(visible(ingreso, QStringLiteral("Label3")));
        QVERIFY(!visible(ingreso, QStringLiteral("numerohorassup")));
        PASO(escribir(ingreso, QStringLiteral("numerohorasmed"), QStringLiteral("12")));
        PASO(escribir(ingreso, QStringLiteral("numhorascod06"), QStringLiteral("3")));

        // Switching to superior hides the medium box and resets it to "0". The code 06 box keeps
        // its "3", because the extra-hours boxes serve both levels.
        PASO(pulsar(ingreso, QStringLiteral("horassup")));
        QVERIFY(!visible(ingreso, QStringLiteral("numerohorasmed")));
        QVERIFY(!visible(ingreso, QStringLiteral("Label3")));
        QCOMPARE(texto(ingreso, QStringLiteral("numerohorasmed")), QStringLiteral("0"));
        QVERIFY(visible(ingreso, QStringLiteral("numerohorassup")));
        QVERIFY(visible(ingreso, QStringLiteral("Label4")));
        QCOMPARE(texto(ingreso, QStringLiteral("numhorascod06")), QStringLiteral("3"));
        PASO(escribir(ingreso, QStringLiteral("numerohorassup"), QStringLiteral("7")));

        // Back on medium, both level boxes read "0"; the 7 typed into the superior box is dropped
        // as well.
        PASO(pulsar(ingreso, QStringLiteral("horasmedio")));
        QVERIFY(visible(ingreso, QStringLiteral("numerohorasmed")));
        QCOMPARE(texto(ingreso, QStringLiteral("numerohorasmed")), QStringLiteral("0"));
        QVERIFY(!visible(ingreso, QStringLiteral("numerohorassup")));
        QCOMPARE(texto(ingreso, QStringLiteral("numerohorassup")), QStringLiteral("0"));
        // Moving between the two kinds of hours never opens the position dialog.
        QVERIFY(!ventanas::advertencia()->isVisible());
    }

    void cargodespuesdehoras()
    {
        PASO(pulsar(ingreso, QStringLiteral("horasmedio")));
        // All four hour boxes get 12 before the position is picked.
        for (const char *c : {"numerohorasmed", "numhorascod06", "numhorasincen", "numhorascod113"}) {
            PASO(escribir(ingreso, QString::fromLatin1(c), QStringLiteral("12")));
        }
        PASO(pulsar(ingreso, QStringLiteral("cargo")));
        // Picking "cargo" opens the position dialog.
        QVERIFY(ventanas::advertencia()->isVisible());
        // Every hours box is reset to "0" and hidden, including the superior box that was never
        // used.
        for (const char *c : {"numerohorasmed", "numerohorassup", "numhorascod06", "numhorasincen",
                              "numhorascod113"}) {
            QCOMPARE(texto(ingreso, QString::fromLatin1(c)), QStringLiteral("0"));
            QVERIFY2(!visible(ingreso, QString::fromLatin1(c)), c);
        }
        for (const QString &n : horasextra) {
            QVERIFY2(!visible(ingreso, n), qPrintable(n));
        }
    }

    // Hours after a confirmed position hide the position; "Cargo" again
    // reopens the dialog with the old choice, the labels wait for "Listo".
    void horasdespuesdecargo()
    {
        // Confirms a position: types 604 into the dialog's code box and presses its Command1. The
        // labels only appear after this step.
        PASO(pulsar(ingreso, QStringLiteral("cargo")));
        Advertencia *a = ventanas::advertencia();
        auto *codcargo = control<QLineEdit>(a, QStringLiteral("codcargo"));
        // The click puts focus in the box so that the typed keys reach it.
        QTest::mouseClick(codcargo, Qt::LeftButton);
        QTest::keyClicks(codcargo, QStringLiteral("604"));
        PASO(pulsar(a, QStringLiteral("Command1")));
        for (const QString &n : etiquetascargo) {
            QVERIFY2(visible(ingreso, n), qPrintable(n));
        }
        PASO(escribir(ingreso, QStringLiteral("docente"), QStringLiteral("Ana")));
        // "Cargo" again reopens the dialog, and picking medium hours while it is open closes it.
        PASO(pulsar(ingreso, QStringLiteral("cargo")));
        QVERIFY(a->isVisible());
        PASO(pulsar(ingreso, QStringLiteral("horasmedio")));
        QVERIFY(!a->isVisible());
        for (const QString &n : etiquetascargo) {
            QVERIFY2(!visible(ingreso, n), qPrintable(n));
        }
        QVERIFY(visible(ingreso, QStringLiteral("numerohorasmed")));
        PASO(pulsar(ingreso, QStringLiteral("cargo")));
        QVERIFY(a->isVisible());
        // The reopened dialog is the same Advertencia object. It still holds code 604 and the 3146
        // shown in punbas.
        QCOMPARE(codcargo->text(), QStringLiteral("604"));
        QCOMPARE(texto(a, QStringLiteral("punbas")), QStringLiteral("3146"));
        // Reopening the dialog alone does not bring the labels back; they stay hidden.
        for (const QString &n : etiquetascargo) {
            QVERIFY2(!visible(ingreso, n), qPrintable(n));
        }
    }

    // Without a basis "Calcular" brings up the one error window, in front.
    void calcularsinbase()
    {
        // Makes one real receipt and snapshots it. "Volver" then clears the basis, so the next
        // Calcular has none.
        PASO(reciboporhoras());
        Haberes *h = ventanas::haberes();
        const QStringList antes = celdasvisibles(h);
        PASO(pulsar(h, QStringLiteral("Volver")));
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        VentanaError *e = ventanas::error();
        QVERIFY(e->isVisible());
        QCOMPARE(e->windowTitle(), QStringLiteral("Error de selección"));
        QCOMPARE(texto(e, QStringLiteral("Label1")), QStringLiteral("No seleccionaste cargo ni horas"));
        QTRY_COMPARE(QApplication::activeWindow(), e);
        QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(e, QStringLiteral("Aceptar")));
        // The user goes back to the data entry window and presses again.
        ventanas::mostrar(ingreso);
        QTRY_COMPARE(QApplication::activeWindow(), ingreso);
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        // A second press reuses the same VentanaError, and only one top-level widget is named
        // "error".
        QCOMPARE(ventanas::error(), e);
        QCOMPARE(ventanasllamadas(QStringLiteral("error")), 1);
        QVERIFY(e->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), e);
        // The failed calculation leaves the receipt hidden and unchanged, and nothing is added to
        // avisos::mostrados(). This case goes through the error window, not the message that
        // numeroincorrecto expects.
        QVERIFY(!h->isVisible());
        QCOMPARE(celdasvisibles(h), antes);
        QVERIFY(avisos::mostrados().isEmpty());
    }

    void cerrarerror_data()
    {
        // Rows name the way the error window is closed; "cerrar" calls close() directly.
        QTest::addColumn<QString>("como");
        QTest::newRow("Aceptar") << "Aceptar";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close button") << "cerrar";
    }
    void cerrarerror()
    {
        QFETCH(QString, como);
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        VentanaError *e = ventanas::error();
        QVERIFY(e->isVisible());
        // Waits until Aceptar holds focus, so that the Enter and Escape key clicks reach it.
        QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(e, QStringLiteral("Aceptar")));
        if (como == QStringLiteral("Aceptar")) {
            PASO(pulsar(e, como));
        } else if (como == QStringLiteral("Enter")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (como == QStringLiteral("Escape")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            // close() returns true only when the window accepts being closed.
            QVERIFY(e->close());
        }
        QVERIFY(!e->isVisible());
        QVERIFY(ingreso->isVisible());
        // Closing the error window does not end the program: terminaciones() stays 0, whereas
        // salir expects 1.
        QVERIFY(terminaciones() == 0);
        // It comes back on the next "Calcular" without a basis.
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        // The window closed above is shown again.
        QVERIFY(e->isVisible());
    }

    // "Volver" on the receipt: no basis, the hours and the position hidden.
    void volverycalcular()
    {
        // A bracket and a deduction are set before the receipt, so the test can show that "Volver"
        // keeps them.
        PASO(pulsar(ingreso, QStringLiteral("Option4")));
        PASO(pulsar(ingreso, QStringLiteral("Iosper")));
        PASO(reciboporhoras());
        Haberes *h = ventanas::haberes();
        PASO(pulsar(h, QStringLiteral("Volver")));
        QVERIFY(!h->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), ingreso);
        for (const char *o : {"cargo", "horasmedio", "horassup"}) {
            QVERIFY(!marcado(ingreso, QString::fromLatin1(o)));
        }
        for (const char *c : {"numerohorasmed", "numerohorassup", "Label3", "Label4"}) {
            QVERIFY2(!visible(ingreso, QString::fromLatin1(c)), c);
        }
        // Every other entry stays.
        QVERIFY(marcado(ingreso, QStringLiteral("Option4")));
        QVERIFY(marcado(ingreso, QStringLiteral("Iosper")));
        // 30 is Option4's percentage, as listed in tramosdeantiguedad_data.
        QCOMPARE(int(ingreso->porantig()), 30);
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        // With the category cleared by "Volver", Calcular now gives the error window and no
        // receipt.
        QVERIFY(ventanas::error()->isVisible());
        QVERIFY(!h->isVisible());
    }

    // Period, legajo, CUIL and school are kept from one calculation to the
    // next and shown in the receipt's header only when given.
    void identidad_data()
    {
        QTest::addColumn<QString>("escuela");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("legajo");
        QTest::addColumn<QString>("cuil");
        QTest::addColumn<QString>("titulo");      // of the receipt frame
        QTest::addColumn<QString>("linea");       // under the heading; empty: not shown
        // Traces the formatting: period "3/2010" becomes "03/2010" in the frame title, after " ·
        // ". The 11 plain CUIL digits 20123456786 are grouped 2-8-1 as 20-12345678-6. Fields on
        // the line are separated by four spaces.
        QTest::newRow("all four") << "Escuela N.º 12" << "3/2010" << "4711" << "20123456786"
                                  << "Recibo de haberes · Período 03/2010"
                                  << "Legajo: 4711    CUIL: 20-12345678-6    Escuela: Escuela N.º 12";
        // The period only changes the title. The identity line carries only legajo, CUIL and
        // school, so here it stays hidden.
        QTest::newRow("period only") << "" << "12/2024" << "" << "" << "Recibo de haberes · Período 12/2024" << "";
        // A CUIL already typed with dashes is shown unchanged.
        QTest::newRow("cuil with dashes") << "" << "" << "" << "27-23456789-1" << "Recibo de haberes"
                                          << "CUIL: 27-23456789-1";
        QTest::newRow("none") << "" << "" << "" << "" << "Recibo de haberes" << "";
    }
    void identidad()
    {
        QFETCH(QString, escuela);
        QFETCH(QString, periodo);
        QFETCH(QString, legajo);
        QFETCH(QString, cuil);
        QFETCH(QString, titulo);
        QFETCH(QString, linea);
        // Pairs each box name with its row value. Empty values are not typed at all, so those
        // boxes keep what reiniciar() left.
        const std::array<std::pair<const char *, QString>, 4> cajas{
            {{"escuela", escuela}, {"periodo", periodo}, {"legajo", legajo}, {"cuil", cuil}}};
        for (const auto &[caja, valor] : cajas) {
            if (!valor.isEmpty()) {
                PASO(escribir(ingreso, QString::fromLatin1(caja), valor));
            }
        }
        Haberes *h = ventanas::haberes();
        // Two rounds: after "Volver", a second calculation must give the same header.
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            PASO(reciboporhoras());
            QCOMPARE(control<QGroupBox>(h, QStringLiteral("sosten"))->title(), titulo);
            auto *l = control<QLabel>(h, QStringLiteral("identidad"));
            // The identity label is visible to the receipt exactly when the row expects a line.
            QCOMPARE(l->isVisibleTo(h), !linea.isEmpty());
            if (!linea.isEmpty()) {
                QCOMPARE(l->text(), linea);
            }
            // Back and again: the boxes keep what was typed.
            PASO(pulsar(h, QStringLiteral("Volver")));
            // After "Volver" each of the four boxes reads back its row value, with empty ones
            // still empty.
            for (const auto &[caja, valor] : cajas) {
                QCOMPARE(ayuda::texto(ingreso, QString::fromLatin1(caja)), valor);
            }
        }
    }

    // A period before the scale or a CUIL whose check digit fails gives no
    // receipt: the message names the field and the text.
    void identidadmala_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje");
        // Rows give the box, the bad text and a fragment of the expected message. The message
        // quotes the field's caption and the text as typed.
        QTest::newRow("February 2010") << "periodo" << "02/2010"
                                       << "\"Período\": \"02/2010\" es anterior a marzo de 2010, cuando empieza la escala";
        QTest::newRow("month 13") << "periodo" << "13/2011"
                                  << "\"Período\": \"13/2011\" debe ser un mes y un año, MM/AAAA (por ejemplo 03/2010)";
        // 20-12345678-5 differs from the valid 20-12345678-6 in identidad only in its last digit.
        QTest::newRow("wrong check digit") << "cuil" << "20-12345678-5"
                                           << "\"CUIL\": \"20-12345678-5\" no es un CUIL válido: el último dígito no corresponde";
        QTest::newRow("ten digits") << "cuil" << "2012345678" << "\"CUIL\": \"2012345678\" debe tener 11 dígitos";
    }
    void identidadmala()
    {
        QFETCH(QString, caja);
        QFETCH(QString, valor);
        QFETCH(QString, mensaje);
        // The bad identity goes in first and the hours are valid, so only that field can stop the
        // calculation.
        PASO(escribir(ingreso, caja, valor));
        PASO(pulsar(ingreso, QStringLiteral("horasmedio")));
        PASO(escribir(ingreso, QStringLiteral("numerohorasmed"), QStringLiteral("12")));
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        // No receipt is shown, and exactly one message is recorded by avisos::mostrados().
        QVERIFY(!ventanas::haberes()->isVisible());
        QCOMPARE(avisos::mostrados().size(), 1);
        QVERIFY2(avisos::mostrados().constFirst().contains(mensaje), qPrintable(avisos::mostrados().constFirst()));
    }

    // A box that does not read as a number ends the calculation with a
    // message naming the field and the text; the receipt shown stays as it was.
    void numeroincorrecto_data()
    {
        // Boxes that are hidden until a check box is ticked need that tick before typing.
        QTest::addColumn<QString>("casilla");  // ticked first, when not empty
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("campo");
        QTest::newRow("hours 12a") << "" << "numerohorasmed" << "12a" << "Número de horas N. Medio";
        // An empty box is rejected too, rather than read as zero.
        QTest::newRow("hours empty") << "" << "numerohorasmed" << "" << "Número de horas N. Medio";
        QTest::newRow("code 06 hours") << "" << "numhorascod06" << "tres" << "Número de horas con código 06";
        // 40000 and 300 are well-formed numbers, yet they must still be rejected, so the check
        // covers range as well as format.
        QTest::newRow("km beyond 32767") << "transporte" << "cantkm" << "40000" << "cantidad de km semanales";
        QTest::newRow("300 children") << "hijos" << "cantidadhijos" << "300" << "Hijos";
        QTest::newRow("absences 2..3") << "inasist" << "dinasist" << "2..3" << "Inasistencias Just";
    }
    void numeroincorrecto()
    {
        QFETCH(QString, casilla);
        QFETCH(QString, caja);
        QFETCH(QString, valor);
        QFETCH(QString, campo);
        PASO(reciboporhoras());
        Haberes *h = ventanas::haberes();
        // Snapshot of the receipt before the failing calculation, for the comparison further down.
        const QStringList antes = celdasvisibles(h);
        PASO(pulsar(h, QStringLiteral("Volver")));
        PASO(pulsar(ingreso, QStringLiteral("horasmedio")));
        if (!casilla.isEmpty()) {
            PASO(pulsar(ingreso, casilla));
        }
        PASO(escribir(ingreso, caja, valor));
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        QVERIFY(!h->isVisible());
        // Neither the receipt nor the error window appears; the failure is reported as a message.
        QVERIFY(!ventanas::error()->isVisible());
        QCOMPARE(avisos::mostrados().size(), 1);
        const QString mensaje = avisos::mostrados().constFirst();
        QVERIFY2(mensaje.contains(campo), qPrintable(mensaje));
        // The message quotes the exact typed text between double quotes, for example "12a" or ""
        // for the empty box.
        QVERIFY2(mensaje.contains(QLatin1Char('"') + valor + QLatin1Char('"')), qPrintable(mensaje));
        // The hidden receipt still holds the cells of the first calculation.
        QCOMPARE(celdasvisibles(h), antes);
        // Mending the box gives a receipt again.
        PASO(escribir(ingreso, caja, QStringLiteral("1")));
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        QVERIFY(h->isVisible());
    }

    // Numbers are read with the user's locale: a decimal comma in Argentina,
    // a decimal point in the United States; the receipt writes them the same way.
    void numerosconellocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("horas");
        QTest::addColumn<QString>("puntos");
        // The same 12.5 hours must give 809.125 in punbasicos, written with the separator of each
        // locale.
        QTest::newRow("es_AR") << "es_AR" << "12,5" << "809,125";
        QTest::newRow("en_US") << "en_US" << "12.5" << "809.125";
    }
    void numerosconellocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, horas);
        QFETCH(QString, puntos);
        // The default locale is switched only around the typing and the press. It is restored
        // before the checks, so a failing comparison cannot leave en_US in place for later tests.
        QLocale::setDefault(QLocale(locale));
        PASO(pulsar(ingreso, QStringLiteral("horasmedio")));
        PASO(escribir(ingreso, QStringLiteral("numerohorasmed"), horas));
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        // On failure, the recorded messages are printed one per line.
        QVERIFY2(avisos::mostrados().isEmpty(), qPrintable(avisos::mostrados().join(u'\n')));
        QCOMPARE(texto(ventanas::haberes(), QStringLiteral("punbasicos")), puntos);
        // The receipt echoes the hours in the same locale form they were typed.
        QCOMPARE(texto(ventanas::haberes(), QStringLiteral("numcargo")), horas);
    }

    // Enter anywhere but on "Salir" presses "Calcular".
    void enter_data()
    {
        QTest::addColumn<QString>("foco");
        QTest::addColumn<bool>("calcula");
        // Rows give the control that receives focus and whether Enter then produces a receipt.
        QTest::newRow("name box") << "docente" << true;
        QTest::newRow("hours box") << "numerohorasmed" << true;
        QTest::newRow("deduction check box") << "Iosper" << true;
        QTest::newRow("bracket option") << "Option4" << true;
        QTest::newRow("zone list") << "zona" << true;
        QTest::newRow("Calcular") << "Command1" << true;
        QTest::newRow("Salir") << "Command2" << false;
    }
    void enter()
    {
        QFETCH(QString, foco);
        QFETCH(bool, calcula);
        PASO(pulsar(ingreso, QStringLiteral("horasmedio")));
        PASO(escribir(ingreso, QStringLiteral("numerohorasmed"), QStringLiteral("12")));
        // When a focus proxy is set, as for an editable combo box's line edit, focus lands on the
        // proxy, so the check compares against it.
        QWidget *w = control<QWidget>(ingreso, foco);
        w->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), w->focusProxy() ? w->focusProxy() : w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(ventanas::haberes()->isVisible(), calcula);
        // Enter on "Salir" ends the program exactly once and shows no receipt.
        QCOMPARE(terminaciones(), calcula ? 0 : 1);
        if (foco == QStringLiteral("zona")) {
            // An editable QComboBox can insert the typed text as a new item when Enter is pressed;
            // the count must remain 5.
            QCOMPARE(control<QComboBox>(ingreso, foco)->count(), 5);  // Enter adds no zone
        }
    }

    // The zone list's selection follows its text: a zone picked and then
    // cleared or typed over is no zone, and no 078 line is paid; typing a
    // zone's exact name selects it.
    void zonasiguetexto_data()
    {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<int>("indice");
        QTest::addColumn<bool>("paga078");
        // A null QString means the text is not touched at all, while "" means it is cleared;
        // isNull below tells the two apart. The other columns give the expected index and whether
        // a 078 line is paid.
        QTest::newRow("picked, left as it is") << QString() << 3 << true;
        QTest::newRow("cleared") << "" << -1 << false;
        QTest::newRow("typed over: Rural") << "Rural" << -1 << false;
        QTest::newRow("typed past a zone's name") << "Desfavorable 2" << -1 << false;
        // Only the exact name "Desfavorable" selects index 2; "Desfavorable 2" matches nothing and
        // gives -1.
        QTest::newRow("typed over: a zone's exact name") << "Desfavorable" << 2 << true;
    }
    void zonasiguetexto()
    {
        QFETCH(QString, escrito);
        QFETCH(int, indice);
        QFETCH(bool, paga078);
        auto *zona = control<QComboBox>(ingreso, QStringLiteral("zona"));
        // Every row starts from "Muy desfavorable", which is index 3.
        PASO(elegir(zona, QStringLiteral("Muy desfavorable")));
        QCOMPARE(zona->currentIndex(), 3);
        if (!escrito.isNull()) {
            // Selects all the text in the combo's line edit, deletes it, then types the row's
            // text.
            QLineEdit *caja = zona->lineEdit();
            QTest::mouseClick(caja, Qt::LeftButton);
            caja->selectAll();
            QTest::keyClick(caja, Qt::Key_Delete);
            QTest::keyClicks(caja, escrito);
            QCOMPARE(zona->currentText(), escrito);
        }
        QCOMPARE(zona->currentIndex(), indice);
        // The zone handed to the calculation is the combo's current index, including -1.
        QCOMPARE(ingreso->datosingreso().zona, indice);
        PASO(reciboporhoras());
        bool hay078 = false;
        // Looks for a receipt label whose name starts with "cod(", whose text is "078", and which
        // is visible relative to the receipt.
        for (const QLabel *l : ventanas::haberes()->findChildren<QLabel *>()) {
            hay078 |= l->objectName().startsWith(QStringLiteral("cod(")) && l->text() == QStringLiteral("078") &&
                      l->isVisibleTo(ventanas::haberes());
        }
        QCOMPARE(hay078, paga078);
    }

    void salir_data()
    {
        QTest::addColumn<QString>("como");
        // Rows name the three ways of leaving: the entry window's Salir, its close, or the
        // receipt's Salir.
        QTest::newRow("Salir") << "Salir";
        QTest::newRow("close button") << "cerrar";
        QTest::newRow("Salir of the receipt") << "recibo";
    }
    void salir()
    {
        QFETCH(QString, como);
        // The position dialog is open in every row, and leaving must still end the program exactly
        // once.
        PASO(pulsar(ingreso, QStringLiteral("cargo")));  // the dialog is open
        if (como == QStringLiteral("Salir")) {
            PASO(pulsar(ingreso, QStringLiteral("Command2")));
        } else if (como == QStringLiteral("cerrar")) {
            ingreso->close();
        } else {
            // Picking medium hours closes the dialog, and Calcular then gives a receipt whose
            // Salir is pressed.
            PASO(pulsar(ingreso, QStringLiteral("horasmedio")));
            PASO(pulsar(ingreso, QStringLiteral("Command1")));
            PASO(pulsar(ventanas::haberes(), QStringLiteral("Salir")));
        }
        QCOMPARE(terminaciones(), 1);
    }

    // Each window is made once, hidden, on its first reference, and lives on.
    void registrodeventanas()
    {
        // Before any reference, only the entry window exists.
        QCOMPARE(ventanasllamadas(QStringLiteral("advertencia")), 0);
        QCOMPARE(ventanasllamadas(QStringLiteral("Haberes")), 0);
        QCOMPARE(ventanasllamadas(QStringLiteral("error")), 0);
        QCOMPARE(ventanas::ingreso(), ingreso);

        // The first call creates the window hidden, and every later call returns the same pointer.
        Advertencia *a = ventanas::advertencia();
        QVERIFY(!a->isVisible());
        QCOMPARE(ventanas::advertencia(), a);
        Haberes *h = ventanas::haberes();
        QVERIFY(!h->isVisible());
        QCOMPARE(ventanas::haberes(), h);
        VentanaError *e = ventanas::error();
        QVERIFY(!e->isVisible());
        QCOMPARE(ventanas::error(), e);

        // Three rounds through receipt, dialog and error must not create any window a second time.
        for (int i = 0; i < 3; ++i) {
            PASO(pulsar(ingreso, QStringLiteral("horasmedio")));
            PASO(pulsar(ingreso, QStringLiteral("Command1")));
            PASO(pulsar(ingreso, QStringLiteral("cargo")));
            PASO(pulsar(a, QStringLiteral("Command2")));
            PASO(pulsar(ingreso, QStringLiteral("Command1")));
        }
        // Exactly one top-level widget carries each window's object name, including "ingreso".
        QCOMPARE(ventanasllamadas(QStringLiteral("ingreso")), 1);
        QCOMPARE(ventanasllamadas(QStringLiteral("advertencia")), 1);
        QCOMPARE(ventanasllamadas(QStringLiteral("Haberes")), 1);
        QCOMPARE(ventanasllamadas(QStringLiteral("error")), 1);
        // The receipt pointer taken before the rounds is still the one the registry returns.
        QCOMPARE(ventanas::haberes(), h);
    }
};

// QTEST_MAIN supplies main() and runs every private slot in order. The class is declared in this
// .cpp file, so the generated moc file has to be included at the end.
QTEST_MAIN(PruebaIngreso)
#include "prueba_ingreso.moc"
