// The GDI slide painter: where a slide lands in a cell (probed in the PNG
// of the picture with PIL), supersampling and what turns it off, colours
// through SETUPKIT.VMX's colour procedure, cancelled replays; and the render
// job of a menu entry, run on a worker that posts to the cell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/afx/afx.h"
#include "platform/gdi.h"
#include "platform/gdi_testing.h"
#include "platform/system.h"
#include "platform/threads.h"
#include "platform/ui.h"
#include "shared/jobs/job_scheduler.h"
#include "shared/slides/gdi_painter.h"
#include "shared/slides/render_job.h"
#include "slide_bytes.h"
#include "test_files.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace fs = std::filesystem;
using slidetest::SlideBytes;

namespace {

constexpr COLORREF kBlack = 0;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = RGB(255, 0, 0);

// Replays the slide's bytes into the painter.
bool replay(vlAdeskSLD_GR_GDI& painter, SlideBytes slide) {
  vlAdeskSLD::Slide loaded;
  EXPECT_TRUE(loaded.attach(slide.bytes.data(), std::uint32_t(slide.bytes.size()), true));
  return loaded.draw(painter);
}

vl::gdi::Image picture(const vlAdeskSLD_GR_GDI& painter) { return vl::gdi::snapshot(painter.deviceContext()); }

// A 1000 x 500 slide: its diagonal, and the slide's whole area filled.
SlideBytes diagonal() { return SlideBytes{slidetest::header(1000, 500)}.vector(0, 0, 1000, 500).end(); }
SlideBytes wholeArea() {
  return SlideBytes{slidetest::header(1000, 500)}
      .fillMarker()
      .fillVertex(0, 0)
      .fillVertex(1000, 0)
      .fillVertex(1000, 500)
      .fillVertex(0, 500)
      .fillMarker()
      .end();
}

// The picture's PNG, probed by PIL: (0, 0) of the slide at (0, 75) and
// (1000, 500) at (100, 25). Each column of the diagonal has its brightest
// pixel within `tolerance` of the line from (0, 75) to (100, 25); the area
// fills x 0 to 99, y 25 to 74 (the pixels whose centres lie inside).
const char kProbe[] = R"(
import sys
from PIL import Image
kind, tolerance = sys.argv[2], float(sys.argv[3])
image = Image.open(sys.argv[1]).convert("L")
w, h = image.size
px = image.load()
if kind == "diagonal":
    worst = 0.0
    for x in range(0, 100):
        column = [px[x, y] for y in range(h)]
        y = column.index(max(column))
        worst = max(worst, abs(y + 0.5 - (75 - x / 2.0)))
    print("within" if worst <= tolerance else "off by %.2f" % worst)
    print("start", px[0, 75] > 128, "below", px[0, 77] < 64, "end", px[99, 25] > 128 or px[99, 26] > 128)
else:
    inside = all(px[x, y] > 250 for x in range(100) for y in range(25, 75))
    outside = all(px[x, y] < 5 for x in range(100) for y in list(range(25)) + list(range(75, 100)))
    print("inside", inside, "outside", outside)
)";

struct PainterTest : ::testing::Test {
  void SetUp() override {
    dir = slidetest::newTempFolder();
    objects = vl::gdi::liveObjectCount();
  }
  void TearDown() override {
    fs::remove_all(dir);
    EXPECT_EQ(vl::gdi::liveObjectCount(), objects) << "the painter left GDI objects";
  }
  std::string probe(const vlAdeskSLD_GR_GDI& painter, const char* kind, double tolerance) {
    std::string png = (dir / (std::string(kind) + ".png")).string();
    EXPECT_TRUE(vl::gdi::writePng(picture(painter), png));
    return vl::testing::runPythonScript(dir.string(), kProbe, {png, kind, std::to_string(tolerance)});
  }
  fs::path dir;
  int objects = 0;
};

