/*
 * Maps input column names to fields of calculo::datosingreso and fills one record a line from
 * them. claves lists each accepted key with its kind and, for text and yes/no keys, the member it
 * writes. A length-bucketed index built once makes buscarclave cheap. armadodatos resets the
 * record, takes values key by key (validating base, antiguedad and zona itself) and finishes in
 * completar.
 */
#include "liquidar/claves.h"

#include <QString>
#include <cstdint>

#include "calculo/tablas.h"
#include "cargos/tablacargos.h"

namespace liquidar {

using calculo::datosingreso;

// An entry's position is the index buscarclave returns and the index into vistas_ and textos_.
// Keys of other kinds than texto and logico carry no member pointer and are handled by armadodatos
// according to their kind.
const std::array<clave, cantidadclaves> claves{{
    {"docente", tipoclave::texto, &datosingreso::docente},
    {"basecalculo", tipoclave::base},
    {"codigocargo", tipoclave::codigo},
    {"punbas", tipoclave::texto, &datosingreso::punbas},
    {"compbas", tipoclave::texto, &datosingreso::compbas},
    {"proljor", tipoclave::texto, &datosingreso::proljor},
    {"jorcom", tipoclave::texto, &datosingreso::jorcom},
    {"tardif", tipoclave::texto, &datosingreso::tardif},
    {"cargox", tipoclave::texto, &datosingreso::cargox},
    {"numerohorasmed", tipoclave::texto, &datosingreso::numerohorasmed},
    {"numerohorassup", tipoclave::texto, &datosingreso::numerohorassup},
    {"numhorascod06", tipoclave::texto, &datosingreso::numhorascod06},
    {"numhorasincen", tipoclave::texto, &datosingreso::numhorasincen},
    {"numhorascod113", tipoclave::texto, &datosingreso::numhorascod113},
    {"antiguedad", tipoclave::antiguedad},
    {"opincentivo", tipoclave::logico, nullptr, &datosingreso::opincentivo},
    {"zona", tipoclave::zona},
    {"dinasist", tipoclave::texto, &datosingreso::dinasist},
    {"transporte", tipoclave::logico, nullptr, &datosingreso::transporte},
    {"cantkm", tipoclave::texto, &datosingreso::cantkm},
    {"hijos", tipoclave::logico, nullptr, &datosingreso::hijos},
    {"cantidadhijos", tipoclave::texto, &datosingreso::cantidadhijos},
    {"hijosdisc", tipoclave::logico, nullptr, &datosingreso::hijosdisc},
    {"cantidadhijosdisc", tipoclave::texto, &datosingreso::cantidadhijosdisc},
    {"conyuge", tipoclave::logico, nullptr, &datosingreso::conyuge},
    {"Iosper", tipoclave::logico, nullptr, &datosingreso::Iosper},
    {"Osplad", tipoclave::logico, nullptr, &datosingreso::Osplad},
    {"APORTEJUB", tipoclave::logico, nullptr, &datosingreso::APORTEJUB},
    {"Ley4035", tipoclave::logico, nullptr, &datosingreso::Ley4035},
    {"SIDEP", tipoclave::logico, nullptr, &datosingreso::SIDEP},
    {"cajacomp", tipoclave::logico, nullptr, &datosingreso::cajacomp},
    {"Seguro3011", tipoclave::logico, nullptr, &datosingreso::Seguro3011},
    // The period paid and who is paid; the calculation checks them.
    {"periodo", tipoclave::texto, &datosingreso::periodo},
    {"legajo", tipoclave::texto, &datosingreso::legajo},
    {"cuil", tipoclave::texto, &datosingreso::cuil},
    {"escuela", tipoclave::texto, &datosingreso::escuela},
}};

namespace {

// The keys grouped by length, so that a name is compared with few of them.
constexpr std::size_t largomaximo = 17;

struct indiceclaves {
    // indices[n] holds the positions of the keys n bytes long and cantidad[n] how many there are.
    // Example: indices[4] holds zona (16) and cuil (34).
    std::array<std::array<std::uint8_t, claves.size()>, largomaximo + 1> indices{};
    std::array<std::uint8_t, largomaximo + 1> cantidad{};

