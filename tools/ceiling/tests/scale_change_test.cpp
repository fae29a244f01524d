// changeVlScaledBubble through vltools.vmx over a stand-in table: entity
// lists in the selection buffer, what the builder is given and what goes
// into the new selection buffer, worked out by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "platform/modules.h"
#include "resbuf/resbuf16.h"
#include "table/export_cast.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;

using ScaleProc = void (*)(double, bool);

struct pt {
  double x, y;
};
using value = std::variant<const char*, double, pt, int>;
struct group {
  int code;
  value v;
};

// One entity list that the test owns.
struct entityList {
  std::vector<resbuf_16> nodes;
  std::vector<std::string> texts;
  explicit entityList(std::vector<group> groups) {
    nodes.resize(groups.size());
    texts.reserve(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
      resbuf_16& rb = nodes[i];
      rb.restype = short(groups[i].code);
      if (auto* s = std::get_if<const char*>(&groups[i].v)) {
        texts.emplace_back(*s);
        rb.resval.rstring = texts.back().data();
      } else if (auto* d = std::get_if<double>(&groups[i].v)) {
        rb.resval.rreal = *d;
      } else if (auto* p = std::get_if<pt>(&groups[i].v)) {
        rb.resval.rpoint[0] = p->x;
        rb.resval.rpoint[1] = p->y;
        rb.resval.rpoint[2] = 0;
      } else {
        const int n = std::get<int>(groups[i].v);
        if (groups[i].code == 1071)
          rb.resval.rlong = n;
        else
          rb.resval.rint = short(n);
      }
      rb.rbnext = i + 1 < groups.size() ? &nodes[i + 1] : nullptr;
    }
  }
};

std::vector<const resbuf_16*> g_buffer;
std::size_t g_next = 0;
std::vector<std::string> g_made, g_added, g_calls;

std::string num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The list as text: its groups, points as x,y; XData left out.
std::string dump(const resbuf_16* list) {
  std::string out;
  for (const resbuf_16* rb = list; rb; rb = rb->rbnext) {
    const int c = rb->restype;
    if (c >= 1000)
      break;
    if (!out.empty())
      out += " ";
    out += std::to_string(c) + "=";
    if ((c >= 0 && c <= 9) || (c >= 300 && c <= 309))
      out += rb->resval.rstring ? rb->resval.rstring : "";
    else if (c >= 10 && c <= 18)
      out += num(rb->resval.rpoint[0]) + "," + num(rb->resval.rpoint[1]);
    else if (c >= 38 && c <= 59)
      out += num(rb->resval.rreal);
    else
      out += std::to_string(rb->resval.rint);
  }
  return out;
}

resbuf_16* entnext(int first) {
  if (first)
    g_next = 0;
  return g_next < g_buffer.size() ? const_cast<resbuf_16*>(g_buffer[g_next++]) : nullptr;
}
int entmake(const resbuf_16* list, int) {
  g_made.push_back(dump(list));
  return 5100;
}
int addEntity(const resbuf_16* list) {
  g_added.push_back(dump(list));
  return 5100;
}
int newBuffer() {
  g_calls.push_back("new buffer");
  return 5100;
}
void header() { g_calls.push_back("header"); }
void eof(int mode) { g_calls.push_back("eof " + std::to_string(mode)); }
int units() { return 1000; }

class ScaleChange : public ::testing::Test {
 protected:
  void SetUp() override {
    g_buffer.clear();
    g_made.clear();
    g_added.clear();
    g_calls.clear();
    module_ = LoadLibraryW(vltest::widePath(fs::path(VL_RUN_DIR) / "vltools.vmx").c_str());
    ASSERT_NE(module_, nullptr);
    scale_ = vl::exportAs<ScaleProc>(GetProcAddress(module_, "changeVlScaledBubble"));
    ASSERT_NE(scale_, nullptr);
    Export2D* t = host_.table();
    t->alt_entnext = entnext;
    t->alt_entmake_bin = entmake;
    t->BufferAddEntity = addEntity;
    t->NewSelectionBuffer = newBuffer;
    t->DXF_HEADER_BIN = header;
    t->DXF_EOF_BIN = eof;
    t->GetDrawingUnits = units;
  }
  void TearDown() override {
    if (module_)
      FreeLibrary(module_);
  }
  void run(std::vector<const entityList*> lists, double factor, bool flag) {
    g_buffer.clear();
    for (const entityList* l : lists)
      g_buffer.push_back(l->nodes.data());
    g_made.clear();
    g_added.clear();
    g_calls.clear();
    scale_(factor, flag);
  }

  vltest::standInHost host_;
  HMODULE module_ = nullptr;
  ScaleProc scale_ = nullptr;
};

using strings = std::vector<std::string>;