TEST_F(PainterTest, TheSlideIsCentredWithOneScaleYUpwards) {
  if (!vl::testing::pythonHas("PIL")) GTEST_SKIP() << "needs /usr/bin/python3 with PIL (python3-pil)";
  {
    vlAdeskSLD_GR_GDI painter;
    ASSERT_TRUE(painter.prepare(100, 100));
    ASSERT_TRUE(replay(painter, diagonal()));
    EXPECT_TRUE(painter.isReady());
    EXPECT_EQ(probe(painter, "diagonal", 0.5), "within\nstart True below True end True\n");
    ASSERT_TRUE(replay(painter, wholeArea()));
    EXPECT_EQ(probe(painter, "area", 0), "inside True outside True\n") << "a new replay starts from the background";
  }
  // Drawn four times as large and reduced: the vector is found within one
  // pixel, smoothed.
  vlAdeskSLD_GR_GDI painter;
  painter.setSupersampling(4);
  ASSERT_TRUE(painter.prepare(100, 100));
  ASSERT_TRUE(replay(painter, diagonal()));
  EXPECT_EQ(painter.supersampling(), 4);
  std::string probed = probe(painter, "diagonal", 1.0);
  EXPECT_EQ(probed.substr(0, probed.find('\n')), "within");
  vl::gdi::Image image = picture(painter);
  COLORREF middle = image.at(50, 50);
  EXPECT_NE(middle, kBlack);
  EXPECT_NE(middle, kWhite) << "halftone reduction leaves partly covered pixels grey";
}

// Without stretching, or without the large bitmap, the painter draws at the
// real size with a 1-pixel pen: a horizontal line is one row of white.
TEST_F(PainterTest, SupersamplingFallsBackToTheRealSize) {
  struct Fallback {
    const char* what;
    bool withoutStretching;
    bool largeBitmapFails;
  };
  for (Fallback fallback : {Fallback{"a DC without RC_STRETCHBLT", true, false},
                            Fallback{"a large bitmap that cannot be made", false, true}}) {
    vlAdeskSLD_GR_GDI painter;
    painter.setSupersampling(4);
    ASSERT_TRUE(painter.prepare(100, 100));
    if (fallback.withoutStretching) vl::gdi::setDeviceCaps(painter.deviceContext(), RASTERCAPS, RC_BITBLT);
    {
      vl::gdi::FailureInjection noBitmap(vl::gdi::Failing::createBitmap, 0, fallback.largeBitmapFails ? 1 : 0);
      ASSERT_TRUE(replay(painter, SlideBytes{slidetest::header(1000, 500)}.vector(0, 250, 1000, 250).end()));
    }
    EXPECT_EQ(painter.supersampling(), 1) << fallback.what;
    vl::gdi::Image image = picture(painter);
    EXPECT_EQ(image.at(10, 50), kWhite) << fallback.what;
    EXPECT_EQ(image.at(90, 50), kWhite) << fallback.what;
    EXPECT_EQ(image.at(50, 49), kBlack) << fallback.what;
    EXPECT_EQ(image.at(50, 51), kBlack) << fallback.what;
    EXPECT_TRUE(painter.isReady());
  }
  vlAdeskSLD_GR_GDI painter;
  painter.setSupersampling(4);
  for (int refused : {0, -3}) {
    painter.setSupersampling(refused);
    EXPECT_EQ(painter.supersampling(), 4) << refused;
  }
}

TEST_F(PainterTest, PreparingRefusesEmptySizesAndFailedBitmaps) {
  vlAdeskSLD_GR_GDI painter;
  EXPECT_FALSE(painter.prepare(0, 10));
  EXPECT_FALSE(painter.prepare(10, -1));
  EXPECT_EQ(painter.deviceContext(), nullptr);
  {
    vl::gdi::FailureInjection noBitmap(vl::gdi::Failing::createBitmap);
    EXPECT_FALSE(painter.prepare(10, 10));
  }
  {
    vl::gdi::FailureInjection noDc(vl::gdi::Failing::createDC);
    EXPECT_FALSE(painter.prepare(10, 10));
  }
  EXPECT_EQ(painter.deviceContext(), nullptr);
  // blit without a picture draws nothing.
  HDC screen = GetDC(nullptr);
  painter.blit(screen, POINT{0, 0}, SRCCOPY);
  ReleaseDC(nullptr, screen);
  ASSERT_TRUE(painter.prepare(10, 10));
  painter.reset();
  EXPECT_EQ(painter.deviceContext(), nullptr);
}

