// The ceiling as geometry: VL_CEILING records per kind and role, the
// preview properties (layer map, line patterns, pen widths), the painting
// into a preview scene and as entity data queued through a stand-in table
// (points worked by hand), and the edit indicators.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/panel_items.h"
#include "ceiling/model/ceiling_data.h"
#include "gcge/GcGeLineSeg2d.h"
#include "layout_fixture.h"
#include "resbuf/group_codes.h"
#include "shared/entities/ent_props.h"
#include "shared/preview/caches.h"
#include "shared/preview/painters.h"
#include "shared/preview/preview_scene.h"
#include "shared/rb/rb_chain.h"
#include "shared/rb/rb_container.h"

namespace {

using namespace ceilingtest;

// A chain as "code=value" texts.
std::vector<std::string> groups(const resbuf_16* chain) {
  std::vector<std::string> out;
  for (const resbuf_16* rb = chain; rb; rb = rb->rbnext) {
    std::ostringstream text;
    text.precision(12);
    text << rb->restype << "=";
    switch (groupCodeClass(rb->restype)) {
      case kClassString: text << (rb->resval.rstring ? rb->resval.rstring : ""); break;
      case kClassInt32: text << rb->resval.rlong; break;
      case kClassInt16: case kClassInt16Weight: case kClassFlag16: text << rb->resval.rint; break;
      case kClassReal: text << rb->resval.rreal; break;
      case kClassPoint: text << rb->resval.rpoint[0] << "," << rb->resval.rpoint[1]; break;
      default: text << "?"; break;
    }
    out.push_back(text.str());
  }
  return out;
}

std::vector<std::string> xdataOf(const resbuf_16* chain) {
  std::vector<std::string> all = groups(chain), out;
  bool inside = false;
  for (const std::string& g : all) {
    if (g.rfind("1001=", 0) == 0)
      inside = true;
    if (inside)
      out.push_back(g);
  }
  return out;
}

// What the stand-in builder received.
std::vector<resbuf_16*>& queued() {
  static std::vector<resbuf_16*> chains;
  return chains;
}
int entmake(const resbuf_16* chain, int) {
  queued().push_back(rbCopy(chain));
  return 5100;
}
bool stdPattern(const char* name, double** pattern, unsigned* count) {
  static double dashes[] = {5, -2.5};
  if (std::string(name) != "DASHED")
    return false;
  *pattern = dashes;
  *count = 2;
  return true;
}
bool layerRecord(const char* key, char*, int, char* linetype, int linetypeSize, char*, int,
                 int* colour, int*, int* weight, int*, int*, int) {
  if (std::string(key) != "KNOWN")
    return false;
  std::snprintf(linetype, std::size_t(linetypeSize), "DASHED");
  *colour = 3;
  *weight = 211;
  return true;
}

class Output : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    host_.table()->alt_entmake_bin = entmake;
    host_.table()->GetStdLinetypePattern = stdPattern;
    host_.table()->GetLayerRecord = layerRecord;
    clearQueue();
    data_ = std::make_unique<ceilingData>(false, false);
    steelGroup_.setProperty(1, textValue("I"));
    steel_ = new steelBeam;
    steel_->setProperty(1, textValue("I 200"));
    steel_->setProperty(2, realValue(90));
    steel_->setProperty(3, realValue(200));
    steel_->setProperty(4, realValue(26.2));
    steel_->setProperty(5, realValue(150));
    steelGroup_.appendChildren(steel_);
    precastGroup_.setProperty(1, textValue("POT"));
    precast_ = new prefaBeam;
    precast_->setProperty(1, textValue("POT 400"));
    precast_->setProperty(2, realValue(160));
    precast_->setProperty(3, realValue(4000));
    precast_->setProperty(4, realValue(250));
    precast_->setProperty(5, realValue(40));
    precast_->setProperty(6, realValue(125));
    precastGroup_.appendChildren(precast_);
    fillingGroup_.setProperty(1, textValue("MIAKO"));
    filling_ = new fillingItem;
    filling_->setProperty(1, textValue("MIAKO 500"));
    filling_->setProperty(2, realValue(500));
    filling_->setProperty(3, realValue(250));
    filling_->setProperty(4, realValue(190));
    filling_->setProperty(5, realValue(17));
    filling_->setProperty(6, realValue(50));
    fillingGroup_.appendChildren(filling_);
  }
  void TearDown() override {
    data_.reset();
    clearQueue();
    ModelTest::TearDown();
  }
  static void clearQueue() {
    for (resbuf_16* chain : queued())
      rbFree(chain);
    queued().clear();
  }
  // A beam at x = 1000 from y = 0 to 3600 (millimetre drawing).
  void beam(ceilingPosItem& item, ceilingLibElement* type) {
    item.kind = posBeam;
    item.setBeamType(type);
    item.basePoint = item.startPoint = GcGePoint2d(955, 0);
    item.endPoint = GcGePoint2d(955, 3600);
    item.across = GcGeVector2d(1, 0);
    item.along = GcGeVector2d(0, 1);
    item.beamLength = 3900;
    item.outputId = {10, 2, 17};
  }

  std::unique_ptr<ceilingData> data_;
  steelTypeBeam steelGroup_;
  prefaTypeBeam precastGroup_;
  fillingTypeItem fillingGroup_;
  steelBeam* steel_ = nullptr;
  prefaBeam* precast_ = nullptr;
  fillingItem* filling_ = nullptr;
};

