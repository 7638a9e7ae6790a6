#!/usr/bin/env bash
# Builds the game and plays it headless with the autopilot, writing out/map.svg and out/report.json; extra arguments
# go to rovanel-play.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default
cmake --build --preset default
mkdir -p out
exec build/default/host/rovanel-play --map out/map.svg --report out/report.json "$@"
