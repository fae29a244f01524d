#include "app/vmx_app.h"

#include <string>

#include "platform/modules.h"

GcGeTol CVMXApp::s_fixedTol{1e-5, 1e-7};

namespace {

// The module's own file with its extension replaced by ".vlr"; empty when
// its name cannot be read.
std::u16string resourceModulePath(HINSTANCE module) {
  std::u16string path(4096, u'\0');
  DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size())
    return {};
  path.resize(length);
  std::size_t folderEnd = path.find_last_of(u"\\/");
  std::size_t dot = path.find_last_of(u'.');
  if (dot != std::u16string::npos && (folderEnd == std::u16string::npos || dot > folderEnd))
    path.resize(dot);
  return path + u".vlr";
}

}  // namespace

BOOL CVMXApp::InitInstance() {
  s_fixedTol = GcGeTol(1e-5, 1e-7);
  std::u16string path = resourceModulePath(m_hInstance);
  if (path.empty())
    return FALSE;
  resources_ = AfxLoadLibrary(path.c_str());
  if (!resources_)
    return FALSE;
  AfxSetResourceHandle(resources_);
  return TRUE;
}

int CVMXApp::ExitInstance() {
  if (resources_) {
    AfxSetResourceHandle(m_hInstance);
    AfxFreeLibrary(resources_);
    resources_ = nullptr;
  }
  return CWinApp::ExitInstance();
}

CString CVMXApp::getUserFile(const char* relativeName, const Export2D* table) {
  if (!relativeName || !table || !table->GetProfilePath)
    return CString();
  char root[4096] = {};
  const char* got = table->GetProfilePath(0, root, sizeof root);
  if (!got)
    return CString();
  std::string path(got);
  while (!path.empty() && (path.back() == '\\' || path.back() == '/'))
    path.pop_back();
  if (path.empty())
    return CString();
  path += '\\';
  path += relativeName;
  return CString(path.c_str());
}
