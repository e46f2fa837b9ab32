// "Comparar con lo cobrado" driven as a teacher uses it: amounts typed into
// the boxes, the marks of each row, the net pay difference, a code added by
// hand, and the claim page read back from its PDF.
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "comunes/apariencia.h"
#include "comunes/avisos.h"
#include "recibo/comparacion.h"
#include "recibo/haberes.h"
#include "tests/recibo/datosrecibo.h"

namespace {

using montos = QList<QPair<QString, QString>>;

// The official receipt of the worked example, typed in cents.
montos oficial(const QString &antiguedad)
{
    // Amounts are rounded to cents, as on a paper receipt. Only 010 changes between uses, and 006
    // and 014 are left out so their boxes stay empty.
    return {{"001", "2655,54"}, {"010", antiguedad}, {"084", "165"},     {"113", "100"},
            {"188", "241,65"},  {"505", "110,82"},   {"502", "591,02"},  {"haberes", "3958,85"},
            {"descuentos", "701,83"}, {"liquido", "3257,02"}};
}

// Each amount box is named "cobrado_" plus its code or total key; the result is nullptr when that
// code has no box.
QLineEdit *caja(Comparacion &c, const QString &clave)
{
    return c.findChild<QLineEdit *>(QStringLiteral("cobrado_") + clave);
}

// The row of the table whose box is `clave`'s.
int fila(Comparacion &c, const QString &clave)
{
    // Finds the row by looking for the box among the cell widgets of column 3; returns -1 when no
    // row holds it.
    auto *t = c.findChild<QTableWidget *>(QStringLiteral("tabla"));
    for (int i = 0; i < t->rowCount(); ++i) {
        if (t->cellWidget(i, 3) == caja(c, clave)) {
            return i;
        }
    }
    return -1;
}

QTableWidgetItem *celda(Comparacion &c, const QString &clave, int columna)
{
    // Columns as the tests use them: 1 is the line's text, 2 the computed amount, 4 the difference
    // and 5 the mark.
    return c.findChild<QTableWidget *>(QStringLiteral("tabla"))->item(fila(c, clave), columna);
}

// Empty when the program is not on PATH; the PDF tests are skipped in that case.
QString herramienta(const char *nombre) { return QStandardPaths::findExecutable(QString::fromLatin1(nombre)); }

QString textopdf(const QString &ruta)
{
    QProcess p;
    // -layout keeps each row's columns on one line, and "-" sends the text to standard output.
    // pdftotext ends each page with a form feed, which the tests count.
    p.start(herramienta("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class PruebasComparacion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        apariencia::prepararaplicacion(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        avisos::mododeprueba(true);
        // Spanish (Argentina) is the default locale, so amounts are read and shown with a decimal
        // comma.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    }
    // Runs before every test, so avisos::mostrados() counts only that test's notices.
    void init() { avisos::limpiar(); }

    // Differences are typed minus computed. 796,66 − 796,6616 = −0,0016 still agrees, while
    // 796,6516 gives −0,01 and does not, so the rows require a difference under one cent to agree.
    // With the net pay box filled, its difference is typed minus 3257,0219, so 3257,02 gives
    // −0,0019. With that box empty, the line differences are carried into it, so 2655,54 typed for
    // 001 alone gives +0,0014.
    void marcas_data()
    {
        QTest::addColumn<montos>("tipeados");
        QTest::addColumn<QStringList>("nocoinciden");  // keys whose row is marked
        QTest::addColumn<QString>("dif010");
        QTest::addColumn<QString>("liquido");           // the net pay label starts so
        QTest::newRow("recibo oficial igual al centavo")
            << oficial("796,66") << QStringList{} << "$ -0,0016"
            << "Diferencia en el líquido a pagar: $ -0,0019  ✔ todo coincide";
        QTest::newRow("antigüedad diez pesos menos")
            << oficial("786,66") << QStringList{"010"} << "$ -10,0016"
            << "Diferencia en el líquido a pagar: $ -0,0019  ⚠ 1 importe no coincide";
        QTest::newRow("un centavo de menos")
            << montos{{"010", "796,6516"}} << QStringList{"010"} << "$ -0,01"
            << "Diferencia en el líquido a pagar: $ -0,01  ⚠ 1 importe no coincide";
        QTest::newRow("solo el líquido")
            << montos{{"liquido", "3247,02"}} << QStringList{"liquido"} << ""
            << "Diferencia en el líquido a pagar: $ -10,0019  ⚠ 1 importe no coincide";
        QTest::newRow("caja vacía no se compara")
            << montos{{"001", "2655,54"}} << QStringList{} << ""
            << "Diferencia en el líquido a pagar: $ 0,0014  ✔ todo coincide";
    }

    void marcas()
    {
        QFETCH(montos, tipeados);
        QFETCH(QStringList, nocoinciden);
        QFETCH(QString, dif010);
        QFETCH(QString, liquido);
        Haberes h;
        h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
        // The receipt window's controls stay where they were.
        const QRect volver = h.findChild<QPushButton *>(QStringLiteral("Volver"))->geometry();
        QTest::mouseClick(h.findChild<QPushButton *>(QStringLiteral("Comparar")), Qt::LeftButton);
        QCOMPARE(h.findChild<QPushButton *>(QStringLiteral("Volver"))->geometry(), volver);
        Comparacion &c = *h.comparacion();
        QVERIFY(c.isVisible());
        for (const auto &[clave, monto] : tipeados) {
            QLineEdit *b = caja(c, clave);
            QVERIFY2(b != nullptr, qPrintable(clave));
            // Sends real key events, one per character, as a user typing would.
            QTest::keyClicks(b, monto);
        }
        // Empty when 010's box was left empty, as in the last two rows.
        QCOMPARE(celda(c, "010", 4)->text(), dif010);
        for (const auto &[clave, monto] : tipeados) {
            const bool mala = nocoinciden.contains(clave);
            QTableWidgetItem *estado = celda(c, clave, 5);
            QCOMPARE(estado->text(), mala ? QStringLiteral("No coincide") : QStringLiteral("Coincide"));
            // Icon and colour, never colour alone.
            QVERIFY(!estado->icon().isNull());
            // Light red for a mismatch, light green for a match.
            QCOMPARE(estado->background().color(), mala ? QColor(255, 214, 214) : QColor(222, 245, 222));
        }
        // A box left empty: no difference, no mark.
        if (!tipeados.contains({"084", "165"})) {
            QCOMPARE(celda(c, "084", 4)->text(), QString());
            QCOMPARE(celda(c, "084", 5)->text(), QString());
            QVERIFY(celda(c, "084", 5)->icon().isNull());
        }
        // The label is compared whole, so the amount, its sign and the summary after it must all
        // match.
        QCOMPARE(c.findChild<QLabel *>(QStringLiteral("diferencialiquido"))->text(), liquido);
    }

    void agregarcodigo()
    {
        Haberes h;
        h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
        Comparacion &c = *h.comparacion();
        QVERIFY(caja(c, "078") == nullptr);
        QTest::keyClicks(c.findChild<QLineEdit *>(QStringLiteral("codigonuevo")), QStringLiteral("078"));
        QTest::mouseClick(c.findChild<QPushButton *>(QStringLiteral("agregarcodigo")), Qt::LeftButton);
        QLineEdit *zona = caja(c, "078");
        QVERIFY(zona != nullptr);
        // After the receipt's lines, before the totals, computed 0.
        QCOMPARE(fila(c, "078"), 9);
        QCOMPARE(celda(c, "078", 2)->text(), QStringLiteral("$ 0"));
        QTest::keyClicks(zona, QStringLiteral("52,5"));
        // 52,5 is typed against 0 computed, so the difference is the typed amount.
        QCOMPARE(celda(c, "078", 4)->text(), QStringLiteral("$ 52,5"));
        QCOMPARE(celda(c, "078", 5)->text(), QStringLiteral("No coincide"));

        QTest::keyClicks(c.findChild<QLineEdit *>(QStringLiteral("codigonuevo")), QStringLiteral("gremio"));
        QTest::mouseClick(c.findChild<QPushButton *>(QStringLiteral("agregarcodigo")), Qt::LeftButton);
        QCOMPARE(avisos::mostrados().size(), 1);
        // The notice quotes «gremio» alone, so the box was emptied when 078 was added.
        QVERIFY(avisos::mostrados().first().contains(QStringLiteral("«gremio» no es un código del recibo")));

        // A code this program does not compute, such as a union's dues, is a
        // line of its own, carried in the totals, never a disagreement.
        c.findChild<QLineEdit *>(QStringLiteral("codigonuevo"))->clear();
        // The rejected «gremio» is cleared just above so that only 560 reaches the box.
        QTest::keyClicks(c.findChild<QLineEdit *>(QStringLiteral("codigonuevo")), QStringLiteral("560"));
        QTest::mouseClick(c.findChild<QPushButton *>(QStringLiteral("agregarcodigo")), Qt::LeftButton);
        // Still one notice: 560 is accepted without raising another.
        QCOMPARE(avisos::mostrados().size(), 1);
        QVERIFY(caja(c, "560") != nullptr);
        QCOMPARE(celda(c, "560", 1)->text(), QStringLiteral("no calculada aquí"));
        QTest::keyClicks(caja(c, "560"), QStringLiteral("50"));
        // The 50 typed for 560 is taken off the net pay: 3257,0219 − 50 = 3207,0219, so 3.207,02
        // (with a thousands point) differs by −0,0019 and agrees.
        QTest::keyClicks(caja(c, "liquido"), QStringLiteral("3.207,02"));
        QCOMPARE(celda(c, "liquido", 5)->text(), QStringLiteral("Coincide"));
        QCOMPARE(celda(c, "560", 5)->text(), QStringLiteral("No calculada aquí"));

        // A bad amount is said on its row, and the rest still compares.
        QTest::keyClicks(caja(c, "010"), QStringLiteral("78x"));
        // The 010 box was empty, so it now holds "78x"; both the row's mark and its tooltip say
        // why.
        QCOMPARE(celda(c, "010", 5)->text(), QStringLiteral("No es un importe"));
        QVERIFY(celda(c, "010", 5)->toolTip().contains(QStringLiteral("no es un número")));

        // A new receipt keeps the amounts typed, by code.
        h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
        QCOMPARE(caja(c, "078")->text(), QStringLiteral("52,5"));
        // A new receipt keeps typed amounts by code, including the malformed one and the box added
        // by hand.
        QCOMPARE(caja(c, "010")->text(), QStringLiteral("78x"));
    }

    // The claim: every line that does not agree, with how it is formed, and
    // nothing cut, also with all 26 lines wrong.
    void reclamo_data()
    {
        QTest::addColumn<bool>("largo");
        QTest::newRow("ejemplo con 010 de menos") << false;
        QTest::newRow("26 renglones que no coinciden") << true;
    }

    void reclamo()
    {
        QFETCH(bool, largo);
        if (herramienta("pdftotext").isEmpty()) {
            QSKIP("poppler-utils is not installed (herramientas/instalar-dependencias)");
        }
        calculo::datosingreso d = largo ? datosrecibo::completo() : datosrecibo::ejemplo();
        // Identifying fields are set so they can be looked for on the claim page.
        d.periodo = "03/2010";
        d.legajo = "4711";
        d.cuil = "20-12345678-6";
        d.escuela = "Escuela N.º 12";
        const calculo::resultadocalculo r =
            calculo::calcular(d, calculo::formatonumeros{','}, [] { return std::string(datosrecibo::fechafija); }, true);
        QVERIFY(r.ok());
        Haberes h;
        h.mostrarrecibo(r.rec);
        Comparacion &c = *h.comparacion();
        QStringList esperados;
        if (largo) {
            // Every line paid one peso more than computed.
            for (int i = 0; i < r.rec.grilla.proximorenglon; ++i) {
                const calculo::renglon &l = r.rec.grilla.renglones[static_cast<std::size_t>(i)];
                QLineEdit *b = caja(c, QString::fromUtf8(l.codigo.data(), static_cast<qsizetype>(l.codigo.size())));
                if (b->text().isEmpty()) {
                    b->setText(QString::fromStdString(calculo::textoimporte(l.valor + calculo::importe::desdeentero(1))));
                    esperados << QString::fromUtf8(l.concepto.data(), static_cast<qsizetype>(l.concepto.size()));
                }
            }
            QCOMPARE(esperados.size(), 25);
        } else {
            // The official receipt with 010 ten pesos short: 786,66 typed against 796,6616
            // computed, a difference of −10,0016, formed as 30 % of 2655,5386.
            for (const auto &[clave, monto] : oficial("786,66")) {
                caja(c, clave)->setText(monto);
            }
            esperados << "010" << "Antigüedad" << "$ 796,6616" << "$ 786,66" << "$ -10,0016"
                      << "Cálculo: 30 % de 2655,5386";
        }
        esperados << "Pedido de revisión de haberes" << "Período: 03/2010" << "4711" << "20-12345678-6"
                  << "Escuela N.º 12" << "María Inés Fernández" << "Diferencia en el líquido a pagar"
                  << "Solicito la revisión" << "Firma del docente" << "Recibido por la escuela (firma y fecha)"
                  << "Cálculo propio según la escala salarial de marzo de 2010; no es un recibo oficial del empleador.";
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("reclamo.pdf"));
        // The path is handed to avisos before the click, and the PDF is then expected at exactly
        // that path.
        avisos::proximoarchivo(ruta);
        // No printer here: "Imprimir reclamo" offers the PDF at once.
        QTest::mouseClick(c.findChild<QPushButton *>(QStringLiteral("imprimirreclamo")), Qt::LeftButton);
        QVERIFY(QFile::exists(ruta));
        const QString pagina = textopdf(ruta);
        for (const QString &e : esperados) {
            QVERIFY2(pagina.contains(e), qPrintable(e + "\n" + pagina));
        }
        // Absence is checked only for the example, where 001 and the three totals are typed to
        // agree.
        if (!largo) {
            // Lines and totals that agree are not claimed.
            QVERIFY(!pagina.contains(QStringLiteral("Asign. de la categoría")));
            QVERIFY2(!pagina.contains(QStringLiteral("Total Haberes")), qPrintable(pagina));
            QVERIFY(!pagina.contains(QStringLiteral("Total descuentos")));
        }
        // One page: nothing pushed off it.
        QCOMPARE(pagina.count(QChar(u'\f')), 1);
    }

    // The official receipt typed by keyboard alone: the focus starts in the
    // first box, Tab and Enter go from box to box in receipt order.
    void teclado()
    {
        Haberes h;
        h.ponerdatos(datosrecibo::ejemplo());
        h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
        QTest::mouseClick(h.findChild<QPushButton *>(QStringLiteral("Comparar")), Qt::LeftButton);
        Comparacion &c = *h.comparacion();
        // The focus starts in the first line's box as soon as the comparison opens.
        QCOMPARE(c.focusWidget(), caja(c, "001"));
        const montos tipeados{{"001", "2655,54"}, {"010", "398,33"},    {"006", "0"},          {"014", "0"},
                              {"084", "165"},     {"113", "100"},       {"188", "213,77"},     {"505", "98,03"},
                              {"502", "522,82"},  {"haberes", "3532,64"}, {"descuentos", "620,85"},
                              {"liquido", "2911,79"}};
        // Even steps end with Tab and odd ones with Return, so both keys are shown to advance
        // through twelve boxes: the nine lines, then the three totals.
        for (int i = 0; i < tipeados.size(); ++i) {
            QWidget *foco = c.focusWidget();
            QTest::keyClicks(foco, tipeados[i].second);
            QTest::keyClick(foco, i % 2 == 0 ? Qt::Key_Tab : Qt::Key_Return);
        }
        // Every amount landed in its own box, which shows the focus order followed the receipt.
        for (const auto &[clave, monto] : tipeados) {
            QCOMPARE(caja(c, clave)->text(), monto);
        }
        // Past the last box: the question why they do not agree.
        QCOMPARE(c.focusWidget(), c.findChild<QPushButton *>(QStringLiteral("porque")));
        // Shift+Tab goes back one box.
        QTest::keyClick(caja(c, "010"), Qt::Key_Backtab);
        QCOMPARE(c.focusWidget(), caja(c, "001"));
    }

    // "¿Por qué no coincide?": the example paid as though two to five years;
    // the candidate in words, its receipt beside the computed one, and the
    // claim carrying it as the probable cause.
    void porque()
    {
        if (herramienta("pdftotext").isEmpty()) {
            QSKIP("poppler-utils is not installed (herramientas/instalar-dependencias)");
        }
        Haberes h;
        h.ponerdatos(datosrecibo::ejemplo());
        h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
        Comparacion &c = *h.comparacion();
        // 398,33 is 15 % of 2655,5386 (398,3308) instead of 30 %. 188, 502 and the net pay are
        // typed as that case pays them, the net pay with a currency sign and a thousands point.
        for (const auto &[clave, monto] : montos{{"001", "2655,54"}, {"010", "398,33"}, {"188", "213,77"},
                                                 {"502", "522,82"}, {"liquido", "$ 2.911,79"}}) {
            caja(c, clave)->setText(monto);
        }
        QTest::mouseClick(c.findChild<QPushButton *>(QStringLiteral("porque")), Qt::LeftButton);
        auto *lista = c.findChild<QListWidget *>(QStringLiteral("candidatos"));
        // At least one candidate must appear; the first must be the seniority change and must name
        // every line it explains.
        QVERIFY(lista->count() >= 1);
        const QString primero = lista->item(0)->text();
        QVERIFY2(primero.startsWith(QStringLiteral("Con antigüedad «Entre 2 y 5 años» (15 %) en lugar de «Entre 5 y 7 "
                                                   "años» (30 %), todas las líneas coinciden: así te liquidaron.")),
                 qPrintable(primero));
        QVERIFY2(primero.contains(QStringLiteral("Explica: 010 Antigüedad, 188 Plus Productividad, 502 Aporte Jub., "
                                                 "Liquido a pagar")),
                 qPrintable(primero));
        // Its receipt beside the computed one: 010 computed and with the change.
        auto *recibo = c.findChild<QTableWidget *>(QStringLiteral("recibocandidato"));
        QCOMPARE(lista->currentRow(), 0);
        bool visto010 = false;
        // In the candidate table, columns 2, 3 and 4 hold the computed amount, the amount computed
        // with the change, and the typed amount.
        for (int i = 0; i < recibo->rowCount(); ++i) {
            if (recibo->item(i, 0)->text() == QLatin1String("010")) {
                visto010 = true;
                QCOMPARE(recibo->item(i, 2)->text(), QStringLiteral("$ 796,6616"));
                QCOMPARE(recibo->item(i, 3)->text(), QStringLiteral("$ 398,3308"));
                QCOMPARE(recibo->item(i, 4)->text(), QStringLiteral("$ 398,33"));
            }
        }
        QVERIFY(visto010);

        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("reclamo.pdf"));
        // Saved straight to the path, without the dialog the button goes through. The page must
        // name the cause, both 010 amounts and the net pay, all on a single page.
        QVERIFY(c.guardarreclamo(ruta));
        const QString pagina = textopdf(ruta);
        for (const QString &e : {QStringLiteral("Causa probable: Con antigüedad «Entre 2 y 5 años» (15 %)"),
                                 QStringLiteral("Con la causa"), QStringLiteral("$ 398,3308"),
                                 QStringLiteral("$ 796,6616"), QStringLiteral("Liquido a pagar")}) {
            QVERIFY2(pagina.contains(e), qPrintable(e + "\n" + pagina));
        }
        QCOMPARE(pagina.count(QChar(u'\f')), 1);
    }
};

QTEST_MAIN(PruebasComparacion)
#include "pruebas_comparacion.moc"
