// The program's start-up, exactly as main() does it, ending as soon as the
// data entry window is painted.
#include <QApplication>

#include "bench/ventanas/salidaalpintar.h"
#include "haberes/arranque.h"

int main(int argc, char *argv[])
{
    arranque::fuentesadelantadas fuentes;
    QApplication app(argc, argv);
    new salidaalpintar(QStringLiteral("ingreso"));
    fuentes.esperar();
    arranque::preparar(app);
    return QApplication::exec();
}
