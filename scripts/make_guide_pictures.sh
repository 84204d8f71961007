#!/usr/bin/env bash
# Takes the pictures of the user guide (docs/pictures/*.png) from the program's screens, shown on
# a virtual X display (Xvfb) over a fresh sample program folder. BUILD=DIR names the build folder
# (default build/); it builds guide-pictures and cantilog-cli there.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD:-build}"
missing=()
for p in xvfb xauth poppler-utils softhsm2 opensc openssl; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_=""; [ "$(id -u)" -eq 0 ] || sudo_=sudo
  $sudo_ apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -q "${missing[@]}"
fi
[ -e "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target guide-pictures cantilog-cli sample-photos
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
CLI="$build/cantilog-cli" bash scripts/make_sample.sh "$folder/esempio"
# Pages 3 and 4 signed digitally (a PDF and a ".p7m" envelope) with a throwaway smart card: a
# SoftHSM2 token holding the key of "BERTOLINI PAOLO" certified by a test authority.
token="$folder/token"
mkdir -p "$token/tokens"
printf 'directories.tokendir = %s\nobjectstore.backend = file\nlog.level = ERROR\n' "$token/tokens" >"$token/softhsm2.conf"
export SOFTHSM2_CONF="$token/softhsm2.conf"
module=/usr/lib/softhsm/libsofthsm2.so
softhsm2-util --init-token --free --label CNS --so-pin 12345678 --pin 123456 >/dev/null
echo 123456 >"$token/pin"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$token/ca.key" -out "$token/ca.pem" -days 30 \
  -subj "/C=IT/O=Autorita di prova/CN=Autorita di prova" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout "$token/signer.key" -out "$token/signer.csr" \
  -subj "/C=IT/SN=BERTOLINI/GN=PAOLO/serialNumber=TINIT-BRTPLA70E14H223D/CN=BERTOLINI PAOLO" 2>/dev/null
echo "keyUsage=critical,nonRepudiation" >"$token/signer.ext"
openssl x509 -req -in "$token/signer.csr" -CA "$token/ca.pem" -CAkey "$token/ca.key" -CAcreateserial \
  -days 30 -extfile "$token/signer.ext" -out "$token/signer.pem" 2>/dev/null
openssl pkcs8 -topk8 -nocrypt -in "$token/signer.key" -out "$token/signer.p8"
softhsm2-util --import "$token/signer.p8" --token CNS --label firma --id 01 --pin 123456 >/dev/null
openssl x509 -in "$token/signer.pem" -outform DER -out "$token/signer.der"
pkcs11-tool --module "$module" --token-label CNS -l --pin 123456 --write-object "$token/signer.der" --type cert \
  --id 01 --label firma >/dev/null
for page in 3 4; do
  out="$folder/firmata-$page.pdf"; [ "$page" = 3 ] || out="$out.p7m"
  "$build/cantilog-cli" --folder "$folder/esempio" sign "Scuola Manzoni" "$page" "$out" --module "$module" \
    --pin-file "$token/pin" >/dev/null
done
# The settings of a user whose card is that token.
mkdir -p "$folder/config/Cantilog"
printf '[Firma digitale]\r\nModuloPKCS11=%s\r\n' "$module" >"$folder/config/Cantilog/FirmaDigitale.ini"
mkdir -p docs/pictures
# A display of the size the area screens are drawn for.
xvfb-run -a -s "-screen 0 1024x768x24" "$build/guide-pictures" --folder "$folder/esempio" --out docs/pictures \
  --signing-config "$folder/config"
# The foot of a printed page, large enough to read: the director's signature and the fingerprint under it.
"$build/cantilog-cli" --folder "$folder/esempio" pdf journal "Scuola Manzoni" 3 "$folder/pagina.pdf" >/dev/null
pdftoppm -png -r 150 -f 1 -l 1 -x 400 -y 1600 -W 440 -H 130 -singlefile "$folder/pagina.pdf" docs/pictures/impronta
# A page whose annotations overflow their box, and the continuation sheet printed after it (on a
# copy of the sample folder).
cp -a "$folder/esempio" "$folder/lunga"
"$build/cantilog-cli" --folder "$folder/lunga" dump journal "Scuola Manzoni" | python3 -c '
import json, sys
page = json.load(sys.stdin)[4]
del page["position"]
page["Annotazioni"] = " ".join([page["Annotazioni"]] + [
    "Getto del magrone di sottofondazione nel settore %d, con verifica delle quote di imposta e pulizia "
    "del fondo scavo; posa dei distanziatori e controllo delle armature prima del getto." % n
    for n in range(1, 31)])
print(json.dumps(page))' | "$build/cantilog-cli" --folder "$folder/lunga" update journal "Scuola Manzoni" 5 --yes >/dev/null
"$build/cantilog-cli" --folder "$folder/lunga" pdf journal "Scuola Manzoni" 5 "$folder/lunga.pdf" >/dev/null
# The upper part of each, large enough to read: the page down to the end of its annotations, the
# continuation sheet down to the rest of them.
pdftoppm -png -r 100 -f 1 -l 1 -x 0 -y 0 -W 827 -H 515 -singlefile "$folder/lunga.pdf" docs/pictures/foglio-pagina
pdftoppm -png -r 100 -f 2 -l 2 -x 0 -y 0 -W 827 -H 285 -singlefile "$folder/lunga.pdf" docs/pictures/foglio-continuazione
# The upper half of the first sheet of the photo annex of the page with the most photographs, in
# the PDF of the period of that day: its title and its first photograph with the lines under it.
read -r day < <("$build/cantilog-cli" --folder "$folder/esempio" dump journal "Scuola Manzoni" | python3 -c '
import json, sys
pages = json.load(sys.stdin)
count = lambda p: sum(1 for k in ("File01", "File02", "File03") if p[k].strip().lower().endswith(".jpg"))
print(max(pages, key=count)["Data"])')
"$build/cantilog-cli" --folder "$folder/esempio" pdf journal "Scuola Manzoni" all "$folder/periodo.pdf" --from "$day" \
  --to "$day" >/dev/null
pdftoppm -png -r 100 -f 2 -l 2 -x 0 -y 0 -W 827 -H 615 -singlefile "$folder/periodo.pdf" docs/pictures/allegato-fotografico
ls -l docs/pictures
