#include "piping/partdb/guide_library.h"

#include <string>

#include "platform/mfc.h"
#include "platform/modules.h"

namespace {

// The folder of this module's own file with its last separator, or empty.
std::u16string ownFolder() {
  HINSTANCE self = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
  std::u16string path(4096, u'\0');
  DWORD length = GetModuleFileNameW(self, path.data(), static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size())
    return {};
  path.resize(length);
  std::size_t end = path.find_last_of(u"\\/");
  if (end == std::u16string::npos)
    return {};
  path.resize(end);
  return path;
}

template <class Proc>
Proc entry(HMODULE module, const char* name) {
  FARPROC proc = GetProcAddress(module, name);
  return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(proc));
}

}  // namespace

bool guideLibrary::load() {
  if (module)
    return true;
  std::u16string folder = ownFolder();
  if (folder.empty())
    return false;
  module = LoadLibraryW((folder + u"\\" + guide::kModuleName).c_str());
  return module != nullptr;
}

bool guideLibrary::bind() {
  if (!module)
    return false;
  ppDlg = entry<guide::PPDlgProc>(module, guide::kPPDlg);
  ppGetResbufEx = entry<guide::PPGetResbufExProc>(module, guide::kPPGetResbufEx);
  ppFree = entry<guide::PPFreeProc>(module, guide::kPPFree);
  setPPData = entry<guide::SetPPDataProc>(module, guide::kSetPPData);
  setPP2Date = entry<guide::SetPP2DateProc>(module, guide::kSetPP2Date);
  return ppDlg && ppGetResbufEx && ppFree && setPPData && setPP2Date;
}

bool guideLibrary::open() { return load() && bind(); }

void guideLibrary::clear() {
  module = nullptr;
  ppDlg = nullptr;
  ppGetResbufEx = nullptr;
  ppFree = nullptr;
  setPPData = nullptr;
  setPP2Date = nullptr;
}

void guideLibrary::unload() {
  if (module)
    FreeLibrary(module);
  clear();
}

int guideLibrary::callGetResbufEx(const guideLibrary* binding, kvzDatabase::Database* database,
                                  int variant, resbuf_16** geometry, resbuf_16** xdata,
                                  const unsigned char* propertyFlags, int flagCount,
                                  const char* keys, const char* values, const char* qprod,
                                  const char* slope, const char* branch) {
  if (!binding || !binding->ppGetResbufEx)
    return -1;
  return binding->ppGetResbufEx(database, variant, geometry, xdata, propertyFlags, flagCount,
                                keys, values, qprod, slope, branch);
}
