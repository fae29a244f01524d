// The route in a preview scene: the layer cache and its fallback, linetype
// patterns, the parts' and pieces' colours, ids, markers and arrows.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "gcge/GcGeLineSeg2d.h"
#include "piping/route/route_data.h"
#include "piping/route/route_part.h"
#include "piping/route/route_piece.h"
#include "piping/route/route_preview.h"
#include "shared/geometry/curve_array.h"
#include "shared/preview/line_pattern.h"
#include "shared/preview/painters.h"
#include "shared/preview/preview_scene.h"
#include "route_fixture.h"

namespace {

using routefixture::RouteTest;
using routefixture::ownedChain;

struct layerRow {
  const char* linetype;
  int colour;
  int lineweight;
};

// The layer map and linetype library the slots answer from, and how often
// they were asked.
std::map<std::string, layerRow> g_layers;
std::map<std::string, int> g_layerCalls;
int g_patternCalls = 0;
double g_dashes[] = {0.5, -0.25};

class RoutePreview : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    g_layers = {{"PIPES", {"CONTINUOUS", 5, 50}}, {"AXIS", {"DASHED", 2, 25}}};
    g_layerCalls.clear();
    g_patternCalls = 0;
    Export2D* t = host.table();
    t->GetLayerRecord = [](const char* key, char*, int, char* linetype, int linetypeSize, char*, int,
                           int* colour, int*, int* lineweight, int*, int*, int drawingMap) {
      ++g_layerCalls[key];
      auto found = g_layers.find(key);
      if (drawingMap != 1 || found == g_layers.end()) return false;
      std::snprintf(linetype, std::size_t(linetypeSize), "%s", found->second.linetype);
      *colour = found->second.colour;
      *lineweight = found->second.lineweight;
      return true;
    };
    t->GetStdLinetypePattern = [](const char* name, double** pattern, unsigned* count) {
      ++g_patternCalls;
      if (std::string(name) != "DASHED") return false;
      *pattern = g_dashes;
      *count = 2;
      return true;
    };
    scene.addBlock(GcGePoint2d(0, 0), kRouteArrowBlock);
    scene.addBlock(GcGePoint2d(0, 0), kRoutePointBlock);
  }

  const GDI::curve* curveAt(std::size_t i) const {
    return static_cast<const GDI::curve*>(scene.entities().at(i));
  }
  const previewPen& penAt(std::size_t i) const { return *scene.penCache()->at(curveAt(i)->penIndex()); }

  previewScene scene;
};

TEST_F(RoutePreview, LayersAreAskedOnceAndOnlyByLayerValuesFollowThem) {
  pipeDrawData data('Z');
  GcGeLineSeg2d line(GcGePoint2d(0, 0), GcGePoint2d(10, 0));
  entProps byLayer;
  byLayer.layer = "PIPES";
  entProps own = byLayer;
  own.color = 3;
  own.lineweight = 70;
  entProps missing;
  missing.layer = "NOWHERE";
  ASSERT_TRUE(addCurveToPreview(data, &scene, byLayer, &line, 7, false, true));
  ASSERT_TRUE(addCurveToPreview(data, &scene, own, &line, 8, false, true));
  ASSERT_TRUE(addCurveToPreview(data, &scene, missing, &line, 9, false, true));
  ASSERT_TRUE(addCurveToPreview(data, &scene, missing, &line, 9, false, true));
  EXPECT_EQ(g_layerCalls["PIPES"], 1);
  EXPECT_EQ(g_layerCalls["NOWHERE"], 1);  // the failure is cached too
  EXPECT_EQ(g_patternCalls, 0);           // CONTINUOUS needs none

  // Colour 256 takes the layer's 5, lineweight -1 the layer's 0.50 mm;
  // explicit values stay.
  previewScene fresh;
  GcGeLineSeg2d probe(GcGePoint2d(0, 0), GcGePoint2d(1, 0));
  fresh.addCurve(&probe, 5, COLORREF(-1), 1, nullptr, nullptr, -1, false, true);
  fresh.addCurve(&probe, 3, COLORREF(-1), 1, nullptr, nullptr, -1, false, true);
  fresh.addCurve(&probe, 256, COLORREF(-1), 1, nullptr, nullptr, -1, false, true);
  COLORREF five = fresh.penCache()->at(static_cast<GDI::curve*>(fresh.entities()[0])->penIndex())->color;
  COLORREF three = fresh.penCache()->at(static_cast<GDI::curve*>(fresh.entities()[1])->penIndex())->color;
  COLORREF byLayerColour =
      fresh.penCache()->at(static_cast<GDI::curve*>(fresh.entities()[2])->penIndex())->color;
  ASSERT_NE(five, three);
  EXPECT_EQ(penAt(0).color, five);
  EXPECT_EQ(penAt(0).width, lineweightToPixels(50));
  EXPECT_EQ(penAt(1).color, three);
  EXPECT_EQ(penAt(1).width, lineweightToPixels(70));
  // A layer the map lacks: the scene's by-layer colour, width of 1.
  EXPECT_EQ(penAt(2).color, byLayerColour);
  EXPECT_EQ(penAt(2).width, lineweightToPixels(1));
  EXPECT_EQ(curveAt(0)->id(), 7);
  EXPECT_EQ(curveAt(2)->lineTypeIndex(), -1);
  EXPECT_EQ(data.GetCount(), 2);
}

