#!/usr/bin/env bash
# Fails when a folder of the engine layer includes a higher one. From the bottom: core, servers, scene, main.
# A binding header counts as the folder of the source that implements it (the file whose first include it is).
set -euo pipefail
cd "$(dirname "$0")/../engine"

rank() {
    case "$1" in
    core/*) echo 0 ;;
    servers/*) echo 1 ;;
    scene/*) echo 2 ;;
    main/*) echo 3 ;;
    *) echo -1 ;;
    esac
}

declare -A home
while IFS= read -r source; do
    first=$(grep -m1 -E '^#include ' "$source" | sed -nE 's/^#include <(godot_cpp\/[^>]+)>.*/\1/p')
    if [ -n "$first" ]; then
        home[$first]=${source#src/}
    fi
done < <(find src -name '*.cpp')

status=0
while IFS= read -r file; do
    own=$(rank "${file#src/}")
    while IFS= read -r included; do
        case "$included" in
        engine/*) target=main/ ;;
        godot_cpp/*) target=${home[$included]:-core/} ;;
        *) target=$included ;;
        esac
        if [ "$(rank "$target")" -gt "$own" ]; then
            echo "${file#src/} includes $included (from ${target%%/*}/)"
            status=1
        fi
    done < <(grep -oE '^#include [<"][^>"]+[>"]' "$file" | sed -E 's/#include [<"](.*)[>"]/\1/')
done < <(find src -name '*.cpp' -o -name '*.h')
exit $status
