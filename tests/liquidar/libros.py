#!/usr/bin/python3
"""Writes the workbooks that the tests read, with the spreadsheets' own
writers: openpyxl for .xlsx, odfpy for .ods.

    libros.py CARPETA PLANTA.csv [NOMBRE...]

writes into CARPETA the workbooks named (all, without names):
  planta.xlsx, planta.ods    the staff of PLANTA.csv (';' and decimal comma),
                             numbers as numbers and x marks as booleans
  variado.xlsx, variado.ods  dates in the period, formulas with their cached
                             values, booleans, decimals, empty rows, texts with
                             commas and quotes, shared strings (.xlsx)
  sinvalor.xlsx              a formula whose value was never computed
  bomba.xlsx                 a sheet that declares 4 GiB unpacked
  bombamentirosa.xlsx        a sheet of 80 MiB of spaces that declares 1000 bytes
  entidades.xlsx             a sheet that declares entities that expand
  danado.xlsx, danado.ods    cut in half
  fechas1900.xlsx,           serial day numbers 1, 59, 60, 61 and that of
  fechas1904.xlsx            1 March 2010, as dates and as periods, in a
                             workbook of each date system
  mitades.xlsx, mitades.ods  numbers at exactly half of their last decimal
                             shown, and near it, under fixed formats
  repetidas.ods              a cell repeated a billion times
  filasrepetidas.ods         a row with data repeated a billion times
  hondo.xlsx, hondo.ods      elements nested a million levels deep
  oculta.xlsx, oculta.ods    a hidden first sheet (another staff), then the staff
  vacia.xlsx, vacia.ods      an empty first sheet, then the staff on the second
  larga.xlsx                 a cell of 16 MiB + 1 byte between two good rows
  clave.xlsx                 saved with a password: encrypted in an OLE2 file
  clave.ods                  saved with a password: encrypted parts, the
                             manifest saying how
"""
import csv
import datetime
import io
import os
import re
import struct
import sys
import zipfile
import zlib

import openpyxl
from openpyxl.utils.datetime import CALENDAR_MAC_1904
from odf.opendocument import OpenDocumentSpreadsheet
from odf.table import Table, TableRow, TableCell
from odf.text import P

BOOLEANAS = {"opincentivo", "transporte", "hijos", "hijosdisc", "conyuge", "Iosper", "Osplad",
             "APORTEJUB", "Ley4035", "SIDEP", "cajacomp", "Seguro3011"}


def tipar(clave, texto):
    """A cell of the CSV as a spreadsheet keeps it."""
    if texto == "":
        return None
    if clave in BOOLEANAS and texto.lower() == "x":
        return True
    numero = texto.replace(",", ".")
    if re.fullmatch(r"-?\d+", numero):
        return int(numero)
    if re.fullmatch(r"-?\d+\.\d+", numero):
        return float(numero)
    return texto


class formula:
    """A formula with the value a spreadsheet computed and kept."""

    def __init__(self, xlsx, ods, valor):
        self.xlsx, self.ods, self.valor = xlsx, ods, valor


class fecha:
    def __init__(self, dia, formato_xlsx, mostrado):
        self.dia, self.formato, self.mostrado = dia, formato_xlsx, mostrado


class numero:
    """A number shown with a fixed format."""

    def __init__(self, valor, formato_xlsx, mostrado):
        self.valor, self.formato, self.mostrado = valor, formato_xlsx, mostrado


def variado():
    cab = ["docente", "basecalculo", "codigocargo", "numerohorasmed", "antiguedad", "opincentivo", "zona",
           "Iosper", "APORTEJUB", "periodo", "legajo", "escuela", "cantkm"]
    return [
        cab,
        ["Gómez, Ana", "cargo", 604, None, 4, True, None, True, True,
         fecha(datetime.date(2010, 3, 1), "mm/yyyy", "03/2010"), "00123", 'Escuela "Normal"',
         numero(3257.0219, "0.00", "3257,02")],
        [],
        ["Acuña, Beatriz", "horasmedio", None, formula("10+2.5", "of:=10+2.5", 12.5), None, True, None, False,
         None, fecha(datetime.date(2011, 7, 15), "dd/mm/yyyy", "15/07/2011"), None, None, None],
        [],
        [],
        ["Pérez, Carlos", "horasmedio", None, formula("0.1+0.2", "of:=0.1+0.2", 0.1 + 0.2), 3, False, 2, True,
         True, "04/2012", 7, None, formula("1000/3", "of:=1000/3", 1000 / 3)],
        ["Fernández, Lucía", "cargo", formula('"6"&"04"', 'of:="6"&"04"', "604"), None, 6, True, None, None,
         None, None, None, "Línea 1\nLínea 2", None],
    ]


