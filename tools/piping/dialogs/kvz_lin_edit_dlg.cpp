#include "piping/dialogs/kvz_lin_edit_dlg.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/vmx_app.h"
#include "piping/partdb/profile_section.h"
#include "platform/profile.h"
#include "shared/controls/assert_failed.h"
#include "stores/narrow_stores.h"

namespace {

constexpr UINT kDialogIcon = 103;
constexpr UINT kContextMenu = 122;
constexpr int kContextSubMenu = 11;

// Strings of the tabs, columns and title.
constexpr UINT kUnitColumn = 617, kUnitColumnE = 651;
constexpr UINT kElementsTab = 612, kElementsTabE = 652;
constexpr UINT kMaterialsTab = 611, kMaterialsTabE = 654;
constexpr UINT kUnitsTab = 613, kInsulationTab = 614;
constexpr UINT kNameColumn = 607;

CString loadString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

std::string keyOf(const char* format, int n) {
  char key[64];
  std::snprintf(key, sizeof key, format, n);
  return key;
}

// The value cut at every separator; one at the very end gives no empty text.
std::vector<std::string> splitValue(const std::string& value, char separator) {
  std::vector<std::string> texts;
  if (!separator) {
    texts.push_back(value);
    return texts;
  }
  std::size_t from = 0;
  for (;;) {
    std::size_t at = value.find(separator, from);
    if (at == std::string::npos) {
      if (from < value.size())
        texts.push_back(value.substr(from));
      return texts;
    }
    texts.push_back(value.substr(from, at - from));
    from = at + 1;
  }
}

dbItemStrArr* rowOf(dbItem* item) {
  return static_cast<dbItemStrArr*>(item);
}

}  // namespace

BEGIN_MESSAGE_MAP(kvzLinEditDlg, CDialog)
  ON_BN_CLICKED(kvzLinEditDlg::unusedButtonId, &kvzLinEditDlg::onUnusedButton)
  ON_NOTIFY(TCN_SELCHANGE, kvzLinEditDlg::tabId, &kvzLinEditDlg::onPageChange)
  ON_WM_CONTEXTMENU()
  ON_WM_CTLCOLOR()
  ON_MESSAGE(WM_DBITEM_CHANGED, &kvzLinEditDlg::onItemChanged)
  ON_COMMAND(kvzLinEditDlg::newRowCommand, &kvzLinEditDlg::onNewRow)
  ON_COMMAND(kvzLinEditDlg::selectRowCommand, &kvzLinEditDlg::onSelectRow)
  ON_COMMAND(kvzLinEditDlg::addColumnCommand, &kvzLinEditDlg::onAddColumn)
  ON_COMMAND(kvzLinEditDlg::removeColumnCommand, &kvzLinEditDlg::onRemoveColumn)
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

kvzLinEditDlg::kvzLinEditDlg(CWnd* parent, char letter) : CDialog(IDD, parent), letter_(letter) {
  settingsFile_ = CVMXApp::getUserFile("DAT\\VLTOOLS.INI").GetString();
  dataFile_ = CVMXApp::getUserFile("DAT\\KVZ_LIN.DAT").GetString();
  char name[64];
  std::snprintf(name, sizeof name, "MODULE_%c", letter);
  section_ = name;
  for (int page = 0; page < kPageCount; ++page) {
    std::snprintf(name, sizeof name, "LINEDIT_%c_PAGE_%i", letter, page);
    headerNames_[page] = name;
  }
}

kvzLinEditDlg::~kvzLinEditDlg() = default;

void kvzLinEditDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, tabId, tabs_);
  DDX_Control(dx, listId, list_);
  DDX_Control(dx, unusedButtonId, unused_);
  DDX_Control(dx, IDOK, ok_);
  DDX_Control(dx, IDCANCEL, cancel_);
}

dbItem* kvzLinEditDlg::pageRoot(int page) const {
  if (page < 0 || page >= kPageCount)
    return nullptr;
  if (page == 1 && isE())
    return roots_[2].get();
  return roots_[page].get();
}

