#include "dispatch/partdb/database_paths.h"

#include <cstdlib>

#include "text/text_conversion.h"
#include "stores/wide_stores.h"

namespace {

// A key of one section, or the default when the key (or the file) is absent.
std::u16string setting(const std::u16string& file, const char16_t* section, const char16_t* key,
                       const char16_t* defaultValue) {
  prf_store store;
  char16_t* value = nullptr;
  if (!store.open(file.c_str(), section) || !store.getString(key, &value, nullptr) || !value)
    return defaultValue;
  std::u16string text = value;
  std::free(value);
  return text;
}


}  // namespace

std::u16string partDbSettingsFile(const std::u16string& profileFolder) {
  std::u16string file = profileFolder;
  if (file.empty() || (file.back() != u'\\' && file.back() != u'/'))
    file += u'\\';
  return file + u"Dat\\VarlekLT.Dat";
}

std::array<std::string, 4> partDbPaths(const std::u16string& settingsFile) {
  std::u16string folder = setting(settingsFile, u"KVZDBPATH", u"DBPATH", u"C:\\");
  if (folder.empty() || folder.back() != u'\\')
    folder += u'\\';
  static constexpr const char16_t* keys[] = {u"Z", u"E", u"T", u"V"};
  static constexpr const char16_t* files[] = {u"Z.sqlite", u"E.sqlite", u"T.sqlite", u"V.sqlite"};
  std::array<std::string, 4> paths;
  for (std::size_t i = 0; i < paths.size(); ++i)
    paths[i] = narrowText(folder + setting(settingsFile, u"KVZDB", keys[i], files[i]));
  return paths;
}
