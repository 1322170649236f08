#!/usr/bin/env bash
# ./run.sh [--headless] [args...]         build and start the order program Tavrin_Kortavel_4
# ./run.sh [--headless] editor [args...]  build and start the database editor Velmora_Pelsamo
# ./run.sh stop-db                        stop the local database server
#
# Installs missing Debian packages, builds, starts the local MariaDB server in
# var/mysql/ (unless TK_NO_LOCAL_DB=1 or the settings point to another server),
# prepares the program folder var/programm/ (or $TK_PROGRAMMPFAD) and writes
# its Kunde/kunde_pelsamo.ini on first run. Other arguments go to the program.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export BUILD_DIR=${BUILD_DIR:-build}
BUILD=$BUILD_DIR
[[ "$BUILD" = /* ]] || BUILD="$ROOT/$BUILD"
DB_DIR=$(realpath -m "${TK_DB_DIR:-$ROOT/var/mysql}")
export TK_DB_NAME=${TK_DB_NAME:-tavrin_kortavel_4}
export TK_DB_USER=${TK_DB_USER:-Kunde}
export TK_DB_PASSWORD=${TK_DB_PASSWORD:-7777}

headless=0
args=()
for a in "$@"; do
  if [[ "$a" == --headless ]]; then headless=1; else args+=("$a"); fi
done
set -- "${args[@]+"${args[@]}"}"

program=Tavrin_Kortavel_4
case "${1:-}" in
  stop-db) exec "$ROOT/scripts/mariadb.sh" stop "$DB_DIR" ;;
  editor)  program=Velmora_Pelsamo; shift ;;
esac

"$ROOT/scripts/deps.sh"
"$ROOT/scripts/build.sh" Tavrin_Kortavel_4 Velmora_Pelsamo tk_setup

PROG_DIR=$(realpath -m "${TK_PROGRAMMPFAD:-$ROOT/var/programm}")
# every folder the programs write into
"$BUILD/tk_setup" folders "$PROG_DIR"
export TK_PROGRAMMPFAD="$PROG_DIR/"
# The order program starts the editor from its program folder.
ln -sfn "$BUILD/Tavrin_Kortavel_4" "$PROG_DIR/Tavrin_Kortavel_4"
ln -sfn "$BUILD/Velmora_Pelsamo" "$PROG_DIR/Velmora_Pelsamo"
# Files a new installation ships: the sample orders shown without a database and
# the option list of the configuration dialog and the appointment reminder sound
# (never overwritten once present).
[[ -e "$PROG_DIR/Beispieldaten_Aufträge.txt" ]] || cp "$ROOT/db/Beispieldaten_Aufträge.txt" "$PROG_DIR/"
[[ -e "$PROG_DIR/Kunde/Konfiguration/Optionen_TK4.dat" ]] || cp "$ROOT/config/Optionen_TK4.dat" "$PROG_DIR/Kunde/Konfiguration/"
[[ -e "$PROG_DIR/Kunde/Konfiguration/Optionen_Pelsamo.dat" ]] || cp "$ROOT/config/Optionen_Pelsamo.dat" "$PROG_DIR/Kunde/Konfiguration/"
# Our templates (filled with an order's data) and the transfer template; a file the
# customer changed is never overwritten.
mkdir -p "$PROG_DIR/Kunde/Vorlagen"
for vorlage in "$ROOT"/config/Vorlagen/*; do
  [[ -e "$PROG_DIR/Kunde/Vorlagen/$(basename "$vorlage")" ]] || cp "$vorlage" "$PROG_DIR/Kunde/Vorlagen/"
done
[[ -e "$PROG_DIR/Kunde/Konfiguration/Externe_Datenübergabe.txt" ]] ||
  cp "$ROOT/config/Externe_Datenübergabe.txt" "$PROG_DIR/Kunde/Konfiguration/"

# The manuals the help opens, with their help topics files.
"$BUILD/tk_setup" manuals "$ROOT/handbuch" "$PROG_DIR"
mkdir -p "$PROG_DIR/Kunde/sound"
[[ -e "$PROG_DIR/Kunde/sound/tonleiter.wav" ]] || cp "$ROOT/config/sound/tonleiter.wav" "$PROG_DIR/Kunde/sound/"

# A new installation gets the default users (hashed); an existing users file stays.
if [[ -z "$(find "$PROG_DIR/Kunde/Konfiguration" -maxdepth 1 -iname benutzer.ini -print -quit)" ]]; then
  "$BUILD/tk_setup" users "$PROG_DIR/Kunde/Konfiguration/benutzer.ini" \
    "$(find "$PROG_DIR/Kunde" -maxdepth 1 -iname kunde.ini -print -quit)"
fi

SOCK=$DB_DIR/mysql.sock
INI=$(find "$PROG_DIR/Kunde" -maxdepth 1 -iname kunde_pelsamo.ini -print -quit)

# The host in [Datenbank] Database of an existing settings file ("localhost" when missing).
ini_host() {
  awk -F= '
    /^\[/ { sec = tolower($0); gsub(/[][ \t\r]/, "", sec); next }
    sec == "datenbank" { key = tolower($1); gsub(/[ \t]/, "", key) }
    sec == "datenbank" && key == "database" { sub(/^[^=]*=/, ""); sub(/\r$/, ""); host = $0; exit }
    END { print (host == "" ? "localhost" : host) }' "$1"
}

if [[ "${TK_NO_LOCAL_DB:-0}" == 1 ]]; then
  echo "TK_NO_LOCAL_DB=1: not starting the local database server."
elif [[ -n "$INI" && "$(ini_host "$INI")" != "$SOCK" ]]; then
  echo "$INI names the server \"$(ini_host "$INI")\": not starting the local database server."
else
  "$ROOT/scripts/mariadb.sh" start "$DB_DIR"
  if [[ -z "$INI" ]]; then
    INI=$PROG_DIR/Kunde/kunde_pelsamo.ini
    printf '%s\n' "$TK_DB_PASSWORD" |
      "$BUILD/tk_setup" db-ini "$INI" "$SOCK" "$TK_DB_NAME" "$TK_DB_USER" -
    echo "Wrote the connection settings to $INI"
  fi
  # The device-inventory link reads the sample device database on the same server.
  KUNDE_INI=$(find "$PROG_DIR/Kunde" -maxdepth 1 -iname kunde.ini -print -quit)
  printf '%s\n' "$TK_DB_PASSWORD" |
    "$BUILD/tk_setup" link-ini "${KUNDE_INI:-$PROG_DIR/Kunde/kunde.ini}" "$SOCK" "${TK_DB_GERAETE:-tavrin_quendra_5}" "$TK_DB_USER" -
fi

cmd=("$BUILD/$program" "$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  if (( headless )) && command -v xvfb-run >/dev/null; then
    echo "No DISPLAY: running under xvfb-run."
    cmd=(xvfb-run -a "${cmd[@]}")
  elif command -v xvfb-run >/dev/null; then
    echo "No DISPLAY set; ./run.sh --headless runs the program under Xvfb."
  fi
fi
exec "${cmd[@]}"
