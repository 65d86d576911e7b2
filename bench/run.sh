#!/usr/bin/env bash
# Builds the program and prints its figures as a table: start-up time, processor
# time at rest, one whole drawing, memory. Runs the program in an Xvfb of its
# own; takes about two minutes. Not part of the tests.
#   bash bench/run.sh [REST_SECONDS]     (default 10: the span of each at-rest measure)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target winding-scheme bench_figures >/dev/null
echo "machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
build/tests/e2e/bench_figures build/winding-scheme "${1:-10}"
