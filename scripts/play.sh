#!/usr/bin/env bash
# Builds the game and runs it headless; extra arguments go to rovanel-play.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default
cmake --build --preset default
exec build/default/host/rovanel-play "$@"
