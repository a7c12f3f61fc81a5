#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# each for FUZZ_SECONDS (default 30), starting from seeds made of the project's own fixtures.
# For a longer hunt: FUZZ_SECONDS=3600 bash scripts/fuzz.sh [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}

bash scripts/deps.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

fixtures=tests/fixtures
for target in "${targets[@]}"; do
  corpus=build-asan/fuzz-corpus/$target
  mkdir -p "$corpus"
  # Seeds: every fixture that the target reads, plus the inputs that once failed.
  case "$target" in
    fuzz_header_reader) find "$fixtures" -iname '*.hdr' -exec cp {} "$corpus" \; ;;
    fuzz_header_fields) find "$fixtures" \( -iname '*.hdr' -o -iname '*.hex' \) -exec cp {} "$corpus" \; ;;
    fuzz_bottle_log) find "$fixtures" -iname '*.btl' -exec cp {} "$corpus" \; ;;
    fuzz_marker_table) find "$fixtures" -iname '*.mrk' -exec cp {} "$corpus" \; ;;
    fuzz_sample_log_files)
      # The first byte chooses the file: odd (m) a marker file, even (b) a bottle summary.
      while IFS= read -r -d '' f; do
        { printf m; cat "$f"; } >"$corpus/m-$(basename "$f")"
      done < <(find "$fixtures" -iname '*.mrk' -print0)
      while IFS= read -r -d '' f; do
        { printf b; cat "$f"; } >"$corpus/b-$(basename "$f")"
      done < <(find "$fixtures" -iname '*.btl' -print0) ;;
    fuzz_event_row) find "$fixtures" \( -iname '*.nav' -o -iname '*.csv' \) -exec cp {} "$corpus" \; ;;
    fuzz_settings) find "$fixtures" -iname '*.cfg' -exec cp {} "$corpus" \; ;;
    fuzz_date_text) printf 'Jul 15 2019 12:40:01' >"$corpus/seed-date" ;;
    fuzz_pending_list)
      printf '# pending\r\n1711001\tCruise zip\tQ:\\CODES\\2017\\1711\\CTD\\1711001.zip\tD:\\1711SR\\\t2017-11-05 03:12:40\tCant Find Q:\\CODES\\2017\\1711\\\r\n' \
        >"$corpus/seed-pending" ;;
    fuzz_manifest)
      printf '%s  1711001.hex\n%s  1711001.hdr\n' \
        "$(printf 'a%.0s' {1..64})" "$(printf 'B%.0s' {1..64})" >"$corpus/seed-manifest" ;;
    fuzz_archive_listing)
      printf -- '--\nPath = x.zip\nType = zip\n\n----------\nPath = 1711001.hex\nFolder = -\nSize = 1234\nCRC = 89ABCDEF\n\n' \
        >"$corpus/seed-listing" ;;
  esac
  if [ -d "fuzz/regressions/$target" ]; then cp fuzz/regressions/"$target"/* "$corpus"/ 2>/dev/null || true; fi
  echo "== $target: ${seconds}s"
  mkdir -p build-asan/fuzz-artifacts
  "build-asan/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build-asan/fuzz-artifacts/"$target"- -print_final_stats=1 "$corpus" \
    2>build-asan/fuzz-artifacts/"$target".log | tail -n 0 || {
    tail -n 40 build-asan/fuzz-artifacts/"$target".log
    echo "FAILED: $target (input kept in build-asan/fuzz-artifacts/)"
    exit 1
  }
  grep -E '^stat::number_of_executed_units' build-asan/fuzz-artifacts/"$target".log || true
done
