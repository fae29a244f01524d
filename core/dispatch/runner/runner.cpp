#include "dispatch/runner/runner.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "dispatch/commands/cmd_stack.h"
#include "dispatch/runner/error_box.h"
#include "dispatch/runner/folders.h"
#include "text/text_conversion.h"
#include "dispatch/wrappers/command_wrappers.h"
#include "gced/gced.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/ui.h"

namespace {

constexpr DWORD kFolderChars = 8192;

// String `id` of the resource module, or the runner's own text.
std::u16string runnerText(UINT id, const char16_t* fallback) {
  WCHAR* loaded = loadResString(id);
  std::u16string text = loaded ? loaded : fallback;
  free(loaded);
  return text;
}

void showModuleLoadFailed(const std::u16string& path, DWORD error) {
  std::u16string format = runnerText(kModuleLoadFailedText, kDefaultModuleLoadFailedText);
  showErrorBox(format.c_str(), nullptr, gdsw_cadMainWnd(), error, MB_ICONERROR, {path});
}

// The group's folder with environment references expanded, ending in "\".
std::u16string groupFolder(const cmdStack::cmdGroup& group) {
  std::vector<WCHAR> source(kFolderChars + 1, 0);
  if (!group.folder.empty()) {
    group.folder.copy(source.data(), std::min<std::size_t>(group.folder.size(), kFolderChars));
  } else {
    DWORD length = GetEnvironmentVariableW(u"LtExecDir", source.data(), kFolderChars);
    if (length >= kFolderChars) source[0] = 0;
  }
  std::vector<WCHAR> expanded(kFolderChars + 2, 0);
  DWORD needed = ExpandEnvironmentStringsW(source.data(), expanded.data(), kFolderChars);
  if (needed == 0 || needed > kFolderChars) expanded[0] = 0;
  appendSlash(expanded.data());
  return expanded.data();
}

bool sameTextIgnoringCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i] < 0x80 && a[i] >= u'a' && a[i] <= u'z' ? a[i] - 32 : a[i];
    char16_t y = b[i] < 0x80 && b[i] >= u'a' && b[i] <= u'z' ? b[i] - 32 : b[i];
    if (x != y) return false;
  }
  return true;
}

// A module of that file name already in the process, else the file.
HMODULE findOrLoad(const std::u16string& folder, const std::u16string& name, bool& loaded) {
  loaded = false;
  if (HMODULE present = GetModuleHandleW(name.c_str())) return present;
  std::u16string path = folder + name;
  HMODULE module = LoadLibraryW(path.c_str());
  loaded = module != nullptr;
  return module;
}

}  // namespace


bool cmdStack::loadModules(cmdGroup& group) {
  if (group.hModule) return true;
  std::u16string folder = groupFolder(group);
  bool loadedFirst = false;
  group.hModule = findOrLoad(folder, group.module, loadedFirst);
  if (!group.hModule) {
    showModuleLoadFailed(folder + group.module, GetLastError());
    return false;
  }
  if (group.secondModule.empty()) return true;
  if (sameTextIgnoringCase(group.secondModule, group.module)) {
    group.hSecond = group.hModule;
    return true;
  }
  bool loadedSecond = false;
  group.hSecond = findOrLoad(folder, group.secondModule, loadedSecond);
  if (group.hSecond) return true;
  showModuleLoadFailed(folder + group.secondModule, GetLastError());
  if (loadedFirst) FreeLibrary(group.hModule);
  group.hModule = nullptr;
  return false;
}

int cmdStack::runInGroup(int key, cmdGroup& group) {
  cmdEntry* command = nullptr;
  for (cmdEntry& entry : group.commands) {
    if (entry.key == key) {
      command = &entry;
      break;
    }
  }
  if (!command) return -1;
  if (!loadModules(group)) return -1;

  if (!command->function) {
    char* exportName = wideToNarrowDup(command->exportName.c_str());
    FARPROC found = GetProcAddress(group.hModule, exportName ? exportName : "");
    command->function =
        reinterpret_cast<commandFunction>(reinterpret_cast<void (*)()>(found));
    DWORD error = GetLastError();
    free(exportName);
    if (!command->function) {
      std::u16string format = runnerText(kExportMissingText, kDefaultExportMissingText);
      showErrorBox(format.c_str(), nullptr, gdsw_cadMainWnd(), error, MB_ICONERROR,
                   {command->localName});
      return -1;
    }
  }

  std::vector<char*> arguments;
  for (argumentSlot& slot : command->arguments) arguments.push_back(slot.data());
  std::u16string localName = command->localName;
  int count = static_cast<int>(arguments.size());
  int result = command->function(count, count ? arguments.data() : nullptr);
  if (sameTextIgnoringCase(localName, u"VL_CONCRETE_CURVE") ||
      sameTextIgnoringCase(localName, u"VL_CONCRETE_AREA"))
    util_regen();
  return result;
}

int cmdStack::run(int key) {
  for (cmdGroup& group : groups_) {
    int result = runInGroup(key, group);
    if (result != -1) return result;
  }
  return 0;
}
