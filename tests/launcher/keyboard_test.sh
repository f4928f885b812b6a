#!/usr/bin/env bash
# Ombrel driven with real keys on the Xvfb screen: the mnemonics of the settings dialog, a
# folder chosen by typing a stream file's path into the Open dialog, Play, and Esc.
# Usage: keyboard_test.sh BUILD_FOLDER SOURCE_FOLDER
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
display=":$(cat "${RBQ_SESSION_DIR:-$build}/xvfb.display")"
work=$build/tests/launcher/keyboard_run
rm -rf "$work" && mkdir -p "$work/home" "$work/first captures" "$work/other run"
ombrel=
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Computed here: a winepath run would start Wine's desktop without the display when no Wine
# process is running yet, and every window of the session would fail after it.
windows_path() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }
cleanup() {
  touch "$work/home/korvel_release.txt"
  if [ -n "$ombrel" ] && kill -0 "$ombrel" 2>/dev/null; then kill "$ombrel"; fi
}
trap cleanup EXIT

# wait_window TITLE: the id of the window with that title, after waiting for it to appear.
wait_window() {
  local id=
  for _ in $(seq 300); do
    id=$(DISPLAY=$display xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  echo "$id"
}
keys() { DISPLAY=$display xdotool key --delay 80 "$@"; }
# focus WINDOW: gives it the keyboard, and lets Wine finish what a new or newly focused window
# does before keys arrive (a dialog sets its own focus control after it is mapped).
focus() { DISPLAY=$display xdotool windowfocus --sync "$1"; sleep 0.5; }
# wait_exit PID: sets code to the exit code of the process, or "none" when it did not end.
wait_exit() {
  code=none
  for _ in $(seq 300); do
    if ! kill -0 "$1" 2>/dev/null; then wait "$1"; code=$?; return; fi
    sleep 0.1
  done
}

cp "$build/bin/Ombrel.exe" "$work/home/"
cp "$build/bin/launcher_korvel_standin.exe" "$work/home/Korvel.exe"
truncate -s 4096 "$work/first captures/comstream.rbq" "$work/first captures/bufstream.rbq" "$work/first captures/texstream.rbq"
truncate -s 3000 "$work/other run/comstream.rbq"
truncate -s 5000 "$work/other run/bufstream.rbq"
truncate -s $((2 * 1048576)) "$work/other run/texstream.rbq"
other=$(windows_path "$work/other run")

# --- Demo and BufStream by mnemonic; Browse to another folder, which sets the ticks anew but
# keeps the mode; then TexStream on, ComStream off and on again, Play.
(cd "$work/first captures" && exec env RBQ_BUILD_DIR="$build" "$source/tools/wine-run.sh" "$work/home/Ombrel.exe") \
  >>"$work/ombrel.log" 2>&1 &
ombrel=$!
dialog=$(wait_window "Playback Settings")
if [ -z "$dialog" ]; then
  fail "the settings dialog did not appear; visible windows: $(DISPLAY=$display xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'); running: $(kill -0 $ombrel 2>/dev/null && echo yes || echo no)"
else
  focus "$dialog"
  keys alt+d alt+f alt+b
  open=$(wait_window "Open")
  if [ -z "$open" ]; then
    fail "Browse did not open the Open dialog"
  else
    focus "$open"
    # The name box starts with comstream.rbq: replace it with the buffer stream of the other run.
    keys End shift+Home BackSpace
    DISPLAY=$display xdotool type --delay 20 "$other\\bufstream.rbq"
    keys Return
    for _ in $(seq 100); do
      DISPLAY=$display xdotool search --onlyvisible --name '^Open$' >/dev/null 2>&1 || break
      sleep 0.1
    done
    focus "$dialog"
    keys alt+t alt+c alt+c alt+p
  fi
fi
wait_exit "$ombrel"
[ "$code" = 0 ] || fail "Ombrel ended with exit code $code after Play, expected 0"
ombrel=
report=$work/home/korvel_started.txt
for _ in $(seq 100); do [ -s "$report" ] && break; sleep 0.1; done
expected=$(printf '%s\n' Korvel.exe -path "$other" -cache comstream=true -cache bufstream=false \
  -cache texstream=true -maxcachesize $((3000 + 2 * 1048576 + 1)))
if [ ! -s "$report" ]; then
  fail "Play started no player"
else
  actual=$(tail -n +3 "$report" | tr -d '\r')
  [ "$actual" = "$expected" ] || fail "the player got the arguments
$actual
expected
$expected"
  [ -e "$work/home/korvel_ended.txt" ] && fail "the launcher waited for its player to end"
fi
touch "$work/home/korvel_release.txt"
for _ in $(seq 100); do [ -e "$work/home/korvel_ended.txt" ] && break; sleep 0.1; done
rm -f "$report" "$work/home/korvel_release.txt" "$work/home/korvel_ended.txt"

# --- Esc: the launcher ends and starts nothing.
(cd "$work/first captures" && exec env RBQ_BUILD_DIR="$build" "$source/tools/wine-run.sh" "$work/home/Ombrel.exe") \
  >>"$work/ombrel.log" 2>&1 &
ombrel=$!
dialog=$(wait_window "Playback Settings")
if [ -z "$dialog" ]; then
  fail "the settings dialog did not appear the second time"
else
  focus "$dialog"
  keys Escape
fi
wait_exit "$ombrel"
[ "$code" = 0 ] || fail "Ombrel ended with exit code $code after Esc, expected 0"
ombrel=
sleep 0.5
[ -e "$report" ] && fail "Esc started a player"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "launcher keyboard: all checks passed"
