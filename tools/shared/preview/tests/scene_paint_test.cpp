// Painting: a thumbnail read back by PIL at hand-worked pixels, what the
// batches hand the GDI, painting in time slices, the debug log over the
// picture, block references and their tessellations.
#include <gtest/gtest.h>

#include "gcge/GcGePointEnt2d.h"
#include "preview_fixture.h"

using previewtest::P;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A thumbnail as the tools render one: colour map for the background,
// extents widened by a tenth of their diagonal, paint to the end.
TEST(PreviewPaint, AThumbnailShowsItsGeometryAtTheWorkedPixels) {
  previewtest::TempFolder folder;
  previewtest::Canvas canvas(180, 180);
  previewScene scene;
  scene.colorMap.setMode(1, kBlack);
  scene.setBackground(-1, kBlack);
  // Extents (0, 0)-(150, 150), widened by 15 a side: 180 units on 180
  // pixels, so device x = world x + 15 and device y = 165 - world y.
  GcGeLineSeg2d frame1(P(0, 0), P(150, 0)), frame2(P(150, 0), P(150, 150));
  scene.addCurve(&frame1, 8, kNoColor, 1, nullptr, nullptr, 1, false, true);
  scene.addCurve(&frame2, 8, kNoColor, 1, nullptr, nullptr, 1, false, true);
  GcGeLineSeg2d line(P(5, 150), P(15, 150));  // device (20, 15) to (30, 15)
  scene.addCurve(&line, 7, kNoColor, 1, nullptr, nullptr, 2, false, true);
  GcGeCircArc2d arc(P(110, 40), 20, 0, 3.14159265358979323846);  // the upper half
  scene.addCurve(&arc, 1, kNoColor, 1, nullptr, nullptr, 3, false, true);
  GcGeCurve2dPtrArray ring;
  ring.append(previewtest::square(20, 20, 60, 60));
  ring.append(previewtest::square(30, 30, 50, 50));
  GcGeIntArray taken;
  taken.append(1);
  taken.append(1);
  scene.addSolid(ring, taken, 3, kNoColor, 4, false);
  double height = 10;
  scene.addText(P(20, 100), GcGeVector2d(1, 0), "AB", 5, kNoColor, &height, 1, 0, 5, false);
  scene.addBlock(P(0, 0), 50);
  GcGeLineSeg2d unit(P(0, 0), P(10, 0));
  scene.addCurve(&unit, 2, kNoColor, 1, nullptr, nullptr, 50, true, true);
  box2d before = scene.getExtents();
  scene.addInsert(50, P(100, 120), GcGeScale2d(1), GcGeVector2d(1, 0), 6, false, true);
  box2d window = scene.getExtents();
  EXPECT_EQ(window.maxPoint, before.maxPoint);  // the fixed-size reference adds nothing
  EXPECT_EQ(window.minPoint, before.minPoint);
  window.inflateRelative(0.1);
  box2d viewport = canvas.viewport();
  ASSERT_TRUE(scene.zoomWindow(&window, &viewport));
  ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
  std::string png = (folder.path() / "thumbnail.png").string();
  ASSERT_TRUE(vl::gdi::writePng(canvas.bitmap(), png));
  if (!vl::testing::pythonHas("PIL")) GTEST_SKIP() << "needs /usr/bin/python3 with PIL (python3-pil)";

  struct Probe {
    POINT at;
    COLORREF colour;
    const char* what;
  } probes[] = {
      {{20, 15}, kWhite, "the line's first pixel"},
      {{30, 15}, kWhite, "the line's last pixel, reached by the lengthened end"},
      {{31, 15}, kBlack, "beyond the line"},
      {{40, 125}, RGB(0, 255, 0), "the ring (world 25, 40)"},
      {{72, 112}, RGB(0, 255, 0), "the ring (world 57, 53)"},
      {{55, 125}, kBlack, "the hole (world 40, 40)"},
      {{80, 125}, kBlack, "outside the square (world 65, 40)"},
      {{145, 125}, RGB(255, 0, 0), "the arc's end (world 130, 40)"},
      {{125, 105}, RGB(255, 0, 0), "the arc's top (world 110, 60)"},
      {{125, 125}, kBlack, "the arc's centre"},
      {{115, 45}, RGB(255, 255, 0), "the fixed-size block's first pixel"},
      {{125, 45}, RGB(255, 255, 0), "its tenth unit: ten pixels wide"},
      {{126, 45}, kBlack, "past it"},
      {{165, 40}, RGB(106, 106, 106), "the grey frame (world 150, 125)"},
  };
  std::vector<POINT> at;
  for (const Probe& p : probes) at.push_back(p.at);
  std::vector<COLORREF> pixels = previewtest::pilPixels(folder.path().string(), png, at);
  ASSERT_EQ(pixels.size(), at.size());
  for (std::size_t i = 0; i < at.size(); ++i)
    EXPECT_EQ(pixels[i], probes[i].colour) << probes[i].what << " at " << at[i].x << ", " << at[i].y;
  // The text: blue blocks in its box (world (20, 100)-(34, 110): device x 35-49, y 55-65).
  vl::gdi::Image image = canvas.image();
  int blue = 0;
  for (int y = 55; y < 65; ++y)
    for (int x = 35; x < 50; ++x) blue += image.at(x, y) == RGB(0, 0, 255);
  EXPECT_GT(blue, 20);
}

