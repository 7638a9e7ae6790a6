#!/usr/bin/env bash
# Plays one autopilot game for each seed from FIRST to LAST (1 to 20 by default) and prints each outcome and how
# many reached the exit. Extra arguments go to rovanel-play.
set -euo pipefail
cd "$(dirname "$0")/.."

first="${1:-1}"
last="${2:-20}"
shift $(($# < 2 ? $# : 2))
player=build/default/host/rovanel-play
if [ ! -x "$player" ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default >/dev/null
fi

exits=0
for seed in $(seq "$first" "$last"); do
    line=$("$player" --seed "$seed" --quiet "$@")
    echo "$line"
    case "$line" in
    *": exit_reached "*) exits=$((exits + 1)) ;;
    esac
done
echo "exit reached in $exits of $((last - first + 1)) games (seeds $first to $last)"
