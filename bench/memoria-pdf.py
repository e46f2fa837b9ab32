#!/usr/bin/env python3
"""Peak memory of `liquidar --pdf` for staff lists of two sizes: the pages are
written one after another, so the peak must not grow with their number.

    bench/memoria-pdf.py build/liquidar/liquidar [--lineas 200 5000]

Prints the peak resident memory of each run and how much the larger one
exceeds the smaller; exits 1 when it does by 10 % or more.
"""
import argparse
import os
import pathlib
import subprocess
import sys
import tempfile

AQUI = pathlib.Path(__file__).resolve().parent


def pico(programa, planilla, carpeta):
    """Runs liquidar --pdf and returns its peak resident memory in KiB."""
    with open(planilla, "rb") as entrada, open(os.devnull, "wb") as nada:
        proceso = subprocess.Popen([programa, "--pdf", carpeta, planilla], stdin=entrada, stdout=nada)
        _, estado, uso = os.wait4(proceso.pid, 0)
    codigo = os.waitstatus_to_exitcode(estado)
    if codigo not in (0, 1):
        sys.exit(f"liquidar terminó con {codigo}")
    return uso.ru_maxrss


def main():
    argumentos = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    argumentos.add_argument("programa")
    argumentos.add_argument("--lineas", type=int, nargs=2, default=[200, 5000])
    a = argumentos.parse_args()
    picos = []
    with tempfile.TemporaryDirectory() as tmp:
        for n in a.lineas:
            planilla = os.path.join(tmp, f"planilla-{n}.jsonl")
            with open(planilla, "wb") as salida:
                subprocess.run([sys.executable, AQUI / "generar-planilla.py", "-n", str(n)], stdout=salida, check=True)
            kib = pico(a.programa, planilla, os.path.join(tmp, f"recibos-{n}"))
            picos.append(kib)
            print(f"liquidar --pdf, {n} líneas: pico de memoria {kib / 1024:.1f} MiB")
    crecimiento = (picos[1] - picos[0]) / picos[0] * 100
    print(f"liquidar --pdf: {a.lineas[1]} líneas usan {crecimiento:+.1f} % de memoria que {a.lineas[0]}")
    return 0 if crecimiento < 10 else 1


if __name__ == "__main__":
    sys.exit(main())
