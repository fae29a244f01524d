#include "services/settings/config_slots.h"

#include <cstdlib>
#include <cstring>

#include "dispatch/config/config_access.h"
#include "text/text_conversion.h"
#include "table/export2d.h"

namespace {

// The data root of a kind; empty without a readable configuration.
std::u16string profileRoot(int allUsers) {
  if (!loadConfig())
    return {};
  return cfgProfileFolder(allUsers & 0xFF);
}

}  // namespace

int installedPartFlags(const char16_t* install) {
  static constexpr char16_t letters[] = u"ZVETKASMD";
  int flags = 0;
  for (const char16_t* c = install; c && *c; ++c) {
    char16_t upper = (*c >= u'a' && *c <= u'z') ? char16_t(*c - u'a' + u'A') : *c;
    for (int bit = 0; letters[bit]; ++bit)
      if (letters[bit] == upper)
        flags |= 1 << bit;
  }
  return flags;
}

char* GetProfilePath(int allUsers, char* buffer, int size) {
  if (!buffer || size < 1)
    return buffer;
  char* narrow = wideToNarrowDup(profileRoot(allUsers).c_str());
  std::size_t length = narrow ? std::strlen(narrow) : 0;
  if (length > std::size_t(size - 1))
    length = std::size_t(size - 1);
  if (length)
    std::memcpy(buffer, narrow, length);
  buffer[length] = 0;
  std::free(narrow);
  return buffer;
}

WCHAR* GetProfilePathW(int allUsers, WCHAR* buffer, int size) {
  if (!buffer || size < 1)
    return buffer;
  std::u16string root = profileRoot(allUsers);
  std::size_t length = root.size() > std::size_t(size - 1) ? std::size_t(size - 1) : root.size();
  root.copy(buffer, length);
  buffer[length] = 0;
  return buffer;
}

int GetConfigFlags() { return loadConfig() ? installedPartFlags(cfgInstall()) : 0; }

int getHostKind() { return 3; }

int GetVersionKvz() { return loadConfig() ? int(cfgVersionKvz()) : 0; }

int GetVersion2D() { return loadConfig() ? int(cfgVersion2D()) : 0; }

void fillConfigSlots(Export2D& t) {
  t.GetProfilePath = GetProfilePath;
  t.GetProfilePathW = GetProfilePathW;
  t.GetConfigFlags = GetConfigFlags;
  t.getHostKind = getHostKind;
  t.GetVersionKvz = GetVersionKvz;
  t.GetVersion2D = GetVersion2D;
  t.GetCaption = GetCaption;
  t.GetStandardFileName = GetStandardFileName;
  t.FindSupportFile = FindSupportFile;
  t.LoadLinetypeFile = LoadLinetypeFile;
  t.WriteLogEvent = WriteLogEvent;
}
