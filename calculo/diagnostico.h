// Why the official receipt does not agree with the computed one. Most
// differences come from one datum the province holds otherwise than the
// teacher: a seniority bracket not yet updated, a zone, an hour count, a child
// not registered, an absence discounted, a deduction ticked. A receipt costs
// microseconds, so the search tries every change of one datum around the
// teacher's data, then every change of two, and keeps the data under which the
// amounts paid come out to the cent.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculo/calcular.h"

namespace calculo {

// One key of the entered data set to another value, written as in an input
// line: "3" for a seniority option or a zone index, "true"/"false" for a check
// box, the text of a box, "horassup" for a basis.
struct cambio {
    std::string_view clave;  // a name of `claves`
    std::string valor;
};

// One datum held otherwise: the keys it sets and how it reads in words.
struct variacion {
    std::vector<cambio> cambios;
    std::string_view dato;  // which datum, as the search groups them ("antiguedad")
    // In words, from "con" or "sin": "con antigüedad «Entre 2 y 5 años» (15 %)
    // en lugar de «Entre 5 y 7 años» (30 %)", "sin el descuento SIDEP".
    std::string frase;
    int costo = 1;          // how far from the teacher's data: steps of a list, days, hours
};

struct candidato {
    std::vector<variacion> variaciones;  // one or two
    datosingreso datos;                  // the teacher's data so changed, without the amounts paid
    std::vector<std::string> explica;    // codes and totals that disagreed and now agree, in receipt order
    int coinciden = 0;                   // amounts given that agree under these data
    bool todas = false;                  // every amount given agrees

    // The keys and values of every change, in the order of the changes.
    std::vector<cambio> cambios() const;
    int costo() const;
};

// Where the search stops, whichever comes first. Every change of one datum
// and of two is well under the count for a usual receipt.
struct limitesbusqueda {
    std::chrono::milliseconds tiempo{2000};
    long recibos = 200000;  // receipts computed
    std::size_t candidatos = 5;
    bool pares = true;      // also changes of two data
};

struct diagnostico {
    // Best first: every amount agreeing, then more amounts agreeing, then
    // fewer changes, then smaller ones.
    std::vector<candidato> candidatos;
    long probados = 0;     // receipts computed
    bool completo = true;  // false when it stopped at its bound
};

// The changes of one datum around `datos`, each changing the data.
std::vector<variacion> variaciones(const datosingreso &datos, const formatonumeros &formato);

// `datos` with the keys of `v` set as an input line would set them.
datosingreso aplicarvariacion(const datosingreso &datos, const variacion &v);

// Searches the data under which the amounts paid of `datos.cobrado` agree.
// Data without amounts paid, or whose receipt cannot be computed, give no
// candidate; an agreeing receipt gives none either.
diagnostico diagnosticar(const datosingreso &datos, const formatonumeros &formato,
                         const limitesbusqueda &limites = {});

// The candidate said in words: "Con antigüedad «Entre 2 y 5 años» (15 %) en
// lugar de «Entre 5 y 7 años» (30 %), todas las líneas coinciden: así te
// liquidaron."
std::string enpalabras(const candidato &c);

// The probable cause that a claim carries: the best candidate in words and
// the receipt its data give, to set beside the computed one.
struct causaprobable {
    std::string palabras;
    recibo rec;
};

// The cause for the first candidate of `dx`: its receipt computed again.
// Nothing when there is no candidate.
std::optional<causaprobable> causade(const diagnostico &dx, const formatonumeros &formato);

// "Antigüedad", "Liquido a pagar": how a code or a total of `explica` is named.
std::string nombrelinea(std::string_view clave);

}  // namespace calculo
