// Laying out tiling lines in a millimetre drawing: the orientation probe,
// the offset line and its end closings, the labels. The entities are made
// in a drawing of the host, saved as DXF and read back by python3-ezdxf
// (the geometry checked with python3-shapely).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "drafting/tiling/tiling_xdata.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/gcads.h"
#include "gcge/GcGeCircArc2d.h"
#include "resbuf/host_chain.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_readers.h"
#include "shared/rb/rb_chain.h"
#include "testsupport/python_script.h"
#include "tiling_fixture.h"

using namespace tilingtest;

namespace {

constexpr double kPi = std::numbers::pi;

// Host variables the stand-in table answers (strings and UCS points).
std::map<std::string, resbuf_16> g_vars;
std::map<std::string, std::string> g_texts;

resbuf_16* getVarRb(const char* name, int type) {
  auto found = g_vars.find(name);
  if (found == g_vars.end() || found->second.restype != type)
    return nullptr;
  // The slot's value is the table's until its next call: a second read
  // spoils the text of the first.
  for (auto& [key, rb] : g_vars)
    if (rb.restype == RTSTR && key != name)
      rb.resval.rstring = const_cast<char*>("spoilt");
  if (type == RTSTR)
    found->second.resval.rstring = g_texts[name].data();
  return &found->second;
}

void setText(const char* name, const char* value) {
  g_texts[name] = value;
  resbuf_16 rb{};
  rb.restype = RTSTR;
  g_vars[name] = rb;
}

void setUcsTurnedBy(double angle) {
  auto put = [](const char* name, double x, double y) {
    resbuf_16 rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = x;
    rb.resval.rpoint[1] = y;
    g_vars[name] = rb;
  };
  put("UCSXDIR", std::cos(angle), std::sin(angle));
  put("UCSYDIR", -std::sin(angle), std::cos(angle));
  put("UCSORG", 0, 0);
}

std::string tempFolder() {
  std::string pattern = (std::string(::testing::TempDir()) + "/vltilingXXXXXX");
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : ::testing::TempDir();
}

std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// One line per entity; with a rectangle (w h d) the LWPOLYLINE's pieces
// are checked against it: inside, and both ends at the distance from one
// side of it.
const char* kDump = R"py(
import sys, ezdxf
from shapely.geometry import Polygon, LineString, Point
doc = ezdxf.readfile(sys.argv[1])
print("audit", len(doc.audit().errors))
def f(v): return "%.6g" % (v + 0.0 if abs(v) > 1e-9 else 0.0)
def p(v): return "(" + ",".join(f(c) for c in tuple(v)[:2]) + ")"
rect = None
if len(sys.argv) > 2:
    w, h, d = (float(x) for x in sys.argv[2:5])
    rect = Polygon([(0, 0), (w, 0), (w, h), (0, h)])
    sides = [LineString([(0, 0), (w, 0)]), LineString([(w, 0), (w, h)]),
             LineString([(w, h), (0, h)]), LineString([(0, h), (0, 0)])]
for e in doc.modelspace():
    t = e.dxftype(); x = e.dxf
    o = [t, "layer=" + x.layer]
    if t == "LWPOLYLINE":
        pts = [tuple(v) for v in e.get_points("xyb")]
        o += ["closed=%d" % e.closed, "n=%d" % len(pts)]
        o += ["v=" + ",".join(f(c) for c in v[:2]) + (",b" + f(v[2]) if abs(v[2]) > 1e-9 else "") for v in pts]
        if rect is not None:
            ring = pts + ([pts[0]] if e.closed else [])
            good = 0
            for a, b in zip(ring, ring[1:]):
                piece = LineString([a[:2], b[:2]])
                inside = rect.buffer(1e-6).contains(piece)
                par = any(abs(s.distance(Point(a[:2])) - d) < 1e-6 and abs(s.distance(Point(b[:2])) - d) < 1e-6
                          and abs(rect.exterior.distance(Point(a[:2])) - d) < 1e-6 for s in sides)
                good += inside and par and abs(a[2]) < 1e-12
            o.append("good=%d/%d" % (good, len(ring) - 1))
    elif t == "TEXT":
        o += ["text=" + x.text, "at=" + p(x.insert), "rot=" + f(x.rotation), "h=" + f(x.height),
              "wf=" + f(x.width), "style=" + x.style, "halign=%d" % x.halign, "valign=%d" % x.valign]
        if x.hasattr("align_point"): o.append("align=" + p(x.align_point))
    elif t == "LEADER":
        o += ["style=" + x.dimstyle, "v=" + "".join(p(v) for v in e.vertices),
              "arrow=%d" % x.has_arrowhead if x.hasattr("has_arrowhead") else "arrow=?"]
    if e.xdata:
        for app in e.xdata.data:
            o.append("xdata=" + app + ":" + ",".join(f(g.value) if isinstance(g.value, float) else str(g.value) for g in e.get_xdata(app)))
    print(" ".join(o))
)py";

