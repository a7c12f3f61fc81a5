#!/usr/bin/env bash
# Pictures of tidevault.exe's windows as Wine draws them on a virtual X display (Xvfb): the
# main window at first start and after a backup, a question, a critical report and the
# completion notice, as PNG files in BUILD/screenshots/. For people to look at beside the
# control table; not part of the test command.
#   scripts/windows-screenshots.sh [BUILD]    (BUILD: the Windows build, build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-windows}"

bash scripts/deps.sh xvfb imagemagick fonts-wine
convert=convert
[ -x /usr/bin/convert ] && convert=/usr/bin/convert

cmake --build "$build" --target tidevault_screens
out="$PWD/$build/screenshots"
rm -rf "$out"
mkdir -p "$out"

# A prefix of its own: the tests' prefix has no display driver.
export WINEPREFIX="$PWD/$build/wine-screens"
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

wine cmd.exe /c exit >/dev/null 2>&1
# Wine's own fonts (Tahoma as the desktop font), whatever the machine has.
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
wine explorer /desktop=Tidevault,1024x768 "$PWD/$build/bin/tidevault_screens.exe" \
  "Z:${work//\//\\}"
wineserver -w

shopt -s nullglob
pictures=("$work"/*.bmp)
[ ${#pictures[@]} -gt 0 ] || { echo "no pictures were taken" >&2; exit 1; }
for picture in "${pictures[@]}"; do
  name="$(basename "$picture" .bmp)"
  "$convert" "$picture" "$out/$name.png"
  echo "$out/$name.png"
done
