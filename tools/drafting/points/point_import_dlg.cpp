#include "drafting/points/point_import_dlg.h"

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "app/vmx_app.h"
#include "drafting/points/point_refresh_settings.h"
#include "shared/controls/show_help.h"
#include "table/export2d_calls.h"

namespace {

constexpr UINT kQueryMessage = 0x7101;
constexpr UINT kDialogIcon = 103;
constexpr int kBlocksLibrary = 8;
constexpr int kLibraryPathSize = 4096;
// "Značky vytyčovacích bodů\*.DXF" in code page 1250.
constexpr char kBlockMarkMask[] = "Zna\xE8ky vyty\xE8ovac\xED" "ch bod\xF9\\*.DXF";

// The help topics of the errors list and of the three modes.
constexpr int kHelpImport = 139;
constexpr int kHelpInsert = 152;
constexpr int kHelpRefresh = 153;

// String ids of the column items, the file filter, the errors list.
constexpr UINT kTextX = 362, kTextMinusX = 363, kTextY = 364, kTextMinusY = 365, kTextZ = 366,
               kTextNone = 368;
constexpr UINT kFileFilter = 369;
constexpr UINT kHeaderLine = 370, kHeaderText = 371, kHeaderColumn = 372, kHeaderOffset = 378;
constexpr UINT kColumnNumber = 373, kColumnCode = 583, kColumnX = 375, kColumnY = 376, kColumnZ = 377;

// Control ids.
enum : int {
  idFile = 1059, idBrowse = 1303, idNumberRead = 1304, idCodeRead = 1305,
  idCoord1 = 1285, idCoord2 = 1286, idCoord3 = 1287,
  idPointLayer = 1306, idNumberEnable = 1307, idNumberLayer = 1308, idNumberX = 1289, idNumberY = 1290,
  idNumber = 1480, idCodeEnable = 1309, idCodeLayer = 1310, idCodeX = 1291, idCodeY = 1292, idCode = 1481,
  idDescEnable = 1319, idDescLayer = 1327, idDescHeight = 1329, idDescXyz = 1330, idDescXy = 1336,
  idDescX = 1293, idDescY = 1294, idPrecision = 1335, idDelimiter = 1333, idUnits = 1331,
  idDescUpdate = 1488, idBlockEnable = 1512, idMarks = 1439, idBlockScale = 1440, idBlockLayer = 1340,
  idTextSize = 1190, idTextFactor = 1324, idRepeat = 1394, idHelp = 3,
};

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

void showTopic(int topic) {
  CString path;
  path.Format("::/%d.htm", topic);
  showHelp(path, 0);
}

void setDialogIcon(CDialog& dialog) {
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  dialog.SetIcon(icon, TRUE);
  dialog.SetIcon(icon, FALSE);
}

DWORD_PTR floatData(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float dataFloat(DWORD_PTR data) {
  std::uint32_t bits = std::uint32_t(data);
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

int addItem(CComboBox& box, const char* text, DWORD_PTR data) {
  int index = box.AddString(text);
  box.SetItemData(index, data);
  return index;
}

int findData(const CComboBox& box, DWORD_PTR data) {
  for (int i = 0; i < box.GetCount(); ++i)
    if (box.GetItemData(i) == data) return i;
  return -1;
}

CString precisionText(int decimals) {
  CString text;
  text.Format("%.*f", decimals, 0.0);
  return text;
}

// The text of the selected entry, else the window text.
CString shownText(const CComboBox& box) {
  CString text;
  int chosen = box.GetCurSel();
  if (chosen >= 0) box.GetLBText(chosen, text);
  else box.GetWindowText(text);
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// The rejected lines.

BEGIN_MESSAGE_MAP(pointImportErrorsDlg, CDialog)
  ON_BN_CLICKED(idHelp, &pointImportErrorsDlg::onHelp)
  ON_WM_HELPINFO()
  ON_MESSAGE(kQueryMessage, &pointImportErrorsDlg::onQuery)
END_MESSAGE_MAP()

pointImportErrorsDlg::pointImportErrorsDlg(CWnd* parent) : CDialog(IDD, parent) {}

void pointImportErrorsDlg::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, listId, list_); }

BOOL pointImportErrorsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  setDialogIcon(*this);
  list_.InsertColumn(0, resourceString(kHeaderLine), LVCFMT_LEFT, 50);
  list_.InsertColumn(1, resourceString(kHeaderOffset), LVCFMT_LEFT, 50);
  list_.InsertColumn(2, resourceString(kHeaderColumn), LVCFMT_LEFT, 100);
  list_.InsertColumn(3, resourceString(kHeaderText), LVCFMT_LEFT, 1000);
  for (int i = 0; i < errors.length(); ++i) {
    const pointImportError& error = errors[i];
    CString text;
    text.Format("%u", unsigned(error.line));
    int row = list_.InsertItem(i, text);
    text.Format("%u", unsigned(error.offset));
    list_.SetItemText(row, 1, text);
    UINT name = kHeaderColumn;
    switch (error.columnType) {
      case kPointColumnNumber: name = kColumnNumber; break;
      case kPointColumnCode: name = kColumnCode; break;
      case kPointColumnX: case kPointColumnMinusX: name = kColumnX; break;
      case kPointColumnY: case kPointColumnMinusY: name = kColumnY; break;
      case kPointColumnZ: case kPointColumnMinusZ: name = kColumnZ; break;
      default: break;
    }
    list_.SetItemText(row, 2, resourceString(name));
    list_.SetItemText(row, 3, error.text);
  }
  return TRUE;
}

void pointImportErrorsDlg::onHelp() { showTopic(kHelpImport); }

BOOL pointImportErrorsDlg::OnHelpInfo(HELPINFO*) {
  onHelp();
  return TRUE;
}

LRESULT pointImportErrorsDlg::onQuery(WPARAM, LPARAM) { return 1; }

// ---------------------------------------------------------------------------
// The point dialog.

BEGIN_MESSAGE_MAP(pointImportDlg, CDialog)
  ON_BN_CLICKED(idNumberRead, &pointImportDlg::onClick)
  ON_BN_CLICKED(idCodeRead, &pointImportDlg::onClick)
  ON_BN_CLICKED(idNumberEnable, &pointImportDlg::onClick)
  ON_BN_CLICKED(idCodeEnable, &pointImportDlg::onClick)
  ON_BN_CLICKED(idDescEnable, &pointImportDlg::onClick)
  ON_BN_CLICKED(idDescHeight, &pointImportDlg::onClick)
  ON_BN_CLICKED(idDescXyz, &pointImportDlg::onClick)
  ON_BN_CLICKED(idDescXy, &pointImportDlg::onClick)
  ON_BN_CLICKED(idBlockEnable, &pointImportDlg::onClick)
  ON_BN_CLICKED(idBrowse, &pointImportDlg::onBrowse)
  ON_BN_CLICKED(idHelp, &pointImportDlg::onHelp)
  ON_WM_HELPINFO()
  ON_MESSAGE(kQueryMessage, &pointImportDlg::onQuery)
END_MESSAGE_MAP()

pointImportDlg::pointImportDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {
  settings.mode = templateId == insertTemplate    ? kPointModeInsert
                  : templateId == refreshTemplate ? kPointModeRefresh
                                                  : kPointModeImport;
  settings.reset();
  values_ = {
      {idBlockScale, &blockScale_, &settings.blockScale, &settings.keepBlockScale},
      {idNumberX, &numberX_, &settings.numberDistX, &settings.keepNumberDistX},
      {idNumberY, &numberY_, &settings.numberDistY, &settings.keepNumberDistY},
      {idCodeX, &codeX_, &settings.codeDistX, &settings.keepCodeDistX},
      {idCodeY, &codeY_, &settings.codeDistY, &settings.keepCodeDistY},
      {idTextFactor, &textFactor_, &settings.textFactor, &settings.keepTextFactor},
      {idTextSize, &textSize_, &settings.textSize, &settings.keepTextSize},
      {idDescX, &descX_, &settings.descDistX, &settings.keepDescDistX},
      {idDescY, &descY_, &settings.descDistY, &settings.keepDescDistY},
  };
  layers_ = {
      {idPointLayer, &pointLayer_, &settings.pointLayer, &settings.pointLayerName},
      {idNumberLayer, &numberLayer_, &settings.numberLayer, &settings.numberLayerName},
      {idCodeLayer, &codeLayer_, &settings.codeLayer, &settings.codeLayerName},
      {idDescLayer, &descLayer_, &settings.descLayer, &settings.descLayerName},
      {idBlockLayer, &blockLayer_, &settings.blockLayer, &settings.blockLayerName},
  };
  for (const valueBox& v : values_) {
    v.box->setValueKind(comboEditBox::kindReal);
    v.box->setPrecision(5);
    v.box->setDoubleRange(-DBL_MAX, DBL_MAX);
  }
  textFactor_.setPrecision(3);
  textFactor_.setDoubleRange(0.001, 100.0);
  textSize_.setPrecision(3);
  textSize_.setDoubleRange(0.001, 1000000.0);
  blockScale_.setPrecision(3);
  blockScale_.setDoubleRange(0.01, 1000000.0);
}

void pointImportDlg::DoDataExchange(CDataExchange* dx) {
  auto bind = [&](int id, CWnd& control) {
    if (has(id)) DDX_Control(dx, id, control);
  };
  bind(idCoord1, coord1_);
  bind(idCoord2, coord2_);
  bind(idCoord3, coord3_);
  bind(idPrecision, precision_);
  bind(idDelimiter, delimiter_);
  bind(idUnits, units_);
  for (const layerBox& l : layers_) bind(l.id, *l.box);
  for (const valueBox& v : values_) bind(v.id, *v.box);
  bind(idNumberEnable, numberCheck_);
  bind(idCodeEnable, codeCheck_);
  bind(idDescEnable, descCheck_);
  bind(idBlockEnable, blockCheck_);
  bind(idMarks, marks_);
  bind(1321, group1321_);
  bind(1322, group1322_);
  bind(1323, group1323_);
  bind(1511, group1511_);
  if (mode() != kPointModeInsert) bind(1532, group1532_);
  bind(1538, group1538_);
}

CString pointImportDlg::currentLayer() const {
  const char* layer = export2d::getVarString(findExport2D(), "CLAYER");
  return layer ? CString(layer) : CString();
}

void pointImportDlg::enable(int id, bool on) {
  if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

bool pointImportDlg::fail(CWnd& control) {
  GotoDlgCtrl(&control);
  return false;
}

bool pointImportDlg::fail(int id) {
  CWnd* control = GetDlgItem(id);
  if (control) GotoDlgCtrl(control);
  return false;
}

void pointImportDlg::fillItemCombos() {
  struct item {
    UINT text;
    int data;
  };
  const item plan[] = {{kTextX, kPointColumnX},
                       {kTextY, kPointColumnY},
                       {kTextMinusX, kPointColumnMinusX},
                       {kTextMinusY, kPointColumnMinusY},
                       {kTextNone, kPointColumnNone}};
  for (CComboBox* box : {&coord1_, &coord2_}) {
    if (!box->GetSafeHwnd()) continue;
    box->ResetContent();
    for (const item& i : plan) addItem(*box, resourceString(i.text), DWORD_PTR(i.data));
  }
  if (coord3_.GetSafeHwnd()) {
    coord3_.ResetContent();
    addItem(coord3_, resourceString(kTextZ), kPointColumnZ);
    addItem(coord3_, resourceString(kTextNone), kPointColumnNone);
  }
  if (precision_.GetSafeHwnd()) {
    precision_.ResetContent();
    for (int decimals = 0; decimals <= 6; ++decimals) addItem(precision_, precisionText(decimals), DWORD_PTR(decimals));
  }
  if (delimiter_.GetSafeHwnd()) {
    delimiter_.ResetContent();
    delimiter_.AddString(".");
    delimiter_.AddString(",");
  }
  if (units_.GetSafeHwnd()) {
    units_.ResetContent();
    addItem(units_, "mm", floatData(0.001f));
    addItem(units_, "cm", floatData(0.01f));
    addItem(units_, "m", floatData(1.0f));
    addItem(units_, "km", floatData(1000.0f));
  }
}

void pointImportDlg::fillBlockMarks() {
  if (!marks_.GetSafeHwnd()) return;
  marks_.clear();
  const Export2D* table = findExport2D();
  if (table && table->GetLibraryPath) {
    char folder[kLibraryPathSize] = {};
    table->GetLibraryPath(kBlocksLibrary, folder, kLibraryPathSize);
    folder[kLibraryPathSize - 1] = '\0';
    CString mask = folder;
    if (!mask.IsEmpty() && mask[mask.GetLength() - 1] != '\\' && mask[mask.GetLength() - 1] != '/') mask += '\\';
    mask += kBlockMarkMask;
    marks_.addFiles(mask);
  }
  if (mode() == kPointModeRefresh) marks_.addPlainEntry(keepText_);
}

void pointImportDlg::appendKeepEntries() {
  for (const valueBox& v : values_) {
    CStringArray entries;
    v.box->collectHistory(entries);
    for (INT_PTR i = entries.GetSize() - 1; i >= 0; --i)
      if (entries.GetAt(i) == keepText_) entries.RemoveAt(i);
    while (entries.GetSize() >= v.box->historyCapacity() && entries.GetSize() > 0) entries.RemoveAt(entries.GetSize() - 1);
    entries.Add(keepText_);
    v.box->setHistory(entries);
  }
  for (const layerBox& l : layers_) {
    if (!l.box->GetSafeHwnd() || l.box->findItemData(kKeepLayerKey) >= 0) continue;
    int count = l.box->GetCount();
    int index = l.box->InsertString(count > 0 ? count - 1 : 0, keepText_);
    l.box->SetItemData(index, kKeepLayerKey);
  }
}

void pointImportDlg::removeKeepEntries() {
  for (const valueBox& v : values_) {
    CStringArray entries;
    v.box->collectHistory(entries);
    if (entries.GetSize() > 0 && entries.GetAt(entries.GetSize() - 1) == keepText_) {
      entries.RemoveAt(entries.GetSize() - 1);
      v.box->setHistory(entries);
    }
  }
}

bool pointImportDlg::storeState(bool save, bool skipNumber) {
  CString file = CVMXApp::getUserFile(kPointImportFile);
  if (file.IsEmpty()) return false;

  prf_store history;
  if (history.open(file, kPointImportHistorySection)) {
    const std::pair<comboLayerKeys*, const char*> keys[] = {{&pointLayer_, "POINT_LAYERS"},
                                                              {&numberLayer_, "NUMBER_LAYERS"},
                                                              {&codeLayer_, "CODE_LAYERS"},
                                                              {&descLayer_, "DESC_LAYERS"}};
    for (const auto& [box, key] : keys) {
      if (!box->GetSafeHwnd()) continue;
      if (save) box->saveHistory(history, key);
      else box->loadHistory(history, key);
    }
  }

  prf_store2 states(file, kPointImportHistorySection);
  comboEditBoxSpec* const order[] = {&numberY_, &numberX_, &codeY_,  &codeX_,     &textFactor_,
                                     &textSize_, &descY_,  &descX_, &blockScale_};
  if (save) {
    if (mode() == kPointModeRefresh) removeKeepEntries();
    for (comboEditBoxSpec* box : order)
      if (box->GetSafeHwnd()) box->saveState(states, nullptr, true);
  } else {
    for (comboEditBoxSpec* box : order) {
      if (box->GetSafeHwnd()) box->loadState(states, nullptr, true);
      box->setKeep(mode() == kPointModeRefresh);
    }
    if (mode() == kPointModeRefresh) appendKeepEntries();
  }

  prf_store2 lasts(file, kPointImportSection);
  if (save) settings.save(lasts, skipNumber);
  else settings.load(lasts);
  return true;
}

BOOL pointImportDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  setDialogIcon(*this);
  keepText_ = pointKeepText();
  fillItemCombos();
  for (const layerBox& l : layers_)
    if (l.box->GetSafeHwnd()) l.box->addCurrentLayerEntry();
  fillBlockMarks();
  storeState(false, false);
  if (mode() == kPointModeRefresh) deriveRefreshSettings(settings, points);
  exchange(false);
  return TRUE;
}

bool pointImportDlg::saveValues() {
  bool ok = true;
  auto failAt = [&](int id) {
    if (ok) fail(id);
    ok = false;
  };
  // The texts of the point.
  if (mode() != kPointModeImport) {
    CString text;
    GetDlgItemText(idNumber, text);
    if (text.IsEmpty()) {
      SetDlgItemText(idNumber, settings.number);
      failAt(idNumber);
    } else {
      settings.number = text;
    }
    GetDlgItemText(idCode, text);
    if (text.IsEmpty() && IsDlgButtonChecked(idCodeEnable) == BST_CHECKED) {
      SetDlgItemText(idCode, settings.code);
      failAt(idCode);
    } else {
      settings.code = text;
    }
  } else if (has(idFile)) {
    GetDlgItemText(idFile, settings.filePath);
  }

  // Check boxes.
  auto checked = [&](int id, bool& setting) {
    if (has(id)) setting = IsDlgButtonChecked(id) == BST_CHECKED;
  };
  checked(idNumberRead, settings.numberReadEnable);
  checked(idCodeRead, settings.codeReadEnable);
  checked(idNumberEnable, settings.numberEnable);
  checked(idCodeEnable, settings.codeEnable);
  checked(idDescEnable, settings.descEnable);
  checked(idDescUpdate, settings.descUpdate);
  checked(idRepeat, settings.repeatInsert);
  if (blockCheck_.GetSafeHwnd()) {
    int state = blockCheck_.checkState();
    settings.blockEnable = state == BST_CHECKED ? 1 : state == BST_INDETERMINATE ? 2 : 0;
  }

  // Columns and units.
  CComboBox* const columns[] = {&coord1_, &coord2_, &coord3_};
  const int columnIds[] = {idCoord1, idCoord2, idCoord3};
  for (int i = 0; i < 3; ++i) {
    if (!columns[i]->GetSafeHwnd()) continue;
    int chosen = columns[i]->GetCurSel();
    if (chosen < 0) failAt(columnIds[i]);
    else settings.coordRead[i] = int(columns[i]->GetItemData(chosen));
  }
  if (units_.GetSafeHwnd()) {
    int chosen = units_.GetCurSel();
    if (chosen < 0) failAt(idUnits);
    else settings.descUnits = dataFloat(units_.GetItemData(chosen));
  }

  // Layers: the current-layer entry is "*" and resolves to the layer that
  // is current now; any other entry (the keep entry too) is itself.
  for (const layerBox& l : layers_) {
    if (!l.box->GetSafeHwnd()) continue;
    CString text;
    short key = 0;
    if (!l.box->getSelection(&text, &key)) {
      failAt(l.id);
      continue;
    }
    if (WORD(key) == currentLayerKey) {
      *l.setting = "*";
      *l.resolved = currentLayer();
    } else {
      *l.setting = text;
      *l.resolved = text;
    }
  }

  // Keep flags of the refresh.
  if (mode() == kPointModeRefresh) {
    for (const valueBox& v : values_) {
      if (!v.box->GetSafeHwnd()) continue;
      CString text;
      v.box->GetWindowText(text);
      *v.keep = text == keepText_;
    }
    if (marks_.GetSafeHwnd()) settings.keepBlockName = shownText(marks_) == keepText_;
  }
  if (!settings.keepBlockName && marks_.GetSafeHwnd()) {
    dxfPreviewItem* item = marks_.getSelectedItem();
    settings.blockName = item ? item->name() : CString();
  }

  // Values whose keep flag is off.
  for (const valueBox& v : values_) {
    if (!v.box->GetSafeHwnd() || *v.keep) continue;
    double value = 0;
    if (!v.box->getDouble(value)) failAt(v.id);
    else *v.value = value;
  }

  // The description's form.
  if (precision_.GetSafeHwnd()) {
    int chosen = precision_.GetCurSel();
    if (chosen >= 0) settings.descPrecision = int(precision_.GetItemData(chosen));
  }
  if (delimiter_.GetSafeHwnd()) settings.descDelim = shownText(delimiter_);
  if (IsDlgButtonChecked(idDescHeight) == BST_CHECKED) settings.descType = 0;
  else if (IsDlgButtonChecked(idDescXyz) == BST_CHECKED) settings.descType = 1;
  else if (IsDlgButtonChecked(idDescXy) == BST_CHECKED) settings.descType = 2;
  return ok;
}

void pointImportDlg::loadValues() {
  if (has(idFile)) SetDlgItemText(idFile, settings.filePath);

  auto check = [&](int id, bool setting) {
    if (has(id)) CheckDlgButton(id, setting ? BST_CHECKED : BST_UNCHECKED);
  };
  check(idNumberRead, settings.numberReadEnable);
  check(idCodeRead, settings.codeReadEnable);
  check(idDescUpdate, settings.descUpdate);
  check(idRepeat, settings.repeatInsert);
  if (numberCheck_.GetSafeHwnd()) numberCheck_.setCheckState(settings.numberEnable ? 1 : 0);
  if (codeCheck_.GetSafeHwnd()) codeCheck_.setCheckState(settings.codeEnable ? 1 : 0);
  if (descCheck_.GetSafeHwnd()) descCheck_.setCheckState(settings.descEnable ? 1 : 0);
  if (blockCheck_.GetSafeHwnd())
    blockCheck_.setCheckState(settings.blockEnable == 1 ? BST_CHECKED
                              : settings.blockEnable == 2 ? BST_INDETERMINATE
                                                          : BST_UNCHECKED);

  // Item combos: the entry of the setting, else the first (and the setting
  // takes it); a precision without its entry gets one.
  auto selectData = [&](CComboBox& box, int& setting) {
    if (!box.GetSafeHwnd() || box.GetCount() == 0) return;
    int index = findData(box, DWORD_PTR(setting));
    if (index < 0) {
      index = 0;
      setting = int(box.GetItemData(0));
    }
    box.SetCurSel(index);
  };
  selectData(coord1_, settings.coordRead[0]);
  selectData(coord2_, settings.coordRead[1]);
  selectData(coord3_, settings.coordRead[2]);
  if (precision_.GetSafeHwnd()) {
    int index = findData(precision_, DWORD_PTR(settings.descPrecision));
    if (index < 0) index = addItem(precision_, precisionText(settings.descPrecision), DWORD_PTR(settings.descPrecision));
    precision_.SetCurSel(index);
  }
  if (units_.GetSafeHwnd() && units_.GetCount() > 0) {
    int index = findData(units_, floatData(settings.descUnits));
    if (index < 0) {
      index = 0;
      settings.descUnits = dataFloat(units_.GetItemData(0));
    }
    units_.SetCurSel(index);
  }

  for (const layerBox& l : layers_) {
    if (!l.box->GetSafeHwnd()) continue;
    if (*l.setting == "*") {
      l.box->selectDefaultItem();
    } else if (mode() == kPointModeRefresh && *l.setting == keepText_) {
      l.box->SetCurSel(l.box->findItemData(kKeepLayerKey));
    } else {
      l.box->SetWindowText(*l.setting);
      l.box->addHistoryItem(*l.setting);
    }
  }

  if (delimiter_.GetSafeHwnd()) {
    int index = delimiter_.FindStringExact(-1, settings.descDelim);
    if (index < 0) index = delimiter_.AddString(settings.descDelim);
    delimiter_.SetCurSel(index);
  }

  if (marks_.GetSafeHwnd()) {
    bool chosen = settings.keepBlockName ? marks_.selectByName(keepText_) : marks_.selectByName(settings.blockName);
    if (!chosen && marks_.GetCount() > 0) marks_.SetCurSel(0);
  }

  for (const valueBox& v : values_) {
    if (!v.box->GetSafeHwnd()) continue;
    if (*v.keep && mode() == kPointModeRefresh) v.box->SetCurSel(v.box->GetCount() - 1);
    else v.box->setDouble(*v.value);
  }

  if (has(idNumber)) SetDlgItemText(idNumber, settings.number);
  if (has(idCode)) SetDlgItemText(idCode, settings.code);
  const int radios[] = {idDescHeight, idDescXyz, idDescXy};
  for (int i = 0; i < 3; ++i)
    if (has(radios[i])) CheckDlgButton(radios[i], settings.descType == i ? BST_CHECKED : BST_UNCHECKED);
}

void pointImportDlg::updateEnabled() {
  bool block = settings.blockEnable != 0;
  for (int id : std::initializer_list<int>{idMarks, 1337, idBlockScale, 1338, idBlockLayer, 1339}) enable(id, block);
  bool numberRow = settings.numberReadEnable || mode() != kPointModeImport;
  for (int id : std::initializer_list<int>{1322, idNumberEnable}) enable(id, numberRow);
  for (int id : std::initializer_list<int>{1311, 1312, 1313, 1314, idNumberLayer, idNumberX, idNumberY}) enable(id, numberRow && settings.numberEnable);
  bool codeRow = settings.codeReadEnable || mode() != kPointModeImport;
  for (int id : std::initializer_list<int>{1321, idCodeEnable}) enable(id, codeRow);
  for (int id : std::initializer_list<int>{1483, idCode}) enable(id, settings.codeEnable);
  for (int id : std::initializer_list<int>{1315, 1316, 1317, 1318, idCodeLayer, idCodeX, idCodeY}) enable(id, settings.codeEnable && codeRow);
  for (int id : std::initializer_list<int>{idDescHeight, idDescXyz, idDescXy, 1326, 1328, idDescLayer, idPrecision, idUnits, idDescUpdate})
    enable(id, settings.descEnable);
  bool offsets = settings.descEnable && (settings.descType == 1 || settings.descType == 2);
  for (int id : std::initializer_list<int>{1334, 1320, 1325, 1332, idDescX, idDescY, idDelimiter}) enable(id, offsets);
}

bool pointImportDlg::exchange(bool save) {
  bool ok = true;
  if (save) ok = saveValues();
  else loadValues();
  if (settings.blockEnable != 0 && marks_.GetSafeHwnd() && marks_.GetCount() == 0) {
    blockCheck_.setCheckState(BST_UNCHECKED);
    settings.blockEnable = 0;
  }
  updateEnabled();
  return ok;
}

void pointImportDlg::onClick() { exchange(true); }

void pointImportDlg::OnOK() {
  if (!exchange(true)) return;
  storeState(true, false);
  if (mode() != kPointModeRefresh) points.setLogicalLength(0);

  if (settings.blockEnable != 0) {
    dxfPreviewItem* item = marks_.GetSafeHwnd() ? marks_.getSelectedItem() : nullptr;
    if (item) {
      settings.blockEntities.setLogicalLength(0);
      for (const T_rb_container& list : item->entities()) {
        T_rb_container copy;
        if (copy.assign(list.head())) settings.blockEntities.append(copy);
      }
    } else if (mode() != kPointModeRefresh) {
      settings.blockEnable = 0;
    }
  }

  if (mode() == kPointModeImport) {
    pointImportErrorsDlg errors(this);
    bool read = settings.importFile(points, errors.errors);
    if (!errors.errors.isEmpty() && errors.DoModal() != IDOK) return;
    if (!read) return;
  }
  CDialog::OnOK();
}

void pointImportDlg::OnCancel() {
  exchange(true);
  storeState(true, true);
  CDialog::OnCancel();
}

void pointImportDlg::onBrowse() {
  exchange(true);
  CFileDialog chooser(TRUE, nullptr, settings.filePath, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                      resourceString(kFileFilter), this);
  if (chooser.DoModal() != IDOK) return;
  settings.filePath = chooser.GetPathName<char>();
  exchange(false);
}

void pointImportDlg::onHelp() {
  showTopic(mode() == kPointModeInsert ? kHelpInsert : mode() == kPointModeRefresh ? kHelpRefresh : kHelpImport);
}

BOOL pointImportDlg::OnHelpInfo(HELPINFO*) {
  onHelp();
  return TRUE;
}

LRESULT pointImportDlg::onQuery(WPARAM, LPARAM) { return 1; }
