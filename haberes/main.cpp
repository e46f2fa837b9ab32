// The desktop program: it opens the data entry window, and the file named on
// the command line (a staff into the "Planilla" window, or the saved data of
// one teacher), and waits for the user.
// `--help` and `--version` answer on the terminal and open no window.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "haberes/arranque.h"

namespace {

constexpr char ayuda[] =
    "Uso: haberes [--help | --version] [ARCHIVO]\n"
    "\n"
    "Abre la ventana de ingreso de datos para calcular el recibo de haberes\n"
    "mensual de un cargo u horas docentes. Los datos ingresados se pueden\n"
    "guardar y volver a abrir (Ctrl+S, Ctrl+O) como una línea de entrada de\n"
    "liquidar(1), y agregar a una planilla.\n"
    "\n"
    "ARCHIVO puede ser una planilla (.csv, .jsonl, .xlsx, .ods), que se abre\n"
    "en la ventana Planilla con el recibo de cada docente, o los datos de un\n"
    "docente guardados con \"Guardar datos\" (.json), que llenan la ventana\n"
    "de ingreso.\n"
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
    // The file named, once Qt took its own options out.
    const QStringList argumentos = QApplication::arguments();
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        if (!argumentos[i].startsWith(QLatin1Char('-'))) {
            arranque::abrirarchivo(argumentos[i]);
            break;
        }
    }
    return QApplication::exec();
}
