#!/bin/sh
# Draws the layering of scripts/layers.txt as the part of docs/architecture.md
# between its "layers:begin" and "layers:end" marks: a diagram (Mermaid) with
# an arrow from each target to each target it links, and the same as a table.
#   layers-diagram.sh          rewrites that part of docs/architecture.md
#   layers-diagram.sh --check  exits 1, printing the difference, when it is stale
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
TABLE="$ROOT/scripts/layers.txt"
DOC="$ROOT/docs/architecture.md"

block() {
  awk '
  /^[ \t]*(#|$)/ { next }
  {
    split($0, halves, ":")
    n = split(halves[1], words, " ")
    places = ""
    for (i = 2; i <= n; ++i) places = places (places == "" ? "" : ", ") (words[i] == "-" ? "(no sources)" : words[i])
    m = split(halves[2], used, " ")
    uses = ""
    for (i = 1; i <= m; ++i) {
      uses = uses (uses == "" ? "" : ", ") "`" used[i] "`"
      arrows[++count] = "  " words[1] " --> " used[i]
    }
    rows[++rowCount] = "| `" words[1] "` | " places " | " (uses == "" ? "—" : uses) " |"
  }
  END {
    print "<!-- layers:begin (made by scripts/layers-diagram.sh from scripts/layers.txt; do not edit) -->"
    print "```mermaid"
    print "graph BT"
    for (i = 1; i <= count; ++i) print arrows[i]
    print "```"
    print ""
    print "| target | sources | links directly |"
    print "|---|---|---|"
    for (i = 1; i <= rowCount; ++i) print rows[i]
    print "<!-- layers:end -->"
  }' "$TABLE"
}

current() { sed -n '/^<!-- layers:begin/,/^<!-- layers:end -->/p' "$DOC"; }

if [ "${1:-}" = "--check" ]; then
  expected="$(mktemp)"
  block > "$expected"
  if ! current | diff -u - "$expected"; then
    rm -f "$expected"
    echo "docs/architecture.md: the layering drawing differs from scripts/layers.txt; run scripts/layers-diagram.sh" >&2
    exit 1
  fi
  rm -f "$expected"
  exit 0
fi

grep -q '^<!-- layers:begin' "$DOC" || { echo "docs/architecture.md has no layers:begin mark" >&2; exit 2; }
new="$(mktemp)"
block > "$new.block"
awk -v blockFile="$new.block" '
  /^<!-- layers:begin/ { while ((getline line < blockFile) > 0) print line; skip = 1; next }
  /^<!-- layers:end -->/ { skip = 0; next }
  !skip { print }
' "$DOC" > "$new"
mv "$new" "$DOC"
rm -f "$new.block"
