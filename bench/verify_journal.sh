#!/usr/bin/env bash
# Time to check the seals of a whole journal with cantilog-cli verify.
#   bench/verify_journal.sh            (BUILD=dir to use an existing build, PAGES=n for the size)
# Builds a journal of PAGES pages (10,000 by default), seals every page by writing the whole
# journal to PDF, then prints: verify against sha256sum of the archive and the register together
# (best of 5 each, run side by side), their ratio, and the time of one page to PDF with a full
# register and with an almost empty one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
pages=${PAGES:-10000}

if [[ -z ${BUILD:-} ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    ninja -C "$build" -j2 cantilog-cli >/dev/null
fi
cli=$build/cantilog-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/bench/make_journal.sh" "$cli" "$work" cantiere "$pages"
start=$EPOCHREALTIME
"$cli" --folder "$work" pdf journal cantiere all "$work/all.pdf"
end=$EPOCHREALTIME
rm -f "$work/all.pdf"
seal_time=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')

# Seconds of the fastest of five runs of the command.
best_of_5() {
    local best="" start end t
    for _ in 1 2 3 4 5; do
        start=$EPOCHREALTIME
        "$@" >"$work/out" || true
        end=$EPOCHREALTIME
        t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
        if [[ -z $best ]] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
    done
    echo "$best"
}

verify=("$cli" --folder "$work" verify cantiere)
sums=(sha256sum "$work/cantiere.cnt" "$work/cantiere.sigilli")
"${verify[@]}" >/dev/null; "${sums[@]}" >/dev/null   # same warm cache for both

printf 'Journal: %d pages, %d bytes; register: %d entries, %d bytes (sealed in %s s)\n' "$pages" \
    "$(stat -c %s "$work/cantiere.cnt")" "$(wc -l <"$work/cantiere.sigilli")" "$(stat -c %s "$work/cantiere.sigilli")" \
    "$seal_time"
printf 'Last line of verify: %s\n' "$("${verify[@]}" | tail -n 1)"
t_verify=0 t_sums=0
for round in 1 2; do   # alternate so neither side gets a better cache
    t_verify=$(best_of_5 "${verify[@]}")
    t_sums=$(best_of_5 "${sums[@]}")
done
printf '%-52s %8s s\n' "cantilog-cli verify, best of 5:" "$t_verify"
printf '%-52s %8s s\n' "sha256sum archive + register, best of 5:" "$t_sums"
awk -v s="$t_verify" -v g="$t_sums" 'BEGIN { printf "%-52s %8.2f   (goal: at most 2)\n", "verify / sha256sum:", s / g }'

# One page to PDF, as printing does, beside the register of 10,000 entries and with no register
# at all (the first run seals it, the others find the seal).
t_page=$(best_of_5 "$cli" --folder "$work" pdf journal cantiere "$pages" "$work/p.pdf")
mv "$work/cantiere.sigilli" "$work/register.aside"
t_bare=$(best_of_5 "$cli" --folder "$work" pdf journal cantiere "$pages" "$work/p.pdf")
printf '%-52s %8s s\n' "one page to PDF, register of $pages entries, best of 5:" "$t_page"
printf '%-52s %8s s\n' "one page to PDF, register of 1 entry, best of 5:" "$t_bare"
