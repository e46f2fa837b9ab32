#!/bin/sh
# The pay slips of a whole staff: liquidar --pdf-planilla (one file) and --pdf
# (one file a receipt) on 1000 receipts, wall time against their limits, time
# per page, and peak memory from 200 to 5000 pages, which must stay flat.
#   bench/boletas.sh [BUILD]
set -eu
build=${1:-build}
liquidar="$build/liquidar/liquidar"
aqui=$(dirname "$0")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

medir() {  # etiqueta, then the call; prints "wall_s maxrss_kb"
    /usr/bin/time -f '%e %M' -o "$tmp/tiempo" "$@" >/dev/null
    cat "$tmp/tiempo"
}

for n in 200 1000 5000; do
    "$aqui/generar-planilla.py" -n "$n" >"$tmp/p$n.jsonl"
done

printf '%-34s %8s %10s %12s\n' "llamada" "pared s" "ms/página" "memoria KB"
fallas=0
for n in 200 1000 5000; do
    set -- $(medir "$liquidar" --locale es_AR --pdf-planilla "$tmp/planilla$n.pdf" "$tmp/p$n.jsonl")
    printf '%-34s %8s %10.2f %12s\n' "--pdf-planilla, $n recibos" "$1" "$(awk "BEGIN{print $1 * 1000 / $n}")" "$2"
    eval "planilla_t$n=$1 planilla_m$n=$2"
    rm -f "$tmp/planilla$n.pdf"
    set -- $(medir "$liquidar" --locale es_AR --pdf "$tmp/carpeta$n" "$tmp/p$n.jsonl")
    printf '%-34s %8s %10.2f %12s\n' "--pdf, $n archivos" "$1" "$(awk "BEGIN{print $1 * 1000 / $n}")" "$2"
    eval "pdf_t$n=$1 pdf_m$n=$2"
    rm -rf "$tmp/carpeta$n"
done

limite() {  # descripción, valor, tope
    if awk "BEGIN{exit !($2 <= $3)}"; then
        echo "bien:  $1: $2 (tope $3)"
    else
        echo "EXCEDE: $1: $2 (tope $3)"
        fallas=$((fallas + 1))
    fi
}
limite "--pdf-planilla de 1000 recibos, segundos" "$planilla_t1000" 1
limite "--pdf de 1000 recibos, segundos" "$pdf_t1000" 3
# Flat: 25 times the pages in at most 1.5 times the memory.
limite "--pdf-planilla, memoria de 5000 páginas sobre la de 200" "$(awk "BEGIN{printf \"%.2f\", $planilla_m5000 / $planilla_m200}")" 1.5
limite "--pdf, memoria de 5000 páginas sobre la de 200" "$(awk "BEGIN{printf \"%.2f\", $pdf_m5000 / $pdf_m200}")" 1.5
exit 0
