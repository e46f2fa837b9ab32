// The "Planilla" window driven as a clerk would: the example staff opened,
// sorted, filtered, a row mended in the data entry window and saved, the file
// read again; rows deleted and undone; exports cancelled leave no file; the
// receipts exported are what liquidar writes for the same staff.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

#include <unistd.h>

#include "ayuda.h"
#include "entrada/modeloplanilla.h"
#include "entrada/ventanaplanilla.h"

using namespace ayuda;

namespace {

QString ejemplo(const char *nombre) { return QStringLiteral(HABERES_EJEMPLOS "/") + QLatin1String(nombre); }

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribirarchivo(const QString &ruta, const QByteArray &contenido)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(contenido), contenido.size());
}

// The column of the view headed `titulo`.
int columna(VentanaPlanilla *p, const QString &titulo)
{
    const QAbstractItemModel *m = p->tabla()->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal).toString() == titulo) {
            return c;
        }
    }
    return -1;
}

// What the view shows in row `fila` under `titulo`.
QString celda(VentanaPlanilla *p, int fila, const QString &titulo)
{
    const QAbstractItemModel *m = p->tabla()->model();
    return m->data(m->index(fila, columna(p, titulo))).toString();
}

// The teachers in the order the view shows them.
QStringList docentes(VentanaPlanilla *p)
{
    QStringList l;
    for (int i = 0; i < p->tabla()->model()->rowCount(); ++i) {
        l << celda(p, i, QStringLiteral("Docente"));
    }
    return l;
}

// The staff of `filas` rows in CSV, every row a receipt.
QByteArray planillagrande(int filas)
{
    QByteArray t = "docente;basecalculo;codigocargo;antiguedad;Iosper;APORTEJUB\n";
    for (int i = 0; i < filas; ++i) {
        t += "Docente " + QByteArray::number(i) + ";cargo;604;4;x;x\n";
    }
    return t;
}

// Cancels the progress dialog as soon as it is shown.
void cancelaralmostrar(VentanaPlanilla *p)
{
    QTimer::singleShot(0, p, [p] {
        if (auto *d = p->findChild<QProgressDialog *>(QStringLiteral("progreso"))) {
            d->cancel();
        }
    });
}

}  // namespace

