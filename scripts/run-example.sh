#!/usr/bin/env bash
# The main job, from a fresh machine: packages, build, then the headless host
# running the bundled example with the plug-in vlcore.irx over a fresh copy
# of the product layout, and the drawing it saved read back with ezdxf
# (examples/hello/check_drawing.py: the entities hello.scr draws). Left in
# <build folder>/example/: the drawing hello.dxf, the session log hello.log,
# the plug-in's event log as text (hello.events.txt), and the layout it ran
# over (drives/, registry.txt).
#   scripts/run-example.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$root/build"}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$dir"

example="$dir/example"
mkdir -p "$example"
rm -rf "$example/drives"
cp -r "$dir/run/drives" "$example/drives"
cp "$dir/run/registry.txt" "$example/registry.txt"
events="$example/drives/c/Users/varlek/AppData/Roaming/QM House/VARLEK2D/EVENTLOG.BIN"
# Event logs that earlier runs left in the run folder's layout (whole, cut
# or damaged) are not this run's: the plug-in starts a fresh one.
find "$example/drives" -iname EVENTLOG.BIN -delete
"$dir/run/vlhost" --plugin "$dir/run/vlcore.irx" --data-root "$example/drives" \
  --registry "$example/registry.txt" --script "$root/examples/hello/hello.scr" \
  --output "$example/hello.dxf" --log "$example/hello.log"

# The drawing as an independent reader sees it (the system's Python, which
# has python3-ezdxf).
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" "$root/examples/hello/check_drawing.py" "$example/hello.dxf"

# The plug-in's start-up and shut-down, from its event log in the profile
# folder; a log this run wrote damaged is a fault of the run.
if ! python3 "$root/examples/hello/show_events.py" "$events" > "$example/hello.events.txt"; then
  echo "run-example: the event log of this run cannot be read: $events" >&2
  exit 1
fi
echo "run-example: the plug-in's events, from $events:"
cat "$example/hello.events.txt"
