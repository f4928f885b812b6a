#!/usr/bin/env bash
# Sets up, builds and runs every test under Wine with a private display and prefix.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
"$top/tools/setup.sh"
cmake --build "$build" -j"$(nproc)"
"$top/tools/wine-session.sh" start "$build"
trap '"$top/tools/wine-session.sh" stop "$build"' EXIT
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