// Every part of `expected` (space separated) is a part of the line.
::testing::AssertionResult hasAll(const std::string& line, const std::string& expected) {
  std::string padded = " " + line + " ";
  std::size_t at = 0;
  while (at < expected.size()) {
    std::size_t end = expected.find(' ', at);
    if (end == std::string::npos)
      end = expected.size();
    std::string part = expected.substr(at, end - at);
    if (padded.find(" " + part + " ") == std::string::npos)
      return ::testing::AssertionFailure() << "'" << part << "' missing in: " << line;
    at = end + 1;
  }
  return ::testing::AssertionSuccess();
}

// The vertices of an LWPOLYLINE chain (group 10 values).
std::vector<GcGePoint2d> verticesOf(const resbuf_16* data) {
  std::vector<GcGePoint2d> out;
  for (const resbuf_16* rb = data; rb; rb = rb->rbnext)
    if (rb->restype == 10)
      out.push_back(rbToPoint2d(rb));
  return out;
}

const char* typeOf(const T_rb_container& entity) { return entityType(entity.head()); }

}  // namespace

class TilingLayout : public TilingTest {
 protected:
  void SetUp() override {
    TilingTest::SetUp();
    g_vars.clear();
    g_texts.clear();
    table_.GetVarRb = getVarRb;
    newDrawing();
    folder_ = tempFolder();
  }
  // An empty drawing that knows the tiling's applications.
  void newDrawing() {
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db_;
    db_ = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db_);
    for (const char16_t* app : {u"VL_LT_ELEM6", u"VL_LT_TILING_ROOM", u"VL_LT_TILING_OFFSET"})
      EXPECT_EQ(gcdbRegApp(app), RTNORM);
  }
  void TearDown() override {
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db_;
    updateUcsMatrices(nullptr);
    TilingTest::TearDown();
  }

  // The closed rectangle 4000 x 3000 as an LWPOLYLINE, counter-clockwise
  // or clockwise, read into segments.
  void loadRectangle(bool counterClockwise) {
    GcGePoint2dArray v;
    for (GcGePoint2d p : {GcGePoint2d(0, 0), GcGePoint2d(4000, 0), GcGePoint2d(4000, 3000),
                          GcGePoint2d(0, 3000)})
      v.append(p);
    if (!counterClockwise)
      v.reverse();
    entProps props;
    resbuf_16* data = entBuilder2D::polyline(props, v, true);
    ASSERT_TRUE(tilingSegInfo::load(data, list_));
    rbFree(data);
  }

  // The dump of the drawing made of the entities (and the check against
  // the rectangle 4000 x 3000 at 50 when asked), one line per entity after
  // the audit line.
  std::vector<std::string> drawAndRead(const GcArray<T_rb_container>& entities,
                                       bool rectangle = false) {
    for (const T_rb_container& entity : entities) {
      gds_resbuf* host = rbNarrowToHost(entity.head());
      EXPECT_EQ(gcdbEntMake(host), RTNORM) << typeOf(entity);
      freeResbufA(host, true);
    }
    std::string path = folder_ + "/tiling.dxf";
    EXPECT_EQ(db_->saveAs(wide(path).c_str()), Gcad::eOk);
    std::string out = rectangle ? vl::testing::runPythonScript(folder_, kDump, {path, "4000", "3000", "50"})
                                : vl::testing::runPythonScript(folder_, kDump, {path});
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < out.size();) {
      std::size_t end = out.find('\n', at);
      if (end == std::string::npos)
        end = out.size();
      lines.push_back(out.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }

  segments list_;
  Export2D table_{};
  GcDbDatabase* db_ = nullptr;
  std::string folder_;
};