TEST_F(ScaleChange, BandsMarkersAndRefusedFactors) {
  entityList band({{-1, 0}, {0, "LINE"}, {8, "IZOL"}, {10, pt{0, 0}}, {11, pt{100, 0}},
                   {1001, "VL_LT_ELEM"}, {1000, "VL_ISOL-2"}, {1040, 1.0}});
  entityList bandScaled({{0, "LINE"}, {8, "IZOL"}, {48, 3.0}, {10, pt{0, 0}}, {11, pt{9, 9}},
                         {1001, "VL_LT_ELEM"}, {1000, "VL_ISOL-2"}});
  // A marker without scales, and one whose application is written in
  // another letter case.
  entityList marker({{0, "INSERT"}, {8, "0"}, {2, "BUB"}, {10, pt{10, 20}},
                     {1001, "vl_scaled_bubble"}, {1000, "A1"}});
  entityList attrib({{0, "ATTRIB"}, {8, "0"}, {10, pt{12, 20}}, {1, "7"}});
  entityList seqend({{0, "SEQEND"}, {8, "0"}});
  entityList foreign({{0, "CIRCLE"}, {8, "0"}, {10, pt{5, 5}}, {40, 3.0}});
  entityList table({{0, "ACAD_TABLE"}, {8, "0"}, {10, pt{0, 0}}});
  // A height note without an identifier keeps its attribute.
  entityList note({{0, "INSERT"}, {8, "0"}, {2, "KOTA"}, {10, pt{0, 0}}, {1001, "VLHNOTEDATA"},
                   {1070, 1}});
  entityList noteAttrib({{0, "ATTRIB"}, {8, "0"}, {10, pt{0, 0}}, {1, "+0,000"}});

  const std::vector<const entityList*> all = {&band, &bandScaled, &marker, &attrib, &seqend,
                                              &foreign, &table, &note, &noteAttrib};
  run(all, 2, false);
  EXPECT_EQ(g_made, (strings{"0=INSERT 8=0 2=BUB 10=10,20 41=2 42=2 43=2",
                             "0=ATTRIB 8=0 10=14,20 40=2 1=7", "0=SEQEND 8=0",
                             "0=LINE 8=IZOL 48=0.5 10=0,0 11=100,0",
                             "0=LINE 8=IZOL 48=1.5 10=0,0 11=9,9", "0=ACAD_TABLE 8=0 10=0,0"}));
  EXPECT_EQ(g_calls, (strings{"header", "eof 1", "header", "new buffer"}));
  EXPECT_EQ(g_added, (strings{"0=CIRCLE 8=0 10=5,5 40=3", "0=INSERT 8=0 2=KOTA 10=0,0",
                              "0=ATTRIB 8=0 10=0,0 1=+0,000"}));

  // With the flag the bands' linetype scales are as they were, and every
  // curve written or put back has its linetype scale multiplied.
  run(all, 2, true);
  ASSERT_EQ(g_made.size(), 6u);
  EXPECT_EQ(g_made[3], "0=LINE 8=IZOL 48=1 10=0,0 11=100,0");
  EXPECT_EQ(g_made[4], "0=LINE 8=IZOL 48=3 10=0,0 11=9,9");
  EXPECT_EQ(g_added[0], "0=CIRCLE 8=0 48=2 10=5,5 40=3");

  // Factors that are no size change nothing: all back into the buffer.
  for (double factor : {0.0, -1.0}) {
    run(all, factor, true);
    EXPECT_TRUE(g_made.empty()) << factor;
    EXPECT_EQ(g_calls, (strings{"header", "new buffer"})) << factor;
    EXPECT_EQ(g_added.size(), all.size()) << factor;
    EXPECT_EQ(g_added[0], "-1=0 0=LINE 8=IZOL 10=0,0 11=100,0") << factor;
  }
}

