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
#include "recibo/haberes.h"

namespace liquidar {

// Writes the page of every receipt into `carpeta`, then hands the receipt on
// to `siguiente`; errors go straight on. One window, never shown on screen,
// records every page; writing a recorded page into its file (the font
// subsets, the compression) needs no window and runs on other threads.
class destinopdf : public paginaspdf {
public:
    destinopdf(const carpetapaginas &carpeta, destino &siguiente);
    ~destinopdf() override;

    void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) override;
    void error(long numero, std::string_view mensaje) override;

    void terminar() override;
    QString fallido() const override;
    long numerofallido() const override;
    QString motivofallo() const override;
    long paginas() const override { return paginas_; }

private:
    // Draws the page and writes it whole; any thread.
    void escribir(const Haberes::paginaimpresa &pagina, const std::string &nombre, long numero);
    void fallar(long numero, const QString &ruta, const QString &motivo);

    QDir carpeta_;
    int descriptor_;
    bool reemplazar_;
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
    QString motivofallo_;
};

}  // namespace liquidar
