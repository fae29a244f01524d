#include "dispatch/builtin/builtin_help.h"

#include <string>

#include "dispatch/builtin/builtin_hooks.h"
#include "dispatch/dispatcher/command_values.h"
#include "dispatch/runner/folders.h"
#include "help/html_help.h"

namespace {

constexpr std::size_t kHelpPathChars = 512;

// The plug-in's own folder, "" when it cannot be had.
std::u16string ownFolder() {
  WCHAR folder[kHelpPathChars] = {};
  if (!getModuleFolder(nullptr, folder, kHelpPathChars)) return {};
  return folder;
}

const char16_t* helpTopic(unsigned id) {
  switch (id) {
    case 302:
      return u"\\UPDATES.CHM::/zdroje\\uvod.htm";
    case 221:
      return u"\\HELP\\KVZ2D.CHM::/zdroje\\uvod.htm";
    case 304:
      return u"\\HELP\\KVZ2D_KVZ.CHM::/zdroje\\uvod.htm";
    default:
      return nullptr;
  }
}

}  // namespace

void openBuiltinHelp(unsigned id) {
  std::u16string folder = ownFolder();
  if (folder.empty()) return;
  if (id == 248) {
    std::u16string file = folder + u"\\VARLEKLT.HLP";
    if (file.size() < kHelpPathChars) callHtmlHelp(cachedMainWindow(), file.c_str(), 1, 112);
    return;
  }
  const char16_t* topic = helpTopic(id);
  if (!topic) return;
  std::u16string path = folder + topic;
  if (path.size() >= kHelpPathChars) return;
  theBuiltinHooks().openHelpTopic(cachedMainWindow(), path.c_str());
}

void openMakerHelpdesk() {
  theBuiltinHooks().openWebPage(u"https://helpdesk.qmhouse.cz/Login.aspx");
}
void openResellerSite() { theBuiltinHooks().openWebPage(u"https://www.portlen.cz/"); }
void openMakerGroupSite() { theBuiltinHooks().openWebPage(u"https://www.qmhouse.cz/"); }
