// The ceiling's descriptions through a stand-in builder: beam dimensions
// ("5x " and arrows at the inner beams, the collision shifts), filling runs
// and strips, panel marks with their block, insert, attribute and trimmed
// diagonal; nothing for a preview. Points worked by hand.
#include <gtest/gtest.h>

#include <sstream>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/panel_items.h"
#include "ceiling/model/ceiling_data.h"
#include "layout_fixture.h"
#include "resbuf/group_codes.h"
#include "shared/preview/preview_scene.h"
#include "shared/rb/rb_chain.h"

namespace {

using namespace ceilingtest;

struct entity {
  std::string type;
  std::vector<std::pair<int, std::string>> groups;
  std::string value(int code, int nth = 0) const {
    for (const auto& [c, v] : groups)
      if (c == code && nth-- == 0)
        return v;
    return "<none>";
  }
  bool has(const std::string& text) const {
    for (const auto& g : groups)
      if (g.second == text)
        return true;
    return false;
  }
};

std::vector<entity>& made() {
  static std::vector<entity> list;
  return list;
}
std::vector<entity>& blockEntities() {
  static std::vector<entity> list;
  return list;
}
int blocks = 0;

entity read(const resbuf_16* chain) {
  entity e;
  for (const resbuf_16* rb = chain; rb; rb = rb->rbnext) {
    std::ostringstream text;
    text.precision(10);
    switch (groupCodeClass(rb->restype)) {
      case kClassString: text << (rb->resval.rstring ? rb->resval.rstring : ""); break;
      case kClassInt32: text << rb->resval.rlong; break;
      case kClassInt16: case kClassInt16Weight: case kClassFlag16: text << rb->resval.rint; break;
      case kClassReal: text << rb->resval.rreal; break;
      case kClassPoint: text << rb->resval.rpoint[0] << "," << rb->resval.rpoint[1]; break;
      default: text << "?"; break;
    }
    if (rb->restype == 0)
      e.type = text.str();
    e.groups.emplace_back(rb->restype, text.str());
  }
  return e;
}

int entmake(const resbuf_16* chain, int) {
  made().push_back(read(chain));
  return 5100;
}
int blkmake(int part, void* nameOrList, int, double, double, double) {
  if (part == 0)
    ++blocks;
  else if (part == 1)
    blockEntities().push_back(read(static_cast<const resbuf_16*>(nameOrList)));
  return 5100;
}

std::string point(double x, double y) {
  std::ostringstream text;
  text.precision(10);
  text << x << "," << y;
  return text.str();
}

class Descriptions : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    host_.table()->alt_entmake_bin = entmake;
    host_.table()->alt_blkmake_bin = blkmake;
    made().clear();
    blockEntities().clear();
    blocks = 0;
    data_ = std::make_unique<ceilingData>(false, false);
    ASSERT_EQ(data_->drawingScale, 100);
    frame_ = new ceilingPosItem;
    frame_->kind = posFrame;
    data_->positions.appendChildren(frame_);
    group_.setProperty(1, textValue("POT"));
    for (const char* name : {"POT 400", "POT A", "POT B", "POT C", "POT D"}) {
      auto* beam = new prefaBeam;
      beam->setProperty(1, textValue(name));
      beam->setProperty(2, realValue(160));
      beam->setProperty(3, realValue(4000));
      beam->setProperty(6, realValue(125));
      group_.appendChildren(beam);
    }
    fillings_.setProperty(1, textValue("F"));
    for (const char* name : {"MIAKO", "X"}) {
      auto* f = new fillingItem;
      f->setProperty(1, textValue(name));
      f->setProperty(2, realValue(500));
      f->setProperty(3, realValue(250));
      fillings_.appendChildren(f);
    }
  }
  void TearDown() override {
    data_.reset();
    made().clear();
    ModelTest::TearDown();
  }
  prefaBeam* type(int i) {
    dbItem* item = group_.firstChild();
    while (i-- > 0)
      item = item->next();
    return static_cast<prefaBeam*>(item);
  }
  fillingItem* filling(int i) {
    return static_cast<fillingItem*>(i == 0 ? fillings_.firstChild() : fillings_.firstChild()->next());
  }
  // A beam row with one beam whose axis is x = x from -200 to 3800.
  void beamRow(double x, prefaBeam* beamType) {
    auto* row = new ceilingPosItem;
    row->kind = posBeamRow;
    row->basePoint = GcGePoint2d(x - 80, 0);
    auto* beam = new ceilingPosItem;
    beam->kind = posBeam;
    beam->setBeamType(beamType);
    beam->basePoint = GcGePoint2d(x - 80, -75);
    beam->startPoint = GcGePoint2d(x - 80, 0);
    beam->endPoint = GcGePoint2d(x - 80, 3600);
    row->appendChildren(beam);
    frame_->appendChildren(row);
  }
  // A filling row at x0 (500 wide) with pieces 250 long from y = 0 on.
  ceilingPosItem* fillingRow(double x0, std::initializer_list<int> kinds, bool downwards = false) {
    auto* row = new ceilingPosItem;
    row->kind = posFillingRow;
    row->basePoint = GcGePoint2d(x0, 0);
    int i = 0;
    for (int kind : kinds) {
      auto* piece = new ceilingPosItem;
      piece->kind = posFilling;
      piece->setFillingType(filling(kind));
      double y = downwards ? 250.0 * (int(kinds.size()) - 1 - i) : 250.0 * i;
      piece->basePoint = piece->startPoint = GcGePoint2d(x0, y);
      piece->endPoint = GcGePoint2d(x0, y + 250);
      row->appendChildren(piece);
      ++i;
    }
    frame_->appendChildren(row);
    return row;
  }
  std::vector<entity> dimensions() const {
    std::vector<entity> out;
    for (const entity& e : made())
      if (e.type == "DIMENSION")
        out.push_back(e);
    return out;
  }

  std::unique_ptr<ceilingData> data_;
  ceilingPosItem* frame_ = nullptr;
  prefaTypeBeam group_;
  fillingTypeItem fillings_;
};

