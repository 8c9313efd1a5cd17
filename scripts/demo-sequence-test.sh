#!/bin/sh
# Runs the demo configuration's sequence test as an engineer would: a fresh
# demo database, then quill simulate of the heater monitor S1 with its
# stimulus, compared with its expected trace, the result also as JUnit XML.
# usage: demo-sequence-test.sh QUILL DEMO_FOLDER WORK_FOLDER
set -eu
quill=$1
demo=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
"$quill" demo "$work/demo.db"
"$quill" simulate "$work/demo.db" 1-000-0000-00000041 --cycle 100ms --for 1.2s \
  --stimulus "$demo/S1.stimulus" --expect "$demo/S1.trace" --junit "$work/S1.junit.xml" >"$work/S1.out"
grep -q 'failures="0"' "$work/S1.junit.xml"