bool haveChecks() { return vl::testing::haveEzdxf() && vl::testing::pythonHas("shapely"); }

TEST_F(TilingLayout, TheProbeTurnsARoomSoThatTheLineRunsInside) {
  if (!haveChecks())
    GTEST_SKIP() << "needs python3-ezdxf and python3-shapely";
  for (bool counterClockwise : {true, false}) {
    SCOPED_TRACE(counterClockwise ? "counter-clockwise" : "clockwise");
    tilingSegInfo::deleteSegments(list_);
    newDrawing();
    loadRectangle(counterClockwise);
    ASSERT_EQ(list_.length(), 4);
    GcArray<T_rb_container> probed;
    bool error = true;
    // The command's probe: one millimetre, nothing built.
    EXPECT_TRUE(tilingSegInfo::save(list_, 1.0, 1.0, 1.0, probed, entProps(), true, true, &error, &table_));
    EXPECT_FALSE(error);
    EXPECT_EQ(probed.length(), 0);
    // The probe made the chain run counter-clockwise: left is inside.
    tilingSegInfo* head = list_[0]->chainHead();
    GcGePoint2d start = counterClockwise ? GcGePoint2d(0, 0) : GcGePoint2d(0, 3000);
    GcGePoint2d end = counterClockwise ? GcGePoint2d(4000, 0) : GcGePoint2d(0, 0);
    EXPECT_TRUE(head->startPoint.isEqualTo(start));
    EXPECT_TRUE(head->endPoint.isEqualTo(end));
    for (tilingSegInfo* s : list_)
      EXPECT_EQ(s->offset, 0.0);

    GcArray<T_rb_container> output;
    entProps line;
    line.layer = "OBKLADY";
    ASSERT_TRUE(tilingSegInfo::save(list_, 50.0, 2.5, 0.8, output, line, true, false, &error, &table_));
    EXPECT_FALSE(error);
    ASSERT_EQ(output.length(), 1);
    for (tilingSegInfo* s : list_)
      EXPECT_EQ(s->offset, 50.0);
    std::vector<std::string> lines = drawAndRead(output, true);
    ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "audit 0");
    // Every piece inside, parallel to its side at 50; the records' flags
    // name the next segment; the lengths follow the chain.
    EXPECT_TRUE(hasAll(lines[1], std::string("LWPOLYLINE layer=OBKLADY closed=1 n=4 good=4/4 "
                                             "xdata=VL_LT_ELEM6:200,,0,0,(1200),0,1200,0,128,(1200),0,1200,0,256,"
                                             "(1200),0,1200,0,384,(1200),0,1200,0,0 xdata=VL_LT_TILING_OFFSET:50,") +
                                     (counterClockwise ? "4000,3000,4000,3000" : "3000,4000,3000,4000")));
  }
}

TEST_F(TilingLayout, ASingleStraightSegmentIsNeverReversed) {
  for (GcGePoint2d end : {GcGePoint2d(3000.7, 1234.3), GcGePoint2d(-17.25, -4000.125)}) {
    for (double distance : {1.0, -1.0, 123.456}) {
      segments one;
      one.append(lineSegment({10.1, 20.2}, end));
      GcArray<T_rb_container> out;
      bool error = false;
      EXPECT_TRUE(tilingSegInfo::save(one, distance, 1.0, 1.0, out, entProps(), true, true, &error, &table_));
      EXPECT_TRUE(one[0]->startPoint.isEqualTo({10.1, 20.2})) << distance;
    }
  }
  // An arc is reversed when a positive distance lengthens it (its left is
  // outside for a clockwise arc).
  segments arc;
  auto* s = new tilingSegInfo;
  s->curve = new GcGeCircArc2d(GcGePoint2d(0, 0), 1000, 0, kPi / 2, GcGeVector2d::kXAxis, true);
  s->curve->hasStartPoint(s->startPoint);
  s->curve->hasEndPoint(s->endPoint);
  arc.append(s);
  GcArray<T_rb_container> out;
  EXPECT_TRUE(tilingSegInfo::save(arc, 1.0, 1.0, 1.0, out, entProps(), true, true, nullptr, &table_));
  EXPECT_TRUE(s->startPoint.isEqualTo({0, -1000}));
}