// A solid of more than 20 points keeps its first 20; nothing is written past
// them (the sanitizer build checks).
TEST_F(PainterTest, ASolidOfMoreThanTwentyPointsKeepsTwenty) {
  vlAdeskSLD_GR_GDI painter;
  ASSERT_TRUE(painter.prepare(100, 100));
  ASSERT_TRUE(painter.begin(100, 100, 1));
  vlAdeskSLD::Point points[25];
  // 20 points round the square (10, 10) - (90, 90) of the slide, then 5
  // points far outside that are left out.
  for (int i = 0; i < 20; ++i) {
    int side = i / 5, step = (i % 5) * 16;
    points[i] = side == 0 ? vlAdeskSLD::Point{10 + step, 10}
                : side == 1 ? vlAdeskSLD::Point{90, 10 + step}
                : side == 2 ? vlAdeskSLD::Point{90 - step, 90}
                            : vlAdeskSLD::Point{10, 90 - step};
  }
  for (int i = 20; i < 25; ++i) points[i] = {0, 0};
  EXPECT_TRUE(painter.fillSolid(points, 25));
  EXPECT_TRUE(painter.end());
  vl::gdi::Image image = picture(painter);
  EXPECT_EQ(image.at(50, 50), kWhite);
  EXPECT_EQ(image.at(5, 95), kBlack) << "the 21st point, (0, 0) of the slide, was left out";
}

// Stops the replay's painter by setting its cancel flag after `after` calls.
class CancelAfter : public vlAdeskSLD::GR {
 public:
  CancelAfter(vlAdeskSLD_GR_GDI& painter, vlMT::cancelFlag& flag, int after)
      : painter_(painter), flag_(flag), left_(after) {}
  bool begin(double x, double y, double a) override { return painter_.begin(x, y, a); }
  bool setColor(int color) override { return tick() && painter_.setColor(color); }
  bool drawVector(const vlAdeskSLD::Point& a, const vlAdeskSLD::Point& b) override {
    return tick(), painter_.drawVector(a, b);
  }
  bool fillSolid(const vlAdeskSLD::Point* p, int n) override { return tick(), painter_.fillSolid(p, n); }
  bool end() override { return painter_.end(); }

 private:
  bool tick() {
    if (--left_ == 0) flag_ = true;
    return true;
  }
  vlAdeskSLD_GR_GDI& painter_;
  vlMT::cancelFlag& flag_;
  int left_;
};

TEST_F(PainterTest, ACancelledReplayStopsWithinARecordAndIsNotReady) {
  vlAdeskSLD_GR_GDI painter;
  painter.setSupersampling(4);
  ASSERT_TRUE(painter.prepare(100, 100));
  vlMT::cancelFlag flag{false};
  painter.setCancelFlag(&flag);
  CancelAfter stopper(painter, flag, 2);
  SlideBytes rows{slidetest::header(1000, 1000)};
  rows.vector(0, 900, 1000, 900).vector(0, 500, 1000, 500).vector(0, 100, 1000, 100).end();
  vlAdeskSLD::Slide slide;
  ASSERT_TRUE(slide.attach(rows.bytes.data(), std::uint32_t(rows.bytes.size()), true));
  EXPECT_FALSE(slide.draw(stopper));
  EXPECT_FALSE(painter.isReady());
  EXPECT_EQ(painter.supersampling(), 4);
  vl::gdi::Image image = picture(painter);
  ASSERT_EQ(image.width, 100) << "the end put the real bitmap back";
  auto brightest = [&](int y0, int y1) {
    int best = 0;
    for (int y = y0; y <= y1; ++y) best = std::max(best, int(GetRValue(image.at(50, y))));
    return best;
  };
  EXPECT_GT(brightest(8, 12), 100) << "the first vector was drawn and reduced";
  EXPECT_GT(brightest(48, 52), 100) << "the second one too: its record saw the flag";
  EXPECT_EQ(brightest(88, 92), 0) << "the third never came";

  // Linked back to its own flag by reset, the painter draws whole again.
  ASSERT_TRUE(painter.prepare(100, 100));
  EXPECT_TRUE(slide.draw(painter));
  EXPECT_TRUE(painter.isReady());
}

