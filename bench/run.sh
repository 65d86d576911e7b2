#!/usr/bin/env bash
# Builds the program and prints its figures as a table, each next to a bare
# freeglut window measured in the same run: start-up time, processor time and
# wake-ups at rest in every state that waits for the user, memory over a whole
# drawing, the smallest address-space limit under which it starts. Runs every
# process in an Xvfb of its own; takes about five minutes.
# Not part of the tests.
#   bash bench/run.sh [REST_SECONDS] [PROGRAM]   (default 20: the span of each at-rest measure;
#                                                 PROGRAM: another build of the program to measure)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target winding-scheme bare_window bench_figures >/dev/null
echo "machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
build/bench/bench_figures "${2:-build/winding-scheme}" build/bench/bare_window "${1:-20}"
