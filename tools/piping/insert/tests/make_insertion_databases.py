"""The part databases of the pipe insertion tests, made with Python's
sqlite3 module from the library's documented schema.

    make_insertion_databases.py SCHEMA FOLDER   writes FOLDER/Z.sqlite and
                                                FOLDER/T.sqlite

Parameter lines are key|name|part type|default; the default value is read
by the GUIDE.DLL stand-in (siblings/guide/README.md), which draws a pipe
piece of length L from its first connection (at the origin, pointing to -X)
to its second. Point texts give each connection its parameter text, two
numbers and its letter.

Each family (the first three characters of an id) has a part ...-0001 and
its straight pipe ...-0387 (a route item of type 387):
  ZVE  a valve A, B; its pipe has A, B
  ZTE  a tee A, B, C; its pipe names its ends a, b
  ZNL  a valve whose pipe has no length parameter (no L, nor any other of
       a length or untyped kind)
  ZPN  a valve joined by d only; its pipe by d and PN
  ZNG  a valve whose pipe is marked unusable (a negative status)
  ZXX  a valve without a pipe
  TVE  a heating valve A, B; its pipe has A, B
"""
import os
import sqlite3
import sys

schema_path, folder = sys.argv[1], sys.argv[2]
with open(schema_path, encoding="utf-8") as f:
    schema = f.read()

ENDS = "2\n#d\n1\n0\nA\n#d\n1\n0\nB\n"
LOWER_ENDS = "2\n#d\n1\n0\na\n#d\n1\n0\nb\n"
TEE = "3\n#d\n1\n0\nA\n#d\n1\n0\nB\n#d\n1\n0\nC\n"
TWO_JOINT_ENDS = "2\n#d/#PN\n1\n0\nA\n#d/#PN\n1\n0\nB\n"
PART = "d|Průměr|1|75\n"
PIPE = "d|Průměr|1|75\nL|Délka|1|1000\n"


def database(letter, items):
    path = os.path.join(folder, letter + ".sqlite")
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.executescript(schema)
    db.executemany("INSERT INTO part_types (id, status, name) VALUES (?, ?, ?)",
                   [(1, 16, "délka"), (2, 0, "úhel"), (3, 8, "průměr")])
    for n, (text_id, params, points, status) in enumerate(items, start=1):
        db.execute("INSERT INTO entries (id, text_id, status, layer) VALUES (?, ?, ?, ?)",
                   (n, text_id, status, "POTRUBI"))
        db.execute("INSERT INTO items (entry, params, points) VALUES (?, ?, ?)", (n, params, points))
        if text_id.endswith("-0387"):
            db.execute("INSERT INTO route_items (entry, type) VALUES (?, 387)", (n,))
    db.commit()
    db.close()


database("Z", [
    ("ZVE0000-0001", PART, ENDS, 0), ("ZVE0000-0387", PIPE, ENDS, 0),
    ("ZTE0000-0001", PART, TEE, 0), ("ZTE0000-0387", PIPE, LOWER_ENDS, 0),
    ("ZNL0000-0001", PART, ENDS, 0), ("ZNL0000-0387", "d|Průměr|3|75\n", ENDS, 0),
    ("ZPN0000-0001", PART, ENDS, 0), ("ZPN0000-0387", PIPE + "PN|Tlak|1|10\n", TWO_JOINT_ENDS, 0),
    ("ZNG0000-0001", PART, ENDS, 0), ("ZNG0000-0387", PIPE, ENDS, -1),
    ("ZXX0000-0001", PART, ENDS, 0),
])
database("T", [("TVE0000-0001", PART, ENDS, 0), ("TVE0000-0387", PIPE, ENDS, 0)])
