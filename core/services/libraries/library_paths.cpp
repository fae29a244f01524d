// Library folders from the profile's Library.ini.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "text/text_conversion.h"
#include "platform/profile.h"
#include "services/libraries/library_slots.h"
#include "services/settings/config_slots.h"

namespace {

constexpr int kProfileUnits = 4096;

const char* const keys[kLibraryKindCount] = {
    "WINDOW_LIBRARY",   "DOOR_LIBRARY",       "STRUCT_LINTEL_LIBRARY",
    "LINTEL_LIBRARY",   "ROOFWIN_LIBRARY",    "SCHEME_LIBRARY",
    "STRUCT_LIBRARY",   "FACING_LIBRARY",     "BLOCKS_LIBRARY",
    "A_LIBRARY",        "S_LIBRARY",          "LAYER_DIR",
    "INSUL_LIBRARY",    "BUBBLE_ANNOTATION",  "BUBBLE_ITEMING",
    "BUBBLEACTION_LIBRARY", "CEILING_PREFA",  "CEILING_STEEL",
    "CEILING_FILLING",  "CEILING_PANELS",     "CEILING_ACTION_PANELS",
    "ROOM_DESC_MASKS",  "FOUNDATION",         "DESC_GENERAL",
    "BUBBLE_SCHEMA",    "BUBBLE_USED",        "BUBBLE_TEMPLATE",
    "BUBBLE_ITEMS",     "LINTELACTION_LIBRARY", "LINTEL_PREFA",
    "LINTEL_STEEL",     "DIO_LIBRARY",        "LINTEL_TEMPLATE",
};

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Kinds whose folders are handed out without a trailing separator.
bool keepsNoSeparator(int kind) { return kind == 9 || kind == 10 || kind == 31; }

std::u16string settingsFile() {
  std::vector<WCHAR> profile(kProfileUnits);
  GetProfilePathW(0, profile.data(), kProfileUnits);
  return std::u16string(profile.data()) + u"\\Dat\\Library.ini";
}

// The configured value of the kind in code page 1250 with escapes; empty
// when the kind has no key or no value.
std::string configuredFolder(int kind) {
  const char* key = libraryKey(kind);
  if (!key)
    return {};
  std::u16string file = settingsFile();
  std::u16string wideKey(key, key + std::strlen(key));
  std::vector<WCHAR> value(kProfileUnits);
  // Read until the value fits, as a value may be longer than any buffer.
  for (;;) {
    DWORD length = GetPrivateProfileStringW(u"LIBRARY_PATHS", wideKey.c_str(), u"", value.data(),
                                            DWORD(value.size()), file.c_str());
    if (length + 1 < value.size())
      break;
    value.resize(value.size() * 2);
  }
  char* narrow = wideToNarrowDup(value.data());
  std::string result = narrow ? narrow : "";
  std::free(narrow);
  return result;
}

// Copies at most size - 1 bytes and a terminator.
void copyCut(const std::string& text, char* buffer, int size) {
  std::size_t copied = text.copy(buffer, std::size_t(size - 1));
  buffer[copied] = 0;
}

}  // namespace

const char* libraryKey(int kind) {
  return kind >= 0 && kind < kLibraryKindCount ? keys[kind] : nullptr;
}

bool GetLibraryPath(int kind, char* buffer, int size) {
  if (!buffer || size < 1)
    return false;
  std::string folder = configuredFolder(kind);
  if (!folder.empty()) {
    // The value as the caller's buffer holds it, then its separator rule.
    folder.resize(std::min(folder.size(), std::size_t(size - 1)));
    if (keepsNoSeparator(kind)) {
      if (!folder.empty() && isSeparator(folder.back()))
        folder.pop_back();
    } else if (!isSeparator(folder.back()) && folder.size() + 1 < std::size_t(size)) {
      folder += '\\';
    }
    copyCut(folder, buffer, size);
    return true;
  }
  std::vector<char> profile(std::size_t(size) + 1);
  GetProfilePath(0, profile.data(), size);
  std::string fallback = profile.data();
  if (fallback.empty() || !isSeparator(fallback.back()))
    fallback += '\\';
  fallback += "DAT";
  copyCut(fallback, buffer, size);
  return false;
}
