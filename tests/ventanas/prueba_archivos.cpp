// Saving and opening the entered data: what is saved opens as it was left,
// computes in liquidar the receipt the window shows, and a file that is not
// data changes nothing on screen.
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "ayuda.h"
#include "calculo/calcular.h"
#include "entrada/datosguardados.h"
#include "linea/salida.h"
#include "linea/salidajson.h"
#include "recibo/comparacion.h"
#include "recibo/haberes.h"
#include <QLineEdit>

using namespace ayuda;

namespace {

using preparacion = std::function<void(Ingreso *)>;

// Everything the user sees in the data entry window and the selection
// dialog: each box's text, each option's and check box's state, each list's
// choice, each label's text, and whether each is shown.
QMap<QString, QString> estado()
{
    // Keys are "window name.widget name", so a widget with the same name in both windows stays two
    // entries, and the sorted QMap lets == compare every key and value at once.
    QMap<QString, QString> e;
    for (QWidget *ventana : std::initializer_list<QWidget *>{ventanas::ingreso(), ventanas::advertencia()}) {
        for (QWidget *w : ventana->findChildren<QWidget *>()) {
            // Unnamed widgets and those named with Qt's own "qt_" prefix are left out; only the
            // named controls of the two windows are compared.
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) {
                continue;
            }
            // isVisibleTo(ventana) rather than isVisible() reads the same whether the dialog is
            // shown or hidden at the moment, so a hidden dialog still compares by what it would
            // show.
            QString valor = w->isVisibleTo(ventana) ? QStringLiteral("visible ") : QStringLiteral("oculto ");
            // Line edits give their text, buttons of any kind only their checked state (a push
            // button reads "no"), lists their index and text, labels their text; any other widget
            // keeps only "visible" or "oculto".
            if (auto *l = qobject_cast<QLineEdit *>(w)) {
                valor += l->text();
            } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
                valor += b->isChecked() ? QStringLiteral("marcado") : QStringLiteral("no");
            } else if (auto *c = qobject_cast<QComboBox *>(w)) {
                valor += QString::number(c->currentIndex()) + QLatin1Char(' ') + c->currentText();
            } else if (auto *t = qobject_cast<QLabel *>(w)) {
                valor += t->text();
            }
            // An entry reads, for instance, "visible 0 Desfavorable" for a list at index 0, or
            // "oculto " for a hidden box with no text.
            e.insert(ventana->objectName() + QLatin1Char('.') + w->objectName(), valor);
        }
    }
    return e;
}

// The teacher's name, set at once: typing keys cannot give its accents.
void nombre(Ingreso *v, const QString &n)
{
    control<QLineEdit>(v, QStringLiteral("docente"))->setText(n);
}

// The dialog is opened and the code written, but it is left open: the caller decides whether
// "Listo" carries the choice to the data entry window.
void elegircargo(Ingreso *v, const QString &codigo)
{
    pulsar(v, QStringLiteral("cargo"));
    Advertencia *a = ventanas::advertencia();
    escribir(a, QStringLiteral("codcargo"), codigo);
}

// The teacher of the worked example.
void asesor(Ingreso *v)
{
    nombre(v, QStringLiteral("Ana Pérez"));
    elegircargo(v, QStringLiteral("604"));
    // "Listo" copies code 604 and its points into the data entry window before the other options
    // are pressed on it.
    pulsar(ventanas::advertencia(), QStringLiteral("Command1"));
    pulsar(v, QStringLiteral("Option4"));
    pulsar(v, QStringLiteral("Iosper"));
    pulsar(v, QStringLiteral("APORTEJUB"));
}

// Points typed over in the dialog, every check box ticked, incentive off.
void todomarcado(Ingreso *v)
{
    // The name holds quotes, a comma and a semicolon, so the saved JSON must escape it and a CSV
    // row must quote it.
    nombre(v, QStringLiteral("Pérez, \"Ana\"; María"));
    elegircargo(v, QStringLiteral("822"));
    Advertencia *a = ventanas::advertencia();
    // Code 822 fills the point boxes first; these values then overwrite four of them, and only
    // "Listo" on the next step carries them to the data entry window.
    escribir(a, QStringLiteral("compbas"), QStringLiteral("100"));
    escribir(a, QStringLiteral("jorcom"), QStringLiteral("155"));
    escribir(a, QStringLiteral("proljor"), QStringLiteral("100"));
    escribir(a, QStringLiteral("tardif"), QStringLiteral("17"));
    pulsar(a, QStringLiteral("Command1"));
    pulsar(v, QStringLiteral("Option2"));
    pulsar(v, QStringLiteral("opincentivo"));
    elegir(control<QComboBox>(v, QStringLiteral("zona")), QStringLiteral("Alejada radio urbano"));
    // Each option is pressed before its count is written, in the order a user would follow.
    pulsar(v, QStringLiteral("inasist"));
    escribir(v, QStringLiteral("dinasist"), QStringLiteral("2"));
    pulsar(v, QStringLiteral("transporte"));
    escribir(v, QStringLiteral("cantkm"), QStringLiteral("100"));
    pulsar(v, QStringLiteral("hijos"));
    escribir(v, QStringLiteral("cantidadhijos"), QStringLiteral("2"));
    pulsar(v, QStringLiteral("hijosdisc"));
    escribir(v, QStringLiteral("cantidadhijosdisc"), QStringLiteral("1"));
    // pulsar toggles each check box once, starting from the state reiniciar leaves.
    for (const char *c : {"conyuge", "Iosper", "Osplad", "SIDEP", "APORTEJUB", "cajacomp", "Ley4035", "Seguro3011"}) {
        pulsar(v, QString::fromLatin1(c));
    }
}