TEST(PreviewPaint, AFixedSizeBlockKeepsItsPixelsAtAnyZoom) {
  for (double unitsPerWindow : {100.0, 400.0, 25.0}) {
    previewtest::Canvas canvas(100, 100);
    previewScene scene;
    scene.addBlock(P(0, 0), 1);
    GcGeLineSeg2d unit(P(0, 0), P(10, 0));
    scene.addCurve(&unit, -1, kWhite, 1, nullptr, nullptr, 1, true, true);
    scene.addInsert(1, P(0, 0), GcGeScale2d(1), GcGeVector2d(1, 0), 2, false, true);
    EXPECT_FALSE(scene.getExtents().isValid());
    double half = unitsPerWindow / 2;
    box2d window(P(-half, -half), P(half, half)), viewport = canvas.viewport();
    scene.zoomWindow(&window, &viewport);
    ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
    vl::gdi::Image image = canvas.image();
    int lit = 0;
    for (int x = 0; x < 100; ++x) lit += image.at(x, 50) == kWhite;
    EXPECT_EQ(lit, 11) << unitsPerWindow << " units: ten pixels and the lengthened end";  // 50..60
    EXPECT_EQ(image.at(50, 50), kWhite);
    EXPECT_EQ(image.at(60, 50), kWhite);
  }
}

TEST(PreviewPaint, AThinLineReachesTheGdiOnePixelLonger) {
  previewtest::Canvas canvas(40, 40);
  previewScene scene;
  box2d viewport = canvas.viewport();
  scene.zoomWindow(nullptr, &viewport);
  GcGeLineSeg2d line(P(0, 30), P(10, 30));  // device (0, 10) to (10, 10)
  scene.addCurve(&line, -1, kWhite, 1, nullptr, nullptr, 1, false, true);
  ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
  vl::gdi::Image image = canvas.image();
  EXPECT_EQ(image.at(10, 10), kWhite);
  EXPECT_EQ(image.at(11, 10), kBlack);
  // The batch rule by itself: steep, flat and diagonal ends.
  previewPolylineBatch batch;
  batch.addSegment(P(0, 0), P(10, 0));
  batch.addSegment(P(10, 0), P(11, 10));
  batch.addSegment(P(30, 30), P(35, 35));
  batch.addSegment(P(50, 50), P(50, 50));
  scene.attachDC(canvas.dc());
  previewPen pen;
  pen.width = 1;
  pen.pen = CreatePen(PS_SOLID, 0, kWhite);
  scene.selectPen(pen);
  batch.closePart();
  scene.drawPolylines(batch);
  scene.attachDC(nullptr);
  DeleteObject(pen.pen);
  ASSERT_EQ(batch.parts, (std::vector<int>{3, 2, 2}));
  EXPECT_EQ(batch.points[2].x, 11);  // steep: y moves
  EXPECT_EQ(batch.points[2].y, 11);
  EXPECT_EQ(batch.points[4].x, 36);  // diagonal: both move
  EXPECT_EQ(batch.points[4].y, 36);
  EXPECT_EQ(batch.points[6].x, 51);  // a dot becomes one pixel
  EXPECT_EQ(batch.points[6].y, 51);
}

