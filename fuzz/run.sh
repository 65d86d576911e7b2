#!/usr/bin/env bash
# Builds the numeric input's fuzz target with clang and runs it.
#   bash fuzz/run.sh [SECONDS]     (default 60)
# Not part of the tests: a finding stops the run with the failing input saved
# in the build directory.
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
build=${FUZZ_BUILD_DIR:-$here/../build-fuzz}

if ! command -v clang++ >/dev/null || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq clang libclang-rt-14-dev zlib1g-dev cmake ninja-build console-data >/dev/null
fi

CXX=clang++ cmake -S "$here" -B "$build" -G Ninja >/dev/null
ninja -C "$build" number_entry_fuzz

corpus=$build/corpus
mkdir -p "$corpus"
if [ -z "$(ls -A "$corpus")" ]; then
  # Prompt position (two bytes), then keys.
  i=0
  for seed in '24' '1.5E3' '&H1F' '&O17' '"24"' '3.4E38' '1.4E-45' '123.45678' '0.000000000000000000000000000000000000000000001'; do
    printf '\x05\x00%s' "$seed" > "$corpus/seed$i"; i=$((i + 1))
  done
  printf '\x1c\x45123456789\x08x9' > "$corpus/seed_wrap"
fi

cd "$build"
./number_entry_fuzz -max_total_time="$seconds" -max_len=400 -dict="$here/entry.dict" -print_final_stats=1 "$corpus"
