#!/usr/bin/env bash
# Checks that every C++ file follows .clang-format; with --duzelt, formats them.
#   bash betikler/bicim.sh            fails and lists the files that drift
#   bash betikler/bicim.sh --duzelt   rewrites them in place
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t dosyalar < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--duzelt" ]; then
  clang-format -i "${dosyalar[@]}"
  exit 0
fi
kotu=()
for d in "${dosyalar[@]}"; do
  if ! clang-format --dry-run --Werror "$d" >/dev/null 2>&1; then
    kotu+=("$d")
  fi
done
if [ ${#kotu[@]} -gt 0 ]; then
  echo "clang-format'a uymayan dosyalar (bash betikler/bicim.sh --duzelt):" >&2
  printf '  %s\n' "${kotu[@]}" >&2
  exit 1
fi
