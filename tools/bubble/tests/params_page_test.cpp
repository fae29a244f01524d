// The parameters tab of the bubble dialog and its preview: the preview's
// frame, anchors, divider and texts worked out by hand; the page run in a
// property sheet by the dialog driver (the modified mark, text styles, what
// each kind reads, the side count, mirroring by a short right click,
// saving templates, the states kept in the settings file).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bubble/bubble_data.h"
#include "bubble/params_page.h"
#include "bubble_fixture.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGePointEnt2d.h"
#include "platform/afx/dialog_driver.h"
#include "platform/threads.h"
#include "shared/preview/painters.h"
#include "testsupport/python_script.h"

namespace {

using vl::afx::ActionKind;
using vl::afx::DialogAction;
using vl::afx::DialogAnswer;

std::string num(double value) {
  char out[32];
  std::snprintf(out, sizeof out, "%.3f", std::fabs(value) < 5e-4 ? 0.0 : value);
  return out;
}
std::string point(const GcGePoint2d& p) { return num(p.x) + "," + num(p.y); }

// The scene's entities, one line each: "line a-b", "circle c r", "point p
// id w", "text t at p v<align>".
std::vector<std::string> describe(const previewScene& scene) {
  std::vector<std::string> out;
  for (const GDI::entity* entity : scene.entities()) {
    if (const auto* text = dynamic_cast<const GDI::atext*>(entity)) {
      out.push_back("text " + text->text() + " at " + point(text->point()) + " v" +
                    std::to_string(text->verticalAlign()));
      continue;
    }
    const auto* curve = dynamic_cast<const GDI::curve*>(entity);
    if (!curve) continue;
    const GcGeEntity2d* geometry = curve->geometry();
    if (const auto* line = dynamic_cast<const GcGeLineSeg2d*>(geometry))
      out.push_back("line " + point(line->startPoint()) + "-" + point(line->endPoint()));
    else if (const auto* arc = dynamic_cast<const GcGeCircArc2d*>(geometry))
      out.push_back("circle " + point(arc->center()) + " " + num(arc->radius()));
    else if (const auto* at = dynamic_cast<const GcGePointEnt2d*>(geometry))
      out.push_back("point " + point(at->point2d()) + " id" + std::to_string(entity->id()));
  }
  return out;
}

class ParamsPage : public bubbletest::BubbleTest {
 protected:
  void SetUp() override {
    BubbleTest::SetUp();
    store_.profileIni = productPath("vl_bubble.ini").c_str();
    store_.textStyles.Add("Standard");
    store_.textStyles.Add("ISO");
    model_.name = "T1";
    model_.textLayer = "TEXTY";
    model_.bubbleLayer = "*";
    model_.textStyle = "ISO";
    model_.sizeBy = 1;
    model_.size = 10.0;
  }
  void TearDown() override {
    vl::platform::setTestClock(nullptr);
    BubbleTest::TearDown();
  }
  // The model as the store's current template and as its saved "T1".
  void useModel(int kind) {
    store_.kind = kind;
    model_.type = unsigned(kind);
    store_.current = model_;
    store_.libTemplatesSet(model_.name, model_);
  }
  // Runs the page in a sheet: the body, then OK (or the close box).
  INT_PTR run(bubbleParamsPage& page, std::function<void(CWnd&)> body, bool ok = true) {
    DialogAnswer answer;
    DialogAction call;
    call.kind = ActionKind::call;
    call.callback = std::move(body);
    answer.actions.push_back(call);
    DialogAction end;
    end.kind = ok ? ActionKind::click : ActionKind::close;
    end.control = IDOK;
    answer.actions.push_back(end);
    vl::afx::scriptedDriver().queue(bubbleParamsPage::IDD, answer);
    CPropertySheet sheet(u"Bublina");
    sheet.AddPage(&page);
    return sheet.DoModal();
  }
  // User actions in the host script's form, applied at once.
  static void act(CWnd& dialog, const char16_t* actions) {
    UINT id = 0;
    DialogAnswer answer;
    std::string error;
    ASSERT_TRUE(vl::afx::parseDialogAnswer(std::u16string(u"326: ") + actions, id, answer, error)) << error;
    for (const DialogAction& action : answer.actions)
      EXPECT_TRUE(vl::afx::applyAction(dialog, action, error)) << error;
  }
  static std::string text(bubbleParamsPage& page, int id) {
    CString shown;
    page.GetDlgItem(id)->GetWindowText(shown);
    return vl::text::cp1250ToUtf8(shown.GetString());
  }

