#!/usr/bin/env bash
# The installer under Wine, as on the workstation: a silent install over a settings file the
# operator already has, the shortcuts with their hot key, a cast backed up by each installed
# program (tidevault.exe in automatic mode ends 30 s later on its timer), and a silent uninstall
# that leaves the settings file.
#   installer_test.sh SETUP_EXE WINE_RUN FIXTURES
# The installed program is C:\tidevault\ of the Wine prefix: no other test may use it.
set -euo pipefail
setup="$1"
wine_run="$2"
fixtures="$3"
# Wine would copy the shortcuts into this machine's own menus and desktop.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
# The prefix the test programs run in (wine-run.sh has the default); its first program sets it up.
"$wine_run" cmd.exe /c exit
prefix="${WINEPREFIX:-$(cd "$(dirname "$wine_run")/.." && pwd)/build-windows/wine}"
drive_c="$prefix/drive_c"
install="$drive_c/tidevault"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tidevault.lnk"
desktop="$drive_c/users/Public/Desktop/Tidevault.lnk"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Waits up to $2 seconds for the test $1 to hold.
wait_for() {
  for _ in $(seq $((${2} * 10))); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}

work="$(mktemp -d)"
cleanup() {
  rm -rf "$work" "$install" "$drive_c/TEMP/1711001."* "$drive_c/TEMP/1711002."* "$start_menu" \
    "$desktop"
}
trap cleanup EXIT
rm -rf "$install"
mkdir -p "$install" "$drive_c/TEMP"
# The operator's settings from before: automatic mode, cast 001, the other drives elsewhere.
printf '%s\r\n' 1711 'D:\1711SR\' 001 'K:\1711SR\' 'Q:\CODES\2017\1711\' 'C:\TEMP\' DEEP AUTO \
  >"$install/tidevault.cfg"
cp "$install/tidevault.cfg" "$work/settings.before"

echo "== silent install"
"$wine_run" "$setup" /S || fail "the installer ended with $?"
for file in tidevault.exe tidevault-term.exe 7za.exe uninstall.exe; do
  [ -s "$install/$file" ] || fail "C:\\tidevault\\$file is not installed"
done
cmp -s "$install/tidevault.cfg" "$work/settings.before" || fail "the settings file was changed"

echo "== shortcuts"
for link in "$start_menu" "$desktop"; do
  [ -f "$link" ] || fail "no shortcut $link"
  # ShellLinkHeader HotKey at 0x40: the key 'B' (0x42), then HOTKEYF_CONTROL|HOTKEYF_ALT (0x06).
  hotkey="$(od -An -tx1 -j64 -N2 "$link" | tr -d ' \n')"
  [ "$hotkey" = "4206" ] || fail "hot key of $link is $hotkey, not Ctrl+Alt+B (4206)"
  LC_ALL=C grep -aqi 'tidevault\\tidevault.exe' "$link" || fail "$link does not start tidevault.exe"
done

echo "== a cast backed up by the installed program"
for dir in d/1711SR k/1711SR q/CODES/2017/1711/CTD q/CODES/2017/1711/MRK q/CODES/2017/1711/LOGS; do
  mkdir -p "$work/$dir"
  printf 'keep\r\n' >"$work/$dir/readme.txt"
done
printf 'keep\r\n' >"$drive_c/TEMP/readme.txt"
# One cast as the deck unit leaves it in D:\1711SR\.
write_cast() {
  local base="$work/d/1711SR/1711$1"
  cp "$fixtures/seabird/RA1_v27_17.hex" "$base.hex"
  cp "$fixtures/seabird/FK171005_CTD005_20171018.bl" "$base.bl"
  cp "$fixtures/seabird/g01.xmlcon" "$base.xmlcon"
  printf '%s\r\n' '* Sea-Bird SBE 9 Data File:' "* FileName = D:\\1711SR\\1711$1.hex" \
    '* NMEA Latitude = 21 18.50 N' '* NMEA Longitude = 157 51.80 W' \
    '* NMEA UTC (Time) = Oct 20 2017 17:29:12' '** Ship: Sally Ride' '** Cruise: SR1711' \
    '** Station: 093.3 026.7' "** Cast: $1" '** Operator: Abby' '*END*' >"$base.hdr"
  printf '%s\r\n' 'UTC,Latitude,Longitude' '17:29:12,21 18.5000 N,157 51.8000 W' >"$base.nav"
  printf '%s\r\n' '* Sea-Bird SBE 9 marker file' '  latitude  longitude     prDM    t090C   sal00' \
    'mark number  1, time is Oct 20 2017 17:46:12' '  21.3083  -157.8633  502.125   8.1234 34.4567' \
    >"$base.mrk"
}
write_cast 001
drives="D=Z:${work//\//\\}\\d;K=Z:${work//\//\\}\\k;Q=Z:${work//\//\\}\\q"
status=0
TIDEVAULT_DRIVES="$drives" "$wine_run" 'C:\tidevault\tidevault-term.exe' </dev/null \
  >"$work/term.out" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/term.out"; fail "tidevault-term ended with $status"; }
wait_for '[ -s "$drive_c/TEMP/1711001.zip" ] && [ -s "$work/k/1711SR/1711001.zip" ]' 30 ||
  fail "the installed 7za.exe made no archives"
"$wine_run" 'C:\tidevault\7za.exe' t 'C:\TEMP\1711001.zip' >/dev/null || fail "a bad archive"
[ -s "$work/q/CODES/2017/1711/LOGS/1711001.Log" ] || fail "no sample log"
LC_ALL=C grep -aq $'^002\r$' "$install/tidevault.cfg" || fail "the cast number did not advance"

echo "== the next cast backed up by the installed window, which ends on its timer"
write_cast 002
status=0
TIDEVAULT_DRIVES="$drives" timeout 120 "$wine_run" 'C:\tidevault\tidevault.exe' || status=$?
[ "$status" -eq 0 ] || fail "tidevault.exe ended with $status"
wait_for '[ -s "$drive_c/TEMP/1711002.zip" ]' 30 || fail "tidevault.exe made no archive"
[ -s "$work/q/CODES/2017/1711/LOGS/1711002.Log" ] || fail "no sample log of cast 002"
LC_ALL=C grep -aq $'^003\r$' "$install/tidevault.cfg" || fail "the cast number did not advance"
cp "$install/tidevault.cfg" "$work/settings.after"

echo "== silent uninstall"
"$wine_run" 'C:\tidevault\uninstall.exe' /S || fail "the uninstaller ended with $?"
# The uninstaller runs from a copy of itself and ends after the command has returned.
wait_for '[ ! -e "$install/uninstall.exe" ] && [ ! -e "$desktop" ]' 60 ||
  fail "the uninstaller did not finish"
for file in tidevault.exe tidevault-term.exe 7za.exe; do
  [ ! -e "$install/$file" ] || fail "C:\\tidevault\\$file is still there"
done
[ ! -e "$start_menu" ] || fail "the Start-menu shortcut is still there"
cmp -s "$install/tidevault.cfg" "$work/settings.after" || fail "the settings file did not stay"
echo "installer: all checks passed"
