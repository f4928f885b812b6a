#!/usr/bin/env bash
# Prints what capture and replay cost on the sample program, unpaced:
# - the sample's median and 99th-percentile frame time without and with capture, and their ratio;
# - the same for the sample raising and handling 40 exceptions a frame (-exceptions 8), which
#   the capture must not make slower than it makes the plain sample;
# - the three stream sizes and the bytes captured per frame;
# - Korvel's benchmark frame rate against the sample's own;
# - Drimmon's lines per second.
# Usage: bash tools/bench/capture_cost.sh [BUILD] (after a build; it starts its own Wine session).
set -euo pipefail
BUILD=$(cd "${1:-$(dirname "$0")/../../build}" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
frames=${FRAMES:-600}
"$top/tools/wine-session.sh" start "$BUILD"
trap '"$top/tools/wine-session.sh" stop "$BUILD"' EXIT
source "$top/tests/end_to_end/lib.sh"
work=$(mktemp -d "$BUILD/bench-capture.XXXXXX")
trap 'rm -rf "$work"; "$top/tools/wine-session.sh" stop "$BUILD"' EXIT

# percentile FILE P: the P-th percentile of the numbers in FILE (one per line), skipping the
# first 10 frames, which include start-up.
percentile() { tail -n +11 "$1" | sort -g | awk -v p="$2" '{ a[NR] = $1 } END { i = int((NR - 1) * p / 100) + 1; print a[i] }'; }

make_game "$work/plain"
make_game "$work/captured" captured
run_game "$work/plain" plain -frames "$frames" -still 0 -fps 0 -frametimes times.txt
run_game "$work/captured" captured -frames "$frames" -still 0 -fps 0 -frametimes times.txt
make_game "$work/plain-exceptions"
make_game "$work/captured-exceptions" captured
run_game "$work/plain-exceptions" plain -frames "$frames" -still 0 -fps 0 -exceptions 8 -frametimes times.txt
run_game "$work/captured-exceptions" captured -frames "$frames" -still 0 -fps 0 -exceptions 8 -frametimes times.txt

# cost PLAIN CAPTURED NOTE LABEL: the frame times of a plain and a captured run, and their ratio.
cost() {
  local pm pp cm cp
  pm=$(percentile "$1/times.txt" 50) pp=$(percentile "$1/times.txt" 99)
  cm=$(percentile "$2/times.txt" 50) cp=$(percentile "$2/times.txt" 99)
  awk -v m="$pm" -v p="$pp" -v n="$3" 'BEGIN { printf "sample frame time, ms       median %8.3f  p99 %8.3f  (no capture%s)\n", m, p, n }'
  awk -v m="$cm" -v p="$cp" -v n="$3" 'BEGIN { printf "sample frame time, ms       median %8.3f  p99 %8.3f  (capture%s)\n", m, p, n }'
  awk -v a="$cm" -v b="$pm" -v c="$cp" -v d="$pp" -v l="$4" \
    'BEGIN { printf "%-27s median x%.3f     p99 x%.3f\n", l, a / b, c / d }'
}
cost "$work/plain" "$work/captured" "" "capture cost"
cost "$work/plain-exceptions" "$work/captured-exceptions" ", 40 exceptions a frame" "capture cost, exceptions"

total=0
for s in comstream bufstream texstream; do
  size=$(stat -c %s "$work/captured/$s.rbq")
  total=$((total + size))
  printf '%-27s %10d bytes\n' "$s.rbq" "$size"
done
awk -v t="$total" -v f="$frames" 'BEGIN { printf "captured per frame          %10.0f bytes (compressed)\n", t / f }'

# Replay as a benchmark; the confirmation box is answered as a user would.
(cd "$work/captured" && run_wine "$bin/Korvel.exe" -benchmark -path "$(windows_path "$work/captured")") &
korvel=$!
"$top/tools/answer-box.sh" "$BUILD" "Finished loading" Return 120 >/dev/null || true
wait $korvel
sample_fps=$(awk '{ s += $1; n++ } END { printf "%.1f", 1000 * n / s }' "$work/plain/times.txt")
tail -n 1 "$work/captured/benchmark.csv" | tr -d '\r' | awk -F, -v s="$sample_fps" \
  '{ printf "frame rate                  sample %s fps, Korvel benchmark %.1f fps (recorded %.1f fps under capture), ratio %.3f\n", s, $8, $6, $8 / s }'

# Drimmon over the capture, best of three.
best=
for _ in 1 2 3; do
  start=$(date +%s.%N)
  (cd "$work/captured" && run_wine "$bin/Drimmon.exe" >"$work/listing.txt")
  end=$(date +%s.%N)
  t=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
  if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
done
lines=$(wc -l <"$work/listing.txt")
awk -v l="$lines" -v t="$best" 'BEGIN { printf "Drimmon                     %d lines in %.3f s (process included): %.0f lines/s\n", l, t, l / t }'
