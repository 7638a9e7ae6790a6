#!/usr/bin/env bash
# Counts, with callgrind, the instructions of one car physics step and of the same formulas written flat, and prints
# their ratio. Needs the default build.
set -euo pipefail
cd "$(dirname "$0")/.."

bench=build/default/bench/rovanel_bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Instructions per call of the function named by the pattern, in the benchmark named.
per_call() {
    local file="$out/callgrind.$1"
    valgrind --tool=callgrind --callgrind-out-file="$file" --toggle-collect="*$1*" "$bench" \
        --benchmark_filter="^$2\$" --benchmark_min_time=0.05 >/dev/null 2>&1
    callgrind_annotate --inclusive=yes --tree=caller "$file" >"$file.txt" 2>/dev/null
    # The caller's line gives the calls, the function's own line its inclusive count.
    awk -v name="$1" 'index($0, "< ") && index($0, "BM_") { calls = $0 }
        index($0, "* ") && index($0, name) { sub(/.*\(/, "", calls); sub(/x\).*/, "", calls); gsub(",", "", calls);
            gsub(",", "", $1); printf "%.0f\n", $1 / calls; exit }' "$file.txt"
}

car=$(per_call measured_car_step BM_CarPhysicsStep)
flat=$(per_call measured_flat_step BM_CarPhysicsStepFlat)
awk -v c="$car" -v f="$flat" 'BEGIN { printf "car step %d, flat %d, ratio %.2f\n", c, f, c / f }'
