#!/usr/bin/python3
"""The receipt page in a real browser (headless Chromium), driven as a user
would: by the labels and by keyboard, opened from disk and from a static
server on 127.0.0.1.

Environment:
  HABERES_PAGINA    the built page (one self-contained HTML file)
  HABERES_LIQUIDAR  the liquidar program, to compare the staff's CSV with
  HABERES_AXE       axe.min.js (axe-core from web/node_modules), read at test time
  HABERES_EJEMPLOS  the folder of the example staff files
"""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.common.exceptions import NoSuchElementException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import navegador  # noqa: E402

PAGINA = pathlib.Path(os.environ.get('HABERES_PAGINA', 'build-web/haberes.html')).resolve()
LIQUIDAR = os.environ.get('HABERES_LIQUIDAR', 'build/liquidar/liquidar')
AXE = os.environ.get('HABERES_AXE', 'web/node_modules/axe-core/axe.min.js')
EJEMPLOS = pathlib.Path(os.environ.get('HABERES_EJEMPLOS', 'ejemplos')).resolve()

# The Overview's example, line by line: code, quantity, concept, earnings, deductions.
RENGLONES_EJEMPLO = [
    ('001', '1', 'Asign. de la categoría', '$2655,5386', ''),
    ('010', '30 %', 'Antigüedad', '$ 796,6616', ''),
    ('006', '', 'Adic. Art 2 y 3 Dcrto 5863/05', '$ 0', ''),
    ('014', '0,7', 'Product Dcrto 5863/05', '$ 0', ''),
    ('084', '', 'Incentivo de Nación', '$ 165', ''),
    ('113', '', 'Negro de Nación', '$ 100', ''),
    ('188', '7.0', 'Plus Productividad', '$ 241,654', ''),
    ('505', '3 %', 'IOSPER', '', '$ 110,8156'),
    ('502', '16 %', 'Aporte Jub.', '', '$ 591,0167'),
]
TOTALES_EJEMPLO = ('$ 3958,8542', '$ 701,8323', '$ 3257,0219')
# What every pay slip says of itself, as the desktop program's does.
AVISO_NO_OFICIAL = 'Cálculo propio según la escala salarial de marzo de 2010; no es un recibo oficial del empleador.'

# What the desktop program saves for the example: every key in the order of
# the data entry window, the position's keys on a position basis.
GUARDADO_EJEMPLO = (
    '{"docente": "Ana", "basecalculo": "cargo", "codigocargo": "604", "punbas": "3146", '
    '"compbas": "0", "proljor": "0", "jorcom": "0", "tardif": "0", "cargox": "Asesor Pedagógico", '
    '"numerohorasmed": "0", "numerohorassup": "0", "numhorascod06": "0", "numhorasincen": "0", '
    '"numhorascod113": "0", "antiguedad": 4, "opincentivo": true, "zona": -1, "dinasist": "0", '
    '"transporte": false, "cantkm": "0", "hijos": false, "cantidadhijos": "0", "hijosdisc": false, '
    '"cantidadhijosdisc": "0", "conyuge": false, "Iosper": true, "Osplad": false, "APORTEJUB": true, '
    '"Ley4035": false, "SIDEP": false, "cajacomp": false, "Seguro3011": false}\n')

# A fixed moment for the receipts' date, the same for the page and liquidar.
EPOCA = 1268611200  # 15/3/10 00:00:00 UTC
RELOJ_FIJO = f'Date.now = () => {EPOCA * 1000};'

MARCADO = '<img src=x onerror="window.__inyectado=1"><script>window.__inyectado=2</script><b>negrita</b>'


