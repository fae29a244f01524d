#!/usr/bin/env python3
"""Prints the records of an EVENTLOG.BIN, oldest first, one a line:
time, category, code, level and the fields (texts from code page 1250).

    show_events.py EVENTLOG.BIN
"""
import struct
import sys
import time


def fields(payload, count):
    out, at = [], 16
    for _ in range(count):
        kind = payload[at]
        at += 1
        if kind in (1, 3):
            end = payload.index(0, at)
            text = payload[at:end].decode("cp1250")
            at = end + 1
            if kind == 3:
                text += "=%d" % struct.unpack_from("<i", payload, at)[0]
                at += 4
            out.append(text)
        elif kind == 2:
            out.append("%d" % struct.unpack_from("<i", payload, at)[0])
            at += 4
        elif kind == 4:
            (n,) = struct.unpack_from("<I", payload, at)
            out.append(payload[at + 4:at + 4 + n].hex())
            at += 4 + n
        else:
            out.append("<field type %d>" % kind)
            break
    return out


def records(data, start, end):
    at = start
    while at < end:
        length, stamp = struct.unpack_from("<II", data, at)
        if length < 8:
            raise ValueError("damaged record at %d" % at)
        yield stamp, data[at + 8:at + length]
        at += length


def main(path):
    data = open(path, "rb").read()
    magic, read, write = data[:4], *struct.unpack_from("<II", data, 4)
    if magic != b"LBSM":
        sys.exit("%s: not an event log" % path)
    spans = [(read, write)] if read < write else [(read, len(data)), (12, write)]
    for start, end in spans:
        for stamp, payload in records(data, start, end):
            category, code, level, count = struct.unpack_from("<IIII", payload, 0)
            when = time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(stamp))
            print("%s  category %d code %d level %d  %s" %
                  (when, category, code, level, " | ".join(repr(f) for f in fields(payload, count))))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
