// Laid panels against the panels of the active action: equal panels, the
// length window of automatic panels, contours turned by half a turn, new
// action panels with the next free mark and their removal on a failure;
// the mark numbering and the distinct widths of a group.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "layout_fixture.h"

namespace {

using namespace ceilingtest;

panelsItem* plainPanel(double width, double length, const char* name = "SP",
                       const char* typeName = "T") {
  auto* panel = new panelsItem;
  panel->setName(name);
  panel->setPanelTypeName(typeName);
  panel->setWidth(width);
  panel->setLength(length);
  panel->setThickness(200);
  panel->setArea(width * length);
  return panel;
}

panelsItem* contourPanel(std::initializer_list<GcGePoint2d> points, double width, double length,
                         double area) {
  panelsItem* panel = plainPanel(width, length);
  panel->setArea(area);
  GcGeCompositeCurve2d contour = polygon(points);
  GcGeCurve2dPtrArray curves;
  curves.append(&contour);
  panel->setContours(curves);
  return panel;
}

class PanelMatching : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    data_ = std::make_unique<ceilingData>(false, false);
    action_ = new panelsTypeItem;
    action_->setProperty(1, textValue("ACTION"));
    data_->panelActionsRoot.appendChildren(action_);
    data_->activePanelAction = action_;
  }
  void TearDown() override {
    owned_.clear();
    data_.reset();
    ModelTest::TearDown();
  }
  panelsItem* inAction(panelsItem* panel, const char* mark) {
    panel->setMark(mark);
    panel->setResident(true);
    action_->appendChildren(panel);
    return panel;
  }
  // A laid panel's own record, owned by the test.
  panelsItem* laid(panelsItem* panel) {
    owned_.emplace_back(panel);
    return panel;
  }
  int match(const std::vector<panelsItem*>& panels, bool automatic) {
    replacements_.clear();
    turns_.clear();
    flags_ = {9};
    return data_->matchPanelActions(1, panels, replacements_, turns_, flags_, automatic);
  }

  std::unique_ptr<ceilingData> data_;
  panelsTypeItem* action_ = nullptr;
  std::vector<std::unique_ptr<panelsItem>> owned_;
  std::vector<panelsItem*> replacements_;
  std::vector<double> turns_;
  std::vector<int> flags_;
};

TEST_F(PanelMatching, EqualPanelsAndTheLengthWindow) {
  panelsItem* known = inAction(plainPanel(1200, 3000), "P01");
  ASSERT_EQ(match({laid(plainPanel(1200, 3000)), laid(plainPanel(1200.3, 3000))}, false), 0);
  EXPECT_EQ(replacements_, (std::vector<panelsItem*>{known, known}));
  EXPECT_EQ(turns_, (std::vector<double>{0, 0}));
  EXPECT_EQ(flags_, (std::vector<int>{0, 0}));
  EXPECT_EQ(action_->childCount(), 1);
  known->unlink(true);

  struct Case {
    bool automatic;
    double actionLength, length;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      // Automatic: the action panel may be longer by up to the tolerance plus 1.
      {true, 3000, 2980, "X", true},
      {true, 2900, 2980, "X", false},
      {true, 3000, 2499.5, "X", true},
      {true, 3000, 2499, "X", false},
      {true, 3000, 3001, "X", false},
      // Chosen panels: lengths within 1, equal names.
      {false, 3000, 2980, "SP", false},
      {false, 3000, 2999.5, "SP", true},
      {false, 3000, 3000, "sp", false},
  };
  data_->panelLengthTolerance = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.automatic << " " << c.actionLength << " " << c.length);
    panelsItem* target = inAction(plainPanel(1200, c.actionLength), "P01");
    ASSERT_EQ(match({laid(plainPanel(1200, c.length, c.name))}, c.automatic), 0);
    ASSERT_EQ(replacements_.size(), 1u);
    EXPECT_EQ(replacements_[0] == target, c.matches);
    EXPECT_EQ(flags_, std::vector<int>{c.matches ? 0 : 1});
    while (action_->firstChild())
      action_->firstChild()->unlink(true);
  }
}

