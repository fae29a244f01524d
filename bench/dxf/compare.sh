#!/bin/sh
# Runs the drawing-file benchmark once and prints how the host compares:
# load time against python3-ezdxf reading and dxflib parsing the same
# 200,000-entity file, and the host's peak memory against the file size.
#   bench/dxf/compare.sh [build folder]     (a Release build)
set -e
build=${1:-build-rel}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$build/bench/dxf/bench_dxf" --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json >/dev/null
/usr/bin/python3 - "$out" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
def ms(name):
    b = runs.get(name)
    return None if b is None or b.get("error_occurred") else b["real_time"]
load, save = ms("BM_HostLoad"), ms("BM_HostSave")
ezdxf, dxflib = ms("BM_EzdxfRead"), ms("BM_DxflibParse")
host = runs["BM_HostLoad"]
print("file: %.1f MB, host load %.0f ms, save %.0f ms" % (host["file_MB"], load, save))
if ezdxf: print("load vs ezdxf read:   %.1f times faster (ezdxf %.0f ms)" % (ezdxf / load, ezdxf))
if dxflib: print("load vs dxflib parse: %.2f times faster (dxflib %.0f ms)" % (dxflib / load, dxflib))
print("host peak memory: %.0f MB = %.2f times the file size" % (host["peak_MB"], host["peak_MB"] / host["file_MB"]))
for name in ("BM_EzdxfRead", "BM_DxflibParse"):
    if name in runs and "peak_MB" in runs[name]:
        print("%s peak memory: %.0f MB" % (name[3:], runs[name]["peak_MB"]))
PY