  bubbleData store_;
  bubbleTemplate model_;
};

TEST_F(ParamsPage, FramesAnchorsAndTextsOfThePreview) {
  store_.kind = 1;
  bubbleParamsPage page(&store_);
  previewScene scene;
  GcGePoint2dArray hits;
  bubbleTemplate square;
  square.sizeBy = 1;
  square.size = 10.0;  // r = 5
  square.sideHas = true;
  square.sideNum = 4;
  square.bubbleAngle = 45.0;
  square.textHeight = 2.0;
  square.diffFactor = 0.5;  // the texts 0.275 x 2 = 0.55 off the centre line
  int chosen = 3;
  page.buildOutline(scene, square, {0.0, 1.5 * 3.14159265358979323846}, hits, true, chosen);
  const double s = 5.0 / std::sqrt(2.0);  // half the side
  std::string a = num(s), m = num(-s);
  ASSERT_EQ(hits.length(), 2);
  EXPECT_EQ(point(hits[0]), a + ",0.000");
  EXPECT_EQ(point(hits[1]), "0.000," + m);
  EXPECT_EQ(page.anchorPoints.length(), 9);
  EXPECT_EQ(chosen, 3);
  EXPECT_EQ(describe(scene),
            (std::vector<std::string>{
                "line " + a + "," + a + "-" + m + "," + a, "line " + m + "," + a + "-" + m + "," + m,
                "line " + m + "," + m + "-" + a + "," + m, "line " + a + "," + m + "-" + a + "," + a,
                "point 0.000,0.000 id0", "point " + a + "," + a + " id1", "point 0.000," + a + " id2",
                "point " + m + "," + a + " id3", "point " + m + ",0.000 id4", "point " + m + "," + m + " id5",
                "point 0.000," + m + " id6", "point " + a + "," + m + " id7", "point " + a + ",0.000 id8",
                "point " + m + "," + a + " id-1",  // the chosen one once more, marked
                "line " + a + ",0.000-" + m + ",0.000", "text A at 0.000,0.550 v1", "text B at 0.000,-0.550 v3"}));

  // A circle has five candidates; an index past them falls back to the
  // centre, in the page too.
  bubbleTemplate circle = square;
  circle.sideHas = false;
  circle.bubbleAngle = 0.0;
  circle.diffFactor = 0.225;  // both texts on the centre line
  page.anchorIndex = 7;
  page.updatePreview(circle);
  EXPECT_EQ(page.anchorIndex, 0);
  EXPECT_EQ(describe(page.previews[0].scene),
            (std::vector<std::string>{"circle 0.000,0.000 5.000", "point 0.000,0.000 id0", "point 5.000,0.000 id1",
                                      "point 0.000,5.000 id2", "point -5.000,0.000 id3", "point 0.000,-5.000 id4",
                                      "point 0.000,0.000 id-1", "line 5.000,0.000--5.000,0.000",
                                      "text A at 0.000,0.000 v1", "text B at 0.000,0.000 v3"}));

  // One row: no divider, one text in the middle.
  store_.twoRows = false;
  page.buildOutline(scene, circle, {}, hits, false, chosen);
  EXPECT_EQ(describe(scene), (std::vector<std::string>{"circle 0.000,0.000 5.000", "text A at 0.000,0.000 v2"}));
}

TEST_F(ParamsPage, LeaderSketchesOfEachForm) {
  model_.leaderLeader = 10.0;
  model_.multiLeaderLeader = 4.0;
  useModel(3);
  bubbleParamsPage page(&store_);
  page.updatePreview(model_);
  auto sketch = [](const previewScene& scene) {
    std::vector<std::string> all = describe(scene), lines;
    for (std::size_t i = 1; i < all.size(); ++i)  // after the frame
      if (all[i].rfind("line", 0) == 0) lines.push_back(all[i]);
    lines.erase(lines.begin());  // the divider
    return lines;
  };
  EXPECT_EQ(sketch(page.previews[0].scene),
            (std::vector<std::string>{"line -5.000,0.000--15.000,0.000", "line -15.000,0.000--15.000,-3.000"}));
  EXPECT_EQ(sketch(page.previews[1].scene),
            (std::vector<std::string>{"line 0.000,-5.000-0.000,-15.000", "line 0.000,-15.000--3.000,-15.000"}));
  EXPECT_EQ(sketch(page.previews[2].scene),
            (std::vector<std::string>{"line -3.536,-3.536--4.596,-4.596"}));
  store_.kind = 4;
  page.updatePreview(model_);
  EXPECT_EQ(sketch(page.previews[2].scene),
            (std::vector<std::string>{"line 0.000,-5.000--3.000,-8.000", "line 0.000,-5.000-0.000,-8.000",
                                      "line 0.000,-5.000-3.000,-8.000"}));
  EXPECT_EQ(sketch(page.previews[3].scene).size(), 3u);
}

TEST_F(ParamsPage, OnlyTheTemplatesOwnValuesMarkItModified) {
  useModel(0);
  bubbleParamsPage page(&store_);
  run(page, [&](CWnd& sheet) {
    EXPECT_EQ(text(page, 1448), "T1");
    act(sheet, u"check 1491");  // ANGLE_BY_HOLE is not compared
    EXPECT_EQ(text(page, 1448), "T1");
    act(sheet, u"set 1477 \"12\"");
    EXPECT_EQ(text(page, 1448), "T1 (upraveno)");
    // Choosing the template again shows it unmarked.
    act(sheet, u"select 1448 \"T1\"");
    EXPECT_EQ(text(page, 1448), "T1");
    EXPECT_EQ(text(page, 1477), "10");
    act(sheet, u"check 1491");
  });
  EXPECT_TRUE(store_.current.angleByHole);

  // The anchor of a bubble at a point: a click on a candidate picks it.
  useModel(1);
  bubbleParamsPage atPoint(&store_);
  run(atPoint, [&](CWnd& sheet) {
    ASSERT_EQ(atPoint.anchorPoints.length(), 5);
    GcGePoint2d device = atPoint.previews[0].scene.worldToDevicePoint(atPoint.anchorPoints[2]);
    std::u16string at = vl::text::fromUtf8(std::to_string(int(std::lround(device.x))) + " " +
                                           std::to_string(int(std::lround(device.y))));
    act(sheet, (u"mouse 1493 " + at + u" move; mouse 1493 " + at).c_str());
    EXPECT_EQ(atPoint.anchorIndex, 2);
    EXPECT_EQ(text(atPoint, 1448), "T1");
  });
  EXPECT_EQ(store_.current.point, 2);
}

TEST_F(ParamsPage, WhatEachKindReads) {
  // A text style the drawing lacks shows and reads back "Standard".
  model_.textStyle = "Chybi";
  model_.leaderLeader = 33;
  model_.multiLeaderLeader = 34;
  model_.holeLeaderWindow = 44;
  model_.holeLeaderDoor = 55;
  model_.leaderType = 2;
  model_.multiLeaderType = 3;
  useModel(2);
  bubbleParamsPage page(&store_);
  run(page, [&](CWnd& sheet) {
    act(sheet, u"expect 1487 selected \"Standard\"; expect 1496 hidden; expect 1503 hidden");
    // SIDE_NUM takes 3 to 100 only.
    act(sheet, u"check 1478");
    for (const auto& [typed, valid] : std::vector<std::pair<const char16_t*, bool>>{
             {u"2", false}, {u"101", false}, {u"3", true}, {u"100", true}}) {
      act(sheet, (std::u16string(u"set 1479 \"") + typed + u"\"").c_str());
      bubbleTemplate read;
      EXPECT_EQ(page.readTemplate(read, true), valid) << vl::text::toUtf8(typed);
    }
  });
  EXPECT_EQ(store_.current.textStyle, "Standard");
  EXPECT_EQ(store_.current.sideNum, 100);
  EXPECT_EQ(store_.current.type, 2u);
  EXPECT_EQ(store_.current.leaderLeader, 33);
  EXPECT_EQ(store_.current.multiLeaderLeader, 34);
  EXPECT_EQ(store_.current.holeLeaderWindow, 44);
  EXPECT_EQ(store_.current.holeLeaderDoor, 55);
  EXPECT_EQ(store_.current.leaderType, 2u);
  EXPECT_EQ(store_.current.multiLeaderType, 3u);

  // The leader forms are the previews' choice; the shoulder buttons follow.
  model_.textStyle = "ISO";
  model_.leaderType = 0;
  useModel(3);
  bubbleParamsPage leader(&store_);
  run(leader, [&](CWnd& sheet) {
    act(sheet, u"expect 1497 check on; expect 1498 check off; press 1494");
    act(sheet, u"expect 1497 check off; expect 1498 check on; set 1496 \"7\"");
  });
  EXPECT_EQ(store_.current.leaderType, 1u);
  EXPECT_EQ(store_.current.leaderLeader, 7);
  EXPECT_EQ(store_.current.multiLeaderLeader, 34);

  useModel(4);
  bubbleParamsPage several(&store_);
  run(several, [&](CWnd& sheet) {
    act(sheet, u"expect 1506 visible; press 1506; expect 1496 disabled; expect 1497 disabled");
  });
  EXPECT_EQ(store_.current.multiLeaderType, 3u);
  EXPECT_EQ(store_.current.leaderType, 0u);

  // The gaps of an opening.
  useModel(0);
  bubbleParamsPage opening(&store_);
  run(opening, [&](CWnd& sheet) { act(sheet, u"expect 1496 hidden; set 1503 \"12,5\"; set 1504 \"0\""); });
  EXPECT_EQ(store_.current.holeLeaderWindow, 12.5);
  EXPECT_EQ(store_.current.holeLeaderDoor, 0.0);
}

TEST_F(ParamsPage, AShortRightClickMirrorsTheBubble) {
  model_.angle = 30;
  model_.bubbleAngle = 10;
  useModel(2);
  vl::platform::TestClock clock;
  clock.tickCount = 1000;
  vl::platform::setTestClock(&clock);
  bubbleParamsPage page(&store_);
  run(page, [&](CWnd& sheet) {
    act(sheet, u"mouse 1493 20 20 rdown");
    vl::platform::advanceTestClock(600'000);
    act(sheet, u"mouse 1493 20 20 rup");
    EXPECT_EQ(text(page, 1492), "30");
    EXPECT_EQ(text(page, 1508), "10");
    act(sheet, u"mouse 1493 20 20 rdown");
    vl::platform::advanceTestClock(100'000);
    act(sheet, u"mouse 1493 20 20 rup");
    EXPECT_EQ(text(page, 1492), "330");
    EXPECT_EQ(text(page, 1508), "170");
  });
  EXPECT_EQ(store_.current.angle, 330);
  EXPECT_EQ(store_.current.bubbleAngle, 170);
}

TEST_F(ParamsPage, SavingAndDeletingTemplates) {
  useModel(2);
  bubbleParamsPage page(&store_);
  run(page, [&](CWnd& sheet) {
    std::size_t boxes = vl::platform::headlessUi().boxes().size();
    act(sheet, u"set 1448 \"  (upraveno) \"; press 1469");
    ASSERT_EQ(vl::platform::headlessUi().boxes().size(), boxes + 1);
    EXPECT_EQ(vl::text::toUtf8(vl::platform::headlessUi().boxes().back().text), "Zadejte název šablony.");
    EXPECT_EQ(store_.templates.GetSize(), 1);
    act(sheet, u"set 1477 \"14\"; set 1448 \" Nová (upraveno)\"; press 1469; expect 1448 count 2");
    EXPECT_EQ(text(page, 1448), "Nová");
    act(sheet, u"select 1448 \"T1\"; press 1454; expect 1448 count 1");
  });
  ASSERT_NE(store_.libTemplatesFind(bubbletest::cp1250("Nová").c_str()), nullptr);
  EXPECT_EQ(store_.libTemplatesFind(bubbletest::cp1250("Nová").c_str())->size, 14);
  EXPECT_EQ(store_.libTemplatesFind(bubbletest::cp1250("Nová").c_str())->type, 2u);
  EXPECT_TRUE(store_.libTemplatesFind("T1")->deleted);
}

TEST_F(ParamsPage, BoxStatesAreKeptInTheSettingsFile) {
  useModel(3);
  bubbleParamsPage page(&store_);
  run(page, [&](CWnd& sheet) { act(sheet, u"set 1488 \"3,5\"; set 1485 \"POPISY\""); });
  EXPECT_EQ(store_.current.textHeight, 3.5);
  EXPECT_EQ(store_.current.textLayer, "POPISY");
  std::string out = vl::testing::runPythonScript(folder_.string(), R"PY(
import configparser, sys
ini = configparser.ConfigParser(interpolation=None, strict=False, comment_prefixes=(';',))
ini.optionxform = str
ini.read(sys.argv[1], encoding='cp1250')
s = ini['PARAMS_PAGE']
print(s['#1488'], s['#1488_HST'], s['#1477'], s['#1485_CB_ACT'], s['#1472_CB_ACT'])
)PY",
                                                 {path("vl_bubble.ini")});
  // The bubble layer is the current layer.
  EXPECT_EQ(out.substr(0, out.find_first_of("\r\n")), "3.5 3,5| 10 POPISY *");
}

}  // namespace