TEST_F(PanelMatching, ContoursAndNewActionPanels) {
  // An L in a 1000 x 2000 box (area 1.1e6) and the action's panel, which is
  // the L turned by half a turn about the middle.
  panelsItem* turned = inAction(contourPanel({{1000, 2000}, {0, 2000}, {0, 1500}, {600, 1500},
                                              {600, 0}, {1000, 0}},
                                             1000, 2000, 1.1e6),
                                "P01");
  panelsItem* l = laid(contourPanel({{0, 0}, {1000, 0}, {1000, 500}, {400, 500}, {400, 2000},
                                     {0, 2000}},
                                    1000, 2000, 1.1e6));
  // The L mirrored is neither; a second mirrored L matches the new panel.
  auto mirrored = [&] {
    return laid(contourPanel({{1000, 0}, {0, 0}, {0, 500}, {600, 500}, {600, 2000}, {1000, 2000}},
                             1000, 2000, 1.1e6));
  };
  panelsItem* m1 = mirrored();
  panelsItem* m2 = mirrored();
  ASSERT_EQ(match({l, m1, m2}, true), 0);
  ASSERT_EQ(replacements_.size(), 3u);
  EXPECT_EQ(replacements_[0], turned);
  EXPECT_DOUBLE_EQ(turns_[0], std::numbers::pi);
  ASSERT_EQ(action_->childCount(), 2);
  panelsItem* made = static_cast<panelsItem*>(action_->lastChild());
  EXPECT_EQ(replacements_[1], made);
  EXPECT_EQ(replacements_[2], made);
  EXPECT_EQ(turns_[1], 0);
  EXPECT_EQ(turns_[2], 0);
  EXPECT_EQ(flags_, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(made->mark(), "P02");
  EXPECT_EQ(made->contours().length(), 1);
  EXPECT_FALSE(made->isResident());

  // A rectangular contour stands for a plain action panel of its size; an L
  // does not.
  panelsItem* plain = inAction(plainPanel(1000, 2000), "P03");
  panelsItem* box = laid(contourPanel({{0, 0}, {1000, 0}, {1000, 2000}, {0, 2000}}, 1000, 2000, 2e6));
  ASSERT_EQ(match({box}, true), 0);
  EXPECT_EQ(replacements_[0], plain);
}

TEST_F(PanelMatching, FailuresTakeBackWhatWasMade) {
  // Marks P01 to P98 taken: the first new panel gets P99, the second none.
  for (int i = 1; i <= 98; ++i) {
    char mark[8];
    std::snprintf(mark, sizeof mark, "P%02d", i);
    inAction(plainPanel(500, 1000), mark);
  }
  ASSERT_EQ(match({laid(plainPanel(700, 1000)), laid(plainPanel(800, 1000))}, true), 1);
  EXPECT_EQ(action_->childCount(), 98);
  EXPECT_TRUE(replacements_.empty());
  EXPECT_TRUE(turns_.empty());
  EXPECT_TRUE(flags_.empty());
  // An input that is no panel record; no active action.
  EXPECT_EQ(match({laid(plainPanel(700, 1000)), nullptr}, true), 7);
  EXPECT_EQ(action_->childCount(), 98);
  data_->activePanelAction = nullptr;
  EXPECT_EQ(match({laid(plainPanel(700, 1000))}, true), 2);
}

TEST_F(PanelMatching, MarksAndWidths) {
  struct Format {
    const char* prefix;
    int digits;
    unsigned number;
    int code;
    const char* text;
  };
  for (Format f : {Format{"P", 2, 7, 0, "P07"}, Format{"P", 2, 0, 1, "-"}, Format{"P", 2, 100, 1, "-"},
                   Format{"T", 4, 12, 0, "T0012"}, Format{"T", 4, 9999, 0, "T9999"}}) {
    data_->panelDesc.maskText = f.prefix;
    data_->panelDesc.maskDigits = f.digits;
    std::string text = "-";
    EXPECT_EQ(data_->formatPanelNumber(f.number, text), f.code) << f.number;
    EXPECT_EQ(text, f.text);
  }
  data_->panelDesc.maskText = "P";
  data_->panelDesc.maskDigits = 2;

  // Taken: P05, P06, P98, P99; marks of another prefix or length do not count.
  for (const char* mark : {"P06", "P05", "P99", "P98", "X07", "P7"})
    inAction(plainPanel(600, 1000), mark);
  struct Next {
    unsigned start;
    const char* text;
  };
  for (Next n : {Next{5, "P07"}, Next{7, "P07"}, Next{98, "P01"}, Next{0, "P01"}, Next{100, "P01"},
                 Next{4, "P04"}}) {
    std::string text;
    EXPECT_EQ(data_->nextFreePanelName(n.start, text), 0) << n.start;
    EXPECT_EQ(text, n.text) << n.start;
  }
  EXPECT_EQ(data_->panelNameTaken("P05"), 1);
  EXPECT_EQ(data_->panelNameTaken("p05"), 0);
  EXPECT_EQ(data_->panelNameTaken("P5"), 0);

  // Every mark from 01 to 99 taken: none, whatever the start.
  for (int i = 1; i <= 99; ++i) {
    char mark[8];
    std::snprintf(mark, sizeof mark, "P%02d", i);
    if (data_->panelNameTaken(mark) == 0)
      inAction(plainPanel(600, 1000), mark);
  }
  for (unsigned start : {1u, 50u, 99u, 0u}) {
    std::string text = "kept";
    EXPECT_EQ(data_->nextFreePanelName(start, text), 1);
    EXPECT_EQ(text, "kept");
  }
  data_->activePanelAction = nullptr;
  std::string text;
  EXPECT_EQ(data_->nextFreePanelName(1, text), 2);
  EXPECT_EQ(data_->panelNameTaken("P05"), 2);

  // Distinct widths of a group, in order.
  panelsTypeItem group;
  for (double width : {600.0, 600.4, 1200.0, 599.2})
    group.appendChildren(plainPanel(width, 1000));
  std::vector<double> widths;
  group.appendDistinctWidths(widths);
  EXPECT_EQ(widths, (std::vector<double>{600, 1200}));
  widths = {1199.5};
  group.appendDistinctWidths(widths);
  EXPECT_EQ(widths, (std::vector<double>{1199.5, 600}));
}

}  // namespace
