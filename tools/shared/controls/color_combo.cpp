#include "shared/controls/color_combo.h"

#include "platform/text.h"


namespace {

const char* const namedColors[] = {"červená", "žlutá", "zelená", "azurová", "modrá", "purpurová", "bílá"};

}  // namespace

CString colorCombo::colorName(int index, const CString& byLayerText) {
  if (index == byBlock) return CString("DleBloku");
  if (index == byLayer) return byLayerText;
  if (index >= 1 && index <= 7) {
    CString name;
    name.Format("%d - %s", index, vl::text::utf8ToCp1250(namedColors[index - 1]).c_str());
    return name;
  }
  CString name;
  name.Format("%d", index);
  return name;
}

void colorCombo::showByLayer(bool show) {
  showByLayer_ = show;
  if (!show && remembered_ == byLayer) remembered_ = 7;
  fill();
}

void colorCombo::setByLayerText(const char* text) {
  byLayerText_ = text ? text : "";
  fill();
}

void colorCombo::fill() {
  if (!m_hWnd) return;
  int chosen = GetCurSel() >= 0 ? int(GetItemData(GetCurSel())) : remembered_;
  ResetContent();
  auto add = [&](int index) { SetItemData(AddString(colorName(index, byLayerText_)), DWORD_PTR(index)); };
  if (showByLayer_) add(byLayer);
  add(byBlock);
  for (int index = 1; index <= 7; ++index) add(index);
  setColor(chosen);
}

bool colorCombo::setColor(int index) {
  if (index < 0 || index > 256 || (index == byLayer && !showByLayer_)) return false;
  remembered_ = index;
  if (!m_hWnd) return true;
  if (GetCount() == 0) {
    fill();
    return true;
  }
  for (int entry = 0; entry < GetCount(); ++entry) {
    if (int(GetItemData(entry)) == index) {
      SetCurSel(entry);
      return true;
    }
  }
  int entry = AddString(colorName(index, byLayerText_));
  SetItemData(entry, DWORD_PTR(index));
  SetCurSel(entry);
  return true;
}

int colorCombo::getColor() const {
  if (!m_hWnd || GetCurSel() < 0) return remembered_;
  return int(GetItemData(GetCurSel()));
}

CString colorCombo::getColorText() const { return colorName(getColor(), byLayerText_); }

bool arrowCombo::selectArrow(const char* name) {
  remembered_ = name ? name : "";
  return reselect();
}

bool arrowCombo::reselect() {
  if (!m_hWnd) return false;
  int entry = FindStringExact(-1, remembered_);
  SetCurSel(entry);
  return entry >= 0;
}

bool arrowCombo::getArrowName(CString& out) const {
  if (m_hWnd && GetCurSel() >= 0) {
    GetLBText(GetCurSel(), out);
    return true;
  }
  if (remembered_.IsEmpty()) return false;
  out = remembered_;
  return true;
}
