// PAINT_STRIP_FOUNDATION through vltools.vmx's export, called as the
// module that draws profiles calls it, over a stand-in table whose
// selection buffer holds entity data written by hand and whose builder
// records what it hears. The drawing is in metres unless told.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chain_text.h"
#include "platform/modules.h"
#include "platform/win_types.h"
#include "shared/rb/rb_chain.h"
#include "table/export_cast.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;
using strings = std::vector<std::string>;
using PaintProc = void (*)(double*, unsigned int, double, bool);

int g_units = 1;
std::vector<resbuf_16*> g_buffer;
std::size_t g_next = 0;
int g_walks = 0;     // alt_entnext calls
strings g_events;    // builder calls and queued entities

int drawingUnits() { return g_units; }
resbuf_16* entnext(int first) {
  ++g_walks;
  if (first)
    g_next = 0;
  return g_next < g_buffer.size() ? g_buffer[g_next++] : nullptr;
}
void header() { g_events.push_back("header"); }
void eof(int mode) { g_events.push_back("eof " + std::to_string(mode)); }
int queue(const resbuf_16* entity, int) {
  const resbuf_16* type = rbFind(entity, 0);
  const resbuf_16* layer = rbFind(entity, 8);
  const resbuf_16* from = rbFind(entity, 10);
  const resbuf_16* to = rbFind(entity, 11);
  char text[160] = "?";
  if (type && layer && from && to)
    std::snprintf(text, sizeof text, "%s %s %.6g,%.6g %.6g,%.6g", type->resval.rstring,
                  layer->resval.rstring, from->resval.rpoint[0] + 0.0, from->resval.rpoint[1] + 0.0,
                  to->resval.rpoint[0] + 0.0, to->resval.rpoint[1] + 0.0);
  g_events.push_back(text);
  return 5100;
}

// A foundation part of the dialog's values at the plan point.
std::string foundation(double x, double y, const char* id = "ZKS0000-0001") {
  char text[512];
  std::snprintf(text, sizeof text,
                "0 INSERT | 8 ZTI | 2 *U5 | 10 %g,%g,0 | 1001 KVZ_DATA | 1000 %s | 1000 _TYPE |"
                " 1000 0 | 1000 ZP_A | 1000 0.000 | 1000 ZP_B | 1000 1.000 | 1000 ZP_C |"
                " 1000 0.100 | 1000 ZP_D | 1000 0.100 | 1000 ZP_E | 1000 0.200 | 1000 ZP_F |"
                " 1000 0.500 | 1000 ZP_G | 1000 0.400 | 1000 ZP_H | 1000 0.100",
                x, y, id);
  return text;
}

class ProfilePainter : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryW(vltest::widePath(fs::path(VL_RUN_DIR) / "vltools.vmx").c_str());
    ASSERT_NE(module_, nullptr);
    paint_ = vl::exportAs<PaintProc>(GetProcAddress(module_, "PAINT_STRIP_FOUNDATION"));
    ASSERT_NE(paint_, nullptr);
    Export2D* t = host_.table();
    t->GetDrawingUnits = drawingUnits;
    t->alt_entnext = entnext;
    t->DXF_HEADER_BIN = header;
    t->DXF_EOF_BIN = eof;
    t->alt_entmake_bin = queue;
    g_units = 1;
  }
  void TearDown() override {
    for (resbuf_16* chain : g_buffer)
      rbFree(chain);
    g_buffer.clear();
    if (module_)
      FreeLibrary(module_);
  }

  void buffer(const strings& chains) {
    for (resbuf_16* chain : g_buffer)
      rbFree(chain);
    g_buffer.clear();
    for (const std::string& chain : chains)
      g_buffer.push_back(chaintext::make(chain));
  }

  // What the call made the builder hear.
  strings paint(std::vector<double> doubles, unsigned count, bool builderOpen = false,
                double factor = 1.0) {
    g_events.clear();
    g_walks = 0;
    paint_(doubles.data(), count, factor, builderOpen);
    return g_events;
  }

  vltest::standInHost host_;
  HMODULE module_ = nullptr;
  PaintProc paint_ = nullptr;
};

