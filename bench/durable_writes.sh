#!/usr/bin/env bash
# Speed of the durable writes, synced to disk, with the locks between copies in place.
#   bench/durable_writes.sh       (BUILD=dir to use an existing build, FOLDER=dir for the disk to measure)
# Prints: one `append equipment` of 10,000 records (one sync for all), then 1,000 `update`
# commands in a row on a journal (a rollback file, two data syncs and a folder sync each), with
# the mean, the median and the slowest update.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
if [[ ! -x $build/cantilog-cli ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCANTILOG_BENCH=ON >/dev/null
    ninja -C "$build" -j2 cantilog-cli >/dev/null
fi
cli=$build/cantilog-cli

work=$(mktemp -d "${FOLDER:-${TMPDIR:-/var/tmp}}/cantilog-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
printf 'Folder: %s (%s)\n' "$work" "$(stat -f -c %T "$work")"

python3 - "$work/equipment.json" <<'PY'
import json, sys
records = [{"Codice": f"ATT-{i:05d}", "Tipologia": "Ponteggio", "Marca": "Edilmac",
            "Note": "Revisione annuale " * 10, "DataSca": "15/06/2025"} for i in range(10000)]
json.dump(records, open(sys.argv[1], "w"))
PY
start=$EPOCHREALTIME
"$cli" --folder "$work" append equipment <"$work/equipment.json" >/dev/null
end=$EPOCHREALTIME
awk -v a="$start" -v b="$end" -v n="$(stat -c %s "$work/Attrezzature.pro")" \
    'BEGIN { printf "%-46s %8.3f s  (%d bytes)\n", "append equipment, 10,000 records, one command:", b - a, n }'

"$cli" --folder "$work" create-journal Ponte >/dev/null
echo '[{"Data": "01/02/2025", "Annotazioni": "Getto"}, {"Data": "02/02/2025"}]' |
    "$cli" --folder "$work" append journal Ponte >/dev/null
times=$work/times
for i in $(seq 1 1000); do
    start=$EPOCHREALTIME
    printf '{"Annotazioni": "Getto del solaio, versione %d"}' "$i" |
        "$cli" --folder "$work" update journal Ponte $((i % 2 + 1)) >/dev/null
    end=$EPOCHREALTIME
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", b - a }' >>"$times"
done
sort -n "$times" | awk '{ t[NR] = $1; s += $1 } END {
    printf "%-46s %8.3f s\n", "1,000 update commands in a row:", s
    printf "%-46s %8.1f ms  (goal: at most 50)\n", "update, mean:", 1000 * s / NR
    printf "%-46s %8.1f ms\n", "update, median:", 1000 * t[int((NR + 1) / 2)]
    printf "%-46s %8.1f ms\n", "update, slowest:", 1000 * t[NR] }'
"$cli" --folder "$work" check-archive journal Ponte | tail -1
