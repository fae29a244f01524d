// Reading the builder's lists into import records: the source object of
// each list, its reactors and moving dictionary entries, block runs, hatch
// patterns and attribute tags.
#include <cstdlib>

#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/GcDbTransactionManager.h"
#include "gcdb/gcads.h"
#include "report/assert_report.h"
#include "resbuf/group_codes.h"
#include "resbuf/id_text.h"
#include "services/import/list_sections.h"
#include "services/import/make_id_map.h"
#include "text/text_conversion.h"

namespace {

constexpr const char* kKnownTypes[] = {
    "LINE",   "CIRCLE", "ARC",       "ELLIPSE", "SPLINE",       "SOLID",  "TEXT",   "MTEXT",
    "LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND", "DIMENSION", "BLOCK", "BLOCK_RECORD", "ENDBLK",
    "ATTDEF", "INSERT", "TABLE",     "ATTRIB",  "HATCH",        "WIPEOUT"};

const std::vector<std::u16string>& entityKeys() {
  static const std::vector<std::u16string> keys = {u"AcDbBlockRepresentation", u"ACAD_DIMASSOC"};
  return keys;
}

const std::vector<std::u16string>& blockKeys() {
  static const std::vector<std::u16string> keys = {u"ACAD_SORTENTS"};
  return keys;
}


// The id of an object-id group holding entity-name text; null when it
// names nothing.
GcDbObjectId idOfText(const resbuf_16* rb) {
  std::int32_t name[2];
  parseEntityNameText(rb->resval.rstring, name);
  gds_name ads = {name[0], name[1]};
  GcDbObjectId id;
  if (gcdbGetObjectId(id, ads) != Gcad::eOk) return GcDbObjectId();
  return id;
}

}  // namespace

bool isKnownEntityType(const char* type) {
  for (const char* known : kKnownTypes)
    if (sameText(type, known)) return true;
  return false;
}

MakeIdMap::MakeIdMap() {
  db_ = gcdbHostApplicationServices()->workingDatabase();
  transactionLevel_ = activeTransactions();
  OdDbHostAppServices* services = oddbHostAppServices();
  patternManager_ = services ? services->patternManager() : nullptr;
  measurement_ = services ? services->getMEASUREMENT() : 0;
}

MakeIdMap::~MakeIdMap() {
  entities_.clear();
  blocks_.clear();
  if (errorCount_ != 0) {
    abortTransactionsAbove(transactionLevel_);
    assertFailed(u"acaddep", 7170, u"" __TIMESTAMP__, u"" __DATE__ " " __TIME__, u"MakeIdMap::~MakeIdMap");
    errorCount_ = 0;
  }
}

int MakeIdMap::activeTransactions() const {
  GcDbTransactionManager* tm = db_ ? db_->transactionManager() : nullptr;
  return tm ? tm->numActiveTransactions() : 0;
}

void MakeIdMap::abortTransactionsAbove(int level) {
  GcDbTransactionManager* tm = db_ ? db_->transactionManager() : nullptr;
  while (tm && tm->numActiveTransactions() > level) {
    int before = tm->numActiveTransactions();
    tm->abortTransaction();
    if (tm->numActiveTransactions() >= before) break;
  }
}

void MakeIdMap::markDimensionBlock(const char* name) {
  for (const auto& block : blocks_)
    if (sameText(block->name.c_str(), name)) block->usedByDimension = true;
}

void MakeIdMap::readOriginal(const std::vector<GcDbObjectId>& reactorIds, patternDef* pattern,
                             sourcePart& part, GcDbObjectId id, const importBlock* block,
                             const std::vector<std::u16string>& keys) {
  part.sourceId = id;
  GcDbObject* object = nullptr;
  if (gcdbOpenObject(object, id, GcDb::kForRead, true) != Gcad::eOk) {
    part.sourceId = GcDbObjectId();
    return;
  }
  if (object->isErased() || block) {
    part.oldDictionary = object->extensionDictionary();
    part.reactorIds = reactorIds;
  } else {
    part.sourceId = GcDbObjectId();  // it still exists: nothing to replace
  }
  if (pattern && !pattern->fromHatch)
    if (auto* hatch = GcDbHatch::cast(object); hatch && hatch->getPattern(pattern->hatchLines) == Gcad::eOk)
      pattern->fromHatch = true;
  object->close();

  if (!part.oldDictionary.isValid()) return;
  GcDbDictionary* dictionary = nullptr;
  if (gcdbOpenObject(dictionary, part.oldDictionary, GcDb::kForRead, true) != Gcad::eOk) return;
  for (const std::u16string& key : keys) {
    GcDbObjectId entry;
    if (dictionary->getAt(key.c_str(), entry) == Gcad::eOk) {
      part.movingEntries.push_back(entry);
      part.movingKeys.push_back(key);
    }
  }
  dictionary->close();
}

