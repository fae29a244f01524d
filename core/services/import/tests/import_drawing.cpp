#include "import_drawing.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "gcdb/gcads.h"
#include "gced/session.h"
#include "resbuf/chain.h"
#include "resbuf/host_chain.h"
#include "resbuf/id_text.h"
#include "services/builders/builders.h"
#include "services/import/import_engine.h"
#include "services/import/make_id_map.h"
#include "testsupport/python_script.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/host_context.h"

namespace {

std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

bool haveEzdxf() { return vl::testing::haveEzdxf(); }

std::string handleOf(GcDbObjectId id) {
  char text[20];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(id.handle().value()));
  return text;
}

void ImportDrawing::SetUp() {
  captureHostContext();
  db = new GcDbDatabase;
  gcdbHostApplicationServices()->setWorkingDatabase(db);
  vl::editor::session().reset();
  setImportEntityMake(nullptr);
  installImportEngine();
  std::string pattern = ::testing::TempDir() + "import-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back(0);
  ASSERT_NE(mkdtemp(name.data()), nullptr);
  folder = name.data();
}

void ImportDrawing::TearDown() {
  releaseBuilders();
  setBinaryCreation(nullptr);
  setImportEntityMake(nullptr);
  vl::editor::session().reset();
  gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  std::system(("rm -rf '" + folder + "'").c_str());
}

GcDbObjectId ImportDrawing::draw(resbuf_16* list) {
  EXPECT_NE(list, nullptr);
  if (!list) return GcDbObjectId();
  convertIdGroups(list, IdGroupsTo::Names);
  gds_name made = {0, 0};
  gds_resbuf* wideList = widenChainStrings(list, false);
  EXPECT_EQ(gcdbEntMakeX(wideList, made), RTNORM);
  freeResbufA(wideList, true);
  GcDbObjectId id;
  gcdbGetObjectId(id, made);
  return id;
}

void ImportDrawing::selectAndErase(const std::vector<GcDbObjectId>& ids) {
  selectionBuffer* buffer = replaceSelectionBuffer();
  resbuf_16* all = buildResbufA(0, 1001, "*", kBuildEndDxf);
  for (GcDbObjectId id : ids) {
    gds_name name;
    ASSERT_EQ(gcdbGetAdsName(name, id), Gcad::eOk);
    resbuf_16* list = util_acdbEntGetX(name, all);
    ASSERT_NE(list, nullptr);
    convertIdGroups(list, IdGroupsTo::Text);
    buffer->addList(ListKind::Entity, list);
  }
  freeResbufA(all, false);
  for (GcDbObjectId id : ids) {
    gds_name name;
    gcdbGetAdsName(name, id);
    EXPECT_EQ(util_acdbEntDel(name), RTNORM);
  }
}

void ImportDrawing::remakeBuffer() {
  DXF_HEADER_BIN();
  selectionBuffer* buffer = currentSelectionBuffer();
  ASSERT_NE(buffer, nullptr);
  for (resbuf_16* list = buffer->next(ListKind::Entity, true); list;
       list = buffer->next(ListKind::Entity, false))
    EXPECT_EQ(alt_entmake_bin(list->rbnext, 0), RTNORM);
  DXF_EOF_BIN(1);
}

std::string ImportDrawing::ezdxf(const std::string& fileName, const std::string& script) {
  std::string path = folder + "/" + fileName;
  if (db->saveAs(wide(path).c_str()) != Gcad::eOk) return "(not saved)";
  return vl::testing::runPythonScript(folder, "import sys, ezdxf\ndoc = ezdxf.readfile(sys.argv[1])\n" + script,
                                      {path});
}
