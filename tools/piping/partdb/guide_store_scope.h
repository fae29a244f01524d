// The part generator GUIDE.DLL held for the life of a command, with the
// store name under which it keeps the choices last made in its part
// dialog. The generations themselves bind the library per call
// (guideLibrary); while a scope holds it, the library and the store name it
// was given stay.
#pragma once

#include "guide/guide_entries.h"
#include "platform/win_types.h"

class guideStoreScope {
 public:
  // Loads GUIDE.DLL from the folder of the host module (loadSiblingModule)
  // and binds SetPPLastStoreExt; when bound, hands it the store name.
  explicit guideStoreScope(const char* storeName);
  // Ends the store (SetPPLastStoreExt with null) when bound and frees the
  // library.
  ~guideStoreScope();
  guideStoreScope(const guideStoreScope&) = delete;
  guideStoreScope& operator=(const guideStoreScope&) = delete;

  // Hands the library another store name; false when the entry is not bound.
  bool setStoreName(const char* storeName);
  bool isBound() const { return setLastStore_ != nullptr; }

 private:
  HMODULE module_ = nullptr;
  guide::SetPPLastStoreExtProc setLastStore_ = nullptr;
};
