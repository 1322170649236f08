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
  qt6-base-private-dev                        # keys given to a window under a dialog; tests: queued input
  mariadb-server mariadb-client               # local and test database server
  xvfb imagemagick fonts-liberation2 unrtf    # headless runs, screenshots, fonts, RTF checks
  libnotify-bin                               # desktop notice of incoming orders
  poppler-utils                               # PDF checks (pdftotext)
  libcurl4-openssl-dev                        # mail (SMTP) and update downloads
  libxlsxwriter-dev                           # spreadsheet output
  libicu-dev                                  # where one character as shown ends (flags, emoji sequences)
  python3-openpyxl python3-aiosmtpd           # spreadsheet and mail checks in tests
  openbox xdotool x11-xkb-utils x11-utils      # end-to-end tests: window manager, input, keymap, xprop
  locales                                      # tests under the German and Turkish locale
)

# Files the programs write must not change under the desktops our users run.
LOCALES=(de_DE tr_TR)

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == installed ]] || missing+=("$pkg")
done
missing_locales=()
for loc in "${LOCALES[@]}"; do
  locale -a 2>/dev/null | grep -qix "$loc.utf-\?8" || missing_locales+=("$loc")
done
[[ ${#missing[@]} -eq 0 && ${#missing_locales[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "Not root and no sudo: please install as root: apt-get install ${missing[*]}; localedef for ${missing_locales[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
for loc in "${missing_locales[@]}"; do
  echo "Generating locale $loc.UTF-8"
  "${sudo[@]}" localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
done
