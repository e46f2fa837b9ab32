// A short session of the real program, for the check that it touches nothing
// but what the user asks for (sinefectos): the program starts as it does for
// the user, a receipt is computed, saved as a PDF into the file given on the
// command line (the no-printer path, answered as the user answers it), and
// "Salir" ends the program through its own event loop.
//
//   sesion ARCHIVO.pdf
// Exit status 0 when the receipt was shown and the file saved; 1 otherwise.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

#include "haberes/arranque.h"
#include "comunes/avisos.h"
#include "entrada/ingreso.h"
#include "comunes/ventanas.h"
#include "recibo/haberes.h"

namespace {

int estado = 1;
constexpr const char *marcaimprimir = "/haberes-sesion-imprime";

template <class T>
T *control(QWidget *ventana, const char *nombre)
{
    T *c = ventana->findChild<T *>(QString::fromLatin1(nombre));
    if (!c) {
        std::fprintf(stderr, "sesion: no control %s\n", nombre);
        std::exit(1);
    }
    return c;
}

void pulsar(QWidget *ventana, const char *nombre)
{
    QAbstractButton *b = control<QAbstractButton>(ventana, nombre);
    const bool opcion = qobject_cast<QRadioButton *>(b) != nullptr || b->isCheckable();
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, opcion ? QPoint(6, b->height() / 2) : b->rect().center());
}

void escribir(QWidget *ventana, const char *nombre, const QString &texto)
{
    auto *c = control<QLineEdit>(ventana, nombre);
    QTest::mouseClick(c, Qt::LeftButton);
    c->selectAll();
    QTest::keyClicks(c, texto);
}

void sesion(const QString &archivo)
{
    Ingreso *ingreso = ventanas::ingreso();
    if (!QTest::qWaitForWindowExposed(ingreso)) {
        std::fprintf(stderr, "sesion: the data entry window was not shown\n");
        QCoreApplication::exit(1);
        return;
    }
    escribir(ingreso, "docente", QStringLiteral("Ana"));
    pulsar(ingreso, "horasmedio");
    escribir(ingreso, "numerohorasmed", QStringLiteral("12"));
    pulsar(ingreso, "Iosper");
    pulsar(ingreso, "Command1");
    Haberes *h = ventanas::haberes();
    if (!h->isVisible() || !avisos::mostrados().isEmpty()) {
        std::fprintf(stderr, "sesion: no receipt: %s\n", qPrintable(avisos::mostrados().join(u'\n')));
        QCoreApplication::exit(1);
        return;
    }
    // A mark in the trace: what comes after it is printing, which may ask the
    // print service for printers.
    [[maybe_unused]] const int marca = access(marcaimprimir, F_OK);
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        std::fprintf(stderr, "sesion: this machine has a printer; the print dialog would wait for the user\n");
        QCoreApplication::exit(77);
        return;
    }
    avisos::proximarespuesta(QMessageBox::Yes);
    avisos::proximoarchivo(archivo);
    pulsar(h, "Imprimir");
    QFile pdf(archivo);
    if (!pdf.open(QIODevice::ReadOnly) || pdf.read(5) != "%PDF-") {
        std::fprintf(stderr, "sesion: no PDF in %s: %s\n", qPrintable(archivo),
                     qPrintable(avisos::mostrados().join(u'\n')));
        QCoreApplication::exit(1);
        return;
    }
    estado = 0;
    // "Salir" ends the program as it does for the user.
    QTimer::singleShot(10000, [] {
        std::fprintf(stderr, "sesion: \"Salir\" did not end the program\n");
        QCoreApplication::exit(1);
    });
    pulsar(h, "Salir");
}

}  // namespace

int main(int argc, char *argv[])
{
    arranque::fuentesadelantadas fuentes;
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "use: sesion ARCHIVO.pdf\n");
        return 2;
    }
    const QString archivo = QString::fromLocal8Bit(argv[1]);
    fuentes.esperar();
    arranque::preparar(app);
    // Message boxes and the file dialog are answered here instead of by a person.
    avisos::mododeprueba(true);
    QTimer::singleShot(0, [archivo] { sesion(archivo); });
    const int salida = QApplication::exec();
    ventanas::reiniciar();
    return salida != 0 ? salida : estado;
}
