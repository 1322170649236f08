#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# A machine that has them all does not run apt at all.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache    # build
  qt6-base-dev libmariadb-dev libsodium-dev   # libraries
  qt6-multimedia-dev                          # reminder sound
  qt6-pdf-dev                                 # the manuals' window
  qt6-translations-l10n                       # Qt's own texts in German
  libgtest-dev                                # tests
  qt6-base-private-dev                        # tests: input queued as a display server queues it
  mariadb-server mariadb-client               # local and test database server
  xvfb imagemagick fonts-liberation2 unrtf    # headless runs, screenshots, fonts, RTF checks
  libnotify-bin                               # desktop notice of incoming orders
  poppler-utils                               # PDF checks (pdftotext)
  libcurl4-openssl-dev                        # mail (SMTP) and update downloads
  libxlsxwriter-dev                           # spreadsheet output
  python3-openpyxl python3-aiosmtpd           # spreadsheet and mail checks in tests
  openbox xdotool x11-xkb-utils x11-utils      # end-to-end tests: window manager, input, keymap, xprop
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == installed ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "Not root and no sudo: please install as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
