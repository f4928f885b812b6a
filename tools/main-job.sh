#!/usr/bin/env bash
# The main job: set up and build, capture the sample program the way a user captures a game
# (Pashet copied into its folder as d3d8.dll, Tamsel beside it), replay the capture with Korvel
# as a benchmark, and show the benchmark log, the frame rates and the head of Drimmon's listing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
frames=${SAMPLE_FRAMES:-300}
still=${SAMPLE_STILL:-60}

step() { printf '\n== %s\n' "$*"; }
fail() { printf 'main job FAILED: %s\n' "$*" >&2; exit 1; }

step "Setting up and building"
"$top/tools/setup.sh"
cmake --build "$build" -j"$(nproc)" >/dev/null || fail "build"
bin=$build/bin
for f in sample8.exe Pashet.dll Tamsel.dll Korvel.exe Drimmon.exe; do
  [ -f "$bin/$f" ] || fail "missing $bin/$f"
done

"$top/tools/wine-session.sh" start "$build"
trap '"$top/tools/wine-session.sh" stop "$build"' EXIT
run() { RBQ_BUILD_DIR=$build "$top/tools/wine-run.sh" "$@"; }

game=$build/mainjob/game
rm -rf "$build/mainjob"
mkdir -p "$game"
cp "$bin/sample8.exe" "$game/"
cp "$bin/Pashet.dll" "$game/d3d8.dll"
cp "$bin/Tamsel.dll" "$game/"

step "Capturing the sample ($frames animated frames, $still still frames at 30 fps)"
(cd "$game" && WINEDLLOVERRIDES="d3d8,d3d9=n,b;mscoree,mshtml=" \
  run sample8.exe -frames "$frames" -still "$still" -fps 30 -frametimes sample_times.txt) \
  || fail "the sample program failed under capture"
for s in comstream bufstream texstream; do
  [ -s "$game/$s.rbq" ] || fail "$s.rbq was not written"
done
if [ -s "$game/rbq_errors.txt" ]; then
  echo "rbq_errors.txt:"; head -20 "$game/rbq_errors.txt"
fi
ls -l "$game"/*.rbq

step "Replaying the capture with Korvel in benchmark mode"
winepath="Z:${game//\//\\}"
(cd "$game" && run "$bin/Korvel.exe" -benchmark -path "$winepath") &
korvel=$!
"$top/tools/answer-box.sh" "$build" "Finished loading" Return 120 || { kill $korvel 2>/dev/null; fail "the benchmark box never came"; }
wait $korvel || fail "Korvel exited with $?"
[ -s "$game/benchmark.csv" ] || fail "benchmark.csv was not written"

step "Head of benchmark.csv"
head -n 8 "$game/benchmark.csv"
echo "..."
tail -n 2 "$game/benchmark.csv"

step "Frame rates"
tail -n 1 "$game/benchmark.csv" | awk -F, '{ printf "%s frames: recorded %.1f fps (%s ms), replayed %.1f fps (%s ms)\n", $1, $6, $4, $8, $7 }'
awk '{ s += $1; n++ } END { if (n) printf "sample under capture: %.1f fps (paced at 30)\n", 1000 * n / s }' "$game/sample_times.txt"

step "Head of Drimmon's listing"
(cd "$game" && run "$bin/Drimmon.exe" > listing.txt) || fail "Drimmon failed"
head -n 25 "$game/listing.txt"
echo "... $(wc -l < "$game/listing.txt") lines"
echo "last line: $(tail -n 1 "$game/listing.txt")"

step "Main job finished"