// The month paid and who is paid, set at once: typing keys cannot give "º".
void identidad(Ingreso *v, const QString &periodo, const QString &legajo, const QString &cuil, const QString &escuela)
{
    control<QLineEdit>(v, QStringLiteral("periodo"))->setText(periodo);
    control<QLineEdit>(v, QStringLiteral("legajo"))->setText(legajo);
    control<QLineEdit>(v, QStringLiteral("cuil"))->setText(cuil);
    control<QLineEdit>(v, QStringLiteral("escuela"))->setText(escuela);
}

// The worked example with all four given.
void conidentidad(Ingreso *v)
{
    asesor(v);
    identidad(v, QStringLiteral("03/2010"), QStringLiteral("4711"), QStringLiteral("20-12345678-6"),
              QStringLiteral("Escuela N.º 12"));
}

// Hours are written with a decimal comma ("12,5", "7,25"), as the comma number format used by
// calcularventana reads them.
void horasmedio(Ingreso *v)
{
    nombre(v, QStringLiteral("Juan Gómez"));
    pulsar(v, QStringLiteral("horasmedio"));
    escribir(v, QStringLiteral("numerohorasmed"), QStringLiteral("12,5"));
    escribir(v, QStringLiteral("numhorascod06"), QStringLiteral("12"));
    escribir(v, QStringLiteral("numhorasincen"), QStringLiteral("7,25"));
    escribir(v, QStringLiteral("numhorascod113"), QStringLiteral("3"));
    pulsar(v, QStringLiteral("Option7"));
    elegir(control<QComboBox>(v, QStringLiteral("zona")), QStringLiteral("Desfavorable"));
    pulsar(v, QStringLiteral("hijos"));
    escribir(v, QStringLiteral("cantidadhijos"), QStringLiteral("4"));
    pulsar(v, QStringLiteral("Osplad"));
}

// No name is set, so the teacher's name is saved and written empty.
void horassuperior(Ingreso *v)
{
    pulsar(v, QStringLiteral("horassup"));
    escribir(v, QStringLiteral("numerohorassup"), QStringLiteral("40"));
    escribir(v, QStringLiteral("numhorascod06"), QStringLiteral("20"));
    escribir(v, QStringLiteral("numhorasincen"), QStringLiteral("30"));
    escribir(v, QStringLiteral("numhorascod113"), QStringLiteral("30"));
    pulsar(v, QStringLiteral("Option10"));
    pulsar(v, QStringLiteral("SIDEP"));
}

// Numbers use a decimal comma, and the date callback always returns "F", so the receipt does not
// depend on the day the test runs; sinfecha puts the same "F" into liquidar's output.
calculo::resultadocalculo calcularventana(Ingreso *v)
{
    return calculo::calcular(v->datosingreso(), calculo::formatonumeros{','}, [] { return std::string("F"); });
}

// The receipt as liquidar writes it in JSON for a one-line file, from the window's own data.
QByteArray recibojson(Ingreso *v)
{
    // volcado is built with nullptr and gathers its output in memory; reunido() then holds the
    // whole JSON text, and 1 stands as the line of a one-line file.
    const calculo::resultadocalculo r = calcularventana(v);
    liquidar::volcado salida(nullptr);
    liquidar::agregarrecibojson(salida, 1, v->datosingreso(), r.rec);
    return QByteArray(salida.reunido().data(), static_cast<qsizetype>(salida.reunido().size()));
}

QByteArray sinfecha(QByteArray json)
{
    // Every "fecha" value becomes "F"; for example "fecha": "anything" turns into "fecha": "F".
    // The pattern needs exactly one space after the colon, as the JSON is written.
    return QString::fromUtf8(json)
        .replace(QRegularExpression(QStringLiteral("\"fecha\": \"[^\"]*\"")), QStringLiteral("\"fecha\": \"F\""))
        .toUtf8();
}

bool escribirarchivo(const QString &ruta, const QByteArray &contenido)
{
    QFile f(ruta);
    // True only if the file opened and every byte was written; a short write counts as failure.
    return f.open(QIODevice::WriteOnly) && f.write(contenido) == contenido.size();
}

QByteArray leerarchivo(const QString &ruta)
{
    QFile f(ruta);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The entries that differ, one a line, to say what a comparison found.
QString diferencias(const QMap<QString, QString> &a, const QMap<QString, QString> &b)
{
    // The first pass lists keys of a whose value differs in b; value() gives an empty string for a
    // key b lacks, so that shows as «x» / «». The second pass lists keys found only in b as
    // "falta".
    QStringList d;
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (b.value(it.key()) != it.value()) {
            d << it.key() + QStringLiteral(": «") + it.value() + QStringLiteral("» / «") + b.value(it.key()) + QStringLiteral("»");
        }
    }
    for (auto it = b.begin(); it != b.end(); ++it) {
        if (!a.contains(it.key())) {
            d << it.key() + QStringLiteral(": falta");
        }
    }
    return d.join(QLatin1Char('\n'));
}

}  // namespace

// The declaration lets std::function travel through a QTest data column and QFETCH.
Q_DECLARE_METATYPE(preparacion)

