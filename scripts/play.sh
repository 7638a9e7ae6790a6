#!/usr/bin/env bash
# Builds the player and the game and plays it headless with the autopilot. Arguments go to rovanel-play; without a
# --map or a --report of their own, the run's map goes to out/map.svg and its figures to out/report.json.
set -euo pipefail
cd "$(dirname "$0")/.."

# Whether the arguments after the option name give it.
gives() {
    local option=$1
    shift
    for argument in "$@"; do
        case "$argument" in
        "$option" | "$option"=*) return 0 ;;
        esac
    done
    return 1
}
defaults=()
if ! gives --map "$@"; then
    defaults+=(--map out/map.svg)
fi
if ! gives --report "$@"; then
    defaults+=(--report out/report.json)
fi

scripts/setup.sh
cmake --preset default
# Only what playing needs: the player and the extension it loads, not the tests.
cmake --build --preset default --target rovanel-play rovanel
if [ ${#defaults[@]} -gt 0 ]; then
    mkdir -p out
fi
exec build/default/host/rovanel-play "${defaults[@]}" "$@"
