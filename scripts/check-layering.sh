#!/bin/sh
# Checks that no source file includes across the layering that
# docs/architecture.md states, and prints each offending include as
# "file:line: what is wrong". Usage: check-layering.sh [ROOT] (default: the
# repository). Exits 1 when anything is wrong, 0 otherwise.
set -eu
ROOT="${1:-$(dirname "$0")/..}"
cd "$ROOT"

folders=""
for f in platform host quill; do
  [ -d "$f" ] && folders="$folders $f"
done
[ -n "$folders" ] || { echo "check-layering: no platform/, host/ or quill/ under $ROOT" >&2; exit 2; }

# shellcheck disable=SC2086
find $folders -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) | LC_ALL=C sort |
xargs awk '
BEGIN {
  # What each platform folder may include besides itself, lowest layer first.
  uses["platform/base"] = ""
  uses["platform/os"] = ""
  uses["platform/seqcheck"] = ""
  uses["platform/objsvc"] = "platform/base platform/os"
  uses["platform/afx"] = "platform/base platform/os"
  uses["platform/edit"] = "platform/base platform/os platform/afx"
  uses["platform/corvo"] = "platform/base platform/os platform/objsvc platform/afx platform/edit"
  uses["platform/hostsvc"] = "platform/base platform/os platform/objsvc platform/afx platform/seqcheck"
  # The folders of the component, each above the ones it names; every one of them
  # may use the whole platform.
  uses["quill/resources"] = ""
  uses["quill/links"] = "quill/resources"
  uses["quill/document"] = "quill/resources quill/links quill/editing"
  uses["quill/editing"] = "quill/resources quill/links quill/document"
  uses["quill/controllers"] = "quill/resources quill/links quill/document quill/editing"
  uses["quill/workspace"] = "quill/resources quill/links quill/document quill/editing"
  uses["quill/component"] = "quill/resources quill/links quill/document quill/editing quill/controllers quill/workspace"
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
function layerOf(path,   parts, n) {
  n = split(path, parts, "/")
  return parts[1] "/" parts[2]
}
function mayUse(layer, target,   list, n, i) {
  if (target == layer) return 1
  n = split(uses[layer], list, " ")
  for (i = 1; i <= n; ++i)
    if (list[i] == target) return 1
  return 0
}
FNR == 1 { layer = layerOf(FILENAME); osLayer = (layer == "platform/os" || layer == "host/qt") }
/^[ \t]*\/\// { next }
/^[ \t]*#[ \t]*include[ \t]*</ {
  header = $0
  sub(/^[ \t]*#[ \t]*include[ \t]*</, "", header)
  sub(/>.*$/, "", header)
  if (header ~ /^Q[A-Za-z]*$|^Qt[A-Za-z]*\//) {
    if (layer != "host/qt") report("Qt header <" header "> outside host/qt")
  } else if (header ~ /^sqlite3(ext)?\.h$/) {
    if (FILENAME !~ /^platform\/objsvc\/sqlite\//) report("SQLite header <" header "> outside platform/objsvc/sqlite")
  } else if (header ~ /^(libpq-fe|libpq-events|pg_config)\.h$/) {
    if (FILENAME !~ /^platform\/objsvc\/postgres\//) report("PostgreSQL header <" header "> outside platform/objsvc/postgres")
  } else if (header ~ osHeader) {
    if (!osLayer) report("operating-system header <" header "> outside platform/os")
  }
  next
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
  header = $0
  sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", header)
  sub(/".*$/, "", header)
  target = layerOf(header)
  if (layer ~ /^platform\// && (target ~ /^quill\// || target ~ /^host\//))
    report("platform includes \"" header "\"")
  else if (layer ~ /^platform\// && target ~ /^platform\// && !mayUse(layer, target))
    report(layer " is below " target " and may not include \"" header "\"")
  else if (layer ~ /^quill\// && target ~ /^host\//)
    report("the component includes the host header \"" header "\"")
  else if (layer ~ /^quill\// && target ~ /^quill\// && !mayUse(layer, target))
    report(layer " is below " target " and may not include \"" header "\"")
  else if (layer == "host/ui" && target ~ /^quill\// && FILENAME ~ /^host\/ui\/EditorHost\./)
    next
  else if (layer == "host/ui" && (target ~ /^quill\// || target ~ /^host\/(cli|qt)$/))
    report("host/ui includes \"" header "\"")
  else if (layer == "host/qt" && (target ~ /^quill\// || target == "host/cli"))
    report("host/qt includes \"" header "\"")
  next
}
!osLayer {
  line = $0
  sub(/\/\/.*$/, "", line)
  if (line ~ osCall) report("operating-system call outside platform/os: " line)
}
END { exit bad }
'
