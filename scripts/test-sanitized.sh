#!/usr/bin/env bash
# The suite again, built with clang's AddressSanitizer and UndefinedBehaviorSanitizer (the
# build-asan configuration that scripts/fuzz.sh uses as well), then each fuzz target for a
# short, bounded time (FUZZ_SECONDS, default 20). Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

bash scripts/deps.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The crash walk stops at every operation in the plain build; here a bounded sample of them.
export TIDEVAULT_CRASH_WALK_STRIDE=${TIDEVAULT_CRASH_WALK_STRIDE:-7}
export TIDEVAULT_PENDING_WALK_STRIDE=${TIDEVAULT_PENDING_WALK_STRIDE:-15}
ctest --preset sanitize
# What the reliability tests counted: the fault walk's failed operations and runs that held.
grep -hE '^(fault walk|crash walk|kill stress|batch of|fuzz regressions)' \
  build-asan/Testing/Temporary/LastTest.log || true

FUZZ_SECONDS=${FUZZ_SECONDS:-20} bash scripts/fuzz.sh
echo "sanitized suite and fuzzing: $(($(date +%s) - start)) s"
