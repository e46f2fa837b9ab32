/*
 * Keeps one instance of each top-level window, made on first request and held in a QPointer, so a
 * window that was deleted is made again the next time it is asked for. The accessors also connect
 * the windows to each other: the warning dialog's chosen post is copied into the receipt window
 * and confirmed in the data entry window, and the receipt window's back and exit requests go to
 * data entry or to terminar. Quitting first asks an open staff whether to keep its changes, then
 * runs the action set with alterminar or, without one, hides every window and quits.
 */
#include "comunes/ventanas.h"

#include <QApplication>
#include <QPointer>

#include "entrada/advertencia.h"
#include "entrada/ingreso.h"
#include "entrada/ventanaerror.h"
#include "entrada/ventanaplanilla.h"
#include "recibo/haberes.h"

namespace ventanas {

namespace {

QPointer<Ingreso> vingreso;
QPointer<Advertencia> vadvertencia;
QPointer<Haberes> vhaberes;
QPointer<VentanaError> verror;
QPointer<VentanaPlanilla> vplanilla;
// Empty until alterminar sets it; while set, terminar runs it instead of hiding the windows and
// quitting.
std::function<void()> terminacion;

}  // namespace

Ingreso *ingreso()
{
    if (!vingreso) {
        vingreso = new Ingreso;
    }
    return vingreso;
}

Advertencia *advertencia()
{
    if (!vadvertencia) {
        vadvertencia = new Advertencia;
        QObject::connect(vadvertencia, &Advertencia::listo, [](const cargoelegido &c) {
            haberes()->copiarcargo(c.codigo, c.punbas, c.proljor, c.jorcom, c.tardif, c.compbas);
            ingreso()->confirmarcargo(c);
        });
        QObject::connect(vadvertencia, &Advertencia::sindatos, [] { ingreso()->quitarcargo(); });
    }
    return vadvertencia;
}

Haberes *haberes()
{
    if (!vhaberes) {
        vhaberes = new Haberes;
        QObject::connect(vhaberes, &Haberes::volverpedido, [] { ingreso()->volver(); });
        QObject::connect(vhaberes, &Haberes::salirpedido, [] {
            if (puedeterminar()) {
                terminar();
            }
        });
    }
    return vhaberes;
}

VentanaError *error()
{
    if (!verror) {
        // Owned by the data entry window, so that it stays in front of it.
        verror = new VentanaError(ingreso());
    }
    return verror;
}

VentanaPlanilla *planilla()
{
    if (!vplanilla) {
        vplanilla = new VentanaPlanilla;
    }
    return vplanilla;
}

// Null both when the window was never made and when it has no staff open; unlike planilla, this
// never creates the window.
VentanaPlanilla *planillaabierta() { return vplanilla && vplanilla->abierta() ? vplanilla.data() : nullptr; }

bool puedeterminar()
{
    VentanaPlanilla *p = planillaabierta();
    // True without an open staff; otherwise the user decides, and cancelling or a failed save
    // keeps the program running.
    return !p || p->dejarcambios();
}

void mostrar(QWidget *ventana)
{
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
}

void terminar()
{
    if (terminacion) {
        terminacion();
        return;
    }
    for (QWidget *ventana : QApplication::topLevelWidgets()) {
        ventana->hide();
    }
    QCoreApplication::quit();
}

void alterminar(std::function<void()> accion) { terminacion = std::move(accion); }

void reiniciar()
{
    delete verror;  // before the window that owns it
    delete vadvertencia;
    delete vplanilla;
    delete vhaberes;
    delete vingreso;
}

}  // namespace ventanas
