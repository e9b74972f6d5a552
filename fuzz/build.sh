#!/usr/bin/env bash
# Builds the fuzz targets in build-asan/, the clang build of the sanitizer tests: libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, every source instrumented for coverage
# (scripts/configure asan). Separate from the normal g++ build, which never needs clang.
#   fuzz/build.sh [target...]   (default: every fuzz target)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup

build=$(scripts/configure asan)

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*Fuzz.cpp; do
    stem=$(basename "$source" .cpp)
    targets+=("fuzz_${stem%Fuzz}")
  done
fi
cmake --build "$build" --parallel "${BRV_BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"
