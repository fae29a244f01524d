#include "shared/controls/bitmap_combo.h"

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
