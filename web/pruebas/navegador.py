"""A headless Chromium for the page's tests and benchmark: Debian's chromium
and chromium-driver, a new empty profile, every background connection of the
browser turned off, the browser's own network log kept so that a test can
read every request the page made."""

import contextlib
import functools
import http.server
import os
import pathlib
import shutil
import socketserver
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

BANDERAS = [
    '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-dev-shm-usage', '--disable-extensions', '--disable-default-apps',
    '--no-default-browser-check', '--metrics-recording-only', '--safebrowsing-disable-auto-update',
    '--password-store=basic', '--use-mock-keychain',
]


def abrir_chromium(ancho=1280, alto=900, descargas=None):
    """A driver and the temporary profile folder to delete at the end."""
    # The receipt's date is written in the local zone; the tests compare it with liquidar's.
    os.environ.setdefault('TZ', 'UTC')
    perfil = tempfile.mkdtemp(prefix='haberes-chromium-')
    opciones = webdriver.ChromeOptions()
    opciones.binary_location = shutil.which('chromium') or '/usr/bin/chromium'
    for b in BANDERAS:
        opciones.add_argument(b)
    opciones.add_argument('--user-data-dir=' + perfil)
    opciones.add_argument(f'--window-size={ancho},{alto}')
    opciones.set_capability('goog:loggingPrefs', {'performance': 'ALL', 'browser': 'ALL'})
    if descargas:
        opciones.add_experimental_option('prefs', {
            'download.default_directory': str(descargas),
            'download.prompt_for_download': False,
        })
    servicio = Service(executable_path=shutil.which('chromedriver') or '/usr/bin/chromedriver')
    driver = webdriver.Chrome(service=servicio, options=opciones)
    if descargas:
        driver.execute_cdp_cmd('Page.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': str(descargas)})
    return driver, perfil


def cerrar_chromium(driver, perfil):
    try:
        driver.quit()
    finally:
        shutil.rmtree(perfil, ignore_errors=True)


class _Silencioso(http.server.SimpleHTTPRequestHandler):
    pedidos = None

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.pedidos.append(self.path)
        super().do_GET()


@contextlib.contextmanager
def servidor_local(carpeta):
    """A static server of `carpeta` on 127.0.0.1 only, on a free port; yields
    (base URL, list of the paths requested)."""
    pedidos = []
    manejador = type('Manejador', (_Silencioso,), {'pedidos': pedidos})
    manejador = functools.partial(manejador, directory=str(carpeta))
    class Servidor(socketserver.ThreadingTCPServer):
        allow_reuse_address = True
        daemon_threads = True
        block_on_close = False  # a connection the browser keeps open does not hold the end

    with Servidor(('127.0.0.1', 0), manejador) as s:
        hilo = threading.Thread(target=s.serve_forever, daemon=True)
        hilo.start()
        try:
            yield f'http://127.0.0.1:{s.server_address[1]}', pedidos
        finally:
            s.shutdown()
            s.server_close()


def url_archivo(ruta):
    return pathlib.Path(ruta).resolve().as_uri()


def esperar_motor(driver, segundos=20):
    from selenium.webdriver.support.ui import WebDriverWait
    WebDriverWait(driver, segundos).until(
        lambda d: d.execute_script("return document.documentElement.dataset.motor === 'listo'"))


def pedidos_de_red(driver):
    """Every request the page made since the last call, from the browser's own log."""
    import json
    urls = []
    for entrada in driver.get_log('performance'):
        mensaje = json.loads(entrada['message'])['message']
        if mensaje['method'] == 'Network.requestWillBeSent':
            urls.append(mensaje['params']['request']['url'])
    return urls