# The serial day numbers written raw under a date format: that of 1 March
# 2010 is 40238 counted from 1900, 38776 from 1904.
SERIALES = [1, 59, 60, 61, 38776, 40238]


def fechas(r, desde1904):
    libro = openpyxl.Workbook()
    if desde1904:
        libro.epoch = CALENDAR_MAC_1904
    hoja = libro.active
    hoja.append(["docente", "fecha", "periodo"])
    for i, serial in enumerate(SERIALES, start=2):
        hoja.cell(row=i, column=1, value="serial %d" % serial)
        for columna, formato in ((2, "dd/mm/yyyy"), (3, "mm/yyyy")):
            celda = hoja.cell(row=i, column=columna, value=serial)
            celda.number_format = formato
    libro.save(r)


# Each number, the fixed format it is shown with and how a spreadsheet shows it.
MITADES = [
    (2.5, "0", "3"), (0.5, "0", "1"), (-2.5, "0", "-3"), (0.125, "0.00", "0,13"), (-0.125, "0.00", "-0,13"),
    (1.005, "0.00", "1,01"), (9.995, "0.00", "10,00"), (3257.0225, "0.000", "3257,023"), (2.449, "0.0", "2,4"),
    (2.4999, "0.00", "2,50"), (0.0005, "0.000", "0,001"), (-0.0005, "0.000", "-0,001"),
]


def mitades():
    return [["docente", "monto"]] + [["fila %d" % i, numero(v, f, m)] for i, (v, f, m) in enumerate(MITADES, 2)]


VARIADO_CACHE = {}


def escribir_xlsx(filas, ruta, compartidas=False):
    libro = openpyxl.Workbook()
    hoja = libro.active
    hoja.title = "Planta"
    cache = []
    for i, fila in enumerate(filas, start=1):
        for j, valor in enumerate(fila, start=1):
            if valor is None:
                continue
            celda = hoja.cell(row=i, column=j)
            if isinstance(valor, formula):
                celda.value = "=" + valor.xlsx
                cache.append((celda.coordinate, valor.valor))
            elif isinstance(valor, fecha):
                celda.value = valor.dia
                celda.number_format = valor.formato
            elif isinstance(valor, numero):
                celda.value = valor.valor
                celda.number_format = valor.formato
            else:
                celda.value = valor
    # A second sheet, which is not read.
    libro.create_sheet("Otra")["A1"] = "no se lee"
    libro.save(ruta)
    if cache or compartidas:
        poner_cache_y_compartidas(ruta, cache, compartidas)


