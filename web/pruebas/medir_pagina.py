#!/usr/bin/python3
"""Times the receipt page in headless Chromium: from navigation to the engine
ready, the recomputation of the receipt after a keystroke, and a generated
staff CSV computed in the page, with the page's memory (script heap and the
engine's WebAssembly memory).

    web/pruebas/medir_pagina.py PAGINA.html [FILAS]      (default 10 000 rows)
"""

import os
import pathlib
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import navegador  # noqa: E402

LIMITE_LISTO_MS = 300
LIMITE_TECLA_MS = 5
LIMITE_PLANILLA_MS = 1000
LIMITE_MEMORIA_MB = 64


def main():
    pagina = pathlib.Path(sys.argv[1]).resolve()
    filas = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    raiz = pathlib.Path(__file__).resolve().parents[2]
    with tempfile.TemporaryDirectory() as carpeta:
        csv = pathlib.Path(carpeta) / 'planilla.csv'
        with open(csv, 'wb') as salida:
            subprocess.run([sys.executable, str(raiz / 'bench' / 'generar-planilla.py'), '-n', str(filas), '--csv'],
                           stdout=salida, check=True)
        driver, perfil = navegador.abrir_chromium()
        try:
            fallas = medir(driver, pagina, csv, filas)
        finally:
            navegador.cerrar_chromium(driver, perfil)
    sys.exit(1 if fallas else 0)


def medir(driver, pagina, csv, filas):
    url = navegador.url_archivo(pagina)
    # From the start of the navigation to the engine ready: the page marks
    # the moment (performance.now() counts from the navigation's start).
    listos = []
    for _ in range(7):
        driver.get('about:blank')
        driver.get(url)
        navegador.esperar_motor(driver)
        listos.append(driver.execute_script('return Number(document.documentElement.dataset.motorMs)'))
    listo = statistics.median(listos)

    # One keystroke in a box: the input event, the engine's computation and
    # the new receipt in the page, laid out.
    driver.execute_script('''
      const p = window.haberesPagina;
      document.getElementById('cargo').click();
      const c = document.getElementById('codigocargo');
      c.value = '604'; c.dispatchEvent(new Event('input', {bubbles: true}));
      document.getElementById('Option4').click();
      document.getElementById('Iosper').click();
      document.getElementById('APORTEJUB').click();''')
    # Measured twice: the page's work (the input event's handler: the
    # engine's computation and the new receipt put into the page) and that
    # plus the browser laying the page out again.
    medidas = driver.execute_script('''
      const caja = document.getElementById('docente');
      const handler = [], conlayout = [];
      for (let i = 0; i < 240; ++i) {
        const t0 = performance.now();
        caja.value = 'Ana ' + i;
        caja.dispatchEvent(new InputEvent('input', {bubbles: true, data: String(i % 10)}));
        const t1 = performance.now();
        void document.body.offsetHeight;
        const t2 = performance.now();
        if (i >= 40) { handler.push(t1 - t0); conlayout.push(t2 - t0); }
      }
      return [handler, conlayout];''')
    teclas, teclas_layout = medidas
    tecla = statistics.median(teclas)
    tecla_max = max(teclas)
    tecla_p95 = sorted(teclas)[int(len(teclas) * 0.95)]
    tecla_layout = statistics.median(teclas_layout)

    # A staff, read into the page as a chosen file would be, computed row by
    # row, its table shown; then the memory the page holds.
    texto = csv.read_text(encoding='utf-8')
    driver.execute_cdp_cmd('Performance.enable', {})
    planilla = driver.execute_script('''
      const t0 = performance.now();
      const p = window.haberesPagina.calcularPlanilla(arguments[0], 'planilla.csv');
      void document.body.offsetHeight;
      const ms = performance.now() - t0;
      return {ms, filas: p.totales.recibos + p.totales.errores, wasm: window.haberesPagina.motor.modulo.HEAPU8.length};''', texto)
    # Of that, the engine alone: the same staff once more.
    motor_ms = driver.execute_script('''
      const t0 = performance.now();
      window.haberesPagina.motor.planilla(arguments[0], 'csv', 'tabla');
      return performance.now() - t0;''', texto)
    metricas = {m['name']: m['value'] for m in driver.execute_cdp_cmd('Performance.getMetrics', {})['metrics']}
    heap = metricas.get('JSHeapUsedSize', 0)
    memoria_mb = (heap + planilla['wasm']) / (1024 * 1024)

    carga = pathlib.Path('/proc/loadavg').read_text().split()[0]
    print(f'== página (Chromium sin pantalla), {filas} filas de planilla; carga de la máquina {carga} '
          f'en {os.cpu_count()} núcleos')
    print(f'navegación → motor listo:   mediana {listo:7.1f} ms  (de {len(listos)}: '
          f'{", ".join(f"{x:.0f}" for x in listos)})   límite {LIMITE_LISTO_MS} ms')
    print(f'recálculo tras una tecla:    mediana {tecla:7.2f} ms  p95 {tecla_p95:.2f} ms  máx {tecla_max:.2f} ms'
          f'   límite {LIMITE_TECLA_MS} ms')
    print(f'  con la página redistribuida: mediana {tecla_layout:7.2f} ms')
    print(f'planilla CSV de {planilla["filas"]} filas:  {planilla["ms"]:7.1f} ms   límite {LIMITE_PLANILLA_MS} ms')
    print(f'  de eso, el motor solo:       {motor_ms:7.1f} ms')
    print(f'memoria: montículo JS {heap / 1048576:.1f} MB + memoria WebAssembly {planilla["wasm"] / 1048576:.1f} MB'
          f' = {memoria_mb:.1f} MB   límite {LIMITE_MEMORIA_MB} MB')
    fallas = []
    if listo > LIMITE_LISTO_MS:
        fallas.append('motor listo')
    if tecla > LIMITE_TECLA_MS:
        fallas.append('recálculo')
    if planilla['ms'] > LIMITE_PLANILLA_MS:
        fallas.append('planilla')
    if memoria_mb >= LIMITE_MEMORIA_MB:
        fallas.append('memoria')
    if planilla['filas'] != filas:
        fallas.append('filas')
    if fallas:
        print('medir_pagina: fuera de los límites: ' + ', '.join(fallas), file=sys.stderr)
    return fallas


if __name__ == '__main__':
    main()
