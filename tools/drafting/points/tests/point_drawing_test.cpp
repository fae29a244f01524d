// What drawPoints hands the builder slots, recorded by a stand-in table: the
// builder run it starts or joins, the block mark defined through the
// stand-alone host's table search, and the keep rules of the refresh mode.
// (The drawn entities themselves are read back by ezdxf in
// tests/plugins/point_drawing_test.cpp.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "drafting/points/point_drawing.h"
#include "shared/rb/rb_chain.h"
#include "testsupport/framework_fixture.h"

namespace {

struct recorded {
  int headers = 0;
  std::vector<int> ends;
  std::vector<resbuf_16*> entities;
  std::vector<std::string> blockParts;  // "0 name flags", "1 <first type>", "2 name"
  std::vector<resbuf_16*> blockEntities;
  bool blockExists = false;
  void clear() {
    for (resbuf_16* e : entities) rbFree(e);
    for (resbuf_16* e : blockEntities) rbFree(e);
    *this = recorded();
  }
};
recorded g_rec;

void header() { ++g_rec.headers; }
void eof(int mode) { g_rec.ends.push_back(mode); }
int entmake(const resbuf_16* entity, int) {
  g_rec.entities.push_back(rbCopy(entity));
  return 5100;
}
int blkmake(int part, void* nameOrList, int flags, double, double, double) {
  if (part == 1) {
    auto* list = static_cast<const resbuf_16*>(nameOrList);
    g_rec.blockEntities.push_back(rbCopy(list));
    g_rec.blockParts.push_back("1 " + std::string(list->restype == 0 ? list->resval.rstring : "?"));
  } else {
    g_rec.blockParts.push_back(std::to_string(part) + " " + static_cast<const char*>(nameOrList) +
                               (part == 0 ? std::string(" ").append(std::to_string(flags)) : ""));
  }
  return 5100;
}
resbuf_16 g_record{};
resbuf_16* tableSearch(const char* table, const char*) {
  return g_rec.blockExists && std::string(table) == "BLOCK_RECORD" ? &g_record : nullptr;
}
double scale() { return 100.0; }
int units() { return 1000; }

const resbuf_16* group(const resbuf_16* list, int code) { return rbFind(list, code); }
std::string text(const resbuf_16* list, int code) {
  const resbuf_16* rb = group(list, code);
  return rb ? rb->resval.rstring : "(none)";
}
double real(const resbuf_16* list, int code) {
  const resbuf_16* rb = group(list, code);
  return rb ? rb->resval.rreal : NAN;
}
const double* pointOf(const resbuf_16* list, int code) {
  static const double none[3] = {NAN, NAN, NAN};
  const resbuf_16* rb = group(list, code);
  return rb ? rb->resval.rpoint : none;
}

class PointRun : public vl::testing::FrameworkTest {
 protected:
  PointRun() : FrameworkTest(std::string(VL_RUN_DIR) + "/vltools.vlr") {}
  void SetUp() override {
    FrameworkTest::SetUp();
    g_rec.clear();
    table_.isLtHost = 1;
    table_.DXF_HEADER_BIN = header;
    table_.DXF_EOF_BIN = eof;
    table_.alt_entmake_bin = entmake;
    table_.alt_blkmake_bin = blkmake;
    table_.TableSearch = tableSearch;
    table_.GetDrawingScale = scale;
    table_.GetDrawingUnits = units;
    settings_.reset(&table_);
    settings_.pointLayerName = "BODY";
    settings_.blockLayerName = "ZNACKY";
  }
  void TearDown() override {
    g_rec.clear();
    FrameworkTest::TearDown();
  }

