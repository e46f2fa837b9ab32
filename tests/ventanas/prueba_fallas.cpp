// What the user may get wrong and what the disk may refuse, through the whole
// program: every bad text in every box the computation reads, the limits of the
// family allowances, and a receipt that cannot be saved. In each case the user
// reads a Spanish message and the receipt already on the screen stays exactly
// as it was.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>

#include "ayuda.h"
#include "calculo/campos.h"

using namespace ayuda;

namespace {

QString campo(std::string_view c) { return QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size())); }

// The boxes of the selection dialog; every other box is on the data entry window.
const QStringList cajasdialogo{QStringLiteral("punbas"), QStringLiteral("compbas"), QStringLiteral("proljor"),
                               QStringLiteral("jorcom"), QStringLiteral("tardif")};

// What a receipt is first computed on.
enum class escenario {
    medio,     // 12 hours at secondary level: a small salary, 180 per child
    superior,  // 10 hours at tertiary level
    cargo604,  // position 604: a middle salary, 136 per child
    cargo808,  // position 808, with comp. básico and full-day points
};

struct cajaleida {
    const char *nombre;
    std::string_view campo;
    escenario base;
    const char *casilla;  // ticked before the receipt, so that the box is read
    const char *bueno;    // its text in the first receipt
};

const cajaleida cajas[] = {
    {"numerohorasmed", calculo::campo::numerohorasmed, escenario::medio, "", "12"},
    {"numerohorassup", calculo::campo::numerohorassup, escenario::superior, "", "10"},
    {"numhorascod06", calculo::campo::numhorascod06, escenario::medio, "", "3"},
    {"numhorasincen", calculo::campo::numhorasincen, escenario::medio, "", "4"},
    {"numhorascod113", calculo::campo::numhorascod113, escenario::medio, "", "5"},
    {"dinasist", calculo::campo::dinasist, escenario::medio, "inasist", "2"},
    {"cantkm", calculo::campo::cantkm, escenario::medio, "transporte", "150"},
    {"cantidadhijos", calculo::campo::cantidadhijos, escenario::medio, "hijos", "2"},
    {"cantidadhijosdisc", calculo::campo::cantidadhijosdisc, escenario::medio, "hijosdisc", "1"},
    {"punbas", calculo::campo::punbas, escenario::cargo808, "", "1942"},
    {"compbas", calculo::campo::compbas, escenario::cargo808, "", "43"},
    {"proljor", calculo::campo::proljor, escenario::cargo808, "", "0"},
    {"jorcom", calculo::campo::jorcom, escenario::cargo808, "", "669"},
    {"tardif", calculo::campo::tardif, escenario::cargo808, "", "0"},
};

const cajaleida &caja(const QString &nombre)
{
    for (const cajaleida &c : cajas) {
        if (nombre == QLatin1String(c.nombre)) {
            return c;
        }
    }
    qFatal("no box %s", qPrintable(nombre));
}

// The text as a message shows it: past 40 characters it is cut and ends in "…".
QString mostrado(const QString &texto) { return texto.size() <= 40 ? texto : texto.left(40) + QStringLiteral("…"); }

// Everything the receipt window shows, control by control: texts, visibility,
// places, the comment and the scroll position.
QStringList estado(const QWidget *h)
{
    QStringList e;
    e << QStringLiteral("visible=%1 enabled=%2").arg(h->isVisible()).arg(h->isEnabled());
    for (const QWidget *w : h->findChildren<QWidget *>()) {
        // Unnamed controls and the scroll areas' own parts are not the receipt's.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        QString texto;
        if (auto *l = qobject_cast<const QLabel *>(w)) {
            texto = l->text();
        } else if (auto *c = qobject_cast<const QLineEdit *>(w)) {
            texto = c->text();
        } else if (auto *p = qobject_cast<const QPlainTextEdit *>(w)) {
            texto = p->toPlainText();
        } else if (auto *b = qobject_cast<const QScrollBar *>(w)) {
            texto = QString::number(b->value());
        }
        const QRect g = w->geometry();
        e << QStringLiteral("%1 %2 %3,%4 %5x%6 «%7»")
                 .arg(w->objectName())
                 .arg(w->isVisibleTo(h))
                 .arg(g.x())
                 .arg(g.y())
                 .arg(g.width())
                 .arg(g.height())
                 .arg(texto);
    }
    e.sort();
    return e;
}