TEST_F(Output, RecordsPerKindAndRole) {
  using Groups = std::vector<std::string>;
  const Groups header = {"1001=VL_CEILING", "1070=1", "1071=10", "1070=2", "1071=2", "1070=3", "1071=17"};
  auto with = [&](Groups tail) {
    Groups all = header;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  T_rb_container out;
  ceilingPosItem steelBeamItem;
  beam(steelBeamItem, steel_);
  EXPECT_EQ(groups(steelBeamItem.makeCeilingXData(out, 0, *data_).head()),
            with({"1070=5", "1000=I", "1070=4", "1071=1", "1070=15", "1071=0", "1070=6", "1000=I 200",
                  "1070=7", "1040=90", "1070=8", "1040=200", "1070=10", "1040=3600", "1070=11",
                  "1040=94.32", "1070=12", "1040=150"}));
  ceilingPosItem precastItem;
  beam(precastItem, precast_);
  EXPECT_EQ(groups(precastItem.makeCeilingXData(out, 1, *data_).head()),
            with({"1070=5", "1000=POT", "1070=4", "1071=0", "1070=15", "1071=1", "1070=6", "1000=POT 400",
                  "1070=7", "1040=160", "1070=8", "1040=250", "1070=9", "1040=4000", "1070=10",
                  "1040=3600", "1070=11", "1040=144", "1070=12", "1040=125"}));
  // Role 3: role 2 and the scaled-bubble pair.
  Groups scaled = groups(precastItem.makeCeilingXData(out, 3, *data_).head());
  ASSERT_GE(scaled.size(), 2u);
  EXPECT_EQ(scaled[scaled.size() - 2], "1001=VL_SCALED_BUBBLE");
  EXPECT_EQ(scaled.back(), "1000=A/2/11");
  EXPECT_EQ(scaled[12], "1071=2");
  for (int role : {0, 1, 2})
    for (const std::string& g : groups(precastItem.makeCeilingXData(out, role, *data_).head()))
      EXPECT_EQ(g.find("VL_SCALED_BUBBLE"), std::string::npos);

  ceilingPosItem fillingPiece;
  fillingPiece.kind = posFilling;
  fillingPiece.setFillingType(filling_);
  fillingPiece.outputId = {10, 2, 17};
  EXPECT_EQ(groups(fillingPiece.makeCeilingXData(out, 0, *data_).head()),
            with({"1070=5", "1000=MIAKO", "1070=4", "1071=2", "1070=15", "1071=0", "1070=6",
                  "1000=MIAKO 500", "1070=7", "1040=500", "1070=8", "1040=190", "1070=9", "1040=250",
                  "1070=10", "1040=250", "1070=11", "1040=17", "1070=12", "1040=50"}));

  // A beam of another class: the header and at most the group's name.
  ceilingPosItem odd;
  beam(odd, filling_);
  EXPECT_EQ(groups(odd.makeCeilingXData(out, 0, *data_).head()), header);
  auto* loose = new steelBeam;  // no group
  ceilingPosItem looseBeam;
  beam(looseBeam, loose);
  EXPECT_EQ(groups(looseBeam.makeCeilingXData(out, 0, *data_).head())[7], "1070=4");
  looseBeam.setBeamType(nullptr);
  delete loose;

  // Panels: header only without an own record; code 13 only with contours.
  ceilingPosItem panel;
  panel.kind = posPanel;
  panel.outputId = {10, 2, 17};
  EXPECT_EQ(groups(panel.makeCeilingXData(out, 0, *data_).head()), header);
  auto* own = new panelsItem;
  own->setPanelTypeName("SPIROLL");
  own->setMark("P01");
  own->setName("SP 200");
  own->setWidth(1200);
  own->setLength(3000);
  own->setThickness(200);
  own->setWeight(900);
  own->setArea(3.6e6);
  panel.setOwnPanel(own);
  const Groups plain = with({"1070=4", "1071=3", "1070=15", "1071=0", "1070=5", "1000=SPIROLL",
                             "1070=14", "1000=P01", "1070=6", "1000=SP 200", "1070=7", "1040=1200",
                             "1070=8", "1040=200", "1070=9", "1040=3000", "1070=10", "1040=3000",
                             "1070=11", "1040=900"});
  EXPECT_EQ(groups(panel.makeCeilingXData(out, 0, *data_).head()), plain);
  GcGeCurve2dPtrArray contour;
  GcGeCompositeCurve2d square;
  square.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(1200, 0)));
  square.append(new GcGeLineSeg2d(GcGePoint2d(1200, 0), GcGePoint2d(1200, 3000)));
  square.append(new GcGeLineSeg2d(GcGePoint2d(1200, 3000), GcGePoint2d(0, 3000)));
  square.append(new GcGeLineSeg2d(GcGePoint2d(0, 3000), GcGePoint2d(0, 0)));
  contour.append(&square);
  own->setContours(contour);
  Groups contoured = groups(panel.makeCeilingXData(out, 0, *data_).head());
  ASSERT_EQ(contoured.size(), plain.size() + 2);
  EXPECT_EQ(contoured[plain.size() - 4], "1070=13");
  EXPECT_EQ(contoured[plain.size() - 3], "1040=3600000");
  // Other kinds: nothing.
  ceilingPosItem row;
  row.kind = posBeamRow;
  EXPECT_TRUE(row.makeCeilingXData(out, 0, *data_).empty());

  data_->outputRun.stamp = 77;
  EXPECT_EQ(groups(data_->makeDescriptionXData(out, 4, 2).head()),
            (Groups{"1001=VL_CEILING", "1070=1", "1071=77", "1070=4", "1071=4", "1070=15", "1071=2"}));
}

