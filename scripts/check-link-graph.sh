#!/bin/sh
# Compares the table of scripts/layers.txt with the link graph that CMake
# writes (cmake --graphviz) for the libraries and programs of Quill, and prints
# each difference as "TARGET: ..." (a link one side has and the other lacks,
# a target of ours that the table does not know). Exits 1 on a difference.
# Usage: check-link-graph.sh [SOURCE_DIR] (default: the repository).
set -eu
SOURCE="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
TABLE="$SOURCE/scripts/layers.txt"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

cmake -S "$SOURCE" -B "$WORK/build" -DQUILL_BUILD_TESTS=OFF -DQUILL_BUILD_BENCH=OFF \
  --graphviz="$WORK/graph.dot" >"$WORK/configure.log" 2>&1 ||
  { cat "$WORK/configure.log" >&2; exit 2; }

awk -v table="$TABLE" '
BEGIN {
  while ((getline row < table) > 0) {
    if (row ~ /^[ \t]*(#|$)/) continue
    split(row, halves, ":")
    split(halves[1], words, " ")
    known[words[1]] = 1
    n = split(halves[2], used, " ")
    for (i = 1; i <= n; ++i) wanted[words[1] " " used[i]] = 1
  }
  close(table)
  bad = 0
}
# Node lines name a target; edge lines link one node to another.
/^[ \t]*"node[0-9]+" \[ label = / {
  id = $1
  label = $0
  sub(/^[^"]*"node[0-9]+" \[ label = "/, "", label)
  sub(/".*$/, "", label)
  name[id] = label
  next
}
/^[ \t]*"node[0-9]+" -> "node[0-9]+"/ { edge[$1 " " $3] = 1 }
END {
  for (id in name) {
    t = name[id]
    if (t ~ /^(quill|vedra)/ && t !~ /_closure$/ && !(t in known)) {
      print t ": a target of ours that scripts/layers.txt does not list"
      bad = 1
    }
  }
  for (e in edge) {
    split(e, ends, " ")
    from = name[ends[1]]; to = name[ends[2]]
    if (!(from in known) || !(to in known)) continue
    have[from " " to] = 1
    if (!((from " " to) in wanted)) {
      print from ": links " to " in CMake, not in scripts/layers.txt"
      bad = 1
    }
  }
  for (w in wanted) {
    if (!(w in have)) {
      split(w, ends, " ")
      print ends[1] ": links " ends[2] " in scripts/layers.txt, not in CMake"
      bad = 1
    }
  }
  exit bad
}
' "$WORK/graph.dot"
