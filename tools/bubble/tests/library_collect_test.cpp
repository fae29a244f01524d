// The selection collected for a library item: what is kept of each kind,
// the normalisation to the user coordinate system and to metres, the
// extents, dimension parts marked, references exploded, attributes as
// texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/ucs_matrices.h"
#include "bubble/bubble_collect.h"
#include "bubble_fixture.h"
#include "gcdb/gds.h"
#include "shared/rb/rb_chain.h"
#include "testsupport/stand_in_host.h"

namespace {

std::vector<resbuf_16*> g_buffer, g_blocks;
std::size_t g_next = 0, g_nextBlock = 0;
std::map<std::string, resbuf_16> g_vars;
int g_units = 1000;

const double* pt(double x, double y) { return rbPoint2d(GcGePoint2d(x, y)); }

std::string num(double value) {
  char out[32];
  std::snprintf(out, sizeof out, "%.4f", std::fabs(value) < 5e-9 ? 0.0 : value);
  std::string text = out;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// One line per list: its type, then the points (10, 11, 13, 14), height
// 40, angle 50 (degrees) and the XData applications, as they stand.
std::string describe(const resbuf_16* list) {
  std::string out = list->resval.rstring;
  for (const resbuf_16* rb = list->rbnext; rb; rb = rb->rbnext) {
    int code = rb->restype;
    if (code == 10 || code == 11 || code == 13 || code == 14)
      out += " " + std::to_string(code) + "=" + num(rb->resval.rpoint[0]) + "," + num(rb->resval.rpoint[1]);
    else if (code == 40) out += " h=" + num(rb->resval.rreal);
    else if (code == 50) out += " a=" + num(rb->resval.rreal * 180.0 / 3.14159265358979323846);
    else if (code == 1001) out += std::string(" [") + rb->resval.rstring + "]";
  }
  return out;
}

class LibraryCollect : public bubbletest::BubbleTest {
 protected:
  void SetUp() override {
    BubbleTest::SetUp();
    Export2D* table = host_.table();
    table->alt_entnext = [](int first) -> resbuf_16* {
      if (first) g_next = 0;
      return g_next < g_buffer.size() ? g_buffer[g_next++] : nullptr;
    };
    table->alt_blknext = [](int first) -> resbuf_16* {
      if (first) g_nextBlock = 0;
      return g_nextBlock < g_blocks.size() ? g_blocks[g_nextBlock++] : nullptr;
    };
    table->GetDrawingUnits = [] { return g_units; };
    table->GetVarRb = [](const char* name, int type) -> resbuf_16* {
      auto found = g_vars.find(name);
      return found == g_vars.end() || type != RT3DPOINT ? nullptr : &found->second;
    };
    g_units = 1000;
    g_vars.clear();
    updateUcsMatrices(table);
    // The block of a dimension (drawing coordinates) and a door block.
    block("*D1", {rbList(nullptr, 0, "LINE", 8, "KOTY", 10, pt(0, 0), 11, pt(0, 500), kRbEnd),
                  rbList(nullptr, 0, "SOLID", 8, "KOTY", 10, pt(0, 0), 11, pt(10, 0), 12, pt(0, 10), 13, pt(10, 10),
                         kRbEnd),
                  rbList(nullptr, 0, "MTEXT", 8, "KOTY", 10, pt(1000, 600), 40, 250.0, 50, 0.0, 1, "2000", kRbEnd),
                  rbList(nullptr, 0, "LINE", 8, "KOTY", 10, pt(0, 400), 11, pt(2000, 400), kRbEnd)});
    block("DVERE", {rbList(nullptr, 0, "LINE", 8, "0", 10, pt(0, 0), 11, pt(800, 0), kRbEnd),
                    rbList(nullptr, 0, "TEXT", 8, "0", 10, pt(0, 100), 40, 100.0, 1, "D", kRbEnd),
                    rbList(nullptr, 0, "MTEXT", 8, "0", 10, pt(0, 200), 40, 100.0, 50, 0.5, 1, "M", kRbEnd),
                    rbList(nullptr, 0, "HATCH", 8, "0", 10, pt(0, 0), kRbEnd)});
  }
  void TearDown() override {
    useBuffer({});
    for (resbuf_16* list : g_blocks) rbFree(list);
    g_blocks.clear();
    collected_.removeAll();
    updateUcsMatrices(nullptr);
    BubbleTest::TearDown();
  }
  static void block(const char* name, std::vector<resbuf_16*> lists) {
    g_blocks.push_back(rbList(nullptr, 0, "BLOCK", 2, name, 10, pt(0, 0), 70, 0, kRbEnd));
    for (resbuf_16* list : lists) g_blocks.push_back(list);
    g_blocks.push_back(rbList(nullptr, 0, "ENDBLK", kRbEnd));
  }
  static void useBuffer(std::vector<resbuf_16*> lists) {
    for (resbuf_16* list : g_buffer) rbFree(list);
    g_buffer = std::move(lists);
  }
  static void setUcs(const double x[3], const double y[3], const double origin[3]) {
    auto put = [](const char* name, const double v[3]) {
      resbuf_16 rb{};
      rb.restype = RT3DPOINT;
      std::memcpy(rb.resval.rpoint, v, sizeof rb.resval.rpoint);
      g_vars[name] = rb;
    };
    put("UCSXDIR", x);
    put("UCSYDIR", y);
    put("UCSORG", origin);
  }
  // Collects into lists that already hold one entry (appended after it).
  bool collect() {
    collected_.removeAll();
    T_rb_container before;
    before.attach(rbList(nullptr, 0, "POINT", 10, pt(-1, -1), kRbEnd));
    collected_.append(before);
    width_ = height_ = -7;
    return collectLibraryEntities(collected_, width_, height_);
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (int i = 1; i < collected_.length(); ++i) out.push_back(describe(collected_[i].head()));
    return out;
  }

  vltest::standInHost host_;
  GcArray<T_rb_container> collected_;
  double width_ = 0, height_ = 0;
};

resbuf_16* dimension(const char* subclass) {
  return rbList(nullptr, 0, "DIMENSION", 8, "KOTY", 100, "AcDbEntity", 100, "AcDbDimension", 2, "*D1", 10,
                pt(2000, 400), 11, pt(1000, 600), 70, 1, 100, subclass, 13, pt(0, 0), 14, pt(2000, 0), kRbEnd);
}

TEST_F(LibraryCollect, WhatEachKindOfEntityGives) {
  struct row {
    const char* what;
    std::vector<resbuf_16*> buffer;
    bool collected;
    std::vector<std::string> lines;
    double width, height;
  };
  std::vector<row> rows = {
      {"an aligned dimension: itself, then its block's curves and texts, marked",
       {dimension("AcDbAlignedDimension")},
       true,
       {"DIMENSION 10=2,0.4 11=1,0.6 13=0,0 14=2,0", "LINE 10=0,0 11=0,0.5 [DIMENSION_DEFINITION]",
        "MTEXT 10=1,0.6 h=0.25 [DIMENSION_DEFINITION]", "LINE 10=0,0.4 11=2,0.4 [DIMENSION_DEFINITION]"},
       0,
       0},
      {"a radial dimension: nothing", {dimension("AcDbRadialDimension")}, false, {}, -7, -7},
      {"a text alone: kept, without extents",
       {rbList(nullptr, 0, "TEXT", 8, "0", 10, pt(500, 1000), 40, 250.0, 1, "A", kRbEnd)},
       true,
       {"TEXT 10=0.5,1 h=0.25 a=0 11=0.5,1"},
       0,
       0},
      {"a block reference: its parts, the reference left out",
       {rbList(nullptr, 0, "INSERT", 8, "0", 2, "DVERE", 10, pt(1000, 0), 41, 1.0, 42, 1.0, 50, 0.0, kRbEnd)},
       true,
       {"LINE 10=1,0 11=1.8,0", "TEXT 10=1,0.1 h=0.1 a=0 11=1,0.1", "MTEXT 10=1,0.2 h=0.1"},
       0.8,
       0},
      {"an attribute: a text",
       {rbList(nullptr, 0, "ATTRIB", 8, "0", 100, "AcDbEntity", 100, "AcDbText", 10, pt(200, 0), 40, 100.0, 1,
               "HODNOTA", 100, "AcDbAttribute", 2, "TAG", 70, 0, kRbEnd)},
       true,
       {"TEXT 10=0.2,0 h=0.1 a=0 11=0.2,0"},
       0,
       0},
      {"hatches and solids: nothing",
       {rbList(nullptr, 0, "SOLID", 8, "0", 10, pt(0, 0), 11, pt(1, 0), 12, pt(0, 1), 13, pt(1, 1), kRbEnd)},
       false,
       {},
       -7,
       -7},
  };
  for (row& r : rows) {
    SCOPED_TRACE(r.what);
    useBuffer(r.buffer);
    EXPECT_EQ(collect(), r.collected);
    EXPECT_EQ(lines(), r.lines);
    EXPECT_EQ(num(width_), num(r.width));
    EXPECT_EQ(num(height_), num(r.height));
    // The lists there before stay first.
    ASSERT_GE(collected_.length(), 1);
    EXPECT_EQ(describe(collected_[0].head()), "POINT 10=-1,-1");
  }
}

TEST_F(LibraryCollect, ListsAreInTheUserSystemAndInMetres) {
  // The user X axis is the world Y axis, its origin at (100, 50).
  const double x[3] = {0, 1, 0}, y[3] = {-1, 0, 0}, origin[3] = {100, 50, 0};
  setUcs(x, y, origin);
  updateUcsMatrices(host_.table());
  useBuffer({rbList(nullptr, 0, "LINE", 8, "0", 10, pt(100, 50), 11, pt(100, 2050), kRbEnd),
             rbList(nullptr, 0, "TEXT", 8, "0", 10, pt(100, 1050), 40, 250.0, 50, 1.5707963267948966, 1, "A",
                    kRbEnd),
             rbList(nullptr, 0, "MTEXT", 8, "0", 10, pt(100, 50), 40, 250.0, 50, 1.5707963267948966, 11,
                    pt(0, 1), 1, "M", kRbEnd)});
  ASSERT_TRUE(collect());
  EXPECT_EQ(num(width_), "2");
  EXPECT_EQ(num(height_), "0");
  // The text turns with the system; MTEXT keeps its direction (11) and
  // loses its rotation groups.
  EXPECT_EQ(lines(), (std::vector<std::string>{"LINE 10=0,0 11=2,0", "TEXT 10=1,0 h=0.25 a=0 11=1,0",
                                               "MTEXT 10=0,0 h=0.25 11=1,0"}));

  // A drawing without units collects nothing.
  g_units = 0;
  EXPECT_FALSE(collect());
  EXPECT_EQ(collected_.length(), 1);
  EXPECT_EQ(width_, -7);
}

}  // namespace
