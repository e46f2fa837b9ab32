#include "web/tablacsv.h"

#include <cstdio>
#include <memory>

#include "linea/linea.h"
#include "linea/salidajson.h"
#include "planilla/entradacsv.h"
#include "planilla/lectorlineas.h"
#include "planilla/salidacsv.h"

namespace web {

namespace {

// The readers of liquidar read files: the text goes into one in memory.
constexpr const char *archivo = "/tmp/planilla";

// What a destination gives, and whether any line gave an error.
class contador : public liquidar::destino {
public:
    explicit contador(liquidar::destino &d) : d_(d) {}
    void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) override
    {
        d_.recibo(numero, datos, r);
    }
    void error(long numero, std::string_view mensaje) override
    {
        errores = true;
        d_.error(numero, mensaje);
    }
    bool errores = false;

private:
    liquidar::destino &d_;
};

}  // namespace

std::string planilla(std::string_view texto, bool csv, bool salidacsv, bool detalle,
                     const calculo::formatonumeros &formato, const calculo::reloj &ahora, int &estado,
                     std::string &motivo)
{
    estado = 2;
    {
        std::FILE *f = std::fopen(archivo, "wb");
        if (f == nullptr) {
            motivo = "no se puede leer el archivo";
            return {};
        }
        const bool escrito = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
        if (std::fclose(f) != 0 || !escrito) {
            motivo = "no se puede leer el archivo";
            return {};
        }
    }
    liquidar::lectorlineas lector;
    if (!lector.abrir(archivo, motivo)) {
        std::remove(archivo);
        return {};
    }
    std::unique_ptr<liquidar::lectorcsv> tabla;
    if (csv) {
        tabla = std::make_unique<liquidar::lectorcsv>(lector);
        if (!tabla->leerencabezado(motivo)) {
            std::remove(archivo);
            return {};
        }
    }
    const bool identidad = tabla && liquidar::nombraidentidad(tabla->columnas());
    liquidar::volcado salida(nullptr);
    std::unique_ptr<liquidar::destino> porformato;
    if (salidacsv) {
        porformato = std::make_unique<liquidar::destinocsv>(salida, formato, identidad);
    } else {
        porformato = std::make_unique<liquidar::destinojson>(salida);
    }
    contador d(*porformato);
    liquidar::procesadorlineas procesador(formato, ahora, detalle);
    if (tabla) {
        const liquidar::filacsv *fila = nullptr;
        while (tabla->siguiente(fila)) {
            procesador.procesar(tabla->columnas(), *fila, d);
        }
    } else {
        std::string_view linea;
        while (lector.siguiente(linea)) {
            if (!lector.demasiadolarga()) {
                procesador.procesar(linea, lector.numerolinea(), d);
            }
        }
    }
    std::remove(archivo);
    estado = d.errores ? 1 : 0;
    return std::string(salida.reunido());
}

}  // namespace web
