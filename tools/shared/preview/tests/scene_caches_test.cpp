// The caches a scene shares: pens made once per colour and width with
// their companions, brushes with their hatched companions, what clear
// keeps, the sharing with back buffers, and that painting leaves no GDI
// object or painter behind.
#include <gtest/gtest.h>

#include "gcge/GcGePointEnt2d.h"
#include "preview_fixture.h"

using previewtest::P;

namespace {

int pens() { return vl::gdi::liveObjectCount(OBJ_PEN) + vl::gdi::liveObjectCount(OBJ_EXTPEN); }

LOGPEN logPen(HPEN pen) {
  LOGPEN out{};
  GetObjectA(pen, sizeof out, &out);
  return out;
}

TEST(PreviewCaches, OneColourAndWidthMakeOnePenSet) {
  previewScene scene;
  int before = pens();
  GcGeLineSeg2d line(P(0, 0), P(10, 0));
  ASSERT_TRUE(scene.addCurve(&line, -1, RGB(255, 0, 0), 1, nullptr, nullptr, -1, false, true));
  EXPECT_EQ(pens() - before, 2);  // the line's pen and its dotted outline
  ASSERT_TRUE(scene.addCurve(&line, -1, RGB(255, 0, 0), 1, nullptr, nullptr, -1, false, true));
  EXPECT_EQ(pens() - before, 2);  // nothing new
  ASSERT_TRUE(scene.addCurve(&line, -1, RGB(255, 0, 0), 3, nullptr, nullptr, -1, false, true));
  EXPECT_EQ(pens() - before, 3);  // the wide pen shares the companions
  EXPECT_EQ(scene.penCache()->count(), 3);
  auto* wide = static_cast<GDI::curve*>(scene.entities()[2]);
  const previewPen* pen = scene.penCache()->at(wide->penIndex());
  EXPECT_EQ(pen->width, 3);
  EXPECT_EQ(GetObjectType(pen->pen), OBJ_EXTPEN);
  EXPECT_EQ(scene.penCache()->at(pen->thinIndex)->width, 1);
}

TEST(PreviewCaches, WidthZeroIsASolidPixelLineWithADottedOutline) {
  previewScene scene;
  GcGeLineSeg2d line(P(0, 0), P(10, 0));
  ASSERT_TRUE(scene.addCurve(&line, -1, RGB(0, 0, 255), 0, nullptr, nullptr, -1, false, true));
  auto* curve = static_cast<GDI::curve*>(scene.entities()[0]);
  previewPen* pen = scene.penCache()->at(curve->penIndex());
  ASSERT_NE(pen, nullptr);
  LOGPEN line0 = logPen(pen->pen);
  EXPECT_EQ(line0.lopnStyle, UINT(PS_SOLID));
  EXPECT_EQ(line0.lopnWidth.x, 0);
  EXPECT_EQ(line0.lopnColor, RGB(0, 0, 255));
  LOGPEN outline = logPen(scene.penCache()->at(pen->outlineIndex)->pen);
  EXPECT_EQ(outline.lopnStyle, UINT(PS_DOT));
  EXPECT_EQ(outline.lopnWidth.x, 0);

  // What painting takes under the draw flags.
  previewPenCache& cache = *scene.penCache();
  EXPECT_EQ(cache.penAt(curve->penIndex(), kDrawEnabled), pen);
  EXPECT_EQ(cache.penAt(curve->penIndex(), kDrawEnabled | kDrawHighlight), cache.at(pen->outlineIndex));
  EXPECT_EQ(cache.penAt(curve->penIndex(), kDrawHitTest), nullptr);
  EXPECT_EQ(cache.penAt(99, kDrawEnabled), nullptr);
}

TEST(PreviewCaches, TheOutlineSettingsOfTheTilingDialog) {
  previewScene scene;
  scene.penCache()->setOutline(6, 2, 0xAAFFFF);
  GcGeLineSeg2d line(P(0, 0), P(10, 0));
  ASSERT_TRUE(scene.addCurve(&line, -1, RGB(255, 0, 0), 1, nullptr, nullptr, -1, false, true));
  previewPen* pen = scene.penCache()->at(static_cast<GDI::curve*>(scene.entities()[0])->penIndex());
  previewPen* outline = scene.penCache()->at(pen->outlineIndex);
  EXPECT_EQ(outline->width, 3);  // two pixels wider
  EXPECT_EQ(outline->color, COLORREF(0xAAFFFF));
}

TEST(PreviewCaches, ColoursResolveThroughTheMapUnlessAValueIsGiven) {
  previewScene scene;
  GcGeLineSeg2d line(P(0, 0), P(10, 0));
  auto colourOf = [&](int index, COLORREF rgb) {
    scene.addCurve(&line, index, rgb, 1, nullptr, nullptr, -1, false, true);
    auto* curve = static_cast<GDI::curve*>(scene.entities().back());
    return scene.penCache()->at(curve->penIndex())->color;
  };
  EXPECT_EQ(colourOf(1, kNoColor), COLORREF(1));  // mode 0: the number itself
  scene.colorMap.setMode(1, 0);
  EXPECT_EQ(colourOf(1, kNoColor), RGB(255, 0, 0));
  EXPECT_EQ(colourOf(1, RGB(1, 2, 3)), RGB(1, 2, 3));  // the value wins
  EXPECT_EQ(colourOf(-1, kNoColor), kNoColor);
}

TEST(PreviewCaches, BrushesComeWithAHatchedCompanion) {
  previewScene scene;
  int before = vl::gdi::liveObjectCount(OBJ_BRUSH);
  GcGeCurve2dPtrArray outline;
  outline.append(previewtest::square(0, 0, 10, 10));
  GcGeIntArray taken;
  taken.append(0);
  ASSERT_TRUE(scene.addSolid(outline, taken, -1, RGB(0, 255, 0), 1, false));
  ASSERT_TRUE(scene.addSolid(outline, taken, -1, RGB(0, 255, 0), 2, false));
  delete outline[0];
  EXPECT_EQ(vl::gdi::liveObjectCount(OBJ_BRUSH) - before, 2);
  auto* solid = static_cast<GDI::solid*>(scene.entities()[0]);
  previewBrushCache& cache = *scene.brushCache();
  previewBrush* brush = cache.at(solid->brushIndex());
  EXPECT_EQ(brush->hatched, 0);
  previewBrush* hatched = cache.at(brush->hatchedIndex);
  EXPECT_EQ(hatched->hatched, 1);
  LOGBRUSH log{};
  GetObjectA(hatched->brush, sizeof log, &log);
  EXPECT_EQ(log.lbStyle, BS_HATCHED);
  EXPECT_EQ(log.lbHatch, ULONG_PTR(HS_DIAGCROSS));
  EXPECT_EQ(cache.brushAt(solid->brushIndex(), kDrawEnabled | kDrawHighlight), hatched);
  EXPECT_EQ(cache.brushAt(solid->brushIndex(), kDrawHitTest), nullptr);
}

TEST(PreviewCaches, AHitTestPaintsWithoutPensOrGdiCalls) {
  previewtest::Canvas canvas(100, 100);
  previewScene scene;
  box2d viewport = canvas.viewport();
  scene.zoomWindow(nullptr, &viewport);
  GcGeLineSeg2d line(P(10, 50), P(90, 50));
  GcGePosition2d point(P(50, 20));
  GcGeCurve2dPtrArray outline;
  outline.append(previewtest::square(20, 60, 40, 80));
  GcGeIntArray taken;
  taken.append(1);
  scene.addCurve(&line, -1, RGB(255, 0, 0), 1, nullptr, nullptr, 1, false, true);
  scene.addCurve(&point, -1, RGB(255, 0, 0), 1, nullptr, nullptr, 2, false, true);
  scene.addSolid(outline, taken, -1, RGB(0, 255, 0), 3, false);
  ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);

