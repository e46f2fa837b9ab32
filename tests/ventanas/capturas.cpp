// Pictures of the windows as the user sees them, for a look at their layout:
// the data entry window filled in, the selection dialog with a row chosen, the
// error window, the receipt of the example, a receipt of 26 lines scrolled
// to its totals, the focus mark on every kind of control, and the example
// staff in the "Planilla" window. Runs on Qt's
// offscreen platform; writes PNG files into the folder given as its only
// argument.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "entrada/advertencia.h"
#include "comunes/apariencia.h"
#include "comunes/avisos.h"
#include "entrada/ingreso.h"
#include "entrada/ventanaerror.h"
#include "entrada/ventanaplanilla.h"
#include "haberes/arranque.h"
#include "comunes/ventanas.h"
#include "recibo/comparacion.h"
#include "recibo/haberes.h"

namespace {

QDir carpeta;
bool bien = true;

template <class T>
T *control(QWidget *ventana, const char *nombre)
{
    T *c = ventana->findChild<T *>(QString::fromLatin1(nombre));
    if (!c) {
        std::fprintf(stderr, "%s: falta el control %s\n", qPrintable(ventana->objectName()), nombre);
        std::exit(1);
    }
    return c;
}

void pulsar(QWidget *ventana, const char *nombre)
{
    auto *b = control<QAbstractButton>(ventana, nombre);
    const bool casilla = !qobject_cast<QPushButton *>(b);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, casilla ? QPoint(6, b->height() / 2) : b->rect().center());
}

void escribir(QWidget *ventana, const char *nombre, const QString &texto)
{
    auto *c = control<QLineEdit>(ventana, nombre);
    QTest::mouseClick(c, Qt::LeftButton);
    c->selectAll();
    QTest::keyClicks(c, texto);
}

void codigo(Advertencia *a, const QString &texto)
{
    auto *c = control<QLineEdit>(a, "codcargo");
    QTest::mouseClick(c, Qt::LeftButton);
    QTest::keyClicks(c, texto);
}

void guardar(QWidget *ventana, const QString &archivo)
{
    QApplication::processEvents();
    const QString ruta = carpeta.filePath(archivo);
    if (ventana->grab().save(ruta, "PNG")) {
        std::printf("%s\n", qPrintable(ruta));
    } else {
        std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(ruta));
        bien = false;
    }
}

