#!/bin/sh
# Checks that no source file includes across the layering and prints each
# offending include as "file:line: what is wrong". The layering is the table
# scripts/layers.txt: a file may include the headers of its own target and of
# the targets that its target links directly, nothing else of ours; Qt,
# SQLite, libpq and the operating system each have their one place.
# Usage: check-layering.sh [ROOT] (default: the repository). Exits 1 when
# anything is wrong, 0 otherwise.
set -eu
TABLE="$(cd "$(dirname "$0")" && pwd)/layers.txt"
ROOT="${1:-$(dirname "$0")/..}"
cd "$ROOT"

folders=""
for f in platform host quill; do
  [ -d "$f" ] && folders="$folders $f"
done
[ -n "$folders" ] || { echo "check-layering: no platform/, host/ or quill/ under $ROOT" >&2; exit 2; }

# shellcheck disable=SC2086
find $folders -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) | LC_ALL=C sort |
xargs awk -v table="$TABLE" '
BEGIN {
  # The table: the places of each target and the targets it links.
  while ((getline row < table) > 0) {
    if (row ~ /^[ \t]*(#|$)/) continue
    split(row, halves, ":")
    n = split(halves[1], words, " ")
    for (i = 2; i <= n; ++i)
      if (words[i] != "-") owner[words[i]] = words[1]
    links[words[1]] = " " words[1] " " halves[2] " "
  }
  close(table)
  # The operating system: POSIX and Linux headers, and the C++ headers whose
  # purpose is the file system.
  osHeader = "^(unistd|dlfcn|fcntl|pwd|grp|dirent|signal|spawn|poll|pthread|sched|semaphore|termios|syslog|netdb|libgen|glob|ftw|fnmatch|utime|utmp|wordexp|link|execinfo|ifaddrs|mqueue|aio)\\.h$|^(sys|linux|netinet|arpa|asm|bits)/|^(filesystem|fstream|csignal)$"
  # The C library calls that reach files, processes or the environment.
  osCall = "(^|[^A-Za-z0-9_.>:])(std)?(::)?(fopen|freopen|tmpfile|tmpnam|popen|pclose|getenv|setenv|unsetenv|putenv|system|rename)[ \t]*\\(|std::remove[ \t]*\\([^,()]*(\\([^,()]*\\))?[^,()]*\\)"
  bad = 0
}
function report(message) {
  printf "%s:%d: %s\n", FILENAME, FNR, message
  bad = 1
}
# The target of a file: the one of the longest place that holds it, a place
# being a folder or a folder and a file stem.
function targetOf(path,   place, stem) {
  place = path
  stem = path
  sub(/\.[^.\/]*(\.in)?$/, "", stem)
  if (stem in owner) return owner[stem]
  while (sub(/\/[^\/]*$/, "", place))
    if (place in owner) return owner[place]
  return ""
}
FNR == 1 {
  target = targetOf(FILENAME)
  osLayer = (target == "quill_os" || target ~ /^(quill_qthost|vedra|vedra_screenshot)$/)
  if (target == "") report("no target of scripts/layers.txt holds this file")
}
/^[ \t]*\/\// { next }
/^[ \t]*#[ \t]*include[ \t]*</ {
  header = $0
  sub(/^[ \t]*#[ \t]*include[ \t]*</, "", header)
  sub(/>.*$/, "", header)
  if (header ~ /^Q[A-Za-z]*$|^Qt[A-Za-z]*\//) {
    if (FILENAME !~ /^host\/qt\//) report("Qt header <" header "> outside host/qt")
  } else if (header ~ /^sqlite3(ext)?\.h$/) {
    if (FILENAME !~ /^platform\/objsvc\/sqlite\//) report("SQLite header <" header "> outside platform/objsvc/sqlite")
  } else if (header ~ /^(libpq-fe|libpq-events|pg_config)\.h$/) {
    if (FILENAME !~ /^platform\/objsvc\/postgres\//) report("PostgreSQL header <" header "> outside platform/objsvc/postgres")
  } else if (header ~ osHeader) {
    if (!osLayer) report("operating-system header <" header "> outside platform/os")
  }
  next
}
/^[ \t]*#[ \t]*include[ \t]*"(platform|quill|host)\// {
  header = $0
  sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", header)
  sub(/".*$/, "", header)
  used = targetOf(header)
  if (target != "" && used != "" && index(links[target], " " used " ") == 0)
    report(target " does not link " used " and may not include \"" header "\"")
  next
}
!osLayer {
  line = $0
  sub(/\/\/.*$/, "", line)
  if (line ~ osCall) report("operating-system call outside platform/os: " line)
}
END { exit bad }
' || exit 1
