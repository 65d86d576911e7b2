#!/usr/bin/env bash
# Builds everything and runs every test; then builds and runs every test again
# under AddressSanitizer with UndefinedBehaviorSanitizer (build-asan), and the
# in-process tests under ThreadSanitizer (build-tsan; the window's graphics
# library is not built for it). Any finding fails, and so does any compiler warning.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
strict=(-DBUILD_TESTING=ON -DWINDING_WARNINGS_AS_ERRORS=ON)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${strict[@]}" >/dev/null
cmake --build build
(cd build && ctest --output-on-failure -j "$(nproc)")

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
echo "== every test under the address and undefined behaviour sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWINDING_SANITIZE=address "${strict[@]}" >/dev/null
cmake --build build-asan
# The speed keys test measures waits against the clock: it runs in the plain build only.
(cd build-asan && ctest --output-on-failure -j "$(nproc)" -E '^SpeedKeysTest')

echo "== in-process tests under the thread sanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWINDING_SANITIZE=thread "${strict[@]}" >/dev/null
cmake --build build-tsan --target unit_tests
(cd build-tsan && ctest --output-on-failure -L unit -j "$(nproc)")
