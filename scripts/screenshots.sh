#!/bin/sh
# Retakes the pictures in docs/screenshots/ from a real X window: vedra runs
# on a virtual display (Xvfb) over the demo database, with the editor
# registered in a temporary configuration folder, and is driven with
# xdotool as a user would. Needs Xvfb, xdotool and ImageMagick's import.
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh
WORK="$(mktemp -d)"
DISPLAY_NUMBER="${SCREENSHOT_DISPLAY:-:97}"
OUT=docs/screenshots
mkdir -p "$OUT"
Xvfb "$DISPLAY_NUMBER" -screen 0 1280x900x24 >/dev/null 2>&1 &
XVFB=$!
VEDRA=""
cleanup() {
    [ -n "$VEDRA" ] && kill "$VEDRA" 2>/dev/null || true
    kill "$XVFB" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
export DISPLAY="$DISPLAY_NUMBER" XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state"
sleep 1
build/host/cli/quill demo "$WORK/demo.db" >/dev/null
build/host/qt/vedra --register build/quill/libquill_editor.so >/dev/null
build/host/qt/vedra "$WORK/demo.db" >"$WORK/vedra.log" 2>&1 &
VEDRA=$!
sleep 3

# The main window is 1100 x 750 at the top left corner (no window manager).
shot() { sleep 0.7; import -window root -crop 1100x780+0+0 "$OUT/$1.png"; }
open_row() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1; sleep 1.2; }

# The ST code of FIC101 (under ST Code, in FIC101): keyword colouring and a link block.
xdotool mousemove 31 190 click 1
sleep 0.5
open_row 104 204
xdotool key ctrl+End
shot st-code
# The SEQ block S1 (under SEQ Blocks): its code with link blocks.
open_row 52 106
xdotool key Down Down Down End
shot seq-block
# The modeless find dialog over the SEQ code, the first match selected.
xdotool key ctrl+Home ctrl+f
sleep 1
xdotool mousemove 520 292 click 1 type "STEP"
xdotool key Return
shot find-dialog
# The expanded view of S1 (View > Expanded): every link replaced by its code,
# read-only, numbered as compile messages number it.
xdotool key Escape
xdotool key ctrl+End
xdotool mousemove 95 8 click 1
sleep 0.8
xdotool mousemove 136 143 click 1
sleep 1
shot expanded-view
# Replace in Configuration's preview (Ctrl+Shift+H): the changes per object,
# what each save marks, and the hits in protected text listed apart.
xdotool key ctrl+shift+h
sleep 1
xdotool type --delay 20 'S1\.DONE|FIC10[12]\.SP|feed|PID_TMPL'
xdotool key Tab
xdotool type --delay 20 CHANGED
xdotool key Tab Tab Tab space Return
sleep 1
shot replace-preview
xdotool key Escape
