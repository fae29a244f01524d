#include "dispatch/paths/path_store.h"

#include <cstdlib>
#include <memory>

#include "dispatch/config/config_access.h"
#include "dispatch/log/log_events.h"
#include "text/text_conversion.h"
#include "platform/files.h"

namespace {

std::unique_ptr<pathStore> processStore;

// A wide text as code page 1250 for an event field.
struct narrowText {
  explicit narrowText(const char16_t* text) : text(wideToNarrowDup(text)) {}
  ~narrowText() { std::free(text); }
  narrowText(const narrowText&) = delete;
  narrowText& operator=(const narrowText&) = delete;
  const char* get() const { return text ? text : ""; }
  char* text;
};

void logFound(const std::u16string& path) {
  narrowText found(path.c_str());
  logEvent(theEventLog(), 3, 2, 5, 1, found.get(), 0);
}

void logNotFound(const char16_t* listName, const char16_t* fileName) {
  narrowText list(listName), file(fileName);
  logEvent(theEventLog(), 2, 2, 4, 1, "%0 / %1", 1, list.get(), 1, file.get(), 0);
}

}  // namespace

pathStore::~pathStore() = default;

void pathStore::addPath(const char16_t* listName, const char16_t* folder) {
  std::u16string name = listName ? listName : u"";
  std::u16string cleaned = folder ? folder : u"";
  {
    narrowText list(name.c_str()), added(cleaned.c_str());
    logEvent(theEventLog(), 3, 2, 3, 1, "%0 / %1", 1, list.get(), 1, added.get(), 0);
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