def poner_cache_y_compartidas(ruta, cache, compartidas):
    """openpyxl keeps no value of a formula and writes its texts inline: the
    values a spreadsheet would have kept go in, and the texts to the shared
    list, as spreadsheets write them."""
    with zipfile.ZipFile(ruta) as z:
        partes = [(i, z.read(i.filename)) for i in z.infolist()]
    nuevas = []
    textos = []
    for info, datos in partes:
        if info.filename == "xl/worksheets/sheet1.xml":
            xml = datos.decode()
            for ref, valor in cache:
                if isinstance(valor, str):
                    xml = re.sub(r'<c r="%s"([^>]*)><f>(.*?)</f><v\s*/?>(</v>)?' % ref,
                                 lambda m: '<c r="%s"%s t="str"><f>%s</f><v>%s</v>' % (ref, m.group(1), m.group(2),
                                                                                     valor), xml)
                else:
                    xml = re.sub(r'<c r="%s"([^>]*)><f>(.*?)</f><v\s*/?>(</v>)?' % ref,
                                 lambda m: '<c r="%s"%s><f>%s</f><v>%s</v>' % (ref, m.group(1), m.group(2),
                                                                               repr(valor)), xml)
            if compartidas:
                def compartir(m):
                    textos.append(m.group(3))
                    return '<c r="%s"%s t="s"><v>%d</v></c>' % (m.group(1), m.group(2), len(textos) - 1)
                xml = re.sub(r'<c r="([A-Z]+\d+)"([^>]*?) t="inlineStr"><is><t[^>]*>(.*?)</t></is></c>',
                             compartir, xml, flags=re.S)
            datos = xml.encode()
        elif compartidas and info.filename == "[Content_Types].xml":
            datos = datos.replace(b"</Types>", b'<Override PartName="/xl/sharedStrings.xml" ContentType="'
                                  b'application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"'
                                  b'/></Types>')
        elif compartidas and info.filename == "xl/_rels/workbook.xml.rels":
            datos = datos.replace(b"</Relationships>", b'<Relationship Id="rIdSS" Type="http://schemas.'
                                  b'openxmlformats.org/officeDocument/2006/relationships/sharedStrings" '
                                  b'Target="sharedStrings.xml"/></Relationships>')
        nuevas.append((info.filename, datos))
    if compartidas:
        # The phonetic reading of a text is no part of it.
        si = "".join('<si><r><t xml:space="preserve">%s</t></r><rPh sb="0" eb="1"><t>ふ</t></rPh></si>' % t
                     for t in textos)
        nuevas.append(("xl/sharedStrings.xml", (
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<sst xmlns="http://schemas.openxmlformats.'
            'org/spreadsheetml/2006/main" count="%d" uniqueCount="%d">%s</sst>' % (len(textos), len(textos), si)
        ).encode()))
    with zipfile.ZipFile(ruta, "w", zipfile.ZIP_DEFLATED) as z:
        for nombre, datos in nuevas:
            z.writestr(nombre, datos)


def celda_ods(valor):
    if valor is None:
        return TableCell()
    if isinstance(valor, bool):
        c = TableCell(valuetype="boolean", booleanvalue="true" if valor else "false")
        c.addElement(P(text="VERDADERO" if valor else "FALSO"))
    elif isinstance(valor, (int, float)):
        c = TableCell(valuetype="float", value=repr(valor))
        c.addElement(P(text=str(valor).replace(".", ",")))
    elif isinstance(valor, formula):
        if isinstance(valor.valor, str):
            c = TableCell(formula=valor.ods, valuetype="string", stringvalue=valor.valor)
            c.addElement(P(text=valor.valor))
        else:
            c = TableCell(formula=valor.ods, valuetype="float", value=repr(valor.valor))
            c.addElement(P(text=("%.15g" % valor.valor).replace(".", ",")))
    elif isinstance(valor, fecha):
        c = TableCell(valuetype="date", datevalue=valor.dia.isoformat())
        c.addElement(P(text=valor.mostrado))
    elif isinstance(valor, numero):
        c = TableCell(valuetype="float", value=repr(valor.valor))
        c.addElement(P(text=valor.mostrado))
    else:
        c = TableCell(valuetype="string")
        for i, linea in enumerate(str(valor).split("\n")):
            c.addElement(P(text=linea))
    return c


def escribir_ods(filas, ruta, cola=True):
    doc = OpenDocumentSpreadsheet()
    tabla = Table(name="Planta")
    for fila in filas:
        f = TableRow()
        for valor in fila:
            f.addElement(celda_ods(valor))
        if cola:
            # As spreadsheets save a row: the empty cells to the last column.
            f.addElement(TableCell(numbercolumnsrepeated=str(16384 - len(fila))))
        tabla.addElement(f)
    if cola:
        # and the empty rows to the last.
        resto = TableRow(numberrowsrepeated=str(1048576 - len(filas)))
        resto.addElement(TableCell(numbercolumnsrepeated="16384"))
        tabla.addElement(resto)
    doc.spreadsheet.addElement(tabla)
    otra = Table(name="Otra")
    f = TableRow()
    f.addElement(celda_ods("no se lee"))
    otra.addElement(f)
    doc.spreadsheet.addElement(otra)
    doc.save(ruta)


def planta(ruta_csv):
    with open(ruta_csv, encoding="utf-8-sig", newline="") as f:
        filas = list(csv.reader(f, delimiter=";"))
    cab = filas[0]
    return [cab] + [[tipar(cab[j], t) for j, t in enumerate(fila)] for fila in filas[1:]]


