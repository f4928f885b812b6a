#!/usr/bin/env bash
# Starts (start) or stops (stop) the private Xvfb display and Wine prefix of one build folder.
# start prints nothing on success; the display number is kept in BUILD/xvfb.display.
set -eu
build=$(cd "${2:?build folder}" && pwd)
export WINEPREFIX=$build/wineprefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
case "$1" in
  start)
    if [ -f "$build/xvfb.pid" ] && kill -0 "$(cat "$build/xvfb.pid")" 2>/dev/null; then :; else
      exec 3>"$build/xvfb.display.tmp"
      Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$build/xvfb.log" 2>&1 &
      echo $! >"$build/xvfb.pid"
      exec 3>&-
      for _ in $(seq 100); do [ -s "$build/xvfb.display.tmp" ] && break; sleep 0.1; done
      [ -s "$build/xvfb.display.tmp" ] || { echo "Xvfb did not start" >&2; exit 1; }
      tr -d '\n' <"$build/xvfb.display.tmp" >"$build/xvfb.display"; rm -f "$build/xvfb.display.tmp"
    fi
    export DISPLAY=":$(cat "$build/xvfb.display")"
    [ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
    if [ ! -f "$WINEPREFIX/rbq-crash-settings" ]; then
      # No crash debugger and no question: a crashing program ends at once. (With Auto 0 Wine
      # asks in a box whether to debug it, and the program waits for an answer.)
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d '' /f >/dev/null 2>&1
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 1 /f >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
      touch "$WINEPREFIX/rbq-crash-settings"
    fi
    wineserver -p >/dev/null 2>&1 || true
    # Start Wine's services here, with their output going nowhere: started by the first test
    # instead, they would inherit ctest's pipe and keep it open.
    wine cmd /c exit >/dev/null 2>&1 </dev/null || true
    ;;
  stop)
    wineserver -k >/dev/null 2>&1 || true
    if [ -f "$build/xvfb.pid" ]; then kill "$(cat "$build/xvfb.pid")" 2>/dev/null || true; rm -f "$build/xvfb.pid"; fi
    rm -f "$build/xvfb.display"
    ;;
esac
