#!/usr/bin/env bash
# Fills the program folder DIR with a sample firm: one works journal of about thirty working days,
# a dozen equipment items and a dozen workers (some revisions and contracts due or overdue, dated
# from today; every page printed and sealed, one changed afterwards outside the program), the title
# page settings, the password store of a new installation, a few attached documents and, on four
# pages, photographs taken on site (the JPEG files drawn by make-sample-photos: installed beside
# this script, or in share/esempio/ of the build folder that holds cantilog-cli). Every record goes
# in through cantilog-cli; CLI=PATH names the binary (default build/cantilog-cli of the source
# tree, else the installed cantilog-cli), TODAY=dd/mm/yyyy the day the dates count from (default
# today). Installed as /usr/share/cantilog/esempio/make_sample.sh.
# A folder that already holds archives is left untouched.
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "uso: [CLI=cantilog-cli] $0 CARTELLA" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
cli="${CLI:-$root/build/cantilog-cli}"
[ -n "${CLI:-}" ] || [ -x "$cli" ] || cli="$(command -v cantilog-cli || echo cantilog-cli)"
dir="$1"
data="$here/sample_data.py"
if [ ! -x "$cli" ]; then
  echo "cantilog-cli non trovato: $cli (indicarlo con CLI=...)" >&2
  exit 3
fi
names="$(python3 "$data" photos)"
photos=""
for d in "$here" "$(dirname "$cli")/share/esempio" "$(dirname "$cli")/../share/cantilog/esempio"; do
  if [ -f "$d/${names%%$'\n'*}" ]; then photos="$d"; break; fi
done
if [ -z "$photos" ]; then
  echo "Fotografie di esempio non trovate accanto a $0 né a $cli (si creano compilando il programma)." >&2
  exit 3
fi
shopt -s nullglob
existing=("$dir"/*.cnt)
shopt -u nullglob
for f in Attrezzature.pro Dipendenti.pro Cantilog.ini; do
  [ ! -e "$dir/$f" ] || existing+=("$dir/$f")
done
if [ ${#existing[@]} -gt 0 ]; then
  echo "La cartella $dir contiene già degli archivi (${existing[0]##*/}): nessun dato di esempio scritto." >&2
  exit 1
fi
mkdir -p "$dir"
today="${TODAY:-$(date +%d/%m/%Y)}"
run() { "$cli" --folder "$dir" --today "$today" "$@"; }

# An installed cantilog-cli gives a new folder its password store itself.
[ -e "$dir/unins000.dll" ] || [ ! -e "$root/assets/unins000.dll" ] || cp "$root/assets/unins000.dll" "$dir/"
python3 "$data" ini "$dir"
python3 "$data" attachments "$dir"
# The photographs go into the attachments folder under their own names, as "Allega file" copies them.
while IFS= read -r photo; do cp "$photos/$photo" "$dir/Documenti_Allegati/$photo"; done <<<"$names"
name="$(python3 "$data" name "$dir")"
run create-journal "$name" >/dev/null
python3 "$data" journal "$today" | run append journal "$name" >/dev/null
python3 "$data" equipment "$today" | run append equipment >/dev/null
python3 "$data" workers "$today" | run append workers >/dev/null
# The delivery report attached to the first page, printed by the program's own list report.
printf '%s\n' \
  "Verbale di consegna dei lavori - $name" \
  "Impresa: Edil Ferrari Costruzioni S.r.l." \
  "I lavori sono consegnati all'impresa; l'area di cantiere è libera da persone e cose." \
  "Il direttore dei lavori: Ing. Paolo Bertolini" \
  | run pdf list "Verbale di consegna dei lavori" "$dir/Documenti_Allegati/Verbale_consegna_lavori.pdf" >/dev/null
# Every page printed, hence sealed, as on site; then one page changed behind the program's back,
# so that the journal's verification has something to show.
printed="$(mktemp)"
run pdf journal "$name" all "$printed" >/dev/null
rm -f "$printed"
python3 "$data" alter "$dir"
count() { run dump "$1" | python3 -c "import json, sys; print(len(json.load(sys.stdin)))"; }
echo "Cartella di esempio pronta: $dir (Cantilog \"$name\", $(count equipment) attrezzature, $(count workers) lavoratori)"
