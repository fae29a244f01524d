// The inside of a drawing database: its objects by slot and by handle, the
// fixed objects every drawing has, the drawing variables, and what files
// carry beyond the modelled objects (for a faithful save).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbGroups.h"
#include "gcdb/GcString.h"
#include "handle_index.h"
#include "stub.h"
#include "sysvars.h"

class GcDbDatabaseReactor;
class GcDbEntity;
class GcDbBlockTableRecord;
class GcDbSymbolTable;
class GcDbTransactionManager;

namespace vl::db {

// What entmake collects between a BLOCK list and its ENDBLK, and between a
// complex entity (INSERT with attributes, POLYLINE) and its SEQEND. The
// objects are in the database already, without an owner until the
// definition is finished.
struct MakeState {
  bool blockOpen = false;
  Stub* begin = nullptr;            // the BLOCK entity
  std::string name;                 // the name the list gave
  bool anonymous = false;
  std::vector<Stub*> blockEntities;
  Stub* complex = nullptr;          // INSERT or POLYLINE waiting for its SEQEND
  std::uint32_t anonymousCounter = 0;
};

class DatabaseImpl {
public:
  explicit DatabaseImpl(GcDbDatabase* self);
  ~DatabaseImpl();

  // Storage of the objects read from a file and of their groups; first, so
  // that it goes last.
  Arena arena;

  GcDbDatabase* self;
  std::uint32_t serial;

  // Objects. Slot 0 is never used, so that no entity name is all zeros.
  std::deque<Stub> stubs;
  HandleIndex byHandle;
  std::uint64_t handseed = 1;

  Stub* newStub(std::uint64_t handle = 0);
  Stub* stubForHandle(std::uint64_t handle, bool create);
  Stub* stubAt(std::uint32_t index) const {
    return index > 0 && index < stubs.size() ? const_cast<Stub*>(&stubs[index]) : nullptr;
  }
  // Takes the object into the database under a new handle (or the given
  // one), owned by owner. The object stays open as it was.
  Stub* addObject(GcDbObject* object, Stub* owner, std::uint64_t handle = 0);
  // Removes every object.
  void clear();

  // The fixed structure.
  Stub* blockTable = nullptr;
  Stub* layerTable = nullptr;
  Stub* linetypeTable = nullptr;
  Stub* textStyleTable = nullptr;
  Stub* dimStyleTable = nullptr;
  Stub* regAppTable = nullptr;
  Stub* ucsTable = nullptr;
  Stub* viewTable = nullptr;
  Stub* viewportTable = nullptr;
  Stub* namedDict = nullptr;
  Stub* modelSpace = nullptr;
  Stub* paperSpace = nullptr;
  Stub* layerZero = nullptr;
  Stub* byLayer = nullptr;
  Stub* byBlock = nullptr;
  Stub* continuous = nullptr;
  // Finds the fixed objects again after a file was read.
  void bindStructure();
  GcDbSymbolTable* table(Stub* tableStub) const;

  // Current values.
  Stub* clayer = nullptr;
  Stub* celtype = nullptr;    // null: by layer
  Stub* textstyle = nullptr;
  Stub* dimstyle = nullptr;
  int cecolor = 256;
  std::vector<VarValue> vars;  // by variable index (drawing variables)
  VarValue& var(const char* name);
  const VarValue& var(const char* name) const;

  // File content kept for a faithful save.
  std::vector<std::pair<std::string, GroupList>> extraHeader;  // unknown header variables
  std::vector<GroupList> classes;                             // the CLASSES section
  // Sections the host does not model, as their pairs of code and text.
  std::vector<std::pair<std::string, std::vector<std::pair<int, std::string>>>> extraSections;
  std::u16string fileName;
  GcString errorText;

  std::vector<GcDbDatabaseReactor*> reactors;
  std::unique_ptr<GcDbTransactionManager> transactions;
  MakeState make;

  // The layer of a name (case ignored), or null.
  Stub* findRecord(Stub* tableStub, std::string_view utf8Name) const;
  // The layer of a name, made with default properties when missing.
  Stub* layerFor(std::string_view utf8Name);
  // The application record of a name, made when missing.
  Stub* regAppFor(std::string_view utf8Name);

  // Notifications of the database reactors.
  void notifyAppended(GcDbObject* object);
  void notifyModified(GcDbObject* object);
  void notifyErased(GcDbObject* object, bool erased);
};

DatabaseImpl* databaseBySerial(std::uint32_t serial);
// Values of the session variables, by variable index.
VarValue& sessionVar(int index);

// Adds an entity at the end of a block: properties not given take the
// database's current values, pending attributes or vertices follow it.
Stub* appendEntity(DatabaseImpl* db, Stub* block, GcDbEntity* entity);

// Makes the BLOCK and ENDBLK entities of a block record in the database.
void frameBlock(DatabaseImpl& db, Stub* btr);

// Builds the content of a new drawing.
void buildDefaultDrawing(DatabaseImpl& db);
// Adds what a drawing must have and a file left out (tables, standard
// records, model and paper space with their layouts, the named-objects
// dictionary).
void ensureStructure(DatabaseImpl& db);

// The impl of a database pointer, or of the working database when null.
DatabaseImpl* implOf(GcDbDatabase* db);

}  // namespace vl::db
