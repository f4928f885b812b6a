#!/usr/bin/env bash
# Sets up, builds and runs every test under Wine with a private display and prefix.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
"$top/tools/setup.sh"
cmake --build "$build" -j"$(nproc)"
"$top/tools/wine-session.sh" start "$build"
# Tests in sessions of their own stop them themselves; these are for a test that was killed.
stop_all() {
  "$top/tools/wine-session.sh" stop "$build"
  for s in "$build"/sessions/*/; do [ -d "$s" ] && "$top/tools/wine-session.sh" stop "$s"; done
  return 0
}
trap stop_all EXIT
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