int kvzLinEditDlg::readList(const char* file, const char* section, const char* format,
                            char separator, dbItem& root) {
  profileSection values(section, file, kValueSize);
  int largest = 0;
  std::vector<dbItemStrArr*> rows;
  for (int n = 0, misses = 0; misses < kMissesToStop; ++n) {
    std::string value;
    if (!values.find(keyOf(format, n).c_str(), value) || value.empty()) {
      ++misses;
      continue;
    }
    misses = 0;
    auto* row = new dbItemStrArr(splitValue(value, separator));
    largest = std::max(largest, row->textCount());
    root.appendChildren(row);
    rows.push_back(row);
  }
  for (dbItemStrArr* row : rows)
    row->padTo(largest);
  return largest;
}

void kvzLinEditDlg::writeList(const char* file, const char* section, const char* format,
                              const dbItem& root) {
  int n = 0;
  for (dbItem* item = root.firstChild(); item; item = item->next()) {
    const dbItemStrArr* row = rowOf(item);
    if (row->allEmpty())
      continue;
    std::string value;
    for (int i = 0; i < row->textCount(); ++i)
      value += (i ? ";" : "") + row->text(i);
    WritePrivateProfileStringA(section, keyOf(format, n++).c_str(), value.c_str(), file);
  }
  profileSection written(section, file, kValueSize);
  for (int misses = 0; misses < kMissesToStop; ++n) {
    std::string key = keyOf(format, n);
    if (written.contains(key.c_str())) {
      WritePrivateProfileStringA(section, key.c_str(), nullptr, file);
      misses = 0;
    } else {
      ++misses;
    }
  }
}

BOOL kvzLinEditDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  tabs_.InsertItem(0, loadString(isE() ? kElementsTabE : kElementsTab).GetString());
  tabs_.InsertItem(1, loadString(isE() ? kMaterialsTabE : kMaterialsTab).GetString());
  tabs_.InsertItem(2, loadString(kUnitsTab).GetString());
  tabs_.InsertItem(3, loadString(kInsulationTab).GetString());
  tabs_.SetCurSel(0);
  list_.setOptions(list_.options() | dbItemList::optMultiSelection | dbItemList::optDragging);

  const char* file = dataFile_.c_str();
  const char* section = section_.c_str();
  for (auto& root : roots_)
    root.reset();
  roots_[0] = std::make_unique<dbItemStrArr>();
  int elementTexts = readList(file, section, "%i", ';', *roots_[0]);
  bool asRead = roots_[0]->childCount() == 0 || (elementTexts >= 3 && elementTexts <= 5);
  if (!isE()) {
    roots_[1] = std::make_unique<dbItemStrArr>();
    int materialTexts = readList(file, section, "MAT%i", 0, *roots_[1]);
    asRead = asRead && (roots_[1]->childCount() == 0 || materialTexts == 1);
  }
  dbItemStrArr units, dimensions;
  int unitTexts = readList(file, section, isE() ? "MAT%i" : "MJ%i", 0, units);
  readList(file, section, isE() ? "DIME_%i" : "DIM%i", ';', dimensions);
  roots_[3] = std::make_unique<dbItemStrArr>();
  int insulationTexts = readList(file, section, "INSUL_%i", 0, *roots_[3]);
  asRead = asRead && (units.childCount() == 0 || unitTexts == 1) &&
           (roots_[3]->childCount() == 0 || insulationTexts == 1);
  if (!asRead)
    VL_ASSERT_REPORT_NARROW("kvzLinEditDlg::OnInitDialog");

  // Page 2: unit i with the i-th text of every dimension key after it.
  roots_[2] = std::make_unique<dbItemStrArr>();
  int unitIndex = 0;
  for (dbItem* unit = units.firstChild(); unit; unit = unit->next(), ++unitIndex) {
    auto* row = static_cast<dbItemStrArr*>(unit->newCopy());
    for (dbItem* key = dimensions.firstChild(); key; key = key->next())
      row->appendText(rowOf(key)->text(unitIndex));
    roots_[2]->appendChildren(row);
  }

  showPage();
  layout_.addControl(&tabs_, 15);
  layout_.addControl(&list_, 15);
  layout_.addControl(&unused_, 12);
  layout_.addControl(&ok_, 12);
  layout_.addControl(&cancel_, 12);
  layout_.captureInitialSize(this);
  prf_store store;
  if (!settingsFile_.empty() && store.open(settingsFile_.c_str(), "DLG"))
    layout_.restoreWindowSize(this, store, "POSITION");

  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  UINT professionId = letter_ == 'E' ? 620 : letter_ == 'T' ? 622 : letter_ == 'V' ? 621 : 619;
  CString title;
  GetWindowText(title);
  SetWindowText(title + loadString(professionId));
  return TRUE;
}

