#!/usr/bin/env python3
"""The desktop program read as a screen reader reads it, through AT-SPI.

Started by `leer-en-voz-alta`, inside an X server without a screen and a
private D-Bus session. Starts the program, reads the data entry window, the
selection dialog, a computed receipt (12 hours at secondary level) and the
error window, using only what the accessibility bus offers (names, roles,
states, actions and editable text), and ends the program with "Salir".

Fails on a control that takes the focus without a name, on two controls of a
window with the same name, and on a receipt whose line 001 is not read with
its amount in the same item.
"""

import os
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

PLAZO = float(os.environ.get("LECTOR_PLAZO", "60"))  # seconds for the whole reading
inicio = time.monotonic()
fallas = []


def falla(mensaje):
    fallas.append(mensaje)
    print("FALLA: " + mensaje, flush=True)


def queda():
    return PLAZO - (time.monotonic() - inicio)


def esperar(condicion, que, segundos=15):
    """Polls `condicion` until it gives something; ends the run when it never does."""
    limite = time.monotonic() + min(segundos, max(queda(), 1))
    while time.monotonic() < limite:
        try:
            r = condicion()
        except Exception:  # an object that went away while it was read
            r = None
        if r:
            return r
        time.sleep(0.1)
    raise TimeoutError("no apareció: " + que)


def estados(o):
    return o.getState()


def mostrado(o):
    s = estados(o)
    return s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)


def hijos(o):
    for i in range(o.childCount):
        h = o.getChildAtIndex(i)
        if h is not None:
            yield h


def recorrer(o, profundidad=0):
    """Every showing object under `o`. A drop-down list is read with its edit
    area; the list it opens is a window of its own."""
    if profundidad > 40 or not mostrado(o):
        return
    yield o
    combo = o.getRole() == pyatspi.ROLE_COMBO_BOX
    for h in hijos(o):
        if combo and h.getRole() != pyatspi.ROLE_TEXT:
            continue
        yield from recorrer(h, profundidad + 1)


def controles(ventana):
    """The showing objects that take the focus, with their parent's role."""
    r = []
    for o in recorrer(ventana):
        if estados(o).contains(pyatspi.STATE_FOCUSABLE):
            padre = o.parent
            parte = padre is not None and padre.getRole() == pyatspi.ROLE_COMBO_BOX
            r.append((o, parte))
    return r


def revisar(ventana, titulo):
    """Names of the controls of one window: none without, none twice."""
    lista = controles(ventana)
    vistos = {}
    sinnombre = 0
    repetidos = 0
    print("== %s: %d controles" % (titulo, len(lista)), flush=True)
    for o, parte in lista:
        nombre = (o.name or "").strip()
        print("   %-14s %s" % (o.getRoleName(), nombre or "(sin nombre)"), flush=True)
        if not nombre:
            sinnombre += 1
            falla("%s: un control %s sin nombre" % (titulo, o.getRoleName()))
            continue
        if parte:
            continue
        if nombre in vistos:
            repetidos += 1
            falla("%s: «%s» dos veces" % (titulo, nombre))
        vistos[nombre] = o
    print("   sin nombre: %d; con un nombre repetido: %d" % (sinnombre, repetidos), flush=True)
    return lista


def buscar(raiz, nombre, rol=None):
    for o in recorrer(raiz):
        if o.name == nombre and (rol is None or o.getRole() == rol):
            return o
    return None


def accionar(o, que):
    """Runs the first action of `o` (press, toggle, click) as a reader does."""
    acciones = o.queryAction()
    if acciones.nActions < 1:
        raise RuntimeError("%s no tiene acciones" % que)
    acciones.doAction(0)


def ventana(app, nombre):
    def encontrar():
        for v in hijos(app):
            if v.name == nombre and mostrado(v):
                return v
        return None

    return esperar(encontrar, "la ventana «%s»" % nombre)


