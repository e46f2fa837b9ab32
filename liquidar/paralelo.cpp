#include "liquidar/paralelo.h"

#include <QThread>
#include <algorithm>
#include <system_error>

namespace liquidar {

namespace {

// A batch is sent to the workers once it holds this many lines or this many
// bytes of input: large enough that handing it over costs little beside the
// computing of its lines, small enough that every worker soon has one.
constexpr std::size_t lineasporlote = 256;
constexpr std::size_t bytesporlote = 1 << 16;

// Batches for each worker: the one it computes and one waiting for it.
constexpr std::size_t lotesporhilo = 2;

}  // namespace

struct calculoenhilos::lote {
    struct linea {
        long numero;
        std::size_t inicio;
        std::size_t largo;
    };

    std::string texto;  // the lines one after the other
    std::vector<linea> lineas;
    volcado salida{nullptr};
    bool conerror = false;
    bool listo = false;  // computed; guarded by the lock

    bool lleno() const { return lineas.size() >= lineasporlote || texto.size() >= bytesporlote; }
};

int hilosparacalcular(int pedidos)
{
    if (pedidos > 0) {
        return pedidos;
    }
    // The cores this process may run on, which a container or `taskset` may
    // make fewer than the machine has: Qt counts those of the affinity mask.
    return std::max(1, QThread::idealThreadCount());
}

calculoenhilos::calculoenhilos(int hilos, const crearcalculo &calculo, creardestinolote destino,
                               std::string separacion, volcado &salida)
    : destino_(std::move(destino)), separacion_(std::move(separacion)), salida_(salida),
      maximolotes_(lotesporhilo * static_cast<std::size_t>(std::max(1, hilos)) + 1)
{
    for (int i = 0; i < std::max(1, hilos); ++i) {
        try {
            hilos_.emplace_back(&calculoenhilos::trabajar, this, calculo());
        } catch (const std::system_error &) {
            break;  // the system gives no more threads: those there are do the work
        }
    }
    if (hilos_.empty()) {
        propio_ = calculo();
    }
}

calculoenhilos::~calculoenhilos()
{
    {
        const std::lock_guard<std::mutex> bloqueo(cerrojo_);
        fin_ = true;
        pendientes_.clear();
    }
    haytrabajo_.notify_all();
    for (std::thread &h : hilos_) {
        h.join();
    }
}

void calculoenhilos::trabajar(calculolinea calculo)
{
    std::unique_lock<std::mutex> bloqueo(cerrojo_);
    for (;;) {
        haytrabajo_.wait(bloqueo, [this] { return fin_ || !pendientes_.empty(); });
        if (fin_) {
            return;
        }
        lote *l = pendientes_.front();
        pendientes_.pop_front();
        bloqueo.unlock();
        calcular(*l, calculo);
        bloqueo.lock();
        l->listo = true;
        haylisto_.notify_one();
    }
}

void calculoenhilos::calcular(lote &l, const calculolinea &calculo)
{
    l.salida.descartar();
    l.conerror = false;
    const std::unique_ptr<destino> d = destino_(l.salida);
    for (const lote::linea &linea : l.lineas) {
        const std::string_view texto(l.texto.data() + linea.inicio, linea.largo);
        if (calculo(texto, linea.numero, *d) == resultadolinea::error) {
            l.conerror = true;
        }
    }
}

calculoenhilos::lote *calculoenhilos::tomarlote()
{
    // The oldest batch is written before a new one is filled once the most
    // batches are in use.
    while (libres_.empty() && lotes_.size() >= maximolotes_) {
        escribirprimero(true);
    }
    lote *l = nullptr;
    if (!libres_.empty()) {
        l = libres_.back();
        libres_.pop_back();
    } else {
        lotes_.push_back(std::make_unique<lote>());
        l = lotes_.back().get();
    }
    l->texto.clear();
    l->lineas.clear();
    l->listo = false;
    return l;
}

bool calculoenhilos::agregar(std::string_view linea, long numero)
{
    if (salida_.fallo()) {
        return false;
    }
    if (actual_ == nullptr) {
        actual_ = tomarlote();
    }
    actual_->lineas.push_back({numero, actual_->texto.size(), linea.size()});
    actual_->texto.append(linea);
    if (actual_->lleno()) {
        enviar();
    }
    while (escribirprimero(false)) {
    }
    return !salida_.fallo();
}

void calculoenhilos::enviar()
{
    if (actual_ == nullptr) {
        return;
    }
    lote *l = actual_;
    actual_ = nullptr;
    enorden_.push_back(l);
    if (hilos_.empty()) {
        calcular(*l, propio_);
        l->listo = true;
        return;
    }
    {
        const std::lock_guard<std::mutex> bloqueo(cerrojo_);
        pendientes_.push_back(l);
    }
    haytrabajo_.notify_one();
}

bool calculoenhilos::escribirprimero(bool esperar)
{
    if (enorden_.empty()) {
        return false;
    }
    lote *l = enorden_.front();
    {
        std::unique_lock<std::mutex> bloqueo(cerrojo_);
        if (esperar) {
            haylisto_.wait(bloqueo, [l] { return l->listo; });
        } else if (!l->listo) {
            return false;
        }
    }
    enorden_.pop_front();
    // Nothing more is written once writing failed, and what is not written
    // does not count, as with one thread.
    if (!salida_.fallo()) {
        const std::string_view texto = l->salida.reunido();
        if (!texto.empty()) {
            if (escrito_) {
                salida_.agregar(separacion_);
            }
            salida_.tomar(l->salida);
            escrito_ = true;
        }
        conerrores_ = conerrores_ || l->conerror;
        salida_.quizasvaciar();
    }
    libres_.push_back(l);
    return true;
}

bool calculoenhilos::vaciar()
{
    enviar();
    while (escribirprimero(true)) {
    }
    return salida_.vaciar();
}

}  // namespace liquidar
