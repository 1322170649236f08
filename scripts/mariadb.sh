#!/usr/bin/env bash
# A private MariaDB server in a folder of its own: start | stop | status [folder]
#
# Folder layout: data/ (the data directory), mysql.sock, mariadbd.pid, error.log,
# port (the TCP port in use). The server listens on the socket and on 127.0.0.1 only.
# Starting a running server only checks the order database (see setup_app).
#
# Environment:
#   TK_DB_DIR       server folder when no argument is given (default <repo>/var/mysql)
#   TK_DB_PORT      TCP port (default 33306); "auto" picks a free one
#   TK_DB_FAST=1    throwaway server: relaxed flushing, for tests
#   TK_DB_APP=0     skip creating the order database and the program user (tests)
#   TK_DB_NAME      order database (default tavrin_kortavel_4)
#   TK_DB_USER      program user (default Kunde, the programs' default login)
#   TK_DB_PASSWORD  its password (default 7777, the programs' default password)
#   TK_DB_GERAETE   device-inventory database (default tavrin_quendra_5)
#   TK_DB_TIMEOUT   seconds to wait for the server to answer (default 60)
#   TK_DB_SERVER_OPTIONS  further server options, separated by blanks (e.g. a
#                   server set up as another installation is)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
CMD=${1:-}
DIR=${2:-${TK_DB_DIR:-$ROOT/var/mysql}}
case "$CMD" in start|stop|status) ;; *)
  echo "usage: $0 start|stop|status [folder]" >&2; exit 2 ;;
esac
[[ "$CMD" == start ]] && mkdir -p "$DIR"
DIR=$(realpath -m "$DIR")
DATA=$DIR/data
SOCK=$DIR/mysql.sock
# Temporary tables of this server only: servers started side by side (tests,
# several checkouts) never meet in a shared /tmp.
TMP=$DIR/tmp
PIDFILE=$DIR/mariadbd.pid
LOG=$DIR/error.log
PORTFILE=$DIR/port
READY=$DIR/.tk_setup_done
TIMEOUT=${TK_DB_TIMEOUT:-60}

