// Built lists made to fit the drawing: layer keys to names with the VL_KEY
// pair, layers and linetypes created, the reverse at loading, applications,
// text styles and the linetype scale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "list_text.h"
#include "resbuf/chain.h"
#include "services/builders/list_preparation.h"
#include "services/builders/selection_buffer.h"

namespace {

const double kA[3] = {1, 2, 0};

class ListPreparation : public ::testing::Test {
 protected:
  void SetUp() override {
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    layerInfo wall;
    wall.name = "A-WALL";
    wall.linetype = "DASHED";
    map.set("WALL", wall);
    layerInfo shared;
    shared.name = "L";
    map.set("K1", shared);
    map.set("K2", shared);
  }
  void TearDown() override {
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }
  template <class Table>
  bool has(Gcad::ErrorStatus (GcDbDatabase::*get)(Table*&, GcDb::OpenMode), const char16_t* name) {
    Table* table = nullptr;
    if ((db->*get)(table, GcDb::kForRead) != Gcad::eOk) return false;
    bool found = table->has(name);
    table->close();
    return found;
  }
  GcDbDatabase* db = nullptr;
  layerMap map;
  selectionBuffer lists;
};

TEST_F(ListPreparation, KeysBecomeNamesAndKeepTheirKey) {
  lists.lists(ListKind::Entity).push_back(
      buildResbufA(0, 0, "LINE", 100, "AcDbEntity", 8, "WALL", 100, "AcDbLine", 10, kA, -9));
  lists.lists(ListKind::Entity).push_back(buildResbufA(0, 0, "LINE", 8, "0", -3, 1001, "VL_KEY", 1000,
                                                       "OLD", 1001, "OTHER", 1000, "x", -9));
  dxfBuilderPreparation::applyLayerKeys(lists, &map);
  EXPECT_EQ(listText(lists.lists(ListKind::Entity)[0]),
            "0=LINE 100=AcDbEntity 8=A-WALL 100=AcDbLine 10=(1,2,0) -3 1001=VL_KEY 1000=WALL");
  EXPECT_EQ(listText(lists.lists(ListKind::Entity)[1]), "0=LINE 8=0 -3 1001=OTHER 1000=x")
      << "a name that is no key loses the pair";
  EXPECT_TRUE(has(&GcDbDatabase::getLayerTable, u"A-WALL"));
  EXPECT_TRUE(has(&GcDbDatabase::getLinetypeTable, u"DASHED"));

  // Made again: the existing pair takes the key.
  resbuf_16* again = buildResbufA(0, 0, "LINE", 8, "K1", -3, 1001, "VL_KEY", 1000, "STALE", -9);
  std::vector<layerInfo> used;
  std::vector<std::string> unknown;
  layerKeysToNames(&map, again, used, unknown);
  EXPECT_EQ(listText(again), "0=LINE 8=L -3 1001=VL_KEY 1000=K1");
  freeResbufA(again, false);
}

TEST_F(ListPreparation, UsedRecordsAndUnknownNamesAreListedOnce) {
  std::vector<layerInfo> used;
  std::vector<std::string> unknown;
  for (const char* key : {"K1", "K2", "plain", "PLAIN"}) {
    resbuf_16* list = buildResbufA(0, 0, "LINE", 8, key, -9);
    layerKeysToNames(&map, list, used, unknown);
    freeResbufA(list, false);
  }
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0].name, "L");
  EXPECT_EQ(unknown, std::vector<std::string>{"plain"});
}

TEST_F(ListPreparation, LoadingGivesTheKeyThePairNames) {
  struct Case {
    resbuf_16* list;
    const char* expected;
  } cases[] = {
      {buildResbufA(0, 0, "LINE", 8, "L", -3, 1001, "VL_KEY", 1000, "K2", -9),
       "0=LINE 8=K2 -3 1001=VL_KEY 1000=K2"},
      {buildResbufA(0, 0, "LINE", 8, "l", -9), "0=LINE 8=K1"},
      {buildResbufA(0, 0, "LINE", 8, "A-WALL", -3, 1001, "VL_KEY", 1000, "K2", -9),
       "0=LINE 8=WALL -3 1001=VL_KEY 1000=K2"},
      {buildResbufA(0, 0, "LINE", 8, "ELSEWHERE", -9), "0=LINE 8=ELSEWHERE"},
  };
  for (Case& c : cases) {
    layerNamesToKeys(&map, c.list);
    EXPECT_EQ(listText(c.list), c.expected);
    freeResbufA(c.list, false);
  }
}

