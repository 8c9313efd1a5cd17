#!/bin/sh
# Configures and builds Quill with every core: RelWithDebInfo in ./build, or
# the build type given (Release builds in ./build-release).
# Usage: build.sh [RelWithDebInfo|Release]
set -eu
cd "$(dirname "$0")/.."
TYPE="${1:-RelWithDebInfo}"
DIR=build
[ "$TYPE" = RelWithDebInfo ] || DIR="build-$(echo "$TYPE" | tr 'A-Z' 'a-z')"
GENERATOR=""
command -v ninja >/dev/null 2>&1 && GENERATOR="-G Ninja"
# shellcheck disable=SC2086
cmake -S . -B "$DIR" $GENERATOR -DCMAKE_BUILD_TYPE="$TYPE" >/dev/null
cmake --build "$DIR" -j "$(nproc)"
