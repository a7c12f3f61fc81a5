#!/usr/bin/env bash
# Builds Tidevault and runs the automatic backup of the bundled sample cruise, one cast after
# the other, as the CTD watch would after each cast: in a fresh folder with its own drive map
# and settings in AUTO mode. Then lists the archives, print files and sample logs it made.
#
# The Qt window is used where there is a display ($DISPLAY), the terminal otherwise; --term
# forces the terminal. The third cast is named with the cruise designation backwards: answer
# Yes to "Rename?".
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

use_window=no
if [ "${1:-}" != "--term" ] && [ -n "${DISPLAY:-}" ]; then use_window=yes; fi

bash scripts/deps.sh
cmake --preset default
cmake --build --preset default
[ -x build/bin/tidevault ] || use_window=no

# The ship: drives C, D, K and Q as folders, the sample cruise on D:, the settings in AUTO mode.
source scripts/lib/ship.sh
ship=$root/build/sample-run
rm -rf "$ship"
ship_make_in "$ship"
cruise=$ship/q/$ship_cruise_path
TIDEVAULT_DRIVES="$(ship_drives "$ship")"
export TIDEVAULT_DRIVES

echo
echo "Sample ship in $ship"
echo "TIDEVAULT_DRIVES=$TIDEVAULT_DRIVES"

# One start of the program, as by Ctrl+Alt+B after a cast.
back_up_cast() {
  if [ "$use_window" = yes ]; then
    echo "(the window's notice closes by itself after 30 seconds)"
    local status=0
    timeout 180 build/bin/tidevault || status=$?
    [ "$status" -ne 124 ] && return "$status"
    echo "Nobody answered in the window; this cast runs in the terminal instead."
  fi
  # "y" answers the rename question of the misnamed cast, and otherwise closes the notice.
  printf 'y\n' | build/bin/tidevault-term
}

failed=0
# Two starts: the first backs up cast 001 and catches up cast 002 (recorded before anyone
# pressed Ctrl+Alt+B again); the second finds cast 003 misnamed and asks to rename it.
for run in 1 2; do
  echo
  echo "######## Automatic backup of cast $(ship_next_cast "$ship")"
  back_up_cast || { echo "tidevault ended with status $?"; failed=1; }
done

echo
echo "######## Archives"
while IFS= read -r archive; do
  echo "---- ${archive#"$ship"/}"
  7za l "$archive" | sed -n '/^   Date/,$p'
  if 7za t "$archive" >/dev/null; then echo "7za t: archive is sound"; else echo "7za t: FAILED"; failed=1; fi
done < <(find "$ship" \( -name '*.zip' -o -name '*.7z' \) | sort)

echo
echo "######## Print files"
for prn in "$ship"/d/1711SR/*.prn; do
  echo "---- ${prn#"$ship"/}"
  tr -d '\r' <"$prn"
done

echo
echo "######## Sample logs"
for log in "$cruise"/LOGS/*.[Ll][Oo][Gg]; do
  echo "---- ${log#"$ship"/}"
  tr -d '\r' <"$log"
done

echo
echo "######## Cruise directory"
(cd "$ship/q" && find . -type f | sort)
echo
echo "Next cast in the settings: $(ship_next_cast "$ship")"
exit "$failed"