void kvzLinEditDlg::onPageChange(NMHDR*, LRESULT* result) {
  showPage();
  if (result)
    *result = 0;
}

void kvzLinEditDlg::removeAllColumns() {
  while (list_.data().removeLastColumn()) {
  }
  while (list_.DeleteColumn(0)) {
  }
}

void kvzLinEditDlg::addColumn(UINT captionId, int width) {
  int property = list_.data().columnCount();
  list_.addColumn(property, captionId ? loadString(captionId).GetString() : "", width, LVCFMT_LEFT);
}

void kvzLinEditDlg::saveHeaderState() {
  if (page_ >= 0 && !settingsFile_.empty())
    list_.headerStateAt(settingsFile_.c_str(), headerNames_[page_].c_str(), false);
}

void kvzLinEditDlg::showPage() {
  int page = tabs_.GetCurSel();
  if (page < 0 || page >= kPageCount)
    return;
  list_.SetRedraw(FALSE);
  saveHeaderState();
  removeAllColumns();
  if (page == 0) {
    addColumn(615, 100);
    addColumn(607, 170);
    addColumn(616, 180);
    if (isE()) {
      addColumn(611, 180);
      addColumn(618, 180);
    }
  } else if (page == 2) {
    addColumn(isE() ? kUnitColumnE : kUnitColumn, 150);
    int largest = 0;
    for (dbItem* row = roots_[2]->firstChild(); row; row = row->next())
      largest = std::max(largest, rowOf(row)->textCount());
    for (int column = 1; column < largest; ++column)
      addColumn(0, 100);
  } else {
    addColumn(kNameColumn, 450);
  }
  page_ = page;
  list_.showChildren(pageRoot(page));
  if (!settingsFile_.empty())
    list_.headerStateAt(settingsFile_.c_str(), headerNames_[page].c_str(), true);
  list_.SetRedraw(TRUE);
  list_.Invalidate();
}

void kvzLinEditDlg::OnContextMenu(CWnd* window, CPoint point) {
  if (!window || window->m_hWnd != list_.m_hWnd || (point.x == -1 && point.y == -1))
    return;
  CPoint at = point;
  list_.ScreenToClient(&at);
  LVHITTESTINFO hit{};
  hit.pt = at;
  int row = list_.SubItemHitTest(&hit);
  if (row < 0)
    return;
  list_.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  clickedRow_ = row;
  clickedColumn_ = hit.iSubItem;
  CMenu menu;
  if (!menu.LoadMenu(kContextMenu))
    return;
  CMenu* popup = menu.GetSubMenu(kContextSubMenu);
  if (!popup)
    return;
  popup->EnableMenuItem(addColumnCommand, MF_BYCOMMAND | (page_ == 2 ? MF_ENABLED : MF_GRAYED));
  popup->EnableMenuItem(removeColumnCommand, MF_BYCOMMAND | (page_ == 2 && clickedColumn_ > 0
                                                                  ? MF_ENABLED
                                                                  : MF_GRAYED));
  popup->TrackPopupMenu(TPM_LEFTBUTTON, point.x, point.y, this);
}

HBRUSH kvzLinEditDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
  if (control && control->m_hWnd == tabs_.m_hWnd) {
    dc->SetBkMode(TRANSPARENT);
    return GetSysColorBrush(COLOR_BTNFACE);
  }
  return CDialog::OnCtlColor(dc, control, kind);
}

LRESULT kvzLinEditDlg::onItemChanged(WPARAM, LPARAM) {
  return 0;
}

void kvzLinEditDlg::onNewRow() {
  dbItem* root = pageRoot(page_);
  if (!root)
    return;
  auto* row = new dbItemStrArr;
  root->appendChildren(row);
  int index = list_.insertItem(row);
  list_.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  list_.SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list_.EnsureVisible(index, FALSE);
  list_.editCell(row, list_.getColumnSubItem(0));
}

