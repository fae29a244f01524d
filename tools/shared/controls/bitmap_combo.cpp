#include "shared/controls/bitmap_combo.h"

#include <cmath>

int hatchPatternBuffer::find(const char* name, const char* file) const {
  if (!name) return -1;
  for (int i = 0; i < count(); ++i) {
    const pattern& each = patterns_[std::size_t(i)];
    if (CStringA(each.name.c_str()).CompareNoCase(name) != 0) continue;
    if (file && CStringA(each.file.c_str()).CompareNoCase(file) != 0) continue;
    return i;
  }
  return -1;
}

int CBitmapCombo::addEntry(item entry, const char* text) {
  items_.push_back(entry);
  int index = int(items_.size()) - 1;
  if (m_hWnd) {
    int row = AddString(text ? text : "");
    SetItemData(row, DWORD_PTR(index));
  }
  return index;
}

int CBitmapCombo::addItem(HBITMAP bitmap, int) { return addEntry({bitmap, -1}, ""); }

void CBitmapCombo::fillFromPatterns() {
  items_.clear();
  if (m_hWnd) ResetContent();
  for (int i = 0; i < patterns_.count(); ++i) addEntry({nullptr, i}, patterns_.at(i)->name.c_str());
}

void CBitmapCombo::setScale(double scale, double angle, bool all, bool automatic) {
  int chosen = m_hWnd && GetCurSel() >= 0 ? int(GetItemData(GetCurSel())) : -1;
  for (int i = 0; i < itemCount(); ++i) {
    if (!all && i != chosen) continue;
    items_[std::size_t(i)].scale = scale;
    items_[std::size_t(i)].angle = angle;
    items_[std::size_t(i)].automatic = automatic;
  }
  if (m_hWnd) Invalidate();
}

double CBitmapCombo::scaleOf(int index) const {
  return index >= 0 && index < itemCount() ? items_[std::size_t(index)].scale : 0;
}
double CBitmapCombo::angleOf(int index) const {
  return index >= 0 && index < itemCount() ? items_[std::size_t(index)].angle : 0;
}
bool CBitmapCombo::isAutomatic(int index) const {
  return index >= 0 && index < itemCount() && items_[std::size_t(index)].automatic;
}
HBITMAP CBitmapCombo::bitmapOf(int index) const {
  return index >= 0 && index < itemCount() ? items_[std::size_t(index)].bitmap : nullptr;
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// The lines of one family over the rectangle, the pattern turned by `turn`
// degrees and `unit` pixels a pattern unit, about the rectangle's centre.
void drawFamily(HDC dc, const RECT& r, const hatchPatternBuffer::family& f, double unit, double turn) {
  double a = (f.angle + turn) * kPi / 180;
  double ux = std::cos(a), uy = -std::sin(a);  // along the line (device y points down)
  double nx = -uy, ny = ux;                     // across it
  double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  double ox = cx + f.xOrigin * unit, oy = cy - f.yOrigin * unit;
  // The offset to the next line, in the line's frame.
  double sx = (f.xOffset * ux + f.yOffset * nx) * unit, sy = (f.xOffset * uy + f.yOffset * ny) * unit;
  double across = sx * nx + sy * ny;  // the spacing of the lines
  if (std::fabs(across) < 0.5) return;
  double reach = std::hypot(r.right - r.left, r.bottom - r.top);
  int first = int(std::floor(-reach / std::fabs(across))) - 1, last = -first;
  double period = 0;
  for (double d : f.dashes) period += std::fabs(d) * unit;
  for (int k = first; k <= last; ++k) {
    double bx = ox + k * sx, by = oy + k * sy;
    // The part of the line near the rectangle: parameters -reach .. reach from the centre's foot.
    double foot = (cx - bx) * ux + (cy - by) * uy;
    double t0 = foot - reach, t1 = foot + reach;
    if (f.dashes.empty() || period <= 0) {
      MoveToEx(dc, int(std::lround(bx + ux * t0)), int(std::lround(by + uy * t0)), nullptr);
      LineTo(dc, int(std::lround(bx + ux * t1)), int(std::lround(by + uy * t1)));
      continue;
    }
    // The dashes repeat from the line's own origin.
    double t = t0 - std::fmod(t0, period) - (t0 < 0 ? period : 0);
    for (int guard = 0; t < t1 && guard < 2000; ++guard)
      for (double d : f.dashes) {
        double length = std::fabs(d) * unit;
        if (d >= 0) {
          double end = t + std::max(length, 1.0);
          MoveToEx(dc, int(std::lround(bx + ux * t)), int(std::lround(by + uy * t)), nullptr);
          LineTo(dc, int(std::lround(bx + ux * end)), int(std::lround(by + uy * end)));
        }
        t += length;
      }
  }
}

}  // namespace

void CBitmapCombo::MeasureItem(LPMEASUREITEMSTRUCT item) { item->itemHeight = 20; }

void CBitmapCombo::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC& dc = *CDC::FromHandle(item->hDC);
  RECT r = item->rcItem;
  bool selected = (item->itemState & ODS_SELECTED) != 0;
  dc.FillRect(&r, CBrush::FromHandle(GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
  int index = int(item->itemID) >= 0 && int(item->itemID) < GetCount() ? int(GetItemData(int(item->itemID))) : -1;
  if (index < 0 || index >= itemCount()) return;
  const auto& entry = items_[std::size_t(index)];
  // The swatch: the entry's left part, three heights wide (all of it for a picture).
  RECT swatch{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  const hatchPatternBuffer::pattern* p = patterns_.at(entry.pattern);
  if (p) swatch.right = std::min<LONG>(swatch.right, swatch.left + 3 * (swatch.bottom - swatch.top));
  dc.FillRect(&swatch, CBrush::FromHandle(GetSysColorBrush(COLOR_WINDOW)));
  if (entry.bitmap) {
    BITMAP info{};
    if (GetObjectA(entry.bitmap, sizeof info, &info) && info.bmWidth > 0) {
      CDC source;
      source.CreateCompatibleDC(&dc);
      HGDIOBJ old = source.SelectObject(HGDIOBJ(entry.bitmap));
      int mode = dc.SetStretchBltMode(HALFTONE);
      dc.StretchBlt(swatch.left, swatch.top, swatch.right - swatch.left, swatch.bottom - swatch.top, &source, 0, 0,
                    info.bmWidth, info.bmHeight, SRCCOPY);
      dc.SetStretchBltMode(mode);
      source.SelectObject(old);
    }
  } else if (p) {
    int saved = dc.SaveDC();
    dc.IntersectClipRect(&swatch);
    CPen ink(PS_SOLID, 0, GetSysColor(COLOR_WINDOWTEXT));
    dc.SelectObject(&ink);
    if (CStringA(p->name.c_str()).CompareNoCase("SOLID") == 0) {
      CBrush fill(GetSysColor(COLOR_WINDOWTEXT));
      dc.FillRect(&swatch, &fill);
    } else {
      double widest = 0;
      for (const auto& f : p->lines) widest = std::max(widest, std::hypot(f.xOffset, f.yOffset));
      double unit = entry.automatic && widest > 0 ? (swatch.bottom - swatch.top) / 3.0 / widest
                                                 : 400.0 / std::max(1e-6, entry.scale);
      for (const auto& f : p->lines) drawFamily(dc, swatch, f, unit, entry.angle);
    }
    dc.RestoreDC(saved);
    RECT label{swatch.right + 4, r.top, r.right, r.bottom};
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc.DrawText(p->name.c_str(), -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc.FrameRect(&swatch, CBrush::FromHandle(GetSysColorBrush(COLOR_BTNSHADOW)));
}
