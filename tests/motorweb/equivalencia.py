#!/usr/bin/env python3
"""The web page's engine and liquidar give the same bytes.

2 000 generated lines, valid and invalid, on every basis, go through the
engine compiled to WebAssembly (run by Node.js) and through
`liquidar --locale es_AR --formato json`, with and without --detalle, one
line at a time and as a whole file; the example staff and a generated one,
and a table with awkward quoting, as CSV tables, through both with
--formato csv and --formato json. The receipt date is fixed in both
(SOURCE_DATE_EPOCH and the same time zone).

equivalencia.py LIQUIDAR MOTOR.js FUENTES CARPETA
"""
import importlib.util
import json
import os
import pathlib
import random
import subprocess
import sys

liquidar, motor, fuentes, carpeta = sys.argv[1:5]
fuentes = pathlib.Path(fuentes)
carpeta = pathlib.Path(carpeta)
carpeta.mkdir(parents=True, exist_ok=True)
EPOCA = "1268611200"  # 15/3/10 00:00:00 UTC
ENTORNO = dict(os.environ, SOURCE_DATE_EPOCH=EPOCA, TZ="America/Argentina/Buenos_Aires")
ENTORNO["NODE_PATH"] = ":".join(filter(None, [os.environ.get("NODE_PATH"), "/usr/share/nodejs"]))
NODO = fuentes / "tests" / "motorweb" / "motor.js"

spec = importlib.util.spec_from_file_location("generar", fuentes / "bench" / "generar-planilla.py")
generar = importlib.util.module_from_spec(spec)
spec.loader.exec_module(generar)


def invalida(r, d):
    """The line `d` spoiled as a user or a script spoils it."""
    caso = r.randrange(16)
    if caso == 0:
        d["zona"] = r.choice([5, -2, 2.5, "1", None, True])
    elif caso == 1:
        d["antiguedad"] = r.choice([0, 13, 4.5, "4", False, [4]])
    elif caso == 2:
        d[r.choice(["numerohorasmed", "dinasist", "cantkm", "cantidadhijos", "punbas"])] = r.choice(
            ["doce", "", "1e3", "12,5,3", "-", "1.234,5", "99999999999999999999999", " 7 ", "0x10", "1" * 400])
    elif caso == 3:
        d[r.choice(["Iosper", "conyuge", "hijos"])] = r.choice(["si", 1, None, {"a": 1}])
    elif caso == 4:
        d[r.choice(["basecalculo"])] = r.choice(["horas", "", 3, "CARGO"])
    elif caso == 5:
        d["clavequenoexiste"] = 1
    elif caso == 6:
        d["codigocargo"] = r.choice(["601", " 604", "6040", "", "abc", 604])
        d["basecalculo"] = "cargo"
    elif caso == 7:
        d["periodo"] = r.choice(["02/2010", "2010/03", "13/2011", "03/2010 ", "3/2010", "07/2024"])
    elif caso == 8:
        d["cuil"] = r.choice(["20-12345678-5", "20-1234567A-6", "2012345678", "20-12345678-6", "27-31555444-0"])
    elif caso == 9:
        d["docente"] = r.choice([12, None, "x" * 300, "Ana\t\"la\" \\ <b>"])
    elif caso == 10:
        d.pop("basecalculo", None)
    elif caso == 11:
        d["dinasist"] = r.choice(["31", "-1", "1,5", "30"])
    elif caso == 12:
        d["numerohorasmed"] = r.choice(["-3", "100000", "0", "0,0001", "12.5"])
        d["basecalculo"] = "horasmedio"
    elif caso == 13:
        d["cantkm"] = r.choice(["-10", "1000000", "12,75"])
        d["transporte"] = True
    elif caso == 14:
        d["escuela"] = r.choice(["", "Escuela N.º 12 «Mariano Moreno»", "=HYPERLINK()"])
        d["legajo"] = r.choice(["4711", "", "-3"])
    return json.dumps(d, ensure_ascii=r.random() < 0.2)


