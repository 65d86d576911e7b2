#!/usr/bin/env bash
# Builds the program and starts it in a window on the current X display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DWINDING_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build build --target winding-scheme
if [ -z "${DISPLAY:-}" ]; then
  echo "winding-scheme: no X display to open the window on (set DISPLAY, or run it under Xvfb)" >&2
  exit 1
fi
exec build/winding-scheme "$@"
