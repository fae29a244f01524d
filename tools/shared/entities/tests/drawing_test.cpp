// The builders' chains made into a drawing by the host and saved as a DXF
// file, read by python3-ezdxf: the entities and values asked for are there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/gcads.h"
#include "platform/cp1250_literal.h"
#include "resbuf/host_chain.h"
#include "table/pattern_records.h"
#include "shared/entities/ent_builders.h"
#include "shared/rb/rb_chain.h"
#include "testsupport/python_script.h"

using namespace vl::literals;

namespace {

constexpr double kPi = std::numbers::pi;

std::string tempFolder() {
  std::string base = ::testing::TempDir();
  if (!base.empty() && base.back() != '/') base += '/';
  std::string pattern = base + "vlentXXXXXX";
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : base;
}

using vl::testing::haveEzdxf;

std::string runPython(const std::string& folder, const std::string& script, const std::string& args) {
  return vl::testing::runPythonScript(folder, script, {args});
}

std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// One line per entity of the model space (and the paper space), values
// rounded to 6 significant digits, angles in degrees as the file has them.
const char* kDump = R"py(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
a = doc.audit()
print("audit", len(a.errors))
def f(v): return "%.6g" % (v + 0.0 if abs(v) > 1e-9 else 0.0)
def p(v): return "(" + ",".join(f(c) for c in tuple(v)[:2]) + ")"
def p3(v): return "(" + ",".join(f(c) for c in tuple(v)[:3]) + ")"
def edge(g):
    # The traversal: a clockwise edge runs from the end of its counter-clockwise form.
    a, b = g.start_point, g.end_point
    if not getattr(g, "ccw", True): a, b = b, a
    return "%s%s%s" % (type(g).__name__, p(a), p(b))
def dump(e):
    t = e.dxftype(); d = e.dxf
    o = [t, "layer=" + d.layer, "color=%d" % d.color]
    if d.hasattr("linetype"): o.append("linetype=" + d.linetype)
    if d.hasattr("lineweight"): o.append("lw=%d" % d.lineweight)
    if d.hasattr("ltscale"): o.append("ltscale=" + f(d.ltscale))
    if t == "LINE": o += ["start=" + p(d.start), "end=" + p(d.end)]
    elif t == "CIRCLE": o += ["center=" + p(d.center), "r=" + f(d.radius)]
    elif t == "ARC": o += ["center=" + p(d.center), "r=" + f(d.radius), "start=" + p(e.start_point), "end=" + p(e.end_point)]
    elif t == "ELLIPSE": o += ["center=" + p(d.center), "major=" + p(d.major_axis), "ratio=" + f(d.ratio), "start=" + p(e.start_point), "end=" + p(e.end_point)]
    elif t == "LWPOLYLINE":
        o += ["closed=%d" % e.closed, "cw=" + f(d.const_width)]
        o += ["v=" + ",".join(f(c) for c in v) for v in e.get_points("xyseb")]
    elif t == "POINT": o += ["at=" + p3(d.location)]
    elif t == "SOLID": o += ["v=" + p(d.vtx0) + p(d.vtx1) + p(d.vtx2) + p(d.vtx3)]
    elif t == "HATCH":
        o += ["pattern=" + d.pattern_name, "solid=%d" % d.solid_fill, "paths=%d" % len(e.paths)]
        for path in e.paths:
            o.append("edges=" + ";".join(edge(g) for g in path.edges))
        if not d.solid_fill:
            o += ["angle=" + f(d.pattern_angle), "scale=" + f(d.pattern_scale)]
            for l in e.pattern.lines:
                o.append("line=" + ",".join([f(l.angle), p(l.base_point), p(l.offset)] + [f(x) for x in l.dash_length_items]))
    elif t == "TEXT":
        o += ["text=" + d.text, "at=" + p3(e.ocs().to_wcs(d.insert)), "h=" + f(d.height), "rot=" + f(d.rotation),
              "wf=" + f(d.width), "style=" + d.style, "halign=%d" % d.halign, "valign=%d" % d.valign]
        if d.hasattr("align_point"): o.append("align=" + p3(e.ocs().to_wcs(d.align_point)))
        if d.hasattr("extrusion"): o.append("normal=" + p3(d.extrusion))
    elif t == "MTEXT":
        o += ["len=%d" % len(e.text), "head=" + e.text[:12], "tail=" + e.text[-12:], "h=" + f(d.char_height), "w=" + f(d.width), "attach=%d" % d.attachment_point]
    elif t == "INSERT":
        o += ["name=" + d.name, "at=" + p3(e.ocs().to_wcs(d.insert)), "scale=" + p3((d.xscale, d.yscale, d.zscale)), "rot=" + f(d.rotation),
              "grid=%d,%d" % (d.column_count, d.row_count), "spacing=" + p((d.column_spacing, d.row_spacing))]
        if d.hasattr("extrusion"): o.append("normal=" + p3(d.extrusion))
        for at in e.attribs:
            o.append("attrib=%s:%s:%s" % (at.dxf.tag, at.dxf.text, p(at.dxf.insert)))
            o.append("attrib_rot=%s halign=%d valign=%d wf=%s style=%s" % (
                f(at.dxf.rotation), at.dxf.halign, at.dxf.valign, f(at.dxf.width), at.dxf.style))
    elif t == "LEADER":
        o += ["style=" + d.dimstyle, "v=" + "".join(p(v) for v in e.vertices)]
    elif t == "DIMENSION":
        o += ["type=%d" % d.dimtype, "style=" + d.dimstyle, "text=" + d.text, "line=" + p(d.defpoint),
              "first=" + p(d.defpoint2), "second=" + p(d.defpoint3), "angle=" + f(d.angle)]
        if d.hasattr("horizontal_direction"): o.append("hdir=" + f(d.horizontal_direction))
    for x in (e.xdata.data if e.xdata else []):
        o.append("xdata=" + x + ":" + ",".join(f(t.value) if isinstance(t.value, float) else str(t.value) for t in e.get_xdata(x)))
    print(" ".join(o))
for e in doc.modelspace(): dump(e)
for e in doc.layout("Layout1"): dump(e)
)py";

class BuilderDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    folder = tempFolder();
  }
  void TearDown() override {
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }

  // Makes the list in the drawing as the host's entity make does, and frees it.
  void make(resbuf_16* list) {
    ASSERT_NE(list, nullptr);
    gds_resbuf* host = rbNarrowToHost(list);
    rbFree(list);
    int rc = gcdbEntMake(host);
    freeResbufA(host, true);
    ASSERT_EQ(rc, RTNORM);
  }

  // The ezdxf dump of the saved drawing, one line per entity after the audit line.
  std::vector<std::string> saveAndRead() {
    std::string path = folder + "/built.dxf";
    EXPECT_EQ(db->saveAs(wide(path).c_str()), Gcad::eOk);
    std::string out = runPython(folder, kDump, path);
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < out.size()) {
      std::size_t end = out.find('\n', at);
      if (end == std::string::npos) end = out.size();
      lines.push_back(out.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }

  GcDbDatabase* db = nullptr;
  std::string folder;
};

// Every part of `expected` (space separated) is a part of the line.
::testing::AssertionResult hasAll(const std::string& line, const std::string& expected) {
  std::string padded = " " + line + " ";
  std::size_t at = 0;
  while (at < expected.size()) {
    std::size_t end = expected.find(' ', at);
    if (end == std::string::npos) end = expected.size();
    std::string part = expected.substr(at, end - at);
    if (padded.find(" " + part + " ") == std::string::npos)
      return ::testing::AssertionFailure() << "'" << part << "' missing in: " << line;
    at = end + 1;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(BuilderDrawing, CurvesAndTheirProperties) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  ASSERT_EQ(gcdbRegApp(u"VL_TEST"), RTNORM);
  resbuf_16* extra = rbList(nullptr, 1001, "VL_TEST", 1000, "hodnota", 1070, 7, kRbEnd);
  entProps props;
  props.layer = "ZDI";
  props.linetype = "Continuous";
  props.color = 3;
  props.lineweight = 50;
  props.linetypeScale = 2.5;
  props.extra = extra;
  entProps plain;

  make(entBuilder2D::line(props, GcGePoint2d(1, 2), GcGePoint2d(5, 7)));
  make(entBuilder2D::arc(plain, GcGeCircArc2d({3, 4}, 2, 0.0, kPi / 2, GcGeVector2d::kXAxis, true)));
  make(entBuilder2D::arc(plain, GcGeCircArc2d({-3, 4}, 1.5)));
  make(entBuilder2D::ellipse(plain, GcGeEllipArc2d({1, 1}, GcGeVector2d(0, 1), GcGeVector2d(-1, 0), 1, 2, 0, kPi / 2)));
  GcGeCompositeCurve2d poly;
  poly.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(4, 0)));
  poly.append(new GcGeCircArc2d(GcGePoint2d(4, 0), GcGePoint2d(4, 4), 1.0));
  make(entBuilder2D::polyline(plain, poly, GcGeMatrix2d::translation({10, 0}), nullptr, 0.0, 0.0, 0.25));
  make(entBuilder2D::point(plain, {7, 8}));
  GcGeCompositeCurve2d quad;
  quad.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(2, 0)));
  quad.append(new GcGeLineSeg2d(GcGePoint2d(2, 0), GcGePoint2d(2, 1)));
  quad.append(new GcGeLineSeg2d(GcGePoint2d(2, 1), GcGePoint2d(0, 1)));
  quad.append(new GcGeLineSeg2d(GcGePoint2d(0, 1), GcGePoint2d(0, 0)));
  make(entBuilder2D::solid(plain, quad));

  std::vector<std::string> lines = saveAndRead();
  ASSERT_EQ(lines.size(), 8u) << testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "audit 0");
  EXPECT_TRUE(hasAll(lines[1], "LINE layer=ZDI color=3 linetype=Continuous lw=50 ltscale=2.5 start=(1,2) end=(5,7) "
                               "xdata=VL_TEST:hodnota,7"));
  // The clockwise quarter from (5, 4) to (3, 2) is the counter-clockwise one back.
  EXPECT_TRUE(hasAll(lines[2], "ARC layer=0 color=256 center=(3,4) r=2 start=(3,2) end=(5,4)"));
  EXPECT_TRUE(hasAll(lines[3], "CIRCLE center=(-3,4) r=1.5"));
  // Minor radius the longer one: the file's major axis is the longer one.
  EXPECT_TRUE(hasAll(lines[4], "ELLIPSE center=(1,1) major=(-2,0) ratio=0.5 start=(1,2) end=(-1,1)"));
  EXPECT_TRUE(hasAll(lines[5], "LWPOLYLINE closed=0 cw=0.25 v=10,0,0,0,0 v=14,0,0,0,1 v=14,4,0,0,0"));
  EXPECT_TRUE(hasAll(lines[6], "POINT at=(7,8,0)"));
  EXPECT_TRUE(hasAll(lines[7], "SOLID v=(0,0)(2,0)(0,1)(2,1)"));
  rbFree(extra);
}

TEST_F(BuilderDrawing, HatchesSolidAndPatterned) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  GcGeCompositeCurve2d outer;
  outer.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(10, 0)));
  outer.append(new GcGeLineSeg2d(GcGePoint2d(10, 0), GcGePoint2d(10, 10)));
  // A clockwise arc bulging into the square, from (10, 10) to (0, 10).
  outer.append(new GcGeCircArc2d(GcGePoint2d(10, 10), GcGePoint2d(0, 10), -0.5));
  outer.append(new GcGeLineSeg2d(GcGePoint2d(0, 10), GcGePoint2d(0, 0)));
  GcGeCircArc2d hole({5, 4}, 1);
  GcGeEllipArc2d oval({5, 7}, GcGeVector2d(1, 0), GcGeVector2d(0, 1), 2, 0.5);
  const GcGeCurve2d* loops[] = {&outer, &hole, &oval};
  make(entBuilder2D::hatch(entProps(), loops, 3));

  // One family at 45 degrees 3 apart, dashed 2 on 1 off.
  struct {
    patternLine line{2, 45.0, 0.0, 0.0, 0.0, 3.0};
    double dashes[2] = {2.0, -1.0};
  } family;
  patternLine* lines[] = {&family.line};
  char name[] = "CARY", description[] = "", file[] = "acad.pat";
  patternRecord pattern{name, description, file, lines, 1, 1, {0.0, 1.0, 1.0}, kStandardPatternFile};
  double scale = 2.0;
  GcGeCircArc2d disc({20, 0}, 3);
  const GcGeCurve2d* one[] = {&disc};
  make(entBuilder2D::patternHatch(entProps(), one, 1, &pattern, 30.0, &scale));

  std::vector<std::string> out = saveAndRead();
  ASSERT_EQ(out.size(), 3u) << testing::PrintToString(out);
  EXPECT_EQ(out[0], "audit 0");
  EXPECT_TRUE(hasAll(out[1], "HATCH pattern=SOLID solid=1 paths=3 "
                             "edges=LineEdge(0,0)(10,0);LineEdge(10,0)(10,10);ArcEdge(10,10)(0,10);LineEdge(0,10)(0,0) "
                             "edges=ArcEdge(6,4)(6,4) edges=EllipseEdge(7,7)(7,7)"))
      << out[1];
  // Turned by 30 degrees and scaled by 2: the line at 75 degrees, its
  // offset (0, 3) along and across the line turned by 75 degrees, times 2.
  EXPECT_TRUE(hasAll(out[2], "HATCH pattern=CARY solid=0 paths=1 edges=ArcEdge(23,0)(23,0) angle=30 scale=2 "
                             "line=75,(0,0),(-5.79555,1.55291),4,-2"))
      << out[2];
}

TEST_F(BuilderDrawing, TextsInsertsAttributesAndLeaders) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  // The block the references name.
  double origin[3] = {0, 0, 0};
  make(rbList(nullptr, 0, "BLOCK", 2, "ZNACKA", 70, 0, 10, origin, kRbEnd));
  make(entBuilder2D::arc(entProps(true), GcGeCircArc2d({0, 0}, 1)));
  make(rbList(nullptr, 0, "ENDBLK", kRbEnd));

  make(entBuilder2D::text(entProps(), {1, 2}, 2.5, "Příliš žluťoučký"_cp1250, kPi / 2, 0.8, 0.0, "Standard",
                          0, 1, {4, 2}, 2));
  std::string body;
  for (int i = 0; i < 60; ++i) body += "abc\\U+0416";  // 600 characters with escapes
  make(entBuilder2D::mtext(entProps(), {0, 20}, 3.0, 40.0, 5, 1, body.c_str(), nullptr, 0.0, 1, 1.0));
  GcGePoint2d at(30, 30);
  double factors[3] = {2, 2, 1}, rotation = kPi / 6, spacing[2] = {5, 7};
  make(entBuilder2D::insertEx(entProps(), &at, "ZNACKA", factors, &rotation, 3, 2, spacing, true));
  double height = 1.0;
  double widthFactor = 0.75;
  make(entBuilder2D::attrib(entProps(), &at, &height, "CISLO", "12", &rotation, &widthFactor, nullptr, "Standard",
                            0, 1, &at, 2, 0));
  make(entBuilder2D::seqend());
  GcGePoint2dArray vertices;
  vertices.append(GcGePoint2d(0, 0));
  vertices.append(GcGePoint2d(5, 5));
  vertices.append(GcGePoint2d(9, 5));
  make(entBuilder2D::leader(entProps(), vertices, nullptr, "Standard"));
  // Placed in a plane of its own.
  GcGeVector3d normal(1, 0, 0);
  make(entBuilder3D::text(entProps(), {0, 5, 6}, normal, 1.0, "3D", GcGeVector3d(0, 0, 1), 1.0, 0.0, nullptr, 0,
                          0, {0, 5, 6}, 0));
  make(entBuilder3D::insert(entProps(), {0, 5, 6}, normal, "ZNACKA", nullptr, 0.0));

  std::vector<std::string> out = saveAndRead();
  ASSERT_EQ(out.size(), 7u) << testing::PrintToString(out);
  EXPECT_EQ(out[0], "audit 0");
  EXPECT_TRUE(hasAll(out[1], "TEXT text=Příliš žluťoučký at=(1,2,0) h=2.5 rot=90 wf=0.8 style=Standard halign=1 "
                             "valign=2 align=(4,2,0)"))
      << out[1];
  std::string zhe = "\xD0\x96";  // Ж, UTF-8: every escape came through whole
  std::string zhes;
  for (int i = 0; i < 3; ++i) zhes += "abc" + zhe;
  EXPECT_TRUE(hasAll(out[2], "MTEXT len=240 head=" + zhes + " tail=" + zhes + " h=3 w=40 attach=5")) << out[2];
  EXPECT_TRUE(hasAll(out[3], "INSERT name=ZNACKA at=(30,30,0) scale=(2,2,1) rot=30 grid=3,2 spacing=(5,7) "
                             "attrib=CISLO:12:(30,30) attrib_rot=30 halign=1 valign=2 wf=0.75 style=Standard"))
      << out[3];
  EXPECT_TRUE(hasAll(out[4], "LEADER style=Standard v=(0,0)(5,5)(9,5)")) << out[4];
  EXPECT_TRUE(hasAll(out[5], "TEXT text=3D at=(0,5,6) rot=90 normal=(1,0,0)")) << out[5];
  EXPECT_TRUE(hasAll(out[6], "INSERT name=ZNACKA at=(0,5,6) normal=(1,0,0)")) << out[6];
}

// Dimensions and their style overrides, read back by ezdxf: the type, the
// definition points and the overrides in the dimension's XData.
TEST_F(BuilderDrawing, DimensionsAndTheirOverrides) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  entProps props;
  props.layer = "KOTY";
  // As given, with the horizontal direction of a user system turned by 30
  // degrees, and overrides that suppress both extension lines.
  resbuf_16* plain = entBuilder2D::dimension(props, {0, 0}, {4000, 0}, {4000, 500}, "Standard", 0.0, 0.0, nullptr,
                                             true, 1.0, GcGeMatrix2d::rotation(kPi / 6));
  ASSERT_NE(plain, nullptr);
  resbuf_16* overrides = entBuilder2D::dimOverrides(50.0, 0, 0, 2.5, 3.0, 1, 0, "1F", "", 0, -1);
  rbTail(plain)->rbnext = overrides;
  make(plain);
  // Vertical, with extension lines of 200: the farther point comes level
  // with the nearer one (400 from the dimension line), DIMEXO (400 - 200) / 50.
  make(entBuilder2D::dimension(props, {0, 0}, {-100, 3000}, {-500, 0}, "Standard", kPi / 2, 200.0, "<> mm",
                               false, 50.0));
  EXPECT_EQ(entBuilder2D::dimension(props, {1, 1}, {1, 1}, {0, 0}, nullptr, 0, 0, nullptr, false), nullptr);
  resbuf_16* some = entBuilder2D::dimOverrides(-1, 1, -1, 0, 0, -1, -1, nullptr, nullptr, -1, 1);
  // 1001, 1000, {, DIMSE1 0, DIMTIX 1, }
  int count = 0;
  for (const resbuf_16* rb = some; rb; rb = rb->rbnext) ++count;
  EXPECT_EQ(count, 8);
  rbFree(some);

  std::vector<std::string> lines = saveAndRead();
  ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "audit 0");
  EXPECT_TRUE(hasAll(lines[1], "DIMENSION layer=KOTY type=32 style=Standard text=<> line=(4000,500) first=(0,0) "
                               "second=(4000,0) angle=0 hdir=-30 "
                               "xdata=ACAD:DSTYLE,{,40,50,75,1,76,1,41,2.5,140,3,77,1,73,0,343,1F,178,0,}"))
      << lines[1];
  EXPECT_TRUE(hasAll(lines[2], "DIMENSION type=32 text=<> mm line=(-500,0) first=(-100,0) second=(-100,3000) "
                               "angle=90 xdata=ACAD:DSTYLE,{,40,50,42,4,}"))
      << lines[2];
}

}  // namespace
