#!/usr/bin/env bash
# own-session.sh SESSION COMMAND [ARGS...]: runs COMMAND with an Xvfb display and a Wine prefix
# (so a wineserver) of its own, kept in the folder SESSION, started before and stopped after it.
# COMMAND and what it starts find them through RBQ_SESSION_DIR (tools/wine-run.sh, answer-box.sh).
# For tests that send keys or read the screen: without a window manager the keyboard follows
# the pointer, Wine keeps one key state per desktop and rewrites it whenever one of its windows
# gains the X focus, and every test's windows open near the top-left corner, so on a shared
# display another test's window takes keys, erases key presses and covers pictures.
set -u
here=$(cd "$(dirname "$0")" && pwd)
session=${1:?session folder}
shift
mkdir -p "$session"
session=$(cd "$session" && pwd)
"$here/wine-session.sh" start "$session" || exit 1
trap '"$here/wine-session.sh" stop "$session"' EXIT
RBQ_SESSION_DIR=$session "$@"
