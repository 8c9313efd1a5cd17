#!/bin/sh
# Installs what is missing, builds everything as RelWithDebInfo (./build), as
# Release (./build-release) and with AddressSanitizer and
# UndefinedBehaviorSanitizer (./build-san), runs every test on each build (the
# tests include the layering check of docs/architecture.md), then runs each
# fuzz target for a bounded time.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh RelWithDebInfo
scripts/build.sh Release
ctest --test-dir build -j "$(nproc)" --output-on-failure --timeout 600
ctest --test-dir build-release -j "$(nproc)" --output-on-failure --timeout 600
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_SANITIZE=ON -DQUILL_BUILD_BENCH=OFF >/dev/null
cmake --build build-san -j "$(nproc)"
ctest --test-dir build-san -j "$(nproc)" --output-on-failure --timeout 600
FUZZ_SECONDS="${FUZZ_SECONDS:-15}" bash scripts/fuzz.sh