class PruebaArchivos : public QObject {
    Q_OBJECT

private:
    // One temporary directory serves the whole run and is removed with the object; tests reuse
    // file names inside it, so each test writes its own file before reading it.
    QTemporaryDir carpeta;

    // The same rows feed guardaryabrir and liquidardaelmismorecibo; the last one leaves every
    // control as reiniciar left it.
    void casos()
    {
        QTest::addColumn<preparacion>("preparar");
        QTest::newRow("cargo del ejemplo") << preparacion(asesor);
        QTest::newRow("cargo con período, legajo, CUIL y escuela") << preparacion(conidentidad);
        QTest::newRow("cargo con todo marcado") << preparacion(todomarcado);
        QTest::newRow("horas de nivel medio") << preparacion(horasmedio);
        QTest::newRow("horas de nivel superior") << preparacion(horassuperior);
        QTest::newRow("nada elegido") << preparacion([](Ingreso *) {});
    }

private slots:
    void initTestCase()
    {
        preparar();
        QVERIFY(carpeta.isValid());
    }
    // Every test starts from the reset windows; the tests here fetch the data entry window through
    // ventanas::ingreso().
    void init() { reiniciar(); }

    void guardaryabrir_data() { casos(); }
    void guardaryabrir()
    {
        QFETCH(preparacion, preparar);
        Ingreso *v = ventanas::ingreso();
        PASO(preparar(v));
        const QMap<QString, QString> antes = estado();
        const calculo::resultadocalculo reciboantes = calcularventana(v);

        const QString ruta = carpeta.filePath(QStringLiteral("docente.json"));
        // The next file dialog is answered with this path instead of asking; mostrados() then
        // lists the titles shown, so exactly one title means no error message followed the save.
        avisos::proximoarchivo(ruta);
        v->Guardar_Click();
        QVERIFY2(QFile::exists(ruta), "no se guardó nada");
        QCOMPARE(avisos::mostrados(), QStringList{QStringLiteral("Guardar datos")});

        // The window reiniciar returns is used from here on, so nothing typed before the reset can
        // be read back by mistake.
        v = reiniciar();
        avisos::proximoarchivo(ruta);
        v->Abrir_Click();
        QCOMPARE(avisos::mostrados(), QStringList{QStringLiteral("Abrir datos")});
        // Every named control of both windows must look as before; on a mismatch the differing
        // keys are printed.
        QVERIFY2(estado() == antes, qPrintable(diferencias(antes, estado())));
        const calculo::resultadocalculo despues = calcularventana(v);
        // Besides the screen, the reopened data must compute the same result, receipt grid and
        // header.
        QCOMPARE(despues.resultado, reciboantes.resultado);
        QVERIFY(despues.rec.grilla == reciboantes.rec.grilla);
        QVERIFY(despues.rec.cabecera == reciboantes.rec.cabecera);
    }

    // The amounts of the official receipt typed in the comparison are saved
    // with the teacher (key "cobrado", as liquidar reads it) and come back
    // into the comparison's boxes.
    void cobradoguardado()
    {
        Ingreso *v = ventanas::ingreso();
        asesor(v);
        Comparacion *c = ventanas::haberes()->comparacion();
        // The comparison receives the window's receipt before its boxes are looked up and typed
        // into.
        c->ponerrecibo(calcularventana(v).rec);
        QTest::keyClicks(c->findChild<QLineEdit *>(QStringLiteral("cobrado_010")), QStringLiteral("786,66"));
        QTest::keyClicks(c->findChild<QLineEdit *>(QStringLiteral("cobrado_liquido")), QStringLiteral("3257,02"));
        const QString ruta = carpeta.filePath(QStringLiteral("cobrado.json"));
        avisos::proximoarchivo(ruta);
        v->Guardar_Click();
        // Only the boxes typed into are saved, under "cobrado", as the last key of the object,
        // followed by one newline.
        QVERIFY2(leerarchivo(ruta).endsWith(R"("cobrado": {"010": "786,66", "liquido": "3257,02"}})" "\n"),
                 leerarchivo(ruta).constData());

        // liquidar compares the saved file as the window did.
        QProcess p;
        // LIQUIDAR_PROGRAMA names the program to run; its output must carry a mismatch line with
        // difference -10.0016 and "coincide": false.
        p.start(QStringLiteral(LIQUIDAR_PROGRAMA), {QStringLiteral("--locale"), QStringLiteral("es_AR"), ruta});
        QVERIFY(p.waitForFinished(30000));
        QVERIFY(p.readAllStandardOutput().contains(R"("diferencia": -10.0016, "coincide": false})"));

        v = reiniciar();
        avisos::proximoarchivo(ruta);
        v->Abrir_Click();
        // The reopened amounts come back as code and text pairs, in the order they were saved.
        const std::vector<calculo::montocobrado> esperados{{"010", "786,66"}, {"liquido", "3257,02"}};
        QVERIFY(ventanas::haberes()->cobrado() == esperados);
        c = ventanas::haberes()->comparacion();
        c->ponerrecibo(calcularventana(v).rec);
        QCOMPARE(c->findChild<QLineEdit *>(QStringLiteral("cobrado_010"))->text(), QStringLiteral("786,66"));
        // A concept with no saved amount keeps an empty box.
        QCOMPARE(c->findChild<QLineEdit *>(QStringLiteral("cobrado_001"))->text(), QString());

        // A teacher saved without amounts empties the comparison.
        const QString otra = carpeta.filePath(QStringLiteral("sincobrado.json"));
        // A file with only the name is valid; opening it leaves no amount of the earlier file
        // behind.
        QVERIFY(escribirarchivo(otra, R"({"docente": "Eva"})"));
        avisos::proximoarchivo(otra);
        v->Abrir_Click();
        QVERIFY(ventanas::haberes()->cobrado().empty());
    }

