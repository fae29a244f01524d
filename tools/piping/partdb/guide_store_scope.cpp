#include "piping/partdb/guide_store_scope.h"

#include "app/sibling_module.h"
#include "platform/modules.h"

guideStoreScope::guideStoreScope(const char* storeName) {
  module_ = loadSiblingModule("GUIDE.DLL");
  if (!module_)
    return;
  FARPROC entry = GetProcAddress(module_, guide::kSetPPLastStoreExt);
  setLastStore_ = reinterpret_cast<guide::SetPPLastStoreExtProc>(
      reinterpret_cast<void (*)()>(entry));
  setStoreName(storeName);
}

guideStoreScope::~guideStoreScope() {
  setStoreName(nullptr);
  if (module_)
    FreeLibrary(module_);
}

bool guideStoreScope::setStoreName(const char* storeName) {
  if (!setLastStore_)
    return false;
  setLastStore_(storeName);
  return true;
}
