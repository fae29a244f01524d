// The host's standard pattern and linetype files and their look-up in the
// support folders of the path store.
#include <string>

#include "dispatch/paths/path_store.h"
#include "platform/codepage.h"
#include "services/linetypes/linetype_services.h"
#include "services/settings/config_slots.h"

namespace {

constexpr int kFoundPathSize = 4096;
char foundPath[kFoundPathSize];

// Thread code page conversions (the found path and the key are plain
// file-system text, not the escaped text of the wrapper layer).
std::u16string toWide(const char* text) {
  if (!text)
    return {};
  int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (units <= 0)
    return {};
  std::u16string wide(std::size_t(units), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), units);
  wide.resize(std::size_t(units - 1));
  return wide;
}

std::string toNarrow(const std::u16string& text) {
  int bytes = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0)
    return {};
  std::string narrow(std::size_t(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, narrow.data(), bytes, nullptr, nullptr);
  narrow.resize(std::size_t(bytes - 1));
  return narrow;
}

}  // namespace

const char* GetStandardFileName(int type) {
  static const char* const names[] = {"ICADISO.PAT", "ICAD.PAT", "ICADISO.LIN", "ICAD.LIN"};
  return type >= 0 && type < 4 ? names[type] : nullptr;
}

const char* FindSupportFile(const char* key, int type) {
  foundPath[0] = 0;
  const char* name = GetStandardFileName(type);
  if (!name)
    return foundPath;
  std::u16string wideName = toWide(name);
  std::u16string wideKey = toWide(key);
  std::u16string path =
      pathStore::lookupFile(wideName.c_str(), key ? wideKey.c_str() : nullptr, thePathStore());
  std::size_t copied = toNarrow(path).copy(foundPath, kFoundPathSize - 1);
  foundPath[copied] = 0;
  return foundPath;
}

std::u16string findStdLinetypeFile() {
  return pathStore::lookupFile(toWide(GetStandardFileName(2)).c_str(), u"SLB", thePathStore());
}

linetypeLibrary* LoadLinetypeFile(const char* file) {
  std::u16string name = toWide(file ? file : GetStandardFileName(2));
  return openLinetypeLibrary(name.c_str());
}
