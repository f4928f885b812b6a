#!/usr/bin/env bash
# Runs one Windows program under Wine in the build's private prefix and display, or in those of
# the session folder RBQ_SESSION_DIR when a test runs in a session of its own (own-session.sh).
# Used as CMake's cross-compiling emulator, so every test goes through it.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${RBQ_BUILD_DIR:-$here/../build}" 2>/dev/null && pwd)
if [ -n "${RBQ_SESSION_DIR:-}" ]; then
  export WINEPREFIX=$RBQ_SESSION_DIR/wineprefix DISPLAY=":$(cat "$RBQ_SESSION_DIR/xvfb.display")"
else
  export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
  if [ -z "${DISPLAY:-}" ] && [ -f "$build/xvfb.display" ]; then
    export DISPLAY=":$(cat "$build/xvfb.display")"
  fi
fi
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"
