#!/usr/bin/env bash
# The sample's own checks (results of calls, read-back contents of buffers, textures, shader
# tokens and the back buffer) come out the same with and without capture.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d "$BUILD/e2e-transparency.XXXXXX")
trap 'rm -rf "$work"' EXIT

make_game "$work/plain"
make_game "$work/captured" captured
args=(-frames 40 -still 5 -fps 0 -checks checks.txt)
run_game "$work/plain" plain "${args[@]}" || fail "the sample failed without capture"
run_game "$work/captured" captured "${args[@]}" || fail "the sample failed under capture"

for s in comstream bufstream texstream; do
  [ -s "$work/captured/$s.rbq" ] || fail "no $s.rbq: the sample was not captured"
  [ ! -e "$work/plain/$s.rbq" ] || fail "$s.rbq written without capture"
done
[ ! -s "$work/captured/rbq_errors.txt" ] || { cat "$work/captured/rbq_errors.txt"; fail "capture logged errors"; }
[ "$(grep -c . "$work/plain/checks.txt")" -gt 100 ] || fail "the sample wrote too few checks"
diff "$work/plain/checks.txt" "$work/captured/checks.txt" || fail "the game saw something else under capture"
echo "transparency: $(grep -c . "$work/plain/checks.txt") checks identical"
