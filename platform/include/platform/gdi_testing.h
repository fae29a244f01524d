// What tests and the headless host see of the graphics stand-in
// (platform/gdi.h): the record of drawing calls, injected failures, the
// pixels of bitmaps and window surfaces, PNG files of them and a tolerant
// comparison.
//
// Tests probe pixels at points they work out, not golden images; a PNG
// written here is read back by a standard library (PIL) where a test wants
// an independent check.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi.h"

namespace vl::gdi {

// One drawing call. Shape calls count the points handed in and the parts
// (polylines or polygons); text calls keep their text (UTF-16; narrow text
// converted from code page 1250), reference point, font height and
// escapement, the DC's alignment and text colour and the options.
struct CallRecord {
  std::string name;  // "Polyline", "PolyPolyline", "Polygon", "TextOutA", "ExtTextOutA", "BitBlt", ...
  HDC dc = nullptr;
  int points = 0;
  int parts = 0;
  bool succeeded = true;
  std::u16string text;
  POINT at{0, 0};
  int height = 0;
  int escapement = 0;
  UINT align = 0;
  COLORREF color = 0;
  UINT options = 0;
  std::u16string face;
};

// Records every drawing call while it lives (several recorders each see
// all calls). Thread-safe.
class CallRecorder {
 public:
  CallRecorder();
  ~CallRecorder();
  CallRecorder(const CallRecorder&) = delete;
  CallRecorder& operator=(const CallRecorder&) = delete;

  std::vector<CallRecord> calls() const;
  // The calls of that name.
  std::vector<CallRecord> calls(const std::string& name) const;
  int count(const std::string& name) const;
  // The text calls (TextOutA/W, ExtTextOutA/W, DrawTextA/W) in order.
  std::vector<CallRecord> texts() const;
  void clear();

  struct Impl;

 private:
  Impl* impl_;
};

// The calls a test can make fail.
enum class Failing {
  createPen,      // CreatePen, CreatePenIndirect, ExtCreatePen
  createBrush,    // CreateSolidBrush, CreateHatchBrush, CreateBrushIndirect, CreatePatternBrush
  createFont,     // CreateFontA/W, CreateFontIndirectA/W
  createBitmap,   // CreateCompatibleBitmap, CreateBitmap, CreateDIBSection
  createDC,       // CreateCompatibleDC
  polyline,       // Polyline, PolyPolyline, PolylineTo, LineTo
  polygon,        // Polygon, PolyPolygon
  blit,           // BitBlt, StretchBlt, PatBlt
};

// While it lives, the calls of the kind fail (null or FALSE, drawing
// nothing) after `skip` successful ones, `count` times (-1: every time).
class FailureInjection {
 public:
  FailureInjection(Failing call, int skip = 0, int count = -1);
  ~FailureInjection();
  FailureInjection(const FailureInjection&) = delete;
  FailureInjection& operator=(const FailureInjection&) = delete;
  // How many calls it made fail.
  int failed() const;

  struct Impl;

 private:
  Impl* impl_;
};

// A copy of a raster: colours as COLORREF (0x00BBGGRR), rows top down.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  COLORREF at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// The bitmap's pixels; empty for a handle that is no bitmap.
Image snapshot(HBITMAP bitmap);
// The pixels a DC draws on: a memory DC's bitmap, a window DC's surface.
Image snapshot(HDC dc);
// A window's surface with the surfaces of its visible children drawn over
// it at their places, as the screen would show it; empty for no window.
Image snapshotWindow(HWND window);

// An RGB PNG (8 bits a channel) through libpng; false when the image is
// empty or the file cannot be written.
bool writePng(const Image& image, const std::string& path);
bool writePng(HBITMAP bitmap, const std::string& path);

struct Difference {
  bool sameSize = true;
  int differing = 0;     // pixels whose channels differ by more than the tolerance
  int largestDelta = 0;  // the largest channel difference seen
  POINT first{-1, -1};   // the first differing pixel (rows top down)
};
// Compares two images channel by channel.
Difference compare(const Image& a, const Image& b, int tolerance = 0);

// Changes what GetDeviceCaps answers for one index of the DC (NUMBRUSHES,
// RASTERCAPS, ...); false for a bad DC.
bool setDeviceCaps(HDC dc, int index, int value);

// Live objects of the table (pens, brushes, fonts, bitmaps, regions and
// DCs made by the callers, stock objects left out): for leak checks.
int liveObjectCount();
int liveObjectCount(DWORD objectType);

}  // namespace vl::gdi
