#!/bin/sh
# How far one server carries a team: 8, 32 and 128 editor processes on a
# throw-away cluster of their own (max_connections 200), SECONDS each
# (default 30). Usage: scripts/team-scale.sh BUILD_DIR [SECONDS]
set -eu
BUILD="$1"
SECONDS_EACH="${2:-30}"
HERE="$(dirname "$0")"
STATE="${TMPDIR:-/tmp}/quill-team-scale.$$"
sh "$HERE/pg-test-cluster.sh" start "$STATE"
trap 'sh "$HERE/pg-test-cluster.sh" stop "$STATE"; rmdir "$STATE"' EXIT
data="$(cat "$STATE/dir")"
echo "max_connections = 200" >> "$data/data/postgresql.conf"
sh "$HERE/pg-test-cluster.sh" pause "$STATE"
sh "$HERE/pg-test-cluster.sh" resume "$STATE"
uri="$(cat "$STATE/uri")"
for editors in 8 32 128; do
  schema="team$editors"
  psql -q "$uri" -c "CREATE SCHEMA $schema" >/dev/null
  "$BUILD/bench/document/quill_team_scale" "$uri&options=-csearch_path%3D$schema" "$editors" "$SECONDS_EACH"
done
