#!/usr/bin/env bash
# Runs one Windows program under Wine in the build's private prefix and display.
# Used as CMake's cross-compiling emulator, so every test goes through it.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${RBQ_BUILD_DIR:-$here/../build}" 2>/dev/null && pwd)
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ -z "${DISPLAY:-}" ] && [ -f "$build/xvfb.display" ]; then
  export DISPLAY=":$(cat "$build/xvfb.display")"
fi
exec wine "$@"