  int pensBefore = pens(), brushesBefore = vl::gdi::liveObjectCount(OBJ_BRUSH);
  vl::gdi::CallRecorder calls;
  previewScene hit;
  hit.syncFrom(scene);
  hit.drawFlags = (hit.drawFlags & ~kDrawEnabled) | kDrawHitTest;
  // A pick box of 10 pixels about device (50, 50): world (50, 50).
  hit.viewport = box2d(P(45, 45), P(55, 55));
  hit.window = box2d(scene.transformPoint(P(45, 55)), scene.transformPoint(P(55, 45)));
  EXPECT_TRUE(scene.entities()[0]->paint(hit));   // the line passes through
  EXPECT_FALSE(scene.entities()[1]->paint(hit));  // the point lies outside
  EXPECT_FALSE(scene.entities()[2]->paint(hit));  // so does the area
  hit.viewport = box2d(P(25, 25), P(35, 35));  // inside the area
  hit.window = box2d(scene.transformPoint(P(25, 35)), scene.transformPoint(P(35, 25)));
  EXPECT_TRUE(scene.entities()[2]->paint(hit));
  EXPECT_FALSE(scene.entities()[0]->paint(hit));
  EXPECT_EQ(pens(), pensBefore);
  EXPECT_EQ(vl::gdi::liveObjectCount(OBJ_BRUSH), brushesBefore);
  for (int i = 0; i < scene.penCache()->count(); ++i) EXPECT_TRUE(scene.penCache()->at(i)->batch.empty());
  EXPECT_TRUE(calls.calls().empty());
  EXPECT_EQ(hit.penCache(), scene.penCache());  // shared
}