    // The four identity boxes come back as they were typed; the receipt's
    // header shows them as the receipt writes them.
    void identidadguardada_data()
    {
        QTest::addColumn<QStringList>("cajas");   // periodo, legajo, cuil, escuela
        QTest::addColumn<QByteArray>("final");    // how the saved object ends
        QTest::addColumn<QString>("titulo");      // of the receipt frame
        QTest::addColumn<QString>("linea");       // under the heading; empty: not shown
        // All four written in the usual form: saved unchanged, the period goes into the frame
        // title, the other three into the identity line.
        QTest::newRow("las cuatro")
            << QStringList{"03/2010", "4711", "20-12345678-6", "Escuela N.º 12"}
            << QByteArray("\"Seguro3011\": false, \"periodo\": \"03/2010\", \"legajo\": \"4711\", "
                          "\"cuil\": \"20-12345678-6\", \"escuela\": \"Escuela N.º 12\"}")
            << QStringLiteral("Recibo de haberes · Período 03/2010")
            << QStringLiteral("Legajo: 4711    CUIL: 20-12345678-6    Escuela: Escuela N.º 12");
        // Saved exactly as typed, spaces and missing dashes kept, while the header writes "3/2010"
        // as "03/2010", " 4711 " as "4711" and "20123456786" as "20-12345678-6"; the empty school
        // leaves the school out of both the file and the line.
        QTest::newRow("como se tipean")
            << QStringList{"3/2010", " 4711 ", "20123456786", ""}
            << QByteArray("\"Seguro3011\": false, \"periodo\": \"3/2010\", \"legajo\": \" 4711 \", "
                          "\"cuil\": \"20123456786\"}")
            << QStringLiteral("Recibo de haberes · Período 03/2010")
            << QStringLiteral("Legajo: 4711    CUIL: 20-12345678-6");
        // The quotes are escaped with backslashes in the file; with no period the title stays
        // plain, and the line holds only the school.
        QTest::newRow("solo la escuela, con comillas")
            << QStringList{"", "", "", "Escuela \"Belgrano\""}
            << QByteArray("\"Seguro3011\": false, \"escuela\": \"Escuela \\\"Belgrano\\\"\"}")
            << QStringLiteral("Recibo de haberes") << QStringLiteral("Escuela: Escuela \"Belgrano\"");
        // No identity key follows "Seguro3011", and an empty expected line means the label is
        // hidden.
        QTest::newRow("ninguna") << QStringList{"", "", "", ""} << QByteArray("\"Seguro3011\": false}")
                                 << QStringLiteral("Recibo de haberes") << QString();
    }
    void identidadguardada()
    {
        QFETCH(QStringList, cajas);
        QFETCH(QByteArray, final);
        QFETCH(QString, titulo);
        QFETCH(QString, linea);
        const QStringList nombres{QStringLiteral("periodo"), QStringLiteral("legajo"), QStringLiteral("cuil"),
                                  QStringLiteral("escuela")};
        Ingreso *v = ventanas::ingreso();
        PASO(asesor(v));
        PASO(identidad(v, cajas.at(0), cajas.at(1), cajas.at(2), cajas.at(3)));
        const QString ruta = carpeta.filePath(QStringLiteral("identidad.json"));
        avisos::proximoarchivo(ruta);
        v->Guardar_Click();
        // Empty boxes leave their keys out of the file, so the end of the object tells which were
        // saved.
        QVERIFY2(leerarchivo(ruta).endsWith(final + '\n'), leerarchivo(ruta).constData());

        // The reset must empty the four boxes, so finding the typed texts afterwards proves that
        // opening restored them.
        v = reiniciar();
        for (const QString &n : nombres) {
            QCOMPARE(texto(v, n), QString());
        }
        avisos::proximoarchivo(ruta);
        v->Abrir_Click();
        QCOMPARE(avisos::mostrados(), QStringList{QStringLiteral("Abrir datos")});
        for (qsizetype i = 0; i < nombres.size(); ++i) {
            QCOMPARE(texto(v, nombres.at(i)), cajas.at(i));
        }
        // "Command1" of the data entry window is "Calcular", which shows the receipt window.
        pulsar(v, QStringLiteral("Command1"));
        Haberes *h = ventanas::haberes();
        QVERIFY(h->isVisible());
        QCOMPARE(control<QGroupBox>(h, QStringLiteral("sosten"))->title(), titulo);
        auto *l = control<QLabel>(h, QStringLiteral("identidad"));
        // The identity label is shown only when there is a line to show.
        QCOMPARE(l->isVisibleTo(h), !linea.isEmpty());
        if (!linea.isEmpty()) {
            QCOMPARE(l->text(), linea);
        }
        // The identity boxes change no amount: every row gives the same net total.
        QCOMPARE(texto(h, QStringLiteral("liquido")), QStringLiteral("$ 3257,0219"));
    }

