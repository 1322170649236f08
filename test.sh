#!/usr/bin/env bash
# ./test.sh [ctest args...]
# Installs missing Debian packages, builds everything, starts a throwaway MariaDB
# server in a fresh temporary folder and runs the whole test suite against it.
# The server and its folder are removed on exit; the exit status is ctest's.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export BUILD_DIR=${BUILD_DIR:-build}
BUILD=$BUILD_DIR
[[ "$BUILD" = /* ]] || BUILD="$ROOT/$BUILD"

"$ROOT/scripts/deps.sh"
# wall time beside the CPU time of the compilers (user and system)
TIMEFORMAT='Build took %0R s wall, %0U s user and %0S s system CPU time'
time "$ROOT/scripts/build.sh"

# Under /tmp: the socket path must stay short.
DB_DIR=$(mktemp -d /tmp/tk_testdb.XXXXXX)
cleanup() {
  "$ROOT/scripts/mariadb.sh" stop "$DB_DIR" >/dev/null || true
  rm -rf "$DB_DIR"
}
# ctest runs in a process group of its own, so that a signal to this script
# ends it with all its tests before the server goes away.
ctest_pid=
stop_tests() {
  [[ -n "$ctest_pid" ]] && kill -TERM -- "-$ctest_pid" 2>/dev/null
  wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'stop_tests; exit 130' INT
trap 'stop_tests; exit 143' TERM

TK_DB_PORT=auto TK_DB_FAST=1 TK_DB_APP=0 "$ROOT/scripts/mariadb.sh" start "$DB_DIR"
export TK_TEST_DB_SOCKET=$DB_DIR/mysql.sock
TK_TEST_DB_PORT=$(<"$DB_DIR/port")
export TK_TEST_DB_PORT
export TK_TEST_DB_HOST=127.0.0.1
export TK_TEST_DB_USER=root
export TK_TEST_DB_PASSWORD=
export QT_QPA_PLATFORM=offscreen

cd "$BUILD"
test_start=$SECONDS
setsid ctest --output-on-failure -j"$(nproc)" "$@" &
ctest_pid=$!
status=0
wait "$ctest_pid" || status=$?
ctest_pid=
echo "Tests took $((SECONDS - test_start)) s"
exit "$status"
