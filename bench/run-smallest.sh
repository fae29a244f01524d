#!/usr/bin/env bash
# Runs every benchmark of a build folder once, each family (the name before
# its first "/") at the first size it lists, the smallest: the benchmarks
# stay built and working without the minutes a full run takes. Fails when a
# listed target has no executable or a benchmark fails.
#   bench/run-smallest.sh <build folder>
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 <build folder>" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
listing="$build/bench/targets"
if [ ! -d "$listing" ]; then
  echo "no benchmarks in $build (configure with -DVL_BENCH=ON)" >&2
  exit 2
fi

failed=()
count=0
for entry in "$listing"/*.txt; do
  read -r exe <"$entry"
  name=$(basename "$entry" .txt)
  if [ ! -x "$exe" ]; then
    echo "== $name: no executable at $exe" >&2
    failed+=("$name")
    continue
  fi
  # The first name of each family, as a regular expression of its own.
  filter=$("$exe" --benchmark_list_tests | awk -F/ '!seen[$1]++' |
           sed -e 's/[][\.^$*+?(){}|]/\\&/g' | paste -sd'|' -)
  if [ -z "$filter" ]; then
    echo "== $name: lists no benchmark" >&2
    failed+=("$name")
    continue
  fi
  echo "== $name"
  start=$(date +%s%N)
  if ! "$exe" --benchmark_filter="^(${filter})\$" --benchmark_min_time=0 --benchmark_color=false; then
    failed+=("$name")
  fi
  count=$((count + 1))
  echo "== $name: $(( ($(date +%s%N) - start) / 1000000 )) ms"
done

echo "== $count benchmark target(s) run"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
