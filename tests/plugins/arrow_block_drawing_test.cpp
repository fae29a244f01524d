// arrowBlockHandle over vlcore's own handle slot and a drawing of the
// test's own: the handle is the block record's, read back from the block
// table; a drawing without the block gives the default arrow.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "shared/controls/arrow_block_handle.h"
#include "dispatch/wrappers/block_reference_wrappers.h"

namespace {

class ArrowBlockDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db_);
    std::memset(static_cast<void*>(&table_), 0, sizeof table_);
    table_.GetBlockHandleByName = GetBlockHandleByName;
  }
  void TearDown() override {
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db_;
  }

  // A block holding one line from (0, 0) to (0, 1000).
  void defineBlock(const char16_t* name) {
    gds_point origin = {0, 0, 0}, end = {0, 1000, 0};
    gds_resbuf* begin = gcutBuildList(RTDXF0, u"BLOCK", 2, name, 70, 0, 10, origin, 0);
    gds_resbuf* line = gcutBuildList(RTDXF0, u"LINE", 10, origin, 11, end, 0);
    gds_resbuf* finish = gcutBuildList(RTDXF0, u"ENDBLK", 0);
    ASSERT_EQ(gcdbEntMake(begin), RTNORM);
    ASSERT_EQ(gcdbEntMake(line), RTNORM);
    gcdbEntMake(finish);
    gcutRelRb(begin);
    gcutRelRb(line);
    gcutRelRb(finish);
  }

  std::string recordHandle(const char16_t* name) {
    GcDbBlockTable* blocks = nullptr;
    EXPECT_EQ(db_->getBlockTable(blocks, GcDb::kForRead), Gcad::eOk);
    GcDbObjectId id;
    EXPECT_EQ(blocks->getAt(name, id), Gcad::eOk);
    blocks->close();
    GcChar text[17] = {0};
    id.handle().getIntoAsciiBuffer(text, 17);
    std::string narrow;
    for (int i = 0; text[i]; ++i)
      narrow += char(text[i]);
    return narrow;
  }

  GcDbDatabase* db_ = nullptr;
  Export2D table_;
};

TEST_F(ArrowBlockDrawing, TheBlockRecordsHandleOrTheDefaultArrow) {
  CString name("_DotSmall"), handle;
  EXPECT_FALSE(arrowBlockHandle(name, handle, &table_)) << "the drawing has no such block yet";
  EXPECT_EQ(std::string(handle.GetString()), "0");
  EXPECT_EQ(std::string(name.GetString()), ".");
  EXPECT_TRUE(arrowBlockHandle("_DotSmall", &table_).IsEmpty());

  // The caller makes the block and asks again.
  defineBlock(u"_DotSmall");
  std::string expected = recordHandle(u"_DotSmall");
  ASSERT_FALSE(expected.empty());
  name = "_DotSmall";
  EXPECT_TRUE(arrowBlockHandle(name, handle, &table_));
  EXPECT_EQ(std::string(handle.GetString()), expected);
  EXPECT_EQ(std::string(name.GetString()), "_DotSmall");
  EXPECT_EQ(std::string(arrowBlockHandle("_dotsmall", &table_).GetString()), expected)
      << "block names compare without case";

  // The default arrow head itself.
  name = ".";
  EXPECT_TRUE(arrowBlockHandle(name, handle, &table_));
  EXPECT_EQ(std::string(handle.GetString()), "0");
}

}  // namespace
