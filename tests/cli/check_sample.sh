#!/usr/bin/env bash
# The sample folder script writes a folder that cantilog-cli reads: a journal of about thirty
# pages, revisions due and overdue and contracts due today; run again, it leaves the folder alone.
# Every fiscal code, VAT number and IBAN passes the program's own checks; no page falls on a
# Saturday, a Sunday or a public holiday; a woman is "Coniugata" or "Nubile"; no two workers of
# different families share a home. Every page is sealed and the verification finds the one page
# changed behind the program's back. A few pages carry site photographs, real JPEG files of the
# attachments folder, and the PDF of a period holds their photo annex (unless told not to).
#   check_sample.sh CANTILOG_CLI SOURCE_DIR
set -euo pipefail
cli="$1"
src="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

CLI="$cli" bash "$src/scripts/make_sample.sh" "$dir/esempio" >/dev/null
run() { "$cli" --folder "$dir/esempio" "$@"; }
count() { python3 -c "import json, sys; print(len(json.load(sys.stdin)))"; }

[ "$(run journals)" = "Scuola Manzoni.cnt" ] || fail "journal list: $(run journals)"
pages="$(run dump journal "Scuola Manzoni" | count)"
[ "$pages" -ge 25 ] && [ "$pages" -le 35 ] || fail "$pages journal pages"
[ "$(run dump equipment | count)" -ge 10 ] || fail "equipment items"
[ "$(run dump workers | count)" -ge 10 ] || fail "workers"
due="$(run summary revisions | wc -l)"
overdue="$(run summary overdue | wc -l)"
contracts="$(run summary contracts | wc -l)"
[ "$overdue" -ge 1 ] && [ "$due" -gt "$overdue" ] || fail "revisions: $due due, $overdue overdue"
[ "$contracts" -ge 1 ] || fail "no contract due"
# The title page reads the settings file written in Windows-1252.
run pdf title "$dir/title.pdf" >/dev/null || fail "title page"
grep -q "Castelnuovo di Sotto" "$dir/esempio/Cantilog.ini" || fail "title page settings"
# Every attachment a record names is in the attachments folder.
run dump journal "Scuola Manzoni" >"$dir/journal.json"
run dump equipment >"$dir/equipment.json"
run dump workers >"$dir/workers.json"
names="$(python3 -c "import json, sys
for path in sys.argv[1:]:
    for r in json.load(open(path, encoding='utf-8')):
        for k in ('File01', 'File02', 'File03'):
            if r[k].strip(): print(r[k])" "$dir/journal.json" "$dir/equipment.json" "$dir/workers.json")"
[ "$(echo "$names" | grep -c .)" -ge 3 ] || fail "attachments named: $names"
while IFS= read -r name; do
  [ -f "$dir/esempio/Documenti_Allegati/$name" ] || fail "attachment $name missing"
done <<<"$names"

# The photographs: three or four pages with one to three each, every one a small JPEG picture.
photo_pages="$(python3 -c "import json, sys
for r in json.load(open(sys.argv[1], encoding='utf-8')):
    photos = [r[k].strip() for k in ('File01', 'File02', 'File03') if r[k].strip().lower().endswith('.jpg')]
    if photos: print(r['position'], r['Data'], len(photos), *photos)" "$dir/journal.json")"
[ "$(grep -c . <<<"$photo_pages")" -ge 3 ] && [ "$(grep -c . <<<"$photo_pages")" -le 4 ] \
  || fail "pages with photographs: $photo_pages"
while read -r position day n files; do
  [ "$n" -ge 1 ] && [ "$n" -le 3 ] || fail "page $position: $n photographs"
  for f in $files; do
    size="$(stat -c %s "$dir/esempio/Documenti_Allegati/$f")"
    [ "$size" -ge 5000 ] && [ "$size" -le 150000 ] || fail "$f: $size bytes"
    [ "$(head -c 3 "$dir/esempio/Documenti_Allegati/$f" | od -An -tx1 | tr -d ' ')" = ffd8ff ] || fail "$f: not a JPEG file"
  done
done <<<"$photo_pages"

if run verify "Scuola Manzoni" >"$dir/verify.txt"; then fail "verification passed over a changed page"; fi
[ "$(grep -c $'\tintatta$' "$dir/verify.txt")" -eq $((pages - 1)) ] || fail "sealed pages: $(cat "$dir/verify.txt")"
[ "$(grep -v $'\tintatta$' "$dir/verify.txt")" = $'12\talterata\nregistro integro' ] \
  || fail "verification: $(grep -v $'\tintatta$' "$dir/verify.txt")"

