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
# The program's output goes through a file, passed on when the program ends. A console host
# that Wine starts for a child of the program (an archiver the program killed, say) can outlive
# both holding what the program wrote to; were that CTest's pipe, CTest would wait for it to
# close until the test's time ran out.
output=$(mktemp)
pid=
trap 'rm -f "$output"' EXIT
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; exit 143' TERM INT
# CTest lists each program's tests before the run. Wine has been seen to end such a start, once,
# with status 1 and nothing written; a listing changes nothing, so a failed one is tried again,
# saying so, and the third failure stands. A test itself is never run twice here.
# A program started in the background reads /dev/null unless told otherwise: it keeps this
# script's input (the terminal program's typed answers).
exec 3<&0
listing=no
case " $* " in *" --gtest_list_tests "*) listing=yes ;; esac
for attempt in 1 2 3; do
  status=0
  if [ "$listing" = yes ]; then
    wine "$@" <&3 >"$output" &
  else
    wine "$@" <&3 >"$output" 2>&1 &
  fi
  pid=$!
  wait "$pid" || status=$?
  pid=
  if [ "$status" = 0 ] || [ "$listing" = no ]; then break; fi
  echo "wine-run.sh: listing the tests of $1 ended with status $status (attempt $attempt)" >&2
  sleep 2
done
cat "$output"
exit "$status"
