#!/usr/bin/env bash
# Installs the Debian packages needed to build and test, and the Turkish locale
# the test suite runs under. Does nothing when everything is already there.
set -euo pipefail

paketler=(
  cmake g++ make pkg-config
  # the tray test's own X desktop: server, window manager, XEmbed tray, input, window tools, screenshots
  xvfb openbox trayer xdotool x11-utils x11-apps
  qt6-base-dev libqt6opengl6-dev qt6-translations-l10n
  fonts-symbola # the windows' symbols that Debian's default fonts lack ("➕")
  libsqlite3-dev libssl-dev libzip-dev libxlsxwriter-dev
  locales python3 python3-openpyxl clang-format
)

eksik=()
for p in "${paketler[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    eksik+=("$p")
  fi
done

if [ ${#eksik[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Eksik paketler: ${eksik[*]} (kurmak için root gerekir)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${eksik[@]}"
fi

# tr_TR.UTF-8 must exist: the tests run under the users' locale.
if ! locale -a 2>/dev/null | grep -qi '^tr_TR\.utf-\?8$'; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "tr_TR.UTF-8 yerel ayarı yok (oluşturmak için root gerekir)" >&2
    exit 1
  fi
  sed -i 's/^# *\(tr_TR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^tr_TR.UTF-8 UTF-8' /etc/locale.gen || echo 'tr_TR.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen
fi
