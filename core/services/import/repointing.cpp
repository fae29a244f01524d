// Re-pointing after all makes: every reference to a source object held by
// the new objects, by the dictionary entries moving over and by the other
// objects collected on the way now names the object made in its place;
// reactors and kept extension-dictionary entries move to the new objects.
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "services/import/filer_xlate.h"
#include "services/import/make_id_map.h"

namespace {

// Writes the open object out to the translator and reads it back.
void translate(GcDbObject* object, Qm2DFilerXlate& xlate) {
  xlate.reset();
  object->dwgOut(&xlate);
  object->dwgIn(&xlate);
}

void translateById(GcDbObjectId id, Qm2DFilerXlate& xlate) {
  GcDbObject* object = nullptr;
  if (gcdbOpenObject(object, id, GcDb::kForWrite) != Gcad::eOk) return;
  translate(object, xlate);
  object->close();
}

}  // namespace

void MakeIdMap::addRepointIds(const std::vector<GcDbObjectId>& ids) {
  repointIds_.insert(repointIds_.end(), ids.begin(), ids.end());
}

void MakeIdMap::repointAll() {
  Qm2DFilerXlate xlate;
  xlate.setIdMapping(&mapping_);
  for (const auto& block : blocks_) {
    if (block->usedByDimension) continue;
    for (GcDbObjectId entry : block->source.movingEntries) translateById(entry, xlate);
    for (const auto& record : block->records) repointEntity(*record, xlate);
  }
  for (const auto& record : entities_) repointEntity(*record, xlate);
  for (GcDbObjectId id : repointIds_) translateById(id, xlate);
}

void MakeIdMap::repointEntity(importEntity& record, Qm2DFilerXlate& xlate) {
  sourcePart& part = record.source;
  bool replaces = part.sourceId.isValid();
  if (!record.tagFix && !replaces) return;

  GcDbObject* object = nullptr;
  if (gcdbOpenObject(object, part.newId, GcDb::kForWrite) == Gcad::eOk) {
    if (record.tagFix)
      if (auto* attribute = GcDbAttribute::cast(object)) attribute->setTag(record.listedTag.c_str());
    if (replaces) {
      repointIds_.push_back(part.sourceId);
      translate(object, xlate);
      for (GcDbObjectId reactor : part.reactorIds) {
        GcDbIdPair pair;
        pair.setKey(reactor);
        if (mapping_.compute(pair)) reactor = pair.value();
        if (!object->hasPersistentReactor(reactor) && reactor.isValid() && !reactor.isErased())
          object->gcAddPersistentReactor(reactor);
      }
      if (!part.movingEntries.empty()) {
        addRepointIds(part.movingEntries);
        if (object->createExtensionDictionary() == Gcad::eOk)
          part.newDictionary = object->extensionDictionary();
      }
    }
    object->close();
  }

  if (!part.newDictionary.isValid()) return;
  GcDbDictionary* dictionary = nullptr;
  if (gcdbOpenObject(dictionary, part.newDictionary, GcDb::kForWrite) != Gcad::eOk) return;
  for (std::size_t i = 0; i < part.movingEntries.size(); ++i) {
    GcDbObject* entry = nullptr;
    if (gcdbOpenObject(entry, part.movingEntries[i], GcDb::kForWrite) != Gcad::eOk) continue;
    entry->gcRemovePersistentReactor(part.oldDictionary);
    entry->gcSetOwnerId(GcDbObjectId());
    GcDbObjectId added;
    dictionary->setAt(part.movingKeys[i].c_str(), entry, added);
    translate(entry, xlate);
    entry->close();
  }
  dictionary->close();
}
