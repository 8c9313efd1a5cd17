#!/bin/sh
# Installs what is missing, builds everything as RelWithDebInfo (./build), as
# Release (./build-release) and with AddressSanitizer and
# UndefinedBehaviorSanitizer (./build-san, with clang, so that the same build
# also holds the fuzz targets), runs every test on each build (the tests
# include the layering check of docs/architecture.md), then runs each fuzz
# target of the sanitized build for a bounded time. Prints how long each stage
# took at the end.
set -eu
cd "$(dirname "$0")/.."

STAGES=""
stage() {
  name="$1"
  shift
  start=$(date +%s)
  "$@"
  STAGES="$STAGES$(printf '%-28s %5ss' "$name" $(($(date +%s) - start)))
"
}

run_tests() {
  ctest --test-dir "$1" -j "$(nproc)" --output-on-failure --timeout 600
}

stage "set-up" scripts/setup.sh
stage "build RelWithDebInfo" scripts/build.sh RelWithDebInfo
stage "tests RelWithDebInfo" run_tests build
stage "build Release" scripts/build.sh Release
stage "tests Release" run_tests build-release
stage "build sanitized" scripts/build.sh Sanitize
stage "tests sanitized" run_tests build-san
stage "fuzz" env FUZZ_SECONDS="${FUZZ_SECONDS:-15}" FUZZ_BUILD=build-san bash scripts/fuzz.sh

printf '\nstage                        time\n%s' "$STAGES"
