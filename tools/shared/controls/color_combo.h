// A combo box of colour indexes 0 to 256: ByBlock (0), the named colours
// 1 to 7, any other index shown as its number, and ByLayer (256) when shown.
// Each entry's item data is its index.
#pragma once

#include "platform/afx/afx.h"

class colorCombo : public CComboBox {
 public:
  static constexpr int byBlock = 0;
  static constexpr int byLayer = 256;

  void showByLayer(bool show);
  void setByLayerText(const char* text);
  // Fills the standard entries (again); keeps the chosen colour.
  void fill();
  // Selects the index (adding an entry for an index without one); false
  // for an index outside 0..256 or ByLayer while it is not shown.
  bool setColor(int index);
  bool selectColor(int index) { return setColor(index); }
  // The chosen index, ByLayer when nothing is chosen.
  int getColor() const;
  bool getColorValue(int* out) const {
    if (out) *out = getColor();
    return true;
  }
  CString getColorText() const;
  static CString colorName(int index, const CString& byLayerText);

 private:
  bool showByLayer_ = true;
  CString byLayerText_ = "DleHladiny";
  int remembered_ = byLayer;
};

// The combo of dimension arrow-head names (filled by its owner). A name is
// chosen without regard to case; one chosen before the box has a window
// or entries is remembered and chosen again by reselect.
class arrowCombo : public CComboBox {
 public:
  bool selectArrow(const char* name);
  bool getArrowName(CString& out) const;
  bool getArrowName(CString* out) const { return out && getArrowName(*out); }
  bool reselect();

 private:
  CString remembered_;
};