TEST_F(Descriptions, FiveBeamsOfOneType) {
  for (double x : {1000.0, 1500.0, 2000.0, 2500.0, 3000.0})
    beamRow(x, type(0));
  data_->outputDescriptions(nullptr, host_.table());
  const std::vector<entity> dims = dimensions();
  ASSERT_EQ(dims.size(), 4u);
  // The line runs at two thirds of the strips' box: y = -200 + 4000 x 2/3.
  const double y = -200 + 4000.0 * 2 / 3;
  EXPECT_EQ(dims[0].value(1), "5x POT 400");
  EXPECT_EQ(dims[0].value(13), point(1000, y));
  EXPECT_EQ(dims[0].value(14), point(3000, y));
  EXPECT_EQ(dims[0].value(10), point(3000, y));
  EXPECT_EQ(dims[0].value(8), resourceText(258));
  EXPECT_TRUE(dims[0].has("ACAD"));
  EXPECT_TRUE(dims[0].has("DSTYLE"));
  EXPECT_TRUE(dims[0].has("VL_CEILING"));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(dims[std::size_t(i)].value(1), " ");
    EXPECT_EQ(dims[std::size_t(i)].value(13), point(1000 + 500 * i, y));
    EXPECT_EQ(dims[std::size_t(i)].value(14), point(1000 + 500 * i, y));
    EXPECT_TRUE(dims[std::size_t(i)].has("VL_CEILING"));
  }
}

TEST_F(Descriptions, OneBeamAndTheCollisionShifts) {
  beamRow(1000, type(0));
  data_->outputDescriptions(nullptr, host_.table());
  ASSERT_EQ(dimensions().size(), 1u);
  EXPECT_EQ(dimensions()[0].value(1), "POT 400");
  made().clear();

  // Four types side by side: their texts (250 high, 5 characters) would
  // overlap; they move by +2, -2 and +4 times the shift of one text height.
  data_->positions.clear();
  frame_ = new ceilingPosItem;
  frame_->kind = posFrame;
  data_->positions.appendChildren(frame_);
  for (int i = 0; i < 4; ++i)
    beamRow(1000 + 300 * i, type(1 + i));
  data_->outputDescriptions(nullptr, host_.table());
  const std::vector<entity> dims = dimensions();
  ASSERT_EQ(dims.size(), 4u);
  const double y = -200 + 4000.0 * 2 / 3;
  const double shifts[] = {0, 500, -500, 1000};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dims[std::size_t(i)].value(1), "POT " + std::string(1, char('A' + i)));
    EXPECT_EQ(dims[std::size_t(i)].value(13), point(1000 + 300 * i, y + shifts[i])) << i;
  }
}

