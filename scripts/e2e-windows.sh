#!/usr/bin/env bash
# The sample cruise backed up by the Windows tidevault-term.exe under Wine, as on the
# workstation: D:, K: and Q: are drives of the Wine prefix (links in its dosdevices to temp
# folders), the settings are C:\tidevault\tidevault.cfg and the archiver is the real Windows
# 7za.exe at C:\tidevault\7za.exe; no drive map. The same three runs of the Linux tidevault-term
# (drive map) must leave the same files: the cast files, print files, sample logs, settings and
# archives with the same entries, all archives listed with the Linux 7za.
#   scripts/e2e-windows.sh WINDOWS_TERM_EXE LINUX_TERM 7ZA_EXE
# WINEPREFIX must be a prepared prefix (scripts/test-windows.sh); its C:\tidevault and C:\TEMP
# are used and removed.
set -euo pipefail
cd "$(dirname "$0")/.."
windows_term="$1"
linux_term="$2"
sevenzip_exe="$3"
: "${WINEPREFIX:?WINEPREFIX must name the prepared Wine prefix}"
drive_c="$WINEPREFIX/drive_c"

work="$(mktemp -d)"
cleanup() {
  rm -f "$WINEPREFIX/dosdevices/d:" "$WINEPREFIX/dosdevices/k:" "$WINEPREFIX/dosdevices/q:"
  rm -rf "$work" "$drive_c/tidevault" "$drive_c/TEMP"
}
trap cleanup EXIT

# The sample ship (scripts/lib/ship.sh) twice: once on folders of a drive map, once on the
# Wine prefix's drives.
source scripts/lib/ship.sh

linux="$work/linux"
ship_make_in "$linux"
windows="$work/windows"
rm -rf "$drive_c/tidevault" "$drive_c/TEMP"
ship_make "$drive_c" "$windows/d" "$windows/k" "$windows/q"
cp "$sevenzip_exe" "$drive_c/tidevault/7za.exe"
for letter in d k q; do
  ln -sfn "$windows/$letter" "$WINEPREFIX/dosdevices/$letter:"
done

# Two starts: the first backs up the first cast and catches up the second, recorded since; the
# second finds the cast named with the cruise designation backwards ("y": rename).
status=0
for typed in '' 'y\n'; do
  printf "$typed" | TIDEVAULT_DRIVES="$(ship_drives "$linux")" \
    "$linux_term" >>"$work/linux.out" 2>&1 || status=1
  printf "$typed" | env -u TIDEVAULT_DRIVES scripts/wine-run.sh "$windows_term" \
    >>"$work/windows.out" 2>&1 || status=1
done
[ "$status" -eq 0 ] || echo "FAIL: a run of tidevault-term ended with an error status" >&2
# The lines of the wait come in the order the archives end, which is the machine's; the
# notice after it lists every archive in a fixed order and is compared whole.
wait_lines() { grep -v '^  ended: ' "$1" || true; }
tr -d '\r' <"$work/windows.out" >"$work/windows.lf"
wait_lines "$work/linux.out" >"$work/linux.cmp"
wait_lines "$work/windows.lf" >"$work/windows.cmp"
if ! diff -u "$work/linux.cmp" "$work/windows.cmp"; then
  echo "FAIL: the two programs said different things" >&2
  status=1
fi

# What each ship holds: every file with its bytes' checksum, and for archives the entries
# (name, size, CRC) as the Linux 7za lists them.
inventory() {
  local root="$1"
  (cd "$root" && find . -type f | LC_ALL=C sort) | while read -r file; do
    case "$file" in
      *.zip | *.7z)
        echo "$file"
        7za l -slt "$root/$file" | sed -n '/^----------$/,$p' | grep -E '^(Path|Size|CRC) = ' ;;
      ./tidevault/7za.exe) ;;
      # The event row holds the time the program ran, which differs between the two runs.
      *.[Ll][Oo][Gg])
        echo "$file $(sed -E '1s/,[0-9]{2}-[A-Z][a-z]{2}-[0-9]{4},[0-9]{2}:[0-9]{2}:[0-9]{2},/,(run time),/' \
          "$root/$file" | sha256sum | cut -c1-64)" ;;
      *) echo "$file $(sha256sum <"$root/$file" | cut -c1-64)" ;;
    esac
  done
}
mkdir -p "$work/windows/c"
mv "$drive_c/tidevault" "$drive_c/TEMP" "$work/windows/c/"
for ship in linux windows; do
  for letter in c d k q; do inventory "$work/$ship/$letter" | sed "s|^\./|$letter/|"; done \
    >"$work/$ship.files"
done
if ! diff -u "$work/linux.files" "$work/windows.files"; then
  echo "FAIL: the Windows program left other files than the Linux one" >&2
  status=1
  # The text of each file both have with different bytes.
  diff "$work/linux.files" "$work/windows.files" | sed -n 's/^< \([^ ]*\) [0-9a-f]\{64\}$/\1/p' |
    while read -r file; do
      [ -f "$work/windows/$file" ] && diff -u --label "linux $file" --label "windows $file" \
        "$work/linux/$file" "$work/windows/$file" | cat -A | head -40
    done
fi
archives=$(grep -cE '\.(zip|7z)$' "$work/windows.files" || true)
echo "Windows and Linux runs of the sample cruise: $(wc -l <"$work/windows.files") lines of" \
  "files and entries compared, $archives archives"
[ "$archives" -ge 8 ] || { echo "FAIL: expected at least 8 archives" >&2; status=1; }
exit "$status"
