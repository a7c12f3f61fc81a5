#!/usr/bin/env bash
# Makes the Debian package (cpack, from build/) and checks it as a ship's machine receives it:
# the files it holds, what it depends on, and an install with dpkg into a scratch root (its own
# dpkg database; the host's packages are not touched), where the installed tidevault-term and
# tidevault each back a cast of the sample cruise up. Then removes it again.
#   scripts/check-package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/ship.sh

bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
arch=$(dpkg --print-architecture)
rm -rf build/package
cpack --preset deb
deb=build/package/tidevault_${version}_${arch}.deb
[ -f "$deb" ] || { echo "FAIL: cpack made no $deb" >&2; ls build/package >&2; exit 1; }

status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

# What it holds: the two programs, the desktop entry and its icon, and nothing else.
expected="./usr/bin/tidevault
./usr/bin/tidevault-term
./usr/share/applications/tidevault.desktop
./usr/share/icons/hicolor/16x16/apps/tidevault.png
./usr/share/icons/hicolor/32x32/apps/tidevault.png
./usr/share/icons/hicolor/scalable/apps/tidevault.svg"
held=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
echo "$deb holds:"
echo "${held//.\//  ./}"
[ "$held" = "$expected" ] || fail "the package holds other files than the programs, the desktop entry and the icon"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in p7zip-full libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "the package does not depend on $package"
done
[ "$(dpkg-deb -f "$deb" Package Version Architecture | tr '\n' ' ')" = \
  "Package: tidevault Version: $version Architecture: $arch " ] ||
  fail "package name, version or architecture: $(dpkg-deb -f "$deb" Package Version Architecture)"

# dpkg -i into a scratch root with a database of its own. Its dependencies are not in that
# database, but they are on this machine (the build needs them), where the programs find them.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
touch "$admin/status" "$admin/available"
# dpkg's complaints about the dependencies it was told to overlook go to dpkg.out, shown on
# failure only.
in_root() {
  dpkg --root="$root" --log="$scratch/dpkg.log" --force-not-root --force-depends "$@" \
    >>"$scratch/dpkg.out" 2>&1 || { cat "$scratch/dpkg.out" >&2; return 1; }
}
in_root -i "$deb"
installed=$(dpkg-query --admindir="$admin" -W -f='${Status} ${Version}' tidevault)
[ "$installed" = "install ok installed $version" ] || fail "dpkg reports the package as '$installed'"

for program in tidevault tidevault-term; do
  binary=$root/usr/bin/$program
  [ -x "$binary" ] || { fail "$program is not installed"; continue; }
  # Every library from the system, none from a build tree.
  if readelf -d "$binary" | grep -qE '\((RPATH|RUNPATH)\)'; then
    fail "$program carries a library path: $(readelf -d "$binary" | grep -E 'RPATH|RUNPATH')"
  fi
  if ldd "$binary" | grep -q 'not found'; then
    fail "$program is missing libraries: $(ldd "$binary" | grep 'not found')"
  fi
done

# A real backup with each installed program: cast 001 in the terminal, cast 002 in the window
# (offscreen; its notice closes after 30 seconds). Each must end with status 0 and leave the
# three archives, which 7za must find sound.
ship=$scratch/ship
ship_make_in "$ship"
export TIDEVAULT_DRIVES
TIDEVAULT_DRIVES=$(ship_drives "$ship")
backed_up() {
  local base=1711$1
  for archive in "$ship/c/TEMP/$base.zip" "$ship/k/1711SR/$base.zip" \
    "$ship/q/$ship_cruise_path/CTD/$base.zip"; do
    if [ ! -f "$archive" ] || ! 7za t "$archive" >/dev/null; then
      fail "$archive is missing or unsound"
      return
    fi
  done
  echo "cast $base: three archives, all sound"
}
# Cast 002 is recorded after the first run; otherwise the first run would catch it up too.
mkdir "$scratch/later"
mv "$ship"/d/1711SR/1711002.* "$scratch/later/"
run_status=0
"$root/usr/bin/tidevault-term" </dev/null >"$scratch/term.out" 2>&1 || run_status=$?
[ "$run_status" -eq 0 ] || { fail "installed tidevault-term ended with $run_status"; cat "$scratch/term.out" >&2; }
backed_up 001
mv "$scratch"/later/* "$ship/d/1711SR/"
run_status=0
QT_QPA_PLATFORM=offscreen timeout 120 "$root/usr/bin/tidevault" >"$scratch/gui.out" 2>&1 || run_status=$?
[ "$run_status" -eq 0 ] || { fail "installed tidevault ended with $run_status"; cat "$scratch/gui.out" >&2; }
backed_up 002
[ "$(ship_next_cast "$ship")" = 003 ] || fail "the next cast is $(ship_next_cast "$ship"), not 003"

in_root -r tidevault
left=$(find "$root" -path "$root/var" -prune -o -type f -print)
[ -z "$left" ] || fail "dpkg -r left files behind: $left"

[ "$status" -eq 0 ] && echo "package $deb: contents, dependencies, install, two backups and removal all right"
exit "$status"
