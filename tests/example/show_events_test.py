#!/usr/bin/env python3
"""show_events.py on event logs made here from the file's format: a sound
log, texts with the five bytes code page 1250 leaves unassigned, and logs
cut short or damaged in each place a reader can trip. Every damaged one
ends with one line saying where and why, never a traceback.

    show_events_test.py <show_events.py>
"""
import os
import struct
import subprocess
import sys
import tempfile


def record(stamp, category, code, level, fields):
    body = b""
    for kind, value in fields:
        body += bytes([kind])
        if kind == 1:
            body += value + b"\0"
        elif kind == 2:
            body += struct.pack("<i", value)
        elif kind == 4:
            body += struct.pack("<I", len(value)) + value
        else:
            body += value  # raw bytes of a damaged field
    payload = struct.pack("<IIII", category, code, level, len(fields)) + body
    return struct.pack("<II", len(payload) + 8, stamp) + payload


def log(records, read=None, write=None, magic=b"LBSM"):
    body = b"".join(records)
    read = 12 if read is None else read
    write = 12 + len(body) if write is None else write
    return magic + struct.pack("<II", read, write) + body


first = record(0, 3, 2, 3, [(1, b"InitInstance OK")])
# 0x81 0x83 0x88 0x90 0x98 around a "Zpět" (0xEC is e with caron)
odd = record(60, 2, 3, 1, [(1, b"Zp\xect \x81\x83\x88\x90\x98"), (2, -7), (4, b"\x01\xff")])

CASES = [
    # name, bytes, expected exit status, text the output must hold
    ("sound", log([first, odd]), 0,
     r"1970-01-01 00:01:00  category 2 code 3 level 1  'Zpět \x81\x83\x88\x90\x98' | '-7' | '01ff'"),
    ("empty", log([]), 0, ""),
    ("no file", None, 1, "cannot be read"),
    ("not a log", log([first], magic=b"XXXX"), 1, "not an event log"),
    ("short header", b"LBSM\x0c\x00", 1, "the header is cut short: 6 bytes of 12"),
    ("read offset past the end", log([first], read=4000), 1, "the read offset 4000 lies outside the file"),
    ("write offset inside the header", log([first], write=3), 1, "the write offset 3 lies outside the file"),
    ("cut in a record", log([first, odd])[:-5], 1, "the write offset"),
    ("cut in a record, offsets kept", log([first, odd], write=len(log([first, odd])) - 5)[:-5], 1,
     "runs past"),
    ("record length too short", log([struct.pack("<II", 4, 0)]), 1, "a length of 4 is too short"),
    # A ring that wrapped: its oldest records run to the end of the file,
    # where the last one is cut.
    ("wrapped, record header cut", log([first, odd[:5]], read=12 + len(first), write=12 + len(first)), 1,
     "its header runs past"),
    ("wrapped, record cut", log([first, odd[:30]], read=12 + len(first), write=12 + len(first)), 1,
     "runs past"),
    ("text without its zero", log([record(0, 1, 1, 1, [(9, b"")])]), 1, "unknown type 9"),
    # Two fields announced, one there; a byte chunk longer than its record.
    ("a field too many", log([struct.pack("<IIIIII", 8 + 16 + 4, 0, 1, 1, 1, 2) + b"\x01ok\0"]), 1,
     "field 2 runs past the record's end"),
    ("a chunk past its record", log([struct.pack("<IIIIII", 8 + 16 + 5, 0, 1, 1, 1, 1) + b"\x04\x09\0\0\0"]), 1,
     "field 1 runs past the record's end"),
]


def main(script):
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for name, data, status, expected in CASES:
            path = os.path.join(folder, name.replace(" ", "_") + ".bin")
            if data is not None:
                with open(path, "wb") as f:
                    f.write(data)
            run = subprocess.run([sys.executable, script, path], capture_output=True)
            out = run.stdout.decode("utf-8", "replace") + run.stderr.decode("utf-8", "replace")
            problems = []
            if run.returncode != status:
                problems.append("exit status %d, not %d" % (run.returncode, status))
            if "Traceback" in out:
                problems.append("a traceback")
            if expected not in out:
                problems.append("no %r" % expected)
            if status and len(run.stderr.decode().strip().splitlines()) != 1:
                problems.append("not one line on standard error")
            if name.endswith("offsets kept") and "InitInstance OK" not in out:
                problems.append("the records before the damage are not printed")
            if problems:
                failures.append("%s: %s\n%s" % (name, ", ".join(problems), out))
    for f in failures:
        print(f)
    print("%d of %d cases" % (len(CASES) - len(failures), len(CASES)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
