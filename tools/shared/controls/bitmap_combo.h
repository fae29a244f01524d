// The combo box of hatch-pattern pictures.
//
// hatchPatternBuffer keeps the patterns of the host's catalogue that the
// box offers (name and pattern file of each record); init takes the
// catalogue's records as they come from the function table, whatever their
// full layout (only their name and file fields are read).
//
// CBitmapCombo: one entry per picture (addItem) or per pattern of its
// buffer (fillFromPatterns), each drawn at a scale and an angle; headless
// the pictures are kept, not drawn. resetScale gives scale 50 and angle 0.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/afx.h"

class hatchPatternBuffer {
 public:
  struct pattern {
    std::string name;
    std::string file;
  };

  template <class Record>
  void init(const Record* records, int count) {
    patterns_.clear();
    for (int i = 0; records && i < count; ++i)
      patterns_.push_back({records[i].name ? records[i].name : "", records[i].file ? records[i].file : ""});
  }
  int count() const { return int(patterns_.size()); }
  const pattern* at(int index) const {
    return index >= 0 && index < count() ? &patterns_[std::size_t(index)] : nullptr;
  }
  // The pattern by name (any case) and, when given, its file; -1 when none.
  int find(const char* name, const char* file = nullptr) const;

 private:
  std::vector<pattern> patterns_;
};

class CBitmapCombo : public CComboBox {
 public:
  static constexpr double defaultScale = 50;

  explicit CBitmapCombo(CWnd* owner = nullptr) : owner_(owner) {}

  hatchPatternBuffer& patterns() { return patterns_; }
  // An entry with the picture (flags are kept for the callers' form);
  // answers its index.
  int addItem(HBITMAP bitmap, int flags = 0);
  // One entry per pattern of the buffer, named by the pattern.
  void fillFromPatterns();
  // The scale and angle (degrees) of the chosen entry, or of every entry;
  // automatic lets the picture fit its pattern to the entry instead.
  void setScale(double scale, double angle, bool all, bool automatic);
  void resetScale(bool automatic) { setScale(defaultScale, 0, true, automatic); }

  int itemCount() const { return int(items_.size()); }
  double scaleOf(int index) const;
  double angleOf(int index) const;
  bool isAutomatic(int index) const;
  HBITMAP bitmapOf(int index) const;
  CWnd* owner() const { return owner_; }

 private:
  struct item {
    HBITMAP bitmap;
    int pattern;  // -1 for a picture alone
    double scale = defaultScale;
    double angle = 0;
    bool automatic = false;
  };
  int addEntry(item entry, const char* text);

  CWnd* owner_;
  hatchPatternBuffer patterns_;
  std::vector<item> items_;
};
