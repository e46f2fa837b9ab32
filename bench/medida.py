"""What the timing benchmarks of liquidar share: their options, the generated
staff list, the time of one run and the warning when the machine is busy."""
import argparse
import os
import pathlib
import subprocess
import sys
import time

AQUI = pathlib.Path(__file__).resolve().parent


def opciones(doc):
    """The program, the size of the list, the rounds and where the list is kept
    (by default the bench folder of the program's build); the folder is made."""
    p = argparse.ArgumentParser(description=doc.splitlines()[0])
    p.add_argument("liquidar")
    p.add_argument("-n", "--lineas", type=int, default=100000)
    p.add_argument("--rondas", type=int, default=7)
    p.add_argument("--carpeta", default=None, help="dónde guardar la planilla generada (la del programa)")
    args = p.parse_args()
    carpeta = pathlib.Path(args.carpeta or pathlib.Path(args.liquidar).resolve().parent.parent / "bench")
    carpeta.mkdir(parents=True, exist_ok=True)
    return args, carpeta


def generar(carpeta, lineas):
    """The generated JSON Lines, written once for each size."""
    ruta = carpeta / f"planilla-{lineas}.jsonl"
    if not ruta.exists():
        with open(ruta.with_suffix(".tmp"), "w", encoding="utf-8") as f:
            subprocess.run([sys.executable, str(AQUI / "generar-planilla.py"), "-n", str(lineas)], stdout=f, check=True)
        ruta.with_suffix(".tmp").rename(ruta)
    return ruta


def titulo(texto, lineas):
    """The heading of a measurement with the machine's load, and a warning when
    other work makes the figures worth little."""
    carga = os.getloadavg()[0]
    print(f"== {texto} ({lineas} líneas, {os.cpu_count()} núcleos, carga {carga:.2f})")
    if carga > 0.5:
        print("   aviso: la máquina está ocupada; las cifras valen poco")


def segundos(orden):
    """The wall time of one run, and the processor time it took (all threads)."""
    inicio = time.perf_counter()
    p = subprocess.Popen(orden, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, estado, uso = os.wait4(p.pid, 0)
    fin = time.perf_counter()
    p.returncode = os.waitstatus_to_exitcode(estado)
    if p.returncode not in (0, 1):
        sys.exit(f"{' '.join(orden)}: estado {p.returncode}")
    return fin - inicio, uso.ru_utime + uso.ru_stime
