#include "annotation/descriptions/dim_desc_items.h"

#include <cctype>
#include <cstdint>

#include "piping/partdb/kvz_xdata.h"
#include "piping/partdb/profession_db.h"
#include "shared/entities/ascii_case.h"
#include "shared/entities/ent_readers.h"
#include "table/export2d_calls.h"

namespace {

constexpr short kAppName = 1001;
constexpr short kText = 1000;
constexpr int kDescriptionProperty = 3;
constexpr char kUnderlineKey[] = "_UNDERLINE_DESC";
constexpr int kFormatterFields = 20;

bool isText(const resbuf_16* node) { return node && node->restype == kText; }

const char* textOf(const resbuf_16* node) {
  return node->resval.rstring ? node->resval.rstring : "";
}

// The id node of the chain's KVZ_DATA XData, or null.
const resbuf_16* kvzDataId(const resbuf_16* chain) {
  for (const resbuf_16* node = chain; node; node = node->rbnext)
    if (node->restype == kAppName && node->resval.rstring &&
        equalsNoCase(node->resval.rstring, kKvzDataApp))
      return isText(node->rbnext) ? node->rbnext : nullptr;
  return nullptr;
}

// A decimal count at the text, with its end; false without a digit or when
// it passes 32 bits.
bool readCount(const char*& text, std::uint32_t& value) {
  if (*text < '0' || *text > '9')
    return false;
  std::uint64_t number = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    number = number * 10 + std::uint64_t(*text - '0');
    if (number > UINT32_MAX)
      return false;
  }
  value = std::uint32_t(number);
  return true;
}

// The rows and strings per row of an id "E@<n>x<m>"; false without them.
bool tableSize(const char* id, std::uint32_t& rows, std::uint32_t& columns) {
  const char* text = id + 2;
  if (!readCount(text, rows) || *text != 'x')
    return false;
  ++text;
  return readCount(text, columns);
}

const char* field(const std::vector<const char*>& row, std::size_t i) {
  return i < row.size() && row[i] ? row[i] : "";
}

// The rows of an electrical route's table: texts from the mode, underlines
// from position 9. A row short of strings, or a table without rows of
// strings, gives no description.
void readTable(dimDescItem& item, const resbuf_16* id, const dimDescTextMode& mode) {
  std::uint32_t rows = 0, columns = 0;
  if (!tableSize(textOf(id), rows, columns) || (rows > 0 && columns == 0))
    return;
  item.letter = 'E';
  const resbuf_16* node = id->rbnext;
  std::vector<const char*> row;
  for (std::uint32_t r = 0; r < rows; ++r) {
    row.clear();
    for (std::uint32_t c = 0; c < columns; ++c, node = node->rbnext) {
      if (!isText(node)) {
        item.texts.clear();
        item.underlines.clear();
        item.letter = 0;
        return;
      }
      row.push_back(textOf(node));
    }
    item.texts.push_back(dimDescRowText(row, mode, item.data.head()));
    if (row.size() > 9)
      item.underlines.push_back(row[9]);
    if (item.underlines.size() < item.texts.size())
      item.underlines.emplace_back();
  }
}

}  // namespace

std::string dimDescRowText(const std::vector<const char*>& row, const dimDescTextMode& mode,
                           const resbuf_16* entity) {
  std::string s2 = field(row, 2), s3 = field(row, 3), s4 = field(row, 4), s6 = field(row, 6);
  int kind = mode.onlyNumber;
  if (kind == 4) {
    if (mode.formatRow) {
      char text[kvzdesc::kDescriptionSize] = "";
      char letter = 0;
      std::vector<char*> fields(kFormatterFields, nullptr);
      for (std::size_t i = 0; i < fields.size() && i < row.size(); ++i)
        fields[i] = const_cast<char*>(row[i]);
      mode.formatRow(text, entity, mode.mask.c_str(), &letter, kFormatterFields, fields.data());
      text[sizeof text - 1] = '\0';
      return text;
    }
    kind = 0;
  }
  std::string text;
  switch (kind) {
    case 0:
      text = s3;
      if (!s4.empty()) {
        if (!text.empty())
          text += ' ';
        text += s4;
      }
      return text;
    case 2:
      text = s2;
      if (!s3.empty() || !s4.empty()) {
        if (!text.empty())
          text += ',';
        text += s3;
        if (!s3.empty() && !s4.empty())
          text += ' ';
        text += s4;
      }
      if (!s6.empty())
        text += "," + s6;
      return text;
    case 3:
      text = s2;
      if (!s6.empty())
        text += "," + s6;
      return text;
    default:
      return s2;
  }
}

void readDimDescTexts(dimDescItem& item, const dimDescTextMode& mode, const Export2D* table) {
  item.texts.clear();
  item.underlines.clear();
  item.letter = 0;
  const resbuf_16* id = kvzDataId(item.data.head());
  if (!id)
    return;
  const char* idText = textOf(id);
  if (idText[0] == 'E' && idText[1] == '@') {
    readTable(item, id, mode);
    return;
  }
  char letter = char(std::toupper(static_cast<unsigned char>(idText[0])));
  if (letter != 'T' && letter != 'V' && letter != 'Z')
    return;
  const resbuf_16* pairs = findKvzData(item.data.head());
  const char* property = getPropertyName(table, letter, kDescriptionProperty);
  const char* text = property ? getDataValueNoCase(property, pairs) : nullptr;
  if (!text)
    return;
  const char* underline = getDataValueNoCase(kUnderlineKey, pairs);
  item.letter = letter;
  item.texts.push_back(text);
  item.underlines.push_back(underline ? underline : "");
}

int dimDescItemList::collect(const Export2D* table, const dimDescTextMode& mode) {
  for (resbuf_16* entity = export2d::alt_entnext(table, 1); entity;
       entity = export2d::alt_entnext(table, 0)) {
    auto curve = std::make_unique<GcGeCompositeCurve2d>();
    if (!polylineFromData(*curve, entity, nullptr))
      continue;
    dimDescItem item;
    item.curve = std::move(curve);
    if (!item.data.assign(entity))
      continue;
    readDimDescTexts(item, mode, table);
    items.push_back(std::move(item));
  }
  return int(items.size());
}

std::string dimDescItemList::letters() const {
  std::string out;
  for (const dimDescItem& item : items)
    if (out.find(item.letter) == std::string::npos)
      out.push_back(item.letter);
  return out;
}