// One segment: the plan (0,0)-(10,0) shown at (0,-20)-(10,-20).
const std::vector<double> kOneSegment = {0, 0, 0, -20, 10, 0, 10, -20};

TEST_F(ProfilePainter, TwoFoundationsNearTheRoute) {
  // Besides the two: a foundation 0.6 m beside the route, another part, a
  // line, and a foundation near where a second segment of the tail would
  // lie.
  buffer({foundation(2, 0.3), foundation(5, 0.6), foundation(5, -0.2),
          foundation(4, 0, "ZKS0000-0002"), "0 LINE | 8 0 | 10 0,0,0 | 11 1,0,0",
          foundation(15, 0)});
  std::vector<double> doubles = kOneSegment;
  doubles.insert(doubles.end(), {10, 0, 10, -20, 20, 0, 20});  // 7 doubles: no segment
  strings drawn = paint(doubles, 15);
  ASSERT_EQ(drawn.size(), 2u + 4u + 7u + 7u);
  EXPECT_EQ(drawn.front(), "header");
  EXPECT_EQ(drawn.back(), "eof 1");
  // The first foundation's level lines run to the second one's rear faces
  // on the base line y = -20.
  EXPECT_EQ(drawn[1], "LINE ZTI_ZAKLADY_PROFIL 4.8,-20 2,-20");
  EXPECT_EQ(drawn[4], "LINE ZTI_ZAKLADY_PROFIL 4.8,-20.2 2.2,-20.2");
  for (std::size_t i = 1; i + 1 < drawn.size(); ++i)
    EXPECT_EQ(drawn[i].rfind("LINE ZTI_ZAKLADY_PROFIL ", 0), 0u) << drawn[i];

  // The same with the whole segment alone, and whatever the factor says.
  EXPECT_EQ(paint(kOneSegment, 8, false, 0.0), drawn);
  EXPECT_EQ(paint(kOneSegment, 8, false, 1.0), drawn);
}

TEST_F(ProfilePainter, WhatTheCallTouches) {
  buffer({foundation(2, 0), foundation(5, 0)});
  // Fewer than 8 doubles: neither the buffer nor the builder.
  EXPECT_TRUE(paint(kOneSegment, 7).empty());
  EXPECT_EQ(g_walks, 0);

  // The caller's builder: the painter only queues.
  strings open = paint(kOneSegment, 8, true);
  EXPECT_EQ(open.size(), 18u);
  EXPECT_EQ(std::count(open.begin(), open.end(), "header"), 0);
  EXPECT_EQ(std::count(open.begin(), open.end(), "eof 1"), 0);

  // A drawing without units: no item lies near the route.
  g_units = 0;
  EXPECT_TRUE(paint(kOneSegment, 8).empty());
  EXPECT_GT(g_walks, 0);

  // In millimetres the limits are 1500 and 500 units.
  g_units = 1000;
  buffer({foundation(2000, 400), foundation(5000, -499), foundation(7000, 500)});
  strings millimetres =
      paint({0, 0, 0, -20000, 10000, 0, 10000, -20000}, 8);
  EXPECT_EQ(millimetres.size(), 2u + 4u + 7u + 7u);

  // A single foundation is not drawn (the builder runs empty).
  g_units = 1;
  buffer({foundation(2, 0)});
  EXPECT_EQ(paint(kOneSegment, 8), (strings{"header", "eof 1"}));
}

// Two segments whose ends do not meet get a bridge: a foundation near the
// gap lies on it and joins the one on the first segment.
TEST_F(ProfilePainter, SegmentsThatDoNotMeetAreBridged) {
  buffer({foundation(2, 0), foundation(5, 0.3)});
  strings drawn = paint({0, 0, 0, -20, 4, 0, 4, -20, 6, 0, 6, -20, 10, 0, 10, -20}, 16);
  ASSERT_EQ(drawn.size(), 2u + 4u + 7u + 7u);
  EXPECT_EQ(drawn[1], "LINE ZTI_ZAKLADY_PROFIL 4.8,-20 2,-20");
  // Without the bridge the second foundation lies on no segment.
  EXPECT_EQ(paint({0, 0, 0, -20, 4, 0, 4, -20}, 8), (strings{"header", "eof 1"}));
}

}  // namespace
