// The data tab's schema panel and data rows (see data_page.h): the schema
// shown from the library or the bubble's own geometry, its buttons, the
// list commands (measuring, mask defaults, loading data, the floor
// library) and the schema size handed to the drawing.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/sibling_module.h"
#include "bubble/bubble_masks.h"
#include "bubble/bubble_paint.h"
#include "bubble/bubble_dlg.h"
#include "bubble/bubble_strings.h"
#include "bubble/data_page.h"
#include "bubble/load_data_dlg.h"
#include "bubble/new_item_dialogs.h"
#include "kvzdbase/kvz_database.h"
#include "platform/modules.h"
#include "table/export_cast.h"

using kvzDatabase::Database;

namespace {

// Reentry guard of the enable update, one for the module.
bool g_updatingSchemaControls = false;

constexpr COLORREF kPreviewBackground = 0xFFFFFF;

CString sizeText(double widthMetres, double heightMetres) {
  CString text;
  text.Format("%.0f x %.0f", widthMetres * 1000.0, heightMetres * 1000.0);
  return text;
}

CString timeStamp() {
  std::time_t now = std::time(nullptr);
  char text[32] = {};
  if (std::tm* local = std::localtime(&now)) std::strftime(text, sizeof text, "%H:%M %d.%m.%Y", local);
  return text;
}

CString real(double value) {
  CString text;
  text.Format("%.16g", value);
  return text;
}

// Width "x" height of a size row: the width, then blanks, "x" or "X",
// blanks and the height; a height that does not read gives 0, a value
// without a width and an "x" gives width 0.
void parseSize(const char* text, int& width, int& height) {
  width = height = 0;
  const char* at = text;
  while (*at == ' ') ++at;
  char* end = nullptr;
  long w = std::strtol(at, &end, 10);
  if (end == at) return;
  at = end;
  while (*at == ' ') ++at;
  if (*at != 'x' && *at != 'X') return;
  width = int(w);
  ++at;
  while (*at == ' ') ++at;
  long h = std::strtol(at, &end, 10);
  if (end != at) height = int(h);
}

}  // namespace

bubbleDbSharedData* bubbleDataPage::browser() {
  if (library_.browser) return library_.browser;
  if (!store_ || !store_->schemaDatabase) return nullptr;
  if (!ownBrowser_ || ownBrowser_->database() != store_->schemaDatabase)
    ownBrowser_ = std::make_unique<bubbleDbSharedData>(store_->schemaDatabase);
  return ownBrowser_.get();
}

int bubbleDataPage::sizeRow() const {
  for (INT_PTR i = 0; i < rowNames.GetSize(); ++i)
    if (rowNames[i].CompareNoCase(sizeRowName_) == 0) return int(i);
  return -1;
}

void bubbleDataPage::enableList() { list_.EnableWindow(dataEnabled_.GetCheck() == 1); }

void bubbleDataPage::showSchema(int index) {
  if (!store_ || !GetSafeHwnd()) return;
  auto enable = [this](int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
  };
  enable(saveSchemaId, false);
  const bool schemaOn = schemaEnabled_.GetCheck() == 1;
  bool shown = false;
  CString size, name;
  previewScene& scene = preview_.scene;
  Database* db = store_->schemaDatabase;
  if (schemaOn && (!schemaId.IsEmpty() || index != -1) && db) {
    int found = index == -1 ? db->GoIndexID(schemaId.GetString()) : db->GoIndexIDI(unsigned(index));
    if (found != Database::eOk) {
      schemaId.Empty();
    } else {
      kvzDatabase::vlString idText;
      unsigned id = 0;
      db->GetIndexID(idText);
      db->GetIndexIDI(id);
      kvzDatabase::resultResbuf drawing;
      db->GetItemsDxfA(drawing);
      schemaId = idText.c_str();
      bubbleDbSharedData* shared = browser();
      if (shared) shared->shownSchema = int(id);
      bubbleDbSharedData::itemCacheData* record = shared ? shared->getEntry(int(id)) : nullptr;
      if (!record || record->isFolder()) {
        schemaId.Empty();
      } else {
        double width = record->properties.GetSize() > 0 ? std::atof(record->properties[0]) : 0.0;
        double height = record->properties.GetSize() > 1 ? std::atof(record->properties[1]) : 0.0;
        size = sizeText(width, height);
        name = record->name;
        GcArray<T_rb_container> none;
        scene.clearEntities();
        paintBubbleEntities(scene, drawing.chain(), none, true, store_, kPreviewBackground);
        preview_.zoomExtents(0.05);
        shown = true;
      }
    }
  } else if (schemaOn && store_->ownGeometry.length() > 0) {
    size = sizeText(store_->ownGeometryWidth, store_->ownGeometryHeight);
    scene.clearEntities();
    paintBubbleEntities(scene, nullptr, store_->ownGeometry, true, store_, kPreviewBackground);
    preview_.zoomExtents(0.05);
    enable(saveSchemaId, true);
    shown = true;
  }
  if (!shown) {
    scene.clearEntities();
    preview_.redraw();
  }
  updateSchemaControls();
  if (!shown || dataEnabled_.GetCheck() != 1) {
    enable(schemaScaleId, false);
  } else {
    int row = sizeRow();
    if (row >= 0 && schemaScale_.GetCheck() == 1 && row < rowValues.GetSize()) size = rowValues[row];
    enable(schemaScaleId, row >= 0 && schemaOn);
  }
  SetDlgItemText(schemaSizeId, size);
  SetDlgItemText(schemaNameId, name);
}

