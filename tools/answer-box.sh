#!/usr/bin/env bash
# answer-box.sh BUILD TITLE KEY [TIMEOUT]: waits for a top-level window titled TITLE on the
# build's Xvfb display and presses KEY into it, as a user would, until the window is gone.
set -u
build=$1 title=$2 key=$3 timeout=${4:-60}
export DISPLAY=":$(cat "$build/xvfb.display")"
deadline=$((SECONDS + timeout))
seen=
while [ $SECONDS -lt $deadline ]; do
  ids=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1)
  if [ -n "$ids" ]; then
    seen=1
    xdotool windowfocus "$ids" 2>/dev/null || true
    xdotool key "$key" 2>/dev/null || true
  elif [ -n "$seen" ]; then
    exit 0
  fi
  sleep 0.3
done
[ -n "$seen" ] && exit 0
exit 1
