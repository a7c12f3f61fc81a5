#!/usr/bin/env bash
# Runs one Windows program under Wine: the emulator CMake hands the test programs to.
# scripts/test-windows.sh prepares the Wine prefix (WINEPREFIX) and keeps its wineserver
# running for the whole suite; run alone, this script uses build-windows/wine by default.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$here/build-windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64
if [ ! -f "$WINEPREFIX/.no-display" ]; then
  # A first program in a fresh prefix sets it up; only one may do that at a time. The tests'
  # windows need no display: Wine's null graphics driver keeps them off any screen.
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  [ -d "$WINEPREFIX/drive_c" ] || wine cmd.exe /c exit >/dev/null 2>&1
  if [ ! -f "$WINEPREFIX/.no-display" ]; then
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    # The desktop process keeps the driver it started with: let it end, so that the next one
    # starts with the null driver.
    wineserver -w
    touch "$WINEPREFIX/.no-display"
  fi
  exec 9>&-
fi
exec wine "$@"
