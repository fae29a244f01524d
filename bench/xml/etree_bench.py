#!/usr/bin/env python3
"""Python's xml.etree on the file bench_xml leaves: parse and write, in MB/s.

  etree_bench.py [file]   (default: <temporary folder>/vl_xml_bench.xml)
The file is code page 1250 without an encoding in its declaration, so it is
decoded as cp1250 first, as our reader takes it.
"""
import os
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(tempfile.gettempdir(), "vl_xml_bench.xml")
data = open(path, "rb").read()
body = data[3:] if data.startswith(b"\xef\xbb\xbf") else data
text = body.decode("cp1250")
mb = len(data) / 1e6


def best(run, times=5):
    fastest = None
    for _ in range(times):
        start = time.perf_counter()
        result = run()
        took = time.perf_counter() - start
        fastest = took if fastest is None or took < fastest else fastest
    return fastest, result


parse_time, root = best(lambda: ET.fromstring(text.encode("utf-8")))
out = os.path.join(tempfile.gettempdir(), "vl_xml_bench_etree.xml")
write_time, _ = best(lambda: ET.ElementTree(root).write(out, encoding="utf-8"))
print(f"file {mb:.1f} MB")
print(f"xml.etree parse {mb / parse_time:.1f} MB/s ({parse_time * 1000:.0f} ms)")
print(f"xml.etree write {mb / write_time:.1f} MB/s ({write_time * 1000:.0f} ms)")
