#!/usr/bin/env bash
# Installs what the build needs, builds everything with warnings as errors and runs every test;
# then builds the suite once more with AddressSanitizer and UndefinedBehaviorSanitizer (in
# build-asan) and runs it again, so that a memory error or undefined behaviour fails too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHUMPYARD_WERROR=ON
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHUMPYARD_WERROR=ON -DTHUMPYARD_SANITIZE=ON \
  -DTHUMPYARD_BENCH=OFF
cmake --build build-asan -j"$(nproc)"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
