#!/bin/sh
# The pay slips of a whole staff: liquidar --pdf-planilla (one file) and --pdf
# (one file a receipt) on 1000 receipts, wall time against their limits, time
# per page, and peak memory from 200 to 5000 pages, which must stay flat; and
# 1000 slips into one file against jq -c . on 100 000 lines, in one run
# (bench/boletas-frente-a-jq), which must take no longer.
# Exits 1 when the peak of --pdf for 5000 pages is 10 % or more above that for
# 200.
#   bench/boletas.sh [BUILD]
set -eu
build=${1:-build}
liquidar="$build/liquidar/liquidar"
aqui=$(dirname "$0")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

medir() {  # the call; prints "wall_s maxrss_kb cpu_s"
    /usr/bin/time -f '%e %M %U %S' -o "$tmp/tiempo" "$@" >/dev/null
    awk '{print $1, $2, $3 + $4}' "$tmp/tiempo"
}

for n in 200 1000 5000; do
    "$aqui/generar-planilla.py" -n "$n" >"$tmp/p$n.jsonl"
done

# CPU time per page says more than wall time on a busy machine.
printf '%-34s %8s %8s %14s %12s\n' "llamada" "pared s" "CPU s" "ms CPU/página" "memoria KB"
fallas=0
for n in 200 1000 5000; do
    set -- $(medir "$liquidar" --locale es_AR --pdf-planilla "$tmp/planilla$n.pdf" "$tmp/p$n.jsonl")
    printf '%-34s %8s %8s %14.2f %12s\n' "--pdf-planilla, $n recibos" "$1" "$3" "$(awk "BEGIN{print $3 * 1000 / $n}")" "$2"
    eval "planilla_t$n=$1 planilla_m$n=$2 planilla_c$n=$3"
    rm -f "$tmp/planilla$n.pdf"
    set -- $(medir "$liquidar" --locale es_AR --pdf "$tmp/carpeta$n" "$tmp/p$n.jsonl")
    printf '%-34s %8s %8s %14.2f %12s\n' "--pdf, $n archivos" "$1" "$3" "$(awk "BEGIN{print $3 * 1000 / $n}")" "$2"
    eval "pdf_t$n=$1 pdf_m$n=$2 pdf_c$n=$3"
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
"$aqui/boletas-frente-a-jq" "$liquidar" --rondas 5 --carpeta "$tmp" | tee "$tmp/frente"
limite "--pdf-planilla de 1000 recibos sobre jq -c . de 100000 líneas" \
    "$(sed -n 's/^razón: //p' "$tmp/frente")" 1.0
limite "--pdf de 1000 recibos, segundos" "$pdf_t1000" 3
# A picture of the receipt window, the page --pdf wrote before the pay slip,
# cost 13.5 ms of CPU on a machine of two cores: a fifth of that at most.
limite "--pdf, ms de CPU por página" "$(awk "BEGIN{printf \"%.2f\", $pdf_c1000 * 1000 / 1000}")" 2.7
limite "--pdf-planilla, ms de CPU por página" "$(awk "BEGIN{printf \"%.2f\", $planilla_c1000 * 1000 / 1000}")" 2.7
# Flat: 25 times the pages in at most 1.5 times the memory.
limite "--pdf-planilla, memoria de 5000 páginas sobre la de 200" "$(awk "BEGIN{printf \"%.2f\", $planilla_m5000 / $planilla_m200}")" 1.5
limite "--pdf, memoria de 5000 páginas sobre la de 200" "$(awk "BEGIN{printf \"%.2f\", $pdf_m5000 / $pdf_m200}")" 1.5
# The pages of --pdf are written one after another: the peak must not grow with
# their number.
crecimiento=$(awk "BEGIN{printf \"%+.1f\", ($pdf_m5000 - $pdf_m200) * 100 / $pdf_m200}")
if awk "BEGIN{exit !(($pdf_m5000 - $pdf_m200) * 100 / $pdf_m200 < 10)}"; then
    echo "bien:  --pdf, memoria de 5000 páginas respecto de la de 200: $crecimiento % (tope: menos de 10 %)"
else
    echo "EXCEDE: --pdf, memoria de 5000 páginas respecto de la de 200: $crecimiento % (tope: menos de 10 %)"
    exit 1
fi
exit 0
