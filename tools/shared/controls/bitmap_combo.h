// The combo box of hatch-pattern pictures.
//
// hatchPatternBuffer keeps the patterns of the host's catalogue that the
// box offers (name and pattern file of each record, and the definition
// lines when the records carry them); init takes the catalogue's records as
// they come from the function table, whatever their full layout.
//
// CBitmapCombo: one entry per picture (addItem) or per pattern of its
// buffer (fillFromPatterns), each drawn at a scale and an angle. Made
// owner-drawn (CBS_OWNERDRAWFIXED) it draws its entries: a picture
// stretched into the entry, a pattern as a swatch of its lines (SOLID
// filled) beside its name. A pattern unit is 400 / scale pixels (8 at the
// default scale 50); an automatic entry fits the pattern's widest line
// spacing to a third of the entry's height instead. resetScale gives scale
// 50 and angle 0.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/afx/afx.h"

class hatchPatternBuffer {
 public:
  // One definition line of a pattern file: angle in degrees, origin, the
  // offset to the next line in the line's own frame, dashes (positive
  // drawn, negative gaps, 0 dots).
  struct family {
    double angle = 0, xOrigin = 0, yOrigin = 0, xOffset = 0, yOffset = 0;
    std::vector<double> dashes;
  };
  struct pattern {
    std::string name;
    std::string file;
    std::vector<family> lines;
  };

  template <class Record>
  void init(const Record* records, int count) {
    patterns_.clear();
    for (int i = 0; records && i < count; ++i) {
      pattern p{records[i].name ? records[i].name : "", records[i].file ? records[i].file : "", {}};
      if constexpr (requires { records[i].lines[0]->xOffset; records[i].lineCount; }) {
        for (int k = 0; records[i].lines && k < records[i].lineCount; ++k) {
          const auto* line = records[i].lines[k];
          if (!line) continue;
          family f{line->angle, line->xOrigin, line->yOrigin, line->xOffset, line->yOffset, {}};
          const double* dashes = reinterpret_cast<const double*>(line + 1);
          f.dashes.assign(dashes, dashes + std::max(0, line->dashCount));
          p.lines.push_back(std::move(f));
        }
      }
      patterns_.push_back(std::move(p));
    }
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

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;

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
