// Entity lists: the chain entget gives for an object, and the reading of a
// chain that entmake and entmod take.
#pragma once

#include <string>
#include <vector>

#include "gcdb/GcDbGroups.h"
#include "gcdb/gds.h"
#include "stub.h"

class GcDbEntity;

namespace vl::db {
class DatabaseImpl;
}

namespace vl::ads {

// The application filter of entgetx: null for none, "*" for all.
struct AppFilter {
  bool all = false;
  std::vector<std::string> names;  // UTF-8
  bool matches(std::string_view app) const;
};

gds_resbuf* buildEntityList(const vl::db::Stub* stub, const AppFilter* apps);
// The short form of a symbol table record (tblsearch, tblnext).
gds_resbuf* buildRecordList(const vl::db::Stub* record);

// The common entity properties a list gives.
struct CommonProperties {
  bool hasLayer = false;
  std::string layer;
  bool hasLinetype = false;
  std::string linetype;
  bool hasColor = false;
  int color = 256;
  bool hasWeight = false;
  int weight = -1;
  bool hasScale = false;
  double scale = 1.0;
  bool hasInvisible = false;
  bool invisible = false;
  bool paperSpace = false;
  bool hasLayout = false;
  std::string layout;
  vl::db::GroupList extra;  // 347, 390, 420, 430, 440, 284 ...
};

struct ParsedList {
  std::string type;
  vl::db::Stub* self = nullptr;   // the -1 group
  vl::db::Stub* owner = nullptr;  // a 330 group before the data
  bool entity = false;
  CommonProperties common;
  vl::db::GroupList data;
  vl::db::GroupList xdata;
};

// RTNORM, or RTREJ for a list that cannot be read (no type, a name of
// another database, a group the data cannot hold, extended data without
// its application).
int parseList(const gds_resbuf* list, vl::db::DatabaseImpl* db, ParsedList& out);

// Applies parsed common properties to an entity; RTREJ for a linetype the
// database lacks. Missing properties take their defaults when resetMissing.
int applyCommon(vl::db::DatabaseImpl* db, const CommonProperties& c, GcDbEntity* e, bool resetMissing);

}  // namespace vl::ads