TEST_F(ScaleChange, LeadersAndTwoMarkersOfOneIdentifier) {
  // Two leader lines meeting at (0, 0) near the marker at (5, 5): the
  // marker is scaled about the meeting point, the lines stay.
  entityList marker({{0, "INSERT"}, {8, "0"}, {2, "BUB"}, {10, pt{5, 5}}, {41, 1.0}, {42, 1.0},
                     {43, 1.0}, {1001, "VL_SCALED_BUBBLE"}, {1000, "B"}});
  entityList first({{0, "LINE"}, {8, "0"}, {10, pt{0, 0}}, {11, pt{-50, 0}},
                    {1001, "VL_SCALED_BUBBLE"}, {1000, "B"}});
  entityList second({{0, "LINE"}, {8, "0"}, {10, pt{-50, -50}}, {11, pt{0, 0}},
                     {1001, "VL_SCALED_BUBBLE"}, {1000, "B"}});
  run({&marker, &first, &second}, 2, false);
  EXPECT_EQ(g_made, (strings{"0=INSERT 8=0 2=BUB 10=10,10 41=2 42=2 43=2",
                             "0=LINE 8=0 10=0,0 11=-50,0", "0=LINE 8=0 10=-50,-50 11=0,0"}));

  // Lines that do not meet: about the insertion point; each near end follows.
  entityList apart({{0, "LINE"}, {8, "0"}, {10, pt{-50, -50}}, {11, pt{4, 5}},
                    {1001, "VL_SCALED_BUBBLE"}, {1000, "B"}});
  run({&marker, &first, &apart}, 2, false);
  EXPECT_EQ(g_made, (strings{"0=INSERT 8=0 2=BUB 10=5,5 41=2 42=2 43=2",
                             "0=LINE 8=0 10=-5,-5 11=-50,0", "0=LINE 8=0 10=-50,-50 11=3,5"}));

  // Two markers of one identifier: two groups, each text with the nearer.
  entityList left({{0, "INSERT"}, {8, "0"}, {2, "BUB"}, {10, pt{0, 0}},
                   {1001, "VL_SCALED_BUBBLE"}, {1000, "C"}});
  entityList right({{0, "INSERT"}, {8, "0"}, {2, "BUB"}, {10, pt{100, 0}},
                    {1001, "VL_SCALED_BUBBLE"}, {1000, "C"}});
  entityList nearRight({{0, "TEXT"}, {8, "0"}, {10, pt{90, 0}}, {40, 2.5}, {1, "R"},
                        {1001, "VL_SCALED_BUBBLE"}, {1000, "C"}});
  entityList nearLeft({{0, "TEXT"}, {8, "0"}, {10, pt{8, 0}}, {40, 2.5}, {1, "L"},
                       {1001, "VL_SCALED_BUBBLE"}, {1000, "C"}});
  run({&left, &nearRight, &right, &nearLeft}, 2, false);
  EXPECT_EQ(g_made, (strings{"0=INSERT 8=0 2=BUB 10=0,0 41=2 42=2 43=2",
                             "0=TEXT 8=0 10=8,0 40=2.5 1=L",
                             "0=INSERT 8=0 2=BUB 10=100,0 41=2 42=2 43=2",
                             "0=TEXT 8=0 10=90,0 40=2.5 1=R"}));
}

TEST_F(ScaleChange, DoorLabelsAndPointMarkers) {
  // Two door lines of one label; each text moves towards the nearer line,
  // its distance and height halved.
  entityList lower({{0, "LINE"}, {8, "0"}, {10, pt{0, 0}}, {11, pt{100, 0}},
                    {1001, "VL_ASSOCDOOR"}, {1000, "D"}});
  entityList upper({{0, "LINE"}, {8, "0"}, {10, pt{0, 1000}}, {11, pt{100, 1000}},
                    {1001, "VL_ASSOCDOOR"}, {1000, "D"}});
  entityList low({{0, "TEXT"}, {8, "0"}, {10, pt{50, 40}}, {40, 10.0}, {1, "90"},
                  {1001, "VL_ASSOCDOOR"}, {1000, "D"}});
  entityList high({{0, "TEXT"}, {8, "0"}, {10, pt{50, 1060}}, {40, 10.0}, {1, "80"},
                   {1001, "VL_ASSOCDOOR"}, {1000, "D"}});
  run({&lower, &upper, &high, &low}, 0.5, false);
  EXPECT_EQ(g_made, (strings{"0=LINE 8=0 10=0,0 11=100,0", "0=TEXT 8=0 10=50,20 40=5 1=90",
                             "0=LINE 8=0 10=0,1000 11=100,1000",
                             "0=TEXT 8=0 10=50,1030 40=5 1=80"}));

  // A point marker: its point and texts scaled about the point; a text
  // without a height gets the factor. An old-style polyline among its
  // entities keeps its vertices and end marker.
  entityList point({{0, "POINT"}, {8, "0"}, {10, pt{10, 10}}, {1001, "_VL_POINT_INSERT"},
                    {1000, "P"}});
  entityList label({{0, "TEXT"}, {8, "0"}, {10, pt{20, 10}}, {1, "101"},
                    {1001, "_VL_POINT_INSERT"}, {1000, "P"}});
  entityList poly({{0, "POLYLINE"}, {8, "0"}, {66, 1}, {1001, "_VL_POINT_INSERT"}, {1000, "P"}});
  entityList v1({{0, "VERTEX"}, {8, "0"}, {10, pt{0, 0}}});
  entityList v2({{0, "VERTEX"}, {8, "0"}, {10, pt{5, 0}}});
  entityList end({{0, "SEQEND"}, {8, "0"}});
  run({&point, &label, &poly, &v1, &v2, &end}, 2, false);
  EXPECT_EQ(g_made, (strings{"0=POINT 8=0 10=10,10", "0=TEXT 8=0 10=30,10 40=2 1=101",
                             "0=POLYLINE 8=0 66=1", "0=VERTEX 8=0 10=0,0", "0=VERTEX 8=0 10=5,0",
                             "0=SEQEND 8=0"}));
  EXPECT_TRUE(g_added.empty());
}

}  // namespace