TEST_F(RoutePreview, LinetypePatternsAreFetchedOnceScaledAndNeverForByBlock) {
  pipeDrawData data('Z');
  data.ltScale = 2.0;
  data.celtScale = 3.0;
  GcGeLineSeg2d line(GcGePoint2d(0, 0), GcGePoint2d(10, 0));
  entProps axis;
  axis.layer = "AXIS";  // BYLAYER linetype: the layer's DASHED
  entProps byBlock = axis;
  byBlock.linetype = "BYBLOCK";
  entProps unknown = axis;
  unknown.linetype = "ZIGZAG";
  ASSERT_TRUE(addCurveToPreview(data, &scene, byBlock, &line, 1, false, true));
  EXPECT_EQ(g_patternCalls, 0);
  ASSERT_TRUE(addCurveToPreview(data, &scene, axis, &line, 2, false, true));
  ASSERT_TRUE(addCurveToPreview(data, &scene, axis, &line, 3, false, true));
  EXPECT_EQ(g_patternCalls, 1);
  int index = scene.linetypeTable()->find("dashed");
  ASSERT_GE(index, 0);
  const linePattern* pattern = scene.linetypeTable()->at(index);
  EXPECT_STREQ(pattern->name(), "DASHED");
  ASSERT_EQ(pattern->pieceCount(), 2);
  EXPECT_DOUBLE_EQ(pattern->pieceLength(0), 3.0);  // 0.5 x 2 x 3
  EXPECT_DOUBLE_EQ(pattern->totalLength(), 4.5);
  EXPECT_EQ(curveAt(1)->lineTypeIndex(), index);
  // A pattern the library lacks is not added, the curve draws solid.
  ASSERT_TRUE(addCurveToPreview(data, &scene, unknown, &line, 4, false, true));
  EXPECT_LT(scene.linetypeTable()->find("ZIGZAG"), 0);
  EXPECT_EQ(curveAt(3)->lineTypeIndex(), -1);
}

TEST_F(RoutePreview, WithoutTheSlotsLayersFallBackAndNoPatternIsFetched) {
  host.table()->GetLayerRecord = nullptr;
  host.table()->GetStdLinetypePattern = nullptr;
  pipeDrawData data('Z');
  GcGeLineSeg2d line(GcGePoint2d(0, 0), GcGePoint2d(10, 0));
  entProps axis;
  axis.layer = "AXIS";
  ASSERT_TRUE(addCurveToPreview(data, &scene, axis, &line, 1, false, true));
  pipeDrawData::key_properties cached;
  ASSERT_TRUE(data.Lookup("AXIS", cached));
  EXPECT_EQ(cached.colour, 256);
  EXPECT_EQ(cached.lineweight, 1);
  EXPECT_STREQ(cached.linetype, "CONTINUOUS");
  EXPECT_EQ(scene.linetypeTable()->count(), 0);
}

