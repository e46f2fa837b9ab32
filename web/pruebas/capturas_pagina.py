#!/usr/bin/python3
"""Pictures of the receipt page with the example teacher typed in: on a phone
360 px wide and on a screen 1280 px wide, the whole page each; and the pay
slip the page prints, its A4 page as a picture.

    web/pruebas/capturas_pagina.py PAGINA.html CARPETA
"""

import base64
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import navegador  # noqa: E402

EJEMPLO = {'docente': 'Ana', 'basecalculo': 'cargo', 'codigocargo': '604', 'antiguedad': 4, 'Iosper': True,
           'APORTEJUB': True, 'periodo': '03/2010', 'legajo': '4711', 'cuil': '20-12345678-6',
           'escuela': 'Escuela N.º 12 «Mariano Moreno»'}


def main():
    pagina, carpeta = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2])
    carpeta.mkdir(parents=True, exist_ok=True)
    driver, perfil = navegador.abrir_chromium()
    try:
        for ancho, alto, movil in ((360, 740, True), (1280, 900, False)):
            driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                   {'width': ancho, 'height': alto, 'deviceScaleFactor': 1, 'mobile': movil})
            driver.get(navegador.url_archivo(pagina))
            navegador.esperar_motor(driver)
            import json
            driver.execute_script('window.haberesPagina.abrirTexto(arguments[0], "Ana.json");'
                                  'document.getElementById("aviso-archivo").textContent = "";'
                                  'document.querySelector("#hoja tbody tr summary").click();',
                                  json.dumps(EJEMPLO, ensure_ascii=False))
            # The whole page in one screen as tall as the page: the bar fixed to
            # the bottom of a phone's screen shows at the bottom of the picture.
            alto_total = driver.execute_script('return document.documentElement.scrollHeight')
            driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                   {'width': ancho, 'height': alto_total, 'deviceScaleFactor': 1, 'mobile': movil})
            alto_total = driver.execute_script('return document.documentElement.scrollHeight')
            foto = driver.execute_cdp_cmd('Page.captureScreenshot', {
                'format': 'png', 'clip': {'x': 0, 'y': 0, 'width': ancho, 'height': alto_total, 'scale': 1}})
            destino = carpeta / f'pagina-web-{ancho}.png'
            destino.write_bytes(base64.b64decode(foto['data']))
            print(destino)
        # The pay slip as the page prints it (A4, "Imprimir"), as a picture of
        # its PDF page.
        driver.execute_script('window.print = () => {}; document.getElementById("imprimir").click();')
        pdf = driver.execute_cdp_cmd('Page.printToPDF', {'preferCSSPageSize': True})
        with tempfile.TemporaryDirectory() as temporal:
            archivo = pathlib.Path(temporal) / 'boleta.pdf'
            archivo.write_bytes(base64.b64decode(pdf['data']))
            destino = carpeta / 'pagina-web-boleta'
            subprocess.run(['pdftoppm', '-png', '-r', '96', '-singlefile', str(archivo), str(destino)], check=True)
            print(f'{destino}.png')
    finally:
        navegador.cerrar_chromium(driver, perfil)


if __name__ == '__main__':
    main()
