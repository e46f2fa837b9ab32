// The windows of the program. Each exists at most once: it is created,
// hidden, on its first reference and afterwards only shown and hidden, so its
// contents last until the program ends. Every window is modeless.
#pragma once

#include <functional>

class QWidget;
class Ingreso;
class Advertencia;
class Haberes;
class VentanaError;
class VentanaPlanilla;

namespace ventanas {

Ingreso *ingreso();
Advertencia *advertencia();
Haberes *haberes();
VentanaError *error();
VentanaPlanilla *planilla();
// The "Planilla" window when it holds an open staff; nullptr otherwise.
VentanaPlanilla *planillaabierta();

// Whether the program may end: the open staff's changes are saved or given
// up (the user is asked). "Salir" asks this before `terminar`.
bool puedeterminar();

// Makes the window visible and brings it to the front; the caller goes on at once.
void mostrar(QWidget *ventana);

// Ends the program at once: every window closes, nothing is asked or kept.
void terminar();

// --- For tests -------------------------------------------------------------
// What `terminar` does instead of ending the program (empty: end it).
void alterminar(std::function<void()> accion);
// Destroys every window, so that the next reference creates it afresh.
void reiniciar();

}  // namespace ventanas
