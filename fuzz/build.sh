#!/usr/bin/env bash
# Builds the fuzz targets in build-fuzz/: clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, every library static and instrumented for coverage. Separate
# from the normal g++ build, which never needs clang.
#   fuzz/build.sh [target...]   (default: every fuzz target)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup

build=build-fuzz
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
[ -f "$build/CMakeCache.txt" ] && generator=()
CC=clang CXX=clang++ cmake -S . -B "$build" "${generator[@]}" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
  -DBRV_FUZZ=ON -DBRV_SANITIZE=ON -DBRV_STATIC_LIBS=ON \
  -DBRV_BUILD_TESTS=OFF -DBRV_BUILD_BENCH=OFF >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*Fuzz.cpp; do
    stem=$(basename "$source" .cpp)
    targets+=("fuzz_${stem%Fuzz}")
  done
fi
cmake --build "$build" --parallel "${BRV_BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"
