// The bubble placement commands: one body for the seven exports, which
// takes the input, runs the bubble dialog (with its picks, insertion, data
// import and measuring) and draws, again and again as the dialog's two
// check boxes ask.
#include "bubble/bubble_placement.h"

#include "app/command_entry.h"
#include "app/ucs_matrices.h"
#include "bubble/bubble_data.h"
#include "bubble/bubble_dlg.h"
#include "bubble/bubble_draw.h"
#include "bubble/bubble_input.h"
#include "bubble/bubble_masks.h"
#include "bubble/bubble_schemas.h"
#include "bubble/bubble_strings.h"
#include "bubble/bubble_update.h"
#include "bubble/item_drawing.h"
#include "bubble/measure.h"
#include "kvzdbase/kvz_database.h"
#include "shared/controls/message_box_res.h"
#include "shared/geometry/tol_scope.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

using kvzDatabase::Database;

namespace {

constexpr unsigned kSelectPrompt = 488;
constexpr unsigned kInsertPointPrompt = 543;
constexpr unsigned kUpdateQuestion = 544;
constexpr unsigned kCaption = 514;

// The template kind of the store for a drawing kind.
int templateKind(unsigned drawingKind) {
  switch (drawingKind) {
    case kBubbleKindBesideLine: return 0;
    case kBubbleKindAtPoint: return 1;
    case kBubbleKindOnLine: return 2;
    case kBubbleKindLeader: return 3;
    case kBubbleKindMultiLeader: return 4;
    default: return 0;
  }
}

// The schema of the window's library element: the first child named as
// the element under a folder named as the group.
void findOpeningSchema(const bubbleDrawData& bubble, bubbleData& store) {
  Database* db = store.schemaDatabase;
  if (!db || bubble.openingLibrary.IsEmpty() || bubble.openingElement.IsEmpty()) return;
  kvzDatabase::vlUnsignedArray libraries;
  if (db->collectNamedParentsIDI(bubble.openingLibrary.GetString(), libraries) != Database::eOk ||
      libraries.size() == 0 || bubble.openingGroup.IsEmpty())
    return;
  kvzDatabase::vlUnsignedArray groups;
  if (db->collectNamedParentsIDI(bubble.openingGroup.GetString(), groups) != Database::eOk) return;
  for (unsigned i = 0; i < groups.size(); ++i) {
    if (db->seekNamedChild(bubble.openingElement.GetString(), groups[i]) != Database::eOk) continue;
    kvzDatabase::vlString id;
    if (db->GetIndexID(id) == Database::eOk) store.holeSchemaId = id.c_str();
    return;
  }
}

bool pickIntoBuffer(const Export2D* table) {
  const CString prompt = bubbleStrings::load(kSelectPrompt);
  return export2d::selectEntities(table, prompt.GetString(), 2, 0) == RTNORM &&
         export2d::selectEntities(table, prompt.GetString(), 0, 3) == RTNORM;
}

void insertLibraryItem(const Export2D* table, bubbleData& store) {
  Database* db = store.schemaDatabase;
  if (store.libraryItemId < 0 || !db) return;
  double user[3];
  const CString prompt = bubbleStrings::load(kInsertPointPrompt);
  if (export2d::getPoint(table, nullptr, prompt.GetString(), user) != RTNORM) return;
  export2d::ucsToWcs(table, user);
  kvzDatabase::resultResbuf drawing;
  if (db->GoIndexIDI(unsigned(store.libraryItemId)) != Database::eOk || db->GetItemsDxfA(drawing) != Database::eOk)
    return;
  export2d::DXF_HEADER_BIN(table);
  insertItemDrawing({user[0], user[1]}, drawing.chain(), store.drawingSchemaWidth * 0.001,
                    store.drawingSchemaHeight * 0.001, export2d::getDrawingUnits(table), nullptr, 1.0);
  export2d::DXF_EOF_BIN(table, 1);
}

bool measure(const Export2D* table, int action, double& value) {
  switch (action) {
    case 6: return measureLength(table, value);
    case 7: return measureHatchArea(table, value);
    case 8: return measureArcLength(table, value);
    case 9: return measurePointsArea(table, value);
    default: return false;
  }
}

}  // namespace

bool runBubbleDialogActions(bubbleData& store) {
  const Export2D* table = findExport2D();
  CWnd* parent = CWnd::FromHandle(export2d::getMainWindow(table));
  const resbuf_16* precision = table && table->GetVarRb ? table->GetVarRb("LUPREC", RTSHORT) : nullptr;
  store.measurePrecision = precision && precision->restype == RTSHORT ? precision->resval.rint : 3;
  INT_PTR result = IDCANCEL;
  do {
    store.dialogAction = 0;
    {
      bubbleDlg dialog(parent, &store, store.schemaDatabase, bubbleDlg::kFull);
      result = dialog.DoModal();
    }
    const int action = store.dialogAction;
    store.lastDialogAction = action;
    switch (action) {
      case 1:
      case 2:
        if (!pickIntoBuffer(table)) store.lastDialogAction = 0;
        break;
      case 4:
        insertLibraryItem(table, store);
        break;
      case 5:
        store.measuredNames.RemoveAll();
        store.measuredValues.RemoveAll();
        store.measureOk = readBlockData(table, store.measuredNames, store.measuredValues);
        break;
      case 6:
      case 7:
      case 8:
      case 9:
        store.measureOk = measure(table, action, store.measuredValue);
        break;
      default:
        break;
    }
  } while (store.dialogAction != 0);
  return result == IDOK;
}

