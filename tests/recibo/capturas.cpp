// Saves pictures of the receipt window into the folder given: the example
// receipt, a 26-line receipt scrolled to its totals, and the example's
// printed page as a PDF file.
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <cstdio>

#include "comunes/apariencia.h"
#include "comunes/avisos.h"
#include "recibo/comparacion.h"
#include "recibo/haberes.h"
#include "tests/recibo/datosrecibo.h"

// Each block builds its own Haberes window and destroys it at its closing brace, so no picture
// carries state from another. Every capture and print result is ANDed into `bien`, so after one
// failure the rest still run but the exit status is 1.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    apariencia::prepararaplicacion(app);
    avisos::mododeprueba(true);
    // The first argument names the folder, otherwise /tmp/capturas is used; mkpath(".") creates it
    // along with any missing parents.
    const QDir carpeta(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/capturas"));
    if (!carpeta.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "no se pudo crear %s\n", qPrintable(carpeta.path()));
        return 1;
    }

    bool bien = true;
    {
        Haberes h;
        h.mostrarrecibo(datosrecibo::calcular(datosrecibo::ejemplo()));
        h.findChild<QPlainTextEdit *>(QStringLiteral("Text11"))->setPlainText(QStringLiteral("Cobrado en mayo"));
        bien &= capturar(h, carpeta.filePath(QStringLiteral("haberes-ejemplo.png")));
        bien &= h.imprimirenpdf(carpeta.filePath(QStringLiteral("haberes-ejemplo.pdf")));
        // A second picture taken after printing to PDF shows the window as printing leaves it.
        bien &= capturar(h, carpeta.filePath(QStringLiteral("haberes-despues-de-imprimir.png")));
    }
    {
        Haberes h;
        h.mostrarrecibo(datosrecibo::calcular(datosrecibo::completo()));
        bien &= capturar(h, carpeta.filePath(QStringLiteral("haberes-largo.png")));
        bien &= capturar(h, carpeta.filePath(QStringLiteral("haberes-largo-totales.png")), true);
    }
    {
        Haberes h;
        calculo::datosingreso d = datosrecibo::anchos();
        // The longest name and position text go on top of the widest amounts, to picture the
        // columns at their fullest.
        d.docente = "María de los Ángeles Fernández Rodríguez de Villanueva";
        d.cargox = "Preceptor Ayudante Intern. 1era Cat. Con P. De Jorn. (Pasó A 684)";
        h.mostrarrecibo(datosrecibo::calcular(d));
        bien &= capturar(h, carpeta.filePath(QStringLiteral("haberes-anchos.png")));
    }
    {
        Haberes h;
        h.mostrarrecibo(datosrecibo::calcular(datosrecibo::horas()));
        bien &= capturar(h, carpeta.filePath(QStringLiteral("haberes-horas.png")));
    }
    {
        // The claim of a 26-line receipt with every line paid one peso more,
        // amounts typed with a decimal comma.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        Haberes h;
        // The claim is computed directly with a comma decimal format and the fixed date. Each line
        // shown on the receipt is then entered as paid one peso more, and the net pay as 1.
        const calculo::resultadocalculo r = calculo::calcular(
            datosrecibo::completo(), calculo::formatonumeros{','}, [] { return std::string(datosrecibo::fechafija); },
            true);
        h.mostrarrecibo(r.rec);
        std::vector<calculo::montocobrado> montos;
        for (int i = 0; i < r.rec.grilla.proximorenglon; ++i) {
            const calculo::renglon &l = r.rec.grilla.renglones[static_cast<std::size_t>(i)];
            montos.push_back({std::string(l.codigo), calculo::textoimporte(l.valor + calculo::importe::desdeentero(1))});
        }
        montos.push_back({"liquido", "1"});
        h.ponercobrado(montos);
        bien &= h.comparacion()->guardarreclamo(carpeta.filePath(QStringLiteral("reclamo-largo.pdf")));
    }
    // The folder path is printed so a caller can find the files.
    std::printf("%s\n", qPrintable(carpeta.path()));
    return bien ? 0 : 1;
}
