#include "piping/partdb/lin_element_table.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/vmx_app.h"
#include "piping/partdb/profile_section.h"
#include "platform/profile.h"

namespace {

constexpr char kMissing[] = "##";
constexpr DWORD kValueSize = 1024;

// The keys of one section (profileSection), a value of "##" missing.
class sectionKeys {
 public:
  sectionKeys(const char* section, const char* file) : section_(section, file, kValueSize) {}

  // False when the key is absent or "##".
  bool find(const char* key, CString& value) const {
    std::string text;
    if (!section_.find(key, text) || text == kMissing)
      return false;
    value = text.c_str();
    return true;
  }

 private:
  profileSection section_;
};

// Reads the keys format % 0, 1, ... until `misses` keys in a row are
// missing, handing each present one to `take` with its number.
template <class Take>
void readKeys(const sectionKeys& keys, const char* format, int misses, Take take) {
  char key[32];
  int missed = 0;
  for (unsigned n = 0; missed < misses; ++n) {
    std::snprintf(key, sizeof key, format, n);
    CString value;
    if (!keys.find(key, value)) {
      ++missed;
      continue;
    }
    missed = 0;
    take(n, value);
  }
}

bool equalNoCase(const CString& a, const char* b) { return b && a.CompareNoCase(b) == 0; }

}  // namespace

void splitText(const char* text, CStringArray& pieces, char separator) {
  const char* piece = text ? text : "";
  for (;;) {
    const char* end = std::strchr(piece, separator);
    if (!end || !separator) {
      pieces.Add(CString(piece));
      return;
    }
    pieces.Add(CString(piece, int(end - piece)));
    piece = end + 1;
  }
}

void linElementTable::clear() {
  letter_ = 0;
  rows_.RemoveAll();
  units_.RemoveAll();
  materials_.RemoveAll();
  fileName_.Empty();
}

bool linElementTable::read(char letter, const char* fileName) {
  clear();
  letter_ = letter;
  fileName_ = fileName ? CString(fileName) : CVMXApp::getUserFile("DAT\\KVZ_LIN.DAT");
  if (fileName_.IsEmpty())
    return true;  // no data root: nothing to read
  char section[16];
  std::snprintf(section, sizeof section, "MODULE_%c", letter);
  sectionKeys keys(section, fileName_);

  readKeys(keys, "%u", 11, [this](unsigned n, const CString& value) {
    while (rows_.GetSize() <= INT_PTR(n)) {
      elementRow gap;
      gap.number = std::uint32_t(rows_.GetSize());
      rows_.Add(gap);
    }
    CStringArray pieces;
    splitText(value, pieces, ';');
    elementRow& row = rows_.ElementAt(INT_PTR(n));
    for (int i = 0; i < 5; ++i)
      row.texts[i] = i < pieces.GetSize() ? pieces[i] : CString();
    row.number = n;
  });
  readKeys(keys, "MJ%u", 11, [this](unsigned n, const CString& value) {
    if (units_.GetSize() <= INT_PTR(n))
      units_.SetSize(INT_PTR(n) + 1);
    units_.ElementAt(INT_PTR(n)).name = value;
  });
  readKeys(keys, "MAT%u", 21, [this](unsigned, const CString& value) { materials_.Add(value); });
  readKeys(keys, "DIM%u", 11, [this](unsigned, const CString& value) {
    CStringArray pieces;
    splitText(value, pieces, ';');
    for (INT_PTR i = 0; i < units_.GetSize() && i < pieces.GetSize(); ++i)
      if (!pieces[i].IsEmpty())
        units_.ElementAt(i).dimensions.Add(pieces[i]);
  });
  return true;
}

bool linElementTable::swapRows(int row, bool withNext) {
  int other = withNext ? row + 1 : row - 1;
  if (row < 0 || other < 0 || row >= getRowCount() || other >= getRowCount())
    return false;
  if (fileName_.IsEmpty())
    return false;
  char section[16], key[16], otherKey[16];
  std::snprintf(section, sizeof section, "MODULE_%c", letter_);
  std::snprintf(key, sizeof key, "%u", unsigned(rows_[row].number));
  std::snprintf(otherKey, sizeof otherKey, "%u", unsigned(rows_[other].number));
  char value[kValueSize], otherValue[kValueSize];
  GetPrivateProfileStringA(section, key, kMissing, value, kValueSize, fileName_);
  GetPrivateProfileStringA(section, otherKey, kMissing, otherValue, kValueSize, fileName_);
  if (!WritePrivateProfileStringA(section, key, otherValue, fileName_))
    return false;
  if (!WritePrivateProfileStringA(section, otherKey, value, fileName_)) {
    WritePrivateProfileStringA(section, key, value, fileName_);  // as it was
    return false;
  }
  std::swap(rows_.ElementAt(row).texts, rows_.ElementAt(other).texts);
  return true;
}

int linElementTable::findRow(const char* text) const {
  for (int i = 0; i < getRowCount(); ++i)
    if (equalNoCase(rows_[i].texts[1], text))
      return i;
  return -1;
}

void linElementTable::getUnitNames(CStringArray& names) const {
  names.RemoveAll();
  for (const unit& u : units_)
    names.Add(u.name);
}

int linElementTable::findUnit(const char* name) const {
  for (int i = 0; i < getUnitCount(); ++i)
    if (equalNoCase(units_[i].name, name))
      return i;
  return -1;
}
