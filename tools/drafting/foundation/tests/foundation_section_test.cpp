// Foundation sections in a drawing of metres: the key points and the
// outline of the default section, the joins of two foundations 3 m apart
// (level lines and gaps worked out by hand) as drawFoundation queues them,
// the joins of a low wall and a thick layer, and the level lines cut by the
// parts drawn between two foundations.
#include "drafting/foundation/foundation_section.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation_fixture.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/stand_in_host.h"

namespace {

using namespace foundationtest;
using strings = std::vector<std::string>;

// The LINEs queued, as "layer: x,y x,y".
strings g_queued;

int queue(const resbuf_16* entity, int) {
  const resbuf_16* type = rbFind(entity, 0);
  const resbuf_16* layer = rbFind(entity, 8);
  const resbuf_16* from = rbFind(entity, 10);
  const resbuf_16* to = rbFind(entity, 11);
  if (!type || std::string(type->resval.rstring) != "LINE" || !layer || !from || !to) {
    g_queued.push_back("(not a line)");
    return 5100;
  }
  g_queued.push_back(std::string(layer->resval.rstring) + ": " + point(rbToPoint2d(from)) + " " +
                     point(rbToPoint2d(to)));
  return 5100;
}

strings onLayer(const strings& lines) {
  strings out;
  for (const std::string& line : lines)
    out.push_back("ZTI_ZAKLADY_PROFIL: " + line);
  return out;
}

class FoundationSection : public vl::testing::FrameworkTest {
 protected:
  FoundationSection() : FrameworkTest(std::string(VL_RUN_DIR) + "/vltools.vlr") {}
  void SetUp() override {
    FrameworkTest::SetUp();
    host.table()->alt_entmake_bin = queue;
    g_queued.clear();
  }

  // What drawFoundation queues for the item at the index.
  strings drawn(const stripFoundationItemArray& items, int index, bool expectDrawn = true) {
    g_queued.clear();
    EXPECT_EQ(drawFoundation(items, index, host.table()), expectDrawn);
    return g_queued;
  }

