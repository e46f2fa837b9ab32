// The PDF pages of liquidar: each receipt printed from the receipt window, as
// "Imprimir" prints it, into a file of its own. Built into the module that
// liquidar loads for --pdf, which also starts the application.
#pragma once

#include <QDir>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThreadPool>
#include <memory>

#include "liquidar/paginas.h"

class Haberes;

namespace liquidar {

// Writes the page of every receipt into `carpeta`, then hands the receipt on
// to `siguiente`; errors go straight on. One window, never shown on screen,
// records every page; writing a recorded page into its file (the font
// subsets, the compression) needs no window and runs on other threads.
class destinopdf : public paginaspdf {
public:
    // `cifras`: the least number of digits of the line number in file names.
    destinopdf(const QString &carpeta, destino &siguiente, int cifras);
    ~destinopdf() override;

    void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) override;
    void error(long numero, std::string_view mensaje) override;

    void terminar() override;
    QString fallido() const override;
    long numerofallido() const override;
    long paginas() const override { return paginas_; }

private:
    void fallar(long numero, const QString &ruta);

    QDir carpeta_;
    destino &siguiente_;
    int cifras_;
    std::unique_ptr<Haberes> ventana_;
    long paginas_ = 0;

    // Pages recorded and not yet written are bounded, so that memory stays
    // small however long the input.
    bool enhilos_ = false;
    QThreadPool hilos_;
    QSemaphore lugares_;
    mutable QMutex cerrojo_;
    QString fallido_;
    long numerofallido_ = 0;
};

}  // namespace liquidar
