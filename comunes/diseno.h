// Where every control of the data entry window, the selection dialog and the
// error window sits, in twips (left, top, width, height). A control inside a
// frame is placed relative to the frame. The windows turn these into pixels
// with geometria; nothing else in them holds a position.
//
// Some sizes are a little larger than the original drawing, which was made for
// a narrower face: with Liberation Sans at 9.75 points the captions noted below
// would not fit otherwise.
#pragma once

#include <QRect>
#include <array>

#include "comunes/geometria.h"

namespace diseno {

struct caja {
    int izquierda;
    int arriba;
    int ancho;
    int alto;
};

inline QRect rect(const caja &c) { return geometria::rect(c.izquierda, c.arriba, c.ancho, c.alto); }

// --- ingreso: "Ingreso de datos" -------------------------------------------
namespace ingreso {

// Client area. The drawing is 11055 wide, but "Calcular", "Salir", the
// pay-scale label and the picture reach past it (to 11745): widened to hold
// them, and again for the CUIL box at the end of the identity row (to 12570);
// higher by a row for "Guardar en la planilla".
inline constexpr int ancho = 12690;
inline constexpr int alto = 10005;

// Title above the pay-scale label, and the pay-scale label itself.
inline constexpr caja titulo{6960, 120, 4785, 420};
inline constexpr caja Label10{6960, 600, 4785, 405};

// Who and which month: the school on one row, period, legajo and CUIL on the
// next, under the pay-scale label and above the chosen position's captions.
// Captions end beside their boxes.
inline constexpr caja rotuloescuela{6960, 1080, 840, 330};
inline constexpr caja escuela{7830, 1080, 4740, 330};
inline constexpr caja rotuloperiodo{6960, 1500, 840, 330};
inline constexpr caja periodo{7830, 1500, 900, 330};
inline constexpr caja rotulolegajo{8790, 1500, 720, 330};
inline constexpr caja legajo{9540, 1500, 900, 330};
inline constexpr caja rotulocuil{10500, 1500, 540, 330};
inline constexpr caja cuil{11070, 1500, 1500, 330};

inline constexpr caja Label5{420, 120, 2325, 360};
inline constexpr caja docente{2760, 120, 3945, 345};

inline constexpr caja Frame2{135, 675, 6570, 735};
inline constexpr caja cargo{120, 240, 1575, 375};
inline constexpr caja horasmedio{1920, 240, 2055, 375};
inline constexpr caja horassup{4440, 240, 1935, 375};

// Hours. The three captions of the extra hour boxes start at 1920 instead of
// 2040 and are 2940 wide instead of about 2750, so that "Número de horas con
// código 113" fits on one line.
inline constexpr caja Label3{2265, 1515, 1515, 480};
inline constexpr caja numerohorasmed{2520, 2115, 855, 330};
inline constexpr caja Label4{4680, 1515, 1515, 480};
inline constexpr caja numerohorassup{4920, 2115, 855, 330};
inline constexpr caja Label2{1920, 2520, 2940, 255};
inline constexpr caja numhorascod06{4920, 2520, 855, 285};
inline constexpr caja Label7{1920, 2880, 2940, 255};
inline constexpr caja numhorasincen{4920, 2880, 855, 285};
inline constexpr caja Label6{1920, 3240, 2940, 255};
inline constexpr caja numhorascod113{4920, 3210, 855, 285};

// The chosen position: six columns of caption over value. The drawing has
// columns 1440 apart and 1380 wide; "Puntos tarea difer" needs 1545, so the
// columns are 1620 apart and 1560 wide.
inline constexpr int cargoselectizquierda = 120;
inline constexpr int cargoselectarriba = 1560;
inline constexpr int cargoselectalto = 300;
inline constexpr int columnacargoizquierda = 120;
inline constexpr int columnacargopaso = 1620;
inline constexpr int columnacargoancho = 1560;
inline constexpr int titulocargoarriba = 2040;
// Values under the captions; the last three sit 15 twips lower in the drawing.
inline constexpr std::array<int, 6> valorcargoarriba{2505, 2505, 2505, 2520, 2520, 2520};
inline constexpr int filacargoalto = 330;
constexpr caja titulocargo(int columna)
{
    return {columnacargoizquierda + columna * columnacargopaso, titulocargoarriba, columnacargoancho, filacargoalto};
}
constexpr caja valorcargo(int columna)
{
    return {columnacargoizquierda + columna * columnacargopaso, valorcargoarriba[columna], columnacargoancho,
            filacargoalto};
}

inline constexpr caja opincentivo{120, 3600, 2100, 435};
inline constexpr caja Text1{2400, 3600, 495, 420};
inline constexpr caja transporte{120, 4080, 1575, 375};
inline constexpr caja cantkm{1920, 4080, 615, 315};
inline constexpr caja mensajekm{2760, 4080, 2835, 315};
inline constexpr caja zona{120, 4560, 2775, 330};
inline constexpr caja inasist{120, 6000, 1980, 405};
inline constexpr caja dinasist{2160, 6000, 495, 360};
inline constexpr caja recuadrofamilia{120, 6480, 2775, 1215};
inline constexpr caja hijos{240, 6600, 1695, 255};
inline constexpr caja cantidadhijos{2160, 6600, 495, 285};
inline constexpr caja hijosdisc{240, 6960, 1695, 255};
inline constexpr caja cantidadhijosdisc{2160, 6960, 495, 285};
inline constexpr caja conyuge{240, 7320, 1695, 255};

// Deductions. "Caja compensadora" needs 2040 beside its box: the check boxes
// are 2055 wide instead of 1935 and the frame 2295 instead of 2175.
inline constexpr caja Frame3{3360, 4560, 2295, 3135};
inline constexpr int descuentoizquierda = 120;
inline constexpr int descuentoancho = 2055;
inline constexpr int descuentoalto = 375;
inline constexpr std::array<int, 7> descuentoarriba{240, 600, 960, 1320, 1680, 2040, 2400};
constexpr caja descuento(int i) { return {descuentoizquierda, descuentoarriba[i], descuentoancho, descuentoalto}; }

// Seniority. "Entre 10 y 12 años" needs 1935 beside its button: the buttons
// are 1950 wide instead of 1815 and the frame 2190 instead of 2055.
inline constexpr caja Frame1{6000, 3960, 2190, 3765};
inline constexpr int tramoizquierda = 120;
inline constexpr int tramoancho = 1950;
inline constexpr int tramoalto = 255;
inline constexpr std::array<int, 12> tramoarriba{240, 480, 720, 960, 1200, 1440, 1680, 1920, 2160, 2400, 2645, 2880};
constexpr caja tramo(int i) { return {tramoizquierda, tramoarriba[i], tramoancho, tramoalto}; }
inline constexpr caja porcantig{600, 3240, 855, 375};

inline constexpr caja Command1{9000, 6600, 2535, 375};
inline constexpr caja Command2{9000, 7320, 2535, 375};
inline constexpr caja Picture1{8640, 2880, 3015, 3420};

// The credits along the bottom edge: three labels side by side.
inline constexpr int creditosarriba = 8520;
inline constexpr int creditosalto = 300;
inline constexpr std::array<caja, 3> creditos{{
    {120, creditosarriba, 3600, creditosalto},
    {3840, creditosarriba, 4200, creditosalto},
    {8160, creditosarriba, 3600, creditosalto},
}};

// Saving and opening the entered data: a row of buttons under the credits.
inline constexpr int archivosarriba = 8940;
inline constexpr int archivosalto = 375;
inline constexpr caja Guardar{120, archivosarriba, 2535, archivosalto};
inline constexpr caja Abrir{2775, archivosarriba, 2535, archivosalto};
inline constexpr caja Planilla{5430, archivosarriba, 3135, archivosalto};
inline constexpr caja AbrirPlanilla{8685, archivosarriba, 1920, archivosalto};
// Under them, "Guardar en la planilla", enabled while a row of the open staff
// is being mended, and which row that is; at the right end, "Guardar la
// página para los docentes".
inline constexpr int filaarriba = archivosarriba + archivosalto + 120;
inline constexpr caja GuardarFila{120, filaarriba, 3135, archivosalto};
inline constexpr caja filaeditada{3375, filaarriba, 5190, archivosalto};
inline constexpr caja GuardarPagina{8685, filaarriba, 3885, archivosalto};

}  // namespace ingreso

// --- advertencia: "Selección de cargo" -------------------------------------
namespace advertencia {

inline constexpr int ancho = 9735;
inline constexpr int alto = 8550;

inline constexpr caja Label2{60, 105, 5895, 420};

// Six columns: a heading over a box. The headings have no width of their own
// in the drawing; each reaches to the next heading.
inline constexpr int encabezadoarriba = 720;
inline constexpr int cajaarriba = 1320;
inline constexpr int filaalto = 330;
inline constexpr std::array<int, 6> encabezadoizquierda{120, 1920, 3600, 5040, 6600, 8160};
inline constexpr std::array<int, 6> encabezadoancho{1680, 1560, 1320, 1440, 1440, 1455};
inline constexpr std::array<int, 6> cajaizquierda{240, 2040, 3720, 5280, 6840, 8400};
inline constexpr std::array<int, 6> cajaancho{1275, 1065, 1155, 1065, 960, 960};
constexpr caja encabezado(int i) { return {encabezadoizquierda[i], encabezadoarriba, encabezadoancho[i], filaalto}; }
constexpr caja cajapuntos(int i) { return {cajaizquierda[i], cajaarriba, cajaancho[i], filaalto}; }

inline constexpr caja Label4{120, 2760, 1485, 330};
inline constexpr caja cargox{1785, 2760, 7050, 345};
inline constexpr caja Picture1{240, 3240, 6375, 5055};
inline constexpr caja Command1{6840, 4800, 2325, 435};
inline constexpr caja Command2{6840, 5520, 2325, 435};

}  // namespace advertencia

// --- planilla: "Planilla" ----------------------------------------------------
// A window the user resizes: its controls follow layouts; these are its sizes.
namespace planilla {

inline constexpr int ancho = 16200;        // at start
inline constexpr int alto = 9000;
inline constexpr int margen = 120;         // around the window's contents
inline constexpr int espacio = 90;         // between neighbouring controls
inline constexpr int anchofiltro = 3600;   // the box for the teacher's name
inline constexpr int anchodocente = 3300;  // the teacher's column at start
inline constexpr int anchobase = 1800;     // the basis
inline constexpr int anchocargo = 3300;    // the position or the hours
inline constexpr int anchoimporte = 1800;  // each amount's column at start

}  // namespace planilla

// --- error: "Error de selección" -------------------------------------------
namespace error {

inline constexpr int ancho = 5115;
inline constexpr int alto = 1515;
inline constexpr caja Label1{0, 120, 5115, 450};
inline constexpr caja Aceptar{1680, 720, 1800, 420};

}  // namespace error

}  // namespace diseno
