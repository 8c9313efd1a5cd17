#!/bin/sh
# Starts or stops a throw-away PostgreSQL cluster for the tests: a temporary
# data directory, a socket in that directory, a port of its own and no TCP
# listener.
# Run as root, the server runs as the unprivileged user "nobody".
# Usage: pg-test-cluster.sh start|stop|pause|resume STATE_DIR
# "start" writes the database's URI to STATE_DIR/uri. "pause" stops the
# server and keeps its data, "resume" starts it again on the same socket.
set -eu
ACTION="$1"
STATE="$2"
BIN="${QUILL_PG_BIN:-/usr/lib/postgresql/15/bin}"

as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

case "$ACTION" in
start)
  if [ -f "$STATE/dir" ]; then
    sh "$0" stop "$STATE" || true
  fi
  mkdir -p "$STATE"
  data="$(mktemp -d /tmp/quill-pg.XXXXXX)"
  echo "$data" > "$STATE/dir"
  chmod 755 "$data"
  [ "$(id -u)" -eq 0 ] && chown nobody "$data"
  as_server "$BIN/initdb" -D "$data/data" -U quill -A trust -E UTF8 >"$data/initdb.log" 2>&1
  # The server listens on its own socket directory only, so any port number
  # is free there; it is varied so that clusters of parallel runs differ.
  port=$((54321 + $$ % 600))
  echo "$port" > "$data/port"
  sh "$0" resume "$STATE"
  "$BIN/createdb" -h "$data" -p "$port" -U quill quill_test
  echo "postgresql://quill@/quill_test?host=$data&port=$port" > "$STATE/uri"
  ;;
resume)
  data="$(cat "$STATE/dir")"
  # The server outlives this script: it must not keep open what the caller
  # holds (a lock taken around the test run would stay taken with it).
  as_server "$BIN/pg_ctl" -D "$data/data" -l "$data/server.log" -w \
    -o "-k $data -p $(cat "$data/port") -c listen_addresses=''" start >/dev/null \
    3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-
  ;;
pause)
  data="$(cat "$STATE/dir")"
  as_server "$BIN/pg_ctl" -D "$data/data" -m fast -w stop >/dev/null
  ;;
stop)
  [ -f "$STATE/dir" ] || exit 0
  data="$(cat "$STATE/dir")"
  as_server "$BIN/pg_ctl" -D "$data/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$data" "$STATE/dir" "$STATE/uri"
  ;;
*)
  echo "usage: $0 start|stop|pause|resume STATE_DIR" >&2
  exit 2
  ;;
esac