def hoja_xlsx(xml_hoja, ruta, tamano_declarado=None, compresion=zipfile.ZIP_DEFLATED):
    """A minimal workbook whose first sheet is `xml_hoja` (bytes)."""
    partes = {
        "[Content_Types].xml": b'<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.'
                               b'org/package/2006/content-types"/>',
        "_rels/.rels": b'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.'
                       b'org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.'
                       b'openxmlformats.org/officeDocument/2006/relationships/officeDocument" '
                       b'Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml": b'<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.'
                           b'org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/'
                           b'officeDocument/2006/relationships"><sheets><sheet name="H" sheetId="1" r:id="rId1"/>'
                           b'</sheets></workbook>',
        "xl/_rels/workbook.xml.rels": b'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.'
                                      b'openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" '
                                      b'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
                                      b'worksheet" Target="worksheets/sheet1.xml"/></Relationships>',
    }
    with zipfile.ZipFile(ruta, "w", compresion) as z:
        for nombre, datos in partes.items():
            z.writestr(nombre, datos)
        if isinstance(xml_hoja, bytes):
            z.writestr("xl/worksheets/sheet1.xml", xml_hoja)
        else:
            # A generator of pieces: written as a stream, never whole in memory.
            with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as parte:
                for pieza in xml_hoja:
                    parte.write(pieza)
    if tamano_declarado is not None:
        mentir_tamano(ruta, "xl/worksheets/sheet1.xml", tamano_declarado)


def mentir_tamano(ruta, nombre, tamano):
    """Writes `tamano` as the unpacked size of the part, in the local header
    and in the central directory."""
    with open(ruta, "rb") as f:
        datos = bytearray(f.read())
    clave = nombre.encode()
    # Local header: signature, then the size at offset 22; central entry: at 24.
    i = datos.find(b"PK\x03\x04")
    while i >= 0:
        largo = struct.unpack_from("<H", datos, i + 26)[0]
        if datos[i + 30:i + 30 + largo] == clave:
            struct.pack_into("<I", datos, i + 22, tamano)
        i = datos.find(b"PK\x03\x04", i + 4)
    i = datos.find(b"PK\x01\x02")
    while i >= 0:
        largo = struct.unpack_from("<H", datos, i + 28)[0]
        if datos[i + 46:i + 46 + largo] == clave:
            struct.pack_into("<I", datos, i + 24, tamano)
        i = datos.find(b"PK\x01\x02", i + 4)
    with open(ruta, "wb") as f:
        f.write(datos)


def espacios(megas):
    yield b'<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
    bloque = b" " * (1 << 20)
    for _ in range(megas):
        yield bloque
    yield b"<sheetData/></worksheet>"


