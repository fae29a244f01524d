// A tool command's whole round over associated objects: the line and its
// associative dimension selected into the selection buffer (and erased),
// moved in the buffer, and made again through the binary builder. The
// association survives in the saved drawing as ezdxf reads it.
#include <string>

#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "import_drawing.h"
#include "resbuf/chain.h"
#include "services/builders/builders.h"
#include "services/selection/buffer_load.h"
#include "services/selection/selection_slots.h"
#include "dispatch/wrappers/entity_wrappers.h"

namespace {

using vl::db::Group;
using SelectionRemake = ImportDrawing;

TEST_F(SelectionRemake, MovedLineAndDimensionKeepTheirAssociation) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const double o[3] = {0, 0, 0}, a[3] = {10, 0, 0}, b[3] = {5, -4, 0};
  GcDbObjectId line = draw(buildResbufA(0, 0, "LINE", 8, "0", 10, o, 11, a, kBuildEndDxf));
  GcDbObjectId dim = draw(buildResbufA(0, 0, "DIMENSION", 100, "AcDbEntity", 8, "0", 100, "AcDbDimension",
                                       10, b, 11, b, 70, 1, 100, "AcDbAlignedDimension", 13, o, 14, a,
                                       kBuildEndDxf));
  auto* assoc = new GcDbGenericObject;
  assoc->setDxfTypeName("DIMASSOC");
  auto& g = assoc->groups().items;
  g.push_back(Group::string(100, "AcDbDimAssoc"));
  g.push_back(Group::id(330, dim.stub()));
  g.push_back(Group::int32(90, 1));
  g.push_back(Group::string(1, "AcDbOsnapPointRef"));
  g.push_back(Group::int16(72, 1));
  g.push_back(Group::id(331, line.stub()));
  GcDbObject* d = nullptr;
  ASSERT_EQ(gcdbOpenObject(d, dim, GcDb::kForWrite), Gcad::eOk);
  d->createExtensionDictionary();
  GcDbDictionary* dict = nullptr;
  ASSERT_EQ(gcdbOpenObject(dict, d->extensionDictionary(), GcDb::kForWrite), Gcad::eOk);
  GcDbObjectId assocId;
  dict->setAt(u"ACAD_DIMASSOC", assoc, assocId);
  assoc->gcAddPersistentReactor(dict->objectId());
  assoc->close();
  dict->close();
  d->gcAddPersistentReactor(assocId);
  d->close();
  GcDbObject* l = nullptr;
  ASSERT_EQ(gcdbOpenObject(l, line, GcDb::kForWrite), Gcad::eOk);
  l->gcAddPersistentReactor(assocId);
  l->close();

  gds_name set = {0, 0}, name;
  for (GcDbObjectId id : {line, dim}) {
    gcdbGetAdsName(name, id);
    ASSERT_EQ(gcedSSAdd(name, set[0] || set[1] ? set : nullptr, set), RTNORM);
  }
  loadSelectionBuffer(set, false, true);
  gcedSSFree(set);
  for (GcDbObjectId id : {line, dim}) {
    gcdbGetAdsName(name, id);
    util_acdbEntDel(name);
  }
  const double back[3] = {-5, -3, 0};
  ASSERT_TRUE(TransformBuffer(back, 0));  // a move by (5, 3)
  remakeBuffer();

  std::string out = ezdxf("moved.dxf", R"(
msp = doc.modelspace()
line = msp.query('LINE')[0]; dim = msp.query('DIMENSION')[0]
print('start', tuple(round(c, 6) for c in line.dxf.start))
assoc = dim.get_extension_dict()['ACAD_DIMASSOC']
tags = assoc.xtags.get_subclass('AcDbDimAssoc')
print('names', tags.get_first_value(330) == dim.dxf.handle, tags.get_first_value(331) == line.dxf.handle)
print('reactors', line.get_reactors() == [assoc.dxf.handle], dim.get_reactors() == [assoc.dxf.handle])
)");
  EXPECT_NE(out.find("start (5.0, 3.0, 0.0)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("names True True\n"), std::string::npos) << out;
  EXPECT_NE(out.find("reactors True True\n"), std::string::npos) << out;
}

}  // namespace
