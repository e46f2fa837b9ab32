// The PDF pages of liquidar: the pay slip of each receipt, into a file of its
// own, or every slip into one file. Built into the module that liquidar loads
// for --pdf and --pdf-planilla, which also starts the application.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QDir>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QThreadPool>
#include <memory>
#include <string>
#include <vector>

#include "archivos/archivoentero.h"
#include "boleta/boleta.h"
#include "planilla/paginas.h"

namespace liquidar {

// Writes the page of every receipt into `carpeta`, then hands the receipt on
// to `siguiente`; errors go straight on. The pages are drawn a batch at a
// time into one document, whose fonts are embedded once, and parted into
// their files on other threads, so that the next receipts are computed
// meanwhile. Each file is written whole or not at all.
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
    struct pendiente {
        long numero;
        std::string nombre;  // the file's name in the folder, as the system takes it
        calculo::recibo rec;
    };
    void escribirlote();
    // The pages of `lote` drawn into one document and parted, a file each;
    // any thread.
    static std::vector<QByteArray> dibujar(const std::vector<pendiente> &lote);
    // Writes each of `archivos` whole under its name in `lote`; any thread.
    void guardar(const std::vector<pendiente> &lote, std::vector<QByteArray> &archivos);
    void fallar(long numero, const QString &ruta, const QString &motivo);

    QDir carpeta_;
    int descriptor_;
    bool reemplazar_;
    std::vector<pendiente> lote_;
    destino &siguiente_;
    int cifras_;
    long paginas_ = 0;

    // Pages waiting to be written are bounded, so that memory stays small
    // however long the input.
    bool enhilos_ = false;
    QThreadPool hilos_;   // draw
    QThreadPool discos_;  // write the files
    QSemaphore lugares_;
    mutable QMutex cerrojo_;
    QString fallido_;
    long numerofallido_ = 0;
    QString motivofallo_;
};

// Every receipt's page into one file, in input order, then the receipt goes
// on to `siguiente`. The file is written whole when the run ends, or not at
// all; an existing regular file is replaced only when `reemplazar`. The pages are drawn on one other thread, in order, while the next
// receipts are computed.
class destinoplanilla : public planillapdf {
public:
    destinoplanilla(const QString &ruta, bool reemplazar, destino &siguiente);
    ~destinoplanilla() override;

    void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) override;
    void error(long numero, std::string_view mensaje) override;

    bool terminar() override;
    QString fallo() const override;
    long paginas() const override { return paginas_; }

private:
    void dibujarlote();

    QString ruta_;
    bool reemplazar_;
    destino &siguiente_;
    // The document goes straight into a temporary file beside `ruta`, which
    // takes its name only when the document is whole.
    std::unique_ptr<archivos::archivoentero> archivo_;
    std::unique_ptr<QIODevice> dispositivo_;
    std::unique_ptr<boleta::documentopdf> documento_;
    std::vector<calculo::recibo> lote_;
    long paginas_ = 0;
    bool terminado_ = false;

    // One thread draws, so the pages keep their order; the batches waiting
    // for it are bounded.
    bool enhilo_ = false;
    QThreadPool hilo_;
    QSemaphore lugares_;
    mutable QMutex cerrojo_;
    QString fallo_;
};

}  // namespace liquidar
