// Conversions between the database's groups and result buffers, and between
// objects and entity names.
#pragma once

#include "gcdb/GcDbGroups.h"
#include "gcdb/gds.h"
#include "stub.h"

namespace vl::db {
class DatabaseImpl;
}

namespace vl::rb {

// The entity name of an object (all zeros for null).
void nameOf(const vl::db::Stub* stub, gds_name name);
// The object of an entity name, or null.
vl::db::Stub* stubOfName(const gds_name name);

// One group as a new record (object references as entity names, strings in
// UTF-16).
gds_resbuf* toResbuf(const vl::db::Group& g);
// One record as a group. Entity names must name objects of the database;
// false for a record the group data cannot hold.
bool fromResbuf(const gds_resbuf* rb, vl::db::DatabaseImpl* db, vl::db::Group& out);

}  // namespace vl::rb
