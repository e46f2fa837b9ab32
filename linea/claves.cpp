#include "linea/claves.h"

#include <QString>

#include "calculo/tablas.h"
#include "cargos/tablacargos.h"

namespace liquidar {

using calculo::datosingreso;

namespace {

// The code typed in the selection dialog fills its boxes from the catalogue,
// or empties them when no row has that code.
void elegircargo(datosingreso &d, std::string_view codigo)
{
    d.codigocargo = codigo;
    const auto fila = cargos::buscarcodigo(codigo);
    if (!fila) {
        d.puntosbasicos.clear();
        d.cargox.clear();
        d.punbas.clear();
        d.compbas.clear();
        d.proljor.clear();
        d.jorcom.clear();
        d.tardif.clear();
        return;
    }
    calculo::ponercargo(d, cargos::tablacargos[*fila]);
}

}  // namespace

armadodatos::armadodatos(calculo::datosingreso &datos) : datos_(datos)
{
    // Copied over the strings of the line before, in the memory they have.
    static const datosingreso alempezar{};
    datos_ = alempezar;
}

bool armadodatos::base(std::string_view t)
{
    const std::optional<calculo::basecalculo> b = calculo::basedenombre(t);
    if (!b) {
        return false;
    }
    datos_.base = *b;
    return true;
}

bool armadodatos::antiguedad(long opcion)
{
    if (opcion < 1 || opcion > static_cast<long>(calculo::tramosantiguedad.size())) {
        return false;
    }
    calculo::elegirtramo(datos_, static_cast<int>(opcion));
    return true;
}

bool armadodatos::zona(long indice)
{
    if (indice < -1 || indice >= static_cast<long>(calculo::zonas.size())) {
        return false;
    }
    datos_.zona = static_cast<int>(indice);
    return true;
}

void armadodatos::completar()
{
    if (codigo_) {
        elegircargo(datos_, *codigo_);
    }
    for (std::size_t i = 0; i < claves.size(); ++i) {
        if (claves[i].tipo == tipoclave::texto && vistas_.test(i)) {
            datos_.*claves[i].texto = textos_[i];
        }
    }
}

std::string mostrar(std::string_view bytes)
{
    constexpr qsizetype maximo = 40;
    const QString texto = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (texto.size() <= maximo) {
        return texto.toStdString();
    }
    qsizetype corte = maximo;
    if (texto.at(corte).isLowSurrogate()) {
        --corte;
    }
    return (texto.left(corte) + QStringLiteral("…")).toStdString();
}

}  // namespace liquidar