// The colour procedure of SETUPKIT.VMX, taken from the folder of the host's
// companion module; without it the colour stays as it was (white at first).
TEST_F(PainterTest, ColourNumbersReachTheColourProcedureAsSignedBytes) {
  SlideBytes colours{slidetest::header(100, 100)};
  colours.color(1).vector(0, 90, 100, 90).color(7).vector(0, 50, 100, 50).color(200).vector(0, 10, 100, 10).end();
  {
    vlAdeskSLD_GR_GDI painter;
    ASSERT_TRUE(painter.prepare(100, 100));
    ASSERT_TRUE(replay(painter, colours));
    EXPECT_EQ(picture(painter).at(50, 10), kWhite) << "no colour module: the first colour stays";
  }

  vltest::standInHost host;
  fs::copy_file(fs::path(VL_RUN_DIR) / "SETUPKIT.VMX", host.folder() / "SETUPKIT.VMX");
  fs::path log = dir / "setupkit.log";
  ASSERT_TRUE(SetEnvironmentVariableW(u"VL_SIBLING_LOG", vltest::widePath(log).c_str()));
  vlAdeskSLD_GR_GDI painter;
  ASSERT_TRUE(painter.prepare(100, 100));
  ASSERT_TRUE(replay(painter, colours));
  SetEnvironmentVariableW(u"VL_SIBLING_LOG", nullptr);
  EXPECT_EQ(vl::testing::readFile(log), "extensionColorProc 1\nextensionColorProc 7\nextensionColorProc -56\n");
  vl::gdi::Image image = picture(painter);
  EXPECT_EQ(image.at(50, 10), kRed);
  EXPECT_EQ(image.at(50, 50), kWhite);
  EXPECT_EQ(image.at(50, 90), RGB(191, 0, 255)) << "colour 200 of the table";
}

// A framework window of this thread that the job posts to.
struct Cell {
  Cell() { window.CreateControl(vl::platform::ControlKind::custom, "", 0, RECT{0, 0, 10, 10}, nullptr, 0); }
  ~Cell() { window.DestroyWindow(); }
  bool posted() {
    MSG msg;
    return PeekMessageW(&msg, window.m_hWnd, WM_USER, WM_USER, PM_REMOVE) != FALSE;
  }
  CWnd window;
};