void MakeIdMap::closeBlock(std::unique_ptr<importBlock>& current) {
  importBlock& block = *current;
  std::u16string name = wideText(block.name.c_str());
  GcDbBlockTable* table = nullptr;
  if (db_ && db_->getBlockTable(table, GcDb::kForRead) == Gcad::eOk) {
    GcDbObjectId record;
    if (table->getAt(name.c_str(), record) == Gcad::eOk) {
      block.dynamic = OdDbDynBlockReference(record).isDynamicBlock();
      block.inDrawing = true;
      table->close();
      readOriginal({}, nullptr, block.source, record, &block, blockKeys());
    } else {
      table->close();
    }
  }
  blocks_.push_back(std::move(current));
}

importEntity* MakeIdMap::readList(std::unique_ptr<importBlock>& current, resbuf_16* list, bool blockMode) {
  while (list && list->restype != 0) list = list->rbnext;
  if (!list) return nullptr;
  const char* type = list->resval.rstring;

  auto owned = std::make_unique<importEntity>();
  importEntity* record = owned.get();
  record->list = list;
  bool closesBlock = false;
  std::unique_ptr<importEntity> keptNowhere;
  if (blockMode) {
    if (sameText(type, "BLOCK")) {
      current = std::make_unique<importBlock>();
      current->records.push_back(std::move(owned));
    } else if (current) {
      closesBlock = sameText(type, "ENDBLK");
      current->records.push_back(std::move(owned));
    } else {
      keptNowhere = std::move(owned);
    }
  } else {
    if (sameText(type, "HATCH")) record->kind = 1;
    entities_.push_back(std::move(owned));
  }
  importBlock* block = blockMode ? current.get() : nullptr;

  ListSection section = firstSection(type, blockMode);
  BraceKind brace = BraceKind::None;
  std::vector<GcDbObjectId> reactorIds;
  const char* handle = nullptr;
  const char* patternName = nullptr;
  int patternType = -1;
  const resbuf_16 *lineCount = nullptr, *patternAngle = nullptr, *patternScale = nullptr;
  for (const resbuf_16* rb = list->rbnext; rb; rb = rb->rbnext) {
    const int code = rb->restype;
    if (code == 100) {
      section = sectionOfMarker(rb->resval.rstring);
      continue;
    }
    if (followsBraces(section)) {
      if (code == 102) {
        brace = brace == BraceKind::None ? braceOf(rb->resval.rstring) : BraceKind::None;
        continue;
      }
      if (brace == BraceKind::Reactors && groupCodeIsObjectId(code)) {
        if (GcDbObjectId id = idOfText(rb); !id.isNull()) reactorIds.push_back(id);
      } else if (brace == BraceKind::None && code == 5) {
        handle = rb->resval.rstring;
      }
    }
    switch (section) {
    case ListSection::BlockBegin:
      if (block && code == 2) block->name = rb->resval.rstring ? rb->resval.rstring : "";
      if (block && code == 70 && (rb->resval.rint & 1)) block->anonymous = true;
      break;
    case ListSection::Hatch:
      if (code == 2) patternName = rb->resval.rstring;
      else if (code == 76) patternType = rb->resval.rint;
      else if (code == 78) lineCount = rb;
      else if (code == 52) patternAngle = rb;
      else if (code == 41) patternScale = rb;
      else if (code == 330 && record->kind == 1)
        if (GcDbObjectId id = idOfText(rb); !id.isNull()) record->source.boundaryIds.push_back(id);
      break;
    case ListSection::Dimension:
      if (code == 2) markDimensionBlock(rb->resval.rstring);
      break;
    case ListSection::Attribute:
      if (code == 2) record->listedTag = wideText(rb->resval.rstring);
      break;
    default:
      break;
    }
  }

  if (block && !isKnownEntityType(type)) block->otherContent = true;
  if (patternName && (patternType == 1 || patternType == 2)) {
    record->pattern = findPattern(wideText(patternName), patternType);
    if (!record->pattern->fromList) record->pattern->parseFromList(lineCount, patternAngle, patternScale);
  }
  if (handle && db_) {
    GcDbObjectId id;
    if (db_->getGcDbObjectId(id, false, GcDbHandle(handle)) == Gcad::eOk)
      readOriginal(reactorIds, record->pattern, record->source, id, block, entityKeys());
  }
  if (closesBlock) closeBlock(current);
  return keptNowhere ? nullptr : record;
}