class PruebaPlanilla : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparar(); }
    void init() { reiniciar(); }

    // The example staff as CSV and as JSON Lines: every row, the one in
    // error (the hours "doce") marked, and the exact sums.
    void abrirejemplo_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::newRow("csv") << ejemplo("planta.csv");
        QTest::newRow("jsonl") << ejemplo("planta.jsonl");
    }
    void abrirejemplo()
    {
        QFETCH(QString, archivo);
        VentanaPlanilla *p = ventanas::planilla();
        QAbstractItemModelTester probador(p->modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester probadorfiltro(p->filtro(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(p->abrir(archivo));
        QCOMPARE(p->tabla()->model()->rowCount(), 12);
        QCOMPARE(texto(p, QStringLiteral("recibos")), QStringLiteral("Recibos: 11"));
        QCOMPARE(texto(p, QStringLiteral("errores")), QStringLiteral("Filas con errores: 1"));
        QCOMPARE(texto(p, QStringLiteral("totalhaberes")), QStringLiteral("Total haberes: 39837,8626"));
        QCOMPARE(texto(p, QStringLiteral("totaldescuentos")), QStringLiteral("Total descuentos: 7423,2378"));
        QCOMPARE(texto(p, QStringLiteral("totalliquido")), QStringLiteral("Líquido a pagar: 32414,6248"));
        // An error: its message in place of the amounts, an icon and a colour,
        // the whole message as the tool tip.
        const int muller = docentes(p).indexOf(QStringLiteral("Müller, Raúl"));
        QVERIFY(muller >= 0);
        const QAbstractItemModel *m = p->tabla()->model();
        const QModelIndex haberes = m->index(muller, columna(p, QStringLiteral("Total haberes")));
        QVERIFY(m->data(haberes).toString().startsWith(QStringLiteral("Error: ")));
        QVERIFY(m->data(haberes).toString().contains(QStringLiteral("doce")));
        QVERIFY(!m->data(haberes, Qt::DecorationRole).isNull());
        QVERIFY(m->data(haberes, Qt::BackgroundRole).isValid());
        QVERIFY(m->data(haberes, Qt::ToolTipRole).toString().contains(QStringLiteral("doce")));
        QCOMPARE(celda(p, muller, QStringLiteral("Líquido a pagar")), QString());
        const int gomez = docentes(p).indexOf(QStringLiteral("Gómez, Ana"));
        QCOMPARE(celda(p, gomez, QStringLiteral("Base")), QStringLiteral("Cargo"));
        QVERIFY(celda(p, gomez, QStringLiteral("Cargo u horas")).startsWith(QStringLiteral("604")));
        QCOMPARE(celda(p, gomez, QStringLiteral("Línea")), archivo.endsWith(QLatin1String(".csv")) ? "2" : "1");
        // No identity columns: the example has none.
        QCOMPARE(columna(p, QStringLiteral("Legajo")), -1);
    }

    // Sorting by net pay compares amounts, not texts; rows in error first.
    void ordenar()
    {
        VentanaPlanilla *p = ventanas::planilla();
        QVERIFY(p->abrir(ejemplo("planta.csv")));
        const int c = columna(p, QStringLiteral("Líquido a pagar"));
        p->tabla()->horizontalHeader()->setSortIndicator(c, Qt::AscendingOrder);
        const QAbstractItemModel *m = p->tabla()->model();
        QCOMPARE(m->data(m->index(0, c), ModeloPlanilla::rolorden).toLongLong(), 0);
        QVERIFY(celda(p, 0, QStringLiteral("Total haberes")).startsWith(QStringLiteral("Error")));
        qlonglong anterior = 0;
        for (int i = 2; i < m->rowCount(); ++i) {
            const qlonglong v = m->data(m->index(i, c), ModeloPlanilla::rolorden).toLongLong();
            QVERIFY2(v >= anterior, qPrintable(celda(p, i, QStringLiteral("Líquido a pagar"))));
            anterior = v;
        }
        p->tabla()->horizontalHeader()->setSortIndicator(columna(p, QStringLiteral("Docente")), Qt::AscendingOrder);
        QCOMPARE(docentes(p).first(), QStringLiteral("Acuña, Beatriz"));
        QCOMPARE(docentes(p).last(), QStringLiteral("Zapata, Norma"));
    }

    // Sorting without the mouse: Alt+Down and Alt+Up in a cell sort by its
    // column.
    void ordenarteclado_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("primero");
        QTest::addColumn<QString>("ultimo");
        QTest::newRow("docente, de la A a la Z") << "Docente" << int(Qt::Key_Down) << "Acuña, Beatriz" << "Zapata, Norma";
        QTest::newRow("docente, de la Z a la A") << "Docente" << int(Qt::Key_Up) << "Zapata, Norma" << "Acuña, Beatriz";
        // The row in error has no amount: first from the smallest.
        QTest::newRow("líquido, de menor a mayor") << "Líquido a pagar" << int(Qt::Key_Down) << "Müller, Raúl"
                                                   << "";
        QTest::newRow("líquido, de mayor a menor") << "Líquido a pagar" << int(Qt::Key_Up) << "" << "Müller, Raúl";
    }
    void ordenarteclado()
    {
        QFETCH(QString, titulo);
        QFETCH(int, tecla);
        QFETCH(QString, primero);
        QFETCH(QString, ultimo);
        VentanaPlanilla *p = ventanas::planilla();
        QVERIFY(p->abrir(ejemplo("planta.csv")));
        ventanas::mostrar(p);
        QVERIFY(QTest::qWaitForWindowExposed(p));
        QTableView *t = p->tabla();
        t->setFocus();
        // Sorted first the other way, so that the keys make the change.
        const int c = columna(p, titulo);
        t->sortByColumn(c == 0 ? 1 : 0, tecla == Qt::Key_Down ? Qt::DescendingOrder : Qt::AscendingOrder);
        t->setCurrentIndex(t->model()->index(3, c));
        QTest::keyClick(t, static_cast<Qt::Key>(tecla), Qt::AltModifier);
        QCOMPARE(t->horizontalHeader()->sortIndicatorSection(), c);
        QCOMPARE(t->horizontalHeader()->sortIndicatorOrder(),
                 tecla == Qt::Key_Down ? Qt::AscendingOrder : Qt::DescendingOrder);
        const QStringList vistos = docentes(p);
        if (!primero.isEmpty()) {
            QCOMPARE(vistos.first(), primero);
        }
        if (!ultimo.isEmpty()) {
            QCOMPARE(vistos.last(), ultimo);
        }
    }

    // Filtered to one row, the table taken with Tab has that row chosen: Supr
    // deletes it.
    void filtrarysuprimir()
    {
        VentanaPlanilla *p = ventanas::planilla();
        QVERIFY(p->abrir(ejemplo("planta.csv")));
        ventanas::mostrar(p);
        QVERIFY(QTest::qWaitForWindowActive(p));
        const QStringList antes = docentes(p);
        QTableView *t = p->tabla();
        // A row chosen first, which the filter then hides.
        t->selectionModel()->select(t->model()->index(0, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        PASO(escribir(p, QStringLiteral("nombre"), QStringLiteral("Muller")));
        QCOMPARE(docentes(p), QStringList{QStringLiteral("Müller, Raúl")});
        QWidget *nombre = control<QWidget>(p, QStringLiteral("nombre"));
        nombre->setFocus(Qt::TabFocusReason);
        // Tab along the filters and the buttons to the table.
        for (int i = 0; i < 6 && QApplication::focusWidget() != t; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), t);
        QCOMPARE(t->selectionModel()->selectedRows().size(), 1);
        QTest::keyClick(t, Qt::Key_Delete);
        QCOMPARE(docentes(p), QStringList{});
        PASO(escribir(p, QStringLiteral("nombre"), QString()));
        QStringList esperados = antes;
        esperados.removeAll(QStringLiteral("Müller, Raúl"));
        QCOMPARE(docentes(p), esperados);
        QCOMPARE(texto(p, QStringLiteral("errores")), QStringLiteral("Filas con errores: 0"));
    }

    // The name box and "Sólo errores", alone and together.
    void filtrar_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("soloerrores");
        QTest::addColumn<QStringList>("vistos");
        QTest::newRow("sin acento ni mayúsculas") << "GOMEZ" << false << QStringList{"Gómez, Ana"};
        QTest::newRow("parte") << "ez" << false
                               << QStringList{"Gómez, Ana", "Pérez, Carlos", "Fernández, Lucía", "López, Martín",
                                              "María \"Marita\" Benítez", "Ibáñez, Silvia"};
        QTest::newRow("errores") << "" << true << QStringList{"Müller, Raúl"};
        QTest::newRow("ambos") << "mul" << true << QStringList{"Müller, Raúl"};
        QTest::newRow("ninguno con error") << "zap" << true << QStringList{};
        QTest::newRow("nadie") << "xyz" << false << QStringList{};
    }
    void filtrar()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, soloerrores);
        QFETCH(QStringList, vistos);
        VentanaPlanilla *p = ventanas::planilla();
        QVERIFY(p->abrir(ejemplo("planta.csv")));
        ventanas::mostrar(p);
        QVERIFY(QTest::qWaitForWindowExposed(p));
        if (!nombre.isEmpty()) {
            PASO(escribir(p, QStringLiteral("nombre"), nombre));
        }
        if (soloerrores) {
            PASO(pulsar(p, QStringLiteral("soloerrores")));
        }
        QCOMPARE(docentes(p), vistos);
        // The totals are the staff's, whatever is shown.
        QCOMPARE(texto(p, QStringLiteral("recibos")), QStringLiteral("Recibos: 11"));
    }

    // Enter on a row in error opens it in the data entry window; mended there,
    // "Guardar en la planilla" computes it again at once; "Guardar" writes the
    // CSV with its separator and columns, and it reads again as saved.
    void corregirfila()
    {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("planta.csv"));
        QVERIFY(QFile::copy(ejemplo("planta.csv"), ruta));
        VentanaPlanilla *p = ventanas::planilla();
        QVERIFY(p->abrir(ruta));
        ventanas::mostrar(p);
        QVERIFY(QTest::qWaitForWindowExposed(p));
        PASO(escribir(p, QStringLiteral("nombre"), QStringLiteral("Muller")));
        QCOMPARE(docentes(p), QStringList{QStringLiteral("Müller, Raúl")});
        p->tabla()->setFocus();
        p->tabla()->setCurrentIndex(p->tabla()->model()->index(0, 1));
        QTest::keyClick(p->tabla(), Qt::Key_Return);
        Ingreso *v = ventanas::ingreso();
        QCOMPARE(texto(v, QStringLiteral("docente")), QStringLiteral("Müller, Raúl"));
        QVERIFY(marcado(v, QStringLiteral("horasmedio")));
        QCOMPARE(texto(v, QStringLiteral("numerohorasmed")), QStringLiteral("doce"));
        QVERIFY(control<QWidget>(v, QStringLiteral("GuardarFila"))->isEnabled());
        PASO(escribir(v, QStringLiteral("numerohorasmed"), QStringLiteral("12")));
        PASO(pulsar(v, QStringLiteral("GuardarFila")));
        QVERIFY(!celda(p, 0, QStringLiteral("Total haberes")).startsWith(QStringLiteral("Error")));
        QCOMPARE(texto(p, QStringLiteral("recibos")), QStringLiteral("Recibos: 12"));
        QCOMPARE(texto(p, QStringLiteral("errores")), QStringLiteral("Filas con errores: 0"));
        QVERIFY(p->modificada());
        QVERIFY(p->Guardar_Click());
        QVERIFY(!p->modificada());

        // Only the mended row changed, and in the same columns.
        QList<QByteArray> antes = leer(ejemplo("planta.csv")).split('\n');
        QList<QByteArray> despues = leer(ruta).split('\n');
        QCOMPARE(despues.size(), antes.size());
        QCOMPARE(despues[0], antes[0]);
        for (int i = 1; i < antes.size(); ++i) {
            if (antes[i].startsWith("Müller")) {
                QCOMPARE(despues[i].split(';').size(), antes[i].split(';').size());
                QVERIFY2(despues[i].startsWith("\"Müller, Raúl\";horasmedio;;12;") ||
                             despues[i].startsWith("Müller, Raúl;horasmedio;;12;"),
                         despues[i].constData());
            } else if (!antes[i].isEmpty()) {
                QCOMPARE(despues[i].split(';').size(), antes[i].split(';').size());
            }
        }

        // Read again, the staff is as it was saved.
        const QString totalantes = texto(p, QStringLiteral("totalliquido"));
        reiniciar();
        VentanaPlanilla *otra = ventanas::planilla();
        QVERIFY(otra->abrir(ruta));
        QCOMPARE(texto(otra, QStringLiteral("recibos")), QStringLiteral("Recibos: 12"));
        QCOMPARE(texto(otra, QStringLiteral("totalliquido")), totalantes);
    }

    // A staff that carries amounts paid, a known column the table does not
    // show and a column without a name: after a deletion undone and one
    // kept, a row mended and a row added, every column is written back with
    // its header, the rows not touched as they were, the mended row in the
    // file's style (x marks, its amounts paid), and liquidar reads it.
    void guardartodaslascolumnas()
    {
        const QByteArray original =
            "docente;basecalculo;codigocargo;numerohorasmed;antiguedad;Iosper;APORTEJUB;legajo;;cobrado_010;"
            "cobrado_liquido\n"
            "Ana;cargo;604;;4;x;x;00123;;786,66;3247,02\n"
            "Luis;cargo;604;;4;x;;00124;;;3257,02\n"
            "Eva;horasmedio;;doce;2;;x;00125;;10;500\n"
            "Beto;cargo;604;;6;x;x;00126;;800;3300\n";
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("cobrado.csv"));
        PASO(escribirarchivo(ruta, original));
        VentanaPlanilla *p = ventanas::planilla();
        QVERIFY(p->abrir(ruta));
        ventanas::mostrar(p);
        QVERIFY(QTest::qWaitForWindowExposed(p));
        QTableView *t = p->tabla();
        t->sortByColumn(columna(p, QStringLiteral("Docente")), Qt::AscendingOrder);
        QCOMPARE(docentes(p), (QStringList{"Ana", "Beto", "Eva", "Luis"}));
        const auto borrar = [&](int fila) {
            t->setFocus();
            t->selectionModel()->select(t->model()->index(fila, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            QTest::keyClick(t, Qt::Key_Delete);
        };
        borrar(3);  // Luis, then back
        QTest::keyClick(t, Qt::Key_Z, Qt::ControlModifier);
        borrar(1);  // Beto
        QCOMPARE(docentes(p), (QStringList{"Ana", "Eva", "Luis"}));
        // Eva mended: her hours.
        t->setFocus();
        t->setCurrentIndex(t->model()->index(1, 1));
        QTest::keyClick(t, Qt::Key_Return);
        Ingreso *v = ventanas::ingreso();
        QCOMPARE(texto(v, QStringLiteral("docente")), QStringLiteral("Eva"));
        PASO(escribir(v, QStringLiteral("numerohorasmed"), QStringLiteral("12")));
        PASO(pulsar(v, QStringLiteral("GuardarFila")));
        // A teacher added.
        control<QLineEdit>(v, QStringLiteral("docente"))->setText(QStringLiteral("Nueva"));
        PASO(pulsar(v, QStringLiteral("horassup")));
        PASO(escribir(v, QStringLiteral("numerohorassup"), QStringLiteral("6")));
        PASO(pulsar(v, QStringLiteral("Planilla")));
        QCOMPARE(docentes(p), (QStringList{"Ana", "Eva", "Luis", "Nueva"}));
        QVERIFY(p->Guardar_Click());

        const QList<QByteArray> lineas = leer(ruta).split('\n');
        QCOMPARE(lineas.size(), 6);
        QCOMPARE(lineas[0], QByteArray("docente;basecalculo;codigocargo;numerohorasmed;antiguedad;Iosper;APORTEJUB;"
                                       "legajo;;cobrado_010;cobrado_liquido;numerohorassup"));
        QCOMPARE(lineas[1], QByteArray("Ana;cargo;604;;4;x;x;00123;;786,66;3247,02;"));
        QCOMPARE(lineas[2], QByteArray("Luis;cargo;604;;4;x;;00124;;;3257,02;"));
        QCOMPARE(lineas[3], QByteArray("Eva;horasmedio;;12;2;;x;00125;;10;500;"));
        // The row added (with what the data entry window still held), in
        // the same columns and style: x marks, no amounts paid.
        const QList<QByteArray> nueva = lineas[4].split(';');
        QCOMPARE(nueva.size(), 12);
        QCOMPARE(nueva[0], QByteArray("Nueva"));
        QCOMPARE(nueva[1], QByteArray("horassup"));
        for (const int booleana : {5, 6}) {
            QVERIFY2(nueva[booleana] == "x" || nueva[booleana].isEmpty(), lineas[4].constData());
        }
        QCOMPARE(nueva[9], QByteArray());
        QCOMPARE(nueva[10], QByteArray());
        QCOMPARE(nueva[11], QByteArray("6"));
        QCOMPARE(lineas[5], QByteArray());

        // liquidar reads it as the rows were: each compared with its amounts
        // paid, no cell without a column.
        QProcess liquidar;
        liquidar.start(QStringLiteral(LIQUIDAR_PROGRAMA), {QStringLiteral("--locale"), QStringLiteral("es_AR"),
                                                           QStringLiteral("--formato"), QStringLiteral("csv"), ruta});
        QVERIFY(liquidar.waitForFinished(30000));
        const QByteArray salida = liquidar.readAllStandardOutput();
        QCOMPARE(liquidar.exitCode(), 0);
        QVERIFY2(!salida.contains("no tiene nombre de columna"), salida.constData());
        const auto tiene = [&salida](const char *renglon) {
            return salida.contains(QByteArray(renglon) + "\r\n");
        };
        QVERIFY2(tiene("2;Ana;;00123;;;010;30 %;Antigüedad;haberes;796,6616;786,66;-10,0016"), salida.constData());
        QVERIFY2(tiene("2;Ana;;00123;;;;;Liquido a pagar;liquido;3257,0219;3247,02;-10,0019"), salida.constData());
        QVERIFY2(tiene("3;Luis;;00124;;;;;Liquido a pagar;liquido;3848,0386;3257,02;-591,0186"), salida.constData());
        QVERIFY2(tiene("4;Eva;;00125;;;010;10 %;Antigüedad;haberes;65,5663;10;-55,5663"), salida.constData());
        QVERIFY2(tiene("4;Eva;;00125;;;;;Liquido a pagar;liquido;648,241;500;-148,241"), salida.constData());
    }

    // "Agregar a la planilla" with a staff open adds a row to it, not to a file.
    void agregarfila()
    {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("planta.jsonl"));
        QVERIFY(QFile::copy(ejemplo("planta.jsonl"), ruta));
        VentanaPlanilla *p = ventanas::planilla();
        QVERIFY(p->abrir(ruta));
        Ingreso *v = ventanas::ingreso();
        control<QLineEdit>(v, QStringLiteral("docente"))->setText(QStringLiteral("Nueva, Ana"));
        PASO(pulsar(v, QStringLiteral("horassup")));
        PASO(escribir(v, QStringLiteral("numerohorassup"), QStringLiteral("6")));
        PASO(pulsar(v, QStringLiteral("Planilla")));
        QVERIFY(avisos::mostrados().isEmpty());
        QCOMPARE(p->tabla()->model()->rowCount(), 13);
        QCOMPARE(texto(p, QStringLiteral("recibos")), QStringLiteral("Recibos: 12"));
        QVERIFY(p->Guardar_Click());
        const QList<QByteArray> lineas = leer(ruta).trimmed().split('\n');
        QCOMPARE(lineas.size(), 13);
        QVERIFY2(lineas.last().startsWith("{\"docente\": \"Nueva, Ana\", \"basecalculo\": \"horassup\""),
                 lineas.last().constData());
        // The other lines are as they were.
        QCOMPARE(lineas.mid(0, 12), leer(ejemplo("planta.jsonl")).trimmed().split('\n'));
    }

    // Supr deletes the selected rows; Ctrl+Z brings them back where they were.
    void borrarydeshacer()
    {
        VentanaPlanilla *p = ventanas::planilla();
        QAbstractItemModelTester probador(p->filtro(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(p->abrir(ejemplo("planta.csv")));
        ventanas::mostrar(p);
        QVERIFY(QTest::qWaitForWindowExposed(p));
        const QStringList antes = docentes(p);
        const QString total = texto(p, QStringLiteral("totalliquido"));
        QTableView *t = p->tabla();
        t->setFocus();
        t->selectionModel()->select(t->model()->index(1, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        t->selectionModel()->select(t->model()->index(9, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(t, Qt::Key_Delete);
        QStringList esperados = antes;
        esperados.removeAt(9);
        esperados.removeAt(1);
        QCOMPARE(docentes(p), esperados);
        QCOMPARE(texto(p, QStringLiteral("errores")), QStringLiteral("Filas con errores: 0"));
        QVERIFY(texto(p, QStringLiteral("totalliquido")) != total);
        QVERIFY(p->modificada());
        QTest::keyClick(t, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(docentes(p), antes);
        QCOMPARE(texto(p, QStringLiteral("totalliquido")), total);
        QVERIFY(!p->modificada());
    }

    // Closing with changes unsaved asks; "Cancelar" keeps the window open,
    // "Descartar" closes it and leaves the file as it was.
    void cerrarconcambios()
    {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("planta.csv"));
        QVERIFY(QFile::copy(ejemplo("planta.csv"), ruta));
        VentanaPlanilla *p = ventanas::planilla();
        QVERIFY(p->abrir(ruta));
        ventanas::mostrar(p);
        QVERIFY(QTest::qWaitForWindowExposed(p));
        QTableView *t = p->tabla();
        t->selectionModel()->select(t->model()->index(0, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        p->borrarfilas();
        QVERIFY(p->modificada());
        avisos::limpiar();
        avisos::proximarespuesta(QMessageBox::Cancel);
        QVERIFY(!p->close());
        QVERIFY(p->isVisible());
        QCOMPARE(avisos::mostrados().size(), 1);
        QVERIFY(avisos::mostrados().first().contains(QStringLiteral("cambios sin guardar")));
        // "Salir" of the data entry window asks too.
        avisos::proximarespuesta(QMessageBox::Cancel);
        ventanas::ingreso()->Command2_Click();
        QCOMPARE(terminaciones(), 0);
        avisos::proximarespuesta(QMessageBox::Discard);
        QVERIFY(p->close());
        QCOMPARE(leer(ruta), leer(ejemplo("planta.csv")));
    }

    // The receipts exported are what liquidar writes for the same staff:
    // --formato csv, and the PDF of every slip.
    void exportarcomoliquidar()
    {
        QTemporaryDir carpeta;
        VentanaPlanilla *p = ventanas::planilla();
        QVERIFY(p->abrir(ejemplo("planta.csv")));
        const QString csv = carpeta.filePath(QStringLiteral("recibos.csv"));
        QVERIFY(p->exportar(csv));
        QProcess liquidar;
        liquidar.setProcessChannelMode(QProcess::SeparateChannels);
        liquidar.start(QStringLiteral(LIQUIDAR_PROGRAMA),
                       {QStringLiteral("--locale"), QStringLiteral("es_AR"), QStringLiteral("--formato"),
                        QStringLiteral("csv"), ejemplo("planta.csv")});
        QVERIFY(liquidar.waitForFinished(30000));
        const QByteArray esperado = liquidar.readAllStandardOutput();
        QVERIFY(!esperado.isEmpty());
        QCOMPARE(leer(csv), esperado);
        const QString xlsx = carpeta.filePath(QStringLiteral("recibos.xlsx"));
        QVERIFY(p->exportar(xlsx));
        QVERIFY(leer(xlsx).startsWith("PK"));
        const QString pdf = carpeta.filePath(QStringLiteral("boletas.pdf"));
        QVERIFY(p->guardarboletas(pdf));
        const QByteArray bytes = leer(pdf);
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 11);
        // Every slip of the staff says it is no official receipt.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (!pdftotext.isEmpty()) {
            QProcess texto;
            texto.start(pdftotext, {pdf, QStringLiteral("-")});
            QVERIFY(texto.waitForFinished(30000));
            const QString t = QString::fromUtf8(texto.readAllStandardOutput()).simplified();
            QCOMPARE(t.count(QStringLiteral("Cálculo propio según la escala salarial de marzo de 2010; no es un "
                                            "recibo oficial del empleador.")),
                     11);
        }
    }

    // Twenty rows each in the money range whose sum is not: the window opens,
    // every row gives its receipt, and each total says it is out of range.
    void totalfueraderango()
    {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("enorme.csv"));
        QByteArray t = "docente;basecalculo;numerohorasmed\n";
        for (int i = 0; i < 20; ++i) {
            t += "Docente " + QByteArray::number(i) + ";horasmedio;1000000000000\n";
        }
        escribirarchivo(ruta, t);
        VentanaPlanilla *p = ventanas::planilla();
        QVERIFY(p->abrir(ruta));
        QCOMPARE(texto(p, QStringLiteral("recibos")), QStringLiteral("Recibos: 20"));
        const QString fuera = QStringLiteral("supera el mayor importe");
        QCOMPARE(texto(p, QStringLiteral("totalhaberes")), QStringLiteral("Total haberes: ") + fuera);
        QCOMPARE(texto(p, QStringLiteral("totalliquido")), QStringLiteral("Líquido a pagar: ") + fuera);
    }

    // The export and the pay slips are never written over the staff the
    // window read, by its own name or another (a hard or symbolic link).
    void nosobrelaplanilla_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("boletas");
        for (const char *como : {"mismo", "duro", "simbolico"}) {
            QTest::newRow((std::string("exportar_") + como).c_str()) << QString::fromLatin1(como) << false;
            QTest::newRow((std::string("boletas_") + como).c_str()) << QString::fromLatin1(como) << true;
        }
    }
    void nosobrelaplanilla()
    {
        QFETCH(QString, como);
        QFETCH(bool, boletas);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("planta.csv"));
        const QByteArray original = leer(ejemplo("planta.csv"));
        escribirarchivo(ruta, original);
        QString destino = ruta;
        if (como == QLatin1String("duro")) {
            destino = carpeta.filePath(QStringLiteral("otra.csv"));
            QCOMPARE(::link(QFile::encodeName(ruta).constData(), QFile::encodeName(destino).constData()), 0);
        } else if (como == QLatin1String("simbolico")) {
            destino = carpeta.filePath(QStringLiteral("otra.csv"));
            QVERIFY(QFile::link(ruta, destino));
        }
        VentanaPlanilla *p = ventanas::planilla();
        QVERIFY(p->abrir(ruta));
        avisos::limpiar();
        QVERIFY(!(boletas ? p->guardarboletas(destino) : p->exportar(destino)));
        QCOMPARE(avisos::mostrados().size(), 1);
        QVERIFY(avisos::mostrados().first().contains(QStringLiteral("es la planilla abierta")));
        QCOMPARE(leer(ruta), original);
    }

    // Over a few hundred rows a progress dialog shows; cancelled, no file is
    // left, not even a temporary one.
    void cancelarexportacion_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::newRow("xlsx") << "recibos.xlsx";
        QTest::newRow("csv") << "recibos.csv";
        QTest::newRow("pdf") << "boletas.pdf";
    }
    void cancelarexportacion()
    {
        QFETCH(QString, archivo);
        QTemporaryDir carpeta;
        const QString planta = carpeta.filePath(QStringLiteral("grande.csv"));
        PASO(escribirarchivo(planta, planillagrande(VentanaPlanilla::filasconprogreso + 100)));
        VentanaPlanilla *p = ventanas::planilla();
        QVERIFY(p->abrir(planta));
        ventanas::mostrar(p);
        QVERIFY(QTest::qWaitForWindowExposed(p));
        const QString ruta = carpeta.filePath(archivo);
        cancelaralmostrar(p);
        const bool hecho = archivo.endsWith(QLatin1String(".pdf")) ? p->guardarboletas(ruta) : p->exportar(ruta);
        QVERIFY(!hecho);
        QVERIFY(!QFile::exists(ruta));
        QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("grande.csv")});
        QVERIFY(avisos::mostrados().isEmpty());
    }

    // The example staff as a workbook written by the spreadsheets' own
    // writers (numbers as numbers, marks as booleans) shows what the CSV
    // shows; "Guardar" leaves the workbook alone and writes a CSV beside it,
    // which opens with the same receipts.
    void libro_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::newRow("xlsx") << "planta.xlsx";
        QTest::newRow("ods") << "planta.ods";
    }
    void libro()
    {
        QFETCH(QString, archivo);
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                                   ? QStringLiteral("/usr/bin/python3")
                                   : QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty()) {
            QSKIP("sin python3 no hay quien escriba los libros");
        }
        QTemporaryDir carpeta;
        QProcess escritor;
        escritor.start(python, {QStringLiteral(HABERES_FUENTE "/tests/liquidar/libros.py"), carpeta.path(),
                                ejemplo("planta.csv"), archivo});
        QVERIFY(escritor.waitForFinished(120000));
        QVERIFY2(escritor.exitCode() == 0, escritor.readAllStandardError().constData());
        VentanaPlanilla *p = ventanas::planilla();
        QVERIFY(p->abrir(ejemplo("planta.csv")));
        QStringList filas;
        for (int i = 0; i < p->tabla()->model()->rowCount(); ++i) {
            QStringList celdas;
            for (int c = 0; c < p->tabla()->model()->columnCount(); ++c) {
                celdas << p->tabla()->model()->index(i, c).data().toString();
            }
            filas << celdas.join(u'|');
        }
        const QString total = texto(p, QStringLiteral("totalliquido"));
        const QString libro = carpeta.filePath(archivo);
        const QByteArray bytes = leer(libro);
        QVERIFY(p->abrir(libro));
        for (int i = 0; i < filas.size(); ++i) {
            QStringList celdas;
            for (int c = 0; c < p->tabla()->model()->columnCount(); ++c) {
                celdas << p->tabla()->model()->index(i, c).data().toString();
            }
            QCOMPARE(celdas.join(u'|'), filas[i]);
        }
        QCOMPARE(texto(p, QStringLiteral("totalliquido")), total);
        p->tabla()->selectionModel()->select(p->tabla()->model()->index(0, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        p->borrarfilas();
        const QString csv = carpeta.filePath(QStringLiteral("planta.csv"));
        avisos::proximoarchivo(csv);
        QVERIFY(p->Guardar_Click());
        QCOMPARE(leer(libro), bytes);
        QCOMPARE(p->ruta(), csv);
        QCOMPARE(p->tabla()->model()->rowCount(), 11);
        QVERIFY(leer(csv).startsWith("docente;basecalculo;"));
    }

    // Tab goes along the buttons, the filters, then the table.
    void tabulador()
    {
        VentanaPlanilla *p = ventanas::planilla();
        QStringList orden;
        QWidget *w = control<QWidget>(p, QStringLiteral("abrirplanilla"));
        for (int i = 0; i < 11; ++i) {
            orden << w->objectName();
            do {
                w = w->nextInFocusChain();
            } while (w->focusPolicy() == Qt::NoFocus || w->objectName().isEmpty() ||
                     w->objectName().startsWith(QLatin1String("qt_")));
        }
        QCOMPARE(orden, (QStringList{"abrirplanilla", "guardarplanilla", "imprimirtodas", "boletaspdf", "exportar",
                                     "nombre", "soloerrores", "editarfila", "borrarfilas", "deshacer", "tabla"}));
    }

    // The program opens a staff named on the command line in the window, and
    // the saved data of one teacher in the data entry window.
    void archivoapertura()
    {
        QVERIFY(planillas::esplanilla(ejemplo("planta.csv")));
        QVERIFY(planillas::esplanilla(ejemplo("planta.jsonl")));
        QTemporaryDir carpeta;
        const QString uno = carpeta.filePath(QStringLiteral("ana.json"));
        PASO(escribirarchivo(uno, "{\"docente\": \"Ana\", \"basecalculo\": \"horasmedio\"}\n"));
        QVERIFY(!planillas::esplanilla(uno));
        const QString varios = carpeta.filePath(QStringLiteral("varios.json"));
        PASO(escribirarchivo(varios, "{\"docente\": \"Ana\"}\n\n{\"docente\": \"Beto\"}\n"));
        QVERIFY(planillas::esplanilla(varios));
    }
};

QTEST_MAIN(PruebaPlanilla)
#include "prueba_planilla.moc"
