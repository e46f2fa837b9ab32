// The desktop program: it opens the data entry window and waits for the user.
// `--help` and `--version` answer on the terminal and open no window.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "haberes/arranque.h"

namespace {

constexpr char ayuda[] =
    "Uso: haberes [--help | --version]\n"
    "\n"
    "Abre la ventana de ingreso de datos para calcular el recibo de haberes\n"
    "mensual de un cargo u horas docentes. Los datos ingresados se pueden\n"
    "guardar y volver a abrir (Ctrl+S, Ctrl+O) como una línea de entrada de\n"
    "liquidar(1), y agregar a una planilla.\n"
    "\n"
    "Opciones:\n"
    "  -h, --help      muestra esta ayuda\n"
    "  -v, --version   muestra la versión\n";

}  // namespace

int main(int argc, char *argv[])
{
    // Answered before Qt starts, so that they need no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(ayuda, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
            std::fputs("haberes " HABERES_VERSION "\n", stdout);
            return 0;
        }
    }
    arranque::fuentesadelantadas fuentes;
    QApplication app(argc, argv);
    fuentes.esperar();
    arranque::preparar(app);
    return QApplication::exec();
}
