#include "drawing_support.h"

#include <cstdio>
#include <cstdlib>
#include <array>
#include <fstream>

#include "gcdb/gcads.h"
#include "gced/session.h"
#include "platform/system.h"
#include "resbuf/chain.h"
#include "resbuf/id_text.h"
#include "services/builders/builders.h"
#include "testsupport/python_script.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/host_context.h"

namespace {

constexpr const char* kDescribe = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
def r(v): return tuple(round(c, 6) for c in v)
def desc(e):
    t = e.dxftype(); d = [t, e.dxf.layer]
    if t == 'LINE': d += [r(e.dxf.start), r(e.dxf.end)]
    elif t == 'CIRCLE': d += [r(e.dxf.center), round(e.dxf.radius, 6)]
    elif t == 'ARC': d += [r(e.dxf.center), round(e.dxf.radius, 6)]
    elif t == 'LWPOLYLINE': d += [[r(p) for p in e.get_points('xyb')], e.closed, round(float(e.dxf.const_width), 6), round(float(e.dxf.elevation), 6)]
    elif t == 'INSERT': d += [e.dxf.name, r(e.dxf.insert)]
    elif t == 'TEXT': d += [e.dxf.text, r(e.dxf.insert), round(e.dxf.height, 6)]
    elif t == 'POINT': d += [r(e.dxf.location)]
    return d
for e in doc.modelspace(): print('M', desc(e))
for b in doc.blocks:
    if b.name.lower().startswith('*model_space') or b.name.lower().startswith('*paper_space'): continue
    print('B', b.name, [desc(e) for e in b])
)";

std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

bool haveEzdxf() { return vl::testing::haveEzdxf(); }

void BuilderDrawing::SetUp() {
  captureHostContext();
  db = new GcDbDatabase;
  gcdbHostApplicationServices()->setWorkingDatabase(db);
  vl::editor::session().reset();
  std::string pattern = ::testing::TempDir() + "builders-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back(0);
  ASSERT_NE(mkdtemp(name.data()), nullptr);
  folder = name.data();
}

void BuilderDrawing::TearDown() {
  releaseBuilders();
  vl::editor::session().reset();
  gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  std::system(("rm -rf '" + folder + "'").c_str());
}

std::string BuilderDrawing::describe(const std::string& fileName) {
  std::string path = folder + "/" + fileName;
  if (db->saveAs(wide(path).c_str()) != Gcad::eOk) return "(not saved)";
  return vl::testing::runPythonScript(folder, kDescribe, {path});
}

int BuilderDrawing::selectAllAndErase() {
  selectionBuffer* buffer = replaceSelectionBuffer();
  std::vector<std::array<std::int32_t, 2>> names;
  resbuf_16* all = buildResbufA(0, 1001, "*", kBuildEndDxf);
  gds_name e, next;
  for (int rc = util_acdbEntNext(nullptr, e); rc == RTNORM; rc = util_acdbEntNext(e, next), gds_name_set(next, e)) {
    resbuf_16* list = util_acdbEntGetX(e, all);
    if (!list) continue;
    convertIdGroups(list, IdGroupsTo::Text);
    buffer->addList(ListKind::Entity, list);
    names.push_back({static_cast<std::int32_t>(e[0]), static_cast<std::int32_t>(e[1])});
  }
  freeResbufA(all, false);
  for (auto& n : names) {
    gds_name name = {n[0], n[1]};
    util_acdbEntDel(name);
  }
  return static_cast<int>(names.size());
}

void BuilderDrawing::draw(resbuf_16* list) {
  ASSERT_NE(list, nullptr);
  convertIdGroups(list, IdGroupsTo::Names);
  EXPECT_EQ(util_acdbEntMake(list), RTNORM);
  freeResbufA(list, true);
}