// `parts` separate segments of one pen, painted into the canvas; the calls
// of that name that reached the GDI.
std::vector<vl::gdi::CallRecord> polylineCalls(int parts, int width, const char* name) {
  previewtest::TestClockScope clock;  // time stands still: one slice, one flush
  previewtest::Canvas canvas(200, 200);
  previewScene scene;
  box2d viewport = canvas.viewport();
  scene.zoomWindow(nullptr, &viewport);
  for (int i = 0; i < parts; ++i) {
    double y = 10 + (i % 180);
    GcGeLineSeg2d line(P(10 + i / 180, y), P(15 + i / 180, y));
    scene.addCurve(&line, -1, kWhite, width, nullptr, nullptr, i, false, true);
  }
  vl::gdi::CallRecorder calls;
  previewtest::paintToEnd(scene, canvas);
  return calls.calls(name);
}

TEST(PreviewPaint, BatchesReachTheGdiInFewCalls) {
  // Thin pens: up to 16384 points a call.
  std::vector<vl::gdi::CallRecord> thin = polylineCalls(10, 1, "PolyPolyline");
  ASSERT_EQ(thin.size(), 1u);
  EXPECT_EQ(thin[0].parts, 10);
  std::vector<vl::gdi::CallRecord> many = polylineCalls(10000, 1, "PolyPolyline");
  ASSERT_EQ(many.size(), 2u);
  EXPECT_EQ(many[0].points, 16382);  // the group stays below the limit
  EXPECT_EQ(many[1].points, 20000 - 16382);
  // Wide pens on a device with brushes (the back buffers): every part by
  // its own call.
  EXPECT_EQ(polylineCalls(10, 3, "Polyline").size(), 10u);
  EXPECT_EQ(polylineCalls(10, 3, "PolyPolyline").size(), 0u);

  // On a device without brushes up to 1360 points a call.
  previewtest::Canvas canvas(100, 100);
  vl::gdi::setDeviceCaps(canvas.dc(), NUMBRUSHES, 0);
  previewScene scene;
  scene.attachDC(canvas.dc());
  EXPECT_FALSE(scene.deviceHasBrushes);
  previewPen pen;
  pen.width = 3;
  LOGBRUSH solid{BS_SOLID, kWhite, 0};
  pen.pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 3, &solid, 0, nullptr);
  scene.selectPen(pen);
  EXPECT_EQ(scene.polylineBatchLimit, 1360);
  EXPECT_FALSE(scene.thinPenSelected);
  for (int i = 0; i < 1000; ++i) pen.batch.addSegment(P(i % 90, i / 90), P(i % 90 + 1, i / 90 + 5));
  pen.batch.closePart();
  vl::gdi::CallRecorder calls;
  scene.drawPolylines(pen.batch);
  std::vector<vl::gdi::CallRecord> plain = calls.calls("PolyPolyline");
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0].points, 1358);
  scene.attachDC(nullptr);
  DeleteObject(pen.pen);
}

