/*
 * Maps the key names of the entered data to datosingreso fields, and the basis names to
 * basecalculo values. Each entry of claves ties a name to its type and to the string or bool
 * member it fills. buscarclave returns an entry's index in that array, found through a table built
 * once that groups the indices by name length.
 */
#include "calculo/claves.h"

#include <cstdint>
#include <utility>

namespace calculo {

// The index buscarclave returns is the position in this array, so reordering changes it. The fifth
// field is set only on codigocargo through cargox, the sixth only on the last four keys.
const std::array<clave, cantidadclaves> claves{{
    {"docente", tipoclave::texto, &datosingreso::docente},
    {"basecalculo", tipoclave::base},
    {"codigocargo", tipoclave::codigo, nullptr, nullptr, true},
    {"punbas", tipoclave::texto, &datosingreso::punbas, nullptr, true},
    {"compbas", tipoclave::texto, &datosingreso::compbas, nullptr, true},
    {"proljor", tipoclave::texto, &datosingreso::proljor, nullptr, true},
    {"jorcom", tipoclave::texto, &datosingreso::jorcom, nullptr, true},
    {"tardif", tipoclave::texto, &datosingreso::tardif, nullptr, true},
    {"cargox", tipoclave::texto, &datosingreso::cargox, nullptr, true},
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
    // The month paid and who is paid, as typed: the calculation checks them.
    {"periodo", tipoclave::texto, &datosingreso::periodo, nullptr, false, true},
    {"legajo", tipoclave::texto, &datosingreso::legajo, nullptr, false, true},
    {"cuil", tipoclave::texto, &datosingreso::cuil, nullptr, false, true},
    {"escuela", tipoclave::texto, &datosingreso::escuela, nullptr, false, true},
}};

namespace {

// The keys grouped by length, so that a name is compared with few of them: a
// staff list looks up every key of every line.
constexpr std::size_t largomaximo = 17;

// indices[n] lists, in array order, the positions of the keys whose names have n characters, and
// cantidad[n] counts them; a uint8_t holds each position.
struct indiceclaves {
    std::array<std::array<std::uint8_t, claves.size()>, largomaximo + 1> indices{};
    std::array<std::uint8_t, largomaximo + 1> cantidad{};

    indiceclaves()
    {
        for (std::size_t i = 0; i < claves.size(); ++i) {
            const std::size_t largo = claves[i].nombre.size();
            // largomaximo must be at least the longest name, cantidadhijosdisc with 17; otherwise
            // this writes past the table.
            indices[largo][cantidad[largo]++] = static_cast<std::uint8_t>(i);
        }
    }
};

// Built during static initialization, after claves, which is defined earlier in this file.
const indiceclaves indice;

}  // namespace

std::optional<std::size_t> buscarclave(std::string_view nombre)
{
    // An empty or longer name cannot match, and rejecting it first keeps the table index and
    // nombre[0] in range.
    if (nombre.empty() || nombre.size() > largomaximo) {
        return std::nullopt;
    }
    for (std::size_t j = 0; j < indice.cantidad[nombre.size()]; ++j) {
        const std::size_t i = indice.indices[nombre.size()][j];
        // The first character rejects most candidates cheaply, and the match is exact, so case
        // counts. For "cuil", the length-4 row holds zona then cuil: zona fails on its first
        // letter and cuil matches.
        if (claves[i].nombre[0] == nombre[0] && claves[i].nombre == nombre) {
            return i;
        }
    }
    return std::nullopt;
}

namespace {

// basecalculo::ninguna has no name here, so nombrebase gives it an empty view and basedenombre
// never returns it.
constexpr std::array<std::pair<basecalculo, std::string_view>, 3> nombresbase{{
    {basecalculo::cargo, "cargo"},
    {basecalculo::horasmedio, "horasmedio"},
    {basecalculo::horassup, "horassup"},
}};

}  // namespace

std::string_view nombrebase(basecalculo base)
{
    for (const auto &[b, nombre] : nombresbase) {
        if (b == base) {
            return nombre;
        }
    }
    return {};
}

std::optional<basecalculo> basedenombre(std::string_view nombre)
{
    for (const auto &[b, n] : nombresbase) {
        if (n == nombre) {
            return b;
        }
    }
    return std::nullopt;
}

}  // namespace calculo