TEST(PreviewCaches, ClearKeepsOrReleasesTheCachesButNeverTheLineTypes) {
  previewScene scene;
  GcGeLineSeg2d line(P(0, 0), P(10, 0));
  scene.linetypeTable()->add(new linePattern);
  scene.addBlock(P(0, 0), 7);
  scene.addCurve(&line, -1, RGB(255, 0, 0), 1, nullptr, nullptr, 7, true, true);
  scene.addCurve(&line, -1, RGB(0, 0, 255), 1, nullptr, nullptr, -1, false, true);
  scene.selection.push_back(3);
  scene.clear(false);
  EXPECT_TRUE(scene.isEmpty());
  EXPECT_TRUE(scene.selection.empty());
  EXPECT_EQ(scene.dirtyFlags & 0x7F, 0x55u);
  EXPECT_EQ(scene.penCache()->count(), 4);
  EXPECT_NE(scene.findBlock(7), nullptr);
  scene.clear(true);
  EXPECT_EQ(scene.penCache()->count(), 0);
  EXPECT_EQ(scene.findBlock(7), nullptr);
  EXPECT_EQ(scene.linetypeTable()->count(), 1);
}

TEST(PreviewCaches, BackBuffersShareTheCachesAndNothingOutlivesTheScene) {
  int objects = vl::gdi::liveObjectCount(), painters = previewScene::liveEntityCount(),
      buffers = previewScene::liveBufferCount();
  {
    previewtest::Canvas canvas(50, 50);
    previewScene scene;
    box2d viewport = canvas.viewport();
    scene.zoomWindow(nullptr, &viewport);
    scene.addBlock(P(0, 0), 1);
    GcGeCircArc2d circle(P(5, 5), 4);
    scene.addCurve(&circle, -1, RGB(255, 0, 0), 2, nullptr, nullptr, 1, true, true);
    scene.addInsert(1, P(20, 20), GcGeScale2d(1), GcGeVector2d(1, 0), 5, false, false);
    scene.addText(P(5, 40), GcGeVector2d(1, 0), "Ab", -1, RGB(0, 255, 0), nullptr, 0, 0, 6, false);
    ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
    for (int i = 0; i < 4; ++i) {
      ASSERT_NE(scene.backBuffer(i), nullptr);
      EXPECT_EQ(scene.backBuffer(i)->penCache(), scene.penCache());
      EXPECT_EQ(scene.backBuffer(i)->blockTable(), scene.blockTable());
    }
    EXPECT_EQ(scene.penCache()->refCount, 5);
    scene.clear(false);
    EXPECT_EQ(scene.backBuffer(0), nullptr);
    EXPECT_EQ(scene.penCache()->refCount, 1);
    ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
  }
  EXPECT_EQ(vl::gdi::liveObjectCount(), objects);
  EXPECT_EQ(previewScene::liveEntityCount(), painters);
  EXPECT_EQ(previewScene::liveBufferCount(), buffers);
}

}  // namespace
