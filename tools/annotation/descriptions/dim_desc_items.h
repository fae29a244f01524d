// The routes of a dimension description: each selected pipe route with its
// curve, its data, where the description line crosses it and the texts its
// KVZ_DATA XData gives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGePoint2d.h"
#include "kvzdesc/description_entries.h"
#include "resbuf/resbuf16.h"
#include "shared/rb/rb_container.h"
#include "table/export2d.h"

// How the rows of an electrical route's table become texts (KVZ.INI [DESC]
// ONLY_NUMBER; MASK_EPIPE for mode 4, with line feeds for its backslashes).
struct dimDescTextMode {
  int onlyNumber = 0;
  std::string mask = "#E2";
  // The row formatter of KVZ_INFO.VMX for mode 4; null: mode 4 reads as
  // mode 0.
  kvzinfo::FormatItemDescProc formatRow = nullptr;
};

struct dimDescItem {
  std::unique_ptr<GcGeCompositeCurve2d> curve;  // the route, world coordinates
  T_rb_container data;                          // the route's entity data
  GcGePoint2d crossing;
  bool crossed = false;
  std::vector<std::string> texts;       // description texts
  std::vector<std::string> underlines;  // underline texts
  char letter = 0;                      // E, T, V, Z; 0: no description
};

// Reads the item's letter and texts from its data's KVZ_DATA XData (the
// lists emptied and the letter 0 first). The property names of the
// professions come through the table.
void readDimDescTexts(dimDescItem& item, const dimDescTextMode& mode, const Export2D* table);

// The text of one table row by the mode (strings at positions 2, 3, 4 and
// 6; a missing one reads as empty). Mode 4 asks the formatter with the
// row's first 20 strings, and reads as mode 0 without one.
std::string dimDescRowText(const std::vector<const char*>& row, const dimDescTextMode& mode,
                           const resbuf_16* entity);

class dimDescItemList {
 public:
  // Every entity of the selection buffer that gives a composite curve (a
  // lightweight polyline), in buffer order, with its texts. The count.
  int collect(const Export2D* table, const dimDescTextMode& mode);

  std::vector<dimDescItem> items;
  // The distinct letters of the items (0 included) in order of first
  // appearance.
  std::string letters() const;
};