void kvzLinEditDlg::onSelectRow() {
  if (clickedRow_ < 0 || clickedRow_ >= list_.GetItemCount())
    return;
  list_.SetItemState(clickedRow_, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list_.updateMultiSelection();
}

void kvzLinEditDlg::onAddColumn() {
  int columns = list_.data().columnCount();
  if (page_ != 2 || columns == 0)
    return;
  int property = list_.getColumnSubItem(columns - 1) + 1;
  list_.addColumn(property, "", 100, LVCFMT_LEFT);
  for (dbItem* row = roots_[2]->firstChild(); row; row = row->next())
    rowOf(row)->padTo(property + 1);
  if (dbItem* item = list_.getItem(clickedRow_))
    list_.editCell(item, property);
}

void kvzLinEditDlg::onRemoveColumn() {
  int columns = list_.data().columnCount();
  if (page_ != 2 || clickedColumn_ <= 0 || columns == 0)
    return;
  if (!list_.DeleteColumn(columns - 1))
    return;
  list_.data().removeLastColumn();
  for (dbItem* row = roots_[2]->firstChild(); row; row = row->next())
    rowOf(row)->removeText(clickedColumn_);
  for (int row = 0; row < list_.GetItemCount(); ++row)
    list_.refreshRow(row);
}

void kvzLinEditDlg::writeUnitsAndDimensions() {
  // Rows without any text have no unit and are left out.
  std::vector<const dbItemStrArr*> rows;
  for (dbItem* item = roots_[2]->firstChild(); item; item = item->next())
    if (!rowOf(item)->allEmpty())
      rows.push_back(rowOf(item));
  dbItemStrArr units;
  std::vector<std::vector<std::string>> dimensions;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    units.appendChildren(new dbItemStrArr({rows[k]->text(0)}));
    for (int i = 1; i < rows[k]->textCount(); ++i) {
      if (dimensions.size() < std::size_t(i))
        dimensions.resize(std::size_t(i), std::vector<std::string>(rows.size()));
      dimensions[std::size_t(i - 1)][k] = rows[k]->text(i);
    }
  }
  auto allEmpty = [](const std::vector<std::string>& texts) {
    return std::all_of(texts.begin(), texts.end(), [](const std::string& t) { return t.empty(); });
  };
  while (!dimensions.empty() && allEmpty(dimensions.back()))
    dimensions.pop_back();
  const char* file = dataFile_.c_str();
  const char* section = section_.c_str();
  writeList(file, section, isE() ? "MAT%i" : "MJ%i", units);

  // Dimension keys are written as they are, an empty one in the middle
  // too, so that the later keys keep their numbers.
  int n = 0;
  for (const std::vector<std::string>& texts : dimensions) {
    std::string value;
    for (std::size_t i = 0; i < texts.size(); ++i)
      value += (i ? ";" : "") + texts[i];
    WritePrivateProfileStringA(section, keyOf(isE() ? "DIME_%i" : "DIM%i", n++).c_str(),
                               value.c_str(), file);
  }
  dbItemStrArr none;
  profileSection written(section, file, kValueSize);
  for (int misses = 0; misses < kMissesToStop; ++n) {
    std::string key = keyOf(isE() ? "DIME_%i" : "DIM%i", n);
    if (written.contains(key.c_str())) {
      WritePrivateProfileStringA(section, key.c_str(), nullptr, file);
      misses = 0;
    } else {
      ++misses;
    }
  }
}

void kvzLinEditDlg::OnOK() {
  if (list_.isEditing())
    list_.commitEdit();
  if (page_ >= 0) {
    tabs_.SetCurSel(page_ ^ 1);
    showPage();
  }
  if (!dataFile_.empty()) {
    const char* file = dataFile_.c_str();
    const char* section = section_.c_str();
    writeList(file, section, "%i", *roots_[0]);
    if (!isE())
      writeList(file, section, "MAT%i", *roots_[1]);
    writeList(file, section, "INSUL_%i", *roots_[3]);
    writeUnitsAndDimensions();
  }
  savePlacement();
  EndDialog(IDOK);
}

void kvzLinEditDlg::OnCancel() {
  savePlacement();
  EndDialog(IDCANCEL);
}

void kvzLinEditDlg::savePlacement() {
  prf_store store;
  if (!settingsFile_.empty() && store.open(settingsFile_.c_str(), "DLG"))
    layout_.saveWindowSize(this, store, "POSITION");
}

void kvzLinEditDlg::OnSize(UINT type, int width, int height) {
  CDialog::OnSize(type, width, height);
  layout_.onSize(this, width, height);
}

void kvzLinEditDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
  layout_.applyMinTrackSize(info);
}
