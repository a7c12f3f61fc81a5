#!/usr/bin/env bash
# The Windows build: cross-compiled with mingw-w64 into build-windows/ and tested under Wine.
# Installs what is missing, makes a fresh Wine prefix, runs the test suite through
# scripts/wine-run.sh (the windows of tidevault.exe, and the NSIS installer installed and removed
# silently), then backs up the sample cruise with tidevault-term.exe on Wine drives and compares
# the result with the Linux program's (scripts/e2e-windows.sh).
#   scripts/test-windows.sh [ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-windows

# The Windows 7-Zip: win/x64/7za.exe of the npm package 7zip-bin, at this version and checksum.
sevenzip_version=5.2.0
sevenzip_sha256=b0cfdeaf429f5cc53f85123dd8f5a5feb92c19d31aa34df257edf9a26be05f95

packages=(cmake ninja-build g++ p7zip-full googletest g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64
  nsis)
command -v npm >/dev/null || packages+=(nodejs npm)
bash scripts/deps.sh "${packages[@]}"

sevenzip_dir=$build/7zip-bin-$sevenzip_version
sevenzip_exe=$sevenzip_dir/package/win/x64/7za.exe
if ! echo "$sevenzip_sha256  $sevenzip_exe" | sha256sum -c --status 2>/dev/null; then
  rm -rf "$sevenzip_dir"
  mkdir -p "$sevenzip_dir"
  (cd "$sevenzip_dir" && npm pack --silent "7zip-bin@$sevenzip_version" >/dev/null &&
    tar xzf "7zip-bin-$sevenzip_version.tgz" package/win/x64/7za.exe)
  echo "$sevenzip_sha256  $sevenzip_exe" | sha256sum -c --quiet ||
    { echo "7za.exe of 7zip-bin@$sevenzip_version is not the one recorded here" >&2; exit 1; }
fi

cmake --preset windows -DTIDEVAULT_7ZA_EXE="$sevenzip_exe"
cmake --build --preset windows

# A fresh prefix for every run, its wineserver kept for the whole suite. The tests find `7za`
# (listing archives, and the archiver of the operator's path when it is not there) on PATH.
export WINEPREFIX=$build/wine
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
# The first program sets the prefix up; once its server has ended, one started with -p stays
# for the whole suite (a server already running would not become persistent).
scripts/wine-run.sh cmd.exe /c exit
wineserver -w
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# Wine's services and its desktop process, started by the first program of a server, keep that
# program's output open for as long as the server lives: start them here, away from any test's
# output, or the first test would never seem to end.
scripts/wine-run.sh rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1
mkdir -p "$WINEPREFIX/drive_c/7zip"
cp "$sevenzip_exe" "$WINEPREFIX/drive_c/7zip/7za.exe"
export WINEPATH='C:\7zip'
# Every run of the fault walk starts 7za.exe nine times under Wine: a bounded sample of its
# operations here, every one of them in the Linux suite.
export TIDEVAULT_FAULT_WALK_STRIDE=${TIDEVAULT_FAULT_WALK_STRIDE:-9}

# Under Wine a test has been seen, rarely, to fail once in a whole run and never again when run
# alone or repeated: a failed test runs once more, and one that fails twice fails the suite.
# ctest's output keeps the failed first run, so a test that needed the second is there to see.
status=0
ctest --preset windows --repeat until-pass:2 "$@" || status=1

# The Linux program to compare with: the one of build/ when there is one (scripts/test.sh made
# it just now), otherwise a terminal-only build of its own.
linux_build=build
if [ ! -f build/build.ninja ]; then
  linux_build=$build/linux
  cmake --preset default -B "$linux_build" -DTIDEVAULT_BUILD_GUI=OFF -DTIDEVAULT_BUILD_TESTS=OFF
fi
cmake --build "$linux_build" -j 2 --target tidevault-term
bash scripts/e2e-windows.sh "$build/bin/tidevault-term.exe" "$linux_build/bin/tidevault-term" \
  "$sevenzip_exe" || status=1
exit "$status"
