#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   bash betikler/test.sh             release build with debug info, in ./build
#   bash betikler/test.sh --sanitize  Debug + AddressSanitizer/UBSan, in ./build-asan
set -euo pipefail
kok="$(cd "$(dirname "$0")/.." && pwd)"
bash "$kok/betikler/bagimliliklar.sh"
bash "$kok/betikler/bicim.sh"

klasor="$kok/build"
ayarlar=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  klasor="$kok/build-asan"
  ayarlar=(-DCMAKE_BUILD_TYPE=Debug -DZELVORANT_SANITIZE=ON)
fi

is=$(nproc)
cmake -S "$kok" -B "$klasor" "${ayarlar[@]}" >/dev/null
cmake --build "$klasor" -j"$is"
cd "$klasor"
LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$is"
