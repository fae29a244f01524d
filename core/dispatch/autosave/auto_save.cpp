#include "dispatch/autosave/auto_save.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include "platform/profile.h"
#include "platform/ui.h"
#include "resbuf/resbuf16.h"
#include "table/export2d.h"
#include "table/find_export2d.h"
#include "text/text_conversion.h"
#include "dispatch/wrappers/drawing_file_wrappers.h"
#include "dispatch/wrappers/resource_text.h"

namespace {

constexpr int kProfileBytes = 4096;

autoSaveClock& clockSource() {
  static autoSaveClock clock = nullptr;
  return clock;
}

autoSaveTableSource& tableSource() {
  static autoSaveTableSource source = nullptr;
  return source;
}

Export2D* functionTable() { return tableSource() ? tableSource()() : findExport2D(); }

std::int64_t now() {
  return clockSource() ? clockSource()() : static_cast<std::int64_t>(std::time(nullptr));
}

std::string trimmedFolder(std::string folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}


bool drawingTitled(Export2D* table) {
  if (!table->GetVarRb) return false;
  resbuf_16* value = table->GetVarRb("DWGTITLED", RTSHORT);
  return value && value->restype == RTSHORT && value->resval.rint != 0;
}

bool userAgrees(Export2D* table) {
  std::u16string question = util_loadString(kStrAutoSaveQuestion);
  std::u16string caption = wideText(table->GetCaption ? table->GetCaption() : "ERROR");
  HWND owner = table->GetMainWindow ? table->GetMainWindow() : nullptr;
  return MessageBoxW(owner, question.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void saveDrawing(Export2D* table) {
  if (drawingTitled(table)) {
    if (table->ExecCommand) table->ExecCommand("_.QSAVE\n");
    return;
  }
  util_saveDatabase();
}

}  // namespace

autoSaveDwg::autoSaveDwg() { loadSettings(); }

void autoSaveDwg::loadSettings() {
  interval_ = 1800;
  ask_ = 1;
  disabled_ = 1;
  Export2D* table = functionTable();
  if (!table || !table->GetProfilePath) return;
  char folder[kProfileBytes] = {};
  if (!table->GetProfilePath(0, folder, kProfileBytes)) return;
  std::u16string file = wideText(trimmedFolder(folder) + "\\DAT\\VARLEKLT.DAT");
  disabled_ = GetPrivateProfileIntW(u"AutoSave", u"Enabled", 0, file.c_str()) == 0;
  ask_ = GetPrivateProfileIntW(u"AutoSave", u"AskSave", 1, file.c_str()) != 0;
  interval_ =
      static_cast<std::uint32_t>(GetPrivateProfileIntW(u"AutoSave", u"Time", 1800, file.c_str()));
}

void autoSaveDwg::check() {
  loadSettings();
  if (disabled_) return;
  Export2D* table = functionTable();
  if (!table || !table->GetVarString) return;
  const char* prefixValue = table->GetVarString("DWGPREFIX");
  std::string prefix = prefixValue ? prefixValue : "";
  const char* nameValue = table->GetVarString("DWGNAME");
  std::string name = nameValue ? nameValue : "";
  if (name.empty()) return;
  std::u16string key = wideText(trimmedFolder(prefix) + "\\" + name);

  saveData* record = nullptr;
  for (saveData& d : drawings_)
    if (d.path == key) record = &d;
  if (!record) {
    drawings_.push_back({key, now()});
    record = &drawings_.back();
  }
  const std::int64_t time = now();
  if (time - record->lastSave < interval_) return;
  record->lastSave = time;
  if (ask_ && !userAgrees(table)) return;
  saveDrawing(table);
}

autoSaveDwg& theAutoSave() {
  static std::unique_ptr<autoSaveDwg> instance = std::make_unique<autoSaveDwg>();
  return *instance;
}

void autoSaveCheck() { theAutoSave().check(); }

void setAutoSaveClock(autoSaveClock clock) { clockSource() = clock; }

void setAutoSaveTableSource(autoSaveTableSource source) { tableSource() = source; }
