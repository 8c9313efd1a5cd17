#!/bin/sh
# Installs what is missing, builds, creates the demo configuration database
# when it does not exist yet and lists its objects.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
DB="${QUILL_DEMO_DB:-demo.db}"
[ -f "$DB" ] || build/host/cli/quill demo "$DB"
build/host/cli/quill ls "$DB"
