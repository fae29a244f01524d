#!/usr/bin/env bash
# The main job, from a fresh machine: packages, build, then the headless host
# running the bundled example; the drawing is left in <build folder>/example/hello.dxf.
#   scripts/run-example.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$root/build"}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$dir"
mkdir -p "$dir/example"
"$dir/run/vlhost" --script "$root/examples/hello/hello.scr" \
  --output "$dir/example/hello.dxf" --log "$dir/example/hello.log"