void bubbleDataPage::updateSchemaControls() {
  if (g_updatingSchemaControls || !store_ || !GetSafeHwnd()) return;
  g_updatingSchemaControls = true;
  const bool on = schemaEnabled_.GetCheck() == 1;
  auto enable = [this](int id, bool value) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(value ? TRUE : FALSE);
  };
  for (int id : {showOnLibraryId, schemaScaleId, captionNameId, captionSizeId, schemaSizeId, schemaNameId})
    enable(id, on);
  enable(pickId, on && !store_->holeSequence);
  enable(saveSchemaId, on && store_->ownGeometry.length() > 0);
  enable(insertSchemaId, on && !schemaId.IsEmpty() && !store_->editing);
  showSchema(-1);
  g_updatingSchemaControls = false;
}

void bubbleDataPage::selectSchema(int index) {
  schemaEnabled_.SetCheck(1);
  showSchema(index);
  if (CPropertySheet* parent = sheet()) parent->SetActivePage(this);
  else if (store_->dialog) store_->dialog->showPage(0);
  updateSchemaControls();
}

void bubbleDataPage::onShowOnLibrary() {
  if (schemaId.IsEmpty()) return;
  // The tab is shown first, so that its tree exists to select in.
  if (CPropertySheet* parent = sheet(); parent && library_.page) parent->SetActivePage(library_.page);
  else if (store_->dialog) store_->dialog->showPage(1);
  if (library_.selectById && (!library_.page || library_.page->GetSafeHwnd())) library_.selectById(schemaId);
}

void bubbleDataPage::onPick() {
  store_->dialogAction = 2;
  store_->startTab = 0;
  schemaQuestion = false;
  pressOk();
  schemaQuestion = true;
  if (bubbleDbSharedData* shared = browser()) shared->shownSchema = -1;
}

void bubbleDataPage::onInsertSchema() {
  if (schemaId.IsEmpty()) return;
  store_->dialogAction = 4;
  store_->startTab = 0;
  pressOk();
}

void bubbleDataPage::onSaveSchema() {
  bubbleDbSharedData* shared = browser();
  if (store_->ownGeometry.length() == 0 || !shared || !store_->schemaDatabase) return;
  bubbleNewSchemaItemDlg dialog(*store_->schemaDatabase, this);
  dialog.idText = bubbleDbSharedData::newItemId(store_->schemaDatabase);
  dialog.title = bubbleStrings::load(kNewSchemaTitle);
  dialog.chooseFolder = true;
  if (dialog.DoModal() != IDOK) return;
  bubbleDbSharedData::itemCacheData record;
  record.id = -1;
  record.parent = int(dialog.folder);
  record.indexStatus = 0;
  record.itemsStatus = 0x80000000u;
  record.idText = dialog.idText;
  record.name = dialog.name;
  record.properties.Add(real(store_->ownGeometryWidth));
  record.properties.Add(real(store_->ownGeometryHeight));
  record.properties.Add(dialog.description);
  record.properties.Add(timeStamp());
  if (shared->saveItem(&record, -1, &store_->ownGeometry, int(dialog.folder)) != Database::eOk) return;
  schemaId = record.idText;
  content.schemaId = record.idText;
  store_->ownGeometry.setLogicalLength(0);
  showSchema(-1);
}

