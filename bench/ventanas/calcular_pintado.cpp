// "Calcular" on the example of the program (Ana, position 604, 5 to 7 years,
// IOSPER and pension contribution) until the receipt window is painted,
// repeated; prints the median, the 90th percentile and the slowest time.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "entrada/advertencia.h"
#include "comunes/apariencia.h"
#include "comunes/avisos.h"
#include "entrada/ingreso.h"
#include "comunes/ventanas.h"
#include "recibo/haberes.h"

namespace {

QAbstractButton *boton(QWidget *ventana, const char *nombre)
{
    auto *b = ventana->findChild<QAbstractButton *>(QString::fromLatin1(nombre));
    if (!b) {
        std::fprintf(stderr, "falta %s\n", nombre);
        std::exit(1);
    }
    return b;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The offscreen platform cannot raise a window and says so on each "Calcular".
    static const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensaje) {
            if (mensaje != QLatin1String("This plugin does not support raise()")) {
                anterior(tipo, contexto, mensaje);
            }
        });
    const int veces = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    apariencia::prepararaplicacion(app);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    avisos::mododeprueba(true);

    Ingreso *ingreso = ventanas::ingreso();
    ventanas::mostrar(ingreso);
    if (!QTest::qWaitForWindowExposed(ingreso)) {
        return 1;
    }
    ingreso->findChild<QLineEdit *>(QStringLiteral("docente"))->setText(QStringLiteral("Ana"));
    boton(ingreso, "cargo")->click();
    Advertencia *a = ventanas::advertencia();
    auto *codcargo = a->findChild<QLineEdit *>(QStringLiteral("codcargo"));
    codcargo->setText(QStringLiteral("604"));
    boton(a, "Command1")->click();
    for (const char *nombre : {"Option4", "Iosper", "APORTEJUB"}) {
        boton(ingreso, nombre)->click();
    }
    QAbstractButton *calcular = boton(ingreso, "Command1");
    calcular->click();  // the receipt window is created and shown once
    Haberes *h = ventanas::haberes();
    if (!QTest::qWaitForWindowExposed(h) || !avisos::mostrados().isEmpty()) {
        std::fprintf(stderr, "no hubo recibo\n");
        return 1;
    }

    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(veces));
    QElapsedTimer reloj;
    for (int i = 0; i < veces; ++i) {
        reloj.start();
        calcular->click();
        h->repaint();  // paints now, into the window's backing store
        QCoreApplication::processEvents();
        ms.push_back(static_cast<double>(reloj.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("Calcular hasta el recibo pintado, %d veces: mediana %.3f ms, p90 %.3f ms, máximo %.3f ms\n", veces,
                ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back());
    return 0;
}
