#include "dispatch/config/app_data_folders.h"

#include <cstdlib>

#include "platform/registry.h"
#include "stores/wide_stores.h"

namespace {

appDataFolderSource shellSource = nullptr;

constexpr const char16_t* shellFoldersKey =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

}  // namespace

void setAppDataFolderSource(appDataFolderSource source) { shellSource = source; }

bool appDataFolder(bool allUsers, std::u16string* folder) {
  if (shellSource && shellSource(allUsers, folder))
    return true;
  reg_store key;
  if (!key.open(0, allUsers ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, shellFoldersKey))
    return false;
  char16_t* value = nullptr;
  if (!key.getString(allUsers ? u"Common AppData" : u"AppData", &value, nullptr))
    return false;
  *folder = value;
  std::free(value);
  return true;
}
