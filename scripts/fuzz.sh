#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each one over a copy of
# its seed corpus in fuzz/corpus/ for a bounded time. With FUZZ_BUILD set to a
# sanitized build that already holds them (scripts/build.sh Sanitize makes
# build-san), the targets are taken from there instead.
#
#   scripts/fuzz.sh              each target for 20 seconds
#   FUZZ_SECONDS=600 scripts/fuzz.sh   each target for ten minutes
#   scripts/fuzz.sh archive_fuzz       one target only
#
# A finding stops the run with status 1 and leaves the input that shows it
# in build-fuzz/findings/ (or the findings folder of FUZZ_BUILD).
set -euo pipefail

cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-20}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(stored_text_fuzz archive_fuzz message_line_fuzz status_text_fuzz lsp_fuzz sequence_fuzz)
fi

build="${FUZZ_BUILD:-build-fuzz}"
if [ -z "${FUZZ_BUILD:-}" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILL_FUZZ=ON -DQUILL_BUILD_TESTS=OFF -DQUILL_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

mkdir -p "$build"/findings
for target in "${targets[@]}"; do
  corpus="$build/corpus/${target%_fuzz}"
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"${target%_fuzz}"/* "$corpus"/
  echo "fuzzing $target for ${seconds}s"
  "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=0 \
    -artifact_prefix="$build/findings/${target}-" "$corpus" 2>&1 | tail -n 3
  status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ]; then
    echo "$target found a fault (status $status); see $build/findings/" >&2
    exit 1
  fi
done
