#!/usr/bin/env bash
# The still picture that ends the sample, as the sample draws it and as Korvel replays its
# capture in demo mode, is identical pixel for pixel on the same screen.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$BUILD/e2e-fidelity.XXXXXX")
trap 'rm -rf "$work"' EXIT
args=(-frames 45 -still 75 -fps 30 -stillflag still.flag)

# The picture as the sample draws it, without capture.
make_game "$work/plain"
run_game "$work/plain" plain "${args[@]}" &
sample=$!
for _ in $(seq 300); do [ -e "$work/plain/still.flag" ] && break; sleep 0.05; done
[ -e "$work/plain/still.flag" ] || fail "the sample never reached its still picture"
sleep 0.5
screenshot_window Sample "$work/direct.rgb" || fail "no screenshot of the sample"
wait $sample || fail "the sample failed"

# The capture, then its replay at the recorded pace; some screenshot during the still stretch
# must equal the sample's picture.
make_game "$work/captured" captured
run_game "$work/captured" captured "${args[@]}" || fail "the sample failed under capture"
(cd "$work/captured" && run_wine "$bin/Korvel.exe" -path "$(windows_path "$work/captured")") &
korvel=$!
matched=
shots=0
while kill -0 $korvel 2>/dev/null; do
  screenshot_window Korvel "$work/replay.rgb" 2>/dev/null || { sleep 0.05; continue; }
  shots=$((shots + 1))
  if cmp -s "$work/direct.rgb" "$work/replay.rgb"; then matched=1; break; fi
  sleep 0.05
done
wait $korvel || fail "Korvel exited with an error"
[ -n "$matched" ] || fail "no replayed frame matched the sample's still picture ($shots screenshots)"
echo "fidelity: the replayed still picture equals the sample's, pixel for pixel"