  vltest::standInHost host;
  geTolScope tolerance{1.0};
};

TEST_F(FoundationSection, KeyPointsOfTheDefaultSection) {
  itemList list;
  stripFoundationItem* item = list.add(foundationAt(0, 0));
  const strings expected = {"-0.2,0.4", "-0.2,-0.1", "0,-0.1", "0,0.4", "-0.2,-0.1",
                            "-0.2,-1",  "0.2,-1",    "0.2,-0.1", "0,0",   "0.2,-0.2"};
  // The direction counts only by its sense.
  for (GcGeVector2d direction : {GcGeVector2d(1, 0), GcGeVector2d(3, 0)}) {
    foundationKeyPoints k;
    ASSERT_TRUE(item->keyPoints(direction, k));
    strings seen;
    for (const GcGePoint2d& p : k.k)
      seen.push_back(point(p));
    EXPECT_EQ(seen, expected);
  }
  // Against the X axis rear and front change sides.
  foundationKeyPoints k;
  ASSERT_TRUE(item->keyPoints(GcGeVector2d(-1, 0), k));
  EXPECT_EQ(point(k.k[1]), "0.2,-0.1");
  EXPECT_EQ(point(k.k[8]), "0,0");

  // Only a foundation has a section, and only along a direction.
  EXPECT_FALSE(item->keyPoints(GcGeVector2d(0, 0), k));
  item->kind = kItemInnerPart;
  EXPECT_FALSE(item->keyPoints(GcGeVector2d(1, 0), k));
  curveList curves;
  GcGeIntArray tags;
  EXPECT_FALSE(item->outline(GcGeVector2d(1, 0), curves.curves, tags));
  EXPECT_TRUE(curves.curves.isEmpty());
}

TEST_F(FoundationSection, OutlineSegmentsAndTags) {
  itemList list;
  stripFoundationItem* item = list.add(foundationAt(0, 0));
  curveList curves;
  GcGeIntArray tags;
  ASSERT_TRUE(item->outline(GcGeVector2d(1, 0), curves.curves, tags));
  EXPECT_EQ(allEnds(curves.curves),
            (strings{"-0.2,-0.1 -0.2,0.4", "0,-0.1 0,0.4", "-0.2,-0.1 0,-0.1", "-0.2,-1 0.2,-1",
                     "-0.2,-0.1 0.2,-0.1", "-0.2,-0.1 -0.2,-1", "0.2,-0.1 0.2,-1"}));
  ASSERT_EQ(tags.length(), 7);
  EXPECT_EQ((std::vector<int>(tags.begin(), tags.end())), (std::vector<int>{1, 1, 0, 0, 0, 2, 2}));
}

// The first foundation draws the four level lines to the second and both
// get a gap on the side that faces the other: wall faces between 0 and
// -0.1, body sides between -0.1 and -0.2.
TEST_F(FoundationSection, TwoFoundationsThreeMetresApart) {
  itemList list;
  list.add(foundationAt(0, 0));
  list.add(foundationAt(3, 0));
  EXPECT_EQ(drawn(list.items, 0),
            onLayer({"2.8,0 0,0", "2.8,-0.1 0,-0.1", "2.8,-0.1 0.2,-0.1", "2.8,-0.2 0.2,-0.2",
                     "-0.2,-0.1 -0.2,0.4", "-0.2,-0.1 0,-0.1", "-0.2,-1 0.2,-1",
                     "-0.2,-0.1 0.2,-0.1", "-0.2,-0.1 -0.2,-1", "0,0 0,0.4", "0.2,-0.2 0.2,-1"}));
  EXPECT_EQ(drawn(list.items, 1),
            onLayer({"3,-0.1 3,0.4", "2.8,-0.1 3,-0.1", "2.8,-1 3.2,-1", "2.8,-0.1 3.2,-0.1",
                     "3.2,-0.1 3.2,-1", "2.8,0 2.8,0.4", "2.8,-0.2 2.8,-1"}));
}

// A wall lower than the reference level: the reference level is drawn to
// the extensions of the wall faces, no wall face is cut. A layer thicker
// than the body: its lower level is drawn to the extensions of the body
// sides, no body side is cut.
TEST_F(FoundationSection, LowWallAndThickLayerKeepTheirFaces) {
  sectionValues lowWall;
  lowWall.v[kValueF] = 0.05;
  itemList walls;
  walls.add(foundationAt(0, 0, lowWall));
  walls.add(foundationAt(3, 0, lowWall));
  strings first = drawn(walls.items, 0);
  ASSERT_EQ(first.size(), 11u);
  EXPECT_EQ(first[0], "ZTI_ZAKLADY_PROFIL: 2.8,0 -0.2,0");
  for (const char* face : {"-0.2,-0.1 -0.2,-0.05", "0,-0.1 0,-0.05"})
    EXPECT_NE(std::find(first.begin(), first.end(), "ZTI_ZAKLADY_PROFIL: " + std::string(face)),
              first.end())
        << face;
  EXPECT_EQ(first.back(), "ZTI_ZAKLADY_PROFIL: 0.2,-0.2 0.2,-1");  // the side is still cut

  sectionValues thickLayer;
  thickLayer.v[kValueD] = 1.0;  // more than B - C = 0.9
  itemList layers;
  layers.add(foundationAt(0, 0, thickLayer));
  layers.add(foundationAt(3, 0, thickLayer));
  strings second = drawn(layers.items, 0);
  ASSERT_EQ(second.size(), 11u);
  EXPECT_EQ(second[3], "ZTI_ZAKLADY_PROFIL: 2.8,-1.1 -0.2,-1.1");
  EXPECT_EQ(second.back(), "ZTI_ZAKLADY_PROFIL: 0,0 0,0.4");  // the wall is still cut
  EXPECT_NE(std::find(second.begin(), second.end(), "ZTI_ZAKLADY_PROFIL: 0.2,-0.1 0.2,-1"),
            second.end());
}

TEST_F(FoundationSection, NothingIsDrawnWithoutANeighbourOrADirection) {
  itemList alone;
  alone.add(foundationAt(0, 0));
  EXPECT_TRUE(drawn(alone.items, 0, false).empty());

  // Two foundations at one point: the first one has no direction to draw
  // its section along; the second draws towards the third.
  itemList together;
  together.add(foundationAt(0, 0));
  together.add(foundationAt(0, 0));
  together.add(foundationAt(3, 0));
  EXPECT_TRUE(drawn(together.items, 0, false).empty());
  EXPECT_EQ(drawn(together.items, 1).size(), 11u);
}

TEST_F(FoundationSection, LevelLinesAreCutByThePartsBetween) {
  struct Case {
    const char* what;
    double x0, x1;  // the part's extent along the line
    strings kept;
  } cases[] = {
      {"a gap from the first to the last crossing", 1.4, 1.6, {"2.8,0 1.6,0", "1.4,0 0,0"}},
      {"the line starts inside the part", 2.5, 3.5, {"2.5,0 0,0"}},
      {"the line ends inside the part", -0.5, 0.3, {"2.8,0 0.3,0"}},
      {"the crossings lie beyond the line's start", 4, 5, {"2.8,0 0,0"}},
      {"the part covers the whole line", -1, 4, {"2.8,0 0,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    itemList list;
    list.add(foundationAt(0, 0));
    stripFoundationItem* part = list.add(new stripFoundationItem);
    part->kind = kItemInnerPart;
    addRectangle(part->partCurves, c.x0, -1.5, c.x1, 0.5);
    list.add(foundationAt(3, 0));
    curveList lines;
    lines.curves.append(new GcGeLineSeg2d(GcGePoint2d(2.8, 0), GcGePoint2d(0, 0)));
    cutByParts(list.items, lines.curves, 0, 2);
    EXPECT_EQ(allEnds(lines.curves), c.kept);
    // Parts outside the range cut nothing.
    curveList outside;
    outside.curves.append(new GcGeLineSeg2d(GcGePoint2d(2.8, 0), GcGePoint2d(0, 0)));
    cutByParts(list.items, outside.curves, 2, 2);
    EXPECT_EQ(allEnds(outside.curves), (strings{"2.8,0 0,0"}));
  }
}

// drawFoundation cuts its level lines by the parts up to the next
// foundation.
TEST_F(FoundationSection, APartBetweenCutsEveryLevelLineItCrosses) {
  itemList list;
  list.add(foundationAt(0, 0));
  stripFoundationItem* part = list.add(new stripFoundationItem);
  part->kind = kItemInnerPart;
  addRectangle(part->partCurves, 1.4, -0.15, 1.6, 0.5);  // down to between the lowest two
  list.add(foundationAt(3, 0));
  strings lines = drawn(list.items, 0);
  lines.resize(6);
  EXPECT_EQ(lines, onLayer({"2.8,0 1.6,0", "1.4,0 0,0", "2.8,-0.1 1.6,-0.1", "1.4,-0.1 0,-0.1",
                            "2.8,-0.1 1.6,-0.1", "1.4,-0.1 0.2,-0.1"}));
  EXPECT_EQ(g_queued[6], "ZTI_ZAKLADY_PROFIL: 2.8,-0.2 0.2,-0.2");
}

}  // namespace