TEST_F(TilingLayout, EndClosingsReturnTheLineToTheBoundary) {
  tilingSegInfo* wall = lineSegment({0, 0}, {4000, 0});
  wall->endClosing = 1;
  wall->setRange(300, 1500);
  wall->roomId = "R-1";
  list_.append(wall);
  GcArray<T_rb_container> output;
  ASSERT_TRUE(tilingSegInfo::save(list_, 50.0, 2.5, 1.0, output, entProps(), true, false, nullptr, &table_));
  ASSERT_EQ(output.length(), 1);
  std::vector<GcGePoint2d> v = verticesOf(output[0].head());
  ASSERT_EQ(v.size(), 4u);
  GcGePoint2d expected[] = {{0, 0}, {0, 50}, {4000, 50}, {4000, 0}};
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(v[i].isEqualTo(expected[i])) << i << ": " << v[i].x << "," << v[i].y;
  // The closing segments joined the list and the chain, with the wall's data.
  ASSERT_EQ(list_.length(), 3);
  tilingSegInfo* head = wall->chainHead();
  ASSERT_NE(head, wall);
  EXPECT_EQ(head->next, wall);
  EXPECT_NE(wall->next, nullptr);
  for (tilingSegInfo* w : {head, wall->next}) {
    EXPECT_EQ(w->bottom, 300);
    EXPECT_EQ(w->label, "(1200)(300)");
    EXPECT_EQ(w->roomId, "R-1");
    EXPECT_EQ(w->offset, 50.0);
    EXPECT_EQ(w->endClosing, 1);
    EXPECT_EQ(w->number, 0);
    EXPECT_FALSE(w->labelOn);
  }
  // Read back: three segments; the closings' lengths count 0.
  segments read;
  ASSERT_TRUE(tilingSegInfo::load(output[0].head(), read));
  ASSERT_EQ(read.length(), 3);
  EXPECT_EQ(read[1]->label, "(1200)(300)");
  EXPECT_EQ(read[1]->roomId, "R-1");
  std::vector<double> lengths;
  for (const resbuf_16* rb = rbFind(output[0].head(), 1040); rb; rb = rb->rbnext)
    lengths.push_back(rb->resval.rreal);
  EXPECT_EQ(lengths, (std::vector<double>{50.0, 0.0, 4000.0, 0.0}));
}

// A closed boundary is still an open chain: both ends close back to the
// corner where the chain starts and ends.
TEST_F(TilingLayout, AClosedRoomClosesAtTheCornerOfItsEnds) {
  loadRectangle(true);
  list_[0]->endClosing = 1;
  list_[3]->endClosing = 1;
  GcArray<T_rb_container> output;
  ASSERT_TRUE(tilingSegInfo::save(list_, 50.0, 2.5, 1.0, output, entProps(), true, false, nullptr, &table_));
  ASSERT_EQ(output.length(), 1);
  std::vector<GcGePoint2d> v = verticesOf(output[0].head());
  // Corner, in, along the four sides inside, back to the corner (closed).
  GcGePoint2d expected[] = {{0, 0}, {50, 50}, {3950, 50}, {3950, 2950}, {50, 2950}, {50, 50}};
  ASSERT_EQ(v.size(), 6u);
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(v[i].isEqualTo(expected[i])) << i << ": " << v[i].x << "," << v[i].y;
  EXPECT_EQ(list_.length(), 6);
}

