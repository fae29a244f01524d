"""The plumbing part database of the profile painter tests, made with
Python's sqlite3 module from the library's documented schema.

    make_profile_database.py SCHEMA FOLDER   writes FOLDER/Z.sqlite

It holds the strip foundation part and a passage drawn into profiles
(a vertical piece of height V for the GUIDE.DLL stand-in) with the
connections S, A and B in both variants. Parameter lines are
key|name|part type|default (siblings/guide/README.md).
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
db.execute("INSERT INTO part_types (id, status, name) VALUES (1, 16, 'rozměr')")


def item(id, text_id, layer, params, points):
    db.execute("INSERT INTO entries (id, text_id, layer) VALUES (?, ?, ?)", (id, text_id, layer))
    db.execute("INSERT INTO items (entry, params, points) VALUES (?, ?, ?)", (id, params, points))


def point_set(letters):
    return "%d\n" % len(letters) + "".join("%s\n0\n0\n%s\n" % (l, l) for l in letters)


foundation_values = [("ZP_A", "0.000"), ("ZP_B", "1.000"), ("ZP_C", "0.100"), ("ZP_D", "0.100"),
                     ("ZP_E", "0.200"), ("ZP_F", "0.500"), ("ZP_G", "0.400"), ("ZP_H", "0.100")]
item(1, "ZKS0000-0001", "ZTI_ZAKLADY",
     "".join("%s|Rozměr %s|1|%s\n" % (k, k[-1], v) for k, v in foundation_values),
     point_set("S") * 2)
item(200, "ZVP0000-0200", "ZTI_PROSTUPY", "DN|Průměr|1|110\nV|Výška|1|1500\n",
     point_set("SAB") * 2)
db.commit()
db.close()