  Export2D table_{};
  pointImportSettings settings_;
};

TEST_F(PointRun, TheMarkIsDefinedOnceWithoutHandlesWhenTheTableSearchFindsNoBlock) {
  settings_.blockEnable = 1;
  settings_.blockName = "ZNACKA";
  settings_.numberEnable = settings_.codeEnable = false;
  const double at[3] = {0, 0, 0};
  T_rb_container mark;
  const std::int32_t name[2] = {1, 1};
  mark.attach(rbList(nullptr, -1, name, 5, "1F", 0, "CIRCLE", 5, "2F", 8, "0", 10, at, 40, 1.0, kRbEnd));
  settings_.blockEntities.append(mark);
  pointTable points;
  pointData p;
  points.append(p);
  points.append(p);
  drawPoints(settings_, points, &table_, 42);
  EXPECT_EQ(g_rec.headers, 1);
  EXPECT_EQ(g_rec.ends, std::vector<int>{1});
  EXPECT_EQ(g_rec.blockParts, (std::vector<std::string>{"0 ZNACKA 0", "1 CIRCLE", "2 ZNACKA"}));
  ASSERT_EQ(g_rec.blockEntities.size(), 1u);
  EXPECT_EQ(group(g_rec.blockEntities[0], 5), nullptr);
  EXPECT_EQ(real(g_rec.blockEntities[0], 40), 1.0);
  ASSERT_EQ(g_rec.entities.size(), 2u);
  for (const resbuf_16* e : g_rec.entities) EXPECT_EQ(text(e, 0), "INSERT");
  // The mark's own list is left as it was.
  EXPECT_EQ(text(mark.head(), 5), "1F");

  g_rec.clear();
  g_rec.blockExists = true;
  drawPoints(settings_, points, &table_, 42);
  EXPECT_TRUE(g_rec.blockParts.empty());
  EXPECT_EQ(g_rec.entities.size(), 2u);
}

// Refresh: the caller's builder run is joined and finished; points keep
// what their keep settings say and the XData keep the surveyed point.
TEST_F(PointRun, RefreshKeepsWhatTheKeepSettingsSay) {
  const CString keep = pointKeepText();
  ASSERT_FALSE(keep.IsEmpty());
  settings_.mode = kPointModeRefresh;
  settings_.descUpdate = false;
  settings_.descEnable = true;
  settings_.blockEnable = 2;  // mixed: each point keeps its kind
  settings_.keepBlockName = true;
  settings_.keepBlockScale = true;
  settings_.pointLayerName = keep;
  settings_.blockLayerName = keep;
  settings_.numberLayerName = keep;
  settings_.codeLayerName = keep;
  settings_.descLayerName = "POPIS";
  settings_.keepNumberDistX = true;
  settings_.keepTextSize = true;

  pointTable points;
  pointData block;
  block.position.set(1000, 2000, 0);
  block.storedPoint.set(1000, 2000, 123456);
  block.number = "5";
  block.code = "K";
  block.mainLayer = block.insertLayer = "STARE";
  block.blockName = "OLD";
  block.blockScale[0] = block.blockScale[1] = block.blockScale[2] = 2.0;
  block.numberLabel.present = true;
  block.numberLabel.position.set(900, 9999, 0);
  block.numberLabel.height = 80;
  block.numberLabel.widthFactor = 0.5;
  block.numberLabel.layer = "CISLO";
  points.append(block);
  pointData plain;
  plain.position.set(0, 0, 0);
  plain.number = "6";
  plain.mainLayer = "BODY6";
  points.append(plain);
  drawPoints(settings_, points, &table_, 42);

  EXPECT_EQ(g_rec.headers, 0);
  EXPECT_EQ(g_rec.ends, std::vector<int>{1});
  EXPECT_TRUE(g_rec.blockParts.empty());
  ASSERT_EQ(g_rec.entities.size(), 7u);
  const resbuf_16* insert = g_rec.entities[0];
  EXPECT_EQ(text(insert, 0), "INSERT");
  EXPECT_EQ(text(insert, 2), "OLD");
  EXPECT_EQ(text(insert, 8), "STARE");
  EXPECT_EQ(real(insert, 41), 200.0);
  const resbuf_16* stored = group(insert, 1010);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->resval.rpoint[2], 123456.0);
  EXPECT_EQ(text(insert, 1000), "42_1000,2000,0_0");

  // The number: x and height kept from its label, y and width factor the
  // settings', the label's layer.
  const resbuf_16* number = g_rec.entities[1];
  EXPECT_EQ(text(number, 1), "5");
  EXPECT_EQ(text(number, 8), "CISLO");
  EXPECT_EQ(pointOf(number, 11)[0], 900.0);
  EXPECT_EQ(pointOf(number, 11)[1], 2250.0);
  EXPECT_EQ(real(number, 40), 80.0);
  EXPECT_EQ(real(number, 41), 0.8);
  // The code has no label: the kept layer is the point's.
  const resbuf_16* code = g_rec.entities[2];
  EXPECT_EQ(text(code, 1), "K");
  EXPECT_EQ(text(code, 8), "STARE");
  EXPECT_EQ(real(code, 40), 250.0);
  // The description of the surveyed point, not of the position.
  const resbuf_16* desc = g_rec.entities[3];
  EXPECT_EQ(text(desc, 1), "1.00/2.00/123.46");
  EXPECT_EQ(text(desc, 8), "POPIS");

  // Without a block name a mixed refresh draws a point entity on its layer.
  const resbuf_16* second = g_rec.entities[4];
  EXPECT_EQ(text(second, 0), "POINT");
  EXPECT_EQ(text(second, 8), "BODY6");
  EXPECT_EQ(text(g_rec.entities[5], 1), "6");
  EXPECT_EQ(text(g_rec.entities[5], 8), "BODY6");
  EXPECT_EQ(text(g_rec.entities[6], 8), "POPIS");
}

TEST_F(PointRun, NoTableBuildsNothing) {
  pointTable points;
  points.append(pointData());
  drawPoints(settings_, points, nullptr, 1);
  pointTable read;
  EXPECT_EQ(collectPoints(read, true, nullptr), 0);
  EXPECT_EQ(g_rec.headers, 0);
  EXPECT_TRUE(g_rec.entities.empty());
  EXPECT_EQ(read.length(), 0);
}

}  // namespace