TEST_F(TilingLayout, DistanceZeroFollowsTheCurvesAndAddsNoClosing) {
  tilingSegInfo* a = lineSegment({0, 0}, {1000, 0});
  auto* b = new tilingSegInfo;
  b->curve = new GcGeCircArc2d(GcGePoint2d(1000, 500), 500, -kPi / 2, kPi / 2);
  b->startPoint = {1000, 0};
  b->endPoint = {1000, 1000};
  list_.append(a);
  list_.append(b);
  link({a, b});
  a->endClosing = b->endClosing = 1;
  a->offset = b->offset = 75.0;  // kept: an edit changes no distance
  GcArray<T_rb_container> output;
  ASSERT_TRUE(tilingSegInfo::save(list_, 0.0, 2.5, 1.0, output, entProps(), false, false, nullptr, &table_));
  ASSERT_EQ(output.length(), 1);
  EXPECT_EQ(list_.length(), 2);
  EXPECT_EQ(a->prev, nullptr);
  EXPECT_EQ(b->next, nullptr);
  GcGeCurve2d* curve = nullptr;
  ASSERT_TRUE(curveFromData(curve, output[0].head()));
  EXPECT_NEAR(curve->length(), 1000 + kPi * 500, 1e-6);
  EXPECT_TRUE(curve->isOn(GcGePoint2d(1500, 500)));
  EXPECT_TRUE(curve->isOn(GcGePoint2d(500, 0)));
  delete curve;
  std::vector<GcGePoint2d> v = verticesOf(output[0].head());
  ASSERT_EQ(v.size(), 3u);
  EXPECT_TRUE(v[2].isEqualTo({1000, 1000}));
  EXPECT_EQ(a->offset, 75.0);
}

// A rebuilt tiling keeps the properties and the foreign XData of the
// entity it was read from, with the tiling's own blocks made anew.
TEST_F(TilingLayout, ARebuiltTilingKeepsItsEntitysPropertiesAndOtherXData) {
  resbuf_16* xdata = rbList(nullptr, 1001, "VL_LT_ELEM6", 1000, "200", 1000, "", 1070, 0, 1070, 0,
                            1000, "(1200)", 1070, 0, 1070, 1200, 1070, 0, 1070, 1, 1001, "KEEP", 1000,
                            "k", 1001, "VL_LT_TILING_ROOM", 1000, "OLD", kRbEnd);
  GcGePoint2dArray v;
  v.append({0, 0});
  v.append({100, 0});
  entProps props;
  props.layer = "STARA";
  props.color = 3;
  props.extra = xdata;
  resbuf_16* data = entBuilder2D::polyline(props, v, false);
  rbFree(xdata);
  bool isTiling = false;
  ASSERT_TRUE(tilingSegInfo::load(data, list_, &isTiling));
  rbFree(data);
  ASSERT_TRUE(isTiling);
  EXPECT_TRUE(list_[0]->labelOn);
  list_[0]->setChainRoom("NEW");
  GcArray<T_rb_container> output;
  entProps fresh;
  fresh.layer = "NOVA";
  ASSERT_TRUE(tilingSegInfo::save(list_, 0.0, 10.0, 1.0, output, fresh, false, false, nullptr, &table_));
  ASSERT_EQ(output.length(), 2);
  EXPECT_STREQ(typeOf(output[0]), "TEXT");
  const resbuf_16* line = output[1].head();
  EXPECT_STREQ(rbFind(line, 8)->resval.rstring, "STARA");
  EXPECT_EQ(rbFind(line, 62)->resval.rint, 3);
  std::string apps;
  for (const resbuf_16* rb = line; rb; rb = rb->rbnext)
    if (rb->restype == 1001)
      apps += std::string(rb->resval.rstring) + " ";
  EXPECT_EQ(apps, "VL_LT_ELEM6 VL_LT_TILING_ROOM VL_LT_TILING_OFFSET KEEP ");
  // A new tiling takes the given properties and nothing of the source.
  GcArray<T_rb_container> again;
  ASSERT_TRUE(tilingSegInfo::save(list_, 0.0, 10.0, 1.0, again, fresh, true, false, nullptr, &table_));
  EXPECT_STREQ(rbFind(again[1].head(), 8)->resval.rstring, "NOVA");
}

