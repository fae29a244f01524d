"""The plumbing part database of the part insert tests, made with Python's
sqlite3 module from the library's documented schema.

    make_insert_databases.py SCHEMA FOLDER   writes FOLDER/Z.sqlite

Parameter lines are key|name|part type|default; the default value is read
by the GUIDE.DLL stand-in (siblings/guide/README.md).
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
# Part types: 1 and 2 of even status, 3 of status 1.
db.executemany("INSERT INTO part_types (id, status, name) VALUES (?, ?, ?)",
               [(1, 16, "délka"), (2, 0, "úhel"), (3, 1, "jiný")])


def item(id, text_id, layer, params, points):
    db.execute("INSERT INTO entries (id, text_id, layer) VALUES (?, ?, ?)", (id, text_id, layer))
    db.execute("INSERT INTO items (entry, params, points) VALUES (?, ?, ?)", (id, params, points))


TWO_ENDS = "2\nA/#DN\n1\n0\nA\nB/#DN\n1\n0\nB\n"
# Variant 1 of the pipe has the same two ends.
TWO_VARIANTS = TWO_ENDS + "2\nA\n0\n0\nA\nB\n0\n0\nB\n"
# A pipe piece (drawn 1000 long by default) with the parameters A, B, C of
# the parameter text cases.
item(100, "ZPP0000-0100", "ZTI_POTRUBÍ",
     "DN|Průměr|1|20\nL|Délka|1|1000\nA|Parametr A|1\nB|Parametr B|1\nC|Parametr C|3\n",
     TWO_VARIANTS)
# An elbow of 90 degrees.
item(101, "ZKO0000-0101", "ZTI_TVAROVKY", "DN|Průměr|1|25\nU|Úhel|2|90\n", TWO_ENDS)
# A symbol without connection marks.
item(102, "ZSY0000-0102", "", "X|Symbol|1|1\n", "1\nA\n0\n0\nA\n")
# A pipe whose length the generator refuses.
item(103, "ZPP0000-0103", "", "L|Délka|1|-1\n", TWO_ENDS)
db.commit()
db.close()
