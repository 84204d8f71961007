#!/usr/bin/env bash
# Builds the Debian package of Cantilog (optimised, hardened, stripped, without the tests) into
# build-package/, with as many jobs as the machine has cores, and prints its path and the time taken.
# Install it with: sudo apt install ./build-package/cantilog_*.deb
# Check it with:   lintian build-package/cantilog_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
bash scripts/deps.sh
# dpkg-shlibdeps works out the package's library dependencies; dpkg-buildflags gives Debian's
# hardening flags.
dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null | grep -q "install ok installed" || {
  sudo_=""; [ "$(id -u)" -eq 0 ] || sudo_=sudo
  $sudo_ apt-get update -q && DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -q dpkg-dev
}
# Stack protector, format checks, _FORTIFY_SOURCE=2 (it needs the optimisation of the build
# type), read-only relocations and immediate binding.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DCANTILOG_TESTS=OFF -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack -G DEB >/dev/null)
ls "$PWD"/build-package/cantilog_*.deb
echo "Pacchetto pronto in $(($(date +%s) - start)) s"
