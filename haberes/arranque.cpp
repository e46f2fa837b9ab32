#include "haberes/arranque.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <fontconfig/fontconfig.h>
#include <system_error>

#include "comunes/apariencia.h"
#include "entrada/documentoplanilla.h"
#include "entrada/ingreso.h"
#include "entrada/ventanaplanilla.h"
#include "regional/regional.h"
#include "comunes/ventanas.h"

namespace arranque {

fuentesadelantadas::fuentesadelantadas()
{
    try {
        // Qt's own FcInit() then finds the configuration loaded and returns.
        hilo_ = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: Qt loads it when the first text is measured.
    }
}

fuentesadelantadas::~fuentesadelantadas()
{
    esperar();
}

void fuentesadelantadas::esperar()
{
    if (hilo_.joinable()) {
        hilo_.join();
    }
}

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

void abrirarchivo(const QString &ruta)
{
    if (planillas::esplanilla(ruta)) {
        VentanaPlanilla *p = ventanas::planilla();
        if (p->abrir(ruta)) {
            ventanas::mostrar(p);
        }
        return;
    }
    ventanas::ingreso()->abrirdatos(ruta);
}

}  // namespace arranque