TEST_F(Output, PreviewProperties) {
  previewScene scene;
  entProps props;
  props.layer = "UNKNOWN";
  props.linetype = "BYLAYER";
  props.color = 256;
  props.lineweight = -1;
  ASSERT_TRUE(data_->paintCurve(scene, props, new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(1, 0)), 5,
                                false, false));
  auto* curve = dynamic_cast<GDI::curve*>(scene.entities().back());
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->lineTypeIndex(), -1);
  EXPECT_EQ(curve->id(), 5);
  EXPECT_EQ(scene.penAt(curve->penIndex())->width, 1);
  ASSERT_EQ(data_->layerProperties.count("UNKNOWN"), 1u);
  EXPECT_EQ(data_->layerProperties["UNKNOWN"].lineType, "CONTINUOUS");
  EXPECT_EQ(data_->layerProperties["UNKNOWN"].colour, 256);
  EXPECT_EQ(data_->layerProperties["UNKNOWN"].lineWeight, 1);

  // Pen widths of line weights.
  for (auto [weight, width] : std::vector<std::pair<int, int>>{{211, 14}, {15, 1}, {212, 1}, {-1, 1}, {105, 6}}) {
    props.lineweight = weight;
    data_->paintCurve(scene, props, new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(1, 0)), 5, false, false);
    auto* last = dynamic_cast<GDI::curve*>(scene.entities().back());
    EXPECT_EQ(scene.penAt(last->penIndex())->width, width) << weight;
  }
  // A known layer gives its dashed linetype, registered once ("bylayer" as
  // "BYLAYER"), scaled by LTSCALE and CELTSCALE.
  data_->ltScale = 2;
  data_->celtScale = 0.5;
  props.layer = "KNOWN";
  props.linetype = "bylayer";
  props.lineweight = -1;
  const int patterns = scene.linetypeTable()->count();
  data_->paintCurve(scene, props, new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(1, 0)), 5, false, false);
  data_->paintCurve(scene, props, new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(1, 0)), 5, false, false);
  EXPECT_EQ(scene.linetypeTable()->count(), patterns + 1);
  const int index = scene.linetypeTable()->find("DASHED");
  ASSERT_GE(index, 0);
  EXPECT_EQ(scene.linetypeTable()->at(index)->totalLength(), 7.5);
  auto* dashed = dynamic_cast<GDI::curve*>(scene.entities().back());
  EXPECT_EQ(dashed->lineTypeIndex(), index);
  EXPECT_EQ(scene.penAt(dashed->penIndex())->width, 14);
}