// The same without the date of the calculation.
QStringList estadosinfecha(const QWidget *h)
{
    QStringList e = estado(h);
    e.removeIf([](const QString &s) { return s.startsWith(QLatin1String("Text10 ")); });
    return e;
}

QWidget *ventanallamada(const QString &nombre)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == nombre) {
            return w;
        }
    }
    return nullptr;
}

// The amount of the receipt line `codigo`, or empty when it has none.
QString montolinea(Haberes *h, const QString &codigo)
{
    for (int r = 0; r < 27; ++r) {
        if (control<QLabel>(h, QStringLiteral("cod(%1)").arg(r))->text() == codigo) {
            const QString haber = control<QLabel>(h, QStringLiteral("Label1(%1)").arg(r))->text();
            return haber.isEmpty() ? control<QLabel>(h, QStringLiteral("Label1(%1)").arg(r + 27))->text() : haber;
        }
    }
    return {};
}

}  // namespace

class PruebaFallas : public QObject {
    Q_OBJECT

    Ingreso *ingreso = nullptr;

    // The data entry window in front, as the user brings it back over the receipt.
    void alfrente()
    {
        ventanas::mostrar(ingreso);
        QTRY_COMPARE(QApplication::activeWindow(), ingreso);
    }

    // Types into a box of the data entry window, or of the dialog (opened
    // again with "Cargo" when it is hidden). `punbas` is read-only: the user
    // cannot type into it, so the text is put there directly.
    void poner(const QString &nombre, const QString &valor)
    {
        if (!cajasdialogo.contains(nombre)) {
            PASO(escribir(ingreso, nombre, valor));
            return;
        }
        Advertencia *a = ventanas::advertencia();
        if (!a->isVisible()) {
            PASO(pulsar(ingreso, QStringLiteral("cargo")));
            QVERIFY(QTest::qWaitForWindowExposed(a));
        }
        if (nombre == QLatin1String("punbas")) {
            control<QLineEdit>(a, nombre)->setText(valor);
        } else {
            PASO(escribir(a, nombre, valor));
        }
        // The calculation reads the position as "Listo" confirmed it.
        PASO(pulsar(a, QStringLiteral("Command1")));
    }

    // The basis of a scenario, chosen as the user chooses it.
    void elegirbase(escenario e)
    {
        switch (e) {
            case escenario::medio:
                PASO(pulsar(ingreso, QStringLiteral("horasmedio")));
                PASO(escribir(ingreso, QStringLiteral("numerohorasmed"), QStringLiteral("12")));
                break;
            case escenario::superior:
                PASO(pulsar(ingreso, QStringLiteral("horassup")));
                PASO(escribir(ingreso, QStringLiteral("numerohorassup"), QStringLiteral("10")));
                break;
            case escenario::cargo604:
            case escenario::cargo808: {
                PASO(pulsar(ingreso, QStringLiteral("cargo")));
                Advertencia *a = ventanas::advertencia();
                QVERIFY(QTest::qWaitForWindowExposed(a));
                auto *codcargo = control<QLineEdit>(a, QStringLiteral("codcargo"));
                QTest::mouseClick(codcargo, Qt::LeftButton);
                QTest::keyClicks(codcargo, e == escenario::cargo604 ? QStringLiteral("604") : QStringLiteral("808"));
                PASO(pulsar(a, QStringLiteral("Command1")));
                break;
            }
        }
    }

    // A good receipt: the basis, the boxes ticked and typed, "Calcular".
    void primerrecibo(escenario e, const QStringList &casillas, const QList<QPair<QString, QString>> &textos)
    {
        PASO(escribir(ingreso, QStringLiteral("docente"), QStringLiteral("Ana")));
        PASO(pulsar(ingreso, QStringLiteral("Iosper")));
        PASO(elegirbase(e));
        for (const QString &c : casillas) {
            PASO(pulsar(ingreso, c));
        }
        for (const auto &[nombre, valor] : textos) {
            PASO(poner(nombre, valor));
        }
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        QVERIFY2(avisos::mostrados().isEmpty(), qPrintable(avisos::mostrados().join(u'\n')));
        QVERIFY(ventanas::haberes()->isVisible());
    }