# Lines that are no JSON object, or repeat a key: written by hand.
MALAS = [
    '{"docente":"Ana"', '{"docente":"Ana",}', '{"docente" "Ana"}', '{"docente":Ana}', '{"zona":nul}',
    '{"zona":01}', '{"zona":1e400}', '{"zona":-}', '{"docente":"A\\x"}', '{"docente":"A\\u12"}',
    '{"docente":"Ana"} x', '[1,2,3]', '"Ana"', '12', 'null', '{"zona":1,"zona":2}',
    '{"docente":"Ana","docente":3}', '{"zona":123456789012345678901234}', '{"zona":4.0}', '{"zona":-0}',
    '{"docente":"\\u00e1\\u00e9\\u00ed\\ud83d\\ude00 ñ"}', '{"docente":"' + "\U0001F600" * 30 + '"}', '{]', '{"a":[}',
    '   ', '', '{"docente":"\t"}', '{"basecalculo":"cargo","codigocargo":"604","punbas":"3146,5"}',
    '{"zona": 2 , "basecalculo" : "horassup" , "numerohorassup" : "12,5" }',
    '{"docente":{"nombre":"Ana","x":[1,{"y":null}]}}', '{"docente":1.5e2}', '{"docente":true}',
    '{"zona":1e22}', '{"zona":1.5e-7}', '{"zona":123456789012345678.0}', '{"zona":5e-324}',
    '{"zona":18446744073709551615}', '{"zona":18446744073709551616}', '{"zona":-9223372036854775809}',
    '{"zona":1.}', '{"zona":.5}', '{"a":"\\x"}', '{"a":"\\ud800"}', '{"a":"b\u0001"}',
    '[' * 1100 + ']' * 1100, '{"docente":"Ana"}}', '{"a": [[true, "b": "2"}', '{"docente":"Ana",',
    '{"docente":"' + "ñ" * 45 + '"}', '{"docente":"' + "a" * 39 + "😀" + '"}', '{"zona":9,"cargox":' + "7" * 60 + '}',
]
# The amounts of the official receipt with a code given twice, and codes whose
# first fault is the first written, not the first in order of the codes.
CARGO = '{"basecalculo":"cargo","codigocargo":"604","antiguedad":6,"Iosper":true,"APORTEJUB":true,"cobrado":'
MALAS += [CARGO + c + "}" for c in (
    '{"001":"2655,54","001":"2655,54"}', '{"010":"786,66","084":"165","010":"796,66"}',
    '{"liquido":"3257,02","liquido":"3000"}', '{"078":"1","078":"2"}', '{"010":"786,66","010":" "}',
    '{"512":"x","001":"y"}', '{"999":"1","001":"2655,54"}', '{"010":1,"001":"z"}',
    '{"001":"2655,54"},"cobrado":{"001":"1"}', '{"001":["1","1"]}', '{}',
    '{"001":"2655,54","010":"786,66"}')]


def lineas(n=2000, semilla=21):
    r = random.Random(semilla)
    codigos = generar.codigos_del_catalogo()
    salida = list(MALAS)
    while len(salida) < n:
        d = generar.empleo(r, codigos, r.choice([",", "."]))
        if r.random() < 0.3:
            d.update({"periodo": f"{r.randint(1, 12):02d}/{r.randint(2010, 2030)}", "legajo": str(r.randint(1, 99999)),
                      "escuela": r.choice(["Escuela 12", "Normal «Rural»", ""])})
        if r.random() < 0.1 and d.get("basecalculo") == "cargo":
            d[r.choice(["punbas", "compbas", "proljor", "jorcom", "tardif", "cargox"])] = str(r.randint(0, 4000))
        if r.random() < 0.4:
            salida.append(invalida(r, d))
        else:
            salida.append(json.dumps(d, ensure_ascii=False))
    r.shuffle(salida)
    return salida


def correr(orden, entrada=None):
    p = subprocess.run(orden, input=entrada, capture_output=True, env=ENTORNO, timeout=600)
    if p.returncode not in (0, 1):
        sys.exit(f"{orden[0]} salió con {p.returncode}: {p.stderr.decode(errors='replace')}")
    return p.stdout, p.returncode


def liquidar_(archivo, *opciones):
    return correr([liquidar, "--locale", "es_AR", *opciones, str(archivo)])


def web(modo, archivo, detalle=False):
    return correr(["node", str(NODO), motor, modo, str(archivo), "detalle" if detalle else "-", EPOCA])


fallas = []


def comparar(nombre, esperado, obtenido):
    if esperado == obtenido:
        print(f"igual: {nombre} ({len(esperado)} bytes)")
        return
    a = esperado.decode(errors="replace").splitlines()
    b = obtenido.decode(errors="replace").splitlines()
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            fallas.append(f"{nombre}, línea {i + 1}:\n  liquidar: {x[:400]}\n  web:      {y[:400]}")
            return
    fallas.append(f"{nombre}: liquidar da {len(a)} líneas, la página {len(b)}")