TEST_F(ListPreparation, ApplicationsAndTextStylesAreAddedOnlyWhenMissing) {
  GcDbTextStyleTable* styles = nullptr;
  db->getTextStyleTable(styles, GcDb::kForWrite);
  auto* existing = new GcDbTextStyleTableRecord;
  existing->setName(u"KEEP");
  existing->setXScale(2.0);
  styles->add(existing);
  existing->close();
  styles->close();

  lists.lists(ListKind::Entity).push_back(buildResbufA(0, 0, "TEXT", 7, "ROMANS", -3, 1001, "MOJE_APP", -9));
  lists.lists(ListKind::Block).push_back(buildResbufA(0, 0, "ATTDEF", 7, "KEEP", -9));
  lists.lists(ListKind::Entity).push_back(buildResbufA(0, 0, "LINE", 7, "NOTASTYLE", -9));
  dxfBuilderPreparation::registerApplications(lists);
  dxfBuilderPreparation::createTextStyles(lists);
  EXPECT_TRUE(has(&GcDbDatabase::getRegAppTable, u"MOJE_APP"));
  EXPECT_FALSE(has(&GcDbDatabase::getTextStyleTable, u"NOTASTYLE"));

  db->getTextStyleTable(styles, GcDb::kForRead);
  for (auto [name, font, width] : {std::tuple{u"ROMANS", u"IC-SIMPLEX.SHX", 0.8}, {u"KEEP", u"txt", 2.0}}) {
    GcDbSymbolTableRecord* record = nullptr;
    ASSERT_EQ(styles->getAt(name, record, GcDb::kForRead), Gcad::eOk);
    auto* style = GcDbTextStyleTableRecord::cast(record);
    GcChar* file = nullptr;
    style->fileName(file);
    EXPECT_EQ(std::u16string(file ? file : u""), font);
    std::free(file);
    EXPECT_DOUBLE_EQ(style->xScale(), width);
    record->close();
  }
  styles->close();
}

TEST_F(ListPreparation, LinetypeScaleGoesAfterTheEntityGroups) {
  lists.lists(ListKind::Entity).push_back(
      buildResbufA(0, 0, "LINE", 100, "AcDbEntity", 8, "0", 100, "AcDbLine", -9));
  lists.lists(ListKind::Entity).push_back(buildResbufA(0, 0, "LINE", 100, "AcDbEntity", 48, 0.5, -9));
  lists.lists(ListKind::Block).push_back(buildResbufA(0, 0, "LINE", 8, "0", -9));
  applyLinetypeScale(lists, 2.0);
  EXPECT_EQ(listText(lists.lists(ListKind::Entity)[0]), "0=LINE 100=AcDbEntity 8=0 48=2 100=AcDbLine");
  EXPECT_EQ(listText(lists.lists(ListKind::Entity)[1]), "0=LINE 100=AcDbEntity 48=1");
  EXPECT_EQ(listText(lists.lists(ListKind::Block)[0]), "0=LINE 8=0") << "no 100 record: left alone";
  applyLinetypeScale(lists, 0.5);
  EXPECT_EQ(listText(lists.lists(ListKind::Entity)[0]), "0=LINE 100=AcDbEntity 8=0 48=1 100=AcDbLine")
      << "loading divides it back";
}

}  // namespace

// Finishing runs the preparations: a key written by a tool module is made on
// its mapped layer with the key kept, as the saved drawing shows ezdxf.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "services/builders/builders.h"
#include "services/layers/layer_map_host.h"
#include "services/layers/layer_map_services.h"
#include "testsupport/python_script.h"

namespace {

TEST_F(ListPreparation, FinishedListsReachTheDrawingOnTheirMappedLayers) {
  std::string folder = ::testing::TempDir() + "listprepXXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  ASSERT_EQ(mkdir((folder + "/DAT").c_str(), 0700), 0);
  std::ofstream(folder + "/DAT/LayerMap.cfg") << "WALL A-WALL 0 3 Continuous 1 -3\r\n";
  layerMapHost host;
  host.profileFolder = [folder] { return folder + "\\"; };
  setLayerMapHost(host);
  releaseLayerMaps();
  setBuilderPreparation(prepareBuiltLists);

  DXF_HEADER();
  resbuf_16* line = buildResbufA(0, 0, "LINE", 100, "AcDbEntity", 8, "WALL", 100, "AcDbLine", 10, kA, 11, kA, -9);
  EXPECT_EQ(alt_entmake_txt(line, 0), 5100);
  freeResbufA(line, false);
  DXF_EOF(1);
  setBuilderPreparation(nullptr);
  releaseLayerMaps();
  setLayerMapHost(layerMapHost());

  std::string path = folder + "/made.dxf";
  ASSERT_EQ(db->saveAs(std::u16string(path.begin(), path.end()).c_str()), Gcad::eOk);
  if (!vl::testing::haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  std::string out = vl::testing::runPythonScript(folder, R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
line = doc.modelspace().query("LINE")[0]
print(line.dxf.layer, doc.layers.get("A-WALL").dxf.color, [tuple(t) for t in line.get_xdata("VL_KEY")])
)", {path});
  EXPECT_EQ(out, "A-WALL 3 [(1000, 'WALL')]\n");
}

}  // namespace
