// The linear elements of one profession: the section "MODULE_<letter>" of
// the settings file KVZ_LIN.DAT (by default "DAT\KVZ_LIN.DAT" under the
// user data root) in memory.
//
//   "%u"     an element row: up to five texts separated by ";"
//   "MJ%u"   a unit name
//   "MAT%u"  a material name
//   "DIM%u"  a line of dimensions, the i-th text (separated by ";")
//            belonging to unit i; an empty text means none for that unit
//
// A key that is absent, or whose value is exactly "##", counts as missing.
#pragma once

#include <cstdint>

#include "platform/afx/collections.h"
#include "platform/afx/cstring.h"

class linElementTable {
 public:
  struct elementRow {
    CString texts[5];          // the second is the row's name
    std::uint32_t number = 0;  // its key
  };
  struct unit {
    CString name;
    CStringArray dimensions;
  };

  // Letter 0, no rows, units or materials.
  void clear();
  // Clears the table, stores the letter and reads its section from the
  // file (null: the default file); the file is remembered for swapRows.
  // Rows and units are read until 11 keys in a row are missing, materials
  // until 21, dimension lines until 11. A row between present keys is empty
  // and takes its index as its number. True.
  bool read(char letter, const char* fileName);
  // Exchanges a row with the next one (withNext; rows 0 to count - 2) or
  // the previous one (rows 1 to count - 1): in the file that was read the
  // values of the two rows' keys are exchanged (a missing one as "##"), in
  // memory the rows' texts, each row keeping its number. False with nothing
  // changed outside those ranges, or when the file cannot be written.
  bool swapRows(int row, bool withNext);
  // The first row whose name (second text) equals the text without regard
  // to case, or -1.
  int findRow(const char* text) const;
  // Empties the array, then appends every unit's name in order.
  void getUnitNames(CStringArray& names) const;
  // The first unit of that name without regard to case, or -1.
  int findUnit(const char* name) const;

  char getLetter() const { return letter_; }
  const CString& getFileName() const { return fileName_; }
  int getRowCount() const { return int(rows_.GetSize()); }
  const elementRow& getRow(int index) const { return rows_.GetAt(index); }
  int getUnitCount() const { return int(units_.GetSize()); }
  const unit& getUnit(int index) const { return units_.GetAt(index); }
  const CStringArray& getMaterials() const { return materials_; }

 private:
  char letter_ = 0;
  CArray<elementRow> rows_;
  CArray<unit> units_;
  CStringArray materials_;
  CString fileName_;
};

// Appends the pieces of the text between separators in order, then the
// piece after the last one; empty pieces are kept (a text without the
// separator, or an empty or null text, gives one piece).
void splitText(const char* text, CStringArray& pieces, char separator);
