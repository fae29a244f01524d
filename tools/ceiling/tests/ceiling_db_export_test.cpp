// The shape record of the ceiling libraries through vltools.vmx's export,
// as another module uses it: library files written in a temporary folder
// that a stand-in table names, shapes looked up, freed and released.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "ceiling/export/ceiling_db_export.h"
#include "ceiling/library/beam_items.h"
#include "ceiling/library/library_files.h"
#include "ceiling/library/shape_block.h"
#include "platform/modules.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_props.h"
#include "shared/rb/rb_chain.h"
#include "table/export_cast.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;

using ConstructorProc = bool (*)(ceilingDbExport*, int);

fs::path g_folder;

bool libraryPath(int, char* buffer, int size) {
  std::string folder = g_folder.string() + "//";
  if (int(folder.size()) >= size)
    return false;
  std::strcpy(buffer, folder.c_str());
  return true;
}

dbValue text(const char* value) {
  dbValue v;
  v.setString(value);
  return v;
}

// Precast beams: group "POT" with "POT 400" (two lines, extents 0,0 to
// 160,250) and "POT 300" (no shape), then a second group "pot" with
// "POT 500" (a shape).
void writePrecastLibrary() {
  registerAllCeilingLibraryClasses();
  std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kCeilingPrefaLibrary));
  auto* group = new prefaTypeBeam;
  group->setProperty(1, text("POT"));
  root->appendChildren(group);
  auto* beam = new prefaBeam;
  beam->setProperty(1, text("POT 400"));
  shapeBlock shape = shapeBlock::newEmpty();
  for (resbuf_16* chain : {entBuilder2D::line(entProps(), {0, 0}, {160, 0}),
                           entBuilder2D::line(entProps(), {0, 250}, {160, 250})}) {
    shape.appendChain(chain);
    rbFree(chain);
  }
  beam->setShape(shape);
  beam->setExtents({0, 0}, {160, 250});
  group->appendChildren(beam);
  auto* bare = new prefaBeam;
  bare->setProperty(1, text("POT 300"));
  group->appendChildren(bare);
  auto* second = new prefaTypeBeam;
  second->setProperty(1, text("pot"));
  root->appendChildren(second);
  auto* hidden = new prefaBeam;
  hidden->setProperty(1, text("POT 500"));
  hidden->setShape(shape);
  hidden->setExtents({0, 0}, {1, 1});
  second->appendChildren(hidden);
  ASSERT_EQ(writeCeilingLibraryFile(*root, (g_folder / "ceiling_prefa.dat").string()),
            libraryFileStatus::ok);
}

class CeilingDbExport : public ::testing::Test {
 protected:
  void SetUp() override {
    g_folder = vltest::newTempFolder();
    module_ = LoadLibraryW(vltest::widePath(fs::path(VL_RUN_DIR) / "vltools.vmx").c_str());
    ASSERT_NE(module_, nullptr);
    constructor_ =
        vl::exportAs<ConstructorProc>(GetProcAddress(module_, "ceilingDbExport_constructor"));
    ASSERT_NE(constructor_, nullptr);
    host_.table()->GetLibraryPath = libraryPath;
  }
  void TearDown() override {
    if (module_)
      FreeLibrary(module_);
    fs::remove_all(g_folder);
  }
  struct lookup {
    bool answer = false;
    resbuf_16** chains = nullptr;
    int count = -1;
    double box[4] = {-1, -1, -1, -1};
  };
  lookup find(ceilingDbExport& record, int kind, const char* group, const char* item) {
    lookup out;
    out.answer = record.lookupShape(&record, kind, group, item, &out.chains, &out.count,
                                    &out.box[0], &out.box[1], &out.box[2], &out.box[3]);
    return out;
  }

  vltest::standInHost host_;
  HMODULE module_ = nullptr;
  ConstructorProc constructor_ = nullptr;
};

TEST_F(CeilingDbExport, ShapesThroughTheRecord) {
  writePrecastLibrary();

  // Version 0 leaves the record as it was; version 2 fills it and says no.
  ceilingDbExport record;
  std::memset(&record, 0xAB, sizeof record);
  const ceilingDbExport untouched = record;
  EXPECT_FALSE(constructor_(&record, 0));
  EXPECT_EQ(std::memcmp(&record, &untouched, sizeof record), 0);
  EXPECT_FALSE(constructor_(&record, 2));
  EXPECT_EQ(record.callerWord, untouched.callerWord);
  EXPECT_EQ(record.prefaLibrary, nullptr);
  EXPECT_EQ(record.constructor, constructor_);
  std::memset(&record, 0xAB, sizeof record);
  record.callerWord = 77;
  ASSERT_TRUE(constructor_(&record, 1));
  EXPECT_EQ(record.callerWord, 77u);
  EXPECT_EQ(record.prefaLibrary, nullptr);
  EXPECT_EQ(record.steelLibrary, nullptr);
  EXPECT_EQ(record.fillingLibrary, nullptr);

  struct Case {
    int kind;
    const char* group;
    const char* item;
    bool answer;
    int count;
  };
  const Case cases[] = {
      {16, "pot", "pot 400", true, 2},   // any letter case
      {16, "POT", "POT 300", true, 0},   // no shape
      {16, "POT", "POT 500", true, 0},   // only the first "pot" group is searched
      {16, "XYZ", "POT 400", true, 0},   // no such group
      {17, "I", "I 200", false, 0},      // no steel library file
      {19, "POT", "POT 400", false, 0},  // not a beam or filling library
      {20, "POT", "POT 400", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.group << " " << c.item);
    lookup found = find(record, c.kind, c.group, c.item);
    EXPECT_EQ(found.answer, c.answer);
    ASSERT_EQ(found.count, c.count);
    if (c.count == 0) {
      EXPECT_EQ(found.chains, nullptr);
      for (double v : found.box)
        EXPECT_EQ(v, 0);
      continue;
    }
    ASSERT_NE(found.chains, nullptr);
    EXPECT_EQ(found.box[0], 0);
    EXPECT_EQ(found.box[1], 0);
    EXPECT_EQ(found.box[2], 160);
    EXPECT_EQ(found.box[3], 250);
    const resbuf_16* type = rbFind(found.chains[0], 0);
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->resval.rstring, "LINE");
    const resbuf_16* end = rbFind(found.chains[1], 11);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->resval.rpoint[0], 160);
    EXPECT_EQ(end->resval.rpoint[1], 250);
    // The chains and their array go back through the record.
    record.freeChains(found.chains, found.count);
  }
  ASSERT_NE(record.prefaLibrary, nullptr);

  // The loaded tree is used again while it is held; a flag of 0 keeps it.
  fs::remove(g_folder / "ceiling_prefa.dat");
  lookup held = find(record, 16, "POT", "POT 400");
  EXPECT_EQ(held.count, 2);
  record.freeChains(held.chains, held.count);
  record.releaseLibraries(&record, 0);
  lookup again = find(record, 16, "POT", "POT 400");
  EXPECT_EQ(again.count, 2);
  record.freeChains(again.chains, again.count);
  // Released, the file is read again: now it is gone.
  record.releaseLibraries(&record, 1);
  EXPECT_EQ(record.prefaLibrary, nullptr);
  EXPECT_FALSE(find(record, 16, "POT", "POT 400").answer);
  writePrecastLibrary();
  lookup reread = find(record, 16, "POT", "POT 400");
  EXPECT_TRUE(reread.answer);
  EXPECT_EQ(reread.count, 2);
  record.freeChains(reread.chains, reread.count);
  record.releaseLibraries(&record, 1);
}

}  // namespace
