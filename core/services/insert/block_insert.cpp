#include "services/insert/block_insert.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "services/jig/drag_jigs.h"
#include "table/find_export2d.h"
#include "text/boundary_text.h"
#include "dispatch/wrappers/database_variables.h"
#include "dispatch/wrappers/host_context.h"
#include "dispatch/wrappers/input_wrappers.h"
#include "dispatch/wrappers/resource_text.h"
#include "text/text_conversion.h"
#include "table/result_codes.h"

namespace {

constexpr int kInserted = RTNORM;
constexpr int kCancelled = RTCAN;
constexpr char kLeaderDimStyle[] = "VARLEK$7";

InsertLayerResolver g_resolver = nullptr;

GcDbDatabase* working() { return gcdbHostApplicationServices()->workingDatabase(); }

std::string trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  std::size_t from = text.find_first_not_of(blanks);
  if (from == std::string::npos) return {};
  std::size_t to = text.find_last_not_of(blanks);
  return text.substr(from, to - from + 1);
}


GcDbObjectId blockIdOf(GcDbDatabase* db, const std::u16string& name) {
  GcDbBlockTable* table = nullptr;
  GcDbObjectId id;
  if (db->getBlockTable(table, GcDb::kForRead) != Gcad::eOk || !table) return id;
  if (table->getAt(name.c_str(), id, false) != Gcad::eOk) id = GcDbObjectId();
  table->close();
  return id;
}

// Reads the drawing file into the working drawing as block `name`.
bool loadBlockFile(GcDbDatabase* db, const std::u16string& name, const std::u16string& file) {
  GcDbDatabase source(false, true);
  if (source.readDwgFile(file.c_str(), _SH_DENYWR, false, nullptr) != Gcad::eOk) return false;
  int units = source.insunits();
  GcDbObjectId blockId;
  if (db->insert(blockId, name.c_str(), &source, true) != Gcad::eOk) return false;
  GcDbBlockTableRecord* record = nullptr;
  if (units != 0 && gcdbOpenObject(record, blockId, GcDb::kForWrite) == Gcad::eOk && record) {
    record->setBlockInsertUnits(units);
    record->close();
  }
  return true;
}

// The layer of a key or name, made to exist; empty when none is given or
// none results.
std::string resolveLayer(const char* keyOrName, bool& created) {
  if (!keyOrName) return {};
  std::string name;
  bool made = false;
  InsertLayerResolver resolve = g_resolver ? g_resolver : resolvePlainLayer;
  if (!resolve(keyOrName, name, made)) return keyOrName;
  created = created || made;
  return name;
}

// The named layer when a name is given and exists, the current layer when
// none is given, a null id (no change) otherwise.
GcDbObjectId layerIdForName(GcDbDatabase* db, const std::string& name) {
  if (name.empty()) return db->clayer();
  GcDbLayerTable* table = nullptr;
  GcDbObjectId id;
  if (db->getLayerTable(table, GcDb::kForRead) != Gcad::eOk || !table) return id;
  if (table->getAt(wideText(name).c_str(), id, false) != Gcad::eOk) id = GcDbObjectId();
  table->close();
  return id;
}

void setLayerOf(GcDbEntity* entity, GcDbObjectId layer) {
  if (!layer.isNull()) entity->setLayer(layer);
}

// Appends to the space (left open); deletes the entity when that fails.
bool appendOrDelete(GcDbBlockTableRecord* space, GcDbEntity* entity, GcDbObjectId& id) {
  if (space->appendGcDbEntity(id, entity) == Gcad::eOk) return true;
  delete entity;
  return false;
}

// The angle of the user coordinate system about Z: minus the angle of the
// world X axis seen in user coordinates.
double ucsAngle() {
  gds_point worldX = {1, 0, 0}, seen = {0, 0, 0};
  util_wcs2ucs(seen, worldX, 1);
  return -std::atan2(seen[1], seen[0]);
}

// Non-constant attribute definitions of the block, in block order, as
// attributes taken through `transform`.
std::vector<GcDbAttribute*> attributesOf(const GcDbBlockTableRecord* block,
                                         const GcGeMatrix3d& transform) {
  std::vector<GcDbAttribute*> attributes;
  GcDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it) != Gcad::eOk || !it) return attributes;
  for (; !it->done(); it->step()) {
    GcDbEntity* entity = nullptr;
    if (it->getEntity(entity, GcDb::kForRead) != Gcad::eOk || !entity) continue;
    auto* definition = GcDbAttributeDefinition::cast(entity);
    if (definition && !definition->isConstant()) {
      auto* attribute = new GcDbAttribute;
      attribute->setAttributeFromBlock(definition, transform);
      attributes.push_back(attribute);
    }
    entity->close();
  }
  delete it;
  return attributes;
}