void guardarimagen(const QPixmap &imagen, const QString &archivo)
{
    const QString ruta = carpeta.filePath(archivo);
    if (imagen.save(ruta, "PNG")) {
        std::printf("%s\n", qPrintable(ruta));
    } else {
        std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(ruta));
        bien = false;
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The offscreen platform cannot raise a window and says so each time.
    static const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensaje) {
            if (!mensaje.startsWith(QLatin1String("This plugin does not support"))) {
                anterior(tipo, contexto, mensaje);
            }
        });
    if (argc != 2) {
        std::fprintf(stderr, "uso: capturas CARPETA\n");
        return 2;
    }
    carpeta = QDir(QString::fromLocal8Bit(argv[1]));
    if (!carpeta.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "no se pudo crear %s\n", argv[1]);
        return 1;
    }
    apariencia::prepararaplicacion(app);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    avisos::mododeprueba(true);
    ventanas::alterminar([] {});

    Ingreso *ingreso = ventanas::ingreso();
    ventanas::mostrar(ingreso);
    if (!QTest::qWaitForWindowExposed(ingreso)) {
        std::fprintf(stderr, "la ventana de ingreso no se mostró\n");
        return 1;
    }
    guardar(ingreso, QStringLiteral("ingreso-inicio.png"));

    // The error window, over the data entry window.
    pulsar(ingreso, "Command1");
    guardar(ventanas::error(), QStringLiteral("error.png"));
    pulsar(ventanas::error(), "Aceptar");

    // The dialog with a row picked by name (the third "Bibliotecario").
    pulsar(ingreso, "cargo");
    Advertencia *a = ventanas::advertencia();
    auto *cargox = control<QComboBox>(a, "cargox");
    cargox->showPopup();
    QAbstractItemView *lista = cargox->view();
    const QModelIndex tercero = lista->model()->index(15, 0);
    lista->scrollTo(tercero);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, lista->visualRect(tercero).center());
    guardar(a, QStringLiteral("advertencia.png"));

    // The example: Ana, position 604, 5 to 7 years, IOSPER and pension,
    // for March 2010 with her school, legajo and CUIL.
    escribir(ingreso, "docente", QStringLiteral("Ana"));
    escribir(ingreso, "escuela", QStringLiteral("Escuela N.º 12 «Mariano Moreno»"));
    escribir(ingreso, "periodo", QStringLiteral("03/2010"));
    escribir(ingreso, "legajo", QStringLiteral("4711"));
    escribir(ingreso, "cuil", QStringLiteral("20-12345678-6"));
    codigo(a, QStringLiteral("604"));
    pulsar(a, "Command1");
    pulsar(ingreso, "Option4");
    pulsar(ingreso, "Iosper");
    pulsar(ingreso, "APORTEJUB");
    pulsar(ingreso, "Command1");
    guardar(ingreso, QStringLiteral("ingreso.png"));
    Haberes *h = ventanas::haberes();
    if (!h->isVisible()) {
        std::fprintf(stderr, "el recibo no se mostró\n");
        return 1;
    }
    guardar(h, QStringLiteral("haberes.png"));

    // The example's official receipt typed into the comparison, with 010
    // paid ten pesos short, and the claim it prints.
    pulsar(h, "Comparar");
    Comparacion *comparacion = h->comparacion();
    for (const auto &[clave, monto] : std::initializer_list<std::pair<const char *, const char *>>{
             {"001", "2655,54"}, {"010", "786,66"}, {"084", "165"}, {"113", "100"}, {"188", "241,65"},
             {"505", "110,82"}, {"502", "591,02"}, {"haberes", "3958,85"}, {"descuentos", "701,83"},
             {"liquido", "3257,02"}}) {
        escribir(comparacion, (std::string("cobrado_") + clave).c_str(), QString::fromLatin1(monto));
    }
    guardar(comparacion, QStringLiteral("comparacion.png"));
    if (!comparacion->guardarreclamo(carpeta.filePath(QStringLiteral("reclamo.pdf")))) {
        bien = false;
    }
    // Paid as though two to five years: "¿Por qué no coincide?" finds it, the
    // candidate's receipt beside the computed one, and the claim carries it
    // as the probable cause.
    for (const auto &[clave, monto] : std::initializer_list<std::pair<const char *, const char *>>{
             {"001", "2655,54"}, {"010", "398,33"}, {"084", "165"}, {"113", "100"}, {"188", "213,77"},
             {"505", "98,03"}, {"502", "522,82"}, {"haberes", "3.532,64"}, {"descuentos", "620,85"},
             {"liquido", "$ 2.911,79"}}) {
        escribir(comparacion, (std::string("cobrado_") + clave).c_str(), QString::fromUtf8(monto));
    }
    pulsar(comparacion, "porque");
    guardar(comparacion, QStringLiteral("comparacion-porque.png"));
    if (!comparacion->guardarreclamo(carpeta.filePath(QStringLiteral("reclamo-causa.pdf")))) {
        bien = false;
    }
    comparacion->hide();

    // Hours: the data entry window with every box of an hours basis shown.
    pulsar(h, "Volver");
    pulsar(ingreso, "horasmedio");
    escribir(ingreso, "numerohorasmed", QStringLiteral("12"));
    for (const char *casilla : {"transporte", "inasist", "hijos", "hijosdisc"}) {
        pulsar(ingreso, casilla);
    }
    guardar(ingreso, QStringLiteral("ingreso-horas.png"));

    // The longest receipt: 26 lines, every item and both 052 lines (the
    // full-day and extension points typed into the dialog).
    pulsar(ingreso, "cargo");
    codigo(a, QStringLiteral("929"));
    escribir(a, "jorcom", QStringLiteral("60"));
    escribir(a, "proljor", QStringLiteral("40"));
    pulsar(a, "Command1");
    pulsar(ingreso, "Option2");
    control<QComboBox>(ingreso, "zona")->setCurrentIndex(1);
    escribir(ingreso, "cantkm", QStringLiteral("50"));
    escribir(ingreso, "dinasist", QStringLiteral("2"));
    escribir(ingreso, "cantidadhijos", QStringLiteral("2"));
    escribir(ingreso, "cantidadhijosdisc", QStringLiteral("1"));
    for (const char *casilla : {"conyuge", "Osplad", "Ley4035", "SIDEP", "cajacomp", "Seguro3011"}) {
        pulsar(ingreso, casilla);
    }
    pulsar(ingreso, "Command1");
    if (!avisos::mostrados().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(avisos::mostrados().join(u'\n')));
        return 1;
    }
    guardar(h, QStringLiteral("haberes-largo-arriba.png"));
    QApplication::processEvents();
    const QString ruta = carpeta.filePath(QStringLiteral("haberes-largo.png"));
    if (capturar(*h, ruta, true)) {
        std::printf("%s\n", qPrintable(ruta));
    } else {
        bien = false;
    }

    // The focus mark of every kind of control, each as Tab leaves it: one
    // strip a control, in one picture for each window.
    const auto foco = [](QWidget *ventana, std::initializer_list<const char *> nombres, const QString &archivo) {
        ventana->activateWindow();
        if (!QTest::qWaitForWindowActive(ventana)) {
            std::fprintf(stderr, "%s no se activó\n", qPrintable(ventana->objectName()));
        }
        QList<QPixmap> tiras;
        for (const char *nombre : nombres) {
            QWidget *c = control<QWidget>(ventana, nombre);
            c->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QRect lugar(c->mapTo(ventana, QPoint()), c->size());
            tiras << ventana->grab(lugar.adjusted(-6, -4, 6, 4));
        }
        int ancho = 0, alto = 0;
        for (const QPixmap &t : tiras) {
            ancho = std::max(ancho, t.width());
            alto += t.height() + 4;
        }
        QPixmap todo(ancho, alto);
        todo.fill(Qt::white);
        QPainter p(&todo);
        int y = 0;
        for (const QPixmap &t : tiras) {
            p.drawPixmap(0, y, t);
            y += t.height() + 4;
        }
        p.end();
        // Twice as large: the mark is a line one pixel wide.
        guardarimagen(todo.scaled(todo.size() * 2), archivo);
    };
    pulsar(h, "Volver");
    foco(ingreso, {"docente", "cargo", "opincentivo", "zona", "Option2", "porcantig", "Command1", "Guardar"},
         QStringLiteral("foco-ingreso.png"));
    pulsar(ingreso, "horasmedio");
    pulsar(ingreso, "Command1");
    foco(h, {"numcargo", "Text11", "Volver", "Imprimir", "Salir", "VistaPrevia", "Text10"},
         QStringLiteral("foco-haberes.png"));
    // The example staff as `haberes ejemplos/planta.csv` opens it.
    arranque::abrirarchivo(QStringLiteral(HABERES_EJEMPLOS "/planta.csv"));
    VentanaPlanilla *planilla = ventanas::planilla();
    if (!planilla->isVisible() || !QTest::qWaitForWindowExposed(planilla)) {
        std::fprintf(stderr, "la planilla no se mostró\n");
        return 1;
    }
    guardar(planilla, QStringLiteral("planilla.png"));
    return bien ? 0 : 1;
}