    // Bad texts for every box: none of them is a number.
    static QList<QPair<const char *, QString>> textosmalos()
    {
        return {
            {"empty", QString()},
            {"spaces only", QStringLiteral("   ")},
            {"letters", QStringLiteral("doce")},
            {"12a", QStringLiteral("12a")},
            {"grouping 1.234,5", QStringLiteral("1.234,5")},
            {"exponent 1e3", QStringLiteral("1e3")},
            {"inf", QStringLiteral("inf")},
            {"nan", QStringLiteral("nan")},
            {"two signs --1", QStringLiteral("--1")},
            {"sign alone", QStringLiteral("+")},
            {"hexadecimal 0x10", QStringLiteral("0x10")},
            {"400 digits", QString(400, QLatin1Char('9'))},
        };
    }

    void fila(const char *nombre, const QString &cajamala, const QString &malo, escenario e = escenario::medio,
              const QString &casilla = {}, const QStringList &previas = {})
    {
        const cajaleida &c = caja(cajamala);
        QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(cajamala, QLatin1String(nombre))))
            << cajamala << malo << campo(c.campo) << int(e)
            << (casilla.isEmpty() ? QString::fromLatin1(c.casilla) : casilla) << previas;
    }

private slots:
    void initTestCase() { preparar(); }
    void init() { ingreso = reiniciar(); }

    void datomalo_data()
    {
        QTest::addColumn<QString>("cajamala");
        QTest::addColumn<QString>("malo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("casilla");
        QTest::addColumn<QStringList>("previas");  // "caja=texto" typed before the first receipt

        for (const cajaleida &c : cajas) {
            for (const auto &[nombre, texto] : textosmalos()) {
                fila(nombre, QString::fromLatin1(c.nombre), texto, c.base);
            }
        }
        // Beyond the range of each reading.
        const QString veintecifras(20, QLatin1Char('9'));
        for (const char *c : {"numerohorasmed", "numerohorassup"}) {
            const escenario e = caja(QString::fromLatin1(c)).base;
            fila("20 digits of hours, the amount overflows", QString::fromLatin1(c), veintecifras, e);
            fila("minus 20 digits of hours", QString::fromLatin1(c), QLatin1Char('-') + veintecifras, e);
        }
        fila("16 billion hours, the totals overflow", QStringLiteral("numerohorasmed"),
             QStringLiteral("16000000000000"));
        // Past their caps these two are fixed sums; below zero they have no floor.
        fila("minus 20 digits of hours", QStringLiteral("numhorascod06"), QLatin1Char('-') + veintecifras);
        fila("minus 20 digits of hours", QStringLiteral("numhorascod113"), QLatin1Char('-') + veintecifras);
        for (const char *c : {"cantkm", "punbas", "proljor", "jorcom"}) {
            const escenario e = caja(QString::fromLatin1(c)).base;
            fila("one past 16 bits, 32768", QString::fromLatin1(c), QStringLiteral("32768"), e);
            fila("one below 16 bits, -32769", QString::fromLatin1(c), QStringLiteral("-32769"), e);
            fila("32767,5 rounds to 32768", QString::fromLatin1(c), QStringLiteral("32767,5"), e);
        }
        for (const char *c : {"cantidadhijos", "cantidadhijosdisc"}) {
            fila("one past a byte, 256", QString::fromLatin1(c), QStringLiteral("256"));
            fila("255,5 rounds to 256", QString::fromLatin1(c), QStringLiteral("255,5"));
            fila("below a byte, -1", QString::fromLatin1(c), QStringLiteral("-1"));
        }
        fila("20 digits of points, the amount overflows", QStringLiteral("compbas"), veintecifras, escenario::cargo808);
        fila("20 digits of points, beyond money", QStringLiteral("tardif"), veintecifras, escenario::cargo808);
        // The allowances as 16-bit products: 183 × 180 and 241 × 136 pass 32767.
        fila("183 children at 180 each", QStringLiteral("cantidadhijos"), QStringLiteral("183"), escenario::medio);
        fila("241 children at 136 each", QStringLiteral("cantidadhijos"), QStringLiteral("241"), escenario::cargo604);
        fila("46 children with disability at 720 each", QStringLiteral("cantidadhijosdisc"), QStringLiteral("46"));
        fila("56 children with disability besides 200", QStringLiteral("cantidadhijosdisc"), QStringLiteral("56"),
             escenario::cargo604, QStringLiteral("hijosdisc"),
             {QStringLiteral("hijos"), QStringLiteral("cantidadhijos=200")});
        fila("26 children with disability besides 230, 256 in all", QStringLiteral("cantidadhijosdisc"),
             QStringLiteral("26"), escenario::cargo604, QStringLiteral("hijosdisc"),
             {QStringLiteral("hijos"), QStringLiteral("cantidadhijos=230")});
    }

    // A good receipt is on the screen; the user types a bad text into one box
    // and presses "Calcular": a message names the box and the text, and the
    // receipt stays as it was, in the back. Mending the box gives the same
    // receipt again.
    void datomalo()
    {
        QFETCH(QString, cajamala);
        QFETCH(QString, malo);
        QFETCH(QString, campo);
        QFETCH(int, base);
        QFETCH(QString, casilla);
        QFETCH(QStringList, previas);
        const cajaleida &c = caja(cajamala);

        QStringList casillas;
        QList<QPair<QString, QString>> textos;
        for (const QString &p : previas) {
            if (p.contains(QLatin1Char('='))) {
                textos << qMakePair(p.section(QLatin1Char('='), 0, 0), p.section(QLatin1Char('='), 1));
            } else {
                casillas << p;
            }
        }
        if (!casilla.isEmpty()) {
            casillas << casilla;
        }
        textos << qMakePair(cajamala, QString::fromLatin1(c.bueno));
        PASO(primerrecibo(static_cast<escenario>(base), casillas, textos));
        Haberes *h = ventanas::haberes();
        const QStringList antes = estado(h);
        const QWidget *error = ventanallamada(QStringLiteral("error"));
        QVERIFY(!error || !error->isVisible());

        PASO(alfrente());
        PASO(poner(cajamala, malo));
        // "Listo" of the dialog copies its boxes into the receipt header;
        // "Calcular" itself changes nothing on the receipt.
        const QStringList antesdecalcular = estado(h);
        PASO(pulsar(ingreso, QStringLiteral("Command1")));

        QCOMPARE(avisos::mostrados().size(), 1);
        const QString mensaje = avisos::mostrados().constFirst();
        QVERIFY2(mensaje.contains(QLatin1Char('"') + campo + QLatin1Char('"')), qPrintable(mensaje));
        QVERIFY2(mensaje.contains(QLatin1Char('"') + mostrado(malo) + QLatin1Char('"')), qPrintable(mensaje));
        static const QRegularExpression motivo(QStringLiteral("no es un número|fuera de rango"));
        QVERIFY2(motivo.match(mensaje).hasMatch(), qPrintable(mensaje));
        QVERIFY2(mensaje.size() < 200, qPrintable(mensaje));
        error = ventanallamada(QStringLiteral("error"));
        QVERIFY(!error || !error->isVisible());
        QCOMPARE(estado(h), antesdecalcular);
        // No new receipt came to the front.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), ingreso);

        avisos::limpiar();
        PASO(poner(cajamala, QString::fromLatin1(c.bueno)));
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        QVERIFY2(avisos::mostrados().isEmpty(), qPrintable(avisos::mostrados().join(u'\n')));
        QCOMPARE(estadosinfecha(h), [&] {
            QStringList e = antes;
            e.removeIf([](const QString &s) { return s.startsWith(QLatin1String("Text10 ")); });
            return e;
        }());
    }

    // The counts of children just inside and just beyond the allowances' range,
    // at the rate each salary earns per child.
    void limitesdehijos_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("tramo");  // seniority option clicked first, if any
        QTest::addColumn<QString>("hijos");  // empty: not ticked
        QTest::addColumn<QString>("disc");
        QTest::addColumn<QString>("campomalo");  // empty: a receipt
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("monto");
        const QString h = campo(calculo::campo::cantidadhijos);
        const QString hd = campo(calculo::campo::cantidadhijosdisc);
        const int medio = int(escenario::medio);
        const int c604 = int(escenario::cargo604);
        // 12 hours earn less than 2400: 180 per child.
        QTest::newRow("182 children at 180") << medio << ""
                                             << "182"
                                             << ""
                                             << ""
                                             << "1001"
                                             << "$ 32760";
        QTest::newRow("183 children at 180") << medio << ""
                                             << "183"
                                             << "" << h << ""
                                             << "";
        // Position 604 earns between 2400 and 3600: 136 per child.
        QTest::newRow("240 children at 136") << c604 << ""
                                             << "240"
                                             << ""
                                             << ""
                                             << "1001"
                                             << "$ 32640";
        QTest::newRow("241 children at 136") << c604 << ""
                                             << "241"
                                             << "" << h << ""
                                             << "";
        // With 30 % seniority it earns more than 3600: 91 per child, no count too many.
        QTest::newRow("255 children at 91") << c604 << "Option4"
                                            << "255"
                                            << ""
                                            << ""
                                            << "1001"
                                            << "$ 23205";
        QTest::newRow("45 with disability") << medio << ""
                                            << ""
                                            << "45"
                                            << ""
                                            << "1002"
                                            << "$ 32400";
        QTest::newRow("46 with disability") << medio << ""
                                            << ""
                                            << "46" << hd << ""
                                            << "";
        QTest::newRow("230 and 25, 255 in all") << c604 << ""
                                                << "230"
                                                << "25"
                                                << ""
                                                << "1003"
                                                << "$ 3";
        QTest::newRow("230 and 26, 256 in all") << c604 << ""
                                                << "230"
                                                << "26" << hd << ""
                                                << "";
    }
    void limitesdehijos()
    {
        QFETCH(int, base);
        QFETCH(QString, tramo);
        QFETCH(QString, hijos);
        QFETCH(QString, disc);
        QFETCH(QString, campomalo);
        QFETCH(QString, linea);
        QFETCH(QString, monto);
        if (!tramo.isEmpty()) {
            PASO(pulsar(ingreso, tramo));
        }
        PASO(elegirbase(static_cast<escenario>(base)));
        if (!hijos.isEmpty()) {
            PASO(pulsar(ingreso, QStringLiteral("hijos")));
            PASO(escribir(ingreso, QStringLiteral("cantidadhijos"), hijos));
        }
        if (!disc.isEmpty()) {
            PASO(pulsar(ingreso, QStringLiteral("hijosdisc")));
            PASO(escribir(ingreso, QStringLiteral("cantidadhijosdisc"), disc));
        }
        PASO(pulsar(ingreso, QStringLiteral("Command1")));
        const QWidget *h = ventanallamada(QStringLiteral("Haberes"));
        if (campomalo.isEmpty()) {
            QVERIFY2(avisos::mostrados().isEmpty(), qPrintable(avisos::mostrados().join(u'\n')));
            QVERIFY(h && h->isVisible());
            QCOMPARE(montolinea(ventanas::haberes(), linea), monto);
            return;
        }
        QVERIFY(!h || !h->isVisible());
        QCOMPARE(avisos::mostrados().size(), 1);
        const QString mensaje = avisos::mostrados().constFirst();
        const QString texto = disc.isEmpty() ? hijos : disc;
        QVERIFY2(mensaje.startsWith(QStringLiteral("\"%1\": \"%2\" está fuera de rango").arg(campomalo, texto)),
                 qPrintable(mensaje));
    }

    // A name typed into the name list is shown on the data entry window as it
    // was typed, even when it looks like markup: nothing is bold, hidden or
    // taken as a tag.
    void nombrecomotexto_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("bold tags") << "<b>Director</b>";
        QTest::newRow("an entity") << "Maestra &amp; Secretaria";
        QTest::newRow("a line break tag") << "Preceptor<br>Turno tarde";
        QTest::newRow("an image tag") << "<img src=\"x.png\">Bibliotecario";
    }
    void nombrecomotexto()
    {
        QFETCH(QString, nombre);
        PASO(pulsar(ingreso, QStringLiteral("cargo")));
        Advertencia *a = ventanas::advertencia();
        QVERIFY(QTest::qWaitForWindowExposed(a));
        auto *codcargo = control<QLineEdit>(a, QStringLiteral("codcargo"));
        QTest::mouseClick(codcargo, Qt::LeftButton);
        QTest::keyClicks(codcargo, QStringLiteral("604"));
        QLineEdit *edicion = control<QComboBox>(a, QStringLiteral("cargox"))->lineEdit();
        edicion->selectAll();
        QTest::keyClicks(edicion, nombre);
        if (QWidget *lista = control<QComboBox>(a, QStringLiteral("cargox"))->completer()->popup();
            lista->isVisible()) {
            QTest::keyClick(lista, Qt::Key_Escape);
        }
        PASO(pulsar(a, QStringLiteral("Command1")));
        auto *cargoselect = control<QLabel>(ingreso, QStringLiteral("cargoselect"));
        QCOMPARE(cargoselect->text(), nombre);
        // As wide as the typed characters, one line high: the tags are not
        // taken away, nor the line broken.
        const QFontMetrics metrica(cargoselect->font());
        QVERIFY2(cargoselect->sizeHint().width() >= metrica.horizontalAdvance(nombre),
                 qPrintable(QString::number(cargoselect->sizeHint().width())));
        QVERIFY(cargoselect->sizeHint().height() < 2 * metrica.lineSpacing());
    }

    // "Imprimir" with no printer, into a file the system refuses: a message
    // names the file, and the receipt, its comment and its place stay; the
    // next try into a good folder saves it.
    void pdfnoescribible_data()
    {
        QTest::addColumn<QString>("destino");  // under the temporary folder, or absolute
        QTest::newRow("folder that does not exist") << "no-existe/recibo.pdf";
        QTest::newRow("a folder, not a file") << "carpeta.pdf";
        QTest::newRow("under /proc") << "/proc/haberes-recibo.pdf";
    }
    void pdfnoescribible()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty()) {
            QSKIP("this machine has a printer: the print dialog would wait for the user");
        }
        QFETCH(QString, destino);
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        QVERIFY(QDir(carpeta.path()).mkdir(QStringLiteral("carpeta.pdf")));
        const QString ruta = QDir::isAbsolutePath(destino) ? destino : carpeta.filePath(destino);

        PASO(primerrecibo(escenario::cargo604, {QStringLiteral("hijos")},
                          {qMakePair(QStringLiteral("cantidadhijos"), QStringLiteral("3"))}));
        Haberes *h = ventanas::haberes();
        auto *comentario = control<QPlainTextEdit>(h, QStringLiteral("Text11"));
        QTest::mouseClick(comentario->viewport(), Qt::LeftButton);
        QTest::keyClicks(comentario, QStringLiteral("Reclamo pendiente"));
        control<QScrollBar>(h, QStringLiteral("movedor"))->triggerAction(QAbstractSlider::SliderPageStepAdd);
        const QStringList antes = estado(h);
        const QColor fondo = h->palette().color(QPalette::Window);

        avisos::proximarespuesta(QMessageBox::Yes);
        avisos::proximoarchivo(ruta);
        PASO(pulsar(h, QStringLiteral("Imprimir")));
        const QStringList vistos = avisos::mostrados();
        QCOMPARE(vistos.size(), 3);  // the offer of a PDF, the file dialog, the failure
        QVERIFY2(
            vistos[2].startsWith(
                QStringLiteral("No se pudo guardar el recibo en el archivo «%1»").arg(QDir::toNativeSeparators(ruta))),
            qPrintable(vistos[2]));
        QVERIFY(!QFileInfo(ruta).isFile());
        QCOMPARE(estado(h), antes);
        QCOMPARE(comentario->toPlainText(), QStringLiteral("Reclamo pendiente"));
        QCOMPARE(h->palette().color(QPalette::Window), fondo);

        avisos::limpiar();
        const QString bueno = carpeta.filePath(QStringLiteral("recibo.pdf"));
        avisos::proximarespuesta(QMessageBox::Yes);
        avisos::proximoarchivo(bueno);
        PASO(pulsar(h, QStringLiteral("Imprimir")));
        QCOMPARE(avisos::mostrados().size(), 2);
        QFile pdf(bueno);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        QCOMPARE(estadosinfecha(h).join(u'\n'), [&] {
            QStringList e = antes;
            e.removeIf([](const QString &s) { return s.startsWith(QLatin1String("Text10 ")); });
            return e.join(u'\n');
        }());
    }
};

QTEST_MAIN(PruebaFallas)
#include "prueba_fallas.moc"