def main():
    programa = sys.argv[1]
    entorno = dict(os.environ)
    entorno.update({
        "QT_QPA_PLATFORM": "xcb",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QT_ACCESSIBILITY": "1",
    })
    # The accessibility bus and its registry are up before the program looks
    # for them: a program that starts first may find no bus and never register.
    pyatspi.Registry.getDesktop(0).childCount
    proceso = subprocess.Popen([programa], env=entorno)
    try:
        leer(proceso)
    except Exception as e:  # reported as a failure, the program is still ended below
        falla("%s: %s" % (type(e).__name__, e))
    finally:
        try:
            codigo = proceso.wait(timeout=max(min(queda(), 10), 2))
            print("el programa terminó con el código %d" % codigo, flush=True)
        except subprocess.TimeoutExpired:
            falla("el programa no terminó con «Salir»")
            proceso.kill()
            proceso.wait(timeout=5)
    if fallas:
        print("%d fallas" % len(fallas), flush=True)
        return 1
    print("bien", flush=True)
    return 0


def leer(proceso):
    escritorio = pyatspi.Registry.getDesktop(0)

    def aplicacion():
        for a in hijos(escritorio):
            if a.get_process_id() == proceso.pid:
                return a
        return None

    app = esperar(aplicacion, "el programa en el bus de accesibilidad", 45)
    # Every read goes to the program: nothing is taken from a cache that an
    # event might not have refreshed.
    app.set_cache_mask(Atspi.Cache.NONE)

    ingreso = ventana(app, "Ingreso de datos")
    revisar(ingreso, "Ingreso de datos")

    # The selection dialog, opened with "Cargo" and left without data.
    accionar(esperar(lambda: buscar(ingreso, "Cargo", pyatspi.ROLE_RADIO_BUTTON), "Cargo"), "Cargo")
    dialogo = ventana(app, "Selección de cargo")
    revisar(dialogo, "Selección de cargo")
    accionar(esperar(lambda: buscar(dialogo, "Salir sin datos"), "Salir sin datos"), "Salir sin datos")

    # 12 hours at secondary level, typed through the reader's text interface.
    accionar(esperar(lambda: buscar(ingreso, "Hs. N. Medio", pyatspi.ROLE_RADIO_BUTTON), "Hs. N. Medio"),
             "Hs. N. Medio")
    horas = esperar(lambda: buscar(ingreso, "Número de horas N. Medio", pyatspi.ROLE_TEXT), "la caja de horas")
    horas.queryEditableText().setTextContents("12")
    revisar(ingreso, "Ingreso de datos con horas")
    accionar(esperar(lambda: buscar(ingreso, "Calcular"), "Calcular"), "Calcular")

    recibo = ventana(app, "Haberes")
    revisar(recibo, "Haberes")
    marco = esperar(lambda: buscar(recibo, "Recibo de haberes"), "el recibo")
    lineas = esperar(lambda: [h.name for h in hijos(marco)] if marco.childCount > 3 else None, "las líneas")
    print("== el recibo, como se lee:", flush=True)
    for l in lineas:
        print("   " + l, flush=True)
    if not any("001" in l and "655,6631" in l for l in lineas):
        falla("la línea 001 no se lee con 655,6631")
    veces = sum(1 for o in recorrer(recibo) if "Recibo de haberes" in (o.name or ""))
    print("   «Recibo de haberes» se lee %d vez/veces" % veces, flush=True)
    if veces != 1:
        falla("«Recibo de haberes» se lee %d veces" % veces)

    # Back, and "Calcular" without a basis: the error window.
    accionar(esperar(lambda: buscar(recibo, "Volver"), "Volver"), "Volver")
    accionar(esperar(lambda: buscar(ingreso, "Calcular"), "Calcular"), "Calcular")
    error = ventana(app, "Error de selección")
    revisar(error, "Error de selección")
    descripcion = error.description or ""
    print("   descripción: %s" % descripcion, flush=True)
    if "No seleccionaste cargo ni horas" not in descripcion:
        falla("la ventana de error no dice su mensaje")
    accionar(esperar(lambda: buscar(error, "Aceptar"), "Aceptar"), "Aceptar")

    accionar(esperar(lambda: buscar(ingreso, "Salir", pyatspi.ROLE_PUSH_BUTTON), "Salir"), "Salir")


if __name__ == "__main__":
    signal.signal(signal.SIGALRM, lambda *_: (_ for _ in ()).throw(TimeoutError("plazo vencido")))
    signal.alarm(int(PLAZO) + 30)
    sys.exit(main())
