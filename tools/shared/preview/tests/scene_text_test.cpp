// Texts: the lines of a multi-line text, the estimated extents, and what
// reaches the GDI (escapement, font height, alignment, colour).
#include <gtest/gtest.h>

#include "preview_fixture.h"

using previewtest::P;

namespace {

std::vector<std::string> lineTexts(const previewScene& scene) {
  std::vector<std::string> out;
  for (GDI::entity* e : scene.entities()) out.push_back(static_cast<GDI::atext*>(e)->text());
  return out;
}

TEST(PreviewText, MultiLineTextsLoseTheirFormattingCodes) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"A\\PB", {"A", "B"}},
      {"one\\Ntwo\\Pthree", {"one", "two", "three"}},
      {"a\\\\b", {"a\\b"}},
      {"\\{x\\}", {"{x}"}},
      {"\\fArial|b0|i0;Text", {"Text"}},
      {"\\H2.5x;big \\C1;red", {"big red"}},
      {"{plain} braces", {"{plain} braces"}},
      {"cut \\W0.8", {"cut "}},  // a code without its ";" runs to the end
  };
  for (const Case& c : cases) {
    previewScene scene;
    double height = 1;
    ASSERT_TRUE(scene.addMText(P(0, 0), GcGeVector2d(1, 0), c.text, -1, 0, &height, 1, 10, 4)) << c.text;
    EXPECT_EQ(lineTexts(scene), c.lines) << c.text;
  }
}

TEST(PreviewText, MultiLineTextsStackTheirLinesFromTheAttachment) {
  previewScene scene;
  double height = 2;
  // Middle centre in a width of 10: the point moves up by half of the two
  // lines and right by half the width; lines hang from their tops.
  ASSERT_TRUE(scene.addMText(P(0, 0), GcGeVector2d(1, 0), "AB\\PCD", -1, 0, &height, 5, 10, 4));
  ASSERT_EQ(scene.entityCount(), 2);
  auto* first = static_cast<GDI::atext*>(scene.entities()[0]);
  auto* second = static_cast<GDI::atext*>(scene.entities()[1]);
  // Top alignment: the box runs from one height below the point; centred:
  // half of two characters of the height to the left of it.
  EXPECT_NEAR(first->modelExtents().minX(), 5 - 2, 1e-9);
  EXPECT_NEAR(first->modelExtents().maxY(), 2, 1e-9);
  EXPECT_NEAR(second->modelExtents().maxY(), 0, 1e-9);
  EXPECT_NEAR(second->modelExtents().minY(), -2, 1e-9);
  EXPECT_EQ(scene.extents().maxY(), 2);

  // The second style: its colour and height for the lines after the first.
  previewScene two;
  double small = 1;
  ASSERT_TRUE(two.addMTextTwoStyle(P(0, 0), GcGeVector2d(1, 0), "T\\Pa\\Pb", -1, RGB(255, 0, 0), &height, -1,
                                   RGB(0, 0, 255), &small, 1, 10, 4));
  ASSERT_EQ(two.entityCount(), 3);
  EXPECT_EQ(static_cast<GDI::atext*>(two.entities()[0])->colour(), RGB(255, 0, 0));
  EXPECT_EQ(static_cast<GDI::atext*>(two.entities()[1])->colour(), RGB(0, 0, 255));
  EXPECT_EQ(static_cast<GDI::atext*>(two.entities()[2])->height(), 1);
  EXPECT_NEAR(static_cast<GDI::atext*>(two.entities()[2])->modelExtents().maxY(), -3, 1e-9);
}

TEST(PreviewText, ExtentsAreEstimatedFromTheHeight) {
  previewScene scene;
  double height = 2;
  ASSERT_TRUE(scene.addText(P(0, 0), GcGeVector2d(1, 0), "0123456789", -1, 0, &height, 1, 0, 1, false));
  box2d e = scene.extents();
  EXPECT_NEAR(e.minX(), 0, 1e-12);
  EXPECT_NEAR(e.minY(), 0, 1e-12);
  EXPECT_NEAR(e.maxX(), 14, 1e-12);
  EXPECT_NEAR(e.maxY(), 2, 1e-12);
  // Baseline: a fifth of the height below; right aligned: the whole width.
  previewScene right;
  ASSERT_TRUE(right.addText(P(0, 0), GcGeVector2d(1, 0), "abc", -1, 0, &height, 0, 2, 1, false));
  EXPECT_NEAR(right.extents().minX(), -6, 1e-12);
  EXPECT_NEAR(right.extents().minY(), -0.4, 1e-12);
  // "%%p" is the plus-minus sign.
  ASSERT_TRUE(right.addText(P(0, 0), GcGeVector2d(1, 0), "10%%p2", -1, 0, &height, 0, 0, 1, false));
  EXPECT_EQ(static_cast<GDI::atext*>(right.entities()[1])->text(), "10\xB1" "2");
}

TEST(PreviewText, TheGdiGetsTheTurnTheHeightAndTheAlignment) {
  previewtest::Canvas canvas(200, 200);
  previewScene scene;
  box2d viewport = canvas.viewport();
  scene.zoomWindow(nullptr, &viewport);
  double height = 12, tiny = 0.2;
  scene.addText(P(100, 100), GcGeVector2d(0, 1), "up", -1, RGB(0, 255, 0), &height, 1, 0, 1, false);
  scene.addText(P(20, 20), GcGeVector2d(1, 0), "small", -1, RGB(255, 0, 0), &tiny, 3, 1, 2, false);
  scene.addText(P(50, 150), GcGeVector2d(1, 0), "mid", -1, RGB(0, 0, 255), &height, 2, 2, 3, false);
  int fonts = vl::gdi::liveObjectCount(OBJ_FONT);
  vl::gdi::CallRecorder calls;
  ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
  std::vector<vl::gdi::CallRecord> texts;
  for (const vl::gdi::CallRecord& r : calls.texts())
    if (r.name == "TextOutA") texts.push_back(r);  // not the clearing of the back buffer
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, u"up");
  EXPECT_EQ(texts[0].escapement, 900);  // world up is a quarter turn on the screen
  EXPECT_EQ(texts[0].height, 12);
  EXPECT_EQ(texts[0].align, TA_BOTTOM | TA_LEFT);
  EXPECT_EQ(texts[0].color, RGB(0, 255, 0));
  EXPECT_EQ(texts[0].face, u"Verdana");
  EXPECT_EQ(texts[0].at.x, 100);
  EXPECT_EQ(texts[0].at.y, 100);
  EXPECT_EQ(texts[1].text, u"small");
  EXPECT_EQ(texts[1].height, 1);  // below a pixel: one pixel
  EXPECT_EQ(texts[1].align, TA_TOP | TA_CENTER);
  EXPECT_EQ(texts[2].text, u"mid");
  EXPECT_EQ(texts[2].align, TA_TOP | TA_RIGHT);
  EXPECT_EQ(texts[2].at.y, 50 - 6);  // moved up by half the height: centred on the point
  // Fonts are deleted after each text.
  EXPECT_EQ(vl::gdi::liveObjectCount(OBJ_FONT), fonts);
}

}  // namespace
