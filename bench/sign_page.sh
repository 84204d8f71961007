#!/usr/bin/env bash
# Time to sign a journal page with a key on a SoftHSM2 token (rendering the page's PDF, sealing
# it, the PAdES signature, keeping it in Documenti_Allegati and the register entry) and to verify
# the signed file, each as one cantilog-cli run (process start included).
#   bench/sign_page.sh            (BUILD=dir to use an existing build)
# Prints the fastest of five runs of each, against the targets of 1 s and 0.2 s.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}
module=/usr/lib/softhsm/libsofthsm2.so

if [[ -z ${BUILD:-} ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    ninja -C "$build" -j2 cantilog-cli >/dev/null
fi
cli=$build/cantilog-cli

work=$(mktemp -d)
[[ -n ${KEEP:-} ]] || trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir tokens trust
printf 'directories.tokendir = %s/tokens\nobjectstore.backend = file\n' "$work" >softhsm2.conf
export SOFTHSM2_CONF=$work/softhsm2.conf XDG_DATA_HOME=$work/data
softhsm2-util --init-token --free --label Bench --so-pin 87654321 --pin 123456 >/dev/null
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out trust/ca.pem -days 30 \
    -subj "/C=IT/CN=CA di prova" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr \
    -subj "/C=IT/CN=Mario Rossi/serialNumber=TINIT-RSSMRA80A01H501U" 2>/dev/null
openssl x509 -req -in signer.csr -CA trust/ca.pem -CAkey ca.key -set_serial 2 -days 30 -outform DER \
    -out signer.der 2>/dev/null
openssl pkcs8 -topk8 -nocrypt -in signer.key -out signer.p8
softhsm2-util --import signer.p8 --token Bench --label Firma --id 01 --pin 123456 >/dev/null
pkcs11-tool --module "$module" --login --pin 123456 --write-object signer.der --type cert --id 01 \
    --label Firma >/dev/null 2>&1
printf '123456\n' >pin
"$root/bench/make_journal.sh" "$cli" "$work" cantiere 30

best() { # the fastest of five runs: "wall-seconds cpu-seconds" (the machine may be shared)
    local b="" bc="" r u y c t
    for _ in 1 2 3 4 5; do
        t=$( { TIMEFORMAT='%R %U %S'; time "$@" >/dev/null; } 2>&1 )
        read -r r u y <<<"$t"
        c=$(awk -v u="$u" -v y="$y" 'BEGIN { printf "%.3f", u + y }')
        if [[ -z $b ]] || awk -v t="$r" -v b="$b" 'BEGIN { exit !(t < b) }'; then b=$r; fi
        if [[ -z $bc ]] || awk -v t="$c" -v b="$bc" 'BEGIN { exit !(t < b) }'; then bc=$c; fi
    done
    echo "$b s (processor $bc s)"
}
sign=$(best "$cli" --folder "$work" sign cantiere 30 signed.pdf --module "$module" --pin-file pin)
verify=$(best "$cli" --folder "$work" verify-signature signed.pdf --trust trust)
p7m=$(best "$cli" --folder "$work" sign cantiere 30 signed.pdf.p7m --module "$module" --pin-file pin)
verify_p7m=$(best "$cli" --folder "$work" verify-signature signed.pdf.p7m --trust trust)
printf 'sign a page (PAdES, SoftHSM2): %s, target 1 s; signed file %d bytes\n' "$sign" "$(stat -c %s signed.pdf)"
printf 'sign a page (.p7m, SoftHSM2):  %s\n' "$p7m"
printf 'verify the signed PDF:         %s, target 0.2 s\n' "$verify"
printf 'verify the .p7m:               %s\n' "$verify_p7m"
printf '(each a whole cantilog-cli run, process start included; load average %s)\n' "$(cut -d' ' -f1 /proc/loadavg)"
[[ -z ${KEEP:-} ]] || echo "kept: $work"