    // The saved file through liquidar gives, byte for byte, the receipt of the window.
    void liquidardaelmismorecibo_data() { casos(); }
    void liquidardaelmismorecibo()
    {
        QFETCH(preparacion, preparar);
        Ingreso *v = ventanas::ingreso();
        PASO(preparar(v));
        // The "nada elegido" row has no basis to compute and so no receipt to compare.
        if (!calcularventana(v).ok()) {
            QSKIP("sin base de cálculo no hay recibo");
        }
        const QString ruta = carpeta.filePath(QStringLiteral("liquidar.json"));
        avisos::proximoarchivo(ruta);
        v->Guardar_Click();

        QProcess liquidar;
        QProcessEnvironment entorno;
        // A fresh QProcessEnvironment replaces the whole environment, so liquidar runs with
        // LC_ALL=C.UTF-8 alone and its output depends only on the "--locale es_AR" argument.
        entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        liquidar.setProcessEnvironment(entorno);
        liquidar.start(QStringLiteral(LIQUIDAR_PROGRAMA),
                       {QStringLiteral("--locale"), QStringLiteral("es_AR"), QStringLiteral("--formato"),
                        QStringLiteral("json"), ruta});
        QVERIFY(liquidar.waitForFinished(30000));
        QCOMPARE(liquidar.exitCode(), 0);
        // Both outputs have their dates replaced before the byte comparison.
        QCOMPARE(sinfecha(liquidar.readAllStandardOutput()), sinfecha(recibojson(v)));

        // And that is what the receipt window shows.
        pulsar(v, QStringLiteral("Command1"));
        Haberes *h = ventanas::haberes();
        const QJsonObject recibo = QJsonDocument::fromJson(recibojson(v)).object();
        // The net total in the receipt window is the same text as totales.liquido in the JSON
        // receipt.
        QCOMPARE(texto(h, QStringLiteral("liquido")), recibo[QStringLiteral("totales")][QStringLiteral("liquido")].toString());
    }

    // "Agregar a la planilla" adds one line each time; liquidar reads every one.
    void planillajsonl()
    {
        Ingreso *v = ventanas::ingreso();
        PASO(asesor(v));
        const QString ruta = carpeta.filePath(QStringLiteral("planilla.jsonl"));
        // The file is removed so the two clicks start from nothing.
        QFile::remove(ruta);
        avisos::proximoarchivo(ruta);
        v->Planilla_Click();
        avisos::proximoarchivo(ruta);
        v->Planilla_Click();
        // Two lines, each ending in a newline, split into three parts, the last empty.
        const QList<QByteArray> lineas = leerarchivo(ruta).split('\n');
        QCOMPARE(lineas.size(), 3);
        QCOMPARE(lineas.at(0), lineas.at(1));
        QVERIFY(lineas.at(2).isEmpty());
        // Each line is the same JSON the save writes, on one line.
        QCOMPARE(lineas.at(0), datosguardados::escribirjson(v->datosingreso()));
    }

