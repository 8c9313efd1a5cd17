#!/bin/sh
# Installs what is missing, builds, creates the demo configuration database
# when it does not exist yet, registers the editor component for the user,
# lists the database's objects and starts the desktop host on it. Without a
# display the host says so in one line and the script ends there.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
DB="${QUILL_DEMO_DB:-demo.db}"
[ -f "$DB" ] || build/host/cli/quill demo "$DB"
build/host/qt/vedra --register build/quill/libquill_editor.so
build/host/cli/quill ls "$DB"
# 3: no display, already said; anything else is the host's own status.
status=0
build/host/qt/vedra "$DB" || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 3 ]
