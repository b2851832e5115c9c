#!/usr/bin/env bash
# Builds the benchmarks and runs them: bench_conversions (every rix_
# function beside its C call and the peers) and throughput.py (rixhex beside
# the filters), each pinned to one core where taskset is there.
#   bash bench/run.sh [CORE]   (default core 1; RIX_BENCH_REPETITIONS, RIX_BENCH_RUNS)
set -euo pipefail
cd "$(dirname "$0")/.."

bash tests/require-packages.sh cmake ninja-build g++ python3 libbenchmark-dev libfast-float-dev libfmt-dev \
  libdouble-conversion-dev
cmake --preset bench > /dev/null
cmake --build --preset bench

pin=()
if command -v taskset > /dev/null; then
  pin=(taskset -c "${1:-1}")
fi
"${pin[@]}" build/bench/bench/bench_conversions --benchmark_repetitions="${RIX_BENCH_REPETITIONS:-9}" \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.05 > build/bench/conversions.log
# The ratio tables follow Google Benchmark's own report.
sed -n '/^rix_[a-z]*: ns per conversion/,$p' build/bench/conversions.log
"${pin[@]}" python3 bench/throughput.py build/bench --runs "${RIX_BENCH_RUNS:-7}"