    indiceclaves()
    {
        for (std::size_t i = 0; i < claves.size(); ++i) {
            const std::size_t largo = claves[i].nombre.size();
            // Every key name must be at most largomaximo bytes long; cantidadhijosdisc, at 17, is
            // the longest.
            indices[largo][cantidad[largo]++] = static_cast<std::uint8_t>(i);
        }
    }
};

// Built during static initialization; it reads claves, which is defined earlier in this file and
// so is constructed first.
const indiceclaves indice;

// The code typed in the selection dialog fills its boxes from the catalogue,
// or empties them when no row has that code.
void elegircargo(datosingreso &d, std::string_view codigo)
{
    // The code is stored even when the catalogue has no row for it.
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

std::optional<std::size_t> buscarclave(std::string_view nombre)
{
    // Empty and over-long names are turned away before they are used to index the buckets.
    if (nombre.empty() || nombre.size() > largomaximo) {
        return std::nullopt;
    }
    for (std::size_t j = 0; j < indice.cantidad[nombre.size()]; ++j) {
        const std::size_t i = indice.indices[nombre.size()][j];
        // The first byte is a cheap filter within the bucket: looking up "cuil" fails on 'z' for
        // zona at once.
        if (claves[i].nombre[0] == nombre[0] && claves[i].nombre == nombre) {
            return i;
        }
    }
    return std::nullopt;
}

armadodatos::armadodatos(calculo::datosingreso &datos) : datos_(datos)
{
    // Copied over the strings of the line before, in the memory they have.
    static const datosingreso alempezar{};
    // datos_ is the caller's record, kept across lines; every field returns to its default here,
    // so nothing carries over from the line before.
    datos_ = alempezar;
}

bool armadodatos::base(std::string_view t)
{
    // Only these three exact, case-sensitive words are accepted; the caller turns false into its
    // own message.
    if (t == "cargo") {
        datos_.base = calculo::basecalculo::cargo;
    } else if (t == "horasmedio") {
        datos_.base = calculo::basecalculo::horasmedio;
    } else if (t == "horassup") {
        datos_.base = calculo::basecalculo::horassup;
    } else {
        return false;
    }
    return true;
}

bool armadodatos::antiguedad(long opcion)
{
    // opcion is 1-based: with N tramos, 1 to N are accepted, and elegirtramo receives the same
    // number.
    if (opcion < 1 || opcion > static_cast<long>(calculo::tramosantiguedad.size())) {
        return false;
    }
    calculo::elegirtramo(datos_, static_cast<int>(opcion));
    return true;
}

bool armadodatos::zona(long indice)
{
    // -1 is accepted besides the indices of zonas and is stored as it is.
    if (indice < -1 || indice >= static_cast<long>(calculo::zonas.size())) {
        return false;
    }
    datos_.zona = static_cast<int>(indice);
    return true;
}

void armadodatos::completar()
{
    // The code is applied first, so text keys copied below, such as punbas, override what the
    // catalogue filled.
    if (codigo_) {
        elegircargo(datos_, *codigo_);
    }
    for (std::size_t i = 0; i < claves.size(); ++i) {
        // Only text keys seen in the row are copied; an unseen key keeps its default or the
        // catalogue's value.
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
    // A cut just before a low surrogate would split a pair, so the cut moves back one unit.
    // Example: 39 ASCII characters and then an emoji put the emoji's low half at 40, so the cut
    // falls at 39 and the emoji is dropped whole.
    if (texto.at(corte).isLowSurrogate()) {
        --corte;
    }
    return (texto.left(corte) + QStringLiteral("…")).toStdString();
}

}  // namespace liquidar
