// A memory DC with a bitmap of its own for the graphics tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "platform/gdi_testing.h"

namespace vl::testing {

class MemoryDc {
 public:
  MemoryDc(int width, int height, COLORREF fill = RGB(255, 255, 255)) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  ~MemoryDc() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  operator HDC() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  vl::gdi::Image image() const { return vl::gdi::snapshot(bitmap_); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// The pixels of a row or column that hold a colour, as a string of '#' and '.'.
inline std::string row(HDC dc, int y, int from, int to, COLORREF ink) {
  std::string s;
  for (int x = from; x < to; ++x) s += GetPixel(dc, x, y) == ink ? '#' : '.';
  return s;
}
inline std::string column(HDC dc, int x, int from, int to, COLORREF ink) {
  std::string s;
  for (int y = from; y < to; ++y) s += GetPixel(dc, x, y) == ink ? '#' : '.';
  return s;
}

}  // namespace vl::testing