TEST(PreviewPaint, EveryPolygonIsOneAlternateFillCall) {
  previewtest::Canvas canvas(100, 100);
  previewScene scene;
  box2d viewport = canvas.viewport();
  scene.zoomWindow(nullptr, &viewport);
  GcGeCurve2dPtrArray ring, plain;
  ring.append(previewtest::square(10, 10, 50, 50));
  ring.append(previewtest::square(20, 20, 40, 40));
  plain.append(previewtest::square(60, 60, 90, 90));
  GcGeIntArray two, one;
  two.append(1);
  two.append(1);
  one.append(1);
  scene.addSolid(ring, two, -1, kWhite, 1, false);
  scene.addSolid(plain, one, -1, kWhite, 2, false);
  vl::gdi::CallRecorder calls;
  ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
  std::vector<vl::gdi::CallRecord> polygons = calls.calls("Polygon");
  ASSERT_EQ(polygons.size(), 2u);
  // The first ring, the hole, and back to the first ring's last point.
  EXPECT_EQ(polygons[0].points, 5 + 5 + 1);
  EXPECT_EQ(polygons[1].points, 5);
  EXPECT_EQ(scene.statistics.polygonVertices, 11 - 1 + 5 - 1);
  vl::gdi::Image image = canvas.image();
  EXPECT_EQ(image.at(15, 70), kWhite);  // world (15, 30): the ring
  EXPECT_EQ(image.at(30, 70), kBlack);  // world (30, 30): the hole
  EXPECT_EQ(image.at(75, 25), kWhite);
}

TEST(PreviewPaint, FailedGdiCallsAreCountedAndReported) {
  previewtest::Canvas canvas(50, 50);
  previewScene scene;
  box2d viewport = canvas.viewport();
  scene.zoomWindow(nullptr, &viewport);
  GcGeLineSeg2d line(P(5, 5), P(40, 40));
  scene.addCurve(&line, -1, kWhite, 1, nullptr, nullptr, 1, false, true);
  GcGeCurve2dPtrArray outline;
  outline.append(previewtest::square(10, 30, 20, 40));
  GcGeIntArray taken;
  taken.append(1);
  scene.addSolid(outline, taken, -1, kWhite, 2, false);
  vl::gdi::FailureInjection lines(vl::gdi::Failing::polyline), polygons(vl::gdi::Failing::polygon);
  ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
  EXPECT_EQ(scene.statistics.failedPolylineCalls, 1);
  EXPECT_EQ(scene.statistics.failedPolygonCalls, 1);
  std::vector<std::string> texts;
  for (const previewTimedMessage& m : scene.debugMessages) texts.push_back(m.text);
  // Logged with lifetime 0, so the paint that showed them removed them.
  EXPECT_TRUE(texts.empty());
}

TEST(PreviewPaint, ABigSceneShowsMoreWithEverySlice) {
  previewtest::TestClockScope clock(50);  // every reading of the clock 50 us later
  // 100,000 dots, one a pixel: rows 1 to 250 of 400 pixels (world y 251 - row).
  previewtest::Canvas canvas(400, 251);
  previewScene scene;
  for (int i = 0; i < 100000; ++i) {
    double x = i % 400, y = 250 - i / 400;
    GcGeLineSeg2d dot(P(x, y), P(x + 0.3, y));
    scene.addCurve(&dot, -1, kWhite, 1, nullptr, nullptr, i, false, true);
  }
  box2d viewport = canvas.viewport(), window(P(0, 0), P(400, 251));
  scene.zoomWindow(&window, &viewport);
  scene.attachDC(canvas.dc());
  int calls = 0, lastProgress = 0, lastLit = 0;
  bool complete = false;
  while (!complete && calls < 100) {
    complete = scene.paint();
    ++calls;
    vl::gdi::Image image = canvas.image();
    int lit = 0;
    for (COLORREF c : image.pixels) lit += c == kWhite;
    if (!complete) {
      EXPECT_TRUE(scene.dirtyFlags & kDirtyMain) << "call " << calls;  // the main layer is not done yet
      EXPECT_GT(scene.mainProgress, lastProgress) << "call " << calls;
      EXPECT_GT(lit, lastLit) << "call " << calls;
    }
    lastProgress = scene.mainProgress;
    lastLit = lit;
  }
  scene.attachDC(nullptr);
  EXPECT_TRUE(complete);
  EXPECT_GT(calls, 2);
  EXPECT_EQ(scene.mainProgress, 100000);
  EXPECT_EQ(lastLit, 100000);
}