TEST_F(Descriptions, FillingRunsAndStrips) {
  // Two rows of MIAKO, the second with one X piece on top: one diagonal
  // over the run, then a strip for the X piece.
  fillingRow(1000, {0, 0, 0});
  fillingRow(1500, {0, 0, 0, 1});
  data_->outputDescriptions(nullptr, host_.table());
  std::vector<entity> dims = dimensions();
  ASSERT_EQ(dims.size(), 2u);
  EXPECT_EQ(dims[0].value(1), "MIAKO");
  EXPECT_EQ(dims[0].value(13), point(1000, 0));  // lower left to upper right
  EXPECT_EQ(dims[0].value(14), point(2000, 750));
  EXPECT_EQ(dims[1].value(1), "X");
  EXPECT_EQ(dims[1].value(13), point(1500, 750));
  EXPECT_EQ(dims[1].value(14), point(2000, 1000));
  made().clear();

  // One row alone: strips only; listed downwards, an X piece below a MIAKO
  // strip is not taken into it.
  data_->positions.clear();
  frame_ = new ceilingPosItem;
  frame_->kind = posFrame;
  data_->positions.appendChildren(frame_);
  fillingRow(1000, {0, 0, 1}, true);
  data_->outputDescriptions(nullptr, host_.table());
  dims = dimensions();
  ASSERT_EQ(dims.size(), 2u);
  EXPECT_EQ(dims[0].value(1), "MIAKO");
  EXPECT_EQ(dims[0].value(13), point(1000, 250));
  EXPECT_EQ(dims[0].value(14), point(1500, 750));
  EXPECT_EQ(dims[1].value(1), "X");
  EXPECT_EQ(dims[1].value(13), point(1000, 0));
}

TEST_F(Descriptions, PanelMarks) {
  struct Case {
    int sides;
    const char* mark;
    std::size_t vertices;  // 0: a circle
  };
  for (Case c : {Case{0, "CIRCLE", 0}, Case{2, "CIRCLE", 0}, Case{3, "LWPOLYLINE", 3}, Case{-4, "CIRCLE", 0}}) {
    made().clear();
    blockEntities().clear();
    blocks = 0;
    data_->positions.clear();
    frame_ = new ceilingPosItem;
    frame_->kind = posFrame;
    data_->positions.appendChildren(frame_);
    data_->panelDesc.circleSides = c.sides;
    auto* row = new ceilingPosItem;
    row->kind = posPanelRow;
    for (int i = 0; i < 2; ++i) {
      auto* panel = new ceilingPosItem;
      panel->kind = posPanel;
      auto* own = new panelsItem;
      own->setWidth(1200);
      own->setLength(3000);
      own->setMark(i == 0 ? "P01" : "P02");
      panel->setOwnPanel(own);
      panel->basePoint = GcGePoint2d(1200.0 * i, 0);
      row->appendChildren(panel);
    }
    frame_->appendChildren(row);
    data_->outputDescriptions(nullptr, host_.table());
    EXPECT_EQ(blocks, 1);
    ASSERT_EQ(blockEntities().size(), 1u);
    EXPECT_EQ(blockEntities()[0].type, c.mark) << c.sides;
    std::size_t vertices = 0;
    for (const auto& g : blockEntities()[0].groups)
      vertices += g.first == 10;
    if (c.vertices) {
      EXPECT_EQ(vertices, c.vertices);
    }
    // Per panel: INSERT, ATTRIB, SEQEND, then the pieces of the diagonal.
    std::vector<std::string> kinds;
    for (const entity& e : made())
      kinds.push_back(e.type);
    ASSERT_GE(kinds.size(), 6u);
    EXPECT_EQ(kinds[0], "INSERT");
    EXPECT_EQ(kinds[1], "ATTRIB");
    EXPECT_EQ(kinds[2], "SEQEND");
    EXPECT_EQ(made()[1].value(2), resourceText(270));
    EXPECT_EQ(made()[1].value(1), "P01");
    EXPECT_TRUE(made()[0].has("VL_CEILING"));
    EXPECT_TRUE(made()[0].has("VL_SCALED_BUBBLE"));
    // The mark sits at the diagonal's middle; its radius is 2.5 mm on paper.
    EXPECT_EQ(made()[0].value(10), point(600, 1500));
    EXPECT_EQ(made()[3].type, "LINE");
    EXPECT_EQ(made()[3].value(10), point(0, 0));
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "INSERT"), 2);
  }
  // Given a preview scene nothing is made.
  made().clear();
  previewScene scene;
  data_->outputDescriptions(&scene, host_.table());
  EXPECT_TRUE(made().empty());
  EXPECT_TRUE(scene.isEmpty());
}

}  // namespace
