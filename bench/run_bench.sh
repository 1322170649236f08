#!/usr/bin/env bash
# bench/run_bench.sh [orders=100000]
# Builds the benchmarks, starts a throwaway MariaDB server in a fresh temporary
# folder, loads db/schema.sql and the generated orders, and times reading them
# into the order grid, the order list of the main window (loading, the
# window's own work after the last row, and the status view, at 10,000, the
# given count and 300,000 orders, each on the stock latin1 table and on a copy
# converted to utf8mb4, against the bare fetch of the rows as stored) and exporting and
# printing it, and the editor's Export page (time and peak memory at 10,000
# orders and the given count), against the mariadb command-line client; each figure is printed
# beside its goal and the load average it was taken at. The server and
# its folder are removed on exit.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
COUNT=${1:-100000}
BUILD=${BUILD_DIR:-build}
[[ "$BUILD" = /* ]] || BUILD="$ROOT/$BUILD"
DBNAME=tk_bench

if [[ ! -f "$BUILD/build.ninja" ]]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTK_BUILD_BENCH=ON
else
  cmake -S "$ROOT" -B "$BUILD" -DTK_BUILD_BENCH=ON >/dev/null
fi
ninja -C "$BUILD" gen_orders bench_read_orders bench_liste
# TK_BENCH_NUR_LISTE=1: the order list's figures alone
[[ "${TK_BENCH_NUR_LISTE:-0}" != 0 ]] && LISTE_ALLEIN=1 || LISTE_ALLEIN=0
[[ "$LISTE_ALLEIN" = 0 ]] && ninja -C "$BUILD" bench_records
[[ "$LISTE_ALLEIN" = 0 ]] && ninja -C "$BUILD" bench_sortieren
[[ "$LISTE_ALLEIN" = 0 ]] && ninja -C "$BUILD" bench_export
[[ "$LISTE_ALLEIN" = 0 ]] && ninja -C "$BUILD" bench_eingang
[[ "$LISTE_ALLEIN" = 0 ]] && ninja -C "$BUILD" bench_auswertung bench_auswertung_excel
[[ "$LISTE_ALLEIN" = 0 ]] && ninja -C "$BUILD" bench_schutz
[[ "$LISTE_ALLEIN" = 0 ]] && ninja -C "$BUILD" bench_suchen
[[ "$LISTE_ALLEIN" = 0 ]] && ninja -C "$BUILD" bench_massen bench_freitext
[[ "$LISTE_ALLEIN" = 0 ]] && ninja -C "$BUILD" bench_import
[[ "$LISTE_ALLEIN" = 0 ]] && ninja -C "$BUILD" bench_abfrage
[[ "$LISTE_ALLEIN" = 0 ]] && ninja -C "$BUILD" bench_protokoll bench_wertzeilen
[[ "$LISTE_ALLEIN" = 0 ]] && ninja -C "$BUILD" bench_dbexport

# Under /tmp: the socket path must stay short.
DB_DIR=$(mktemp -d /tmp/tk_benchdb.XXXXXX)
cleanup() {
  "$ROOT/scripts/mariadb.sh" stop "$DB_DIR" >/dev/null || true
  rm -rf "$DB_DIR"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

TK_DB_PORT=auto TK_DB_FAST=1 TK_DB_APP=0 "$ROOT/scripts/mariadb.sh" start "$DB_DIR"
SOCK=$DB_DIR/mysql.sock
client() { mariadb --no-defaults --socket="$SOCK" -uroot --default-character-set=latin1 "$@"; }

client -e "CREATE DATABASE $DBNAME CHARACTER SET latin1"
client "$DBNAME" <"$ROOT/db/schema.sql"
echo "Loading $COUNT orders"
"$BUILD/bench/gen_orders" "$COUNT" >"$DB_DIR/orders.sql"
client "$DBNAME" <"$DB_DIR/orders.sql"
rm -f "$DB_DIR/orders.sql"

# The order list of database $1 again on a copy of its orders converted to
# utf8mb4 (database $1_u8), which is dropped afterwards.
liste_umgestellt() {
  echo "The same orders in a table converted to utf8mb4"
  client -e "CREATE DATABASE ${1}_u8 CHARACTER SET latin1"
  client "${1}_u8" <"$ROOT/db/schema.sql"
  client "${1}_u8" -e "INSERT INTO auftraege SELECT * FROM ${1}.auftraege; ALTER TABLE auftraege CONVERT TO CHARACTER SET utf8mb4"
  QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_liste" "$SOCK" "${1}_u8" root
  client -e "DROP DATABASE ${1}_u8"
  echo
}

if [[ "$LISTE_ALLEIN" = 0 ]]; then
  QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_read_orders" "$SOCK" "$DBNAME" root
  echo
fi
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_liste" "$SOCK" "$DBNAME" root
echo
liste_umgestellt "$DBNAME"
# a small list: the work after the last row weighs most there
echo "The order list of 10,000 orders"
client -e "CREATE DATABASE ${DBNAME}_klein CHARACTER SET latin1"
client "${DBNAME}_klein" <"$ROOT/db/schema.sql"
"$BUILD/bench/gen_orders" 10000 >"$DB_DIR/orders.sql"
client "${DBNAME}_klein" <"$DB_DIR/orders.sql"
rm -f "$DB_DIR/orders.sql"
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_liste" "$SOCK" "${DBNAME}_klein" root
echo
liste_umgestellt "${DBNAME}_klein"
# a large list: the reload's goal against the bare fetch is tightest there
# (TK_BENCH_GROSS=0 leaves it out: loading 300,000 orders takes minutes)
if [[ "${TK_BENCH_GROSS:-1}" != 0 ]]; then
  echo "The order list of 300,000 orders"
  client -e "CREATE DATABASE ${DBNAME}_gross CHARACTER SET latin1"
  client "${DBNAME}_gross" <"$ROOT/db/schema.sql"
  "$BUILD/bench/gen_orders" 300000 >"$DB_DIR/orders.sql"
  client "${DBNAME}_gross" <"$DB_DIR/orders.sql"
  rm -f "$DB_DIR/orders.sql"
  QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_liste" "$SOCK" "${DBNAME}_gross" root
  echo
  liste_umgestellt "${DBNAME}_gross"
  client -e "DROP DATABASE ${DBNAME}_gross"
  echo
fi
[[ "$LISTE_ALLEIN" = 1 ]] && exit 0
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_records" "$SOCK" "$DBNAME" root
echo
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_export" "$SOCK" "$DBNAME" root
echo
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_eingang" "$SOCK" "$DBNAME" root
echo
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_schutz" "$SOCK" "$DBNAME" root
echo
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_massen" "$SOCK" "$DBNAME" root
echo
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_freitext" "$COUNT"
echo
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_import" "$SOCK" "$DBNAME" root
echo
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_abfrage" "$SOCK" "$DBNAME" root
echo
# the editor's Export page, at the given count and at 10,000 orders
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_dbexport" "$SOCK" "$DBNAME" root
echo
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_dbexport" "$SOCK" "${DBNAME}_klein" root
echo
# in memory: no server needed
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_sortieren" "$COUNT"
echo
# evaluation and frequency count, in memory
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_auswertung" "$COUNT"
echo
# the Excel evaluation as the dialog runs it, with its peak memory (a process of its own)
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_auswertung_excel" "$COUNT"
echo
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_suchen" "$COUNT"
echo
# the status log, in memory
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_protokoll"
echo
# the several-line input of the record dialog, in memory
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_wertzeilen"
