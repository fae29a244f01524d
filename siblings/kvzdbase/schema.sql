-- A kvzDBase library file, format version 1. The same tables serve the part
-- database of a profession and the bubble schema library; a library uses
-- the tables it needs and leaves the others empty.
PRAGMA foreign_keys = ON;

CREATE TABLE kvz_meta (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
INSERT INTO kvz_meta (key, value) VALUES ('format', 'kvzDBase'), ('version', '1');

-- Index records: the tree of folders and items.
CREATE TABLE entries (
  id INTEGER PRIMARY KEY CHECK (id > 0),   -- numeric id; 0 is the root
  text_id TEXT UNIQUE,                     -- text id
  parent INTEGER NOT NULL DEFAULT 0,       -- folder id, 0 = root
  sort_order INTEGER NOT NULL DEFAULT 0,   -- place among the folder's children
  status INTEGER NOT NULL DEFAULT 0,       -- bit 31: folder; negative: unusable
  text TEXT NOT NULL DEFAULT '',           -- caption
  layer TEXT NOT NULL DEFAULT '',
  icon INTEGER NOT NULL DEFAULT 0,
  type INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX entries_by_parent ON entries (parent, sort_order);
CREATE INDEX entries_by_text ON entries (text, parent);

-- Item records of the entries that are items.
CREATE TABLE items (
  entry INTEGER PRIMARY KEY REFERENCES entries (id) ON DELETE CASCADE,
  status INTEGER NOT NULL DEFAULT 0,
  part_type INTEGER REFERENCES part_types (id),
  params TEXT NOT NULL DEFAULT '',         -- parameter list text
  points TEXT NOT NULL DEFAULT '',         -- connection point text
  properties TEXT NOT NULL DEFAULT '',
  dxf BLOB                                 -- drawing: DXF groups, in metres
);

CREATE TABLE part_types (
  id INTEGER PRIMARY KEY,
  status INTEGER NOT NULL DEFAULT 0,
  name TEXT NOT NULL DEFAULT ''
);

-- Naming tables ("MATR" materials, "PROP" property names, ...).
CREATE TABLE names (
  table_name TEXT NOT NULL,
  idx INTEGER NOT NULL,
  name TEXT NOT NULL,
  PRIMARY KEY (table_name, idx)
);

-- Producer id 0 is no producer: EnumDimensionsForPM takes it for all.
CREATE TABLE producers (
  id INTEGER PRIMARY KEY CHECK (id > 0),
  name TEXT NOT NULL
);

CREATE TABLE producer_materials (
  producer INTEGER NOT NULL REFERENCES producers (id),
  material TEXT NOT NULL,
  sort_order INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (producer, material)
);

CREATE TABLE dimensions (
  producer INTEGER NOT NULL,
  material TEXT NOT NULL,
  dimension TEXT NOT NULL,
  sort_order INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (producer, material, dimension)
);

-- Items laid along a route (pipes, ducts, ...), for the route enumeration.
CREATE TABLE route_items (
  entry INTEGER PRIMARY KEY REFERENCES entries (id) ON DELETE CASCADE,
  producer INTEGER,
  material TEXT,
  dimension TEXT,
  type INTEGER NOT NULL
);
CREATE INDEX route_items_by_type ON route_items (type);

-- The connections of a route item for the route enumeration: idx is the
-- connection's position in the first point set of the item's connection
-- point text; (x, y, z) the connection point and (x2, y2, z2) a second
-- point on its axis inside the item, in millimetres of the item's drawing.
CREATE TABLE route_item_points (
  entry INTEGER NOT NULL REFERENCES route_items (entry) ON DELETE CASCADE,
  idx INTEGER NOT NULL,
  x REAL NOT NULL DEFAULT 0, y REAL NOT NULL DEFAULT 0, z REAL NOT NULL DEFAULT 0,
  x2 REAL NOT NULL DEFAULT 0, y2 REAL NOT NULL DEFAULT 0, z2 REAL NOT NULL DEFAULT 0,
  PRIMARY KEY (entry, idx)
);
