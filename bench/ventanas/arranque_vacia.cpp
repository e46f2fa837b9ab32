// A bare Qt Widgets window as large as the data entry window, ending as soon
// as it is painted: what any Qt program pays to show a window.
#include <QApplication>
#include <QWidget>

#include "bench/ventanas/salidaalpintar.h"
#include "comunes/diseno.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    new salidaalpintar(QStringLiteral("vacia"));
    QWidget ventana;
    ventana.setObjectName(QStringLiteral("vacia"));
    ventana.setFixedSize(geometria::tamano(diseno::ingreso::ancho, diseno::ingreso::alto));
    ventana.show();
    return QApplication::exec();
}
