#!/bin/sh
# vedra in a real X window, driven with real input events (xdotool): objects
# opened from the command line, a click into the code, typing, closing with the
# keyboard focus in the code (Ctrl+F4, Window > Close All, File > Exit), a menu
# opened and closed with the keyboard and typing after it. What was typed is
# read back from the database, so keys that went nowhere fail the test as a
# crash does. Run under xvfb-run (a display of its own, no window manager).
# usage: real-window.sh VEDRA QUILL EDITOR_LIBRARY
set -eu
VEDRA=$1 QUILL=$2 LIBRARY=$3
WORK=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" TEMP="$WORK"
DB="$WORK/demo.db"
S2=1-000-0000-00000070 S3=1-000-0000-00000080 NOTES=1-000-0000-00000050
"$QUILL" demo "$DB" >/dev/null
pid=

fail() { echo "FAILED: $*" >&2; exit 1; }
keys() { xdotool key --delay 80 "$@"; sleep 0.4; }
type_text() { xdotool type --delay 60 "$1"; sleep 0.3; }
alive() { kill -0 "$pid" 2>/dev/null || { wait "$pid" || fail "vedra ended with status $? $1"; fail "vedra ended $1"; }; }
stored_has() { "$QUILL" show --stored "$DB" "$1" | grep -q -- "$2" || fail "$1 does not hold \"$2\" $3"; }

# Starts vedra on the objects; the last one named is the active child window.
start() {
    "$VEDRA" --editor "$LIBRARY" "$DB" "$@" &
    pid=$!
    xdotool search --sync --onlyvisible --name '^Vedra' >/dev/null
    sleep 1.5
    alive "at start"
}

# A click into the active child window's code: the child windows cascade from
# the corner of the area right of the Project Navigator, the active one on top.
click_code() {
    xdotool mousemove 770 300 click 1
    sleep 0.3
}

start "$S2" "$S3"
click_code
type_text "XA"
keys ctrl+s ctrl+F4
alive "after Ctrl+F4 with the focus in the code"
stored_has "$S3" XA "after Ctrl+S"

click_code  # S2 is the active window now
type_text "XB"
keys alt+e Escape
type_text "XC"
keys alt Escape
type_text "XD"
keys ctrl+s
stored_has "$S2" XBXCXD "(the keys typed after the menu closed)"
type_text "XE"
keys ctrl+s alt+w c
alive "after Window > Close All with the focus in the code"
stored_has "$S2" XE "after Ctrl+S"
keys alt+f x
wait "$pid" || fail "vedra ended with status $? after File > Exit without windows"

start "$NOTES"
click_code
type_text "XF"
keys ctrl+s alt+f x
wait "$pid" || fail "vedra ended with status $? after File > Exit with the focus in the code"
stored_has "$NOTES" XF "after Ctrl+S"
echo "vedra closed its windows and took every key"
