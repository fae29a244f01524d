// point_table_export_init through vltools.vmx's export, called as a module
// that exports tables calls it: the record filled, the points of a
// selection buffer (entity data written by hand, as the drawing gives them)
// listed row by row, and the record released.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chain_text.h"
#include "drafting/points/point_table_export.h"
#include "platform/modules.h"
#include "platform/win_types.h"
#include "shared/rb/rb_chain.h"
#include "table/export_cast.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;
using InitProc = bool (*)(pointTableExport*);

std::vector<resbuf_16*> g_buffer;
std::size_t g_next = 0;

resbuf_16* entnext(int first) {
  if (first)
    g_next = 0;
  return g_next < g_buffer.size() ? g_buffer[g_next++] : nullptr;
}
int bufferCount() { return int(g_buffer.size()); }
int drawingUnits() { return 1000; }
double drawingScale() { return 100.0; }

// The caller's record with fields of its own around the touched ones.
struct callerRecord {
  pointTableExport record;
  void* after[2];
};

class PointTableExport : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryW(vltest::widePath(fs::path(VL_RUN_DIR) / "vltools.vmx").c_str());
    ASSERT_NE(module_, nullptr);
    init_ = vl::exportAs<InitProc>(GetProcAddress(module_, "point_table_export_init"));
    ASSERT_NE(init_, nullptr);
    Export2D* t = host_.table();
    t->alt_entnext = entnext;
    t->GetBufferEntityCount = bufferCount;
    t->GetDrawingUnits = drawingUnits;
    t->GetDrawingScale = drawingScale;
  }
  void TearDown() override {
    buffer({});
    if (module_)
      FreeLibrary(module_);
  }
  void buffer(const std::vector<std::string>& chains) {
    for (resbuf_16* chain : g_buffer)
      rbFree(chain);
    g_buffer.clear();
    for (const std::string& chain : chains)
      g_buffer.push_back(chaintext::make(chain));
  }

  vltest::standInHost host_;
  HMODULE module_ = nullptr;
  InitProc init_ = nullptr;
};

int rows(pointTableExport& r) {
  int count = -7;
  EXPECT_TRUE(r.rowCount(r.context, &count));
  return count;
}

TEST_F(PointTableExport, FillsOnlyItsFieldsAndReleasesOnce) {
  int mark1 = 0, mark2 = 0, mark3 = 0;
  callerRecord caller{{&mark1, nullptr, &mark2, nullptr, nullptr, nullptr, nullptr}, {&mark3, &mark3}};
  ASSERT_TRUE(init_(&caller.record));
  pointTableExport& r = caller.record;
  EXPECT_EQ(r.reserved1, &mark1);
  EXPECT_EQ(r.reserved2, &mark2);
  EXPECT_EQ(caller.after[0], &mark3);
  EXPECT_EQ(caller.after[1], &mark3);
  ASSERT_NE(r.context, nullptr);
  ASSERT_TRUE(r.release && r.refresh && r.rowCount && r.cell);

  // An empty selection buffer: true and no rows.
  EXPECT_TRUE(r.refresh(r.context));
  EXPECT_EQ(rows(r), 0);
  const char* text = "untouched";
  double number = -1;
  int isNumber = -1;
  EXPECT_FALSE(r.cell(r.context, 0, 0, &text, &number, &isNumber));

  EXPECT_TRUE(r.release(&r));
  EXPECT_EQ(r.context, nullptr);
  EXPECT_TRUE(r.release(&r));
  EXPECT_EQ(r.reserved1, &mark1);
  EXPECT_EQ(caller.after[0], &mark3);
}