double drawingUnitsPerMetre() {
  Export2D* table = findExport2D();
  if (table && table->GetDrawingUnits) return table->GetDrawingUnits();
  return 1.0;
}

GcDbObjectId dimStyleId(GcDbDatabase* db, const char* name) {
  GcDbDimStyleTable* table = nullptr;
  GcDbObjectId id;
  if (db->getDimStyleTable(table, GcDb::kForRead) != Gcad::eOk || !table) return id;
  if (table->getAt(wideText(name).c_str(), id, false) != Gcad::eOk) id = GcDbObjectId();
  table->close();
  return id;
}

struct placement {
  GcGePoint3d position;
  double turn;       // the jig's rotation minus the reference's
  double ucsAngle;
};

void addLeaderText(GcDbDatabase* db, GcDbBlockTableRecord* space, const blockInsertRequest& r,
                   GcDbObjectId layer, const placement& at) {
  GcDbObjectId style = dimStyleId(db, kLeaderDimStyle);
  if (!style.isNull()) db->setDimstyle(style);
  double savedTextSize = db->textsize();
  db->setTextsize(r.textHeight);

  double u = drawingUnitsPerMetre();
  gds_point offsetUser = {0.4 * u, 0.75 * u, 0}, offset = {0, 0, 0};
  util_ucs2wcs(offset, offsetUser, 1);
  util_ucs2wcs(r.leaderOffset, r.leaderOffset, 1);
  double c = std::cos(at.turn), s = std::sin(at.turn);
  double lx = r.leaderOffset[0], ly = r.leaderOffset[1];
  GcGePoint3d arrow(at.position.x - (lx * c - ly * s), at.position.y - (lx * s + ly * c),
                    at.position.z);
  GcGePoint3d textAt(arrow.x + offset[0], arrow.y + offset[1], arrow.z);

  std::u16string contents = wideText(r.text);
  if (r.widthFactor != 1.0) {
    char factor[64];
    std::snprintf(factor, sizeof factor, "\\W%.2f;", r.widthFactor);
    contents = wideText(factor) + contents;
  }
  auto* mtext = new GcDbMText;
  mtext->setDatabaseDefaults(db);
  mtext->setContents(contents.c_str());
  mtext->setLocation(textAt);
  mtext->setRotation(at.ucsAngle);
  mtext->setTextHeight(r.textHeight);
  mtext->setAttachment(GcDbMText::kBottomLeft);
  setLayerOf(mtext, layer);
  GcDbObjectId mtextId;
  bool haveText = appendOrDelete(space, mtext, mtextId);
  if (haveText) mtext->close();

  auto* leader = new GcDbLeader;
  leader->setDatabaseDefaults(db);
  setLayerOf(leader, layer);
  leader->appendVertex(arrow);
  leader->appendVertex(textAt);
  GcDbObjectId leaderId;
  if (appendOrDelete(space, leader, leaderId)) {
    if (!style.isNull()) leader->setDimensionStyle(style);
    if (haveText) leader->attachAnnotation(mtextId);
    leader->close();
  }
  db->setTextsize(savedTextSize);
}

void addPlainText(GcDbDatabase* db, GcDbBlockTableRecord* space, const blockInsertRequest& r,
                  GcDbObjectId layer, const placement& at) {
  auto* text = new GcDbText;
  text->setDatabaseDefaults(db);
  text->setPosition(at.position);
  text->setRotation(at.ucsAngle);
  text->setTextString(wideText(r.text).c_str());
  text->setHeight(r.textHeight);
  text->setWidthFactor(r.widthFactor);
  setLayerOf(text, layer);
  GcDbObjectId id;
  if (appendOrDelete(space, text, id)) text->close();
}

void editAttributes(GcDbObjectId reference) {
  gds_name name;
  if (gcdbGetAdsName(name, reference) != Gcad::eOk) return;
  gds_resbuf* list = gcutBuildList(RTSTR, u"_ATTEDIT", RTENAME, name, 0);
  gcedCmdS(list, false, nullptr);
  gcutRelRb(list);
}

}  // namespace

blockSource parseBlockSource(const std::string& source) {
  blockSource spec;
  std::size_t equals = source.find('=');
  if (equals != std::string::npos) {
    spec.name = source.substr(0, equals);
    spec.file = source.substr(equals + 1);
    return spec;
  }
  std::size_t slash = source.find_last_of("\\/");
  if (slash == std::string::npos) {
    spec.name = source;
    return spec;
  }
  spec.name = source.substr(slash + 1);
  std::size_t dot = spec.name.rfind('.');
  if (dot != std::string::npos) spec.name.erase(dot);
  spec.file = source;
  return spec;
}

