"""The plumbing part database of the pipe bounce tests, made with Python's
sqlite3 module from the library's documented schema.

    make_bounce_database.py SCHEMA FOLDER   writes FOLDER/Z.sqlite

Parameter lines are key|name|part type|default; the default value is read
by the GUIDE.DLL stand-in (siblings/guide/README.md), which draws an elbow
of U degrees with a bend radius of 100 and a pipe piece of length L.

Producer 1 "Wavin" makes the material "PP" in 50, 75 and 110:
  75   a straight pipe and an elbow of 45 degrees;
  110  a straight pipe and elbows of 15, 30 and 45 degrees;
  50   nothing for a bounce (an elbow of 120 degrees only).
"""
import math
import os
import sqlite3
import sys

schema_path, folder = sys.argv[1], sys.argv[2]
with open(schema_path, encoding="utf-8") as f:
    schema = f.read()

path = os.path.join(folder, "Z.sqlite")
if os.path.exists(path):
    os.remove(path)
db = sqlite3.connect(path)
db.executescript(schema)
db.executemany("INSERT INTO part_types (id, status, name) VALUES (?, ?, ?)",
               [(1, 16, "délka"), (2, 0, "úhel")])
db.execute("INSERT INTO producers (id, name) VALUES (1, 'Wavin')")
db.execute("INSERT INTO producer_materials (producer, material) VALUES (1, 'PP')")
for order, dn in enumerate(["50", "75", "110"]):
    db.execute("INSERT INTO dimensions (producer, material, dimension, sort_order)"
               " VALUES (1, 'PP', ?, ?)", (dn, order))

ENDS = "2\n#DN\n1\n0\nA\n#DN\n1\n0\nB\n"
PIPE_FLAG = 0x8000000


def route_item(id, text_id, caption, params, dn, type, status, turn):
    """A route item whose A points to -X at the origin and whose B leaves
    along the direction turned by `turn` degrees (0: a straight pipe)."""
    db.execute("INSERT INTO entries (id, text_id, text, layer) VALUES (?, ?, ?, ?)",
               (id, text_id, caption, "ZTI_POTRUBI"))
    db.execute("INSERT INTO items (entry, status, params, points) VALUES (?, ?, ?, ?)",
               (id, status, params, ENDS))
    db.execute("INSERT INTO route_items (entry, producer, material, dimension, type)"
               " VALUES (?, 1, 'PP', ?, ?)", (id, dn, type))
    r = math.radians(turn)
    bx, by = (1000.0, 0.0) if turn == 0 else (100 * math.sin(r), 100 * (1 - math.cos(r)))
    # The direction of a connection is its point less the second point.
    db.execute("INSERT INTO route_item_points VALUES (?, 0, 0, 0, 0, 1, 0, 0)", (id,))
    db.execute("INSERT INTO route_item_points VALUES (?, 1, ?, ?, 0, ?, ?, 0)",
               (id, bx, by, bx - math.cos(r), by - math.sin(r)))


def pipe(id, dn):
    route_item(id, "ZPP0000-%04d" % id, "Trubka PP", "DN|Průměr|1|%s\nL|Délka|1|1000\n" % dn,
               dn, 387, PIPE_FLAG, 0)


def elbow(id, dn, angle):
    route_item(id, "ZKO0000-%04d" % id, "Koleno %i" % angle,
               "DN|Průměr|1|%s\nU|Úhel|2|%i\n" % (dn, angle), dn, 899, 0, angle)


pipe(10, "75")
elbow(11, "75", 45)
pipe(20, "110")
elbow(21, "110", 15)
elbow(22, "110", 30)
elbow(23, "110", 45)
elbow(30, "50", 120)
db.commit()
db.close()