def cortar(ruta):
    with open(ruta, "rb") as f:
        datos = f.read()
    with open(ruta, "wb") as f:
        f.write(datos[:len(datos) // 2])


def ods_crudo(ruta, tabla):
    contenido = ('<?xml version="1.0" encoding="UTF-8"?><office:document-content '
                 'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
                 'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
                 'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>'
                 '<table:table table:name="H">%s</table:table></office:spreadsheet></office:body>'
                 '</office:document-content>' % tabla)
    with zipfile.ZipFile(ruta, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
        z.writestr("content.xml", contenido)


def hondo():
    """A sheet whose elements nest a million levels, a few KB compressed."""
    yield (b'<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
           b'<sheetData><row r="1"><c r="A1" t="inlineStr"><is>')
    for _ in range(1000):
        yield b"<r>" * 1000
    for _ in range(1000):
        yield b"</r>" * 1000
    yield b"</is></c></row></sheetData></worksheet>"


def larga():
    """A staff whose second teacher's name is 16 MiB + 1 byte long."""
    yield (b'<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
           b"<sheetData>")
    fila = ('<row r="%d"><c r="A%d" t="inlineStr"><is><t>%s</t></is></c><c r="B%d" t="inlineStr"><is><t>cargo'
            '</t></is></c><c r="C%d"><v>604</v></c></row>')
    yield (b'<row r="1"><c r="A1" t="inlineStr"><is><t>docente</t></is></c><c r="B1" t="inlineStr"><is><t>'
           b'basecalculo</t></is></c><c r="C1" t="inlineStr"><is><t>codigocargo</t></is></c></row>')
    yield (fila % (2, 2, "Ana", 2, 2)).encode()
    antes, despues = (fila % (3, 3, "|", 3, 3)).split("|")
    yield antes.encode()
    for _ in range(16):
        yield b"a" * (1 << 20)
    yield b"a"
    yield despues.encode()
    yield (fila % (4, 4, "Luis", 4, 4)).encode()
    yield b"</sheetData></worksheet>"


def dos_hojas_xlsx(primera, segunda, ruta, oculta):
    """A workbook of two sheets, the first hidden or not."""
    libro = openpyxl.Workbook()
    uno = libro.active
    uno.title = "Vieja" if oculta else "Vacía"
    for fila in primera:
        uno.append(fila)
    if oculta:
        uno.sheet_state = "hidden"
    dos = libro.create_sheet("Planta")
    for fila in segunda:
        dos.append(fila)
    libro.save(ruta)


def dos_hojas_ods(primera, segunda, ruta, oculta):
    from odf.style import Style, TableProperties
    libro = OpenDocumentSpreadsheet()
    escondida = Style(name="escondida", family="table")
    escondida.addElement(TableProperties(display="false"))
    libro.automaticstyles.addElement(escondida)
    for nombre, filas, estilo in (("Vieja" if oculta else "Vacía", primera, escondida if oculta else None),
                                  ("Planta", segunda, None)):
        tabla = Table(name=nombre, stylename=estilo) if estilo else Table(name=nombre)
        for fila in filas:
            tr = TableRow()
            for c in fila:
                tr.addElement(celda_ods(c))
            tabla.addElement(tr)
        libro.spreadsheet.addElement(tabla)
    libro.save(ruta)


def clave_xlsx(ruta):
    """What a spreadsheet writes for an .xlsx saved with a password: an OLE2
    compound file holding EncryptionInfo and EncryptedPackage."""
    sector = 512
    cabecera = bytearray(sector)
    cabecera[0:8] = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"
    struct.pack_into("<HHHHH", cabecera, 24, 0x3E, 3, 0xFFFE, 9, 6)
    struct.pack_into("<IIIIIIII", cabecera, 40, 0, 1, 1, 0, 4096, 0xFFFFFFFE, 0, 0xFFFFFFFE)
    struct.pack_into("<I", cabecera, 64, 0)
    cabecera[76:sector] = b"\xFF" * (sector - 76)
    struct.pack_into("<I", cabecera, 76, 0)
    fat = bytearray(b"\xFF" * sector)
    struct.pack_into("<IIII", fat, 0, 0xFFFFFFFD, 0xFFFFFFFE, 3, 0xFFFFFFFE)
    directorio = bytearray(sector)
    for i, (nombre, tipo, hijo, derecha, inicio, largo) in enumerate(
            [("Root Entry", 5, 1, 0xFFFFFFFF, 0xFFFFFFFE, 0),
             ("EncryptionInfo", 2, 0xFFFFFFFF, 2, 0xFFFFFFFE, 0),
             ("EncryptedPackage", 2, 0xFFFFFFFF, 0xFFFFFFFF, 2, 1024)]):
        e = 128 * i
        n = (nombre + "\0").encode("utf-16-le")
        directorio[e:e + len(n)] = n
        struct.pack_into("<HBB", directorio, e + 64, len(n), tipo, 1)
        struct.pack_into("<III", directorio, e + 68, 0xFFFFFFFF, derecha, hijo)
        struct.pack_into("<IQ", directorio, e + 116, inicio, largo)
    paquete = os.urandom(1024)
    with open(ruta, "wb") as f:
        f.write(bytes(cabecera) + bytes(fat) + bytes(directorio) + paquete)


def clave_ods(ruta):
    """An .ods saved with a password: its content encrypted, the manifest
    saying with what."""
    manifiesto = ('<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:'
                  'opendocument:xmlns:manifest:1.0" manifest:version="1.2"><manifest:file-entry manifest:'
                  'full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
                  '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml" '
                  'manifest:size="4000"><manifest:encryption-data manifest:checksum-type="urn:oasis:names:tc:'
                  'opendocument:xmlns:manifest:1.0#sha256-1k" manifest:checksum="AAAA"><manifest:algorithm '
                  'manifest:algorithm-name="http://www.w3.org/2001/04/xmlenc#aes256-cbc" manifest:'
                  'initialisation-vector="AAAA"/><manifest:key-derivation manifest:key-derivation-name="PBKDF2" '
                  'manifest:key-size="32" manifest:iteration-count="100000" manifest:salt="AAAA"/>'
                  '</manifest:encryption-data></manifest:file-entry></manifest:manifest>')
    with zipfile.ZipFile(ruta, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
        z.writestr("META-INF/manifest.xml", manifiesto)
        z.writestr("content.xml", os.urandom(4000))


def main():
    carpeta, ruta_csv = sys.argv[1], sys.argv[2]
    pedidos = set(sys.argv[3:])
    ruta = lambda nombre: os.path.join(carpeta, nombre)
    p = planta(ruta_csv)
    v = variado()

    def sinvalor(r):
        libro = openpyxl.Workbook()
        libro.active["A1"] = "docente"
        libro.active["B1"] = "numerohorasmed"
        libro.active["A2"] = "Ana"
        libro.active["B2"] = "=10+2"
        libro.save(r)

    def entidades(r):
        risas = ('<?xml version="1.0"?><!DOCTYPE worksheet [<!ENTITY a "jajajajajajajajajaja">'
                 + "".join('<!ENTITY %s "%s">' % (chr(98 + i), ("&%s;" % chr(97 + i)) * 10) for i in range(9))
                 + ']><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
                 '<row r="1"><c r="A1" t="inlineStr"><is><t>&j;</t></is></c></row></sheetData></worksheet>')
        hoja_xlsx(risas.encode(), r)

    def danado(escribir):
        def hacer(r):
            escribir(p, r)
            cortar(r)
        return hacer

    otra = [["docente", "basecalculo", "codigocargo"], ["Vieja, Planta", "cargo", "604"]]
    libros = {
        "planta.xlsx": lambda r: escribir_xlsx(p, r),
        "planta.ods": lambda r: escribir_ods(p, r),
        "variado.xlsx": lambda r: escribir_xlsx(v, r, compartidas=True),
        "variado.ods": lambda r: escribir_ods(v, r),
        "sinvalor.xlsx": sinvalor,
        "fechas1900.xlsx": lambda r: fechas(r, False),
        "fechas1904.xlsx": lambda r: fechas(r, True),
        "mitades.xlsx": lambda r: escribir_xlsx(mitades(), r),
        "mitades.ods": lambda r: escribir_ods(mitades(), r),
        "bomba.xlsx": lambda r: hoja_xlsx(b"".join(espacios(1)), r, tamano_declarado=0xFFFFFF00),
        "bombamentirosa.xlsx": lambda r: hoja_xlsx(espacios(80), r, tamano_declarado=1000),
        "entidades.xlsx": entidades,
        "danado.xlsx": danado(escribir_xlsx),
        "danado.ods": danado(escribir_ods),
        "repetidas.ods": lambda r: ods_crudo(
            r, '<table:table-row><table:table-cell office:value-type="string" '
               'table:number-columns-repeated="1000000000"><text:p>docente</text:p></table:table-cell>'
               '</table:table-row>'),
        "filasrepetidas.ods": lambda r: ods_crudo(
            r, '<table:table-row><table:table-cell office:value-type="string"><text:p>docente</text:p>'
               '</table:table-cell></table:table-row><table:table-row table:number-rows-repeated="1000000000">'
               '<table:table-cell office:value-type="string"><text:p>Ana</text:p></table:table-cell>'
               '</table:table-row>'),
        "hondo.xlsx": lambda r: hoja_xlsx(hondo(), r),
        "hondo.ods": lambda r: ods_crudo(
            r, '<table:table-row><table:table-cell office:value-type="string"><text:p>%s%s</text:p>'
               '</table:table-cell></table:table-row>' % ("<text:span>" * 100000, "</text:span>" * 100000)),
        "oculta.xlsx": lambda r: dos_hojas_xlsx(otra, p, r, oculta=True),
        "oculta.ods": lambda r: dos_hojas_ods(otra, p, r, oculta=True),
        "vacia.xlsx": lambda r: dos_hojas_xlsx([], p, r, oculta=False),
        "vacia.ods": lambda r: dos_hojas_ods([], p, r, oculta=False),
        "larga.xlsx": lambda r: hoja_xlsx(larga(), r),
        "clave.xlsx": clave_xlsx,
        "clave.ods": clave_ods,
    }
    for nombre, escribir in libros.items():
        if not pedidos or nombre in pedidos:
            escribir(ruta(nombre))


if __name__ == "__main__":
    main()