jsonl = carpeta / "lineas.jsonl"
jsonl.write_text("\n".join(lineas()) + "\n", encoding="utf-8")
for detalle in (False, True):
    opciones = ["--formato", "json"] + (["--detalle"] if detalle else [])
    esperado, estado = liquidar_(jsonl, *opciones)
    # Each line by itself: line 1 every time.
    porlinea = b"".join(
        (b'{"linea": 1, ' + l.split(b", ", 1)[1] if l.startswith(b'{"linea": ') else l) + b"\n"
        for l in esperado.split(b"\n")[:-1])
    entrada = jsonl.read_bytes().split(b"\n")[:-1]
    # liquidar prints nothing for a blank line, the engine an empty text.
    conblancos = []
    it = iter(porlinea.split(b"\n")[:-1])
    for l in entrada:
        conblancos.append(b"" if l.strip(b" \t\r") == b"" else next(it))
    comparar(f"línea por línea{' con detalle' if detalle else ''}", b"\n".join(conblancos) + b"\n",
             web("lineas", jsonl, detalle)[0])
    obtenido, estadoweb = web("planilla-json", jsonl, detalle)
    comparar(f"archivo entero{' con detalle' if detalle else ''}", esperado, obtenido)
    if estado != estadoweb:
        fallas.append(f"estado: liquidar {estado}, la página {estadoweb}")

generada = carpeta / "generada.csv"
generada.write_text(subprocess.run([sys.executable, str(fuentes / "bench" / "generar-planilla.py"), "-n", "300",
                                    "--csv"], capture_output=True, text=True, check=True).stdout, encoding="utf-8")
rara = carpeta / "rara.csv"
rara.write_bytes(
    "\ufeffdocente,basecalculo,codigocargo,zona,Iosper,periodo,escuela\r\n"
    '"Pérez, Ana",cargo,604,1,x,03/2010,"Escuela ""12"""\r\n'
    '  "Sosa" ,cargo, 604 ,,SÍ,,"Varias\nlíneas"\r\n'
    "\r\n"
    "Díaz,horasmedio,,2,true,,\r\n"
    'Mal"puesta,cargo,604,,,,\r\n'
    '"Cerrada" x,cargo,604,,,,\r\n'
    "Gómez,cargo,604,9,,,\r\n"
    "Ruiz,cargo,604,,quizás,,\r\n"
    "'=Suma,cargo,604,,,,\r\n"
    ",,,,,,\r\n"
    "Ibáñez,horassup,,,,,\r\n"
    '"Abierta,cargo,604,,,,\r\n'.encode())
for archivo in (fuentes / "ejemplos" / "planta.csv", generada, rara):
    for formato in ("csv", "json"):
        esperado, estado = liquidar_(archivo, "--formato", formato)
        obtenido, estadoweb = web("planilla-" + formato, archivo)
        comparar(f"{archivo.name} como {formato}", esperado, obtenido)
        if estado != estadoweb:
            fallas.append(f"{archivo.name}: estado de liquidar {estado}, de la página {estadoweb}")

# The page's table: each row's teacher and net pay, or its error, as in the
# JSON; the totals and the summary as `liquidar --resumen` gives them.
for archivo in (fuentes / "ejemplos" / "planta.csv", generada, rara, jsonl):
    recibos = [json.loads(l) for l in liquidar_(archivo, "--formato", "json")[0].decode().splitlines()]
    tabla = [json.loads(l) for l in web("planilla-tabla", archivo)[0].decode().splitlines()]
    esperadas = [{"linea": r["linea"], "error": r["error"]} if "error" in r else
                 {"linea": r["linea"], "docente": r["cabecera"]["docente"], "liquido": r["totales"]["liquido"],
                  "importe": r["importes"]["liquido"]} for r in recibos]
    if tabla[:-1] != esperadas:
        fallas.append(f"{archivo.name}: la tabla de la página no dice lo mismo que el JSON de liquidar")
    resumen = subprocess.run([liquidar, "--locale", "es_AR", "--resumen", str(archivo)], capture_output=True,
                             env=ENTORNO).stderr.decode()
    if tabla[-1]["resumen"] != resumen:
        fallas.append(f"{archivo.name}: el resumen de la página difiere:\n{tabla[-1]['resumen']}\n{resumen}")
    total = tabla[-1]
    # The net pay's line of the totals (a comparison with what was paid may follow it).
    liquido = [l for l in resumen.splitlines() if l.strip().startswith("Liquido a pagar")]
    if not liquido or not liquido[-1].rstrip().endswith(total["liquido"]) or \
            total["recibos"] + total["errores"] != len(recibos):
        fallas.append(f"{archivo.name}: los totales de la página no son los del resumen")
    print(f"tabla igual: {archivo.name} ({len(tabla) - 1} filas, líquido total {total['liquido']})")

if fallas:
    print("\n".join(fallas))
    sys.exit(1)
