// What the scene tests share: a memory DC with a bitmap to paint into, a
// scene rendered to its end, the platform's test clock for a scope, and
// pictures read back by PIL.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "platform/gdi_testing.h"
#include "platform/threads.h"
#include "shared/preview/preview_scene.h"
#include "testsupport/python_script.h"

namespace previewtest {

// A memory DC with a bitmap of the size selected.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  vl::gdi::Image image() const { return vl::gdi::snapshot(bitmap_); }
  box2d viewport() const { return box2d(GcGePoint2d(0, 0), GcGePoint2d(width_, height_)); }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// Paints the scene into the canvas until the picture is complete; answers
// the number of calls it took (0 when it never completed).
inline int paintToEnd(previewScene& scene, Canvas& canvas, int maxCalls = 1000) {
  scene.attachDC(canvas.dc());
  int calls = 0;
  bool complete = false;
  while (!complete && calls < maxCalls) {
    complete = scene.paint();
    ++calls;
  }
  scene.attachDC(nullptr);
  return complete ? calls : 0;
}

// The platform's test clock for a scope; each counter reading moves it on
// by `perRead` microseconds.
class TestClockScope {
 public:
  explicit TestClockScope(long long perRead = 0) {
    vl::platform::TestClock clock;
    clock.advancePerRead = perRead;
    vl::platform::setTestClock(&clock);
  }
  ~TestClockScope() { vl::platform::setTestClock(nullptr); }
  TestClockScope(const TestClockScope&) = delete;
  TestClockScope& operator=(const TestClockScope&) = delete;
};

inline GcGePoint2d P(double x, double y) { return GcGePoint2d(x, y); }

// A closed square outline as a composite of four segments.
inline GcGeCompositeCurve2d* square(double x0, double y0, double x1, double y1) {
  auto* loop = new GcGeCompositeCurve2d;
  loop->append(new GcGeLineSeg2d(P(x0, y0), P(x1, y0)));
  loop->append(new GcGeLineSeg2d(P(x1, y0), P(x1, y1)));
  loop->append(new GcGeLineSeg2d(P(x1, y1), P(x0, y1)));
  loop->append(new GcGeLineSeg2d(P(x0, y1), P(x0, y0)));
  return loop;
}

// A temporary folder for a test's files, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "vlpreview-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The pixels at the points of a PNG file as PIL reads them: one "r g b"
// triple a point, in order; empty when PIL is missing or the file does
// not read.
inline std::vector<COLORREF> pilPixels(const std::string& folder, const std::string& png,
                                       const std::vector<POINT>& points) {
  std::ostringstream list;
  for (const POINT& p : points) list << p.x << "," << p.y << " ";
  static const char* script = R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
for item in sys.argv[2].split():
    x, y = (int(v) for v in item.split(","))
    r, g, b = image.getpixel((x, y))
    print(r, g, b)
)";
  vl::testing::CommandRun run = vl::testing::runPython(folder, script, {png, list.str()}, false);
  std::vector<COLORREF> out;
  if (run.exitCode != 0) return out;
  std::istringstream lines(run.output);
  int r, g, b;
  while (lines >> r >> g >> b) out.push_back(RGB(BYTE(r), BYTE(g), BYTE(b)));
  return out;
}

}  // namespace previewtest
