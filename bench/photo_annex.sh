#!/usr/bin/env bash
# The whole journal as one PDF with its photo annexes: a journal of 1,000 pages of which every
# tenth carries three phone photographs (300 JPEG files of 12 MP, a quarter stored sideways with
# an EXIF orientation), written by cantilog-cli as the print screen writes it.
#   bench/photo_annex.sh      (BUILD=dir to use an existing build with CANTILOG_BENCH=ON,
#                              PAGES=n, PHOTOS=n; BEFORE=an older cantilog-cli to compare with)
# Prints the time, peak memory and size of the PDF with the annexes, and the time of the same
# journal without any picture with the annex code on and off (and with BEFORE).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
pages=${PAGES:-1000}
photos=${PHOTOS:-300}

if [[ -z ${BUILD:-} ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCANTILOG_BENCH=ON >/dev/null
    ninja -C "$build" -j2 cantilog-cli bench_make_photos >/dev/null
fi
cli=$build/cantilog-cli
make_photos=$build/bench/bench_make_photos

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/bench/make_journal.sh" "$cli" "$work" cantiere "$pages"
cp "$work/cantiere.cnt" "$work/senzafoto.cnt"
start=$EPOCHREALTIME
QT_QPA_PLATFORM=offscreen "$make_photos" "$work/Documenti_Allegati" "$photos"
made=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
photo_mb=$(du -sm "$work/Documenti_Allegati" | cut -f1)

# Three photos on every tenth page, with their descriptions.
n=1
for (( p = 1; p <= pages && n <= photos; p += 10 )); do
    json="{"
    for slot in 1 2 3; do
        (( n > photos )) && break
        name=$(printf 'foto_%03d.jpg' "$n")
        json+="\"File0$slot\":\"$name\",\"Desc0$slot\":\"Fotografia $n del getto, lato nord\","
        n=$(( n + 1 ))
    done
    echo "${json%,}}" | "$cli" --folder "$work" update journal cantiere "$p" >/dev/null
done

# The time, the peak resident memory (KB) and the exit status of one run.
measure() {
    local log=$work/time.log
    /usr/bin/time -v "$@" 2>"$log" >/dev/null
    awk -F': ' '/Elapsed \(wall clock\)/ { split($2, t, ":"); s = (length(t) == 3) ? t[1] * 3600 + t[2] * 60 + t[3] : t[1] * 60 + t[2] }
                /Maximum resident set size/ { kb = $2 }
                END { printf "%.2f %d\n", s, kb }' "$log"
}
best_of_3() {
    local best=""
    for _ in 1 2 3; do
        local t
        t=$(measure "$@" | cut -d' ' -f1)
        if [[ -z $best ]] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
    done
    echo "$best"
}

read -r t kb < <(measure "$cli" --folder "$work" pdf journal cantiere all "$work/cantiere.pdf")
size=$(stat -c %s "$work/cantiere.pdf")
sheets=$(pdfinfo "$work/cantiere.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }' || true)
images=$(pdfimages -list "$work/cantiere.pdf" 2>/dev/null | awk 'NR > 2' | wc -l || true)
jpegs=$(pdfimages -list "$work/cantiere.pdf" 2>/dev/null | awk 'NR > 2 && $9 == "jpeg"' | wc -l || true)
most_ppi=$(pdfimages -list "$work/cantiere.pdf" 2>/dev/null | awk 'NR > 2 { if ($13 > m) m = $13; if ($14 > m) m = $14 } END { print m + 0 }' || true)
printf 'photos: %d files of %dx%d JPEG, %d MB, made in %s s\n' "$photos" 4000 3000 "$photo_mb" "$made"
awk -v p="$pages" -v t="$t" -v kb="$kb" -v s="$size" -v n="${sheets:-?}" -v i="$images" -v j="$jpegs" -v d="$most_ppi" 'BEGIN {
    printf "journal with annexes to PDF: %d pages in %.2f s, peak memory %.0f MB, %.1f MB file, %s sheets, %d images (%d JPEG, at most %d ppi)\n",
        p, t, kb / 1024, s / 1048576, n, i, j, d }'
echo "targets: 60 s, 400 MB, 150 MB"

# Pages without pictures: the annex code on (the default) and off, best of three.
with=$(best_of_3 "$cli" --folder "$work" pdf journal senzafoto all "$work/senzafoto.pdf")
without=$(best_of_3 "$cli" --folder "$work" pdf journal senzafoto all "$work/senzafoto.pdf" --no-photos)
printf 'journal without pictures: %s s with the annex step, %s s with --no-photos (best of 3)\n' "$with" "$without"
if [[ -n ${BEFORE:-} ]]; then
    before=$(best_of_3 "$BEFORE" --folder "$work" pdf journal senzafoto all "$work/senzafoto.pdf")
    printf 'journal without pictures with %s: %s s (best of 3)\n' "$BEFORE" "$before"
fi
