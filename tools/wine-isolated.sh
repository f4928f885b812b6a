#!/usr/bin/env bash
# Runs one Windows program under Wine with a display and a prefix (so a wineserver) of its own
# in SESSION, started before and stopped after it. For tests that send keys: Wine keeps one
# keyboard state per desktop and rewrites it whenever any of its windows gains the X focus, so
# a key held by one program can be lost to another program's window coming up beside it.
# Usage: wine-isolated.sh SESSION PROGRAM [ARGS...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
session=${1:?session folder}
shift
mkdir -p "$session"
"$here/wine-session.sh" start "$session" || exit 1
trap '"$here/wine-session.sh" stop "$session"' EXIT
DISPLAY=":$(cat "$session/xvfb.display")" WINEPREFIX="$session/wineprefix" RBQ_BUILD_DIR="$session" \
  "$here/wine-run.sh" "$@"
