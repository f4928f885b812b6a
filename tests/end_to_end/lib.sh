# Shared steps of the end-to-end tests: game folders, Wine runs and screenshots.
# Sourced with BUILD set to the build folder.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bin=$BUILD/bin
display=":$(cat "${RBQ_SESSION_DIR:-$BUILD}/xvfb.display")"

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

# screenshot_window TITLE FILE: the content of the top-level window titled TITLE as raw RGB
# bytes; fails unless the window is there at 800 x 600 (the size both programs draw at).
# Grabbing the root window does not work while a Direct3D window is shown under Wine.
screenshot_window() {
  local id
  id=$(DISPLAY=$display xdotool search --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$id" ] || return 1
  xwd -id "$id" -display "$display" -silent | convert xwd:- -format '%wx%h' -write info:"$2.size" rgb:"$2" || return 1
  [ "$(cat "$2.size")" = 800x600 ]
}

# The Windows name of a Linux path, through Wine's Z: drive.
windows_path() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }
