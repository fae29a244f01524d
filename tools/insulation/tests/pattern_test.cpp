// Insulation patterns: the pattern text read record by record, the library
// file, and one unit emitted at a scale, worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "insulation/pattern_library.h"
#include "platform/cp1250_literal.h"
#include "platform/text.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;
using namespace insulation;
using namespace vl::literals;

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
std::string point(const GcGePoint2d& p) { return number(p.x) + "," + number(p.y); }

// A pattern as one line: "name|description|period|" and its segments, each
// "L a b", "S a b wa/wb" or "A a b c".
std::string describe(const pattern& p) {
  std::string out = p.name + "|" + p.description + "|" + number(p.period) + "|";
  for (const auto& each : p.segments) {
    if (each != p.segments.front()) out += "; ";
    switch (each->kind()) {
      case segment::kLine: {
        auto& s = static_cast<const segmentLine&>(*each);
        out += "L " + point(s.start) + " " + point(s.end);
        break;
      }
      case segment::kSolidLine: {
        auto& s = static_cast<const segmentSolidLine&>(*each);
        out += "S " + point(s.start) + " " + point(s.end) + " " + number(s.startWidth) + "/" + number(s.endWidth);
        break;
      }
      case segment::kArc: {
        auto& s = static_cast<const segmentArc&>(*each);
        out += "A " + point(s.start) + " " + point(s.through) + " " + point(s.end);
        break;
      }
      default:
        out += "?";
    }
  }
  return out;
}

struct parseCase {
  const char* label;
  std::string text;
  bool firstResult;           // parsePatternDefinition on the text
  int firstStop;              // where *next stands, -1 for the end
  std::vector<std::string> loaded;  // what a library of the text loads
};

TEST(PatternText, EachEdgeCaseReadsAsTheStateMachineSays) {
  const std::string longName(2000, 'N');
  const parseCase cases[] = {
      {"only the first line after a width record is solid", "*P\nT:0.2,0.4\nL:1,0\nL:2,0\n", true, -1,
       {"P||2|S 0,0 1,0 0.2/0.4; L 1,0 2,0"}},
      {"a width pair of zeros gives a plain line", "*P\nT:0,0\nL:1,0", true, -1, {"P||1|L 0,0 1,0"}},
      {"a width pair 0, 0.001 gives a solid line", "*P\nT:0,0.001\nL:1,0", true, -1, {"P||1|S 0,0 1,0 0/0.001"}},
      {"a move keeps the width pair", "*P\nT:0.1,0.3\nR:1,0\nL:2,0", true, -1, {"P||2|S 1,0 2,0 0.1/0.3"}},
      {"an arc takes no width and ends it", "*P\nT:1,1\nA:1,1,2,0\nL:3,0", true, -1,
       {"P||3|A 0,0 1,1 2,0; L 2,0 3,0"}},
      {"negative x values and widths never raise the period", "*P\nR:-1,0\nL:-2,1\nT:5,5\n", true, -1,
       {"P||0|L -1,0 -2,1"}},
      {"a long name keeps 1023 bytes, a description its commas", "*" + longName + ",a, b,c\nL:1,0", true, -1,
       {std::string(1023, 'N') + "|a, b,c|1|L 0,0 1,0"}},
      {"comments and blank lines around the records", "# library\n\n*P,popis\n# unit\nL:1,0\n# end\n\n\n", true, -1,
       {"P|popis|1|L 0,0 1,0"}},
      {"a trailing comma is harmless", "*P\nL:1,2,\nL:3,4", true, -1, {"P||3|L 0,0 1,2; L 1,2 3,4"}},
      {"a one-number line ending the text drops only itself", "*P\nL:1,0\nL:2\n  ", true, -1, {"P||2|L 0,0 1,0"}},
      {"a one-number line before another pattern fails", "*P\nL:1,0\nL:2\n*Q\nL:1,0", false, 13, {}},
      {"a blank in place of a comma ends loading", "*P\nL:1,0\n*Q\nL:1 0\n*R\nL:1,0", true, 9, {"P||1|L 0,0 1,0"}},
      {"a blank in place of a comma on the last line fails", "*P\nL:1,0\nL:1 0", false, 13, {}},
      {"a header at the very end fails", "*P\n", false, -1, {}},
      {"a header followed by blank lines is an empty pattern", "*P\n\n  \n", true, -1, {"P||0|"}},
      {"a second pattern without its header stops loading", "*A\nL:1,0\nB\nL:1,0\n*C\nL:1,0", true, 9,
       {"A||1|L 0,0 1,0"}},
      {"text before the first header fails at once", "x\n*P\nL:1,0", false, 0, {}},
      {"only comments read no pattern", "# nothing\n", false, -1, {}},
      {"plain decimals with signs, points and exponents", "*P\nL:+1.,-.5\nL:2e1,1E-1\n*Q\nL:3e,0", true, 24,
       {"P||20|L 0,0 1,-0.5; L 1,-0.5 20,0.1"}},
      {"inf is no number", "*P\nL:1,0\n*Q\nL:inf,0", true, 9, {"P||1|L 0,0 1,0"}},
      {"nan is no number", "*P\nL:nan,0", false, 5, {}},
      {"a hexadecimal form reads as its leading zero only", "*P\nL:0x10,0", false, 6, {}},
      {"a number beyond the range of doubles is none", "*P\nL:1e999,0", false, 5, {}},
      {"a number too small for doubles reads as zero", "*P\nL:1,1e-999", true, -1, {"P||1|L 0,0 1,0"}},
      {"an arc of three numbers ending the text is dropped", "*P\nR:1,0\nA:1,1,2", true, -1, {"P||2|"}},
      {"an arc needs four numbers", "*P\nA:1,1,2\n*Q\nL:1,0", false, 11, {}},
      {"a fifth arc number is left for the next element", "*P\nA:1,1,2,0,5", true, 13, {"P||2|A 0,0 1,1 2,0"}},
      {"lower-case keywords end the pattern", "*P\nL:1,0\nl:2,0", true, 9, {"P||1|L 0,0 1,0"}},
      {"three patterns load in order", "*A,a\r\nL:1,0\r\n*B\r\nR:0,0.5\r\nL:2,0\r\n*C,c\r\nA:0.5,0.5,1,0\r\n", true, 13,
       {"A|a|1|L 0,0 1,0", "B||2|L 0,0.5 2,0", "C|c|1|A 0,0 0.5,0.5 1,0"}},
  };
  for (const parseCase& c : cases) {
    SCOPED_TRACE(c.label);
    pattern read;
    read.name = "before";
    const char* next = nullptr;
    EXPECT_EQ(parsePatternDefinition(read, c.text.c_str(), &next), c.firstResult);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next - c.text.c_str(), c.firstStop < 0 ? std::ptrdiff_t(c.text.size()) : c.firstStop);

    patternList list;
    EXPECT_EQ(appendPatterns(c.text.c_str(), list), int(c.loaded.size()));
    std::vector<std::string> seen;
    for (const pattern& p : list) seen.push_back(describe(p));
    EXPECT_EQ(seen, c.loaded);
  }
}

TEST(PatternText, ParsingClearsThePatternFirst) {
  pattern read;
  ASSERT_TRUE(parsePatternDefinition(read, "*P,popis\nL:5,0", nullptr));
  EXPECT_FALSE(parsePatternDefinition(read, "x", nullptr));
  EXPECT_EQ(describe(read), "||0|");
  EXPECT_FALSE(parsePatternDefinition(read, nullptr, nullptr));
}

TEST(PatternModel, CopiesCloneTheSegmentsAndClearEmptiesAll) {
  pattern source;
  ASSERT_TRUE(parsePatternDefinition(source, "*P,d\nT:1,2\nL:1,0\nA:1,1,2,0\n", nullptr));
  source.segments.emplace_back(new segmentSolidArc({0, 0}, {1, 1}, {2, 0}, 0.5, 0.25));
  pattern copy(source);
  pattern assigned;
  assigned = source;
  for (const pattern* p : {&copy, &assigned}) {
    ASSERT_EQ(p->segments.size(), 3u);
    EXPECT_EQ(describe(*p), describe(source));
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NE(p->segments[i].get(), source.segments[i].get());
      EXPECT_EQ(p->segments[i]->kind(), source.segments[i]->kind());
    }
    auto& arc = static_cast<const segmentSolidArc&>(*p->segments[2]);
    EXPECT_EQ(arc.endWidth, 0.25);
  }
  source.clear();
  EXPECT_EQ(describe(source), "||0|");
  EXPECT_EQ(describe(copy), "P|d|2|S 0,0 1,0 1/2; A 1,0 1,1 2,0; ?");
}

TEST(PatternModel, SegmentBoxes) {
  segmentLine line({2, 1}, {0, 3});
  segmentSolidLine solid({0, 0}, {1, 0}, 0.2, 0.4);
  // Three quarters of the unit circle, counter-clockwise from (1, 0) by
  // (-0.7, 0.7) to (0, -1): its box reaches the top and the left.
  segmentArc arc({1, 0}, {-std::sqrt(0.5), std::sqrt(0.5)}, {0, -1});
  segmentSolidArc wide({0, 0}, {1, 1}, {2, 0}, 1, 1);
  struct {
    const segment* s;
    double x0, y0, x1, y1;
  } cases[] = {
      {&line, 0, 1, 2, 3},
      {&solid, 0, -0.2, 1, 0.2},
      {&arc, -1, -1, 1, 1},
      {&wide, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    GcGeBoundBlock2d box = c.s->bounds();
    EXPECT_NEAR(box.getMinPoint().x, c.x0, 1e-12) << c.s->kind();
    EXPECT_NEAR(box.getMinPoint().y, c.y0, 1e-12) << c.s->kind();
    EXPECT_NEAR(box.getMaxPoint().x, c.x1, 1e-12) << c.s->kind();
    EXPECT_NEAR(box.getMaxPoint().y, c.y1, 1e-12) << c.s->kind();
  }
  // A half circle over the top from (0, 0) to (2, 0) reaches y = 1.
  GcGeBoundBlock2d half = segmentArc({0, 0}, {1, 1}, {2, 0}).bounds();
  EXPECT_NEAR(half.getMaxPoint().y, 1, 1e-12);
  EXPECT_NEAR(half.getMinPoint().y, 0, 1e-12);
}

void expectPoint(const GcGePoint2d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

struct curvesHolder {
  GcGeCurve2dPtrArray curves;
  ~curvesHolder() {
    for (int i = 0; i < curves.length(); ++i) delete curves[i];
  }
};

TEST(PatternUnit, ASolidLineIsItsFourCornersCentredOnTheOrigin) {
  pattern p;
  ASSERT_TRUE(parsePatternDefinition(p, "*S\nT:0.2,0.4\nL:1,0", nullptr));
  curvesHolder out;
  double length = -1;
  EXPECT_TRUE(p.emitUnit(1, 1, out.curves, length));
  EXPECT_EQ(length, 1);
  ASSERT_EQ(out.curves.length(), 1);
  ASSERT_EQ(out.curves[0]->type(), GcGe::kCompositeCrv2d);
  auto* outline = static_cast<GcGeCompositeCurve2d*>(out.curves[0]);
  ASSERT_EQ(outline->numCurves(), 4);
  const double corners[5][2] = {{-0.5, 0.1}, {-0.5, -0.1}, {0.5, -0.2}, {0.5, 0.2}, {-0.5, 0.1}};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(outline->curveAt(i)->type(), GcGe::kLineSeg2d);
    auto* side = static_cast<const GcGeLineSeg2d*>(outline->curveAt(i));
    expectPoint(side->startPoint(), corners[i][0], corners[i][1]);
    expectPoint(side->endPoint(), corners[i + 1][0], corners[i + 1][1]);
  }
}

TEST(PatternUnit, AClockwiseArcBecomesAnEllipticalArcUnderUnequalScales) {
  // Over the top from (0, 0) through (1, 1) to (2, 0): clockwise, centre
  // (1, 0), radius 1; period 2. At x scale 2 the unit is 4 long, its
  // centre moves from x = 2 to 0; the arc runs (2, 0) -> (0, 10) -> (-2, 0).
  pattern p;
  ASSERT_TRUE(parsePatternDefinition(p, "*A\nA:1,1,2,0\n", nullptr));
  curvesHolder out;
  double length = 0;
  EXPECT_TRUE(p.emitUnit(2, 10, out.curves, length));
  EXPECT_EQ(length, 4);
  ASSERT_EQ(out.curves.length(), 1);
  ASSERT_EQ(out.curves[0]->type(), GcGe::kEllipArc2d);
  auto* arc = static_cast<const GcGeEllipArc2d*>(out.curves[0]);
  expectPoint(arc->center(), 0, 0);
  // Radii 2 along x and 10 along y (the curve may name either axis first).
  EXPECT_NEAR(std::min(arc->majorRadius(), arc->minorRadius()), 2, 1e-12);
  EXPECT_NEAR(std::max(arc->majorRadius(), arc->minorRadius()), 10, 1e-12);
  EXPECT_NEAR(std::fabs(arc->majorAxis().x) * arc->majorRadius() + std::fabs(arc->minorAxis().x) * arc->minorRadius(),
              2, 1e-12);
  EXPECT_NEAR(arc->endAng() - arc->startAng(), std::numbers::pi, 1e-12);
  expectPoint(arc->startPoint(), 2, 0);
  expectPoint(arc->evalPoint((arc->startAng() + arc->endAng()) / 2), 0, 10);
  expectPoint(arc->endPoint(), -2, 0);

  // Equal scales keep it circular; a mirrored x scale mirrors it.
  curvesHolder mirrored;
  EXPECT_TRUE(p.emitUnit(-1, 1, mirrored.curves, length));
  EXPECT_EQ(length, -2);
  auto* back = static_cast<const GcGeEllipArc2d*>(mirrored.curves[0]);
  EXPECT_TRUE(back->isCircular());
  expectPoint(back->center(), 0, 0);
  expectPoint(back->evalPoint((back->startAng() + back->endAng()) / 2), 0, 1);
  for (const GcGePoint2d& end : {back->startPoint(), back->endPoint()}) EXPECT_NEAR(std::fabs(end.x), 1, 1e-9);
}

TEST(PatternUnit, EveryElementIsAskedAndAFailureIsReported) {
  pattern p;
  ASSERT_TRUE(parsePatternDefinition(p, "*M\nL:1,0\n", nullptr));
  p.segments.emplace_back(new segmentSolidArc({0, 0}, {1, 1}, {2, 0}, 1, 1));
  p.segments.emplace_back(new segmentLine({1, 0}, {2, 1}));
  curvesHolder out;
  double length = 0;
  EXPECT_FALSE(p.emitUnit(3, 1, out.curves, length));
  ASSERT_EQ(out.curves.length(), 2);
  auto* last = static_cast<const GcGeLineSeg2d*>(out.curves[1]);
  expectPoint(last->startPoint(), 3 - 1.5, 0);
  expectPoint(last->endPoint(), 6 - 1.5, 1);
}

TEST(PatternUnit, ScalePointsInPlace) {
  GcGePoint2d points[2] = {{1, 2}, {-3, 0.5}};
  scalePoints(points, points, 2, 2.0, -4.0);
  expectPoint(points[0], 2, -8);
  expectPoint(points[1], -6, -2);
}

// The library file in the folder that the function table names.
class PatternLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = vltest::newTempFolder();
    static std::string* folderText = nullptr;
    folderText = &libraryFolder_;
    libraryFolder_ = vl::text::utf8ToCp1250(folder_.string()) + "/";
    host_.table()->GetLibraryPath = [](int kind, char* buffer, int size) {
      std::snprintf(buffer, std::size_t(size), "%s", kind == kInsulationLibraryKind ? folderText->c_str() : "");
      return kind == kInsulationLibraryKind;
    };
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  vltest::standInHost host_;
  fs::path folder_;
  std::string libraryFolder_;
};

TEST_F(PatternLibraryTest, LoadsTheLibraryOfTheInsulationFolderWhateverTheCaseOfItsName) {
  std::ofstream(folder_ / "VARLEK.isl", std::ios::binary)
      << "# Izolace\r\n*VATA,minerální vata\r\nT:0,0.5\r\nL:1,0\r\n*PEN\r\nA:0.5,0.5,1,0\r\n"_cp1250
      << "*CHYBA\r\nL:1 0\r\n*ZA\r\nL:1,0\r\n";
  CString path = patternLibraryPath(host_.table());
  EXPECT_EQ(std::string(path.GetString()), libraryFolder_ + "Varlek.ISL");
  patternList list;
  list.emplace_back();
  list.back().name = "dřív";
  ASSERT_TRUE(loadPatternLibrary(path, list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(describe(list[1]), "VATA|" + std::string("minerální vata"_cp1250) + "|1|S 0,0 1,0 0/0.5");
  EXPECT_EQ(describe(list[2]), "PEN||1|A 0,0 0.5,0.5 1,0");
}

TEST_F(PatternLibraryTest, AMissingOrEmptyLibrary) {
  patternList list;
  EXPECT_FALSE(loadPatternLibrary(patternLibraryPath(host_.table()), list));
  EXPECT_FALSE(loadPatternLibrary(nullptr, list));
  std::ofstream(folder_ / "Varlek.ISL", std::ios::binary) << "";
  EXPECT_TRUE(loadPatternLibrary(patternLibraryPath(host_.table()), list));
  EXPECT_TRUE(list.empty());
  // A folder without its separator gets one; no table or slot gives none.
  libraryFolder_.pop_back();
  EXPECT_EQ(std::string(patternLibraryPath(host_.table()).GetString()), libraryFolder_ + "\\Varlek.ISL");
  host_.table()->GetLibraryPath = nullptr;
  EXPECT_TRUE(patternLibraryPath(host_.table()).IsEmpty());
  EXPECT_TRUE(patternLibraryPath(nullptr).IsEmpty());
}

}  // namespace
