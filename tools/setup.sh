#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine, fetches LZO's source
# and configures the cross build. Cheap to run again: each step checks whether it is already done.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
deps=$top/.deps

packages=(g++-mingw-w64-i686-posix cmake make wine wine32:i386 wine64 xvfb xauth
          libgl1:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386 x11-apps imagemagick xdotool
          googletest dpkg-dev)

sudo_() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
srclist=/etc/apt/sources.list.d/rbq-deb-src.sources
if [ ${#missing[@]} -gt 0 ] || [ ! -f "$srclist" ]; then
  sudo_ dpkg --add-architecture i386
  if [ ! -f "$srclist" ]; then
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
      'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | sudo_ tee "$srclist" >/dev/null
  fi
  sudo_ apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    sudo_ env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# LZO: Debian's source package, compiled into the build as a static library (no configure step).
if [ ! -f "$deps/lzo/include/lzo/lzo1x.h" ]; then
  mkdir -p "$deps/download"
  (cd "$deps/download" && apt-get source --download-only lzo2 >/dev/null 2>&1 || true)
  tarball=$(ls "$deps"/download/lzo2_*.orig.tar.gz 2>/dev/null | head -n1)
  [ -n "$tarball" ] || { echo "setup: could not fetch Debian's lzo2 source" >&2; exit 1; }
  rm -rf "$deps/lzo" "$deps/lzo-unpack"; mkdir -p "$deps/lzo-unpack"
  tar -xzf "$tarball" -C "$deps/lzo-unpack"
  mv "$deps"/lzo-unpack/lzo-* "$deps/lzo"; rmdir "$deps/lzo-unpack"
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DLZO_SOURCE_DIR="$deps/lzo" >/dev/null
fi
