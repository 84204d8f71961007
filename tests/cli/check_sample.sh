#!/usr/bin/env bash
# The sample folder script writes a folder that cantilog-cli reads: a journal of about thirty
# pages, revisions due and overdue and contracts due today; run again, it leaves the folder alone.
# Every fiscal code, VAT number and IBAN passes the program's own checks; no page falls on a
# Saturday, a Sunday or a public holiday; a woman is "Coniugata" or "Nubile"; no two workers of
# different families share a home. Every page is sealed and the verification finds the one page
# changed behind the program's back.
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

if run verify "Scuola Manzoni" >"$dir/verify.txt"; then fail "verification passed over a changed page"; fi
[ "$(grep -c $'\tintatta$' "$dir/verify.txt")" -eq $((pages - 1)) ] || fail "sealed pages: $(cat "$dir/verify.txt")"
[ "$(grep -v $'\tintatta$' "$dir/verify.txt")" = $'12\talterata\nregistro integro' ] \
  || fail "verification: $(grep -v $'\tintatta$' "$dir/verify.txt")"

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
echo "sample folder: $pages pages, $due revisions due ($overdue overdue), $contracts contracts due"
