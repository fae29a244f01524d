#include "dispatch/menus/menu_loading.h"

#include "dispatch/menus/menu_hooks.h"
#include "text/boundary_text.h"
#include "gced/GcApDocument.h"
#include "gced/icad_internal.h"
#include "platform/afx/file_dialog.h"
#include "platform/files.h"
#include "platform/system.h"
#include "text/text_conversion.h"

namespace {

std::vector<std::u16string>& loadList() {
  static std::vector<std::u16string> list;
  return list;
}



void trimSeparators(std::u16string& path) {
  while (!path.empty() && (path.back() == u'\\' || path.back() == u'/')) path.pop_back();
}

// Hands the argument over and carries out the internal command.
void internalCommand(IIcadMainInternal* main, IIcadIOManager* io, const std::u16string& argument, int id) {
  main->setCommandArgument(argument.c_str());
  io->executeInternalCommand(id, 0);
}

}  // namespace

bool fileExists(const std::string& path) {
  WideArgument wide(path.c_str());
  if (!wide.get()) return false;
  HANDLE file = CreateFileW(wide.get(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::u16string loadExpression(const std::u16string& file) {
  std::u16string text = u"(load \"";
  for (char16_t c : file) {
    if (c == u'\\') c = u'/';
    if (c == u'"') text += u'\\';
    text += c;
  }
  return text + u"\")";
}

void loadMenu(const std::string& base, bool with4081, bool with4070, bool finalRefresh) {
  if (!fileExists(base + ".cui")) return;
  try {
    IIcadMainInternal* main = getMainInternalInterface(nullptr);
    IIcadIOManager* io = getIOManagerInterface(nullptr);
    bool host = main && io;
    std::u16string wideBase = wideText(base);
    if (with4070 && host) internalCommand(main, io, wideBase, 4070);
    if (with4081 && host) internalCommand(main, io, wideBase, 4081);
    if (host && fileExists(base + ".mnl")) loadList().push_back(loadExpression(wideBase + u".mnl"));
    if (finalRefresh && host) internalCommand(main, io, u"", 4081);
  } catch (...) {
    // A host failure ends this base.
  }
}

void loadMenus() {
  std::u16string folder = theMenuHooks().dataFolder(0);
  trimSeparators(folder);
  std::string profile = narrowText(folder);
  bool with4070 = false, with4081 = true;
  std::u16string current;
  if (readStringVar(u"CPROFILE", current)) {
    with4070 = isToolbarProfile();
    with4081 = !with4070;
  }
  for (const char* base : {"\\MENU\\KVZ-Z", "\\MENU\\KVZ-T", "\\MENU\\KVZ-V", "\\MENU\\KVZ-E", "\\MENU\\VLLT"})
    loadMenu(profile + base, with4081, with4070, false);
  loadMenu(profile + "\\MENU\\FLYOUTS2D", true, true, true);
}

const std::vector<std::u16string>& startupLoadList() { return loadList(); }

void setupOnEachDrawing() {
  for (const std::u16string& expression : loadList())
    gcDocManager->sendStringToExecute(gcDocManager->curDocument(), expression.c_str(), true, false, true);
}

void cmdTestLoadCui() {
  CFileDialog dialog(TRUE);
  if (dialog.DoModal() != IDOK) return;
  std::u16string path(dialog.GetPathName<char16_t>().view());
  std::size_t dot = path.rfind(u'.');
  if (dot != std::u16string::npos) path.resize(dot);
  loadMenu(narrowText(path), true, true, false);
}