if (( ${#SOCK} > 100 )); then
  echo "The socket path is too long for a Unix socket (${#SOCK} characters): $SOCK" >&2
  echo "Give a shorter server folder (argument or TK_DB_DIR)." >&2
  exit 1
fi

# The first of the named programs found (the server lives in /usr/sbin).
first_of() {
  local p
  for p in "$@"; do
    command -v "$p" 2>/dev/null && return 0
    [[ -x "/usr/sbin/$p" ]] && { echo "/usr/sbin/$p"; return 0; }
  done
  return 1
}
SERVER=$(first_of mariadbd mysqld) || true
INSTALL=$(first_of mariadb-install-db mysql_install_db) || true
ADMIN=$(first_of mariadb-admin mysqladmin) || true
CLIENT=$(first_of mariadb mysql) || true

# The session's own character set and sql_mode, whatever the server's defaults
# (skip-character-set-client-handshake, a global NO_BACKSLASH_ESCAPES or
# ANSI_QUOTES): the files in db/ are written for these.
SESSION="SET NAMES latin1, SESSION sql_mode = 'STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION'"
client() { "$CLIENT" --no-defaults --socket="$SOCK" -uroot --default-character-set=latin1 --init-command="$SESSION" "$@"; }
answers() { [[ -S "$SOCK" ]] && "$ADMIN" --no-defaults --socket="$SOCK" -uroot --connect-timeout=2 ping >/dev/null 2>&1; }

# The pid from the pid file, only while that process is still a MariaDB server.
server_pid() {
  local pid comm
  [[ -f "$PIDFILE" ]] || return 1
  pid=$(<"$PIDFILE")
  [[ "$pid" =~ ^[0-9]+$ ]] || return 1
  comm=$(cat "/proc/$pid/comm" 2>/dev/null) || return 1
  [[ "$comm" == mariadbd || "$comm" == mysqld ]] || return 1
  echo "$pid"
}

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

free_port() {
  local port i
  for i in $(seq 50); do
    port=$(( 20000 + RANDOM % 40000 ))
    port_in_use "$port" || { echo "$port"; return 0; }
  done
  echo "No free TCP port found" >&2; return 1
}

# SQL string literal.
sql_quote() { local s=${1//\\/\\\\}; s=${s//\'/\\\'}; printf "'%s'" "$s"; }

install_data() {
  echo "Creating a new MariaDB data folder in $DATA"
  mkdir -p "$TMP"
  local args=(--no-defaults --auth-root-authentication-method=normal --datadir="$DATA" --tmpdir="$TMP" --skip-test-db
              --lower-case-table-names=1 --innodb-buffer-pool-size=64M --innodb-log-file-size=16M)
  [[ $(id -u) -eq 0 ]] && args+=(--user="$(id -un)")
  if ! "$INSTALL" "${args[@]}" >"$DIR/install.log" 2>&1; then
    cat "$DIR/install.log" >&2
    echo "mariadb-install-db failed (log: $DIR/install.log)" >&2
    rm -rf "$DATA"
    exit 1
  fi
}

# Starts the server on $1 and waits until it answers.
# Returns 0 when up, 1 on failure, 2 when the port was taken.
launch() {
  local port=$1 pid log_start i
  mkdir -p "$TMP"
  local args=(--no-defaults --datadir="$DATA" --tmpdir="$TMP" --socket="$SOCK" --port="$port" --bind-address=127.0.0.1
              --pid-file="$PIDFILE" --log-error="$LOG" --lower-case-table-names=1
              --character-set-server=latin1 --collation-server=latin1_german1_ci
              --innodb-buffer-pool-size=64M --innodb-log-file-size=16M --max-allowed-packet=64M)
  [[ "${TK_DB_FAST:-0}" == 1 ]] && args+=(--innodb-flush-log-at-trx-commit=2 --innodb-doublewrite=0)
  local extra
  read -r -a extra <<<"${TK_DB_SERVER_OPTIONS:-}"
  args+=("${extra[@]}")
  [[ $(id -u) -eq 0 ]] && args+=(--user="$(id -un)")

  log_start=$(( $( [[ -f "$LOG" ]] && stat -c %s "$LOG" || echo 0 ) + 1 ))
  rm -f "$PIDFILE"
  # setsid: the server outlives this script and ignores the terminal's Ctrl-C.
  setsid "$SERVER" "${args[@]}" </dev/null >>"$LOG" 2>&1 &
  pid=$!
  for (( i = 0; i < TIMEOUT * 10; i++ )); do
    if answers; then echo "$port" >"$PORTFILE"; return 0; fi
    if ! kill -0 "$pid" 2>/dev/null && ! server_pid >/dev/null; then
      if tail -c +"$log_start" "$LOG" 2>/dev/null | grep -qiE 'address already in use|bind on tcp/ip port'; then
        return 2
      fi
      break
    fi
    sleep 0.1
  done
  echo "The MariaDB server in $DIR did not start. Its error log says:" >&2
  tail -c +"$log_start" "$LOG" 2>/dev/null | tail -n 40 >&2
  if kill -0 "$pid" 2>/dev/null; then kill -TERM "$pid" 2>/dev/null || true; fi
  return 1
}

# The order database, filled from db/*.sql while it holds no tables (so a
# schema that arrives later is still loaded), and the program user, once.
setup_app() {
  local db=${TK_DB_NAME:-tavrin_kortavel_4} user=${TK_DB_USER:-Kunde} pw=${TK_DB_PASSWORD:-7777}
  local exists tables qdb qu qpw f
  qdb="\`${db//\`/\`\`}\`"
  exists=$(client -N -e "SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = $(sql_quote "$db")")
  if [[ "$exists" == 0 ]]; then
    echo "Creating database $db"
    client -e "CREATE DATABASE $qdb"
  fi
  tables=$(client -N -e "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = $(sql_quote "$db")")
  if [[ "$tables" == 0 ]]; then
    for f in "$ROOT/db/schema.sql" "$ROOT/db/sample.sql"; do
      [[ -f "$f" ]] || continue
      echo "Loading $(basename "$f") into $db"
      client "$db" <"$f" && continue
      if [[ "$exists" == 0 ]]; then
        echo "Loading $f failed; the new database $db is removed again." >&2
        client -e "DROP DATABASE $qdb"
      else
        echo "Loading $f failed; database $db is partly filled. Drop it and start again." >&2
      fi
      return 1
    done
  else
    # an existing database gets the tables and indexes a newer schema has (it
    # creates only what is missing)
    client "$db" <"$ROOT/db/schema.sql" || echo "Adding the tables of db/schema.sql to $db failed." >&2
    if [[ -f "$ROOT/db/indexes.sql" ]]; then
      client "$db" <"$ROOT/db/indexes.sql" || echo "Adding the indexes of db/indexes.sql to $db failed." >&2
    fi
  fi
  setup_geraete || return 1
  [[ -f "$READY" ]] && return 0
  qu=$(sql_quote "$user"); qpw=$(sql_quote "$pw")
  # The editor administers databases and users, so the program user gets everything.
  client <<SQL
CREATE USER IF NOT EXISTS $qu@'localhost' IDENTIFIED BY $qpw;
CREATE USER IF NOT EXISTS $qu@'127.0.0.1' IDENTIFIED BY $qpw;
GRANT ALL PRIVILEGES ON *.* TO $qu@'localhost' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO $qu@'127.0.0.1' WITH GRANT OPTION;
SQL
  touch "$READY"
}

# The device-inventory database the order program's device link reads, filled
# from db/geraete.sql and its sample while it holds no tables.
setup_geraete() {
  local db=${TK_DB_GERAETE:-tavrin_quendra_5} qdb tables f
  qdb="\`${db//\`/\`\`}\`"
  client -e "CREATE DATABASE IF NOT EXISTS $qdb"
  tables=$(client -N -e "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = $(sql_quote "$db")")
  [[ "$tables" == 0 ]] || return 0
  for f in "$ROOT/db/geraete.sql" "$ROOT/db/geraete_beispiel.sql"; do
    [[ -f "$f" ]] || continue
    echo "Loading $(basename "$f") into $db"
    client "$db" <"$f" && continue
    echo "Loading $f failed; database $db is partly filled. Drop it and start again." >&2
    return 1
  done
}

start() {
  if answers; then
    echo "MariaDB already running in $DIR (socket $SOCK, port $(cat "$PORTFILE" 2>/dev/null || echo '?'))"
  else
    launch_server
  fi
  if [[ "${TK_DB_APP:-1}" != 0 ]]; then
    setup_app || exit 1
  fi
}

launch_server() {
  [[ -n "$SERVER" && -n "$INSTALL" && -n "$ADMIN" && -n "$CLIENT" ]] || {
    echo "MariaDB server or client programs not found (run scripts/deps.sh)" >&2; exit 1; }
  [[ -d "$DATA/mysql" ]] || install_data

  local port=${TK_DB_PORT:-33306} tries=1 rc
  [[ "$port" == auto ]] && { port=$(free_port); tries=5; }
  while :; do
    rc=0; launch "$port" || rc=$?
    (( rc == 0 )) && break
    if (( rc == 2 )); then
      if (( --tries > 0 )); then port=$(free_port); continue; fi
      echo "TCP port $port is in use; set TK_DB_PORT to another port." >&2
    fi
    exit 1
  done
  echo "MariaDB running in $DIR (socket $SOCK, port $port)"
}

stop() {
  local pid i
  if ! pid=$(server_pid); then
    answers && { echo "A server answers on $SOCK but its pid file is missing; not stopping it." >&2; exit 1; }
    echo "MariaDB not running in $DIR"
    return 0
  fi
  kill -TERM "$pid"
  for (( i = 0; i < TIMEOUT * 10; i++ )); do
    kill -0 "$pid" 2>/dev/null || { echo "MariaDB in $DIR stopped"; return 0; }
    sleep 0.1
  done
  echo "MariaDB (pid $pid) did not stop within $TIMEOUT s; see $LOG" >&2
  exit 1
}

status() {
  if answers; then
    echo "MariaDB running in $DIR (pid $(server_pid || echo '?'), socket $SOCK, port $(cat "$PORTFILE" 2>/dev/null || echo '?'))"
  else
    echo "MariaDB not running in $DIR"
    exit 1
  fi
}

"$CMD"
