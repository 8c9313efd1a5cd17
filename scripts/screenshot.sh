#!/bin/sh
# Takes the README's screenshot docs/vedra.png offscreen: the demo database,
# the editor registered in a temporary configuration folder, the SEQ block S1
# open and compiled.
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" QT_QPA_PLATFORM=offscreen
build/host/cli/quill demo "$WORK/demo.db"
build/host/qt/vedra --register build/quill/libquill_editor.so >/dev/null
build/host/qt/vedra_screenshot "$WORK/demo.db" 'Plant\Area\1-000-0000-00000040' docs/vedra.png
