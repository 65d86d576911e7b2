#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while, then prints
# their figures as a table.
#   bash fuzz/run.sh [SECONDS [TARGET...]]     (default 60 seconds, every target)
# Targets: number_entry_fuzz (numeric input), number_text_fuzz (number text),
# lines_fuzz (lines and circles), routine_fuzz (the whole routine from any Z,
# p' and y1). With FUZZ_ALL_FLOATS=1 the number text of
# every one of the 2^32 float bit patterns is checked too (number_text_all,
# a few minutes on 8 cores).
# Not part of the tests: a finding stops that target with the failing input
# saved in the build directory, and the script exits with 1.
set -euo pipefail
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(number_entry_fuzz number_text_fuzz lines_fuzz routine_fuzz)
here=$(cd "$(dirname "$0")" && pwd)
build=${FUZZ_BUILD_DIR:-$here/../build-fuzz}

if ! command -v clang++ >/dev/null || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq clang libclang-rt-14-dev zlib1g-dev cmake ninja-build console-data >/dev/null
fi

CXX=clang++ cmake -S "$here" -B "$build" -G Ninja >/dev/null
ninja -C "$build" "${targets[@]}" $([ "${FUZZ_ALL_FLOATS:-0}" = 1 ] && echo number_text_all)
cd "$build"

seed_number_entry() {
  # Prompt position (two bytes), then keys.
  local i=0
  for seed in '24' '1.5E3' '&H1F' '&O17' '"24"' '3.4E38' '1.4E-45' '123.45678' '0.000000000000000000000000000000000000000000001'; do
    printf '\x05\x00%s' "$seed" > "$1/seed$i"; i=$((i + 1))
  done
  printf '\x1c\x45123456789\x08x9' > "$1/seed_wrap"
}

seed_number_text() {
  # Float bits, little-endian: 1, 0.1, 0.0001, 1234567, 12345678, the largest
  # and smallest values, -0.25, an infinity and a NaN.
  local i=0
  for bits in '\x00\x00\x80\x3f' '\xcd\xcc\xcc\x3d' '\x17\xb7\xd1\x38' '\x38\xb4\x96\x49' '\x4e\x61\x3c\x4b' \
              '\xff\xff\x7f\x7f' '\x01\x00\x00\x00' '\x00\x00\x80\xbe' '\x00\x00\x80\x7f' '\x00\x00\xc0\x7f'; do
    printf "$bits" > "$1/seed$i"; i=$((i + 1))
  done
}

seed_routine() {
  # Z, p' and y1 as float bits, little-endian: 24 4 5, 48 4 10, 30 4 4, 24 50 5,
  # 6 4 3, 120 12 10, 42 1 21.
  local i=0
  for bits in '\x00\x00\xc0\x41\x00\x00\x80\x40\x00\x00\xa0\x40' '\x00\x00\x40\x42\x00\x00\x80\x40\x00\x00\x20\x41' \
              '\x00\x00\xf0\x41\x00\x00\x80\x40\x00\x00\x80\x40' '\x00\x00\xc0\x41\x00\x00\x48\x42\x00\x00\xa0\x40' \
              '\x00\x00\xc0\x40\x00\x00\x80\x40\x00\x00\x40\x40' '\x00\x00\xf0\x42\x00\x00\x40\x41\x00\x00\x20\x41' \
              '\x00\x00\x28\x42\x00\x00\x80\x3f\x00\x00\xa8\x41'; do
    printf "$bits" > "$1/seed$i"; i=$((i + 1))
  done
}

declare -A max_len=([number_entry_fuzz]=400 [number_text_fuzz]=64 [lines_fuzz]=512 [routine_fuzz]=12)
declare -A options=([number_entry_fuzz]="-dict=$here/entry.dict")
failed=0
summary=()
for target in "${targets[@]}"; do
  # The numeric input keeps its corpus where it always had it.
  corpus=$build/corpus
  [ "$target" = number_entry_fuzz ] || corpus=$build/corpus-${target%_fuzz}
  mkdir -p "$corpus"
  if [ -z "$(ls -A "$corpus")" ]; then
    case $target in
      number_entry_fuzz) seed_number_entry "$corpus" ;;
      number_text_fuzz) seed_number_text "$corpus" ;;
      routine_fuzz) seed_routine "$corpus" ;;
    esac
  fi
  echo "== $target for $seconds s"
  log=$build/$target.log
  rc=0
  # shellcheck disable=SC2086
  ./"$target" -max_total_time="$seconds" -max_len="${max_len[$target]}" ${options[$target]:-} \
    -print_final_stats=1 "$corpus" > "$log" 2>&1 || rc=$?
  stat() { grep -m1 "^stat::$1:" "$log" | awk '{print $2}'; }
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | awk '{print $2}')
  outcome=clean
  if [ "$rc" -ne 0 ]; then outcome="FINDING (see $log)"; failed=1; fi
  summary+=("$(printf '| %s | %s s | %s | %s | %s | %s | %s MB | %s |' "$target" "$seconds" \
    "$(stat number_of_executed_units)" "$(stat average_exec_per_sec)" "${coverage:-?}" \
    "$(ls "$corpus" | wc -l)" "$(stat peak_rss_mb)" "$outcome")")
done

if [ "${FUZZ_ALL_FLOATS:-0}" = 1 ]; then
  echo "== number_text_all"
  ./number_text_all | tee "$build/number_text_all.log" || failed=1
fi

echo
echo "| target | time | runs | runs/s | coverage | corpus | peak memory | outcome |"
echo "|---|---|---|---|---|---|---|---|"
printf '%s\n' "${summary[@]}"
exit "$failed"
