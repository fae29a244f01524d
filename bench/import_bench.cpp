// Re-making selected entities through the binary builder and the import
// engine: a drawing of N entities in runs of five (three lines, a line
// with an associative dimension, and the dimension), so that a fifth are
// referenced by other objects (the dimensions' associations). Every entity
// is read into the selection buffer and erased, as a tool command selects,
// then queued with alt_entmake_bin and made again with DXF_EOF_BIN: the
// timed part is the queueing, the makes and the re-pointing of every
// reference, reactor and association. Items are entities re-made.
#include <benchmark/benchmark.h>

#include <vector>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/gcads.h"
#include "resbuf/chain.h"
#include "resbuf/host_chain.h"
#include "resbuf/id_text.h"
#include "services/builders/builders.h"
#include "services/import/import_engine.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/host_context.h"

namespace {

using vl::db::Group;

GcDbObjectId make(resbuf_16* list) {
  gds_resbuf* wide = widenChainStrings(list, false);
  gds_name made = {0, 0};
  gcdbEntMakeX(wide, made);
  freeResbufA(wide, true);
  GcDbObjectId id;
  gcdbGetObjectId(id, made);
  return id;
}

void associate(GcDbObjectId dimension, GcDbObjectId line) {
  auto* assoc = new GcDbGenericObject;
  assoc->setDxfTypeName("DIMASSOC");
  auto& g = assoc->groups().items;
  g.push_back(Group::string(100, "AcDbDimAssoc"));
  g.push_back(Group::id(330, dimension.stub()));
  g.push_back(Group::int32(90, 1));
  g.push_back(Group::string(1, "AcDbOsnapPointRef"));
  g.push_back(Group::int16(72, 1));
  g.push_back(Group::id(331, line.stub()));
  GcDbObject* dim = nullptr;
  gcdbOpenObject(dim, dimension, GcDb::kForWrite);
  dim->createExtensionDictionary();
  GcDbDictionary* dict = nullptr;
  gcdbOpenObject(dict, dim->extensionDictionary(), GcDb::kForWrite);
  GcDbObjectId assocId;
  dict->setAt(u"ACAD_DIMASSOC", assoc, assocId);
  assoc->gcAddPersistentReactor(dict->objectId());
  assoc->close();
  dict->close();
  dim->gcAddPersistentReactor(assocId);
  dim->close();
  GcDbObject* l = nullptr;
  gcdbOpenObject(l, line, GcDb::kForWrite);
  l->gcAddPersistentReactor(assocId);
  l->close();
}

// A new working drawing of `count` entities, all read into the selection
// buffer and erased.
GcDbDatabase* selectedDrawing(int count) {
  auto* db = new GcDbDatabase;
  gcdbHostApplicationServices()->setWorkingDatabase(db);
  std::vector<GcDbObjectId> ids;
  ids.reserve(count);
  for (int i = 0; static_cast<int>(ids.size()) < count; ++i) {
    double x = i % 200, y = i / 200;
    const double a[3] = {x, y, 0}, b[3] = {x + 1, y, 0}, c[3] = {x + 0.5, y - 0.5, 0};
    for (int k = 0; k < 3 && static_cast<int>(ids.size()) < count; ++k)
      ids.push_back(make(buildResbufA(0, 0, "LINE", 8, "0", 10, a, 11, c, kBuildEndDxf)));
    if (static_cast<int>(ids.size()) + 2 > count) break;
    GcDbObjectId line = make(buildResbufA(0, 0, "LINE", 8, "0", 10, a, 11, b, kBuildEndDxf));
    GcDbObjectId dim = make(buildResbufA(0, 0, "DIMENSION", 100, "AcDbEntity", 8, "0", 100,
                                         "AcDbDimension", 10, c, 11, c, 70, 1, 100,
                                         "AcDbAlignedDimension", 13, a, 14, b, kBuildEndDxf));
    associate(dim, line);
    ids.push_back(line);
    ids.push_back(dim);
  }
  selectionBuffer* buffer = replaceSelectionBuffer();
  resbuf_16* all = buildResbufA(0, 1001, "*", kBuildEndDxf);
  for (GcDbObjectId id : ids) {
    gds_name name;
    gcdbGetAdsName(name, id);
    resbuf_16* list = util_acdbEntGetX(name, all);
    convertIdGroups(list, IdGroupsTo::Text);
    buffer->addList(ListKind::Entity, list);
  }
  freeResbufA(all, false);
  for (GcDbObjectId id : ids) {
    gds_name name;
    gcdbGetAdsName(name, id);
    util_acdbEntDel(name);
  }
  return db;
}

void BM_RemakeSelection(benchmark::State& state) {
  captureHostContext();
  installImportEngine();
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    GcDbDatabase* db = selectedDrawing(count);
    selectionBuffer* buffer = currentSelectionBuffer();
    state.ResumeTiming();
    DXF_HEADER_BIN();
    for (resbuf_16* list = buffer->next(ListKind::Entity, true); list;
         list = buffer->next(ListKind::Entity, false))
      alt_entmake_bin(list->rbnext, 0);
    DXF_EOF_BIN(1);
    state.PauseTiming();
    releaseBuilders();
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
}
BENCHMARK(BM_RemakeSelection)->Arg(5000)->Arg(15000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
