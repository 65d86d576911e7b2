#!/usr/bin/env bash
# Runs the whole routine for every whole Z from 1 to 120 and p' from 1 to 12
# with three y1 each, and for extreme inputs, every dialog answered Yes, built
# with AddressSanitizer and UndefinedBehaviorSanitizer and every pixel access
# checked. Writes bench/input-sweep.md (the report) and build-asan/input-sweep.csv
# (every run). About a minute on 8 processors. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWINDING_SANITIZE=address >/dev/null
cmake --build build-asan --target input_sweep >/dev/null
export ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build-asan/tests/input_sweep bench/input-sweep.md build-asan/input-sweep.csv
