#!/bin/sh
# Checks the naming rule of docs/conventions.md with clang-tidy's
# readability-identifier-naming (the options are in .clang-tidy) on the
# folders the rule covers, and prints each name that breaks it.
# Usage: check-naming.sh BUILD_DIR (a build with compile_commands.json).
# Exits 1 when a name breaks the rule.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:?usage: check-naming.sh BUILD_DIR}" && pwd)"
# The folders of the rule; the specified surfaces (the framework, the text
# component, the editor framework, the COM vocabulary, the component's
# classes) keep the names they are specified with.
FOLDERS='platform/(os|objsvc|seqcheck|seqsim|lexis)|host/(cli|ui)|quill/workspace'
TIDY="$(command -v run-clang-tidy || command -v run-clang-tidy-14)"
out="$("$TIDY" -quiet -p "$BUILD" -j "$(nproc)" -header-filter "/($FOLDERS)/" "^$ROOT/($FOLDERS)/" 2>&1)" || status=$?
problems="$(printf '%s\n' "$out" | sed 's/\x1b\[[0-9;]*m//g' | grep -E ': (error|warning): ' | sort -u || true)"
if [ -n "$problems" ]; then
  printf '%s\n' "$problems"
  exit 1
fi
if [ "${status:-0}" -ne 0 ]; then
  printf '%s\n' "$out" >&2
  exit 1
fi
