#!/bin/sh
# Installs the Debian packages that building and testing Quill need.
# Safe to run again: it asks apt only for what is missing.
set -eu

PACKAGES="cmake g++ ninja-build pkg-config libsqlite3-dev sqlite3 libpcre2-dev \
nlohmann-json3-dev googletest libgtest-dev libgmock-dev libbenchmark-dev \
qt6-base-dev ccache clang clang-tidy libclang-rt-14-dev libpq-dev postgresql \
xvfb xauth xdotool libqscintilla2-qt6-dev"

missing=""
for p in $PACKAGES; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q $missing
