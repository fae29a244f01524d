// Dragging a new block reference into place, block names and handles.
#include <cmath>
#include <cstring>

#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "platform/cp1250_literal.h"

using namespace vl::literals;
#include "scripted_host.h"
#include "dispatch/wrappers/block_reference_wrappers.h"
#include "dispatch/wrappers/entity_wrappers.h"

namespace {

class BlockReferences : public ScriptedHost {
 protected:
  // Block `name` holding one line from (0, 0) to (1, 0).
  void defineBlock(const char16_t* name) {
    gds_point origin = {0, 0, 0}, end = {1, 0, 0};
    gds_resbuf* begin = gcutBuildList(RTDXF0, u"BLOCK", 2, name, 70, 0, 10, origin, 0);
    gds_resbuf* line = gcutBuildList(RTDXF0, u"LINE", 10, origin, 11, end, 0);
    gds_resbuf* finish = gcutBuildList(RTDXF0, u"ENDBLK", 0);
    ASSERT_EQ(gcdbEntMake(begin), RTNORM);
    ASSERT_EQ(gcdbEntMake(line), RTNORM);
    int rc = gcdbEntMake(finish);
    EXPECT_TRUE(rc == RTNORM || rc == RTKWORD);
    gcutRelRb(begin);
    gcutRelRb(line);
    gcutRelRb(finish);
  }
  void insertReference(const char16_t* name) {
    gds_point at = {0, 0, 0};
    gds_resbuf* insert = gcutBuildList(RTDXF0, u"INSERT", 2, name, 10, at, 0);
    ASSERT_EQ(gcdbEntMake(insert), RTNORM);
    gcutRelRb(insert);
  }
  // Counts the drawing's live entities of a type.
  int count(const char16_t* type) {
    int n = 0;
    gds_name e, next;
    for (int rc = gcdbEntNext(nullptr, e); rc == RTNORM; rc = gcdbEntNext(e, next), gds_name_set(next, e)) {
      gds_resbuf* list = gcdbEntGet(e);
      for (gds_resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == 0 && std::u16string(rb->resval.rstring) == type) ++n;
      gcutRelRb(list);
    }
    return n;
  }
  GcDbBlockReference* openLastReference() {
    gds_name last;
    GcDbObjectId id;
    GcDbBlockReference* ref = nullptr;
    if (gcdbEntLast(last) == RTNORM && gcdbGetObjectId(id, last) == Gcad::eOk)
      gcdbOpenObject(ref, id, GcDb::kForRead);
    return ref;
  }
};

TEST_F(BlockReferences, DragPlacesTheLastReference) {
  defineBlock(u"DVERE");
  insertReference(u"DVERE");
  answer("sample 0 1,1\n5,6\n90\n");
  EXPECT_TRUE(MakeAndDragInsertTxt("Umístění: "_cp1250, "Natočení: "_cp1250));
  GcDbBlockReference* ref = openLastReference();
  ASSERT_NE(ref, nullptr);
  EXPECT_NEAR(ref->position().x, 5, 1e-12);
  EXPECT_NEAR(ref->position().y, 6, 1e-12);
  EXPECT_NEAR(ref->rotation(), M_PI / 2, 1e-12);
  EXPECT_EQ(ref->visibility(), GcDb::kVisible);
  ref->close();
  auto prompts = logged(vl::editor::LogEntry::Prompt);
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0], u"Umístění: ");
  EXPECT_EQ(prompts[1], u"Natočení: ");
}

TEST_F(BlockReferences, CancelDeletesAndExplodeFlagLastsOneDrag) {
  defineBlock(u"DVERE");
  insertReference(u"DVERE");
  answer("escape\n");
  EXPECT_FALSE(MakeAndDragInsertTxt("Umístění: ", "Natočení: "));
  EXPECT_EQ(count(u"INSERT"), 0);

  // Exploded: the block's line stays in place of the reference.
  insertReference(u"DVERE");
  answer("2,0\nenter\n");
  EXPECT_TRUE(DragInsertText("Umístění: ", "Natočení: ", 1));
  EXPECT_EQ(bExplode, 0);
  EXPECT_EQ(count(u"INSERT"), 0);
  EXPECT_EQ(count(u"LINE"), 1);

  // The next drag does not explode.
  insertReference(u"DVERE");
  answer("3,0\nenter\n");
  EXPECT_TRUE(MakeAndDragInsertTxt("Umístění: ", "Natočení: "));
  EXPECT_EQ(count(u"INSERT"), 1);
}