// Entities of a library shape by kind: the curves with their properties,
// the filled kinds as areas in the entity colour (a wipeout in the
// background's), the kinds a shape preview leaves out adding nothing.
TEST_F(Output, PreviewEntitiesByKind) {
  auto at = [](double x, double y) { return rbPoint2d(GcGePoint2d(x, y)); };
  const COLORREF background = 0x00302010;
  const COLORREF red = 0x000000FF, green = 0x0000FF00;
  enum Added { kNothing, kCurve, kPoint, kArea };
  struct Case {
    const char* name;
    resbuf_16* chain;
    bool answer;
    Added added;
    COLORREF colour;  // of an area
    box2d box;        // of an area
  };
  const box2d none;
  std::vector<Case> cases = {
      {"line", rbList(nullptr, 0, "LINE", 8, "KNOWN", 6, "BYLAYER", 10, at(0, 0), 11, at(4, 0), kRbEnd), true, kCurve, 0, none},
      {"point", rbList(nullptr, 0, "POINT", 8, "0", 10, at(2, 3), kRbEnd), true, kPoint, 0, none},
      {"hatch in its own colour",
       rbList(nullptr, 0, "HATCH", 8, "0", 62, 1, 10, at(0, 0), 2, "SOLID", 70, 1, 71, 0, 91, 1, 92, 3, 72, 0,
              73, 1, 93, 4, 10, at(0, 0), 10, at(4, 0), 10, at(4, 2), 10, at(0, 2), 97, 0, 75, 0, 76, 1, 98, 0,
              kRbEnd),
       true, kArea, red, box2d(GcGePoint2d(0, 0), GcGePoint2d(4, 2))},
      {"solid by layer",
       rbList(nullptr, 0, "SOLID", 8, "KNOWN", 10, at(1, 1), 11, at(3, 1), 12, at(1, 5), 13, at(3, 5), kRbEnd),
       true, kArea, green, box2d(GcGePoint2d(1, 1), GcGePoint2d(3, 5))},
      {"wipeout",
       rbList(nullptr, 0, "WIPEOUT", 8, "0", 62, 1, 10, at(0, 0), 11, at(10, 0), 12, at(0, 5), 13, at(1, 1),
              71, 1, 91, 2, 14, at(-0.5, -0.5), 14, at(0.5, 0.5), kRbEnd),
       true, kArea, background, box2d(GcGePoint2d(0, 0), GcGePoint2d(10, 5))},
      {"text", rbList(nullptr, 0, "TEXT", 8, "0", 10, at(0, 0), 40, 2.5, 1, "A", kRbEnd), true, kNothing, 0, none},
      {"insert", rbList(nullptr, 0, "INSERT", 8, "0", 2, "B", 10, at(0, 0), kRbEnd), true, kNothing, 0, none},
      {"entity of no known kind", rbList(nullptr, 0, "MLINE", 8, "0", 10, at(0, 0), kRbEnd), false, kNothing, 0,
       none},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.chain, nullptr);
    previewScene scene;
    scene.colorMap.setMode(1, background);
    scene.setBackground(-1, background);
    EXPECT_EQ(data_->paintEntity(scene, c.chain, false, false), c.answer);
    rbFree(c.chain);
    if (c.added == kNothing) {
      EXPECT_EQ(scene.entityCount(), 0);
      continue;
    }
    ASSERT_EQ(scene.entityCount(), 1);
    if (c.added == kArea) {
      auto* area = dynamic_cast<GDI::solid*>(scene.entities().back());
      ASSERT_NE(area, nullptr);
      EXPECT_EQ(area->id(), -1);
      EXPECT_EQ(scene.brushCache()->at(area->brushIndex())->color, c.colour);
      const box2d& box = area->modelExtents();
      EXPECT_NEAR(box.minX(), c.box.minX(), 1e-9);
      EXPECT_NEAR(box.minY(), c.box.minY(), 1e-9);
      EXPECT_NEAR(box.maxX(), c.box.maxX(), 1e-9);
      EXPECT_NEAR(box.maxY(), c.box.maxY(), 1e-9);
      continue;
    }
    auto* curve = dynamic_cast<GDI::curve*>(scene.entities().back());
    ASSERT_NE(curve, nullptr);
    if (c.added == kPoint) {
      EXPECT_EQ(curve->curveGeometry(), nullptr);
      EXPECT_EQ(scene.penAt(curve->penIndex())->width, 1);
      EXPECT_EQ(curve->lineTypeIndex(), -1);
    } else {
      // The line takes the dashed linetype and weight 211 of its layer.
      EXPECT_EQ(curve->lineTypeIndex(), scene.linetypeTable()->find("DASHED"));
      EXPECT_GE(curve->lineTypeIndex(), 0);
      EXPECT_EQ(scene.penAt(curve->penIndex())->width, 14);
    }
  }
}

