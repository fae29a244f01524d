#include "shared/controls/show_help.h"

#include <mutex>

#include "platform/mfc.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "help/html_help.h"

namespace {

constexpr UINT HH_DISPLAY_TOPIC = 0;

std::mutex& helpLock() {
  static std::mutex lock;
  return lock;
}
std::string& helpFileSet() {
  static std::string file;
  return file;
}
std::vector<helpRequest>& requests() {
  static std::vector<helpRequest> list;
  return list;
}

}  // namespace

void setHelpFile(const char* path) {
  std::lock_guard guard(helpLock());
  helpFileSet() = path ? path : "";
}

std::string helpFile() {
  {
    std::lock_guard guard(helpLock());
    if (!helpFileSet().empty()) return helpFileSet();
  }
  char path[1024] = {};
  DWORD length = GetModuleFileNameA(AfxGetResourceHandle(), path, sizeof path);
  std::string file(path, length < sizeof path ? length : 0);
  std::size_t dot = file.rfind('.');
  std::size_t slash = file.find_last_of("\\/");
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) file.erase(dot);
  return file.empty() ? file : file + ".chm";
}

int showHelp(const char* topic, int) {
  std::string file = helpFile();
  std::string target = file + (topic ? topic : "");
  std::u16string wide = vl::text::widen(target);
  int result = callHtmlHelp(GetActiveWindow(), wide.c_str(), HH_DISPLAY_TOPIC, 0);
  std::lock_guard guard(helpLock());
  requests().push_back({file, topic ? topic : "", result});
  return result;
}

std::vector<helpRequest> helpRequests() {
  std::lock_guard guard(helpLock());
  return requests();
}

void clearHelpRequests() {
  std::lock_guard guard(helpLock());
  requests().clear();
}