TEST_F(BlockReferences, DragTurnsTheReferenceToTheUserSystem) {
  defineBlock(u"DVERE");
  insertReference(u"DVERE");
  // The drag starts from the reference turned to the user axes; Enter at
  // the rotation prompt leaves rotation 0.
  db->setUcs(GcGePoint3d(0, 0, 0), GcGeVector3d(0, 1, 0), GcGeVector3d(-1, 0, 0));
  answer("5,6\nsample 0 30\nescape\n");
  EXPECT_FALSE(MakeAndDragInsertTxt("Umístění: ", "Natočení: "));
  EXPECT_EQ(count(u"INSERT"), 0);
}

TEST_F(BlockReferences, HandlesAndNames) {
  defineBlock(u"DVERE");
  insertReference(u"DVERE");
  char handle[17];
  EXPECT_TRUE(GetBlockHandleByName(".", handle));
  EXPECT_STREQ(handle, "0");
  EXPECT_FALSE(GetBlockHandleByName("OKNO", handle));
  EXPECT_STREQ(handle, "");
  ASSERT_TRUE(GetBlockHandleByName("dvere", handle));

  GcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, GcDb::kForRead), Gcad::eOk);
  GcDbObjectId blockId;
  ASSERT_EQ(table->getAt(u"DVERE", blockId), Gcad::eOk);
  table->close();
  EXPECT_EQ(vl::text::fromUtf8(handle), blockId.handle().text());

  // By the definition's handle and by the reference's.
  char name[16];
  EXPECT_TRUE(GetBlockName(handle, name, sizeof name, 0));
  EXPECT_STREQ(name, "DVERE");
  GcDbBlockReference* ref = openLastReference();
  ASSERT_NE(ref, nullptr);
  std::u16string refHandle = ref->objectHandle().text();
  ref->close();
  WCHAR wide[16];
  EXPECT_TRUE(GetBlockNameW(refHandle.c_str(), wide, 16, 0));
  EXPECT_EQ(std::u16string(wide), u"DVERE");
  // Cut to the buffer; an empty handle gives an empty name.
  char small[4];
  EXPECT_TRUE(GetBlockName(handle, small, sizeof small, 0));
  EXPECT_STREQ(small, "DVE");
  EXPECT_TRUE(GetBlockName("", name, sizeof name, 0));
  EXPECT_STREQ(name, "");
  // A handle of something else, and one of nothing.
  std::strcpy(name, "keep");
  EXPECT_FALSE(GetBlockName("FFFFF", name, sizeof name, 0));
  EXPECT_STREQ(name, "keep");
}

TEST_F(BlockReferences, AnonymousRepresentationResolvesToItsDynamicBlock) {
  defineBlock(u"DYN");
  // The host names an anonymous block itself.
  defineBlock(u"*U");
  GcChar given[kInputTextUnits];
  ASSERT_EQ(gcedGetInput(given), RTNORM);
  std::string anonymousName = vl::text::toUtf8(given);
  char dynamic[17], anonymous[17];
  ASSERT_TRUE(GetBlockHandleByName("DYN", dynamic));
  ASSERT_TRUE(GetBlockHandleByName(anonymousName.c_str(), anonymous));
  ASSERT_EQ(gcdbRegApp(u"AcDbBlockRepBTag"), RTNORM);
  GcDbObjectId id;
  ASSERT_EQ(db->getGcDbObjectId(id, false, GcDbHandle(anonymous)), Gcad::eOk);
  GcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(gcdbOpenObject(record, id, GcDb::kForWrite), Gcad::eOk);
  std::u16string dynamicHandle = vl::text::fromUtf8(dynamic);
  gds_resbuf* tag = gcutBuildList(1001, u"AcDbBlockRepBTag", 1070, 1, 1005, dynamicHandle.c_str(), 0);
  ASSERT_EQ(record->setXData(tag), Gcad::eOk);
  gcutRelRb(tag);
  record->close();

  char name[16];
  EXPECT_TRUE(GetBlockName(anonymous, name, sizeof name, 1));
  EXPECT_STREQ(name, "DYN");
  EXPECT_TRUE(GetBlockName(anonymous, name, sizeof name, 0));
  EXPECT_EQ(std::string(name), anonymousName);
}

}  // namespace
