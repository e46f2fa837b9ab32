#include "haberes/arranque.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "comunes/apariencia.h"
#include "entrada/ingreso.h"
#include "regional/regional.h"
#include "comunes/ventanas.h"

namespace arranque {

bool traducirqt(QApplication &app)
{
    auto *traductor = new QTranslator(&app);
    if (!traductor->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    QCoreApplication::installTranslator(traductor);
    return true;
}

void preparar(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("haberes"));
    QApplication::setApplicationDisplayName(QStringLiteral("Haberes docentes"));
    // Ties the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("haberes"));
    apariencia::prepararaplicacion(app);
    traducirqt(app);
    // Numbers are read and written as the user's locale does; without one, as in Argentina.
    QLocale::setDefault(regional::localeusuario());
    ventanas::mostrar(ventanas::ingreso());
}

}  // namespace arranque
