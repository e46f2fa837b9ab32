// The keys of liquidar's input, shared by the JSON Lines and the CSV readers:
// which field of the entered data each one fills, and how the values of one
// line are put there.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calculo/claves.h"
#include "calculo/registros.h"

namespace liquidar {

// The keys are those of the entered data (calculo/claves.h): the JSON and
// the CSV readers know no other.
using calculo::buscarclave;
using calculo::cantidadclaves;
using calculo::clave;
using calculo::claves;
using calculo::tipoclave;

// The values of one line put into the entered data as the entry window would
// hold them before "Calcular": the keys come in any order, each at most once;
// the position code fills the name and point boxes from the catalogue and the
// boxes given beside it override them. The texts must stay valid until
// `completar`.
class armadodatos {
public:
    // Starts from what the entry window shows at start.
    explicit armadodatos(calculo::datosingreso &datos);

    // Marks key `i` as given; false when it was already.
    bool marcar(std::size_t i)
    {
        if (vistas_.test(i)) {
            return false;
        }
        vistas_.set(i);
        return true;
    }

    // A key of type texto or codigo.
    void texto(std::size_t i, std::string_view t)
    {
        if (claves[i].tipo == tipoclave::codigo) {
            codigo_ = t;
        } else {
            textos_[i] = t;
        }
    }
    void logico(std::size_t i, bool b) { datos_.*claves[i].logico = b; }
    // "cargo", "horasmedio" or "horassup"; false for any other text.
    bool base(std::string_view t);
    void sinbase() { datos_.base = calculo::basecalculo::ninguna; }
    // The seniority option 1 to 12; false for another number.
    bool antiguedad(long opcion);
    // The zone index -1 to 4; false for another number.
    bool zona(long indice);

    // The code first, then the boxes.
    void completar();

private:
    calculo::datosingreso &datos_;
    std::bitset<cantidadclaves> vistas_;
    std::array<std::string_view, cantidadclaves> textos_;
    std::optional<std::string_view> codigo_;
};

// Long texts are cut in messages; bytes that are not UTF-8 show as U+FFFD.
std::string mostrar(std::string_view bytes);

}  // namespace liquidar