TEST_F(TilingLayout, PlainLabelsReadAlongTheirSegmentAndUpwards) {
  if (!haveChecks())
    GTEST_SKIP() << "needs python3-ezdxf and python3-shapely";
  setText("DIMSTYLE", "VL_KOTY");
  setText("TEXTSTYLE", "STANDARD");
  // An upward and a downward vertical segment, and one along X.
  tilingSegInfo* up = lineSegment({0, 0}, {0, 1000});
  tilingSegInfo* down = lineSegment({500, 1000}, {500, 0});
  tilingSegInfo* along = lineSegment({1000, 0}, {2000, 0});
  for (tilingSegInfo* s : {up, down, along}) {
    s->labelOn = true;
    list_.append(s);
  }
  up->label = "nahoru";
  down->label = "dolu";
  along->label = "podel";
  GcArray<T_rb_container> output;
  ASSERT_TRUE(tilingSegInfo::save(list_, 0.0, 10.0, 0.8, output, entProps(), true, false, nullptr, &table_));
  ASSERT_EQ(output.length(), 6);
  std::vector<std::string> lines = drawAndRead(output);
  ASSERT_EQ(lines.size(), 7u) << testing::PrintToString(lines);
  // Each label sits at the text height on the left of its segment's middle.
  EXPECT_TRUE(hasAll(lines[1], "TEXT layer=OBKLADY_POPIS text=nahoru at=(-10,500) rot=90 h=10 wf=0.8 "
                               "style=STANDARD halign=1 valign=2 align=(-10,500)"));
  EXPECT_TRUE(hasAll(lines[3], "TEXT text=dolu at=(510,500) rot=90 halign=1 valign=2"));
  EXPECT_TRUE(hasAll(lines[5], "TEXT text=podel at=(1500,10) rot=0"));
  EXPECT_TRUE(hasAll(lines[2], "LWPOLYLINE layer=0 closed=0 n=2"));
}

TEST_F(TilingLayout, LeaderLabelsEndTowardsTheSideOfTheirKnee) {
  if (!haveChecks())
    GTEST_SKIP() << "needs python3-ezdxf and python3-shapely";
  setText("DIMSTYLE", "VL_KOTY");
  setText("TEXTSTYLE", "STANDARD");
  // Going up, the left is negative X: the knee lies there and the leader
  // ends 2h further towards negative X; going down, towards positive X.
  tilingSegInfo* up = lineSegment({0, 0}, {0, 1000});
  tilingSegInfo* down = lineSegment({500, 1000}, {500, 0});
  for (tilingSegInfo* s : {up, down}) {
    s->setLabelMode(kTilingLeaderLabel);
    s->setRange(300, 1200);
    list_.append(s);
  }
  GcArray<T_rb_container> output;
  ASSERT_TRUE(tilingSegInfo::save(list_, 0.0, 10.0, 1.0, output, entProps(), true, false, nullptr, &table_));
  ASSERT_EQ(output.length(), 6);
  EXPECT_STREQ(typeOf(output[0]), "LEADER");
  EXPECT_STREQ(typeOf(output[1]), "TEXT");
  EXPECT_STREQ(typeOf(output[2]), "LWPOLYLINE");
  // The leader carries no arrowhead override XData of its own.
  EXPECT_EQ(rbFind(output[0].head(), 1001), nullptr);
  std::vector<std::string> lines = drawAndRead(output);
  ASSERT_EQ(lines.size(), 7u) << testing::PrintToString(lines);
  EXPECT_TRUE(hasAll(lines[1], "LEADER layer=OBKLADY_POPIS style=VL_KOTY v=(0,500)(-50,500)(-70,500)"));
  EXPECT_TRUE(hasAll(lines[2], "TEXT text=(900)(300) at=(-70,501.5) rot=0 h=10 halign=1 valign=1 "
                               "align=(-70,501.5)"));
  EXPECT_TRUE(hasAll(lines[4], "LEADER v=(500,500)(550,500)(570,500)"));
  EXPECT_TRUE(hasAll(lines[5], "TEXT at=(570,501.5)"));
}

