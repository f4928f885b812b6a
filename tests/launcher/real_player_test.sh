#!/usr/bin/env bash
# Ombrel beside the real Korvel.exe: a capture in a folder with spaces, BufStream ticked and
# Benchmark kept, Play; the launcher ends, and the player it started benchmarks that folder and
# writes its log there once its confirmation is answered.
# Usage: real_player_test.sh BUILD_FOLDER SOURCE_FOLDER
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
display=":$(cat "${RBQ_SESSION_DIR:-$build}/xvfb.display")"
work=$build/tests/launcher/real_player_run
captures="$work/my captures"
rm -rf "$work" && mkdir -p "$work/home"
ombrel=
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
windows_path() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }
cleanup() { if [ -n "$ombrel" ] && kill -0 "$ombrel" 2>/dev/null; then kill "$ombrel"; fi; }
trap cleanup EXIT

cp "$build/bin/Ombrel.exe" "$build/bin/Korvel.exe" "$work/home/"
RBQ_BUILD_DIR=$build "$source/tools/wine-run.sh" "$build/bin/write_large_capture.exe" "$(windows_path "$captures")" 1 \
  >/dev/null 2>&1 || fail "could not write the capture"

(cd "$captures" && exec env RBQ_BUILD_DIR="$build" "$source/tools/wine-run.sh" "$work/home/Ombrel.exe") \
  >"$work/ombrel.log" 2>&1 &
ombrel=$!
dialog=
for _ in $(seq 300); do
  dialog=$(DISPLAY=$display xdotool search --onlyvisible --name '^Playback Settings$' 2>/dev/null | head -n1)
  [ -n "$dialog" ] && break
  sleep 0.1
done
if [ -z "$dialog" ]; then
  fail "the settings dialog did not appear"
else
  DISPLAY=$display xdotool windowfocus --sync "$dialog"
  sleep 0.5
  DISPLAY=$display xdotool key --delay 80 alt+f alt+p
fi
code=none
for _ in $(seq 300); do
  if ! kill -0 "$ombrel" 2>/dev/null; then wait "$ombrel"; code=$?; break; fi
  sleep 0.1
done
ombrel=
[ "$code" = 0 ] || fail "Ombrel ended with exit code $code after Play, expected 0"

"$source/tools/answer-box.sh" "$build" "Finished loading" Return 60 || fail "the player's benchmark confirmation did not appear"
for _ in $(seq 300); do [ -s "$captures/benchmark.csv" ] && grep -q '^Totals' "$captures/benchmark.csv" && break; sleep 0.1; done
grep -q '^Totals' "$captures/benchmark.csv" 2>/dev/null || fail "the player wrote no benchmark log in the stream folder"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "launcher with the real player: all checks passed"
