#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
kok="$(cd "$(dirname "$0")/.." && pwd)"
bash "$kok/betikler/bagimliliklar.sh"
cmake -S "$kok" -B "$kok/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$kok/build" -j"$(nproc)" --target zelvorant_vodeder
exec "$kok/build/zelvorant_vodeder" "$@"
