#!/usr/bin/env bash
# Fails unless the library's dynamic symbol table exports exactly the extension entry.
set -euo pipefail
library="$1"
expected="rovanel_library_init"

exported=$(nm -D --defined-only "$library" | awk '{print $NF}' | sort -u)
if [ "$exported" != "$expected" ]; then
    echo "unexpected exported symbols in $library:"
    echo "$exported"
    exit 1
fi
echo "exports: $exported"
