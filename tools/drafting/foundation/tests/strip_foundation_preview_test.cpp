// The section the strip foundation dialog shows: the nine section lines
// (end points worked out by hand for the default values), the dimensions
// in their three forms and the two level marks, over the assembled
// resources of vltools.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "drafting/foundation/strip_foundation_dlg.h"
#include "gcge/GcGeLineSeg2d.h"
#include "platform/afx/dialog_driver.h"
#include "shared/preview/painters.h"
#include "testsupport/framework_fixture.h"

namespace {

class StripFoundationPreview : public vl::testing::FrameworkTest {
 protected:
  StripFoundationPreview() : FrameworkTest(std::string(VL_RUN_DIR) + "/vltools.vlr") {}

  struct drawn {
    std::vector<std::string> lines;  // "x0,y0 x1,y1"
    std::string texts;
  };

  // The scene after the dialog opened with the values.
  drawn open(const double (&values)[stripFoundationDlg::kValueCount]) {
    stripFoundationDlg dialog(nullptr, nullptr);
    for (int i = 0; i < stripFoundationDlg::kValueCount; ++i) dialog.values[i] = values[i];
    dialog.editing = true;  // the values win over any history
    drawn out;
    vl::afx::DialogAnswer answer;
    vl::afx::DialogAction look;
    look.kind = vl::afx::ActionKind::call;
    look.callback = [&](CWnd&) {
      for (GDI::entity* e : dialog.scene().entities()) {
        if (e->kind() == 1) {
          auto* c = static_cast<GDI::curve*>(e);
          auto* segment = static_cast<const GcGeLineSeg2d*>(c->curveGeometry());
          char text[128];
          GcGePoint2d a = segment->startPoint(), b = segment->endPoint();
          std::snprintf(text, sizeof text, "%g,%g %g,%g", a.x + 0.0, a.y + 0.0, b.x + 0.0, b.y + 0.0);
          out.lines.push_back(text);
        } else if (auto* t = dynamic_cast<GDI::atext*>(e)) {
          out.texts += t->text();
          EXPECT_EQ(t->colour(), RGB(0, 255, 0));
          EXPECT_DOUBLE_EQ(t->height(), 0.3);
        }
      }
    };
    answer.actions.push_back(look);
    vl::afx::scriptedDriver().queue(stripFoundationDlg::IDD, answer);
    dialog.DoModal();
    return out;
  }
};

const double kDefaults[stripFoundationDlg::kValueCount] = {0.0, 1.0, 0.1, 0.1, 0.2, 0.5, 0.4, 0.1};

TEST_F(StripFoundationPreview, TheDefaultSectionWithItsDimensionsAndLevelMarks) {
  drawn d = open(kDefaults);
  // xw = 0.8 + G/2 - E/2 + H = 1.
  const std::vector<std::string> section = {
      "0,-0.2 0.8,-0.2", "0.8,-1 0.8,-0.2", "0.8,-1 1.2,-1",   "1.2,-0.1 1.2,-1", "1.2,-0.1 0,-0.1",
      "0,0 1,0",         "1,0.5 1,0",       "1.2,0.5 1.2,-0.1", "1.2,-0.1 1.2,-0.1",
  };
  ASSERT_GE(d.lines.size(), section.size());
  EXPECT_EQ(std::vector<std::string>(d.lines.begin(), d.lines.begin() + 9), section);
  // D, C and H less than 0.15 long: two extension lines, the line, two
  // arrows with tails (3 strokes each) = 9; G: 2 + 1 + two arrows of 2
  // strokes = 7; E measured on its line: 1 + 4 = 5; F from a point on its
  // line: 1 + 1 + 4 = 6; the level marks: 4 and, underlined, 5.
  EXPECT_EQ(d.lines.size(), 9u + 9 + 9 + 7 + 9 + 5 + 6 + 4 + 5);
  EXPECT_EQ(d.texts, "DCGHEFAB");
  // G's dimension line below the body: (0.8, -1.5) to (1.2, -1.5), after
  // its extension lines from the projections to 0.1 short of the corners.
  const std::size_t g = 9 + 9 + 9;
  EXPECT_EQ(d.lines[g], "0.8,-1.5 0.8,-1.1");
  EXPECT_EQ(d.lines[g + 1], "1.2,-1.5 1.2,-1.1");
  EXPECT_EQ(d.lines[g + 2], "0.8,-1.5 1.2,-1.5");
  // D: its short line between the projections (-0.2, -0.2) and (-0.2, -0.1)
  // and the first arrow's tail outside, below the first projection.
  EXPECT_EQ(d.lines[9 + 2], "-0.2,-0.2 -0.2,-0.1");
  EXPECT_EQ(d.lines[9 + 3], "-0.2,-0.2 -0.2,-0.3");
}

TEST_F(StripFoundationPreview, CoincidentProjectionsGetTwoArrowsWithTails) {
  double values[stripFoundationDlg::kValueCount];
  for (int i = 0; i < stripFoundationDlg::kValueCount; ++i) values[i] = kDefaults[i];
  values[7] = 0.0;  // H: both measured points at 0.8 + G/2
  drawn d = open(values);
  // H: two extension lines and two arrows with tails, no dimension line.
  EXPECT_EQ(d.lines.size(), 9u + 9 + 9 + 7 + 8 + 5 + 6 + 4 + 5);
  const std::size_t h = 9 + 9 + 9 + 7;
  EXPECT_EQ(d.lines[h], "1,-1.25 1,-0.1");
  EXPECT_EQ(d.lines[h + 2], "1,-1.25 1.1,-1.25");  // the first arrow's tail, against -X
}

}  // namespace
