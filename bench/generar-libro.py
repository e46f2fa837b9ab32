#!/usr/bin/env python3
"""Writes a staff table (the CSV that generar-planilla.py --csv writes) as a
workbook, .xlsx or .ods, as a spreadsheet would keep it: numbers as numbers,
texts as texts (shared in the .xlsx). The XML is written a row at a time into
the archive, so a million rows take little memory.

    bench/generar-libro.py planilla.csv planilla.xlsx
    bench/generar-libro.py planilla.csv planilla.ods
"""
import csv
import re
import sys
import zipfile
from xml.sax.saxutils import escape

NUMERO = re.compile(r"-?\d+(,\d+)?")

XLSX = {
    "[Content_Types].xml":
        '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/'
        'content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
        'relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/'
        'workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-'
        'officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType='
        '"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>',
    "_rels/.rels":
        '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/'
        '2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
        'relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>',
    "xl/workbook.xml":
        '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/'
        '2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
        '<sheet name="Planta" sheetId="1" r:id="rId1"/></sheets></workbook>',
    "xl/_rels/workbook.xml.rels":
        '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/'
        '2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
        'relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.'
        'openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
        '</Relationships>',
}


def columna(i):
    letras = ""
    i += 1
    while i:
        i, r = divmod(i - 1, 26)
        letras = chr(65 + r) + letras
    return letras


def xlsx(filas, ruta):
    compartidas = {}
    with zipfile.ZipFile(ruta, "w", zipfile.ZIP_DEFLATED) as z:
        for nombre, texto in XLSX.items():
            z.writestr(nombre, texto)
        with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as hoja:
            hoja.write(b'<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.'
                       b'org/spreadsheetml/2006/main"><sheetData>')
            for n, fila in enumerate(filas, 1):
                partes = [f'<row r="{n}">']
                for i, celda in enumerate(fila):
                    if celda == "":
                        continue
                    ref = f"{columna(i)}{n}"
                    if NUMERO.fullmatch(celda):
                        partes.append(f'<c r="{ref}"><v>{celda.replace(",", ".")}</v></c>')
                    else:
                        indice = compartidas.setdefault(celda, len(compartidas))
                        partes.append(f'<c r="{ref}" t="s"><v>{indice}</v></c>')
                partes.append("</row>")
                hoja.write("".join(partes).encode())
            hoja.write(b"</sheetData></worksheet>")
        textos = "".join(f"<si><t>{escape(t)}</t></si>" for t in compartidas)
        z.writestr("xl/sharedStrings.xml",
                   '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/'
                   f'spreadsheetml/2006/main" count="{len(compartidas)}" uniqueCount="{len(compartidas)}">'
                   f"{textos}</sst>")


def ods(filas, ruta):
    with zipfile.ZipFile(ruta, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet",
                   compress_type=zipfile.ZIP_STORED)
        z.writestr("META-INF/manifest.xml",
                   '<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:'
                   'opendocument:xmlns:manifest:1.0" manifest:version="1.2"><manifest:file-entry manifest:'
                   'full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
                   '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
                   '</manifest:manifest>')
        with z.open("content.xml", "w", force_zip64=True) as contenido:
            contenido.write(b'<?xml version="1.0" encoding="UTF-8"?><office:document-content xmlns:office="urn:'
                            b'oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:'
                            b'opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:'
                            b'text:1.0" office:version="1.2"><office:body><office:spreadsheet>'
                            b'<table:table table:name="Planta">')
            for fila in filas:
                partes = ["<table:table-row>"]
                vacias = 0
                for celda in fila:
                    if celda == "":
                        vacias += 1
                        continue
                    if vacias:
                        partes.append(f'<table:table-cell table:number-columns-repeated="{vacias}"/>')
                        vacias = 0
                    if NUMERO.fullmatch(celda):
                        partes.append(f'<table:table-cell office:value-type="float" office:value='
                                      f'"{celda.replace(",", ".")}"><text:p>{celda}</text:p></table:table-cell>')
                    else:
                        partes.append(f'<table:table-cell office:value-type="string"><text:p>{escape(celda)}'
                                      "</text:p></table:table-cell>")
                partes.append("</table:table-row>")
                contenido.write("".join(partes).encode())
            contenido.write(b"</table:table></office:spreadsheet></office:body></office:document-content>")


def main():
    if len(sys.argv) != 3 or not sys.argv[2].endswith((".xlsx", ".ods")):
        sys.exit(__doc__)
    with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
        filas = csv.reader(f, delimiter=";")
        (xlsx if sys.argv[2].endswith(".xlsx") else ods)(filas, sys.argv[2])


if __name__ == "__main__":
    main()
