// The group layout of each entity type the host models: its subclass
// markers in order and which groups belong to each, so that a list without
// markers (as entmake and old files give them) is put into the form the
// host keeps and returns.
#pragma once

#include <string_view>
#include <vector>

#include "gcdb/GcDbGroups.h"

class GcRxClass;

namespace vl::db {

struct SchemaSection {
  const char* marker;
  std::vector<int> codes;  // empty: every code not claimed by another section
};

// The sections of an entity type (by DXF name) for the given data; the 70
// flags of polylines, vertices and dimensions choose their markers. Empty
// for a type without own data (SEQEND) or an unknown one.
std::vector<SchemaSection> entitySections(std::string_view type, const GroupList& data);
// Whether the host models the entity type, and its class.
bool isKnownEntityType(std::string_view type);
GcRxClass* entityClass(std::string_view type);
// The class of a non-entity object type (DICTIONARY, XRECORD, LAYOUT ...), or null.
GcRxClass* objectClass(std::string_view type);

// Puts data without subclass markers into sections: each group goes to the
// first section that claims its code (an unclaimed code stays with the
// section before it), order inside a section kept, markers inserted. Data
// that has markers already is left as it is, except that a missing first
// marker is put in front.
void arrangeSections(std::string_view type, GroupList& data);

// The markers a new entity of the type starts with.
GroupList initialSections(std::string_view type);

// While a file is read, objects are made bare: the reader gives them their
// groups, so constructors leave out their defaults.
bool bareConstruction();
class BareConstruction {
public:
  BareConstruction();
  ~BareConstruction();
  BareConstruction(const BareConstruction&) = delete;
  BareConstruction& operator=(const BareConstruction&) = delete;

private:
  bool m_previous;
};

// The runtime class of objects of a DXF type the host does not model: one
// per type and parent, named after the type, made on first use.
GcRxClass* genericClass(std::string_view type, GcRxClass* parent);

// Group codes of the common entity properties (the AcDbEntity section).
bool isCommonEntityCode(int code);

}  // namespace vl::db
