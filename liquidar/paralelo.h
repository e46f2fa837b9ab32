// The lines of liquidar computed on several threads and written in input
// order. The thread that reads the input gathers its lines into batches, each
// copied into the batch's own memory with its line numbers; every worker
// computes whole batches, each line with its own processor, into the batch's
// own output; the reading thread writes the batches out in the order they were
// read. So the output is byte for byte the one a single thread gives, and a
// bounded number of batches keeps memory flat however long the input.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "linea/linea.h"
#include "linea/salida.h"

namespace liquidar {

// One worker's way of computing a line into a destination, as
// `procesadorlineas::procesar` does; each worker has its own.
using calculolinea = std::function<resultadolinea(std::string_view linea, long numero, destino &d)>;
// Makes one worker's `calculolinea`; called on the reading thread.
using crearcalculo = std::function<calculolinea()>;
// A destination of the output's format writing into `v`: one for each batch,
// starting as though no line came before.
using creardestinolote = std::function<std::unique_ptr<destino>(volcado &v)>;

// The number of threads for `pedidos` (0: one for each core there is).
int hilosparacalcular(int pedidos);

class calculoenhilos {
public:
    // `hilos` workers (at least one). `separacion` goes between the output of
    // two batches when both have some, as the format puts it between two
    // lines' outputs (text: the blank line between receipts).
    calculoenhilos(int hilos, const crearcalculo &calculo, creardestinolote destino, std::string separacion,
                   volcado &salida);
    // Stops the workers; batches not written by then are dropped.
    ~calculoenhilos();
    calculoenhilos(const calculoenhilos &) = delete;
    calculoenhilos &operator=(const calculoenhilos &) = delete;

    // Line `numero`, copied. Batches already computed are written on the way;
    // false once writing failed, when the run should stop.
    bool agregar(std::string_view linea, long numero);

    // Every line handed over is computed and written, and the output flushed:
    // before the reading thread waits for input, and at the end. False once
    // writing failed.
    bool vaciar();

    // Whether a line written so far gave an error.
    bool conerrores() const { return conerrores_; }

private:
    struct lote;

    void trabajar(calculolinea calculo);
    void calcular(lote &l, const calculolinea &calculo);
    void enviar();
    // Writes the oldest batch sent, waiting for it when `esperar`; false when
    // there is none (or, not waiting, it is not computed yet).
    bool escribirprimero(bool esperar);
    lote *tomarlote();

    creardestinolote destino_;
    std::string separacion_;
    volcado &salida_;
    std::size_t maximolotes_;

    std::vector<std::unique_ptr<lote>> lotes_;  // every batch, reused
    std::vector<lote *> libres_;
    std::deque<lote *> enorden_;  // sent and not written, in input order
    lote *actual_ = nullptr;      // being filled
    bool escrito_ = false;        // some output is already written
    bool conerrores_ = false;

    std::mutex cerrojo_;
    std::condition_variable haytrabajo_;
    std::condition_variable haylisto_;
    std::deque<lote *> pendientes_;  // sent and not yet taken by a worker
    bool fin_ = false;
    std::vector<std::thread> hilos_;
    calculolinea propio_;  // when no thread could be started: the reading thread computes
};

}  // namespace liquidar
