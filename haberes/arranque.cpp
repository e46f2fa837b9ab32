#include "haberes/arranque.h"

#include <QApplication>
#include <QLocale>

#include "comunes/apariencia.h"
#include "entrada/ingreso.h"
#include "regional/regional.h"
#include "comunes/ventanas.h"

namespace arranque {

void preparar(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("haberes"));
    QApplication::setApplicationDisplayName(QStringLiteral("Haberes docentes"));
    // Ties the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("haberes"));
    apariencia::prepararaplicacion(app);
    // Numbers are read and written as the user's locale does; without one, as in Argentina.
    QLocale::setDefault(regional::localeusuario());
    ventanas::mostrar(ventanas::ingreso());
}

}  // namespace arranque