void bubbleDataPage::saveGeometryAsSchema() {
  if (!store_ || store_->ownGeometry.length() == 0) return;
  bubbleDbSharedData* shared = browser();
  Database* db = store_->schemaDatabase;
  const CString folderName = bubbleStrings::load(kSchemaFolder);
  bool saved = false;
  if (shared && db) {
    int parent = 0;
    unsigned folder = 0;
    if (db->seekNamedParent(folderName.GetString(), 0) == Database::eOk && db->GetIndexIDI(folder) == Database::eOk) {
      parent = int(folder);
    } else {
      bubbleDbSharedData::itemCacheData made;
      made.id = -1;
      made.parent = 0;
      made.indexStatus = Database::kFolderStatus;
      made.name = folderName;
      parent = shared->saveItem(&made, -1, nullptr, 0) == Database::eOk ? made.id : 0;
    }
    CString plainAction = selectedText(actions_);
    CString description = shownDescription();
    maskRemoveMarkers(plainAction);
    maskRemoveMarkers(description);
    CString name = plainAction;
    if (!description.IsEmpty()) name += "_" + description;
    if (name.IsEmpty()) name = folderName;
    bubbleDbSharedData::itemCacheData item;
    item.id = -1;
    item.parent = parent;
    item.indexStatus = 0;
    item.itemsStatus = 0x80000000u;
    item.name = name;
    item.properties.Add(real(store_->ownGeometryWidth));
    item.properties.Add(real(store_->ownGeometryHeight));
    item.properties.Add(CString());
    item.properties.Add(timeStamp());
    if (shared->saveItem(&item, -1, &store_->ownGeometry, parent) == Database::eOk) {
      schemaId = item.idText;
      schemaQuestion = false;
      saved = true;
    }
  }
  if (!saved) schemaId.Empty();
  store_->ownGeometry.setLogicalLength(0);
}

void bubbleDataPage::onDataEnabled() {
  enableList();
  showSchema(-1);
}

void bubbleDataPage::setDrawingSchema() {
  if (schemaId.IsEmpty()) {
    store_->drawingSchemaId.Empty();
    return;
  }
  if (!content.enableSchema) return;
  store_->drawingSchemaId = content.schemaId;
  store_->drawingSchemaWidth = 0;
  store_->drawingSchemaHeight = 0;
  if (content.schemaScale && content.enableData) {
    for (INT_PTR i = 0; i < content.names.GetSize(); ++i)
      if (content.names[i].CompareNoCase(sizeRowName_) == 0) {
        parseSize(i < content.values.GetSize() ? content.values[i].GetString() : "", store_->drawingSchemaWidth,
                  store_->drawingSchemaHeight);
        break;
      }
  }
}

void bubbleDataPage::writeMeasurement() {
  const int code = store_->lastDialogAction;
  if (code == 5) {
    for (INT_PTR m = 0; m < store_->measuredNames.GetSize(); ++m) {
      CString value = m < store_->measuredValues.GetSize() ? store_->measuredValues[m] : CString();
      bool found = false;
      for (INT_PTR i = 0; i < content.names.GetSize(); ++i)
        if (content.names[i] == store_->measuredNames[m]) {
          content.padValues();
          content.values[i] = value;
          found = true;
        }
      if (!found) {
        content.padValues();
        content.names.Add(store_->measuredNames[m]);
        content.values.Add(value);
      }
    }
  } else if (code >= 6 && code <= 9) {
    const int row = store_->measuredRow;
    if (row >= 0 && row < content.names.GetSize()) {
      content.padValues();
      CString value;
      value.Format("%.*f", store_->measurePrecision, store_->measuredValue);
      content.values[row] = value;
    }
  }
}

// ---- list commands ----

void bubbleDataPage::endWithAction(int code) {
  const int row = list_.getCurrentRow();
  // Measuring into a row needs a row: without one the command does nothing.
  if (code >= 6 && (row < 0 || row >= rowNames.GetSize())) return;
  store_->measuredRow = row;
  store_->dialogAction = code;
  store_->startTab = 0;
  pressOk();
}

void bubbleDataPage::onListCommand(UINT id) {
  if (!store_) return;
  switch (id) {
    case cmdReadRows: endWithAction(5); break;
    case cmdMeasure6: endWithAction(6); break;
    case cmdMeasure7: endWithAction(7); break;
    case cmdMeasure8: endWithAction(8); break;
    case cmdMeasure9: endWithAction(9); break;
    case cmdMaskDefaults: onMaskDefaults(); break;
    case cmdLoadData: onLoadData(); break;
    case cmdFloorLibrary: onFloorLibrary(); break;
    default: break;  // 40054 and the ids between do nothing
  }
}