TEST_F(PointTableExport, ListsThePointsOfTheSelectionRowByRow) {
  pointTableExport r{};
  ASSERT_TRUE(init_(&r));
  buffer({
      "0 POINT | 8 BODY | 10 1500,2500,350.5 | 1001 _VL_POINT_INSERT | 1000 T_1_0 | 1000 7 |"
      " 1000 KAN | 1010 1500,2500,350.5",
      "0 LINE | 8 CARY | 10 0,0,0 | 11 5,5,0",
      "0 TEXT | 8 CISLA | 10 1500,2750,0 | 40 250 | 1 0015 | 1001 _VL_POINT_INSERT | 1000 T_1_0 |"
      " 1070 0",
      "0 POINT | 8 BODY | 10 -20,30,0 | 1001 _VL_POINT_INSERT | 1000 T_1_1 | 1000 8 | 1000 |"
      " 1010 -20,30,0",
  });
  ASSERT_TRUE(r.refresh(r.context));
  ASSERT_EQ(rows(r), 2);

  struct numberCell {
    int row, column;
    double value;
  };
  for (const numberCell& c : {numberCell{0, 0, 1500}, {0, 1, 2500}, {0, 2, 350.5}, {1, 0, -20},
                              {1, 1, 30}, {1, 2, 0}}) {
    const char* text = "untouched";
    double number = -1;
    int isNumber = -1;
    ASSERT_TRUE(r.cell(r.context, c.row, c.column, &text, &number, &isNumber));
    EXPECT_EQ(number, c.value) << c.row << "," << c.column;
    EXPECT_EQ(isNumber, 1);
    EXPECT_STREQ(text, "untouched");
  }
  struct textCell {
    int row, column;
    const char* value;
  };
  // The number of the first point is its label's, the second's its XData's.
  for (const textCell& c : {textCell{0, 3, "0015"}, {0, 4, "KAN"}, {1, 3, "8"}, {1, 4, ""}}) {
    const char* text = nullptr;
    double number = -1;
    int isNumber = -1;
    ASSERT_TRUE(r.cell(r.context, c.row, c.column, &text, &number, &isNumber));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, c.value) << c.row << "," << c.column;
    EXPECT_EQ(isNumber, 0);
    EXPECT_EQ(number, -1);
  }
  // Outside the columns or the rows: false and nothing stored.
  struct badCell {
    int row, column;
  };
  for (const badCell& c : {badCell{0, 5}, {0, -1}, {-1, 0}, {2, 0}, {2, 3}}) {
    const char* text = "untouched";
    double number = -1;
    int isNumber = -1;
    EXPECT_FALSE(r.cell(r.context, c.row, c.column, &text, &number, &isNumber))
        << c.row << "," << c.column;
    EXPECT_STREQ(text, "untouched");
    EXPECT_EQ(number, -1);
    EXPECT_EQ(isNumber, -1);
  }

  // A new refresh replaces the rows.
  buffer({"0 POINT | 8 BODY | 10 1,2,3 | 1001 _VL_POINT_INSERT | 1000 T_2_0 | 1000 9 | 1000 |"
          " 1010 1,2,3"});
  ASSERT_TRUE(r.refresh(r.context));
  EXPECT_EQ(rows(r), 1);
  EXPECT_TRUE(r.release(&r));
}

TEST_F(PointTableExport, AnIncompletePointFailsTheRefreshAndKeepsThePointsBefore) {
  pointTableExport r{};
  ASSERT_TRUE(init_(&r));
  buffer({
      "0 POINT | 8 BODY | 10 1,2,3 | 1001 _VL_POINT_INSERT | 1000 T_1 | 1000 1 | 1000 | 1010 1,2,3",
      "0 POINT | 8 BODY | 10 4,5,6 | 1001 _VL_POINT_INSERT | 1000 T_2 | 1000 2",
      "0 POINT | 8 BODY | 10 7,8,9 | 1001 _VL_POINT_INSERT | 1000 T_3 | 1000 3 | 1000 | 1010 7,8,9",
  });
  EXPECT_FALSE(r.refresh(r.context));
  ASSERT_EQ(rows(r), 1);
  const char* text = nullptr;
  ASSERT_TRUE(r.cell(r.context, 0, 3, &text, nullptr, nullptr));
  EXPECT_STREQ(text, "1");
  EXPECT_TRUE(r.release(&r));
}

}  // namespace
