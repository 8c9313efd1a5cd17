#!/bin/sh
# Installs what is missing, builds everything as RelWithDebInfo (./build) and
# as Release (./build-release), and runs every test on both builds; the tests
# include the layering check of docs/architecture.md.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh RelWithDebInfo
scripts/build.sh Release
ctest --test-dir build -j "$(nproc)" --output-on-failure --timeout 600
ctest --test-dir build-release -j "$(nproc)" --output-on-failure --timeout 600
