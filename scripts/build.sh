#!/bin/sh
# Configures and builds Quill with every core: RelWithDebInfo in ./build, or
# the build type given: Release in ./build-release (warnings as errors, so
# that the project stays free of them), Sanitize in ./build-san
# (clang, RelWithDebInfo with AddressSanitizer and UndefinedBehaviorSanitizer,
# the fuzz targets included, no benchmarks).
# Usage: build.sh [RelWithDebInfo|Release|Sanitize]
set -eu
cd "$(dirname "$0")/.."
TYPE="${1:-RelWithDebInfo}"
GENERATOR=""
command -v ninja >/dev/null 2>&1 && GENERATOR="-G Ninja"
case "$TYPE" in
RelWithDebInfo) DIR=build; OPTIONS="" ;;
Sanitize)
  DIR=build-san
  TYPE=RelWithDebInfo
  OPTIONS="-DQUILL_SANITIZE=ON -DQUILL_FUZZ=ON -DQUILL_BUILD_BENCH=OFF"
  export CC=clang CXX=clang++
  ;;
Release) DIR=build-release; OPTIONS="-DQUILL_WERROR=ON" ;;
*) DIR="build-$(echo "$TYPE" | tr 'A-Z' 'a-z')"; OPTIONS="" ;;
esac
# shellcheck disable=SC2086
cmake -S . -B "$DIR" $GENERATOR -DCMAKE_BUILD_TYPE="$TYPE" $OPTIONS >/dev/null
cmake --build "$DIR" -j "$(nproc)"
