// The host's standard pattern and linetype files and their look-up in the
// support folders of the path store.
#include <string>

#include "dispatch/paths/path_store.h"
#include "text/text_conversion.h"
#include "services/linetypes/linetype_services.h"
#include "services/settings/config_slots.h"

namespace {

constexpr int kFoundPathSize = 4096;
char foundPath[kFoundPathSize];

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
  std::u16string wideName = threadCodePageToWide(name);
  std::u16string wideKey = threadCodePageToWide(key);
  std::u16string path =
      pathStore::lookupFile(wideName.c_str(), key ? wideKey.c_str() : nullptr, thePathStore());
  std::size_t copied = wideToThreadCodePage(path.c_str()).copy(foundPath, kFoundPathSize - 1);
  foundPath[copied] = 0;
  return foundPath;
}

std::u16string findStdLinetypeFile() {
  return pathStore::lookupFile(threadCodePageToWide(GetStandardFileName(2)).c_str(), u"SLB", thePathStore());
}

linetypeLibrary* LoadLinetypeFile(const char* file) {
  std::u16string name = threadCodePageToWide(file ? file : GetStandardFileName(2));
  return openLinetypeLibrary(name.c_str());
}
