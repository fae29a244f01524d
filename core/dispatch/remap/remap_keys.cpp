#include "dispatch/remap/remap_keys.h"

namespace {

remapKeyStore::profileFolderSource& installedSource() {
  static remapKeyStore::profileFolderSource source;
  return source;
}

}  // namespace

void setRemapProfileFolderSource(remapKeyStore::profileFolderSource source) {
  installedSource() = std::move(source);
}

remapKeyStore& processRemapKeyStore() {
  // The source is looked up at each load, so start-up may install it after
  // the store is made.
  static remapKeyStore store([](std::string& folder) {
    return installedSource() && installedSource()(folder);
  });
  return store;
}

void applyRemapKeys(std::string& text) {
  remapKeyStore& store = processRemapKeyStore();
  store.load();
  expandRemapKeys(text, store.entries());
}