TEST_F(PainterTest, TheJobRendersItsEntryOnAWorkerAndTellsTheCell) {
  fs::path library = dir / "Doors.slb";
  slidetest::writeFile(library, slidetest::library({{"DOOR1", diagonal().bytes}}));
  vlAdeskSLD::Cache cache;
  vlImageMenuItem found{"Door", "", library.string(), "door1"};
  vlImageMenuItem missing{"None", "", library.string(), "door9"};
  vlAdeskSLD_GR_GDI painters[2];
  Cell cells[2];
  GR_GDI_Job jobs[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(painters[i].prepare(100, 100));
    jobs[i].painter = &painters[i];
    jobs[i].cache = &cache;
    jobs[i].item = i == 0 ? &found : &missing;
    jobs[i].window = cells[i].window.m_hWnd;
  }
  vlJobScheduler scheduler(1);
  ASSERT_TRUE(scheduler.isThreaded());
  ASSERT_TRUE(scheduler.addJob(&jobs[0]));
  ASSERT_TRUE(scheduler.addJob(&jobs[1]));
  ASSERT_TRUE(vl::platform::waitForBackgroundIdle(10000));
  EXPECT_TRUE(cells[0].posted());
  EXPECT_TRUE(painters[0].isReady());
  EXPECT_NE(jobs[0].slide, nullptr) << "kept for later runs";
  EXPECT_FALSE(scheduler.addJob(&jobs[0])) << "a finished render stays known";
  EXPECT_FALSE(cells[1].posted()) << "a slide that is not found fails the job";
  EXPECT_FALSE(painters[1].isReady());
  EXPECT_TRUE(scheduler.addJob(&jobs[1])) << "a failed job is forgotten";
  scheduler.cancelAll();

  // Cancelled, even after its last record, the render is run again.
  vlMT::cancelFlag cancelled{true};
  GR_GDI_Job& job = jobs[0];
  EXPECT_EQ(job.run(&cancelled), vlMT::kJobInterrupted);
  vlImageMenuItem empty{"Empty", "", "", (dir / "empty.sld").string()};
  slidetest::writeFile(dir / "empty.sld", SlideBytes{}.end().bytes);
  GR_GDI_Job single;
  single.painter = &painters[1];
  single.cache = &cache;
  single.item = &empty;
  single.window = cells[1].window.m_hWnd;
  EXPECT_EQ(single.run(&cancelled), vlMT::kJobInterrupted);
  EXPECT_FALSE(cells[1].posted());
  vlMT::cancelFlag clear{false};
  EXPECT_EQ(single.run(&clear), vlMT::kJobDone) << "a single slide file when the entry names no library";
  EXPECT_TRUE(cells[1].posted());
}

// Several workers render at once, each binding or calling SETUPKIT.VMX's
// colour procedure: every picture gets its colour (red) and every cell its
// message. (Run alone, the workers race to bind the procedure.)
TEST_F(PainterTest, WorkersRenderTheirEntriesAtOnce) {
  vltest::standInHost host;
  fs::copy_file(fs::path(VL_RUN_DIR) / "SETUPKIT.VMX", host.folder() / "SETUPKIT.VMX");
  fs::path library = dir / "Red.slb";
  slidetest::writeFile(library, slidetest::library({{"RED", SlideBytes{slidetest::header(100, 100)}
                                                                    .color(1)
                                                                    .fillMarker()
                                                                    .fillVertex(0, 0)
                                                                    .fillVertex(100, 0)
                                                                    .fillVertex(100, 100)
                                                                    .fillVertex(0, 100)
                                                                    .fillMarker()
                                                                    .end()
                                                                    .bytes}}));
  constexpr int kEntries = 12;
  vlAdeskSLD::Cache cache;
  vlImageMenuItem item{"Red", "", library.string(), "red"};
  vlAdeskSLD_GR_GDI painters[kEntries];
  Cell cells[kEntries];
  GR_GDI_Job jobs[kEntries];
  for (int i = 0; i < kEntries; ++i) {
    painters[i].setSupersampling(4);
    ASSERT_TRUE(painters[i].prepare(40, 30));
    jobs[i].setPriority(kEntries - i);
    jobs[i].painter = &painters[i];
    jobs[i].cache = &cache;
    jobs[i].item = &item;
    jobs[i].window = cells[i].window.m_hWnd;
  }
  {
    vlJobScheduler scheduler(4);
    ASSERT_TRUE(scheduler.isThreaded());
    for (GR_GDI_Job& job : jobs) ASSERT_TRUE(scheduler.addJob(&job));
    ASSERT_TRUE(vl::platform::waitForBackgroundIdle(10000));
    scheduler.cancelAll();
  }
  for (int i = 0; i < kEntries; ++i) {
    EXPECT_TRUE(cells[i].posted()) << i;
    ASSERT_TRUE(painters[i].isReady()) << i;
    EXPECT_EQ(picture(painters[i]).at(20, 15), kRed) << i;
  }
}

}  // namespace
