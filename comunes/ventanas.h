// The four windows of the program. Each exists at most once: it is created,
// hidden, on its first reference and afterwards only shown and hidden, so its
// contents last until the program ends. Every window is modeless.
#pragma once

#include <functional>

class QWidget;
class Ingreso;
class Advertencia;
class Haberes;
class VentanaError;

namespace ventanas {

Ingreso *ingreso();
Advertencia *advertencia();
Haberes *haberes();
VentanaError *error();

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
