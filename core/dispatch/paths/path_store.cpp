#include "dispatch/paths/path_store.h"

#include <cstdlib>
#include <memory>

#include "dispatch/config/config_access.h"
#include "dispatch/log/log_events.h"
#include "text/text_conversion.h"
#include "platform/files.h"

namespace {

std::unique_ptr<pathStore> processStore;

void logFound(const std::u16string& path) {
  std::string found = narrowText(path);
  logEvent(theEventLog(), 3, 2, 5, 1, found.c_str(), 0);
}

void logNotFound(const char16_t* listName, const char16_t* fileName) {
  std::string list = narrowText(listName), file = narrowText(fileName);
  logEvent(theEventLog(), 2, 2, 4, 1, "%0 / %1", 1, list.c_str(), 1, file.c_str(), 0);
}

}  // namespace

pathStore::~pathStore() = default;

void pathStore::addPath(const char16_t* listName, const char16_t* folder) {
  std::u16string name = listName ? listName : u"";
  std::u16string cleaned = folder ? folder : u"";
  {
    std::string list = narrowText(name), added = narrowText(cleaned);
    logEvent(theEventLog(), 3, 2, 3, 1, "%0 / %1", 1, list.c_str(), 1, added.c_str(), 0);
  }
  while (!cleaned.empty() &&
         (cleaned.back() == u'\\' || cleaned.back() == u'/' || cleaned.back() == u' '))
    cleaned.pop_back();
  lists_[name].push_back(cleaned + u"\\");
}

std::u16string pathStore::findInFolders(const folderList& folders, const char16_t* fileName) {
  std::u16string name = fileName ? fileName : u"";
  for (const auto& folder : folders) {
    std::u16string path = folder + name;
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
      return path;
  }
  return {};
}

std::u16string pathStore::lookupFile(const char16_t* fileName, const char16_t* listName,
                                     const pathStore* store) {
  if (!store)
    return {};
  if (listName) {
    const folderList* list = store->folders(listName);
    if (!list)
      return {};
    std::u16string found = findInFolders(*list, fileName);
    if (found.empty())
      logNotFound(listName, fileName);
    else
      logFound(found);
    return found;
  }
  for (const auto& [name, list] : store->lists_) {
    std::u16string found = findInFolders(list, fileName);
    if (!found.empty()) {
      logFound(found);
      return found;
    }
  }
  logNotFound(u"", fileName);
  return {};
}

const pathStore::folderList* pathStore::folders(const char16_t* listName) const {
  auto list = lists_.find(listName ? listName : u"");
  return list == lists_.end() ? nullptr : &list->second;
}

pathStore* thePathStore() { return processStore.get(); }
void createPathStore() { processStore = std::make_unique<pathStore>(); }
void deletePathStore() { processStore.reset(); }

bool addStartupPaths(pathStore& store) {
  if (!loadConfig())
    return false;
  store.addPath(u"SLB", (cfgProfileFolder(1) + u"\\SLB").c_str());
  store.addPath(u"ACAD_SUPPORT", cfgAcadSupportPath());
  store.addPath(u"ACAD_SUPPORT2", cfgAcadRoamableSupport().c_str());
  return true;
}
