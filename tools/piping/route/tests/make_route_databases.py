"""The plumbing part database of the route tests, made with Python's
sqlite3 module from the library's documented schema: the reduction part of
the plumbing routes.

    make_route_databases.py SCHEMA FOLDER   writes FOLDER/Z.sqlite

Parameter lines are key|name|part type|default; the GUIDE.DLL stand-in
draws an item with a length L as a pipe piece from its connection A at the
origin to B (siblings/guide/README.md).
"""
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
db.executemany("INSERT INTO part_types (id, status, name) VALUES (?, ?, ?)", [(1, 16, "délka")])
db.execute("INSERT INTO entries (id, text_id, layer) VALUES (?, ?, ?)",
           (10, "ZAV0000-0010", "ZTI_REDUKCE"))
db.execute("INSERT INTO items (entry, params, points) VALUES (?, ?, ?)",
           (10, "DN|Průměr|1|20\nL|Délka|1|50\n", "2\nA/#DN\n1\n0\nA\nB/#DN\n1\n0\nB\n"))
db.commit()
db.close()
