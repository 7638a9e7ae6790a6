#!/usr/bin/env bash
# Builds everything and runs every test. With "asan", uses the sanitizer build instead.
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-default}"
scripts/setup.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