// In a user system turned by 30 degrees the leader's end runs along the
// user X axis and its text is turned with it.
TEST_F(TilingLayout, LeaderLabelsFollowTheUserSystem) {
  setUcsTurnedBy(kPi / 6);
  updateUcsMatrices(&table_);
  tilingSegInfo* along = lineSegment({0, 0}, {1000, 0});
  along->setLabelMode(kTilingLeaderLabel);
  list_.append(along);
  GcArray<T_rb_container> output;
  ASSERT_TRUE(tilingSegInfo::save(list_, 0.0, 10.0, 1.0, output, entProps(), true, false, nullptr, &table_));
  ASSERT_EQ(output.length(), 3);
  std::vector<GcGePoint2d> v = verticesOf(output[0].head());
  ASSERT_EQ(v.size(), 3u);
  EXPECT_TRUE(v[1].isEqualTo({500, 50}));
  // The knee lies at 60 degrees from the user X axis: the end goes on along it.
  EXPECT_TRUE(v[2].isEqualTo({500 + 20 * std::cos(kPi / 6), 50 + 20 * std::sin(kPi / 6)}));
  textData text;
  ASSERT_TRUE(textFromData(text, output[1].head()));
  EXPECT_NEAR(text.rotation, kPi / 6, 1e-12);
  // 0.15h along the user Y axis above the end.
  EXPECT_TRUE(text.position.isEqualTo(v[2] + GcGeVector2d(-std::sin(kPi / 6), std::cos(kPi / 6)) * 1.5));
}

TEST_F(TilingLayout, StylesComeFromTheHostOrTheirDefaults) {
  tilingSegInfo* s = lineSegment({0, 0}, {100, 0});
  s->setLabelMode(kTilingLeaderLabel);
  list_.append(s);
  auto styles = [&](const Export2D* table) {
    GcArray<T_rb_container> output;
    EXPECT_TRUE(tilingSegInfo::save(list_, 0.0, 1.0, 1.0, output, entProps(), true, false, nullptr, table));
    return std::string(rbFind(output[0].head(), 3)->resval.rstring) + " " +
           rbFind(output[1].head(), 7)->resval.rstring;
  };
  EXPECT_EQ(styles(nullptr), "VARLEK STANDARD");
  EXPECT_EQ(styles(&table_), "VARLEK STANDARD");
  // Each value is copied before the next variable is read.
  setText("DIMSTYLE", "KOTY_50");
  setText("TEXTSTYLE", "VL_PISMO");
  EXPECT_EQ(styles(&table_), "KOTY_50 VL_PISMO");
}

TEST_F(TilingLayout, AFailedOffsetGivesNothingForItsChain) {
  // An arc of radius 20 offset 50 towards its centre vanishes.
  auto* arc = new tilingSegInfo;
  arc->curve = new GcGeCircArc2d(GcGePoint2d(0, 0), 20, 0, kPi / 2);
  arc->curve->hasStartPoint(arc->startPoint);
  arc->curve->hasEndPoint(arc->endPoint);
  arc->labelOn = true;
  list_.append(arc);
  list_.append(lineSegment({100, 0}, {200, 0}));
  GcArray<T_rb_container> output;
  bool error = false;
  EXPECT_FALSE(tilingSegInfo::save(list_, 50.0, 1.0, 1.0, output, entProps(), true, false, &error, &table_));
  EXPECT_TRUE(error);
  // The line's chain is laid out all the same.
  ASSERT_EQ(output.length(), 1);
  EXPECT_EQ(verticesOf(output[0].head()).size(), 2u);
  // The probe keeps a failed chain's direction.
  error = false;
  EXPECT_FALSE(tilingSegInfo::save(list_, 50.0, 1.0, 1.0, output, entProps(), true, true, &error, &table_));
  EXPECT_TRUE(error);
  EXPECT_TRUE(arc->startPoint.isEqualTo({20, 0}));
}
