// Bubble schemas: the selection saved as a new item of the schema library,
// and a schema's drawing inserted into the drawing (the schema of a picked
// bubble, stretched to its size column, or one chosen on the library page)
// and placed by the move-and-rotate jig.
#include <ctime>
#include <vector>

#include "app/command_entry.h"
#include "app/ucs_matrices.h"
#include "bubble/bubble_collect.h"
#include "bubble/bubble_data.h"
#include "bubble/bubble_input.h"
#include "bubble/bubble_schemas.h"
#include "bubble/bubble_strings.h"
#include "bubble/item_drawing.h"
#include "bubble/library_browser.h"
#include "bubble/measure.h"
#include "bubble/new_item_dialogs.h"
#include "kvzdbase/kvz_database.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

using kvzDatabase::Database;

namespace {

constexpr unsigned kSelectPrompt = 488;
constexpr unsigned kNewSchemaCaption = 503;
constexpr unsigned kSchemaItemsStatus = 0x80000000u;

CString timeStamp() {
  std::time_t now = std::time(nullptr);
  char text[32] = "";
  if (const std::tm* local = std::localtime(&now)) std::strftime(text, sizeof text, "%H:%M %d.%m.%Y", local);
  return text;
}

// The view centre in drawing coordinates, and in user coordinates.
GcGePoint2d viewCentre(const Export2D* table, double user[3]) {
  user[0] = user[1] = user[2] = 0.0;
  const resbuf_16* centre = table && table->GetVarRb ? table->GetVarRb("VIEWCTR", RT3DPOINT) : nullptr;
  if (centre) {
    user[0] = centre->resval.rpoint[0];
    user[1] = centre->resval.rpoint[1];
    user[2] = centre->resval.rpoint[2];
  }
  double world[3] = {user[0], user[1], user[2]};
  export2d::ucsToWcs(table, world);
  return {world[0], world[1]};
}

}  // namespace

int insertBubbleSchema(bubbleData& store, const char* id) {
  const Export2D* table = findExport2D();
  updateUcsMatrices(table);
  Database* db = store.schemaDatabase;
  CString schemaId = id ? id : "";
  double width = 0.0, height = 0.0;
  kvzDatabase::resultResbuf drawing;
  for (;;) {
    if (!id) {
      bubbleDrawData bubble;
      bubbleGroup selection;
      GcArray<T_rb_container> others;
      if (readBubbleInput(7, bubble, selection, others) < 0) return -1;
      int flags = 0;
      if (selection.read(bubble, db, flags, table) < 1 || !bubble.content) continue;
      if (!bubble.content->getSchemaInsert(schemaId, width, height) || schemaId.IsEmpty()) continue;
    }
    if (db && db->GoIndexID(schemaId.GetString()) == Database::eOk && db->GetItemsDxfA(drawing) == Database::eOk)
      break;
    if (id) return -1;
  }
  double user[3];
  const GcGePoint2d at = viewCentre(table, user);
  export2d::DXF_HEADER_BIN(table);
  insertItemDrawing(at, drawing.chain(), width * 0.001, height * 0.001, export2d::getDrawingUnits(table), nullptr,
                    1.0);
  export2d::DXF_EOF_BIN(table, 1);
  if (table->MoveRotateJig) table->MoveRotateJig(user, nullptr, nullptr, nullptr);
  return 1;
}

VLTOOLS_COMMAND(BUBBLE_SCHEMA_SAVE) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  bubbleData store;
  updateUcsMatrices(table);
  const CString prompt = bubbleStrings::load(kSelectPrompt);
  if (export2d::selectEntities(table, prompt.GetString(), 2, 0) != RTNORM) return -1;
  if (export2d::selectEntities(table, prompt.GetString(), 0, 3) != RTNORM) return -1;
  GcArray<T_rb_container> lists;
  double width = 0.0, height = 0.0;
  if (!collectLibraryEntities(lists, width, height)) return -1;
  if (!store.load(true) || !store.schemaDatabase) return -1;
  Database& db = *store.schemaDatabase;
  db.SetControlsMode(1);
  bubbleNewSchemaItemDlg dialog(db, CWnd::FromHandle(export2d::getMainWindow(table)));
  dialog.idText = bubbleDbSharedData::newItemId(&db);
  dialog.title = bubbleStrings::load(kNewSchemaCaption);
  dialog.chooseFolder = true;
  if (dialog.DoModal() != IDOK) return -1;

  if (db.Append(dialog.folder, Database::kIndexRecord | Database::kItemRecord) != Database::eOk) return -1;
  db.SetIndexID(dialog.idText.GetString());
  db.SetIndexIcon(0);
  db.SetIndexStatus(0);
  db.SetIndexText(dialog.name.GetString());
  db.SetItemsStatus(kSchemaItemsStatus);
  db.SetIndexType(0);
  const CString properties =
      formatCNumber(width) + "\n" + formatCNumber(height) + "\n" + dialog.description + "\n" + timeStamp();
  db.SetItemsProperties(properties.GetString());
  std::vector<const resbuf_16*> heads;
  for (int i = 0; i < lists.length(); ++i) heads.push_back(lists[i].head());
  kvzDatabase::vlByteArray bytes;
  if (Database::convertRbArray(heads.data(), unsigned(heads.size()), bytes) == Database::eOk) db.SetItemsDxfA(bytes);
  db.Update(Database::kIndexRecord | Database::kItemRecord);
  return 1;
}

VLTOOLS_COMMAND(BUBBLE_SCHEMA_READ_INSERT) {
  commandEntry entry(argc, argv);
  bubbleData store;
  if (!store.load(true)) return -1;
  return insertBubbleSchema(store, nullptr);
}