TEST_F(Output, BeamsInThePreviewAndInTheDrawing) {
  ceilingPosItem frame;
  frame.kind = posFrame;
  auto* row = new ceilingPosItem;
  row->kind = posBeamRow;
  frame.appendChildren(row);
  auto* b = new ceilingPosItem;
  beam(*b, precast_);
  row->appendChildren(b);

  // Without the full preview only the axis; always with the item as id.
  previewScene scene;
  ASSERT_EQ(frame.paintItem(*data_, &scene, nullptr, 0, nullptr), 0);
  ASSERT_EQ(scene.entityCount(), 1);
  EXPECT_EQ(scene.entities()[0]->id(), reinterpret_cast<std::intptr_t>(b));
  data_->settingsBits |= ceilingData::kBeamsPreviewFull;
  scene.clear(false);
  ASSERT_EQ(frame.paintItem(*data_, &scene, nullptr, 0, nullptr), 0);
  EXPECT_EQ(scene.entityCount(), 2);
  data_->paintUnselectable = true;
  scene.clear(false);
  ASSERT_EQ(frame.paintItem(*data_, &scene, nullptr, 0, nullptr), 0);
  for (GDI::entity* e : scene.entities())
    EXPECT_EQ(e->id(), -1);
  data_->paintUnselectable = false;

  // The drawing always gets outline and axis, each with its record.
  data_->settingsBits &= ~ceilingData::kBeamsPreviewFull;
  data_->outputRun = {5, 0, 0};
  ASSERT_EQ(frame.paintItem(*data_, nullptr, host_.table(), 0, nullptr), 0);
  ASSERT_EQ(queued().size(), 2u);
  std::vector<std::string> outline = groups(queued()[0]);
  EXPECT_EQ(outline[0], "0=LWPOLYLINE");
  EXPECT_NE(std::find(outline.begin(), outline.end(), "8=" + resourceText(592)), outline.end());
  std::vector<std::string> axis = groups(queued()[1]);
  EXPECT_EQ(axis[0], "0=LINE");
  EXPECT_NE(std::find(axis.begin(), axis.end(), "8=" + resourceText(590)), axis.end());
  // Frame and row count in the group serial, the beam in the item serial.
  EXPECT_EQ(b->outputId, (ceilingOutputId{5, 2, 1}));
  std::vector<std::string> record = xdataOf(queued()[1]);
  ASSERT_GE(record.size(), 13u);
  EXPECT_EQ(record[2], "1071=5");
  EXPECT_EQ(record[12], "1071=1");  // role 1 for the axis
  EXPECT_EQ(xdataOf(queued()[0])[12], "1071=0");

  // The bearing indicator: at an axis end a strip of three sides and two
  // ticks; at another point nothing and 27.
  scene.clear(false);
  scene.deviation = 0.5 / 0.7071;  // one pixel = 1 drawing unit
  GcGePoint2d at(1000, 3600 + 75 + 125);
  GcGePoint2d start, end;
  ASSERT_EQ(b->axisEnds(start, end), 0);
  at = start;
  ASSERT_EQ(b->paintBeamEnd(*data_, scene, at, false), 0);
  EXPECT_EQ(scene.overlay().size(), 5u);
  // The start is as far from c1 as from c3: the strip lies beyond c3 (x
  // 1115) by 20 pixels, along the 125 bearing from the start.
  EXPECT_TRUE(at.isEqualTo(GcGePoint2d(1135, start.y + 62.5))) << at.x << "," << at.y;
  GcGePoint2d elsewhere(1000, 1000);
  scene.clearOverlay();
  EXPECT_EQ(b->paintBeamEnd(*data_, scene, elsewhere, false), 27);
  EXPECT_TRUE(scene.overlay().empty());
}