    // A CSV staff file gets a row in the order and with the separator of its header.
    void planillacsv_data()
    {
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QByteArray>("despues");
        // The header's own order and separator decide the row; the name holding ";" is quoted,
        // options are 1 or 0, zona reads -1, and the row ends in CRLF.
        QTest::newRow("punto y coma") << QByteArray("docente;codigocargo;basecalculo;antiguedad;Iosper;zona\r\n")
                                      << QByteArray("docente;codigocargo;basecalculo;antiguedad;Iosper;zona\r\n"
                                                    "\"Pérez; Ana\";604;cargo;4;1;-1\r\n");
        // A header without a final line break gets one before the row; with "," as separator the
        // name with ";" needs no quotes.
        QTest::newRow("coma, sin salto al final") << QByteArray("docente,APORTEJUB,conyuge")
                                                  << QByteArray("docente,APORTEJUB,conyuge\r\n"
                                                                "Pérez; Ana,1,0\r\n");
        // Identity columns are filled wherever the header puts them.
        QTest::newRow("con período, legajo, CUIL y escuela")
            << QByteArray("docente;cuil;basecalculo;codigocargo;escuela;legajo;periodo\r\n")
            << QByteArray("docente;cuil;basecalculo;codigocargo;escuela;legajo;periodo\r\n"
                          "\"Pérez; Ana\";20-12345678-6;cargo;604;Escuela N.º 12;4711;03/2010\r\n");
    }
    void planillacsv()
    {
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, despues);
        Ingreso *v = ventanas::ingreso();
        PASO(conidentidad(v));
        PASO(nombre(v, QStringLiteral("Pérez; Ana")));
        const QString ruta = carpeta.filePath(QStringLiteral("planilla.csv"));
        QVERIFY(escribirarchivo(ruta, antes));
        avisos::proximoarchivo(ruta);
        v->Planilla_Click();
        QCOMPARE(leerarchivo(ruta), despues);
        // Only the file dialog's title was shown: no error message.
        QVERIFY(avisos::mostrados() == QStringList{QStringLiteral("Agregar a la planilla")});
    }

    // A new file gets the program's own header, separated by semicolons, before the first row.
    void planillacsvnueva()
    {
        Ingreso *v = ventanas::ingreso();
        PASO(horassuperior(v));
        const QString ruta = carpeta.filePath(QStringLiteral("nueva.csv"));
        QFile::remove(ruta);
        avisos::proximoarchivo(ruta);
        v->Planilla_Click();
        const QList<QByteArray> filas = leerarchivo(ruta).split('\n');
        QCOMPARE(filas.size(), 3);
        QVERIFY(filas.at(0).startsWith("docente;basecalculo;codigocargo;punbas;"));
        // The identity columns are there for the rows to come, empty in this one.
        QVERIFY(filas.at(0).endsWith(";Seguro3011;periodo;legajo;cuil;escuela\r"));
        // The row starts with an empty name, as horassuperior sets none, and ends with the four
        // empty identity cells.
        QCOMPARE(filas.at(1), QByteArray(";horassup;;;;;;;;0;40;20;30;30;10;1;-1;0;0;0;0;0;0;0;0;0;0;0;0;1;0;0;;;;\r"));
    }

    // Names that begin as a formula does go into a CSV staff file marked as
    // text: another program (Python's csv module) reads no cell that a
    // spreadsheet would run, and liquidar reads back the same teachers, so
    // the same receipts as their saved JSON.
    void planillacsvsinformulas()
    {
        Ingreso *v = ventanas::ingreso();
        PASO(asesor(v));
        const QString ruta = carpeta.filePath(QStringLiteral("formulas.csv"));
        QVERIFY(escribirarchivo(ruta, "docente;basecalculo;codigocargo;antiguedad;Iosper;APORTEJUB;zona;escuela\r\n"));
        // Names beginning with "=", "+", "-" and "@", a lone "-", and a plain name; each also goes
        // into the school, a second text column.
        const QStringList nombres = {QStringLiteral("=HYPERLINK(\"http://ejemplo\";\"Ana\")"), QStringLiteral("+Ana"),
                                     QStringLiteral("-"), QStringLiteral("-Bea"), QStringLiteral("@SUM(A1:A9)"),
                                     QStringLiteral("Luis")};
        QByteArray json;
        for (const QString &n : nombres) {
            PASO(nombre(v, n));
            control<QLineEdit>(v, QStringLiteral("escuela"))->setText(n);
            avisos::proximoarchivo(ruta);
            v->Planilla_Click();
            // The same teachers as JSON lines, for liquidar to read from its standard input.
            json += datosguardados::escribirjson(v->datosingreso()) + '\n';
        }
        const QList<QByteArray> filas = leerarchivo(ruta).split('\n');
        // The header, six rows and the empty part after the last newline make eight.
        QCOMPARE(filas.size(), 8);
        // The cell gets a leading apostrophe and, holding quotes and ";", is quoted with its
        // quotes doubled.
        QCOMPARE(filas.at(1), QByteArray("\"'=HYPERLINK(\"\"http://ejemplo\"\";\"\"Ana\"\")\";cargo;604;4;1;1;-1;"
                                         "\"'=HYPERLINK(\"\"http://ejemplo\"\";\"\"Ana\"\")\"\r"));
        // Even a lone "-" is marked, while the number -1 in zona is not.
        QCOMPARE(filas.at(3), QByteArray("'-;cargo;604;4;1;1;-1;'-\r"));
        // A name that does not start like a formula is written unchanged.
        QCOMPARE(filas.at(6), QByteArray("Luis;cargo;604;4;1;1;-1;Luis\r"));

        QProcess python;
        // The script prints every cell starting with "=", "+", "-", "@", a tab or a carriage
        // return unless the whole cell is a number such as "-1"; an empty output means no cell
        // would run.
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QStringLiteral(R"(import csv, re, sys
numero = re.compile(r"[+-]?(\d+[.,]?\d*|[.,]\d+)$")
with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    for fila in csv.reader(f, delimiter=";"):
        for celda in fila:
            if celda[:1] in ("=", "+", "-", "@", "\t", "\r") and not numero.match(celda):
                print(repr(celda)))"),
                      ruta});
        QVERIFY(python.waitForFinished(30000));
        QCOMPARE(python.exitCode(), 0);
        QCOMPARE(python.readAllStandardOutput(), QByteArray());

        // liquidar gets its extra arguments and, on standard input, entrada; closing the write
        // channel ends that input. The environment holds LC_ALL alone, as in
        // liquidardaelmismorecibo.
        const auto recibos = [](const QStringList &argumentos, const QByteArray &entrada) {
            QProcess liquidar;
            QProcessEnvironment entorno;
            entorno.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
            liquidar.setProcessEnvironment(entorno);
            liquidar.start(QStringLiteral(LIQUIDAR_PROGRAMA), QStringList{QStringLiteral("--locale"), QStringLiteral("es_AR"),
                                                                          QStringLiteral("--formato"), QStringLiteral("json")} +
                                                                  argumentos);
            liquidar.write(entrada);
            liquidar.closeWriteChannel();
            liquidar.waitForFinished(30000);
            // Without the line numbers: row 2 of the table is line 1 of the JSON.
            return QString::fromUtf8(sinfecha(liquidar.readAllStandardOutput())).replace(QRegularExpression(QStringLiteral("\"linea\": \\d+")), QString());
        };
        // The CSV passed as a file argument and the JSON lines passed on input must give the same
        // six receipts.
        const QString desdecsv = recibos({ruta}, {});
        QCOMPARE(desdecsv.count(QStringLiteral("\"docente\"")), 6);
        QCOMPARE(desdecsv, recibos({}, json));
        // The lone "-" comes back as "-", without the apostrophe the CSV cell holds.
        QVERIFY(desdecsv.contains(QStringLiteral("\"docente\": \"-\", ")));
    }

    // A file that is not data: a message naming what is wrong, nothing changed.
    void archivomalo_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("mensaje");
        // Each message only has to appear inside the second notice; the first is the file dialog's
        // title.
        QTest::newRow("no es JSON") << QByteArray("docente: Ana\n")
                                    << QStringLiteral("no tiene datos válidos: hay un valor que no es JSON (en el carácter 1)");
        QTest::newRow("cortado") << QByteArray("{\"docente\": \"Ana\", \"basecalculo\": \"car")
                                 << QStringLiteral("no tiene datos válidos: un texto entre comillas no se cierra");
        // A saved file holds one object; a second one after it is rejected.
        QTest::newRow("dos objetos") << QByteArray("{\"docente\": \"Ana\"}\n{\"docente\": \"Luis\"}\n")
                                     << QStringLiteral("sobra algo después del objeto");
        QTest::newRow("vacío") << QByteArray() << QStringLiteral("no tiene datos válidos");
        QTest::newRow("no es un objeto") << QByteArray("[\"docente\"]") << QStringLiteral("objeto JSON");
        QTest::newRow("clave desconocida") << QByteArray("{\"docente\": \"Ana\", \"sueldo\": \"1000\"}")
                                           << QStringLiteral("«sueldo» no es un dato conocido");
        QTest::newRow("tipo equivocado") << QByteArray("{\"Iosper\": \"sí\"}") << QStringLiteral("«Iosper»: debe ser true o false");
        QTest::newRow("texto como número") << QByteArray("{\"cantkm\": 100}")
                                           << QStringLiteral("«cantkm»: debe ser un texto entre comillas");
        QTest::newRow("CUIL como número") << QByteArray("{\"cuil\": 20123456786}")
                                          << QStringLiteral("«cuil»: debe ser un texto entre comillas");
        // A code is checked against the catalogue: 6040 has one digit too many.
        QTest::newRow("código desconocido") << QByteArray("{\"basecalculo\": \"cargo\", \"codigocargo\": \"6040\"}")
                                            << QStringLiteral("«codigocargo»: «6040» no es un código del catálogo");
        // Seniority must be a whole number from 1 to 12; 13 is just past the range.
        QTest::newRow("antigüedad fuera de rango") << QByteArray("{\"antiguedad\": 13}")
                                                   << QStringLiteral("«antiguedad»: debe ser un número entero de 1 a 12");
        QTest::newRow("zona con decimales") << QByteArray("{\"zona\": 1.5}") << QStringLiteral("«zona»: debe ser");
        QTest::newRow("base desconocida") << QByteArray("{\"basecalculo\": \"horas\"}")
                                          << QStringLiteral("«basecalculo»: debe ser");
    }
    void archivomalo()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, mensaje);
        Ingreso *v = ventanas::ingreso();
        PASO(todomarcado(v));
        const QMap<QString, QString> antes = estado();
        const QString ruta = carpeta.filePath(QStringLiteral("malo.json"));
        QVERIFY(escribirarchivo(ruta, contenido));
        avisos::proximoarchivo(ruta);
        v->Abrir_Click();
        // Two notices: the file dialog's title, then the message naming the fault.
        QCOMPARE(avisos::mostrados().size(), 2);
        QVERIFY2(avisos::mostrados().at(1).contains(mensaje), qPrintable(avisos::mostrados().at(1)));
        QVERIFY2(estado() == antes, qPrintable(diferencias(antes, estado())));
    }

    void archivoquenoexiste()
    {
        Ingreso *v = ventanas::ingreso();
        PASO(asesor(v));
        const QMap<QString, QString> antes = estado();
        avisos::proximoarchivo(carpeta.filePath(QStringLiteral("no-existe.json")));
        v->Abrir_Click();
        QCOMPARE(avisos::mostrados().size(), 2);
        QVERIFY(avisos::mostrados().at(1).startsWith(QStringLiteral("No se pudo abrir")));
        QVERIFY2(estado() == antes, qPrintable(diferencias(antes, estado())));
    }

    // Saving where no file can be written says so and leaves nothing behind.
    void guardarsinpoder()
    {
        Ingreso *v = ventanas::ingreso();
        PASO(asesor(v));
        // The folder does not exist, so the save fails and must not create the file.
        const QString ruta = carpeta.filePath(QStringLiteral("no-hay-carpeta/docente.json"));
        avisos::proximoarchivo(ruta);
        v->Guardar_Click();
        QCOMPARE(avisos::mostrados().size(), 2);
        QVERIFY(avisos::mostrados().at(1).startsWith(QStringLiteral("No se pudo guardar")));
        QVERIFY(!QFile::exists(ruta));
    }

    // A file that cannot be replaced keeps what it held, whole.
    void guardarsobreunoquenosepuedereemplazar()
    {
        Ingreso *v = ventanas::ingreso();
        PASO(asesor(v));
        const QString dentro = carpeta.filePath(QStringLiteral("solo-lectura"));
        QVERIFY(QDir().mkpath(dentro));
        const QString ruta = dentro + QStringLiteral("/docente.json");
        const QByteArray antes("{\"docente\": \"Luis\"}\n");
        QVERIFY(escribirarchivo(ruta, antes));
        // Only read and enter permission remain on the folder, so no file in it can be created or
        // replaced.
        QFile::setPermissions(dentro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // A user who can still write there, such as root, cannot test this: permissions are
        // restored before skipping so the temporary folder can be removed.
        if (QFileInfo(dentro).isWritable()) {
            QFile::setPermissions(dentro, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("este usuario escribe aun en una carpeta de solo lectura");
        }
        avisos::proximoarchivo(ruta);
        v->Guardar_Click();
        // Permissions are restored right after the save and before any check, because a failing
        // QCOMPARE returns at once and would leave a folder that cannot be removed.
        QFile::setPermissions(dentro, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(avisos::mostrados().size(), 2);
        QVERIFY(avisos::mostrados().at(1).startsWith(QStringLiteral("No se pudo guardar")));
        QCOMPARE(leerarchivo(ruta), antes);
        // Hidden files are listed too, so a partly written file left beside the old one would fail
        // the test.
        QCOMPARE(QDir(dentro).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("docente.json")});
    }

    // "Guardar la página para los docentes" copies the installed page byte
    // for byte (its scripts are allowed by their hashes) where the user
    // chooses; without a page installed it says so and asks for no file.
    void guardarpagina_data()
    {
        QTest::addColumn<bool>("instalada");
        QTest::addColumn<QString>("elegido");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("instalada, nombre con .html") << true << "docentes.html" << "docentes.html";
        QTest::newRow("instalada, nombre sin sufijo") << true << "para-la-escuela" << "para-la-escuela.html";
        QTest::newRow("instalada, reemplaza una copia vieja") << true << "vieja.html" << "vieja.html";
        QTest::newRow("instalada, diálogo cancelado") << true << "" << "";
        QTest::newRow("no instalada") << false << "docentes.html" << "";
    }
    void guardarpagina()
    {
        QFETCH(bool, instalada);
        QFETCH(QString, elegido);
        QFETCH(QString, guardado);
        QTemporaryDir datos;
        QVERIFY(datos.isValid());
        // Bytes a text copy or a re-encoding would change.
        const QByteArray pagina("<!DOCTYPE html>\r\n<title>Haberes</title>\n\xc3\xb1 \x00\xff fin\n", 50);
        if (instalada) {
            // The page is placed at haberes/haberes.html under the folder the next lines make a
            // data directory.
            QVERIFY(QDir(datos.path()).mkpath(QStringLiteral("haberes")));
            QVERIFY(escribirarchivo(datos.filePath(QStringLiteral("haberes/haberes.html")), pagina));
        }
        // The XDG variables steer where Qt's standard paths look for data on Linux: XDG_DATA_DIRS
        // points at the temporary folder, and XDG_DATA_HOME at a subfolder never created, so an
        // installed page elsewhere is not found. Both are put back after the click.
        const QByteArray dirsantes = qgetenv("XDG_DATA_DIRS");
        const QByteArray casaantes = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_DIRS", QFile::encodeName(datos.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(datos.filePath(QStringLiteral("casa"))));
        QTemporaryDir destino;
        // An older file with other content must be replaced whole.
        if (elegido == QLatin1String("vieja.html")) {
            QVERIFY(escribirarchivo(destino.filePath(elegido), QByteArray("una copia de otro mes")));
        }
        // An empty path answers the dialog as cancelled.
        avisos::proximoarchivo(elegido.isEmpty() ? QString() : destino.filePath(elegido));
        Ingreso *v = ventanas::ingreso();
        // The button itself is clicked, so its connection to the action is tested as well.
        QTest::mouseClick(control<QPushButton>(v, QStringLiteral("GuardarPagina")), Qt::LeftButton);
        qputenv("XDG_DATA_DIRS", dirsantes);
        qputenv("XDG_DATA_HOME", casaantes);
        // Without a page no file was asked for: the answer prepared is not
        // left for the next dialog.
        avisos::proximoarchivo(QString());

        const QString titulo = QStringLiteral("Guardar la página para los docentes");
        if (instalada) {
            QCOMPARE(avisos::mostrados(), QStringList{titulo});
        } else {
            QCOMPARE(avisos::mostrados().size(), 1);
            QVERIFY2(avisos::mostrados().first().contains(QStringLiteral("no está instalada")),
                     qPrintable(avisos::mostrados().first()));
        }
        // The target folder holds the saved file only, or nothing when none was expected.
        const QStringList esperados = guardado.isEmpty() ? QStringList{} : QStringList{guardado};
        QCOMPARE(QDir(destino.path()).entryList(QDir::Files | QDir::Hidden), esperados);
        if (!guardado.isEmpty()) {
            // The copy must match the installed page byte for byte.
            QCOMPARE(leerarchivo(destino.filePath(guardado)), pagina);
        }
    }

    // Cancelling the file dialog does nothing.
    void cancelar()
    {
        Ingreso *v = ventanas::ingreso();
        PASO(asesor(v));
        const QMap<QString, QString> antes = estado();
        // No path is queued, so each of the three file dialogs is answered as cancelled; only
        // their titles are recorded and no control changes.
        v->Abrir_Click();
        v->Guardar_Click();
        v->Planilla_Click();
        QCOMPARE(avisos::mostrados().size(), 3);
        QVERIFY2(estado() == antes, qPrintable(diferencias(antes, estado())));
    }

    // Ctrl+S and Ctrl+O reach the same actions.
    void atajos()
    {
        Ingreso *v = ventanas::ingreso();
        PASO(asesor(v));
        // The window is activated so the key presses reach its shortcuts; with no path queued both
        // dialogs are cancelled, leaving only their titles in order.
        v->activateWindow();
        QTest::keyClick(v, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(v, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(avisos::mostrados(), (QStringList{QStringLiteral("Guardar datos"), QStringLiteral("Abrir datos")}));
    }
};

// QTEST_MAIN builds the application and runs the private slots in order: initTestCase once, init
// before each test.
QTEST_MAIN(PruebaArchivos)
#include "prueba_archivos.moc"
