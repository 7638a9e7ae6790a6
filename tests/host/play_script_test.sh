#!/usr/bin/env bash
# scripts/play.sh as a user runs it: a --map and a --report of the user's own take the place of the script's.
set -euo pipefail
cd "$(dirname "$0")/../.."

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
scripts/play.sh --seconds 30 --quiet --map "$folder/my.svg" --report="$folder/my.json" >"$folder/out" 2>&1 || {
    cat "$folder/out"
    exit 1
}
for file in my.svg my.json; do
    if [ ! -s "$folder/$file" ]; then
        echo "scripts/play.sh did not write $file"
        cat "$folder/out"
        exit 1
    fi
done
