#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz and
# runs each for SECONDS (default 60), starting from its seed corpus in fuzz/corpus/<target>.
# Inputs found on the way gather in build-fuzz/corpus/<target>; an input that crashes a target
# is kept in build-fuzz/findings/<target>/ and the script stops with its status.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]   targets: save_record text_cipher config ui_script
#                                                crosspromo_answer png
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(save_record text_cipher config ui_script crosspromo_answer png); fi

bash scripts/setup.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTHUMPYARD_FUZZ=ON -DTHUMPYARD_TESTS=OFF -DTHUMPYARD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

for target in "${targets[@]}"; do
  work="build-fuzz/corpus/$target"
  findings="build-fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  echo "fuzz: $target for $seconds s"
  # -timeout: an input that takes more than 10 s is a finding too (a decoder that hangs).
  "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" "fuzz/corpus/$target"
done
