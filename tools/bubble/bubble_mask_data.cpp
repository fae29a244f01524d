#include "bubble/bubble_mask_data.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bubble/bubble_strings.h"
#include "bubble/drawing_name.h"
#include "platform/profile.h"

const char* const kBubbleKindSections[5] = {
    "TEMPLATE_TYPEHOLE", "TEMPLATE_TYPEPOINTHOLE", "TEMPLATE_TYPEONLINE",
    "TEMPLATE_TYPELEADER", "TEMPLATE_TYPEMULTILEADER"};

namespace {

constexpr DWORD kValueBuffer = 4096;

CString readString(const char* file, const char* section, const char* key,
                   const char* defaultValue) {
  std::string buffer(kValueBuffer, '\0');
  DWORD length =
      GetPrivateProfileStringA(section, key, defaultValue, buffer.data(), kValueBuffer, file);
  return CString(buffer.data(), int(length));
}

bool readFlag(const char* file, const char* section, const char* key) {
  return std::atol(readString(file, section, key, "0")) != 0;
}

CString indexedKey(const char* prefix, INT_PTR index) {
  CString key;
  key.Format("%s%u", prefix, unsigned(index));
  return key;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

CString escapeColumnText(const char* text) {
  std::string out;
  for (const char* c = text ? text : ""; *c; ++c) {
    switch (*c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default: out += *c;
    }
  }
  return CString(std::string_view(out));
}

CString unescapeColumnText(const char* text) {
  std::string out;
  for (const char* c = text ? text : ""; *c; ++c) {
    if (*c == '\\') {
      switch (c[1]) {
        case 'r': out += '\r'; ++c; continue;
        case 'n': out += '\n'; ++c; continue;
        case 't': out += '\t'; ++c; continue;
        case '\\': out += '\\'; ++c; continue;
        default: break;
      }
    }
    out += *c;
  }
  return CString(std::string_view(out));
}

bubbleMaskData::bubbleMaskData() : action(bubbleDrawingName()) {}

bool bubbleMaskData::readIni(const char* file, const char* section) {
  action = readString(file, section, "MASK_ACTION", action);
  mask = readString(file, section, "MASK_MASK", mask);
  desc = readString(file, section, "MASK_DESC", desc);
  enableSchema = readFlag(file, section, "MASK_ENABLE_SCHEMA");
  schemaScale = readFlag(file, section, "MASK_SCHEMA_SCALE");
  schemaId = readString(file, section, "MASK_SCHEMA_ID", schemaId);
  enableData = readFlag(file, section, "MASK_ENABLE_DATA");
  names.RemoveAll();
  values.RemoveAll();
  for (INT_PTR i = 0;; ++i) {
    CString name = readString(file, section, indexedKey("MASK_NAME_", i), "");
    if (name.IsEmpty()) break;
    names.Add(unescapeColumnText(name));
    values.Add(unescapeColumnText(readString(file, section, indexedKey("MASK_VALUE_", i), "")));
  }
  return true;
}

bool bubbleMaskData::writeIni(const char* file, const char* section) const {
  bool ok = WritePrivateProfileStringA(section, "MASK_ACTION", action, file) != FALSE;
  for (const char* kind : kBubbleKindSections)
    ok &= WritePrivateProfileStringA(kind, "MASK_ACTION", action, file) != FALSE;
  auto write = [&](const char* key, const char* value) {
    ok &= WritePrivateProfileStringA(section, key, value, file) != FALSE;
  };
  write("MASK_MASK", mask);
  write("MASK_DESC", desc);
  write("MASK_ENABLE_SCHEMA", enableSchema ? "1" : "0");
  write("MASK_SCHEMA_SCALE", schemaScale ? "1" : "0");
  write("MASK_SCHEMA_ID", schemaId);
  write("MASK_ENABLE_DATA", enableData ? "1" : "0");
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    write(indexedKey("MASK_NAME_", i), escapeColumnText(names[i]));
    const char* value = i < values.GetSize() ? values[i].GetString() : "";
    write(indexedKey("MASK_VALUE_", i), escapeColumnText(value));
  }
  write(indexedKey("MASK_NAME_", names.GetSize()), nullptr);
  return ok;
}

bool bubbleMaskData::getValue(const char* name, CString& value) const {
  INT_PTR count = std::min(names.GetSize(), values.GetSize());
  for (INT_PTR i = 0; i < count; ++i) {
    if (names[i].CompareNoCase(name) == 0) {
      value = values[i];
      return true;
    }
  }
  return false;
}

void bubbleMaskData::setValue(const char* name, const char* value) {
  padValues();
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    if (names[i].CompareNoCase(name) == 0) {
      values[i] = value;
      return;
    }
  }
  names.Add(name);
  values.SetAtGrow(names.GetSize() - 1, value);
}

void bubbleMaskData::padValues() {
  while (values.GetSize() < names.GetSize()) values.Add(CString());
}

bool bubbleMaskData::getSchemaInsert(CString& id, double& width, double& height) const {
  if (!enableSchema) return false;
  id = schemaId;
  width = height = 0.0;
  if (!schemaScale || !enableData) return true;
  CString sizeColumn = bubbleStrings::load(bubbleStrings::kOpeningSize);
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    if (names[i].CompareNoCase(sizeColumn) != 0) continue;
    if (i >= values.GetSize()) break;
    const char* c = values[i];
    auto number = [&c]() {
      double value = 0.0;
      for (; isDigit(*c); ++c) value = value * 10.0 + (*c - '0');
      return value;
    };
    if (!isDigit(*c)) break;
    double w = number();
    while (*c == ' ') ++c;
    if (*c != 'x' && *c != 'X') break;
    ++c;
    while (*c == ' ') ++c;
    width = w;
    height = number();
    break;
  }
  return true;
}
