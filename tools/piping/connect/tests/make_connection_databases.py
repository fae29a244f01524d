"""The heating part database of the pipe connection tests, made with
Python's sqlite3 module from the library's documented schema.

    make_connection_databases.py SCHEMA FOLDER   writes FOLDER/T.sqlite

Parameter lines are key|name|part type|default; the default value is read
by the GUIDE.DLL stand-in (siblings/guide/README.md). Point texts give each
connection its parameter text (the joint parameters), two numbers and its
letter.
"""
import os
import sqlite3
import sys

schema_path, folder = sys.argv[1], sys.argv[2]
with open(schema_path, encoding="utf-8") as f:
    schema = f.read()

path = os.path.join(folder, "T.sqlite")
if os.path.exists(path):
    os.remove(path)
db = sqlite3.connect(path)
db.executescript(schema)
# Part types: lengths (status 16) and angles (status 0).
db.executemany("INSERT INTO part_types (id, status, name) VALUES (?, ?, ?)",
               [(1, 16, "délka"), (2, 0, "úhel")])


def item(id, text_id, params, points, route_type=None):
    db.execute("INSERT INTO entries (id, text_id, layer) VALUES (?, ?, ?)",
               (id, text_id, "UT_POTRUBI"))
    db.execute("INSERT INTO items (entry, params, points) VALUES (?, ?, ?)", (id, params, points))
    if route_type is not None:
        db.execute("INSERT INTO route_items (entry, type) VALUES (?, ?)", (id, route_type))


ENDS = "2\n#d\n1\n0\nA\n#d\n1\n0\nB\n"
TWO_JOINT_ENDS = "2\n#d/#PN\n1\n0\nA\n#d/#PN\n1\n0\nB\n"
PIPE = "d|Průměr|1|20\nL|Délka|1|1000\n"

# A straight pipe of another family comes first among the route items, and
# an elbow of the pipes' family is a route item of another type: the
# straight pipe of the family TPP is TPP0000-0387.
item(10, "TAA0000-0001", PIPE, ENDS, 387)
item(11, "TPP0000-0001", PIPE, ENDS)
item(12, "TPP0000-0002", "d|Průměr|1|20\nU|Úhel|2|90\n", ENDS, 388)
item(13, "TPP0000-0387", PIPE, ENDS, 387)
# The heating bend fitting: an elbow of bend radius r and angle U.
item(20, "TPT0000-0013", "d|Průměr|1|20\nr|Poloměr|1|100\nU|Úhel|2|90\n", ENDS)
# A valve: a part with two ends that is not a pipe.
item(30, "TVE0000-0001", "d|Průměr|1|20\n", ENDS)
# Pipes joined by two parameters, which no heating fitting serves.
item(40, "TPD0000-0001", "d|Průměr|1|20\nPN|Tlak|1|10\nL|Délka|1|1000\n", TWO_JOINT_ENDS)
# A family whose straight pipe the generator refuses (an angle of 0).
item(50, "TPX0000-0001", PIPE, ENDS)
item(51, "TPX0000-0387", "d|Průměr|1|20\nL|Délka|1|\nU|Úhel|2|0\n", ENDS, 387)
db.commit()
db.close()