void setInsertLayerResolver(InsertLayerResolver resolver) { g_resolver = resolver; }

bool resolvePlainLayer(const char* keyOrName, std::string& name, bool& created) {
  created = false;
  GcDbDatabase* db = working();
  if (!keyOrName || !*keyOrName || !db) return false;
  name = keyOrName;
  std::u16string wideName = wideText(name);
  GcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, GcDb::kForRead) != Gcad::eOk || !table) return false;
  if (!table->has(wideName.c_str()) && table->upgradeOpen() == Gcad::eOk) {
    auto* record = new GcDbLayerTableRecord;
    record->setName(wideName.c_str());
    if (table->add(record) == Gcad::eOk) {
      record->close();
      created = true;
    } else {
      delete record;
    }
  }
  table->close();
  return true;
}

int insertBlockWithJig(const blockInsertRequest& r) {
  HostCallGuard guard;
  std::string positionPrompt = util_loadStringNarrow(kStrMovePrompt);
  std::string rotationPrompt = util_loadStringNarrow(kStrRotatePrompt);
  GcDbDatabase* db = working();
  if (!db || !r.block) return RTFAIL;

  std::string source = r.block;
  blockSource spec = parseBlockSource(source);
  if (!spec.file.empty() && blockIdOf(db, wideText(spec.name)).isNull()) {
    std::u16string name = wideText(trimmed(spec.name)), file = wideText(trimmed(spec.file));
    if (!loadBlockFile(db, name, file)) return RTFAIL;
    spec.name = trimmed(spec.name);
  }

  bool created = false;
  std::string blockLayer = resolveLayer(r.layer, created);
  std::string textLayer = resolveLayer(r.textLayer, created);
  if (created) gcApplyCurDwgLayerTableChanges();

  GcDbObjectId blockId = blockIdOf(db, wideText(spec.name));
  if (blockId.isNull()) return RTFAIL;
  GcDbBlockTableRecord* block = nullptr;
  if (gcdbOpenObject(block, blockId, GcDb::kForRead) != Gcad::eOk || !block) return RTFAIL;
  double factor = util_unitsConversion(block->blockInsertUnits(), db->insunits());
  GcGeMatrix3d scaling;
  scaling.entry[0][0] = r.scale[0] * factor;
  scaling.entry[1][1] = r.scale[1] * factor;
  scaling.entry[2][2] = r.scale[2] * factor;
  std::vector<GcDbAttribute*> attributes = attributesOf(block, GcGeMatrix3d());
  block->close();

  auto reference = std::make_unique<GcDbBlockReference>(GcGePoint3d::kOrigin, blockId);
  reference->setDatabaseDefaults(db);
  setLayerOf(reference.get(), layerIdForName(db, blockLayer));
  double angle = ucsAngle();
  for (GcDbAttribute* a : attributes) reference->appendAttribute(a);
  reference->transformBy(scaling);
  reference->transformBy(GcGeMatrix3d::rotation(angle, GcGeVector3d(0, 0, 1)));

  adskBlockJig jig(reference.get(), positionPrompt.c_str(), rotationPrompt.c_str());
  if (r.rotation) jig.setFixedRotation(*r.rotation);
  if (!jig.drag(r.resetToOrigin)) return kCancelled;

  GcDbBlockTableRecord* space = nullptr;
  if (gcdbOpenObject(space, db->currentSpaceId(), GcDb::kForWrite) != Gcad::eOk || !space)
    return RTFAIL;
  placement at{jig.position(), jig.rotation() - reference->rotation(), angle};
  reference->transformBy(GcGeMatrix3d::rotation(at.turn, GcGeVector3d(0, 0, 1)));
  reference->transformBy(GcGeMatrix3d::translation(at.position - GcGePoint3d::kOrigin));
  GcDbObjectId referenceId;
  if (space->appendGcDbEntity(referenceId, reference.get()) != Gcad::eOk) {
    space->close();
    return RTFAIL;
  }
  reference.release()->close();

  if (r.text) {
    GcDbObjectId layer = layerIdForName(db, textLayer);
    if (r.leaderOffset)
      addLeaderText(db, space, r, layer, at);
    else
      addPlainText(db, space, r, layer, at);
  }
  space->close();
  if (!attributes.empty()) editAttributes(referenceId);
  return kInserted;
}