TEST_F(RoutePreview, PartsAreRedAndMagentaOnlyWhileConflictsShow) {
  pipeDrawData data('T');
  auto* template0 = new pipeDrawData::piece('T');
  template0->curves.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(10, 0)));
  data.templatePieces.append(template0);
  auto* part = new pipeDrawData::routePart;
  part->outline.append(new GcGeLineSeg2d(GcGePoint2d(10, -1), GcGePoint2d(10, 1)));
  part->outline.append(new GcGeLineSeg2d(GcGePoint2d(11, -1), GcGePoint2d(11, 1)));
  part->pieces.append(template0);
  part->points.append(GcGePoint2d(10, 0));
  data.risers.append(part);
  data.conflicts.append(part);

  previewScene fresh;
  GcGeLineSeg2d probe(GcGePoint2d(0, 0), GcGePoint2d(1, 0));
  fresh.addCurve(&probe, 1, COLORREF(-1), 1, nullptr, nullptr, -1, false, true);
  fresh.addCurve(&probe, 6, COLORREF(-1), 1, nullptr, nullptr, -1, false, true);
  COLORREF red = fresh.penCache()->at(static_cast<GDI::curve*>(fresh.entities()[0])->penIndex())->color;
  COLORREF magenta = fresh.penCache()->at(static_cast<GDI::curve*>(fresh.entities()[1])->penIndex())->color;

  part->paint(data, &scene, false);  // conflicts not shown
  data.highlightConflicts = true;
  part->paint(data, &scene, true);
  ASSERT_EQ(scene.entities().size(), 5u);  // 2 + 2 curves, 1 marker
  EXPECT_EQ(penAt(0).color, red);
  EXPECT_EQ(curveAt(0)->id(), routeObjectId(template0));
  EXPECT_EQ(penAt(2).color, magenta);
  EXPECT_EQ(penAt(2).width, lineweightToPixels(40));
  auto* marker = dynamic_cast<const GDI::entity_insert*>(scene.entities()[4]);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->blockId(), kRoutePointBlock);
  EXPECT_EQ(marker->point(), GcGePoint2d(10, 0));
  EXPECT_DOUBLE_EQ(marker->scale().sx, 4.0);
  EXPECT_EQ(marker->id(), -1);
  EXPECT_EQ(g_layerCalls["0"], 1);  // by-layer lineweight of layer 0, asked once

  // A part without pieces carries the id -1.
  pipeDrawData::routePart lone;
  lone.outline.append(new GcGeLineSeg2d(GcGePoint2d(0, 5), GcGePoint2d(1, 5)));
  lone.paint(data, &scene, false);
  EXPECT_EQ(scene.entities().back()->id(), -1);
}

TEST_F(RoutePreview, PiecesPaintOnTheirLayerAndArrowsCrossEveryCurve) {
  pipeDrawData data('Z');
  pipeDrawData::piece pipe('Z');
  pipe.layer = "PIPES";
  pipe.curves.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(10, 0)));
  pipe.curves.append(new GcGeLineSeg2d(GcGePoint2d(10, 0), GcGePoint2d(10, 20)));
  pipe.paint(data, &scene);
  ASSERT_EQ(scene.entities().size(), 2u);
  EXPECT_EQ(curveAt(1)->id(), routeObjectId(&pipe));
  EXPECT_EQ(g_layerCalls["PIPES"], 1);
  EXPECT_EQ(penAt(0).width, lineweightToPixels(50));

  pipe.paintArrows(data, &scene, 123.0);
  ASSERT_EQ(scene.overlay().size(), 2u);
  struct expected {
    GcGePoint2d point;
    GcGeVector2d direction;
  } rows[] = {{GcGePoint2d(5, 0), GcGeVector2d(0, 1)}, {GcGePoint2d(10, 10), GcGeVector2d(-1, 0)}};
  for (int i = 0; i < 2; ++i) {
    auto* arrow = dynamic_cast<const GDI::entity_insert*>(scene.overlay()[std::size_t(i)]);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->blockId(), kRouteArrowBlock);
    EXPECT_NEAR(arrow->point().x, rows[i].point.x, 1e-9);
    EXPECT_NEAR(arrow->point().y, rows[i].point.y, 1e-9);
    EXPECT_NEAR(arrow->direction().x, rows[i].direction.x, 1e-9);
    EXPECT_NEAR(arrow->direction().y, rows[i].direction.y, 1e-9);
    EXPECT_DOUBLE_EQ(arrow->scale().sx, 5.0);
    EXPECT_EQ(arrow->id(), routeObjectId(pipe.curves[i]));
  }
}

TEST_F(RoutePreview, EntitiesGoInByKind) {
  pipeDrawData data('Z');
  struct row {
    const char* chain;
    bool added;
    int kind;  // of the painter: 1 curve, 0 filled area
  } rows[] = {
      {"0 LINE | 8 PIPES | 10 0,0,0 | 11 10,0,0", true, 1},
      {"0 POINT | 8 PIPES | 10 3,4,0", true, 1},
      {"0 SOLID | 8 PIPES | 10 0,0,0 | 11 1,0,0 | 12 0,1,0 | 13 0,1,0", true, 0},
      {"0 TEXT | 8 PIPES | 10 0,0,0 | 40 2.5 | 1 A", false, -1},
  };
  for (const row& r : rows) {
    ownedChain chain(chaintext::make(r.chain));
    std::size_t before = scene.entities().size();
    EXPECT_EQ(addEntityToPreview(data, &scene, chain.get(), 5, false), r.added) << r.chain;
    if (r.added) {
      ASSERT_EQ(scene.entities().size(), before + 1) << r.chain;
      EXPECT_EQ(scene.entities().back()->kind(), r.kind) << r.chain;
      EXPECT_EQ(scene.entities().back()->id(), 5);
    } else {
      EXPECT_EQ(scene.entities().size(), before) << r.chain;
    }
  }
  EXPECT_EQ(g_layerCalls["PIPES"], 1);
  EXPECT_EQ(penAt(0).width, lineweightToPixels(50));
}

}  // namespace
