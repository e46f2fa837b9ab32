// The "Planilla" window on a large staff, as `haberes planta.csv` opens it:
// the time from the start of the reading until the window with every row
// computed is painted, then the time to sort the table by net pay, each the
// median of several rounds. Prints the two figures in milliseconds.
//
//     planilla_abrir PLANILLA [RONDAS]
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/ventanas/salidaalpintar.h"
#include "comunes/avisos.h"
#include "comunes/ventanas.h"
#include "entrada/modeloplanilla.h"
#include "entrada/ventanaplanilla.h"
#include "haberes/arranque.h"

namespace {

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char *argv[])
{
    arranque::fuentesadelantadas fuentes;
    QApplication app(argc, argv);
    fuentes.esperar();
    const QStringList argumentos = QApplication::arguments();
    if (argumentos.size() < 2) {
        std::fputs("uso: planilla_abrir PLANILLA [RONDAS]\n", stderr);
        return 2;
    }
    const int rondas = argumentos.size() > 2 ? argumentos[2].toInt() : 5;
    avisos::mododeprueba(true);
    std::vector<double> aperturas;
    std::vector<double> ordenes;
    long filas = 0;
    for (int r = 0; r < rondas; ++r) {
        ventanas::reiniciar();
        VentanaPlanilla *p = ventanas::planilla();
        QElapsedTimer reloj;
        reloj.start();
        if (!p->abrir(argumentos[1])) {
            return 1;
        }
        new salidaalpintar(QStringLiteral("planilla"));
        ventanas::mostrar(p);
        QApplication::exec();
        aperturas.push_back(static_cast<double>(reloj.nsecsElapsed()) / 1e6);
        filas = p->tabla()->model()->rowCount();
        const int liquido = p->modelo()->columnade(ModeloPlanilla::dato::liquido);
        reloj.restart();
        p->tabla()->horizontalHeader()->setSortIndicator(liquido, r % 2 == 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
        ordenes.push_back(static_cast<double>(reloj.nsecsElapsed()) / 1e6);
    }
    std::printf("filas %ld\nabrir_y_mostrar_ms %.1f\nordenar_por_liquido_ms %.1f\n", filas, mediana(aperturas),
                mediana(ordenes));
    return 0;
}
