// Starts the desktop program as main() does and prints what it tells the
// desktop about itself, one "key=value" a line: the application name (the
// class of its windows, which a menu entry's StartupWMClass must name) and
// the desktop file name (the menu entry it belongs to).
#include <QApplication>
#include <QTextStream>

#include "haberes/arranque.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    arranque::preparar(app);
    QTextStream salida(stdout);
    salida << "applicationName=" << QCoreApplication::applicationName() << '\n'
           << "desktopFileName=" << QGuiApplication::desktopFileName() << '\n';
    salida.flush();
    return 0;
}