void bubbleDataPage::onMaskDefaults() {
  bubbleMaskData record;
  readControls(record);
  store_->libTextsSetMaskColumns(record.mask, record.names, record.values);
}

void bubbleDataPage::onLoadData() {
  bubbleLoadDataDlg dialog(this);
  dialog.store = store_;
  dialog.names.Copy(rowNames);
  if (dialog.DoModal() != IDOK) return;
  for (INT_PTR n = 0; n < dialog.names.GetSize(); ++n) {
    CString value = n < dialog.values.GetSize() ? dialog.values[n] : CString();
    bool found = false;
    for (INT_PTR i = 0; i < rowNames.GetSize(); ++i)
      if (rowNames[i] == dialog.names[n]) {
        while (rowValues.GetSize() <= i) rowValues.Add(CString());
        rowValues[i] = value;
        found = true;
      }
    if (!found) {
      while (rowValues.GetSize() < rowNames.GetSize()) rowValues.Add(CString());
      rowNames.Add(dialog.names[n]);
      rowValues.Add(value);
    }
  }
  list_.reloadRows();
}

void bubbleDataPage::onFloorLibrary() {
  HMODULE module = loadSiblingModule("VL_INSULSEG.VMX");
  if (!module) return;
  using selectFn = int (*)(char*, HWND);
  using doneFn = void (*)();
  auto select = vl::exportAs<selectFn>(GetProcAddress(module, "VL_FLOOR_LIB_SELECT"));
  auto done = vl::exportAs<doneFn>(GetProcAddress(module, "VL_FLOOR_LIB_DONE"));
  auto chosen = reinterpret_cast<const char*>(vl::exportAs<void (*)()>(GetProcAddress(module, "VL_FLOOR_LIB_SELECTED_DESC")));
  if (!select || !done || !chosen) {
    FreeLibrary(module);
    return;
  }
  char buffer[1024] = {};
  CWnd* parent = GetParent();
  int row = list_.getCurrentRow();
  if (select(buffer, parent ? parent->GetSafeHwnd() : nullptr) == 1 && row >= 0 && row < rowNames.GetSize()) {
    CString text;
    for (const char* at = chosen; *at; ++at) {
      if (at[0] == '\\' && at[1] == 'P') {
        text += "\r\n";
        ++at;
      } else {
        text += *at;
      }
    }
    // Empty rows go first; the row keeps its place among the others.
    CStringArray names, values;
    int kept = -1;
    for (INT_PTR i = 0; i < rowNames.GetSize(); ++i) {
      CString value = i < rowValues.GetSize() ? rowValues[i] : CString();
      if (i != row && rowNames[i].IsEmpty() && value.IsEmpty()) continue;
      if (i == row) kept = int(names.GetSize());
      names.Add(rowNames[i]);
      values.Add(value);
    }
    values[kept] = text;
    rowNames.Copy(names);
    rowValues.Copy(values);
    list_.reloadRows();
    list_.setCurrentRow(kept);
  }
  done();
  FreeLibrary(module);
}

void bubbleDataPage::OnContextMenu(CWnd* window, CPoint point) {
  if (!window || window->GetSafeHwnd() != list_.GetSafeHwnd()) return;
  CMenu menu;
  if (!menu.LoadMenu(kListMenu)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (popup) popup->TrackPopupMenu(TPM_LEFTBUTTON, point.x, point.y, this);
}

LRESULT bubbleDataPage::onRowsChanged(WPARAM, LPARAM rowParam) {
  const int row = int(rowParam);
  if (schemaEnabled_.GetCheck() == 1) {
    int size = sizeRow();
    CWnd* scale = GetDlgItem(schemaScaleId);
    bool enabled = scale && scale->IsWindowEnabled();
    if ((size >= 0 && size == row) || (size >= 0) != enabled) showSchema(-1);
  }
  CString plain = content.desc;
  const bool hadMarker = maskRemoveMarkers(plain);
  if (plain == store_->proposalContent.desc || hadMarker) {
    bubbleMaskData& proposal = store_->proposalContent;
    readControls(proposal);
    maskRemoveMarkers(proposal.desc);
    CString text = display(proposal.desc);
    if (descriptions_.FindStringExact(-1, text) < 0) descriptions_.AddString(text);
    store_->proposalListed = true;
    if (hadMarker) {
      descriptions_.SetCurSel(descriptions_.FindStringExact(-1, text));
      descriptions_.SetWindowText(text);
      content.desc = proposal.desc;
    }
  }
  return 0;
}