TEST(PreviewPaint, DebugMessagesShowForTheirLifetime) {
  previewtest::Canvas canvas(100, 100);
  previewScene scene;
  box2d viewport = canvas.viewport();
  scene.zoomWindow(nullptr, &viewport);
  scene.setBackground(-1, RGB(0, 0, 64));
  scene.debugLog(kLogNotes, 0, "once %d", 1);
  scene.debugLog(kLogNotes, -1, "always");
  scene.debugLog(kLogStatistics, -1, "not in the categories");
  auto shown = [&] {
    vl::gdi::CallRecorder calls;
    previewtest::paintToEnd(scene, canvas);
    std::vector<std::u16string> texts;
    for (const vl::gdi::CallRecord& r : calls.calls("ExtTextOutA"))
      if (!r.text.empty()) {
        texts.push_back(r.text);
        EXPECT_EQ(r.color, RGB(255, 255, 191));  // the background inverted
      }
    return texts;
  };
  using Texts = std::vector<std::u16string>;
  EXPECT_EQ(shown(), (Texts{u"always", u"once 1"}));  // newest first
  EXPECT_EQ(shown(), (Texts{u"always"}));
  scene.clearDebugLog();
  EXPECT_EQ(shown(), Texts{});
}

TEST(PreviewPaint, TwoReferencesOfABlockKeepTheirOwnTessellations) {
  previewtest::Canvas canvas(100, 100);
  previewScene scene;
  box2d viewport = canvas.viewport();
  scene.zoomWindow(nullptr, &viewport);
  scene.addBlock(P(0, 0), 9);
  GcGeCircArc2d circle(P(0, 0), 5);
  scene.addCurve(&circle, -1, kWhite, 1, nullptr, nullptr, 9, true, true);
  scene.addInsert(9, P(20, 50), GcGeScale2d(1), GcGeVector2d(1, 0), 1, false, false);
  scene.addInsert(9, P(70, 50), GcGeScale2d(2), GcGeVector2d(0, 1), 2, false, false);
  ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
  EXPECT_EQ(canvas.image().at(25, 50), kWhite);  // world (25, 50) on the first circle
  EXPECT_EQ(canvas.image().at(80, 50), kWhite);  // world (80, 50) on the second, twice as big

  // Hit tests between paints use each reference's own tessellation.
  auto hits = [&](int entity, double x, double y) {
    previewScene hit;
    hit.syncFrom(scene);
    hit.drawFlags = (hit.drawFlags & ~kDrawEnabled) | kDrawHitTest;
    GcGePoint2d device = scene.worldToDevicePoint(P(x, y));
    hit.viewport = box2d(device - GcGeVector2d(2, 2), device + GcGeVector2d(2, 2));
    hit.window = box2d(P(x - 2, y - 2), P(x + 2, y + 2));
    bool result = scene.entities()[std::size_t(entity)]->paint(hit);
    EXPECT_EQ(hit.statistics.curveRegenerations, 0);  // nothing tessellated again
    return result;
  };
  EXPECT_TRUE(hits(0, 25, 50));
  EXPECT_FALSE(hits(0, 80, 50));
  EXPECT_TRUE(hits(1, 80, 50));
  EXPECT_FALSE(hits(1, 25, 50));
  // A reference of a block that does not exist paints nothing and has no extents.
  scene.addInsert(77, P(0, 0), GcGeScale2d(1), GcGeVector2d(1, 0), 3, false, false);
  box2d none;
  scene.entities()[2]->extents(none, &scene);
  EXPECT_FALSE(none.isValid());
  EXPECT_FALSE(scene.entities()[2]->paint(scene));
  // Into a block that does not exist: refused, and the curve stays the caller's.
  auto* mine = new GcGeLineSeg2d(P(0, 0), P(1, 1));
  EXPECT_FALSE(scene.addCurve(mine, -1, kWhite, 1, nullptr, nullptr, 55, true, false));
  delete mine;
}

TEST(PreviewPaint, PointsShowAMarkerByTheirIdAndTheSetting) {
  previewtest::Canvas canvas(100, 100);
  previewScene scene;
  box2d viewport = canvas.viewport();
  scene.zoomWindow(nullptr, &viewport);
  GcGePosition2d a(P(20, 80)), b(P(70, 80));
  scene.addCurve(&a, -1, kWhite, 1, nullptr, nullptr, 5, false, true);
  scene.addCurve(&b, -1, kWhite, 1, nullptr, nullptr, -1, false, true);
  scene.showPoints = false;
  ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
  vl::gdi::Image image = canvas.image();
  // A cross of half size 15 about device (70, 20); none about (20, 20).
  EXPECT_EQ(image.at(70, 20), kWhite);
  EXPECT_EQ(image.at(60, 10), kWhite);
  EXPECT_EQ(image.at(20, 20), kBlack);
  EXPECT_EQ(image.at(10, 10), kBlack);
}

}  // namespace

