#!/usr/bin/env bash
# answer-box.sh BUILD TITLE KEY [TIMEOUT]: waits for a top-level window titled TITLE on the
# build's Xvfb display (RBQ_SESSION_DIR's in a session of its own) and presses KEY into it as a
# user would (without a window manager the keyboard follows the pointer, so the box is moved
# under it first), until the box is gone.
set -u
build=$1 title=$2 key=$3 timeout=${4:-60}
export DISPLAY=":$(cat "${RBQ_SESSION_DIR:-$build}/xvfb.display")"
deadline=$((SECONDS + timeout))
seen=
while [ $SECONDS -lt $deadline ]; do
  box=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1)
  if [ -n "$box" ]; then
    seen=1
    xdotool windowmove "$box" 0 0 2>/dev/null || true
    xdotool mousemove 20 20 key "$key" 2>/dev/null || true
    sleep 0.5
  elif [ -n "$seen" ]; then
    exit 0
  else
    sleep 0.2
  fi
done
[ -n "$seen" ]