# The PDF of the period of the page with the most photographs: the page, then its photo annex with
# each photograph's description; without the photographs, the page alone.
read -r position day n files < <(sort -k3,3n <<<"$photo_pages" | tail -n 1)
run pdf journal "Scuola Manzoni" all "$dir/period.pdf" --from "$day" --to "$day" >/dev/null || fail "period PDF"
pdftotext -layout "$dir/period.pdf" "$dir/period.txt"
grep -q "Allegato fotografico alla pagina n. $position del $day" "$dir/period.txt" || fail "no photo annex: $(cat "$dir/period.txt")"
python3 -c "import json, sys
page = [r for r in json.load(open(sys.argv[1], encoding='utf-8')) if r['position'] == int(sys.argv[2])][0]
print('\n'.join(page[k].strip() for k in ('Desc01', 'Desc02', 'Desc03') if page[k].strip()))" \
  "$dir/journal.json" "$position" >"$dir/descriptions.txt"
while IFS= read -r text; do
  grep -qF "$text" "$dir/period.txt" || fail "annex without \"$text\""
done <"$dir/descriptions.txt"
[ "$(pdfimages -list "$dir/period.pdf" | awk 'NR > 2 && $4 >= 400' | wc -l)" -eq "$n" ] \
  || fail "photographs in the period PDF: $(pdfimages -list "$dir/period.pdf")"
run pdf journal "Scuola Manzoni" all "$dir/bare.pdf" --from "$day" --to "$day" --no-photos >/dev/null
[ "$(pdfinfo "$dir/bare.pdf" | awk '/^Pages:/ { print $2 }')" -eq 1 ] || fail "the page without photographs"
[ "$(pdfinfo "$dir/period.pdf" | awk '/^Pages:/ { print $2 }')" -gt 1 ] || fail "the page with photographs"

# Every number through the program's own checks.
numbers="$(python3 -c "import json, sys
for r in json.load(open(sys.argv[1], encoding='utf-8')):
    print('cf', r['CodFisc'])
    print('iban', r['Iban'])
    if r['Iva'].strip(): print('vat', r['Iva'])" "$dir/workers.json")"
[ "$(grep -c '^vat ' <<<"$numbers")" -ge 1 ] || fail "no VAT number in the sample"
while read -r kind number; do
  out="$("$cli" check "$kind" "$number" 2>&1)" || fail "check $kind $number: $out"
  grep -q VALIDO <<<"$out" || fail "check $kind $number: $out"
done <<<"$numbers"

# The calendar, the agreement and the homes, over the folder of today and over one made on a day
# whose last weeks hold Easter Monday, 25 April and 1 May.
TODAY=12/05/2025 CLI="$cli" bash "$src/scripts/make_sample.sh" "$dir/primavera" >/dev/null
"$cli" --folder "$dir/primavera" dump journal "Scuola Manzoni" >"$dir/spring.json"
python3 - "$dir/journal.json" "$dir/spring.json" "$dir/workers.json" <<'PY' || fail "calendar, agreement or homes"
import datetime, json, sys
from dateutil.easter import easter
fixed = {(1, 1), (6, 1), (25, 4), (1, 5), (2, 6), (15, 8), (1, 11), (8, 12), (25, 12), (26, 12)}
bad = []
for path in sys.argv[1:3]:
    for page in json.load(open(path, encoding="utf-8")):
        day = datetime.datetime.strptime(page["Data"], "%d/%m/%Y").date()
        if day.weekday() > 4 or (day.day, day.month) in fixed or day == easter(day.year) + datetime.timedelta(days=1):
            bad.append("page on " + page["Data"])
homes = {}
for w in json.load(open(sys.argv[3], encoding="utf-8")):
    allowed = {"M": ("Coniugato", "Celibe"), "F": ("Coniugata", "Nubile")}[w["Sesso"]]
    if w["Stato"] not in allowed:
        bad.append("%s %s: %s" % (w["Cognome"], w["Sesso"], w["Stato"]))
    home = (w["Indirizzo"], w["Cap"], w["ComuneRes"])
    if home in homes and homes[home] != w["Cognome"]:
        bad.append("%s and %s at %s" % (homes[home], w["Cognome"], home[0]))
    homes.setdefault(home, w["Cognome"])
print("\n".join(bad), file=sys.stderr)
sys.exit(1 if bad else 0)
PY

before="$(cksum "$dir/esempio/Attrezzature.pro")"
if CLI="$cli" bash "$src/scripts/make_sample.sh" "$dir/esempio" 2>/dev/null; then
  fail "a second run over the folder succeeded"
fi
[ "$(cksum "$dir/esempio/Attrezzature.pro")" = "$before" ] || fail "the second run changed the archive"
echo "sample folder: $pages pages ($(grep -c . <<<"$photo_pages") with photographs), $due revisions due ($overdue overdue), $contracts contracts due"
