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
RUNNING=""
# The times are printed however the run ends; a stage that failed is named.
trap 'printf "\nstage                        time\n%s%s" "$STAGES" "${RUNNING:+$RUNNING failed
}"' EXIT
stage() {
  RUNNING="$1"
  shift
  start=$(date +%s)
  "$@"
  STAGES="$STAGES$(printf '%-28s %5ss' "$RUNNING" $(($(date +%s) - start)))
"
  RUNNING=""
}

# The real-window and real-client tests (label "window") and the naming check
# (label "lint") run once, in the first build; the other builds run
# everything else.
run_tests() {
  dir="$1"
  shift
  ctest --test-dir "$dir" -j "$(nproc)" --output-on-failure --timeout 600 "$@"
}

stage "set-up" scripts/setup.sh
stage "build RelWithDebInfo" scripts/build.sh RelWithDebInfo
stage "tests RelWithDebInfo" run_tests build
stage "build Release" scripts/build.sh Release
stage "tests Release" run_tests build-release -LE "window|lint"
stage "build sanitized" scripts/build.sh Sanitize
stage "tests sanitized" run_tests build-san -LE "window|lint"
stage "fuzz" env FUZZ_SECONDS="${FUZZ_SECONDS:-15}" FUZZ_BUILD=build-san bash scripts/fuzz.sh
