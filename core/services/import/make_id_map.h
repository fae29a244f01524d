// The working context of one binary import: the lists of the binary
// builder read into records, made in the drawing, and every reference to an
// erased source object re-pointed to the object made in its place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbIdMapping.h"
#include "gcdb/OdTeigha.h"
#include "resbuf/resbuf16.h"
#include "services/builders/text_path.h"
#include "services/import/pattern_defs.h"

class Qm2DFilerXlate;

// The object a list was loaded from, and what moves from it to the object
// made from the list.
struct sourcePart {
  GcDbObjectId sourceId;       // null: nothing to replace
  GcDbObjectId oldDictionary;  // the source's extension dictionary
  std::vector<GcDbObjectId> reactorIds;    // named in the list's {ACAD_REACTORS
  std::vector<GcDbObjectId> movingEntries; // entries of the old dictionary ...
  std::vector<std::u16string> movingKeys;  // ... and their keys
  std::vector<GcDbObjectId> boundaryIds;   // a HATCH list's 330 groups
  GcDbObjectId newId;
  GcDbObjectId newDictionary;
};

// One list read. The builder keeps owning the list.
struct importEntity {
  int kind = 0;                    // 1 for an entity list of type HATCH
  resbuf_16* list = nullptr;       // its group-0 record
  sourcePart source;
  patternDef* pattern = nullptr;   // of a hatch with a predefined or custom pattern
  bool tagFix = false;             // the attribute came out with another tag
  std::u16string listedTag;
  std::u16string newTag;
};

// One BLOCK ... ENDBLK run of the block lists.
struct importBlock {
  std::vector<std::unique_ptr<importEntity>> records;  // BLOCK first, ENDBLK last
  bool anonymous = false;
  bool dynamic = false;
  bool otherContent = false;     // a list of a type outside the known types
  bool usedByDimension = false;
  bool inDrawing = false;
  std::string name;
  sourcePart source;             // for the drawing's block record of the name
};

// LINE, CIRCLE ... HATCH, WIPEOUT (case ignored).
bool isKnownEntityType(const char* type);

// The entity make of the import (the host's sds_entmakex unless replaced;
// null puts it back). It takes a host chain whose object-id groups hold
// entity names.
using ImportEntityMake = int (*)(const gds_resbuf* list, gds_name result);
void setImportEntityMake(ImportEntityMake make);

class MakeIdMap {
 public:
  MakeIdMap();
  ~MakeIdMap();
  MakeIdMap(const MakeIdMap&) = delete;
  MakeIdMap& operator=(const MakeIdMap&) = delete;

  // Reads one list. In block mode `current` is the block being read (a
  // BLOCK list starts one, its ENDBLK closes it); in entity mode it is not
  // used. The record, or null when the list has no group 0 or the record
  // is kept nowhere (a block list outside a block).
  importEntity* readList(std::unique_ptr<importBlock>& current, resbuf_16* list, bool blockMode);
  void readOriginal(const std::vector<GcDbObjectId>& reactorIds, patternDef* pattern,
                    sourcePart& part, GcDbObjectId id, const importBlock* block,
                    const std::vector<std::u16string>& keys);
  void markDimensionBlock(const char* name);

  // 5100 made; 5000 without a type; -5001 when the make threw; otherwise
  // the host's code.
  int makeEntity(importEntity& record, importBlock* block);
  void recordCreated(importEntity& record, GcDbObjectId newId);

  void repointAll();
  void repointEntity(importEntity& record, Qm2DFilerXlate& xlate);
  void addRepointIds(const std::vector<GcDbObjectId>& ids);

  patternDef* findPattern(const std::u16string& name, int type) { return patterns_.find(name, type); }
  void registerPatterns() { patterns_.registerAll(patternManager_, measurement_); }

  // Blocks that are made: not a dimension's, not dynamic, and new, anonymous
  // or of known types only.
  static bool isMade(const importBlock& block);

  GcDbIdMapping& mapping() { return mapping_; }
  const std::vector<std::unique_ptr<importEntity>>& entities() const { return entities_; }
  const std::vector<std::unique_ptr<importBlock>>& blocks() const { return blocks_; }
  const blockRenameList& renames() const { return renames_; }
  const patternDefinitions& patterns() const { return patterns_; }
  int errorCount() const { return errorCount_; }

 private:
  int activeTransactions() const;
  // Aborts transactions one by one while more than `level` are active.
  void abortTransactionsAbove(int level);
  void closeBlock(std::unique_ptr<importBlock>& current);

  GcDbIdMapping mapping_;  // first, so that it goes last
  int errorCount_ = 0;
  int transactionLevel_ = 0;
  GcDbDatabase* db_ = nullptr;
  blockRenameList renames_;
  std::vector<GcDbObjectId> repointIds_;
  std::vector<std::unique_ptr<importEntity>> entities_;
  std::vector<std::unique_ptr<importBlock>> blocks_;
  OdHatchPatternManager* patternManager_ = nullptr;
  int measurement_ = 0;
  patternDefinitions patterns_;
};
