#!/usr/bin/env bash
# Builds the program and the benchmark tools, runs every benchmark beside its baseline and prints
# the table (medians and ratios). Arguments go to bench/run_benchmarks.sh, for example
# --runs 9, --only automatic,memory or --smoke. Takes a few minutes and both cores: run it when
# the machine is otherwise idle.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
bash bench/run_benchmarks.sh --bin build-bench/bin --work build-bench/bench-work "$@"
