#!/usr/bin/env bash
# Everything the tests need, from a fresh machine: packages, build, all tests.
#   scripts/test.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$root/build"}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$dir"
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 300
