"""The part databases of the tests, one per profession, made with Python's
sqlite3 module from the library's documented schema.

    make_part_databases.py SCHEMA FOLDER   writes FOLDER/{E,T,V,Z}.sqlite
"""
import os
import sqlite3
import sys

schema_path, folder = sys.argv[1], sys.argv[2]
with open(schema_path, encoding="utf-8") as f:
    schema = f.read()


def make(letter, fill):
    path = os.path.join(folder, letter + ".sqlite")
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.executescript(schema)
    fill(db)
    db.commit()
    db.close()


def item(db, id, text_id, layer="", params="", points="", status=0):
    db.execute("INSERT INTO entries (id, text_id, layer, status) VALUES (?, ?, ?, ?)",
               (id, text_id, layer, status))
    db.execute("INSERT INTO items (entry, params, points) VALUES (?, ?, ?)", (id, params, points))


# Two point sets: variant 0 with A and B, variant 1 with A, B and C.
TWO_SETS = ("2\nA/#DN\n1\n0\nA\nB/#DN\n1\n0\nB\n"
            "3\nA\n0\n0\nA\nB\n0\n0\nB\nC\n2\n5\nC\n")


def plumbing(db):
    # No "PROP" names: the defaults hold. Part types 1 (16) and 2 (0).
    db.executemany("INSERT INTO part_types (id, status, name) VALUES (?, ?, ?)",
                   [(1, 16, "délka"), (2, 0, "úhel"), (3, 1, "jiný")])
    item(db, 10, "ZKS0000-0001", layer="ZTI_POTRUBÍ",
         params="DN|Průměr|3\r\nL|Délka|1\r\nU|Úhel|2\nX|Jen klíč a jméno\nL2|Délka 2|1|navíc\n",
         points=TWO_SETS)
    # An item with no layer, parameters of status 0 and 16 but none keyed L
    # or U, and one point set.
    item(db, 11, "ZTR0000-0002", params="A|a|2\nB|b|1\n", points="1\nA\n0\n0\nA")
    # An id that holds the characters of an SQL injection, found only as it
    # is written.
    item(db, 12, "Z' OR '1'='1", points="1\nA\n0\n0\nA")
    db.executemany("INSERT INTO producers (id, name) VALUES (?, ?)",
                   [(1, "Pipelife"), (2, "Wavin")])
    db.executemany("INSERT INTO producer_materials (producer, material, sort_order) VALUES (?, ?, ?)",
                   [(1, "PP-R", 0), (1, "PVC", 1), (2, "Cu", 0), (2, "PP-R", 1)])
    db.executemany("INSERT INTO dimensions (producer, material, dimension, sort_order) "
                   "VALUES (?, ?, ?, ?)",
                   [(1, "PP-R", "20", 0), (1, "PP-R", "25", 1), (1, "PVC", "110", 0),
                    (2, "PP-R", "32", 1), (2, "PP-R", "25", 0)])
    db.executemany("INSERT INTO names (table_name, idx, name) VALUES (?, ?, ?)",
                   [("MATR", 0, "PE"), ("MATR", 1, "PP-R"), ("MATR", 2, "Ocel")])
    # Ocel is offered by no producer but has dimensions under producer 2.
    db.execute("INSERT INTO dimensions (producer, material, dimension) VALUES (2, 'Ocel', '1/2\"')")
    db.executemany("INSERT INTO route_items (entry, producer, material, dimension, type) "
                   "VALUES (?, ?, ?, ?, ?)",
                   [(10, 1, "PP-R", "20", 387), (11, 2, "Cu", "15", 388),
                    (12, 1, "PP-R", "25", 387)])


def electrical(db):
    # Its own property names: index 3 named, 12 named past the defaults.
    db.executemany("INSERT INTO names (table_name, idx, name) VALUES (?, ?, ?)",
                   [("PROP", 0, "_MATERIÁL"), ("PROP", 3, "_PRŮŘEZ"), ("PROP", 12, "_FÁZE")])
    item(db, 1, "EKB0000-0001", layer="SILNOPROUD", params="", points="1\nA\n0\n0\nA")


def heating(db):
    # A part type 0 that the database knows.
    db.execute("INSERT INTO part_types (id, status, name) VALUES (0, 16, 'nula')")
    item(db, 7, "TKO0000-0001", params="X|Jen klíč", points="2\nA\n1\n0\nA\nB\n1\n0\nB")


def air(db):
    item(db, 3, "VPO0000-0001", layer="VZT", points="1\nA\n0\n0\nA")


make("Z", plumbing)
make("E", electrical)
make("T", heating)
make("V", air)
