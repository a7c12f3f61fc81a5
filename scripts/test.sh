#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the Linux suite, the Debian package check,
# the sanitized suite with the fuzz targets, and the Windows build under Wine. This is what CI
# runs.
#   scripts/test.sh [--quick] [ctest arguments]
# --quick: the Linux suite alone (build/), for a change that needs no sanitizer or Windows run.
# The ctest arguments (-R pattern, say) go to the Linux suite.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=no
if [ "${1:-}" = "--quick" ]; then
  quick=yes
  shift
fi

bash scripts/deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default "$@"
# What the reliability tests counted: failed operations, stops and kills, and runs that held.
grep -hE '^(fault walk|crash walk|kill stress)' build/Testing/Temporary/LastTest.log || true
[ "$quick" = yes ] && exit 0

bash scripts/check-package.sh
bash scripts/test-sanitized.sh
bash scripts/test-windows.sh
