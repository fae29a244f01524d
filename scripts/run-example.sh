#!/usr/bin/env bash
# The main job, from a fresh machine: packages, build, then the headless host
# running the bundled example.
#   scripts/run-example.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$root/build"}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$dir"
"$dir/run/vlhost" "$root/examples/hello" "$dir/example-settings"
