#!/bin/sh
# Runs the layering check on the fixture tree, whose Wrong* files each hold one
# include or call across the layering: the check must fail and name exactly
# those lines. Usage: FixtureTest.sh CHECK_SCRIPT FIXTURE_ROOT
set -u
CHECK="$1"
FIXTURE="$2"
output="$(sh "$CHECK" "$FIXTURE")"
status=$?
echo "$output"
if [ "$status" -eq 0 ]; then
  echo "FAIL: the check passed a tree with wrong includes"
  exit 1
fi
expected="host/ui/WrongQt.cpp:2:
platform/afx/WrongCall.cpp:4:
platform/afx/WrongHost.cpp:2:
platform/edit/WrongOrder.cpp:3:
platform/objsvc/WrongPostgres.cpp:2:
platform/objsvc/WrongSqlite.cpp:3:
quill/links/WrongQt.cpp:2:
quill/links/WrongSystemHeader.cpp:4:
quill/links/WrongUpward.cpp:2:"
found="$(echo "$output" | sed 's/^\([^:]*:[0-9]*:\).*/\1/' | LC_ALL=C sort)"
if [ "$found" != "$expected" ]; then
  echo "FAIL: the check named"
  echo "$found"
  echo "instead of"
  echo "$expected"
  exit 1
fi
