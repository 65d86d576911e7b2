#!/usr/bin/env bash
# Builds everything and runs every test; then builds the in-process tests again
# under AddressSanitizer with UndefinedBehaviorSanitizer (build-asan) and under
# ThreadSanitizer (build-tsan) and runs them there too. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
(cd build && ctest --output-on-failure -j "$(nproc)")

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
for sanitizer in address thread; do
  dir=build-${sanitizer:0:1}san
  echo "== unit tests under the ${sanitizer} sanitizer"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWINDING_SANITIZE="$sanitizer" >/dev/null
  cmake --build "$dir" --target unit_tests
  (cd "$dir" && ctest --output-on-failure -L unit -j "$(nproc)")
done
