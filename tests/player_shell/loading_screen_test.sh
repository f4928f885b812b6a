#!/usr/bin/env bash
# Korvel's loading window on the real screen. While a large buffer stream is precached the
# window shows the picture, the overall bar and the stream's bar part-way, and Esc there ends
# Korvel with exit code 0 and no box. With all streams open and the benchmark confirmation up,
# a repaint shows both bars full.
# Usage: loading_screen_test.sh BUILD_FOLDER SOURCE_FOLDER
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
run="env RBQ_BUILD_DIR=$build $source/tools/wine-run.sh"
display=":$(cat "${RBQ_SESSION_DIR:-$build}/xvfb.display")"
picture=$source/player/resources/loading.png
work=$build/tests/player_shell/loading_screen_run
rm -rf "$work" && mkdir -p "$work"
korvel=
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
windows_path() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }
cleanup() {
  if [ -n "$korvel" ] && kill -0 "$korvel" 2>/dev/null; then kill -CONT "$korvel"; kill "$korvel"; fi
}
trap cleanup EXIT

convert "$picture" -crop 192x48+0+0 +repage "$work/reference_picture.png"
read -r screen_w screen_h < <(xwininfo -root -display "$display" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
win_x=$(((screen_w - 192) / 2))
win_y=$(((screen_h - 64) / 2))

# Measures the window in a screenshot: prints "DIFFERENT OVERALL STREAM", the number of pixels
# of the picture's rows 0-47 that differ from the picture, and the lengths of the two bars.
measure() {
  local shot=$work/shot.png
  xwd -root -display "$display" -silent | convert xwd:- -crop "192x64+$win_x+$win_y" +repage "$shot"
  convert "$shot" -crop 192x48+0+0 +repage "$work/shot_picture.png"
  local different
  different=$(compare -metric AE "$work/shot_picture.png" "$work/reference_picture.png" null: 2>&1)
  case $different in '' | *[!0-9]*) different=99999 ;; esac
  convert "$shot" txt:- | awk -v different="$different" '
    NR > 1 {
      split($1, at, /[,:]/); split($2, c, /[(),]/)
      x = at[1] + 0; y = at[2] + 0; r = c[2] + 0; g = c[3] + 0; b = c[4] + 0
      if (y == 50 && r >= 100 && g < 60 && b < 60) overall++
      if (y == 55 && g >= 100 && r < 60 && b < 60) stream++
    }
    END { printf "%d %d %d\n", different, overall, stream }'
}

# The picture is drawn texel for texel; the rounding of texel centres may move a few edges.
picture_shown() { [ "$1" -le 460 ]; }

# --- Part 1: during the precache of a 256 MiB buffer stream.
$run "$build/bin/write_large_capture.exe" "$(windows_path "$work/large")" 256 || fail "could not write the capture"
$run "$build/bin/Korvel.exe" -benchmark -path "$(windows_path "$work/large")" -cache bufstream=true \
  -maxcachesize 0x40000000 >"$work/stdout.txt" 2>&1 &
korvel=$!

# Let Korvel run in small steps and look at the window while it is stopped, until a frame shows
# the stream bar part-way.
seen=
for _ in $(seq 600); do
  sleep 0.02
  kill -STOP "$korvel" 2>/dev/null || break
  read -r different overall stream < <(measure)
  if picture_shown "$different" && [ "$stream" -ge 5 ] && [ "$stream" -le 175 ]; then
    seen="$different $overall $stream"
    break
  fi
  kill -CONT "$korvel"
done

if [ -z "$seen" ]; then
  fail "no frame of the loading window showed the picture and a part-way stream bar"
else
  read -r different overall stream <<<"$seen"
  echo "during precache: $different pixels off the picture, overall bar $overall, stream bar $stream"
  cp "$work/shot.png" "$work/during_precache.png"
  # The buffer stream is the second: its part of the overall bar starts at 60 pixels.
  expected=$((60 + stream / 3))
  if [ "$overall" -lt $((expected - 2)) ] || [ "$overall" -gt $((expected + 2)) ]; then
    fail "overall bar $overall pixels, expected about $expected for a stream bar of $stream"
  fi
  # Esc, pressed on the window while the precache is still under way.
  DISPLAY=$display xdotool mousemove $((win_x + 96)) $((win_y + 32)) key Escape
  kill -CONT "$korvel"
fi

code=
for _ in $(seq 300); do
  if ! kill -0 "$korvel" 2>/dev/null; then wait "$korvel"; code=$?; break; fi
  sleep 0.1
done
if [ -z "$code" ]; then
  fail "Korvel did not end after Esc during the precache"
elif [ "$code" -ne 0 ]; then
  fail "Esc during the precache ended Korvel with exit code $code, expected 0"
fi
if [ -e "$work/large/benchmark.csv" ]; then fail "a benchmark log was written although loading was stopped"; fi
korvel=
rm -rf "$work/large"

# --- Part 2: all streams open, the confirmation up; moving the box away repaints the window.
$run "$build/bin/write_large_capture.exe" "$(windows_path "$work/small")" 1 || fail "could not write the capture"
$run "$build/bin/Korvel.exe" -benchmark -path "$(windows_path "$work/small")" >"$work/stdout.txt" 2>&1 &
korvel=$!
box=
for _ in $(seq 300); do
  box=$(DISPLAY=$display xdotool search --onlyvisible --name '^Finished loading$' 2>/dev/null | head -n1)
  [ -n "$box" ] && break
  sleep 0.1
done
if [ -z "$box" ]; then
  fail "the benchmark confirmation did not appear"
else
  # Moved again before each look: Wine may still place the box (centred) after it is found.
  full=
  for _ in $(seq 100); do
    DISPLAY=$display xdotool windowmove "$box" 0 0 2>/dev/null
    sleep 0.1
    read -r different overall stream < <(measure)
    if picture_shown "$different" && [ "$overall" -ge 179 ] && [ "$stream" -ge 179 ]; then
      full="$different $overall $stream"
      break
    fi
  done
  if [ -z "$full" ]; then
    fail "with all streams open the window did not show the picture and two full bars (last: $different $overall $stream)"
  else
    echo "all open: $full"
  fi
  # Enter on the box starts the benchmark; the capture plays to its end.
  "$source/tools/answer-box.sh" "$build" "Finished loading" Return 30 || fail "the benchmark confirmation could not be answered"
fi
code=
for _ in $(seq 300); do
  if ! kill -0 "$korvel" 2>/dev/null; then wait "$korvel"; code=$?; break; fi
  sleep 0.1
done
if [ "${code:-none}" != 0 ]; then fail "the benchmark ended with exit code ${code:-none}, expected 0"; fi
if [ ! -s "$work/small/benchmark.csv" ]; then fail "the benchmark wrote no log"; fi
korvel=

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "loading screen: all checks passed"
