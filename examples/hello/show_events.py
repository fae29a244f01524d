#!/usr/bin/env python3
"""Prints the records of an EVENTLOG.BIN, oldest first, one a line:
time, category, code, level and the fields (texts from code page 1250).

    show_events.py EVENTLOG.BIN

A file that is not an event log, or one that is cut short or damaged, ends
the listing with one line that says where and why (exit status 1); the
records before the damage are printed.
"""
import codecs
import struct
import sys
import time

HEADER = 12          # magic, read offset, write offset
RECORD_HEADER = 8    # total length, time stamp
PAYLOAD_HEADER = 16  # category, code, level, field count


class Damaged(Exception):
    pass


# The five bytes code page 1250 leaves unassigned (0x81, 0x83, 0x88, 0x90,
# 0x98) read as the C1 control of the same value, as the product's own
# conversion reads them; Python's codec refuses them.
def _c1_controls(error):
    return "".join(chr(b) for b in error.object[error.start:error.end]), error.end


codecs.register_error("vl_c1_controls", _c1_controls)


def cp1250(raw):
    return raw.decode("cp1250", errors="vl_c1_controls")


class Reader:
    """Reads a payload, every read checked against its end."""

    def __init__(self, payload, at):
        self.payload, self.p, self.at = payload, PAYLOAD_HEADER, at

    def need(self, n, what):
        if self.p + n > len(self.payload):
            raise Damaged("record at %d: %s runs past the record's end" % (self.at, what))

    def u32(self, what, signed=False):
        self.need(4, what)
        (value,) = struct.unpack_from("<i" if signed else "<I", self.payload, self.p)
        self.p += 4
        return value

    def text(self, what):
        end = self.payload.find(b"\0", self.p)
        if end < 0:
            raise Damaged("record at %d: %s has no terminating zero" % (self.at, what))
        value = cp1250(self.payload[self.p:end])
        self.p = end + 1
        return value


def fields(payload, count, at):
    r = Reader(payload, at)
    out = []
    for i in range(count):
        what = "field %d" % (i + 1)
        r.need(1, what)
        kind = payload[r.p]
        r.p += 1
        if kind in (1, 3):
            text = r.text(what)
            if kind == 3:
                text += "=%d" % r.u32(what, signed=True)
            out.append(text)
        elif kind == 2:
            out.append("%d" % r.u32(what, signed=True))
        elif kind == 4:
            n = r.u32(what)
            r.need(n, what)
            out.append(payload[r.p:r.p + n].hex())
            r.p += n
        else:
            raise Damaged("record at %d: %s has the unknown type %d" % (at, what, kind))
    return out


def records(data, start, end):
    at = start
    while at < end:
        if at + RECORD_HEADER > end:
            raise Damaged("record at %d: its header runs past %d" % (at, end))
        length, stamp = struct.unpack_from("<II", data, at)
        if length < RECORD_HEADER + PAYLOAD_HEADER:
            raise Damaged("record at %d: a length of %d is too short" % (at, length))
        if at + length > end:
            raise Damaged("record at %d: its length %d runs past %d" % (at, length, end))
        payload = data[at + RECORD_HEADER:at + length]
        category, code, level, count = struct.unpack_from("<IIII", payload, 0)
        yield stamp, category, code, level, fields(payload, count, at)
        at += length


def spans(data):
    if len(data) < HEADER:
        raise Damaged("the header is cut short: %d bytes of %d" % (len(data), HEADER))
    if data[:4] != b"LBSM":
        raise Damaged("not an event log (no LBSM at the start)")
    read, write = struct.unpack_from("<II", data, 4)
    for name, offset in (("read", read), ("write", write)):
        if offset < HEADER or offset > len(data):
            raise Damaged("the %s offset %d lies outside the file of %d bytes" % (name, offset, len(data)))
    return [(read, write)] if read < write else [(read, len(data)), (HEADER, write)]


def main(path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        sys.exit("%s: cannot be read: %s" % (path, e.strerror or e))
    try:
        for start, end in spans(data):
            for stamp, category, code, level, values in records(data, start, end):
                when = time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(stamp))
                print("%s  category %d code %d level %d  %s" %
                      (when, category, code, level, " | ".join(repr(v) for v in values)))
    except Damaged as e:
        sys.stdout.flush()
        sys.exit("%s: damaged: %s" % (path, e))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
