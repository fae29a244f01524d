// The texts library: its file, the mask defaults, the exchange with the
// data page's list and the two older INI files.
#include <cstdint>
#include <memory>
#include <string>

#include "bubble/bubble_data.h"
#include "bubble/bubble_strings.h"
#include "platform/profile.h"
#include "shared/controls/assert_failed.h"
#include "shared/stores/length_string.h"

namespace {

constexpr const char* kMaskPrefix = "<MASK>";
constexpr DWORD kValueBuffer = 4096;

void writeCount(CFile& file, std::uint32_t count) {
  std::uint8_t bytes[4] = {std::uint8_t(count), std::uint8_t(count >> 8),
                           std::uint8_t(count >> 16), std::uint8_t(count >> 24)};
  file.Write(bytes, 4);
}

bool readCount(CFile& file, std::uint32_t& count) {
  std::uint8_t bytes[4];
  if (file.Read(bytes, 4) != 4) return false;
  count = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
          std::uint32_t(bytes[3]) << 24;
  return true;
}

bool isMaskItem(const CString& name) { return name.Left(6) == kMaskPrefix; }

CString readValue(const char* file, const char* section, const char* key) {
  std::string buffer(kValueBuffer, '\0');
  DWORD length = GetPrivateProfileStringA(section, key, "", buffer.data(), kValueBuffer, file);
  return CString(buffer.data(), int(length));
}

CString numbered(const char* format, int a) {
  CString text;
  text.Format(format, a);
  return text;
}

CString numbered(const char* format, int a, int b) {
  CString text;
  text.Format(format, a, b);
  return text;
}

bool holds(const CStringArray& list, const CString& text) {
  for (const CString& known : list)
    if (known == text) return true;
  return false;
}

}  // namespace

bool bubbleData::libTextsSave(CFile& file) const {
  auto failed = []() {
    VL_ASSERT_REPORT_NARROW("bubbleData::libTextsSave");
    return false;
  };
  try {
    writeCount(file, std::uint32_t(texts.GetSize()));
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
      const item& entry = *texts[i];
      if (!writeLengthString(file, entry.name)) return failed();
      writeCount(file, std::uint32_t(entry.texts.GetSize()));
      for (const CString& text : entry.texts)
        if (!writeLengthString(file, text)) return failed();
    }
    return true;
  } catch (CException* error) {
    error->Delete();
    return failed();
  }
}

bool bubbleData::libTextsLoad(CFile& file) {
  auto damaged = []() {
    VL_ASSERT_REPORT_NARROW("bubbleData::libTextsLoad");
    return false;
  };
  try {
    std::uint32_t count = 0;
    if (!readCount(file, count)) return false;
    // Nothing is sized from a count: a count the file cannot hold ends
    // with the damage where the bytes run out.
    for (std::uint32_t i = 0; i < count; ++i) {
      auto entry = std::make_unique<item>();
      std::uint32_t textCount = 0;
      if (!readLengthString(file, entry->name) || !readCount(file, textCount)) return damaged();
      ULONGLONG left = file.GetLength() - file.GetPosition();
      if (textCount > left / 4) return damaged();
      for (std::uint32_t t = 0; t < textCount; ++t) {
        CString text;
        if (!readLengthString(file, text)) return damaged();
        entry->texts.Add(text);
      }
      texts.Add(std::move(entry));
    }
    return true;
  } catch (CException* error) {
    error->Delete();
    return damaged();
  }
}

bool bubbleData::libTextsGetMaskColumns(const char* mask, CStringArray& names,
                                        CStringArray& values) const {
  const CString key = CString(kMaskPrefix) + mask;
  for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
    if (texts[i]->name != key) continue;
    for (CString text : texts[i]->texts) {
      text.Replace("\r\n", "\n");
      text.Replace("\n", "\r\n");
      int lineEnd = text.Find("\r\n");
      names.Add(lineEnd < 0 ? text : text.Left(lineEnd));
      values.Add(lineEnd < 0 ? CString() : text.Mid(lineEnd + 2));
    }
    return !texts[i]->texts.IsEmpty();
  }
  return false;
}

