// Where everything of the receipt window goes, in twips (1/1440 inch). The
// window turns them into pixels through geometria; no other file of the
// window holds a position.
//
// The columns of the grid are a little wider than the first drawing of the
// window had them, so that every text fits the 9.75-point face: the longest
// concept ("Adic. Art 2 y 3 Dcrto 5863/05"), a percentage such as "120 %"
// and an amount of four whole digits with four decimals ("$ 1041,6194") stay
// clear of the rules on both sides.
#pragma once

#include <array>

#include "calculo/registros.h"

namespace medidas {

// --- The window ------------------------------------------------------------
inline constexpr int anchoventana = 11880;  // client area at start
inline constexpr int altoventana = 8490;

// --- The receipt frame `sosten` (window coordinates) -------------------------
inline constexpr int sostenizquierda = 840;
inline constexpr int sostenarriba = 0;
inline constexpr int sostenancho = 6840;
inline constexpr int sostenalto = 12000;
// However often the user scrolls, the frame grows no taller than this (the
// tallest screens are well under it).
inline constexpr int sostenaltomaximo = 30000;

// --- Inside the frame (frame coordinates) ---------------------------------------
// Heading "Recibo de sueldos de:" and the teacher's name.
inline constexpr int encabezadoizquierda = 360, encabezadoarriba = 240, encabezadoancho = 2295;
inline constexpr int docenteizquierda = 3030, docentearriba = 210, docenteancho = 3135;
inline constexpr int altoetiqueta = 255;  // one line of the 9.75-point face
// Legajo, CUIL and school, in a smaller face, between the heading and the
// grid, only when given; the name then keeps to one line.
inline constexpr int identidadizquierda = 360, identidadarriba = 495, identidadancho = 6210, identidadalto = 225;
inline constexpr double identidadpuntos = 8.0;
// Under the closing rule of the totals, in the same face: the receipt is the
// teacher's own calculation, in two lines at most.
inline constexpr int avisodebajo = 90, avisoalto = 450;

// Slot rows: row r starts at 735 + 315·r and is 300 high.
inline constexpr int iniciofilas = calculo::iniciorenglones;  // top rule of the grid
inline constexpr int altofila = calculo::altorenglon;
inline constexpr int altocelda = 300;

// The six vertical rules, left to right: Line3(1), Line7, Line5, Line2, Line1, Line3(0).
inline constexpr int reglaizquierda = 300;
inline constexpr int reglacodigo = 1035;     // between code and quantity
inline constexpr int reglacantidad = 1665;   // between quantity and concept
inline constexpr int reglaconcepto = 4230;   // between concept and earnings
inline constexpr int reglahaberes = 5445;    // between earnings and deductions
inline constexpr int regladerecha = 6645;
// Horizontal rules run from the left to the right rule.
inline constexpr int reglainicio = reglaizquierda;
inline constexpr int reglafin = regladerecha;

// Cells of a slot. Code and quantity are right-aligned; a cell is never
// narrower than its text, so a long text grows to the left.
inline constexpr int codigoizquierda = 510, codigoancho = 495;
inline constexpr int cantidadizquierda = 1140, cantidadancho = 495;
inline constexpr int conceptoizquierda = 1710, conceptoancho = 2355;
// Amounts are right-aligned on these edges and as wide as their text.
inline constexpr int bordehaberes = 5385;
inline constexpr int bordedescuentos = 6585;

// The separator under slot r lies at 1050 + 315·r.
inline constexpr int separadorprimero = iniciofilas + altofila;

// Totals block: captions at the concept's left, amounts on the column edges.
inline constexpr int totalesizquierda = conceptoizquierda;
inline constexpr int bordethaberes = bordehaberes;
inline constexpr int bordetdescuentos = bordedescuentos;
inline constexpr int bordeliquido = bordedescuentos;

// --- Outside the frame (window coordinates) ---------------------------------------
inline constexpr int tituloizquierda = 7680, tituloarriba = 0, tituloancho = 3495, tituloalto = 375;
inline constexpr double titulopuntos = 12.0;

// The position name is sized to its text up to this width; a longer name
// takes two lines and rises into the room under the title, so that it never
// covers the basis caption below it.
inline constexpr int carselizquierda = 7680, carselarriba = 480, carselancho = 3480;
inline constexpr int carseltopeinferior = 825;

inline constexpr int tituloscolumna = 7665;  // captions of the header boxes
inline constexpr int cajascolumna = 7920;    // the header boxes
inline constexpr int cajasancho = 1275;
inline constexpr int altocaja = 315;  // a one-line box of the 9.75-point face

inline constexpr int basearriba = 840, numcargoarriba = 1200;
inline constexpr int puntajearriba = 1680, punbasicosarriba = 2040;

// The four position point fields, top to bottom: Ptos. Comp Básico, Prol
// jorn, Jorn Comp, Tarea dif (caption top, box top).
inline constexpr std::array<int, 4> puntoscaptionarriba{2520, 3465, 4515, 5565};
inline constexpr std::array<int, 4> puntoscajaarriba{2880, 3885, 4935, 5985};

// Comment hint and comment. Wider than first drawn (to the left, right edge
// kept at 11415) so that "Poné tu comentario" fits its box.
inline constexpr int comentarioizquierda = 9585, comentarioancho = 1830;
inline constexpr int sugerenciaarriba = 1560;
inline constexpr int comentarioarriba = 1920, comentarioalto = 2895;

// Buttons Volver, Imprimir, Salir.
inline constexpr int botonesizquierda = 9840, botonesancho = 1335, botonesalto = 495;
inline constexpr std::array<int, 3> botonesarriba{4920, 5640, 6360};

// "Vista previa" of the pay slip, under the date, as wide as it.
inline constexpr int vistapreviaarriba = 8025, vistapreviaalto = 405;

// Printing note and date. Wider than first drawn (to the left, right edge
// kept at 11295) so that "Se imprime en blanco y negro" fits its box.
inline constexpr int notaizquierda = 8520, notaancho = 2775;
inline constexpr int notaarriba = 7200, fechaarriba = 7680;

// The eight "SIDEP" decorations shown only on paper. Frameless and a little
// wider than first drawn, so that the word fits; they stay left of the frame.
inline constexpr int adornoizquierda = 120, adornoancho = 660, adornoalto = 255;
inline constexpr std::array<int, 8> adornosarriba{360, 840, 1320, 1800, 2280, 2760, 3240, 3720};

// Scroll bar: its height follows the window's outer height less 400, never
// below the minimum nor past the window's lower edge.
inline constexpr int movedorizquierda = 11520, movedorarriba = 0, movedorancho = 345;
inline constexpr int movedordescuento = 400;
inline constexpr int movedoraltominimo = 1200;
// Steps of the bar: one small step moves the frame 100 twips, a page 500.
inline constexpr int movedorpaso = 100;
// At value v the frame's top is 100 - v: value 100 is the frame's place at start.
inline constexpr int sostenarribaencero = 100;
inline constexpr int movedorpagina = 500;
// The bar reaches far enough for the closing rule of the longest receipt
// (26 lines), plus this margin, to come into view under the window's lower edge.
inline constexpr int renglonesmaximos = calculo::grillarecibo::cantidadrenglones - 1;
// The closing rule is followed by the line that says the receipt is no
// official one: the margin brings it into view too.
inline constexpr int margentotales = 900;

// --- "Comparar con lo cobrado" -------------------------------------------------
// Its button, in the free room left of Salir and under the last point box.
inline constexpr int compararizquierda = 7665, compararancho = 2040;
inline constexpr int compararriba = 6480, compararalto = 660;
// The comparison window: room for 26 lines and the totals without scrolling
// on a common laptop screen, and the columns of the table.
inline constexpr int comparacionancho = 12600, comparacionalto = 10500;
inline constexpr std::array<int, 6> comparacioncolumnas{900, 3300, 1800, 1950, 1800, 2100};
// The receipt of a candidate beside the computed one: code, concept, computed,
// with the change, paid.
inline constexpr std::array<int, 5> comparacioncolumnascandidato{550, 1750, 1250, 1250, 1100};

}  // namespace medidas