class Pagina(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.descargas = pathlib.Path(tempfile.mkdtemp(prefix='haberes-descargas-'))
        cls.driver, cls.perfil = navegador.abrir_chromium(descargas=cls.descargas)
        cls.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': RELOJ_FIJO})
        cls.axe_js = pathlib.Path(AXE).read_text(encoding='utf-8') if pathlib.Path(AXE).exists() else None

    @classmethod
    def tearDownClass(cls):
        navegador.cerrar_chromium(cls.driver, cls.perfil)
        for f in cls.descargas.iterdir():
            f.unlink()
        cls.descargas.rmdir()

    def setUp(self):
        self.abrir(navegador.url_archivo(PAGINA))

    def abrir(self, url):
        self.driver.get(url)
        navegador.esperar_motor(self.driver)
        navegador.pedidos_de_red(self.driver)  # what the load asked for does not count

    # ---- acting by the labels ----

    def control(self, rotulo, cual=0):
        """The control whose label reads `rotulo` (the basis option "Cargo" and
        the position's name box share their caption: `cual` tells them apart)."""
        d = self.driver
        etiquetas = d.find_elements(By.XPATH, f'//label[normalize-space(.)="{rotulo}"]')
        self.assertTrue(len(etiquetas) > cual, f'no hay ningún control con el rótulo «{rotulo}»')
        e = etiquetas[cual]
        para = e.get_attribute('for')
        if para:
            return d.find_element(By.ID, para)
        return e.find_element(By.TAG_NAME, 'input')

    def marcar(self, rotulo):
        c = self.control(rotulo)
        e = self.driver.find_element(By.XPATH, f'//label[normalize-space()="{rotulo}"]')
        self.driver.execute_script('arguments[0].scrollIntoView({block: "center"})', e)
        e.click()
        return c

    def escribir(self, rotulo, texto, cual=0):
        c = self.control(rotulo, cual)
        c.clear()
        c.send_keys(texto)
        return c

    def renglones(self):
        filas = self.driver.find_elements(By.CSS_SELECTOR, '#hoja tbody tr')
        salida = []
        for f in filas:
            celdas = f.find_elements(By.TAG_NAME, 'td')
            concepto = celdas[2].find_elements(By.TAG_NAME, 'summary')
            texto = concepto[0].text if concepto else celdas[2].text
            salida.append((celdas[0].text, celdas[1].text, texto, celdas[3].text, celdas[4].text))
        return salida

    def totales(self):
        celdas = self.driver.find_elements(By.CSS_SELECTOR, '#hoja tfoot td.total')
        return tuple(c.text for c in celdas if c.text)

    def ejemplo_por_rotulos(self):
        self.escribir('Apellido y nombre:', 'Ana')
        self.marcar('Cargo')
        self.escribir('Código del cargo', '604')
        self.assertEqual(self.control('Puntos básicos').get_attribute('value'), '3146')
        for caja in ('Comp básico', 'Prol. de jornada', 'Jorn. completa', 'Tarea diferenc.'):
            self.assertEqual(self.control(caja).get_attribute('value'), '0')
        self.marcar('Entre 5 y 7 años')
        self.assertEqual(self.driver.find_element(By.ID, 'porcantig').text, '30 %')
        self.assertTrue(self.control('Incentivo en cargos').is_selected())
        self.marcar('IOSPER')
        self.marcar('Aporte jubilatorio')

    def comprobar_recibo_ejemplo(self):
        self.assertEqual(self.renglones(), RENGLONES_EJEMPLO)
        self.assertEqual(self.totales(), TOTALES_EJEMPLO)
        hoja = self.driver.find_element(By.ID, 'hoja').text
        for t in ('Recibo de sueldos de:', 'Ana', 'Asesor Pedagógico', 'Código del cargo', '604', 'Puntaje',
                  '3146', 'Ptos. Comp Básico', 'Prol jorn', 'Jorn Comp', 'Tarea dif', 'Total Haberes',
                  'Total descuentos', 'Liquido a pagar', 'Haberes desde Marzo 2.010', 'Fecha: 15/3/10 00:00:00',
                  'Escala salarial de marzo de 2010', AVISO_NO_OFICIAL):
            self.assertIn(t, hoja)

    def axe(self, contexto):
        self.driver.execute_script(self.axe_fuente())
        resultado = self.driver.execute_async_script(
            'const listo = arguments[arguments.length - 1];'
            'axe.run(document, {resultTypes: ["violations"]}).then('
            '  r => listo(r.violations.map(v => ({id: v.id, impacto: v.impact, nodos: v.nodes.map(n => n.target.join(" "))}))),'
            '  e => listo([{id: "falló axe", impacto: String(e), nodos: []}]));')
        self.assertEqual(resultado, [], f'axe-core en {contexto}: {json.dumps(resultado, ensure_ascii=False)}')

    def axe_fuente(self):
        return self.axe_js

    def sin_pedidos(self, contexto):
        pedidos = [u for u in navegador.pedidos_de_red(self.driver)
                   if not (u.startswith('data:') or u.startswith('blob:'))]
        self.assertEqual(pedidos, [], f'la página pidió algo a la red ({contexto})')

    def esperar_descarga(self, nombre, segundos=10):
        ruta = self.descargas / nombre
        fin = time.time() + segundos
        while time.time() < fin:
            if ruta.exists() and not list(self.descargas.glob('*.crdownload')):
                contenido = ruta.read_bytes()
                ruta.unlink()
                return contenido
            time.sleep(0.05)
        self.fail(f'no se descargó «{nombre}»: {list(self.descargas.iterdir())}')

    # ---- the tests ----

    def test_ejemplo_desde_el_disco_y_desde_un_servidor(self):
        """The Overview's example typed by the labels gives every line and total, with
        the page opened from disk and from a static server, and nothing asked of the network."""
        with navegador.servidor_local(PAGINA.parent) as (base, pedidos):
            for url in (navegador.url_archivo(PAGINA), f'{base}/{PAGINA.name}'):
                with self.subTest(url=url.split(':')[0]):
                    self.abrir(url)
                    self.assertTrue(self.driver.find_element(By.ID, 'privado').is_displayed())
                    self.ejemplo_por_rotulos()
                    self.comprobar_recibo_ejemplo()
                    self.sin_pedidos(url)
            self.assertEqual(pedidos, ['/' + PAGINA.name], 'el servidor recibió algo más que la página')

    def test_cada_renglon_dice_como_se_formo(self):
        self.ejemplo_por_rotulos()
        resumen = self.driver.find_element(By.CSS_SELECTOR, '#hoja tbody tr:first-child summary')
        detalle = self.driver.find_element(By.CSS_SELECTOR, '#hoja tbody tr:first-child .detalle')
        self.assertFalse(detalle.is_displayed())
        resumen.send_keys(Keys.ENTER)  # by keyboard, as a tap would
        self.assertTrue(detalle.is_displayed())
        self.assertEqual(detalle.text, '3146 ptos × 0,8441')
        otro = self.driver.find_element(By.CSS_SELECTOR, '#hoja tbody tr:nth-child(8) summary')
        otro.click()
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, '#hoja tbody tr:nth-child(8) .detalle').text,
                         '3 % de 3693,8542')

    def test_ejemplo_solo_con_teclado(self):
        """The tab order of the entry, and the name search, by keyboard alone."""
        d = self.driver
        d.find_element(By.ID, 'docente').click()
        acciones = d.switch_to.active_element
        acciones.send_keys('Ana', Keys.TAB)
        self.assertEqual(d.switch_to.active_element.get_attribute('id'), 'cargo')
        d.switch_to.active_element.send_keys(Keys.SPACE)
        d.switch_to.active_element.send_keys(Keys.TAB)
        self.assertEqual(d.switch_to.active_element.get_attribute('id'), 'codigocargo')
        d.switch_to.active_element.send_keys(Keys.TAB)
        self.assertEqual(d.switch_to.active_element.get_attribute('id'), 'cargox')
        d.switch_to.active_element.send_keys('asesor pedagógico')
        d.switch_to.active_element.send_keys(Keys.ARROW_DOWN, Keys.ENTER)
        self.assertEqual(d.find_element(By.ID, 'codigocargo').get_attribute('value'), '604')
        self.assertEqual(d.find_element(By.ID, 'punbas').get_attribute('value'), '3146')
        orden = []
        for _ in range(6):
            d.switch_to.active_element.send_keys(Keys.TAB)
            orden.append(d.switch_to.active_element.get_attribute('id'))
        self.assertEqual(orden, ['punbas', 'compbas', 'proljor', 'jorcom', 'tardif', 'Option1'])
        d.switch_to.active_element.send_keys(Keys.SPACE, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        self.assertEqual(d.switch_to.active_element.get_attribute('id'), 'Option4')
        orden = []
        for _ in range(14):
            d.switch_to.active_element.send_keys(Keys.TAB)
            orden.append(d.switch_to.active_element.get_attribute('id'))
            if orden[-1] in ('Iosper', 'APORTEJUB'):
                d.switch_to.active_element.send_keys(Keys.SPACE)
        self.assertEqual(orden, ['opincentivo', 'transporte', 'zona', 'inasist', 'hijos', 'hijosdisc', 'conyuge',
                                 'Iosper', 'Osplad', 'SIDEP', 'APORTEJUB', 'cajacomp', 'Ley4035', 'Seguro3011'])
        self.comprobar_recibo_ejemplo()

    def test_un_dato_mal_escrito_se_marca_y_el_recibo_espera(self):
        casos = [
            # (what is typed, where, the engine's message beside that box)
            ('Hs. N. Medio', 'Número de horas N. Medio', 'doce', 'numerohorasmed',
             '"Número de horas N. Medio": "doce" no es un número'),
            ('Cargo', 'CUIL:', '20-12345678-5', 'cuil',
             '"CUIL": "20-12345678-5" no es un CUIL válido: el último dígito no corresponde'),
            ('Cargo', 'Período:', '13/2010', 'periodo', None),
            ('Cargo', 'Código del cargo', '601', 'codigocargo',
             '"Código del cargo": "601" no es un código del catálogo'),
        ]
        for base, rotulo, texto, id_, mensaje in casos:
            with self.subTest(rotulo=rotulo):
                self.abrir(navegador.url_archivo(PAGINA))
                self.ejemplo_por_rotulos()
                self.marcar(base)
                if base == 'Cargo':
                    self.escribir('Código del cargo', '604')
                self.escribir(rotulo, texto)
                error = self.driver.find_element(By.ID, 'error-' + id_)
                self.assertTrue(error.is_displayed())
                self.assertTrue(error.text.startswith('Error: '))
                if mensaje:
                    self.assertEqual(error.text, 'Error: ' + mensaje)
                caja = self.driver.find_element(By.ID, id_)
                self.assertEqual(caja.get_attribute('aria-invalid'), 'true')
                self.assertIn('error-' + id_, caja.get_attribute('aria-describedby'))
                resumen = self.driver.find_element(By.ID, 'resumen-errores')
                self.assertTrue(resumen.is_displayed())
                self.assertEqual(resumen.get_attribute('role'), 'alert')
                self.assertIn(error.text[len('Error: '):], resumen.text)
                self.assertFalse(self.driver.find_element(By.ID, 'imprimir').is_enabled())
                self.assertIn('espera', self.driver.find_element(By.ID, 'estado-recibo').text)
                # Mended, the receipt comes back.
                caja.send_keys(Keys.CONTROL, 'a')
                caja.send_keys(Keys.BACKSPACE)
                if id_ == 'codigocargo':
                    caja.send_keys('604')
                elif id_ == 'numerohorasmed':
                    caja.send_keys('12')
                self.assertFalse(self.driver.find_elements(By.ID, 'error-' + id_))
                self.assertFalse(resumen.is_displayed())
                self.assertTrue(self.driver.find_element(By.ID, 'imprimir').is_enabled())

    def test_guardar_y_abrir_datos(self):
        self.ejemplo_por_rotulos()
        self.driver.find_element(By.ID, 'guardar').click()
        guardado = self.esperar_descarga('Ana.json')
        self.assertEqual(guardado.decode('utf-8'), GUARDADO_EJEMPLO)

        with tempfile.TemporaryDirectory() as carpeta:
            carpeta = pathlib.Path(carpeta)
            (carpeta / 'Ana.json').write_bytes(guardado)
            self.abrir(navegador.url_archivo(PAGINA))
            self.driver.find_element(By.ID, 'abrir').send_keys(str(carpeta / 'Ana.json'))
            WebDriverWait(self.driver, 5).until(lambda d: self.renglones())
            self.comprobar_recibo_ejemplo()
            self.assertTrue(self.control('Cargo').is_selected())
            self.assertTrue(self.control('Entre 5 y 7 años').is_selected())
            self.assertIn('Se abrieron', self.driver.find_element(By.ID, 'aviso-archivo').text)

            # One liquidar input line opens too; the boxes the code fills come from the catalogue.
            (carpeta / 'linea.jsonl').write_text(
                '{"docente": "Luis", "basecalculo": "horasmedio", "numerohorasmed": "12,5", "hijos": true, '
                '"cantidadhijos": "2"}\n', encoding='utf-8')
            self.driver.find_element(By.ID, 'abrir').send_keys(str(carpeta / 'linea.jsonl'))
            WebDriverWait(self.driver, 5).until(
                lambda d: d.find_element(By.ID, 'docente').get_attribute('value') == 'Luis')
            self.assertTrue(self.control('Número de horas N. Medio').is_displayed())
            self.assertEqual(self.control('¿Cuántos Hijos?').get_attribute('value'), '2')
            self.assertTrue(self.control('¿Cuántos Hijos?').is_displayed())
            antes = self.driver.execute_script('return window.haberesPagina.json()')

            # A file with an unknown key or a bad value changes nothing and says why.
            malos = [
                ('desconocida.json', '{"docente": "Otra", "sueldo": "1000"}', '"sueldo": no es una clave conocida'),
                ('tipo.json', '{"docente": "Otra", "hijos": "sí"}', '"hijos": "sí" debe ser true o false'),
                ('zona.json', '{"docente": "Otra", "zona": 9}', '"zona": 9 debe ser un número entero de -1 a 4'),
                ('codigo.json', '{"docente": "Otra", "basecalculo": "cargo", "codigocargo": "601"}',
                 '"Código del cargo": "601" no es un código del catálogo'),
                ('roto.json', '{"docente": "Otra", ', 'La línea no es JSON válido'),
                ('lista.json', '[1]', 'La línea no es un objeto JSON'),
                ('dos.jsonl', '{"docente": "Otra"}\n{"docente": "Más"}\n', 'planilla'),
            ]
            for nombre, contenido, motivo in malos:
                with self.subTest(archivo=nombre):
                    (carpeta / nombre).write_text(contenido, encoding='utf-8')
                    self.driver.find_element(By.ID, 'abrir').send_keys(str(carpeta / nombre))
                    aviso = self.driver.find_element(By.ID, 'aviso-archivo')
                    WebDriverWait(self.driver, 5).until(lambda d: nombre in aviso.text)
                    self.assertTrue(aviso.text.startswith('No se abrió: '), aviso.text)
                    self.assertIn(motivo, aviso.text)
                    self.assertEqual(self.driver.execute_script('return window.haberesPagina.json()'), antes)

    def test_desmarcar_una_casilla_vuelve_a_cero_su_caja(self):
        """A check box unticked hides its companion box and sets it back to "0"
        before "Guardar datos": what is saved is the example's, with nothing of
        what was typed while it was ticked, and so is the receipt."""
        companeras = [
            ('Transporte', 'cantidad de km semanales', 'cantkm', '25'),
            ('Inasistencias Just', 'Cantidad de días', 'dinasist', '3'),
            ('Hijos', '¿Cuántos Hijos?', 'cantidadhijos', '2'),
            ('Hijos Diferenc', '¿Cuántos Hijos Diferenc?', 'cantidadhijosdisc', '1'),
        ]
        self.ejemplo_por_rotulos()
        for casilla, rotulo, clave, valor in companeras:
            with self.subTest(casilla=casilla):
                self.marcar(casilla)
                caja = self.control(rotulo)
                self.assertTrue(caja.is_displayed())
                self.escribir(rotulo, valor)
                self.assertEqual(json.loads(self.driver.execute_script('return window.haberesPagina.json()'))[clave], valor)
                self.marcar(casilla)
                self.assertFalse(self.control(casilla).is_selected())
                self.assertFalse(caja.is_displayed())
                self.assertEqual(caja.get_attribute('value'), '0')
        self.comprobar_recibo_ejemplo()
        self.driver.find_element(By.ID, 'guardar').click()
        self.assertEqual(self.esperar_descarga('Ana.json').decode('utf-8'), GUARDADO_EJEMPLO)

    def test_la_planilla_de_ejemplo_da_las_filas_de_liquidar(self):
        esperado = subprocess.run(
            [LIQUIDAR, '--locale', 'es_AR', '--formato', 'csv', str(EJEMPLOS / 'planta.csv')],
            capture_output=True, env=dict(os.environ, SOURCE_DATE_EPOCH=str(EPOCA), TZ='UTC'), check=False)
        self.assertEqual(esperado.returncode, 1, esperado.stderr)  # the example holds one row in error
        self.driver.find_element(By.ID, 'archivo-planilla').send_keys(str(EJEMPLOS / 'planta.csv'))
        WebDriverWait(self.driver, 10).until(
            lambda d: d.find_element(By.ID, 'resultado-planilla').is_displayed())
        filas = self.driver.find_elements(By.CSS_SELECTOR, '#filas-planilla tr')
        self.assertEqual(len(filas), 12)
        primera = [c.text for c in filas[0].find_elements(By.TAG_NAME, 'td')]
        self.assertEqual(primera, ['2', 'Gómez, Ana', '$ 3257,0219'])
        error = [c.text for c in filas[9].find_elements(By.TAG_NAME, 'td')]
        self.assertEqual(error[0], '11')
        self.assertIn('"Número de horas N. Medio": "doce" no es un número', error[2])
        self.assertTrue(error[2].startswith('Error: '))
        pie = self.driver.find_element(By.ID, 'totales-planilla').text
        self.assertIn('11 recibos, 1 línea con error', pie)
        self.driver.find_element(By.ID, 'descargar-csv').click()
        self.assertEqual(self.esperar_descarga('planta-recibos.csv'), esperado.stdout)
        self.sin_pedidos('planilla')

    def test_una_planilla_larga_por_paginas(self):
        """A staff of JSON Lines: the table in pages of 100 rows, the lines in error
        alone on request, the teacher of a line in error from the line itself."""
        with tempfile.TemporaryDirectory() as carpeta:
            ruta = pathlib.Path(carpeta) / 'planta.jsonl'
            lineas = [json.dumps({'docente': f'Docente {i}', 'basecalculo': 'horasmedio', 'numerohorasmed': '12'})
                      for i in range(1, 251)]
            lineas[239] = json.dumps({'docente': 'Sin horas', 'basecalculo': 'horasmedio', 'numerohorasmed': 'doce'})
            ruta.write_text('\n'.join(lineas) + '\n', encoding='utf-8')
            d = self.driver
            d.find_element(By.ID, 'archivo-planilla').send_keys(str(ruta))
            WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, 'resultado-planilla').is_displayed())
            titulo = d.find_element(By.ID, 'titulo-tabla-planilla')
            self.assertEqual(titulo.text, 'Planilla «planta.jsonl», filas 1 a 100 de 250')
            self.assertEqual(len(d.find_elements(By.CSS_SELECTOR, '#filas-planilla tr')), 100)
            self.assertFalse(d.find_element(By.ID, 'anterior').is_enabled())
            d.find_element(By.ID, 'siguiente').click()
            d.find_element(By.ID, 'siguiente').click()
            self.assertEqual(titulo.text, 'Planilla «planta.jsonl», filas 201 a 250 de 250')
            self.assertFalse(d.find_element(By.ID, 'siguiente').is_enabled())
            self.marcar('Solo las líneas con error')
            filas = d.find_elements(By.CSS_SELECTOR, '#filas-planilla tr')
            self.assertEqual([[c.text for c in f.find_elements(By.TAG_NAME, 'td')] for f in filas],
                             [['240', 'Sin horas', 'Error: "Número de horas N. Medio": "doce" no es un número']])
            self.assertIn('249 recibos, 1 línea con error', d.find_element(By.ID, 'totales-planilla').text)

    def test_un_archivo_con_marcado_no_ejecuta_nada(self):
        with tempfile.TemporaryDirectory() as carpeta:
            carpeta = pathlib.Path(carpeta)
            datos = {'docente': MARCADO, 'basecalculo': 'cargo', 'codigocargo': '604', 'cargox': MARCADO,
                     'legajo': MARCADO, 'escuela': MARCADO, 'periodo': '03/2010'}
            (carpeta / 'marcado.json').write_text(json.dumps(datos, ensure_ascii=False), encoding='utf-8')
            self.driver.find_element(By.ID, 'abrir').send_keys(str(carpeta / 'marcado.json'))
            WebDriverWait(self.driver, 5).until(lambda d: self.renglones())
            hoja = self.driver.find_element(By.ID, 'hoja')
            self.assertEqual(hoja.find_element(By.CSS_SELECTOR, '.nombre').text, MARCADO)
            valores = [e.text for e in hoja.find_elements(By.CSS_SELECTOR, '.boleta-escuela strong, .dato .valor')]
            self.assertEqual(valores.count(MARCADO), 4)  # name, position, personnel number, school
            self.assertEqual(self.driver.find_element(By.ID, 'docente').get_attribute('value'), MARCADO)

            # A staff with markup in every text cell, and a box in error that quotes it.
            encabezado = 'docente;basecalculo;codigocargo;cargox;numerohorasmed;legajo;escuela\n'
            celda = '"' + MARCADO.replace('"', '""') + '"'
            filas = [f'{celda};cargo;604;{celda};;{celda};{celda}', f'{celda};horasmedio;;;{celda};;']
            (carpeta / 'marcado.csv').write_text(encabezado + '\n'.join(filas) + '\n', encoding='utf-8')
            self.driver.find_element(By.ID, 'archivo-planilla').send_keys(str(carpeta / 'marcado.csv'))
            WebDriverWait(self.driver, 10).until(
                lambda d: d.find_element(By.ID, 'resultado-planilla').is_displayed())
            tabla = self.driver.find_element(By.ID, 'filas-planilla')
            self.assertIn(MARCADO, tabla.text)
            self.assertIn('"Número de horas N. Medio": "<img src=x', tabla.text)
            for marco in (hoja, tabla):
                self.assertEqual(marco.find_elements(By.CSS_SELECTOR, 'img, script, b'), [])
            self.assertIsNone(self.driver.execute_script('return window.__inyectado'))

    def test_privada_sin_red_sin_cookies_sin_almacenamiento(self):
        d = self.driver
        csp = d.find_element(By.CSS_SELECTOR, 'meta[http-equiv="Content-Security-Policy"]').get_attribute('content')
        self.assertIn("connect-src 'none'", csp)
        self.assertIn("default-src 'none'", csp)
        with navegador.servidor_local(PAGINA.parent) as (base, pedidos):
            self.abrir(f'{base}/{PAGINA.name}')
            self.ejemplo_por_rotulos()
            # The page itself breaks none of its own policy: no message in the console.
            avisos = [e['message'] for e in d.get_log('browser') if e['level'] in ('SEVERE', 'WARNING')]
            self.assertEqual(avisos, [])
            # Even a script that tries cannot reach the server the page came from.
            intento = d.execute_async_script(
                'const listo = arguments[arguments.length - 1];'
                f'fetch("{base}/espia?cuil=1").then(() => listo("llegó"), e => listo("bloqueado"));')
            self.assertEqual(intento, 'bloqueado')
            self.assertEqual(pedidos, ['/' + PAGINA.name])
            self.assertEqual(d.execute_script('return document.cookie'), '')
            self.assertEqual(d.execute_script('return localStorage.length + sessionStorage.length'), 0)
            self.assertEqual(d.execute_cdp_cmd('Network.getAllCookies', {})['cookies'], [])

    def test_axe_sin_violaciones(self):
        if self.axe_js is None:
            self.skipTest(f'falta {AXE}: cd web && npm ci')
        self.axe('el ingreso al abrir la página')
        self.ejemplo_por_rotulos()
        self.driver.find_element(By.CSS_SELECTOR, '#hoja tbody tr:first-child summary').click()
        self.axe('un recibo')
        self.marcar('Hs. N. Medio')
        self.escribir('Número de horas N. Medio', 'doce')
        self.axe('un error')
        self.driver.find_element(By.ID, 'archivo-planilla').send_keys(str(EJEMPLOS / 'planta.csv'))
        WebDriverWait(self.driver, 10).until(
            lambda d: d.find_element(By.ID, 'resultado-planilla').is_displayed())
        self.axe('la tabla de la planilla')

    def test_en_un_telefono_de_360_px(self):
        d = self.driver
        d.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                          {'width': 360, 'height': 740, 'deviceScaleFactor': 2, 'mobile': True})
        try:
            self.abrir(navegador.url_archivo(PAGINA))
            medir = '''
              const ancho = document.documentElement.clientWidth;
              const sobra = document.documentElement.scrollWidth - ancho;
              const chicos = [];
              for (const e of document.querySelectorAll('button, select, textarea, input[type=text], label.opcion, label.boton, summary, #sugerencias li, a')) {
                const r = e.getBoundingClientRect();
                if (r.width === 0 || e.closest('[hidden]') || getComputedStyle(e).visibility === 'hidden') continue;
                if (e.classList.contains('saltar')) continue;
                if (r.height < 44 || r.width < 44) chicos.push((e.id || e.textContent.trim().slice(0, 30)) + ' ' + Math.round(r.width) + '×' + Math.round(r.height));
              }
              return {ancho, sobra, chicos};'''
            pasos = [('al abrir', lambda: None),
                     ('con el recibo', self.ejemplo_por_rotulos),
                     ('con el buscador', lambda: self.escribir('Cargo', 'bibliotecario', cual=1)),
                     ('con un error', lambda: (self.marcar('Hs. N. Medio'), self.escribir('Número de horas N. Medio', 'doce'))),
                     ('con la planilla', lambda: self.driver.find_element(By.ID, 'archivo-planilla').send_keys(
                         str(EJEMPLOS / 'planta.csv')))]
            for nombre, paso in pasos:
                with self.subTest(paso=nombre):
                    paso()
                    m = d.execute_script(medir)
                    self.assertEqual(m['ancho'], 360)
                    self.assertLessEqual(m['sobra'], 0, f'desplazamiento lateral {nombre}')
                    self.assertEqual(m['chicos'], [], f'blancos de menos de 44 px {nombre}')
        finally:
            d.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def test_la_boleta_impresa(self):
        """The print style sheet keeps only the pay slip: one A4 page per receipt."""
        d = self.driver
        self.escribir('Período:', '03/2010')
        self.escribir('Escuela:', 'Escuela N.º 12')
        self.ejemplo_por_rotulos()
        d.execute_script('window.print = () => {};')
        d.find_element(By.ID, 'imprimir').click()
        d.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': 'print'})
        try:
            visible = d.execute_script('''
              const b = document.querySelectorAll('#boletas .boleta');
              return {boletas: b.length, texto: b.length ? b[0].innerText : '',
                      principal: getComputedStyle(document.getElementById('principal')).display};''')
            self.assertEqual(visible['boletas'], 1)
            self.assertEqual(visible['principal'], 'none')
            for t in ('Recibo de haberes', 'Período: 03/2010', 'Escuela:', 'Escuela N.º 12', 'Recibo de sueldos de:',
                      'Ana', 'Firma del docente', 'Firma y sello del empleador', 'Liquido a pagar', '$ 3257,0219',
                      'Escala salarial de marzo de 2010', AVISO_NO_OFICIAL):
                self.assertIn(t, visible['texto'])
            self.assertNotIn('Ptos. Comp Básico', visible['texto'])
        finally:
            d.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': ''})
        d.execute_script('window.dispatchEvent(new Event("afterprint"))')
        # Every receipt of a staff, one per page.
        d.find_element(By.ID, 'archivo-planilla').send_keys(str(EJEMPLOS / 'planta.csv'))
        WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, 'resultado-planilla').is_displayed())
        d.find_element(By.ID, 'imprimir-todas').click()
        self.assertEqual(d.execute_script('return document.querySelectorAll("#boletas .boleta").length'), 11)
        pdf = d.execute_cdp_cmd('Page.printToPDF', {'preferCSSPageSize': True})
        import base64
        paginas = base64.b64decode(pdf['data']).count(b'/Type /Page\n') or \
            base64.b64decode(pdf['data']).count(b'/Type /Page') - base64.b64decode(pdf['data']).count(b'/Type /Pages')
        self.assertEqual(paginas, 11)
        # Each page of the printed staff says it is no official receipt.
        if shutil.which('pdftotext'):
            with tempfile.TemporaryDirectory() as carpeta:
                archivo = pathlib.Path(carpeta) / 'planta.pdf'
                archivo.write_bytes(base64.b64decode(pdf['data']))
                texto = subprocess.run(['pdftotext', str(archivo), '-'], capture_output=True, check=True,
                                       text=True).stdout
            self.assertEqual(' '.join(texto.split()).count(AVISO_NO_OFICIAL), 11)


if __name__ == '__main__':
    if not PAGINA.exists():
        print(f'falta la página {PAGINA}: make web', file=sys.stderr)
        sys.exit(77)
    unittest.main(verbosity=2)