void bubbleData::libTextsSetMaskColumns(const char* mask, const CStringArray& names,
                                        const CStringArray& values) {
  const CString key = CString(kMaskPrefix) + mask;
  CStringArray columns;
  for (INT_PTR i = 0; i < names.GetSize(); ++i)
    columns.Add(names[i] + "\r\n" + (i < values.GetSize() ? values[i] : CString()));
  for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
    if (texts[i]->name == key) {
      texts[i]->texts = columns;
      return;
    }
  }
  auto entry = std::make_unique<item>();
  entry->name = key;
  entry->texts = columns;
  texts.InsertAt(0, std::move(entry));
}

void bubbleData::libTextsFillList(itemArray& list) const {
  if (&list == &texts) return;
  list.RemoveAll();
  for (INT_PTR i = 0; i < texts.GetSize(); ++i)
    if (!isMaskItem(texts[i]->name)) list.Add(std::make_unique<item>(*texts[i]));
}

void bubbleData::libTextsSetFromList(const itemArray& list) {
  if (&list == &texts) return;
  for (INT_PTR i = texts.GetSize() - 1; i >= 0; --i)
    if (!isMaskItem(texts[i]->name)) texts.RemoveAt(i);
  for (INT_PTR i = 0; i < list.GetSize(); ++i) texts.Add(std::make_unique<item>(*list[i]));
}

void bubbleData::libTextsGet(const char* nameIn, CStringArray& out) const {
  const CString name = nameIn;
  out.RemoveAll();
  for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
    if (texts[i]->name == name) {
      out.Copy(texts[i]->texts);
      return;
    }
  }
}

void bubbleData::libTextsAdd(const char* nameIn, const CStringArray& addIn) {
  if (addIn.IsEmpty()) return;
  // The texts may be those of an item of this library.
  const CString name = nameIn;
  const CStringArray add = addIn;
  bool found = false;
  for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
    if (texts[i]->name != name) continue;
    found = true;
    for (const CString& text : add)
      if (!holds(texts[i]->texts, text)) texts[i]->texts.Add(text);
  }
  if (found) return;
  auto entry = std::make_unique<item>();
  entry->name = name;
  entry->texts = add;
  texts.Add(std::move(entry));
}

bool bubbleData::libTextsImportMasks(const char* file) {
  bool any = false;
  for (int m = 0; !readValue(file, "MASK", numbered("MASK%i", m)).IsEmpty(); ++m) {
    any = true;
    const CString section = numbered("MASK%i", m);
    for (int c = 0;; ++c) {
      CString column = readValue(file, section, numbered("CLMN%i", c));
      if (column.IsEmpty()) break;
      CStringArray values;
      values.Add(readValue(file, section, numbered("VALUE%i", c)));
      const CString history = numbered("MASK%i_CLMN%i", m, c);
      for (int h = 0;; ++h) {
        CString text = readValue(file, history, numbered("HIST%i", h));
        if (text.IsEmpty()) break;
        values.Add(text);
      }
      libTextsAdd(column, values);
    }
  }
  return any;
}

bool bubbleData::libTextsImportLibrary(const char* file) {
  CStringArray values;
  for (int i = 0;; ++i) {
    CString value = readValue(file, "LIBRARY", numbered("VALUE%i", i));
    if (value.IsEmpty()) break;
    std::string text;
    for (int at = 0; at < value.GetLength(); ++at) {
      if (value[at] != '|') {
        text += value[at];
      } else if (at + 1 < value.GetLength() && value[at + 1] == '|') {
        text += '|';
        ++at;
      } else {
        text += "\r\n";
      }
    }
    values.Add(CString(std::string_view(text)));
  }
  if (values.IsEmpty()) return false;
  libTextsAdd(bubbleStrings::load(bubbleStrings::kGeneralTexts), values);
  return true;
}

void bubbleData::libTextsMerge(const bubbleData& other) {
  for (INT_PTR i = 0; i < other.texts.GetSize(); ++i) {
    const item entry = *other.texts[i];
    libTextsAdd(entry.name, entry.texts);
  }
}