int runBubbleDialog(bubbleDrawData& bubble, bubbleData& store) {
  store.kind = templateKind(bubble.kind);
  if (bubble.kind == kBubbleKindDoor || bubble.kind == kBubbleKindWindow || store.kind == 0) {
    store.holeSize = bubble.openingSize;
    store.holeName = bubble.openingName;
    store.holeSide = bubble.openingSide;
    store.holeSchemaId.Empty();
    findOpeningSchema(bubble, store);
  }
  store.loadSettings();
  if (bubble.content) {
    store.current = bubble.parameters ? *bubble.parameters : store.current;
    store.content = *bubble.content;
    store.editing = true;
  } else {
    store.content.desc.Empty();
    store.editing = false;
  }
  const bool ok = runBubbleDialogActions(store);
  store.saveSettings();
  if (!ok) return -1;
  if (!bubble.content) bubble.content = std::make_unique<bubbleMaskData>();
  if (!bubble.parameters) bubble.parameters = std::make_unique<bubbleTemplate>();
  *bubble.content = store.content;
  *bubble.parameters = store.current;
  return 1;
}

int bubbleCommand(int mode) {
  const Export2D* table = findExport2D();
  bubbleDrawData bubble;
  bubbleGroup selection;
  bubbleData store;
  GcArray<T_rb_container> others;
  geTolScope tolerance(export2d::getDrawingUnits(table));
  updateUcsMatrices(table);
  if (!store.load(false)) return -1;
  if (readBubbleInput(mode, bubble, selection, others) != 1) return -1;

  for (;;) {
    if (selection.entities.length() > 0) {
      int flags = 0;
      int read = selection.read(bubble, store.schemaDatabase, flags, table);
      if (read < 1) {
        export2d::DXF_HEADER_BIN(table);
        export2d::DXF_EOF_BIN(table, -1);
        messageBoxRes(export2d::getMainWindow(table), kWrongSelection, MB_OK | MB_ICONINFORMATION, kCaption);
        return read;
      }
      reportMaskMismatch(flags);
    }
    CString oldText;
    if (bubble.content) {
      oldText = bubble.content->desc;
      maskConvert(bubble.content->mask, oldText, false);
    }
    if (runBubbleDialog(bubble, store) != 1) {
      // The edited bubble stays as it was: its queued entities are made.
      if (mode == 6) export2d::DXF_EOF_BIN(table, 1);
      return -1;
    }
    for (;;) {
      export2d::DXF_HEADER_BIN(table);
      bubbleDraw(bubble, table);
      if (mode == 6) {
        for (int i = 0; i < selection.parts.length(); ++i) export2d::alt_entmake_bin(table, selection.parts[i].head());
      }
      export2d::DXF_EOF_BIN(table, 1);
      if (mode == 6 && messageBoxRes(export2d::getMainWindow(table), kUpdateQuestion, MB_YESNO | MB_ICONQUESTION,
                                     kCaption) == IDYES) {
        bubbleUpdateByArgs args;
        args.store = &store;
        args.oldText = oldText.GetString();
        args.content = bubble.content.get();
        args.parameters = bubble.parameters.get();
        args.wholeDrawing = true;
        args.finish = true;
        bubbleUpdateBy(args, table);
      }
      if (store.placeAgain && mode != 6) {
        std::unique_ptr<bubbleMaskData> content = std::move(bubble.content);
        std::unique_ptr<bubbleTemplate> parameters = std::move(bubble.parameters);
        int again = readBubbleInput(mode, bubble, selection, others);
        bubble.content = std::move(content);
        bubble.parameters = std::move(parameters);
        if (again == 1) continue;
        if (!store.dialogAgain) return -1;
      } else if (!store.dialogAgain) {
        return -1;
      }
      break;
    }
    // Dialog again: new input, then the dialog.
    bubble.content.reset();
    bubble.parameters.reset();
    if (readBubbleInput(mode, bubble, selection, others) != 1) return -1;
  }
}

VLTOOLS_COMMAND(BUBBLE_HOLE) {
  commandEntry entry(argc, argv);
  return bubbleCommand(0);
}
VLTOOLS_COMMAND(BUBBLE_3POINTS) {
  commandEntry entry(argc, argv);
  return bubbleCommand(1);
}
VLTOOLS_COMMAND(BUBBLE) {
  commandEntry entry(argc, argv);
  return bubbleCommand(2);
}
VLTOOLS_COMMAND(BUBBLE_ONLINE) {
  commandEntry entry(argc, argv);
  return bubbleCommand(3);
}
VLTOOLS_COMMAND(BUBBLE_LEADER) {
  commandEntry entry(argc, argv);
  return bubbleCommand(4);
}
VLTOOLS_COMMAND(BUBBLE_MULTILEADER) {
  commandEntry entry(argc, argv);
  return bubbleCommand(5);
}
VLTOOLS_COMMAND(BUBBLE_EDIT) {
  commandEntry entry(argc, argv);
  return bubbleCommand(6);
}

// A schema chosen on the library page, inserted and placed by the jig.
VLTOOLS_COMMAND(BUBBLE_SCHEMA_INSERT) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  bubbleData store;
  if (!store.load(true)) return -1;
  store.kind = 1;
  store.loadSettings();
  CString chosen;
  {
    bubbleDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)), &store, store.schemaDatabase,
                     bubbleDlg::kChooseSchema);
    if (dialog.DoModal() != IDOK) return -1;
    chosen = dialog.chosen;
  }
  store.saveSettings();
  return insertBubbleSchema(store, chosen.GetString());
}
