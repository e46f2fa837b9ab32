// One receipt handed to several destinations in turn: the output format, the
// workbook, the summary.
#pragma once

#include <vector>

#include "linea/salida.h"

namespace liquidar {

class reparto : public destino {
public:
    void agregar(destino &d) { destinos_.push_back(&d); }

    void recibo(long numero, const calculo::datosingreso &datos, const calculo::recibo &r) override
    {
        for (destino *d : destinos_) {
            d->recibo(numero, datos, r);
        }
    }
    void error(long numero, std::string_view mensaje) override
    {
        for (destino *d : destinos_) {
            d->error(numero, mensaje);
        }
    }

private:
    std::vector<destino *> destinos_;
};

}  // namespace liquidar
