// FONT (the text style dialog): the headless host asks for the style to make
// current; Enter or Cancel keeps the current one.
#include <optional>
#include <string>

#include "editor_internal.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "host_commands.h"

namespace vl::editor {
namespace {

int fontCommand() {
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  if (!db) return RTERROR;
  GcChar name[512];
  // Its dialog takes the user's choice; without it the command line asks.
  std::optional<UserAnswersOnly> dialog;
  if (commandShowsDialog()) dialog.emplace();
  int rc = gcedGetString(0, u"Text style to make current:", name, 512);
  if (rc == RTCAN) return RTCAN;
  if (rc != RTNORM || !name[0]) return RTNORM;
  GcDbTextStyleTable* table = nullptr;
  if (db->getTextStyleTable(table, GcDb::kForRead) != Gcad::eOk) return RTERROR;
  GcDbObjectId id;
  Gcad::ErrorStatus es = table->getAt(name, id);
  table->close();
  if (es != Gcad::eOk) {
    session().log(LogEntry::Error, u"Text style \"" + std::u16string(name) + u"\" not found");
    return RTNORM;
  }
  db->setTextstyle(id);
  return RTNORM;
}

}  // namespace

HostCommand fontHostCommand() { return fontCommand; }

}  // namespace vl::editor
