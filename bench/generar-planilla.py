#!/usr/bin/env python3
"""Writes a staff list as JSON Lines for liquidar: one teaching employment a
line, positions from the catalogue and hours at both levels, with varied
seniority, zones, family and deductions. The same seed gives the same file.
With --csv, the same staff as a CSV table, as a spreadsheet under a
decimal-comma locale saves it (separator ";", check boxes as "x").

    bench/generar-planilla.py -n 100000 > /tmp/planilla.jsonl
    bench/generar-planilla.py -n 100000 --csv > /tmp/planilla.csv
"""
import argparse
import csv
import json
import pathlib
import random
import re
import sys

NOMBRES = ["Ana", "María", "José", "Juan", "Lucía", "Sofía", "Martín", "Carlos", "Laura", "Graciela",
           "Beatriz", "Silvia", "Marcelo", "Patricia", "Héctor", "Mónica", "Raúl", "Norma", "Inés", "Ñeri"]
APELLIDOS = ["Pérez", "González", "Rodríguez", "Fernández", "López", "Martínez", "Gómez", "Díaz",
             "Sánchez", "Romero", "Sosa", "Benítez", "Acuña", "Müller", "Ibáñez", "Zapata"]
DESCUENTOS = ["Iosper", "Osplad", "APORTEJUB", "Ley4035", "SIDEP", "cajacomp", "Seguro3011"]
COLUMNAS = ["docente", "basecalculo", "codigocargo", "numerohorasmed", "numerohorassup", "numhorascod06",
            "numhorasincen", "numhorascod113", "antiguedad", "opincentivo", "zona", "dinasist", "transporte",
            "cantkm", "hijos", "cantidadhijos", "hijosdisc", "cantidadhijosdisc", "conyuge"] + DESCUENTOS


def codigos_del_catalogo():
    """The position codes, read from the catalogue's source."""
    fuente = pathlib.Path(__file__).resolve().parent.parent / "cargos" / "tablacargos.cpp"
    codigos = re.findall(r'^\s*\{"(\d{3})",', fuente.read_text(encoding="utf-8"), re.MULTILINE)
    if not codigos:
        sys.exit(f"no hay códigos de cargo en {fuente}")
    return sorted(set(codigos))


def horas(r, decimal):
    """An hour count as a clerk types it: mostly whole, sometimes a half."""
    h = r.randint(1, 40)
    if r.random() < 0.15:
        return f"{h}{decimal}5"
    return str(h)


def empleo(r, codigos, decimal):
    d = {"docente": f"{r.choice(APELLIDOS)}, {r.choice(NOMBRES)}"}
    base = r.choices(["cargo", "horasmedio", "horassup"], weights=[6, 3, 1])[0]
    d["basecalculo"] = base
    if base == "cargo":
        d["codigocargo"] = r.choice(codigos)
    elif base == "horasmedio":
        d["numerohorasmed"] = horas(r, decimal)
        if r.random() < 0.3:
            d["numhorascod06"] = d["numerohorasmed"]
        if r.random() < 0.3:
            d["numhorasincen"] = d["numerohorasmed"]
        if r.random() < 0.3:
            d["numhorascod113"] = d["numerohorasmed"]
    else:
        d["numerohorassup"] = horas(r, decimal)
    d["antiguedad"] = r.choice([None] + list(range(1, 13)))
    if r.random() < 0.1:
        d["opincentivo"] = False
    d["zona"] = r.choices([-1, 0, 1, 2, 3, 4], weights=[4, 3, 2, 2, 1, 1])[0]
    if r.random() < 0.2:
        d["dinasist"] = str(r.randint(1, 10))
    if r.random() < 0.15:
        d["transporte"] = True
        d["cantkm"] = str(r.randint(10, 400))
    if r.random() < 0.4:
        d["hijos"] = True
        d["cantidadhijos"] = str(r.randint(1, 5))
    if r.random() < 0.05:
        d["hijosdisc"] = True
        d["cantidadhijosdisc"] = str(r.randint(1, 2))
    if r.random() < 0.3:
        d["conyuge"] = True
    for clave in DESCUENTOS:
        if r.random() < (0.8 if clave in ("Iosper", "APORTEJUB") else 0.2):
            d[clave] = True
    return d


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("-n", "--lineas", type=int, default=100000, help="cantidad de líneas (100000)")
    p.add_argument("--semilla", type=int, default=2010, help="semilla del azar (2010)")
    p.add_argument("--decimal", choices=[",", "."], default=",", help="separador decimal de las horas (,)")
    p.add_argument("--csv", action="store_true", help="una tabla CSV en lugar de JSON Lines")
    args = p.parse_args()

    r = random.Random(args.semilla)
    codigos = codigos_del_catalogo()
    salida = sys.stdout
    if args.csv:
        tabla = csv.writer(salida, delimiter=";", lineterminator="\r\n")
        tabla.writerow(COLUMNAS)
        for _ in range(args.lineas):
            d = empleo(r, codigos, args.decimal)
            fila = []
            for clave in COLUMNAS:
                v = d.get(clave)
                if v is None:
                    fila.append("")
                elif isinstance(v, bool):
                    # An unticked box is an empty cell, except the one ticked at start.
                    fila.append("x" if v else ("no" if clave == "opincentivo" else ""))
                else:
                    fila.append(str(v))
            if "opincentivo" not in d:
                fila[COLUMNAS.index("opincentivo")] = "x"
            tabla.writerow(fila)
        return
    for _ in range(args.lineas):
        salida.write(json.dumps(empleo(r, codigos, args.decimal), ensure_ascii=False))
        salida.write("\n")


if __name__ == "__main__":
    main()
