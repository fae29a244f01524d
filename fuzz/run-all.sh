#!/usr/bin/env bash
# Runs every fuzz target built in a build folder for a bounded time on a copy
# of its seed corpus; fails when a target finds a crash, a leak or a
# sanitizer error, and when a target the build lists has no executable.
# The targets' temporary files go to memory (/dev/shm) when it can be had.
#   fuzz/run-all.sh <build folder> [seconds per target, default 60]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 <build folder> [seconds]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
seconds=${2:-60}
listing="$build/fuzz/targets"
if [ ! -d "$listing" ]; then
  echo "no fuzz targets in $build (configure with -DVL_FUZZ=ON)" >&2
  exit 2
fi

work=$(mktemp -d)
scratch=""
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch=$(mktemp -d /dev/shm/vlfuzz.XXXXXX)
  export TMPDIR="$scratch"
fi
trap 'rm -rf "$work" ${scratch:+"$scratch"}' EXIT
# Targets run side by side, one core each.
jobs=${VL_FUZZ_JOBS:-$(nproc)}

run_one() {
  local name=$1 exe=$2 seeds=$3
  local corpus="$work/$name/corpus" artifacts="$build/fuzz/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  if [ -d "$seeds" ]; then cp -R "$seeds"/. "$corpus"/; fi
  if "$exe" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$corpus" >"$work/$name.log" 2>&1; then
    echo ok >"$work/$name.status"
  else
    echo failed >"$work/$name.status"
  fi
}

names=()
missing=()
for entry in "$listing"/*.txt; do
  name=$(basename "$entry" .txt)
  { read -r exe; read -r seeds; } <"$entry"
  if [ ! -x "$exe" ]; then
    echo "== $name: no executable at $exe" >&2
    missing+=("$name")
    continue
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "== $name: ${seconds}s"
  names+=("$name")
  run_one "$name" "$exe" "$seeds" &
done
wait

failed=()
for name in "${names[@]}"; do
  if [ "$(cat "$work/$name.status" 2>/dev/null)" = ok ]; then
    echo "== $name: done"
    grep -E "^stat::number_of_executed_units|^Done" "$work/$name.log" || true
  else
    tail -n 60 "$work/$name.log"
    echo "== $name: FAILED (inputs in $build/fuzz/artifacts/$name)"
    failed+=("$name")
  fi
done

echo "== ${#names[@]} fuzz target(s) run"
if [ ${#missing[@]} -gt 0 ]; then
  echo "not built: ${missing[*]}" >&2
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
fi
if [ ${#missing[@]} -gt 0 ] || [ ${#failed[@]} -gt 0 ]; then
  exit 1
fi