namespace {

TEST(PreviewPaint, SelectionAndSnapMarkerPaintOverTheLayers) {
  previewtest::Canvas canvas(100, 100);
  previewScene scene;
  box2d viewport = canvas.viewport();
  scene.zoomWindow(nullptr, &viewport);
  GcGeLineSeg2d plain(P(10, 80), P(90, 80)), chosen(P(10, 50), P(90, 50));
  scene.addCurve(&plain, -1, kWhite, 1, nullptr, nullptr, 1, false, true);
  scene.addCurve(&chosen, -1, RGB(0, 0, 255), 1, nullptr, nullptr, 2, false, true);
  GcGeCircArc2d ring(P(50, 20), 8);
  scene.addCurveOverlay(&ring, -1, RGB(0, 255, 0), 1, nullptr, nullptr, 3, false, true);
  ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
  vl::gdi::Image before = canvas.image();
  EXPECT_EQ(before.at(58, 80), RGB(0, 255, 0));  // the overlay's circle (world (58, 20))

  // Selected: drawn again with its dotted outline companion (gaps in the
  // back buffer's black), over the plain picture.
  scene.selection.push_back(2);
  scene.dirtyFlags |= kDirtySelection;
  ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
  vl::gdi::Image selected = canvas.image();
  int blue = 0, black = 0;
  for (int x = 10; x < 90; ++x) {
    blue += selected.at(x, 50) == RGB(0, 0, 255);
    black += selected.at(x, 50) == kBlack;
  }
  EXPECT_GT(blue, 20);
  EXPECT_GT(black, 20);
  EXPECT_EQ(selected.at(50, 20), kWhite);  // the rest as it was

  // A snap candidate: its marker, a yellow square of half size 6, and the
  // rubber band to the base point.
  scene.snapCandidates.push_back({P(30, 80), 0, kSnapEnd, -1});
  scene.snapIndex = 0;
  scene.rubberBand = true;
  scene.rubberBandBase = P(30, 95);
  scene.dirtyFlags |= kDirtyMarker;
  ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
  vl::gdi::Image marked = canvas.image();
  EXPECT_EQ(marked.at(24, 17), RGB(255, 255, 0));  // device (30, 20) less 6
  EXPECT_EQ(marked.at(36, 20), RGB(255, 255, 0));
  EXPECT_EQ(marked.at(30, 10), RGB(255, 255, 0));  // the band up to device (30, 5)
  EXPECT_EQ(marked.at(33, 20), kWhite);            // the line inside the marker
  // The marker goes again when the candidates do.
  scene.resetSnapState();
  ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
  EXPECT_EQ(canvas.image().at(24, 17), kBlack);
}

}  // namespace

