# Shared steps of the end-to-end tests: game folders, Wine runs and screenshots.
# Sourced with BUILD set to the build folder.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bin=$BUILD/bin
display=":$(cat "$BUILD/xvfb.display")"

fail() { echo "FAIL: $*" >&2; exit 1; }

run_wine() { RBQ_BUILD_DIR=$BUILD "$top/tools/wine-run.sh" "$@"; }

# make_game DIR [captured]: the sample program in DIR; with "captured", Pashet as d3d8.dll and
# Tamsel beside it, the way a user prepares a game.
make_game() {
  rm -rf "$1"; mkdir -p "$1"
  cp "$bin/sample8.exe" "$1/"
  if [ "${2:-}" = captured ]; then
    cp "$bin/Pashet.dll" "$1/d3d8.dll"
    cp "$bin/Tamsel.dll" "$1/"
  fi
}

# run_game DIR captured|plain ARGS...: runs the sample in DIR (its current directory).
run_game() {
  local dir=$1 mode=$2; shift 2
  if [ "$mode" = captured ]; then
    (cd "$dir" && WINEDLLOVERRIDES="d3d8,d3d9=n,b;mscoree,mshtml=" run_wine sample8.exe "$@")
  else
    (cd "$dir" && run_wine sample8.exe "$@")
  fi
}

# screenshot_window FILE: the 800 x 600 area in the middle of the 1024 x 768 screen, where both
# the sample and the player show their pictures, as raw RGB bytes.
screenshot_window() {
  xwd -root -display "$display" -silent | convert xwd:- -crop 800x600+112+84 +repage rgb:"$1"
}

windows_path() { WINEPREFIX=$BUILD/wineprefix winepath -w "$1" 2>/dev/null; }
