#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# With arguments, installs those packages instead (the Windows build names its own).
set -euo pipefail

# dpkg-dev and file: the Debian package's dependencies, read from the programs (dpkg-shlibdeps).
packages=(g++ cmake ninja-build libgtest-dev qt6-base-dev qt6-qpa-plugins p7zip-full
  zlib1g-dev libssl-dev clang libclang-rt-14-dev dpkg-dev file)
[ $# -gt 0 ] && packages=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