namespace {

// Callers key preview entities by the addresses of the objects they show:
// an id that differs from another only above its low 32 bits is its own.
TEST(PreviewPaint, AddressesServeAsIdsOfEntitiesAndBlocks) {
  static_assert(sizeof(previewEntityId) == sizeof(void*));
  previewtest::Canvas canvas(100, 100);
  previewScene scene;
  box2d viewport = canvas.viewport();
  scene.zoomWindow(nullptr, &viewport);
  int shown = 0;
  auto wide = reinterpret_cast<previewEntityId>(&shown) | (previewEntityId(1) << 40);
  auto narrow = previewEntityId(std::uint32_t(wide));
  GcGeLineSeg2d first(P(10, 80), P(90, 80)), second(P(10, 50), P(90, 50));
  scene.addCurve(&first, -1, kWhite, 1, nullptr, nullptr, narrow, false, true);
  scene.addCurve(&second, -1, kWhite, 1, nullptr, nullptr, wide, false, true);
  ASSERT_TRUE(scene.addBlock(P(0, 0), wide));
  EXPECT_FALSE(scene.addBlock(P(0, 0), wide));
  ASSERT_TRUE(scene.addBlock(P(0, 0), narrow));
  GcGeLineSeg2d member(P(0, 0), P(10, 0));
  ASSERT_TRUE(scene.addCurve(&member, -1, RGB(0, 255, 0), 1, nullptr, nullptr, wide, true, true));
  scene.addInsert(wide, P(45, 20), GcGeScale2d(1), GcGeVector2d(1, 0), -1, false, false);
  EXPECT_EQ(scene.findBlock(wide)->id(), wide);
  EXPECT_EQ(scene.entities()[1]->id(), wide);
  scene.selection.push_back(wide);
  ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0);
  vl::gdi::Image image = canvas.image();
  int gapsFirst = 0, gapsSecond = 0;
  for (int x = 10; x < 90; ++x) {
    gapsFirst += image.at(x, 20) == kBlack;
    gapsSecond += image.at(x, 50) == kBlack;
  }
  EXPECT_EQ(gapsFirst, 0);    // not selected: solid
  EXPECT_GT(gapsSecond, 20);  // selected: its dotted outline
  EXPECT_EQ(image.at(50, 80), RGB(0, 255, 0));  // the member of the block keyed by the address
}

}  // namespace

namespace {

// The budget of a paint grows to 80 times the last blit (at most a second)
// and starts again at 100 ms with every full restart.
TEST(PreviewPaint, TheBudgetFollowsTheBlitTime) {
  previewtest::Canvas canvas(50, 50);
  previewScene scene;
  box2d viewport = canvas.viewport();
  scene.zoomWindow(nullptr, &viewport);
  // Nothing to paint: under a clock this slow a slice would paint no
  // entity before its first check of the burst.
  struct Step {
    long long perRead;  // so each blit takes that long
    bool restart;
    std::uint32_t budget;
  };
  const Step steps[] = {
      {2000, false, 160000},    // 80 x 2 ms
      {1000, false, 160000},    // a faster blit does not shrink it
      {20000, false, 1000000},  // 1.6 s capped
      {1000, true, 100000},     // a new view starts again at 100 ms
  };
  for (const Step& step : steps) {
    previewtest::TestClockScope clock(step.perRead);
    if (step.restart) scene.zoomWindow(nullptr, &viewport);
    else scene.dirtyFlags |= kDirtyMarker;
    ASSERT_GT(previewtest::paintToEnd(scene, canvas), 0) << "per read " << step.perRead;
    EXPECT_EQ(scene.paintBudget, step.budget) << "per read " << step.perRead;
  }
}

// Counter readings in microseconds for the three ranges of frequencies,
// exact after 30 days of uptime.
TEST(PreviewClock, CounterReadingsInMicroseconds) {
  constexpr std::int64_t kDays30 = 30LL * 24 * 3600;
  struct Case {
    std::int64_t counter, frequency;
    std::uint64_t micros;
  };
  const Case cases[] = {
      {3'579'545, 3'579'545, 1'000'000},                                  // one second, low frequency
      {kDays30 * 10'000'000, 10'000'000, std::uint64_t(kDays30) * 1'000'000},  // at 10 MHz, 30 days
      {kDays30 * 24'000'000, 24'000'000, std::uint64_t(kDays30) * 1'000'000},  // above 10 MHz
      {kDays30 * 20'000'000'000, 20'000'000'000, std::uint64_t(kDays30) * 1'000'000},  // above 10 GHz
      {15, 10'000'000, 1},                                                // whole microseconds, cut
  };
  for (const Case& c : cases)
    EXPECT_EQ(previewClock::fromCounter(c.counter, c.frequency), c.micros) << c.frequency;
  previewtest::TestClockScope clock;
  vl::platform::advanceTestClock(kDays30 * 1'000'000);
  EXPECT_EQ(previewClock::now(), std::uint64_t(kDays30) * 1'000'000);  // the platform's counter, 30 days on
}

}  // namespace
