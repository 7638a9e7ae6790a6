#!/usr/bin/env bash
# Counts, with callgrind, the instructions of the full-caps frame and of Bullet alone stepping the same world, per
# frame, for each arena size given (1 2 4 by default), and prints their ratio. Needs the default build.
set -euo pipefail
cd "$(dirname "$0")/.."

bench=build/default/bench/rovanel_bench
sizes=("$@")
if [ ${#sizes[@]} -eq 0 ]; then
    sizes=(1 2 4)
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The inclusive count of the function named by the pattern, in the annotated profile.
inclusive() {
    awk -v name="$2" 'index($0, name) { gsub(",", "", $1); print $1; exit }' "$1"
}

printf '%-5s %-16s %-16s %s\n' size frame bullet_alone ratio
for size in "${sizes[@]}"; do
    file="$out/callgrind.$size"
    valgrind --tool=callgrind --callgrind-out-file="$file" --toggle-collect='*layer_frame*' \
        --toggle-collect='*bullet_alone_step*' "$bench" \
        --benchmark_filter="BM_FullCapsFrameAgainstBullet/$size/" >/dev/null 2>&1
    iterations=$("$bench" --benchmark_list_tests --benchmark_filter="BM_FullCapsFrameAgainstBullet/$size/" |
        sed -n 's/.*iterations:\([0-9]*\).*/\1/p')
    callgrind_annotate --inclusive=yes "$file" >"$file.txt" 2>/dev/null
    frame=$(inclusive "$file.txt" '::layer_frame(')
    bullet=$(inclusive "$file.txt" '::bullet_alone_step(')
    awk -v s="$size" -v f="$frame" -v b="$bullet" -v n="$iterations" \
        'BEGIN { printf "%-5s %-16.0f %-16.0f %.2f\n", s, f / n, b / n, f / b }'
done
