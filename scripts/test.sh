#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j 2 -LE bench "$@"
# What the reliability tests counted: failed operations, stops and kills, and runs that held.
grep -hE '^(fault walk|crash walk|kill stress)' build/Testing/Temporary/LastTest.log || true
bash scripts/test-sanitized.sh
bash scripts/test-windows.sh