TEST_F(Output, FillingTemplatesAndContouredPanels) {
  // A filling piece at (1000, 0), 500 across, 250 along, the diagonals.
  ceilingPosItem piece;
  piece.kind = posFilling;
  piece.setFillingType(filling_);
  piece.basePoint = piece.startPoint = GcGePoint2d(1000, 0);
  piece.endPoint = GcGePoint2d(1000, 250);
  piece.across = GcGeVector2d(1, 0);
  piece.along = GcGeVector2d(0, 1);
  piece.templateIndex = 0;
  ASSERT_EQ(piece.paintItem(*data_, nullptr, host_.table(), 0, nullptr), 0);
  ASSERT_EQ(queued().size(), 3u);
  std::vector<std::string> diagonal = groups(queued()[1]);
  EXPECT_EQ(diagonal[0], "0=LINE");
  EXPECT_NE(std::find(diagonal.begin(), diagonal.end(), "10=1000,0"), diagonal.end());
  EXPECT_NE(std::find(diagonal.begin(), diagonal.end(), "11=1500,250"), diagonal.end());
  std::vector<std::string> other = groups(queued()[2]);
  EXPECT_NE(std::find(other.begin(), other.end(), "10=1000,250"), other.end());
  EXPECT_NE(std::find(other.begin(), other.end(), "11=1500,0"), other.end());
  clearQueue();
  piece.templateIndex = -1;
  ASSERT_EQ(piece.paintItem(*data_, nullptr, host_.table(), 0, nullptr), 0);
  EXPECT_EQ(queued().size(), 1u);
  clearQueue();

  // A panel with an L-shaped contour, in a metre drawing, turned by a half
  // turn and laid along the Y axis at (10, 20).
  data_->unitsPerMm = 0.001;
  auto* own = new panelsItem;
  own->setWidth(1200);
  own->setLength(3000);
  GcGeCompositeCurve2d l;
  const GcGePoint2d pts[] = {{0, 0}, {1200, 0}, {1200, 3000}, {600, 3000}, {600, 1000}, {0, 1000}};
  for (int i = 0; i < 6; ++i)
    l.append(new GcGeLineSeg2d(pts[i], pts[(i + 1) % 6]));
  GcGeCurve2dPtrArray contours;
  contours.append(&l);
  own->setContours(contours);
  ceilingPosItem panel;
  panel.kind = posPanel;
  panel.setOwnPanel(own);
  panel.basePoint = GcGePoint2d(10, 20);
  panel.across = GcGeVector2d(0, 0.001);
  panel.along = GcGeVector2d(-0.001, 0);
  panel.turn = std::numbers::pi;
  ASSERT_EQ(panel.paintItem(*data_, nullptr, host_.table(), 0, nullptr), 0);
  ASSERT_EQ(queued().size(), 1u);
  std::vector<std::string> polyline = groups(queued()[0]);
  EXPECT_EQ(polyline[0], "0=LWPOLYLINE");
  // Turned by pi: (x, y) -> (1200 - x, 3000 - y) from the box corner; then
  // millimetres to metres, turned by 90 degrees and moved to (10, 20): the
  // vertex (0, 0) of the contour lands at (10 - 3, 20 + 1.2).
  std::vector<std::string> vertices;
  for (const std::string& g : polyline)
    if (g.rfind("10=", 0) == 0)
      vertices.push_back(g);
  ASSERT_EQ(vertices.size(), 6u);
  auto has = [&](const char* vertex) {
    return std::find(vertices.begin(), vertices.end(), vertex) != vertices.end();
  };
  for (const char* vertex : {"10=7,21.2", "10=7,20", "10=10,20", "10=10,20.6", "10=8,20.6", "10=8,21.2"})
    EXPECT_TRUE(has(vertex)) << vertex;
  EXPECT_NE(xdataOf(queued()[0]).size(), 0u);
  // A panel without contours is its rectangle; a point mode on it is 27.
  clearQueue();
  ceilingPosItem plain;
  plain.kind = posPanel;
  auto* record = new panelsItem;
  record->setWidth(1200);
  record->setLength(3000);
  plain.setOwnPanel(record);
  plain.across = GcGeVector2d(0.001, 0);
  plain.along = GcGeVector2d(0, 0.001);
  ASSERT_EQ(plain.paintItem(*data_, nullptr, host_.table(), 0, nullptr), 0);
  ASSERT_EQ(queued().size(), 1u);
  GcGePoint2d point;
  previewScene scene;
  EXPECT_EQ(plain.paintItem(*data_, &scene, nullptr, 1, &point), 27);
}

TEST_F(Output, SpacesShowOnlyInThePreview) {
  ASSERT_EQ(data_->setBoundary(polygon({{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}})), 0);
  ceilingPosItem space;
  GcGePoint2d start(1000, 0);
  ASSERT_EQ(space.laySpace(*data_, nullptr, start, {1, 0}, 200), 0);
  ASSERT_EQ(space.paintItem(*data_, nullptr, host_.table(), 0, nullptr), 0);
  EXPECT_TRUE(queued().empty());
  GcGePoint2d mark;
  previewScene scene;
  ASSERT_EQ(space.paintItem(*data_, &scene, nullptr, 1, &mark), 0);
  EXPECT_TRUE(mark.isEqualTo(GcGePoint2d(1100, 2000))) << mark.x << "," << mark.y;
  ASSERT_EQ(space.paintItem(*data_, &scene, nullptr, 0, nullptr), 0);
  EXPECT_EQ(scene.entityCount(), 3);  // two markers and the line between them
}

}  // namespace
