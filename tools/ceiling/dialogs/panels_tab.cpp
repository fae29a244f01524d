// The panels page of the ceiling dialog (the automatic fill is in
// panels_fill.cpp).
#include "ceiling/dialogs/panels_tab.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ceiling/dialogs/ceiling_dlg.h"
#include "ceiling/dialogs/database/ceiling_database.h"
#include "ceiling/dialogs/panels_dialogs.h"
#include "ceiling/library/library_files.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/controls/message_box_res.h"
#include "shared/controls/wildcard_match.h"

namespace {

constexpr const char* kSection = "ceilingPanelsTab";
constexpr DWORD kAlwaysTip = 0x01;
constexpr UINT kContextMenu = 122;
constexpr int kContextSubMenu = 3;
constexpr std::uint32_t kTrimUnavailable = 1u << 11;
constexpr std::uint32_t kTrimByRegions = 1u << 10;

// Strings of the resource module.
enum : UINT {
  kNameColumn = 183,
  kSpaceFailed = 214,
  kDeleteFailed = 215,
  kSpaceQuestion = 220,
  kSeveralSelected = 221,
  kNothingSelected = 222,
  kChooseSpace = 230,
  kPanelRowFailed = 287,
  kPanelRowQuestion = 288,
  kLongerIntervals = 347,
  kShorterIntervals = 348,
  kDistanceText = 589,
};

// Icons of the buttons and of the laying check.
enum : int { kIconPanelRow = 164, kIconSpace = 162, kIconDelete = 171, kIconFill = 169 };
enum : int { kIconTrimOn = 192, kIconTrimOff = 193 };
enum : UINT { kListBitmapFirst = 323, kListBitmapSecond = 324 };

std::vector<previewEntityId> selectExcluded() {
  std::vector<previewEntityId> ids{ceilingPreviewId::kFixed, ceilingPreviewId::kXArrow, ceilingPreviewId::kYArrow};
  for (previewEntityId id = ceilingPreviewId::kFirstReferenceBlock; id >= -2000; --id)
    ids.push_back(id);
  return ids;
}

bool isClass(const dbItem* item, const char* name) {
  return item && std::strcmp(item->typeName(), name) == 0;
}

// A text cut before the first "(", "[" or "{" and trimmed at both ends.
std::string cutComment(const char* text) {
  std::string value = text ? text : "";
  const std::size_t bracket = value.find_first_of("([{");
  if (bracket != std::string::npos)
    value.erase(bracket);
  const std::size_t first = value.find_first_not_of(" \t");
  if (first == std::string::npos)
    return {};
  const std::size_t last = value.find_last_not_of(" \t");
  return value.substr(first, last - first + 1);
}

std::string nameOf(const dbItem* item) {
  dbValue value;
  std::string text;
  if (item && item->getProperty(1, value))
    value.getString(&text);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(ceilingPanelsTab, ceilingPage)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(WM_PREVIEW_SELCHANGE, &ceilingPanelsTab::onSelectionChanged)
  ON_MESSAGE(WM_PREVIEW_POINT, &ceilingPanelsTab::onPickedPoint)
  ON_BN_CLICKED(ceilingPanelsTab::kLibraryRadioId, &ceilingPanelsTab::onSource)
  ON_BN_CLICKED(ceilingPanelsTab::kOwnSizeRadioId, &ceilingPanelsTab::onSource)
  ON_BN_CLICKED(ceilingPanelsTab::kAutomaticRadioId, &ceilingPanelsTab::onSource)
  ON_BN_CLICKED(ceilingPanelsTab::kTrimId, &ceilingPanelsTab::onTrim)
  ON_BN_CLICKED(ceilingPanelsTab::kLongerIntervalId, &ceilingPanelsTab::onLongerInterval)
  ON_CBN_SELCHANGE(ceilingPanelsTab::kGroupComboId, &ceilingPanelsTab::onGroupChanged)
  ON_CBN_DROPDOWN(ceilingPanelsTab::kGroupComboId, &ceilingPanelsTab::onGroupDropDown)
  ON_CBN_SELCHANGE(ceilingPanelsTab::kFilterId, &ceilingPanelsTab::onFilter)
  ON_CBN_KILLFOCUS(ceilingPanelsTab::kFilterId, &ceilingPanelsTab::onFilter)
  ON_NOTIFY(LVN_ITEMCHANGED, ceilingPanelsTab::kPanelListId, &ceilingPanelsTab::onPanelChanged)
  ON_CBN_SELCHANGE(ceilingPanelsTab::kActionComboId, &ceilingPanelsTab::onActionChanged)
  ON_BN_CLICKED(ceilingPanelsTab::kNewActionId, &ceilingPanelsTab::onNewAction)
  ON_BN_CLICKED(ceilingPanelsTab::kActionLibraryId, &ceilingPanelsTab::onActionLibrary)
  ON_BN_CLICKED(ceilingPanelsTab::kPanelLibraryId, &ceilingPanelsTab::onPanelLibrary)
  ON_BN_CLICKED(ceilingPanelsTab::kDescriptionId, &ceilingPanelsTab::onDescription)
  ON_EN_KILLFOCUS(ceilingPanelsTab::kNumberId, &ceilingPanelsTab::onNumberKillFocus)
  ON_CBN_KILLFOCUS(ceilingPanelsTab::kLengthToleranceId, &ceilingPanelsTab::onToleranceKillFocus)
  ON_BN_CLICKED(ceilingPanelsTab::kInsertPanelRowId, &ceilingPanelsTab::onInsertPanelRow)
  ON_COMMAND(ceilingPanelsTab::kCmInsertPanelRow, &ceilingPanelsTab::onInsertPanelRow)
  ON_BN_CLICKED(ceilingPanelsTab::kInsertSpaceId, &ceilingPanelsTab::onInsertSpace)
  ON_COMMAND(ceilingPanelsTab::kCmInsertSpace, &ceilingPanelsTab::onInsertSpace)
  ON_BN_CLICKED(ceilingPanelsTab::kDeleteId, &ceilingPanelsTab::onDelete)
  ON_COMMAND(ceilingPanelsTab::kCmDelete, &ceilingPanelsTab::onDelete)
  ON_COMMAND(ceilingPanelsTab::kCmDeleteRows, &ceilingPanelsTab::onDeleteRows)
  ON_BN_CLICKED(ceilingPanelsTab::kAutoFillId, &ceilingPanelsTab::onAutoFill)
  ON_COMMAND(ceilingPanelsTab::kCmAutoFill, &ceilingPanelsTab::onAutoFill)
  ON_COMMAND(ceilingPanelsTab::kCmSpaceWidth, &ceilingPanelsTab::onSpaceWidth)
  ON_CBN_KILLFOCUS(ceilingPanelsTab::kSpaceWidthEditId, &ceilingPanelsTab::onSpaceEditKillFocus)
  ON_COMMAND(ceilingPanelsTab::kCmRowDistance, &ceilingPanelsTab::onRowDistance)
  ON_COMMAND(ceilingPanelsTab::kCmLeftNormal, &ceilingPanelsTab::onLeftNormal)
  ON_COMMAND(ceilingPanelsTab::kCmLeftPan, &ceilingPanelsTab::onLeftPan)
  ON_COMMAND(ceilingPanelsTab::kCmLeftZoom, &ceilingPanelsTab::onLeftZoom)
  ON_COMMAND(ceilingPanelsTab::kCmZoomExtents, &ceilingPanelsTab::onZoomExtents)
  ON_COMMAND(ceilingPanelsTab::kCmMeasure, &ceilingPanelsTab::onMeasure)
END_MESSAGE_MAP()

ceilingPanelsTab::ceilingPanelsTab(ceilingData& data)
    : ceilingPage(IDD, data),
      filterBox(20),
      panelList(0),
      ownWidthBox(20),
      ownThicknessBox(20),
      ownNameBox(20),
      ownTypeNameBox(20),
      toleranceBox(20),
      spaceWidthEditor(20),
      groups{CMyGroupBox(COLOR_BTNFACE), CMyGroupBox(COLOR_BTNFACE), CMyGroupBox(COLOR_BTNFACE)} {
  for (comboEditBox* box : {&ownWidthBox, &ownThicknessBox}) {
    box->setValueKind(comboEditBox::kindReal);
    box->setDoubleRange(0.001, 100000);
    box->setPrecision(3);
  }
  toleranceBox.setValueKind(comboEditBox::kindReal);
  toleranceBox.setDoubleRange(0, 100000);
  toleranceBox.setPrecision(3);
  spaceWidthEditor.setValueKind(comboEditBox::kindReal);
  spaceWidthEditor.setDoubleRange(0, 10000);
  spaceWidthEditor.setPrecision(3);
  for (comboEditBox* box : {&filterBox, &ownNameBox, &ownTypeNameBox})
    box->setValueKind(comboEditBox::kindText);

  preview.scene.colorMap.setMode(1, 0);
  const std::vector<previewEntityId> excluded = selectExcluded();
  preview.setSelectMode(&excluded, false);
  preview.enableHover(true);
  preview.setSnapDistance(10);
  preview.selectionBehaviour = 0x1B3;
}

ceilingPanelsTab::~ceilingPanelsTab() = default;

void ceilingPanelsTab::DoDataExchange(CDataExchange* dx) {
  ceilingPage::DoDataExchange(dx);
  DDX_Control(dx, kPreviewId, preview);
  const int radios[] = {kLibraryRadioId, kOwnSizeRadioId, kAutomaticRadioId};
  for (int i = 0; i < 3; ++i)
    DDX_Control(dx, radios[i], sourceRadios[i]);
  DDX_Control(dx, kFilterId, filterBox);
  DDX_Control(dx, kPanelListId, panelList);
  DDX_Control(dx, kOwnWidthId, ownWidthBox);
  DDX_Control(dx, kOwnThicknessId, ownThicknessBox);
  DDX_Control(dx, kOwnNameId, ownNameBox);
  DDX_Control(dx, kOwnTypeNameId, ownTypeNameBox);
  DDX_Control(dx, kLengthToleranceId, toleranceBox);
  DDX_Control(dx, kSpaceWidthEditId, spaceWidthEditor);
  const int groupIds[] = {1114, 1185, 1186};
  for (int i = 0; i < 3; ++i)
    DDX_Control(dx, groupIds[i], groups[i]);
}

BOOL ceilingPanelsTab::OnInitDialog() {
  ceilingPage::OnInitDialog();
  preview.loadDragCursors(AfxGetResourceHandle());
  toolTips.Create(this, kAlwaysTip);
  toolTips.Activate(TRUE);

  const std::pair<int, int> icons[] = {{kInsertPanelRowId, kIconPanelRow},
                                       {kInsertSpaceId, kIconSpace},
                                       {kDeleteId, kIconDelete},
                                       {kAutoFillId, kIconFill}};
  for (auto [id, icon] : icons) {
    if (auto* button = static_cast<CButton*>(GetDlgItem(id))) {
      button->SetIcon(LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(icon)));
      CString text;
      button->GetWindowText(text);
      toolTips.AddTool(button, text.GetString());
    }
  }
  // The page grows with the dialog: the preview with it, the controls on
  // the right follow the right edge (the panel list also stretches down).
  layout.addChildWindows(this, &preview);
  layout.captureInitialSize(this);

  // The panel list's 12 x 12 images, white masked.
  if (!listImages.GetSafeHandle() && listImages.Create(12, 12, ILC_COLOR32 | ILC_MASK, 2, 0)) {
    for (UINT id : {kListBitmapFirst, kListBitmapSecond}) {
      CBitmap bitmap;
      if (bitmap.LoadBitmap(id))
        listImages.Add(&bitmap, RGB(255, 255, 255));
    }
  }
  panelList.SetImageList(&listImages, LVSIL_SMALL);
  CString caption;
  caption.LoadString(kNameColumn);
  panelList.addColumn(1, caption.GetString(), 120);
  if (!data_.iniPath.empty())
    panelList.loadHeaderState(data_.iniPath.c_str(), kSection);
  OnReset();
  return TRUE;
}

void ceilingPanelsTab::OnReset() {
  if (!m_hWnd)
    return;
  refreshTab(true, true, true);
}

BOOL ceilingPanelsTab::OnApply() {
  if (!m_hWnd)
    return TRUE;
  if (IsDlgButtonChecked(kLongerIntervalId))
    data_.settingsBits |= ceilingData::kPanelsLongerInterval;
  else
    data_.settingsBits &= ~ceilingData::kPanelsLongerInterval;
  int source = kSourceLibrary;
  if (IsDlgButtonChecked(kAutomaticRadioId))
    source = kSourceAutomatic;
  else if (IsDlgButtonChecked(kOwnSizeRadioId))
    source = kSourceOwnSize;
  data_.settingsBits = (data_.settingsBits & ~ceilingData::kActivePanelViewMask) | (std::uint32_t(source) << 4);
  data_.settingsBits &= ~ceilingData::kPanelsTrimMask;
  CWnd* trim = GetDlgItem(kTrimId);
  const bool trimEnabled = trim && trim->IsWindowEnabled();
  if (IsDlgButtonChecked(kTrimId))
    data_.settingsBits |= kTrimByRegions;
  if (!trimEnabled)
    data_.settingsBits |= kTrimUnavailable;
  activeItemsState(true);
  return TRUE;
}

void ceilingPanelsTab::enable(int id, bool on) {
  if (CWnd* control = GetDlgItem(id))
    control->EnableWindow(on);
}

void ceilingPanelsTab::show(int id, bool on) {
  if (CWnd* control = GetDlgItem(id))
    control->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

void ceilingPanelsTab::rebuildPreview(int flags) {
  data_.refreshPreview(preview.scene, flags);
  preview.redraw();
}

void ceilingPanelsTab::refreshTab(bool repaint, bool reloadSettings, bool fullPreview) {
  if (!m_hWnd)
    return;
  // 1. The panel actions.
  auto* actions = static_cast<CComboBox*>(GetDlgItem(kActionComboId));
  if (actions) {
    actions->ResetContent();
    int selected = -1;
    for (dbItem* action = data_.panelActionsRoot.firstChild(); action; action = action->next()) {
      const int index = actions->AddString(nameOf(action).c_str());
      actions->SetItemDataPtr(index, action);
      if (action == data_.activePanelAction)
        selected = index;
    }
    if (selected < 0 && actions->GetCount() > 0)
      selected = 0;
    actions->SetCurSel(selected);
    data_.activePanelAction =
        selected >= 0 ? static_cast<ceilingLibItem*>(actions->GetItemDataPtr(selected)) : nullptr;
  }
  // 2. The page's settings.
  if (reloadSettings)
    activeItemsState(false);
  // 3. The groups that pass the filter.
  CString filterText = filterBox.shownText();
  const std::string filter = cutComment(filterText.GetString()) + "*";
  auto* groupCombo = static_cast<CComboBox*>(GetDlgItem(kGroupComboId));
  if (groupCombo) {
    groupCombo->ResetContent();
    int selected = -1;
    for (dbItem* group = data_.panelsRoot.firstChild(); group; group = group->next()) {
      const std::string name = nameOf(group);
      if (wildcardMatch(filter.c_str(), name.c_str()) != 0)
        continue;
      const int index = groupCombo->AddString(name.c_str());
      groupCombo->SetItemDataPtr(index, group);
      if (group == activeGroup)
        selected = index;
    }
    if (selected < 0 && groupCombo->GetCount() > 0)
      selected = 0;
    groupCombo->SetCurSel(selected);
    dbItem* group = selected >= 0 ? static_cast<dbItem*>(groupCombo->GetItemDataPtr(selected)) : nullptr;
    activeGroup = isClass(group, panelsTypeItem::className) ? static_cast<panelsTypeItem*>(group) : nullptr;
  }
  // 4. The panels of a group of variable length.
  const int source = panelSource();
  auto* first = activeGroup ? dynamic_cast<panelsItem*>(activeGroup->firstChild()) : nullptr;
  if (first && first->length() == 0) {
    panelList.headerState(true);
    panelList.showChildren(activeGroup);
    panelList.headerState(false);
    panelList.EnableWindow(source == kSourceLibrary);
    int row = activePanel ? panelList.findRow(activePanel) : -1;
    if (row < 0) {
      row = 0;
      activePanel = dynamic_cast<panelsItem*>(panelList.getItem(0));
    }
    panelList.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    panelList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    show(kPanelListId, true);
    show(kFixedLengthStaticId, false);
    data_.settingsBits &= ~kTrimUnavailable;
  } else {
    panelList.EnableWindow(FALSE);
    show(kPanelListId, false);
    show(kFixedLengthStaticId, true);
    activePanel = nullptr;
    data_.settingsBits |= kTrimUnavailable;
  }
  // 5. The mask, the number and the tolerance.
  SetDlgItemText(kMaskStaticId, data_.panelDesc.maskText.c_str());
  renumber();
  toleranceBox.setDouble(data_.panelLengthTolerance);
  // 6. The preview.
  if (repaint) {
    rebuildPreview(fullPreview ? 15 : 14);
    preview.scene.clearDebugLog();
  }
  // 7. The controls by the source.
  if (source == kSourceOwnSize)
    data_.settingsBits &= ~kTrimUnavailable;
  else if (source == kSourceAutomatic)
    data_.settingsBits |= kTrimUnavailable;
  const bool longer = (data_.settingsBits & ceilingData::kPanelsLongerInterval) != 0;
  const int trim = int((data_.settingsBits & ceilingData::kPanelsTrimMask) >> 10);
  CheckDlgButton(kLongerIntervalId, longer ? BST_CHECKED : BST_UNCHECKED);
  CString caption;
  caption.LoadString(longer ? kLongerIntervals : kShorterIntervals);
  SetDlgItemText(kLongerIntervalId, caption.GetString());
  enable(kLongerIntervalId, trim != 1);
  CheckRadioButton(kLibraryRadioId, kLibraryRadioId, source == kSourceLibrary ? kLibraryRadioId : 0);
  CheckDlgButton(kLibraryRadioId, source == kSourceLibrary ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kOwnSizeRadioId, source == kSourceOwnSize ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kAutomaticRadioId, source == kSourceAutomatic ? BST_CHECKED : BST_UNCHECKED);
  const bool library = source == kSourceLibrary, own = source == kSourceOwnSize;
  for (int id : {int(kGroupComboId), int(kFilterId), 1183, 1220})
    enable(id, library);
  enable(kPanelListId, library && panelList.IsWindowVisible());
  for (int id : {int(kOwnWidthId), int(kOwnThicknessId), int(kOwnNameId), int(kOwnTypeNameId), 1115, 1116, 1117, 1118})
    enable(id, own);
  enable(kLengthToleranceId, !own);
  enable(1213, !own);
  enable(kInsertPanelRowId, source != kSourceAutomatic);
  CheckDlgButton(kTrimId, (data_.settingsBits & kTrimByRegions) ? BST_CHECKED : BST_UNCHECKED);
  if (auto* trimButton = static_cast<CButton*>(GetDlgItem(kTrimId)))
    trimButton->SetIcon(LoadIconA(AfxGetResourceHandle(),
                                  MAKEINTRESOURCEA((data_.settingsBits & kTrimByRegions) ? kIconTrimOn : kIconTrimOff)));
  enable(kTrimId, (data_.settingsBits & kTrimUnavailable) == 0);
  // 8. The selection.
  onSelectionChanged(0, 0);
  preview.redraw();
}

void ceilingPanelsTab::activeItemsState(bool save) {
  prf_store2* store = data_.openSettingsStore(kSection);
  if (!store)
    return;
  comboEditBox* boxes[] = {&ownWidthBox, &ownThicknessBox, &ownNameBox, &ownTypeNameBox, &filterBox};
  if (save) {
    for (comboEditBox* box : boxes)
      box->saveState(*store, nullptr, true);
    std::string key = "#" + std::to_string(int(kLengthToleranceId));
    toleranceBox.saveState(*store, key.c_str(), false);
    if (isClass(activeGroup, panelsTypeItem::className))
      store->setString("ACTIVE_PANEL", nameOf(activeGroup).c_str());
    return;
  }
  for (comboEditBox* box : boxes)
    box->loadState(*store, nullptr, true);
  std::string key = "#" + std::to_string(int(kLengthToleranceId));
  toleranceBox.loadState(*store, key.c_str(), false);
  std::string name;
  if (store->getString("ACTIVE_PANEL", &name) < 3) {
    for (dbItem* group = data_.panelsRoot.firstChild(); group; group = group->next()) {
      if (isClass(group, panelsTypeItem::className) && nameOf(group) == name) {
        activeGroup = static_cast<panelsTypeItem*>(group);
        activePanel = dynamic_cast<panelsItem*>(group->firstChild());
        break;
      }
    }
  }
}

std::optional<panelChoice> ceilingPanelsTab::chosenPanel() {
  panelChoice choice;
  switch (panelSource()) {
    case kSourceLibrary:
      choice.item = activePanel ? static_cast<dbItem*>(activePanel) : static_cast<dbItem*>(activeGroup);
      if (!choice.item)
        return std::nullopt;
      return choice;
    case kSourceOwnSize: {
      CString name, typeName;
      if (!ownWidthBox.getDouble(choice.width) || !ownThicknessBox.getDouble(choice.thickness) ||
          !ownNameBox.getText(name) || !ownTypeNameBox.getText(typeName))
        return std::nullopt;
      choice.name = name.GetString();
      choice.typeName = typeName.GetString();
      return choice;
    }
    default:
      return std::nullopt;
  }
}

bool ceilingPanelsTab::numberBoxValue(unsigned& number) {
  CString text;
  GetDlgItemText(kNumberId, text);
  const char* start = text.GetString();
  char* end = nullptr;
  const long value = std::strtol(start, &end, 10);
  if (end == start)
    return false;
  number = value > 0 ? unsigned(value) : 0;
  return true;
}

bool ceilingPanelsTab::nextFreeMark(unsigned start, std::string& mark) const {
  if (!data_.activePanelAction)
    return false;
  return data_.nextFreePanelName(start, mark) == 0;
}

void ceilingPanelsTab::renumber() {
  if (!m_hWnd)
    return;
  unsigned n = 0;
  numberBoxValue(n);
  std::string mark;
  if (data_.formatPanelNumber(n, mark) != 0 || !data_.activePanelAction || data_.panelNameTaken(mark) == 1) {
    std::string free;
    if (nextFreeMark(n, free))
      mark = free;
  }
  if (mark.empty())
    return;
  const std::string& mask = data_.panelDesc.maskText;
  if (mark.compare(0, mask.size(), mask) == 0)
    mark.erase(0, mask.size());
  SetDlgItemText(kNumberId, mark.c_str());
}

std::vector<ceilingPosItem*> ceilingPanelsTab::selectedPositions() const {
  std::vector<ceilingPosItem*> positions;
  for (previewEntityId id : preview.scene.selection)
    if (id > 0)
      positions.push_back(reinterpret_cast<ceilingPosItem*>(id));
  return positions;
}

bool ceilingPanelsTab::insertionRow(UINT question, ceilingPosItem*& row) {
  row = nullptr;
  std::vector<ceilingPosItem*> selection = selectedPositions();
  if (selection.size() >= 2) {
    CString text, operation;
    text.LoadString(kSeveralSelected);
    operation.LoadString(question);
    text += "\n";
    text += operation;
    if (messageBoxRes(m_hWnd, text.GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
  }
  selectionToRows(selection);
  if (selection.empty())
    return true;
  const dbItem* parent = selection.back()->parent();
  selection.erase(std::remove_if(selection.begin(), selection.end(),
                                 [&](ceilingPosItem* p) { return p->parent() != parent; }),
                  selection.end());
  std::sort(selection.begin(), selection.end(),
            [](const ceilingPosItem* a, const ceilingPosItem* b) { return comparePositions(a, b) < 0; });
  row = selection.back();
  return true;
}

void ceilingPanelsTab::reportCode(UINT operation, const std::string& codeText, UINT icon) {
  CString text;
  text.LoadString(operation);
  text += "\n";
  text += codeText.c_str();
  messageBoxRes(m_hWnd, text.GetString(), MB_OK | icon);
}

void ceilingPanelsTab::checkTree() {
  if (checkPositionTree(&data_.positions) != 0)
    messageBoxRes(m_hWnd, kPositionTreeInconsistentText, MB_OK | MB_ICONERROR);
}

void ceilingPanelsTab::insertPanelRow() {
  OnApply();
  ceilingPosItem* row = nullptr;
  if (!insertionRow(kPanelRowQuestion, row))
    return;
  ceilingPosItem* target = row && row->kind == posSpace ? row : nullptr;
  ceilingPosItem* predecessor = nullptr;
  GcGePoint2d start;
  GcGeVector2d direction;
  data_.rowInsertPoint(target, predecessor, start, direction);
  std::optional<panelChoice> chosen = chosenPanel();
  unsigned number = 0;
  if (!chosen || !numberBoxValue(number))
    return;
  int code = 0, placement = 0;
  bool done = pending.prepare(nullptr, start, direction, 0, data_, number, code, placement, &*chosen) &&
              pending.commit(target, data_, code, placement);
  if (done) {
    refreshTab(true, false, false);
  } else if (code != 0) {
    reportCode(kPanelRowFailed, positionErrorText(code));
  } else {
    reportCode(kPanelRowFailed, panelPlaceErrorText(placement));
  }
  checkTree();
  pending.reset();
}

void ceilingPanelsTab::insertSpaceRow() {
  OnApply();
  ceilingPosItem* row = nullptr;
  if (!insertionRow(kSpaceQuestion, row))
    return;
  ceilingPosItem* target = row && row->kind == posSpace ? row : nullptr;
  ceilingPosItem* predecessor = nullptr;
  GcGePoint2d start;
  GcGeVector2d direction;
  data_.rowInsertPoint(target, predecessor, start, direction);
  auto* space = new ceilingPosItem;
  const int code = space->laySpace(data_, nullptr, start, direction, 100);
  if (code != 0) {
    delete space;
    reportCode(kSpaceFailed, positionErrorText(code));
    checkTree();
    return;
  }
  const int placement = data_.placePanelRow(space, target);
  if (placement != 0)
    delete space;
  refreshTab(true, false, false);
  if (placement != 0)
    reportCode(kSpaceFailed, panelPlaceErrorText(placement));
  checkTree();
}

void ceilingPanelsTab::deletePositions(bool wholeRows) {
  OnApply();
  std::vector<ceilingPosItem*> selection = selectedPositions();
  if (wholeRows)
    selectionToRows(selection);
  if (selection.empty()) {
    messageBoxRes(m_hWnd, kNothingSelected, MB_OK | MB_ICONINFORMATION);
    return;
  }
  preview.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  const int code = data_.removePanelPositions(selection);
  if (code != 0)
    reportCode(kDeleteFailed, panelPlaceErrorText(code));
  refreshTab(true, false, false);
  checkTree();
}

void ceilingPanelsTab::onSpaceWidth() {
  CPoint cursor;
  GetCursorPos(&cursor);
  std::vector<ceilingPosItem*> selection = selectedPositions();
  if (selection.empty()) {
    messageBoxRes(m_hWnd, kChooseSpace, MB_OK | MB_ICONINFORMATION);
    return;
  }
  ceilingPosItem* space = selection.back();
  if (space->kind != posSpace) {
    messageBoxRes(m_hWnd, kChooseSpace, MB_OK);
    return;
  }
  GcGePoint2d marker;
  const int code = space->paintSpaceMark(data_, preview.scene, marker);
  if (code != 0) {
    messageBoxRes(m_hWnd, positionErrorText(code).c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  // The editor near the cursor, inside the preview.
  CRect area;
  preview.GetWindowRect(&area);
  ScreenToClient(&area);
  CPoint at = cursor;
  ScreenToClient(&at);
  CRect editorRect;
  spaceWidthEditor.GetWindowRect(&editorRect);
  const int width = std::max(editorRect.Width(), 60), height = std::max(editorRect.Height(), 20);
  at.x = std::clamp(int(at.x) + 10, int(area.left), std::max(int(area.left), int(area.right) - width));
  at.y = std::clamp(int(at.y) + 10, int(area.top), std::max(int(area.top), int(area.bottom) - height));
  spaceWidthEditor.MoveWindow(at.x, at.y, width, height);
  // The yellow leader from the marker to the editor.
  CPoint corner(at.x - area.left, at.y - area.top);
  GcGePoint2d editorWorld = preview.scene.transformPoint(GcGePoint2d(corner.x, corner.y));
  preview.scene.clearOverlay();
  preview.scene.addCurveOverlay(new GcGeLineSeg2d(marker, editorWorld), -1, RGB(255, 255, 0), 1, nullptr, nullptr,
                                ceilingPreviewId::kUnselectable, false, false);
  if (prf_store2* store = data_.openSettingsStore(kSection))
    spaceWidthEditor.loadState(*store, "SPACE_WIDTH_EDIT", false);
  editShownWidth = space->width();
  spaceWidthEditor.setDouble(editShownWidth);
  spaceWidthEditor.ShowWindow(SW_SHOW);
  spaceWidthEditor.SetFocus();
  editKind = 1;
  editedRows.assign(1, space);
  preview.redraw();
}

void ceilingPanelsTab::endPreviewEdit() {
  if (!spaceWidthEditor.m_hWnd || !spaceWidthEditor.IsWindowVisible())
    return;
  CWnd* focus = GetFocus();
  if (focus && (focus == &spaceWidthEditor || focus->GetParent() == &spaceWidthEditor))
    return;
  spaceWidthEditor.ShowWindow(SW_HIDE);
  preview.scene.clearOverlay();
  const std::vector<previewEntityId> excluded = selectExcluded();
  preview.setSelectMode(&excluded, false);
  int code = 0;
  if (editKind == 1) {
    if (prf_store2* store = data_.openSettingsStore(kSection))
      spaceWidthEditor.saveState(*store, "SPACE_WIDTH_EDIT", false);
    double width = 0;
    if (spaceWidthEditor.getDouble(width) && width != editShownWidth) {
      for (ceilingPosItem* row : editedRows)
        if ((code = row->setSpaceWidth(data_, width)) != 0)
          break;
    }
    rebuildPreview(14);
  }
  editKind = 0;
  editedRows.clear();
  if (code != 0)
    messageBoxRes(m_hWnd, positionErrorText(code).c_str(), MB_OK | MB_ICONERROR);
}

LRESULT ceilingPanelsTab::onSelectionChanged(WPARAM, LPARAM) {
  std::vector<previewEntityId> fixed{ceilingPreviewId::kFixed, ceilingPreviewId::kXArrow,
                                           ceilingPreviewId::kYArrow};
  preview.scene.select(previewScene::kSelectRemove, box2d(), &fixed, false);
  const std::vector<ceilingPosItem*> selection = selectedPositions();
  data_.selectionInfo(preview.scene, selection);
  enable(kDeleteId, !selection.empty());
  preview.redraw();
  return 0;
}

void ceilingPanelsTab::onMeasure() {
  firstPointTaken = false;
  preview.startPointInput(nullptr);
}

LRESULT ceilingPanelsTab::onPickedPoint(WPARAM, LPARAM point) {
  const auto* picked = reinterpret_cast<const GcGePoint2d*>(point);
  if (!picked)
    return 0;
  if (!firstPointTaken) {
    firstPoint = *picked;
    firstPointTaken = true;
    preview.startPointInput(&firstPoint);
    return 0;
  }
  const double distance = firstPoint.distanceTo(*picked) * 1000 / (data_.drawingUnits > 0 ? data_.drawingUnits : 1000);
  CString format, text;
  format.LoadString(kDistanceText);
  text.Format(format.GetString(), distance);
  messageBoxRes(m_hWnd, text.GetString(), MB_OK | MB_ICONINFORMATION);
  preview.startPointInput(&firstPoint);
  return 0;
}

void ceilingPanelsTab::onRowDistance() {
  std::vector<ceilingPosItem*> rows = selectedPositions();
  selectionToRows(rows);
  if (rows.size() != 2)
    return;
  const double distance = rows[0]->rowDistance(data_, *rows[1]);
  ceilingDistanceInfoDlg dialog(&distance, owner());
  dialog.DoModal();
}

void ceilingPanelsTab::onSource() {
  OnApply();
  refreshTab(false, false, false);
}

void ceilingPanelsTab::onTrim() {
  OnApply();
  refreshTab(false, false, false);
}

void ceilingPanelsTab::onLongerInterval() {
  OnApply();
  refreshTab(false, true, false);
}

void ceilingPanelsTab::onGroupChanged() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(kGroupComboId));
  const int index = combo ? combo->GetCurSel() : -1;
  dbItem* group = index >= 0 ? static_cast<dbItem*>(combo->GetItemDataPtr(index)) : nullptr;
  activeGroup = isClass(group, panelsTypeItem::className) ? static_cast<panelsTypeItem*>(group) : nullptr;
  activePanel = nullptr;
  refreshTab(false, false, false);
}

void ceilingPanelsTab::onGroupDropDown() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(kGroupComboId));
  if (!combo)
    return;
  CClientDC dc(combo);
  int widest = 0;
  for (int i = 0; i < combo->GetCount(); ++i) {
    CString text;
    combo->GetLBText(i, text);
    widest = std::max(widest, int(dc.GetTextExtent(text).cx));
  }
  combo->SetDroppedWidth(UINT(widest + 10));
}

void ceilingPanelsTab::onFilter() {
  OnApply();
  refreshTab(false, false, false);
}

void ceilingPanelsTab::onPanelChanged(NMHDR*, LRESULT* result) {
  int row = panelList.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0)
    row = panelList.GetNextItem(-1, LVNI_FOCUSED);
  if (row >= 0)
    activePanel = dynamic_cast<panelsItem*>(panelList.getItem(row));
  if (result)
    *result = 0;
}

void ceilingPanelsTab::onActionChanged() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(kActionComboId));
  const int index = combo ? combo->GetCurSel() : -1;
  data_.activePanelAction = index >= 0 ? static_cast<ceilingLibItem*>(combo->GetItemDataPtr(index)) : nullptr;
  SetDlgItemText(kNumberId, "1");
  renumber();
}

void ceilingPanelsTab::onNewAction() {
  ceilingPanelsNewActionDlg dialog(data_, owner());
  if (dialog.DoModal() != IDOK || !dialog.newAction)
    return;
  auto* combo = static_cast<CComboBox*>(GetDlgItem(kActionComboId));
  if (!combo)
    return;
  const int index = combo->AddString(nameOf(dialog.newAction).c_str());
  combo->SetItemDataPtr(index, dialog.newAction);
  combo->SetCurSel(index);
  onActionChanged();
}

void ceilingPanelsTab::onActionLibrary() {
  OnApply();
  const bool readOnly = !data_.guard(kCeilingActionPanelsLibrary).isWritable();
  ceilingDatabase editor(&data_, &data_.panelActionsRoot, readOnly, 1, owner());
  if (data_.activePanelAction) {
    editor.setCurrentGroup(data_.activePanelAction);
    editor.setSelectedItem(data_.activePanelAction->firstChild());
  }
  editor.DoModal();
  if (auto* group = dynamic_cast<ceilingLibItem*>(editor.currentGroup()))
    data_.activePanelAction = group;
  refreshTab(true, false, false);
}

void ceilingPanelsTab::onPanelLibrary() {
  OnApply();
  const bool readOnly = !data_.guard(kCeilingPanelsLibrary).isWritable();
  ceilingDatabase editor(&data_, &data_.panelsRoot, readOnly, 0, owner());
  if (activeGroup)
    editor.setCurrentGroup(activeGroup);
  editor.setSelectedItem(activePanel ? static_cast<dbItem*>(activePanel) : static_cast<dbItem*>(activeGroup));
  editor.DoModal();
  dbItem* group = editor.currentGroup();
  activeGroup = isClass(group, panelsTypeItem::className) ? static_cast<panelsTypeItem*>(group) : nullptr;
  activePanel = dynamic_cast<panelsItem*>(editor.firstSelected());
  refreshTab(true, false, false);
}

void ceilingPanelsTab::onDescription() {
  ceilingPanelsDesc dialog(data_, owner());
  dialog.DoModal();
  refreshTab(true, false, false);
}

void ceilingPanelsTab::onToleranceKillFocus() {
  double value = 0;
  if (toleranceBox.getDouble(value))
    data_.panelLengthTolerance = value;
}

void ceilingPanelsTab::onZoomExtents() {
  preview.zoomExtents(0.05);
  preview.redraw();
}

void ceilingPanelsTab::OnContextMenu(CWnd* window, CPoint point) {
  if (window != &preview || point.x == -1)
    return;
  endPreviewEdit();
  CMenu menu;
  if (!menu.LoadMenu(kContextMenu))
    return;
  CMenu* sub = menu.GetSubMenu(kContextSubMenu);
  if (!sub)
    return;
  std::vector<ceilingPosItem*> selection = selectedPositions();
  const bool any = !selection.empty();
  const bool space = std::any_of(selection.begin(), selection.end(),
                                 [](const ceilingPosItem* p) { return p->kind == posSpace; });
  std::vector<ceilingPosItem*> rows = selection;
  selectionToRows(rows);
  auto state = [](bool on) { return MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED); };
  sub->EnableMenuItem(kCmDelete, state(any));
  sub->EnableMenuItem(kCmDeleteRows, state(any));
  sub->EnableMenuItem(kCmSpaceWidth, state(space));
  sub->EnableMenuItem(kCmRowDistance, state(rows.size() == 2));
  const UINT modes[] = {kCmLeftNormal, kCmLeftPan, kCmLeftZoom};
  const int mode = preview.leftDragAction();
  if (mode >= 0 && mode <= 2)
    sub->CheckMenuItem(modes[mode], MF_BYCOMMAND | MF_CHECKED);
  if (preview.isPointInput())
    sub->CheckMenuItem(kCmMeasure, MF_BYCOMMAND | MF_CHECKED);
  sub->TrackPopupMenu(TPM_LEFTBUTTON, point.x, point.y, this);
}

BOOL ceilingPanelsTab::PreTranslateMessage(MSG* msg) {
  toolTips.RelayEvent(msg);
  if (msg->message == WM_KEYDOWN) {
    CWnd* target = msg->hwnd ? CWnd::FromHandle(msg->hwnd) : nullptr;
    const bool inPreview = target == &preview;
    CWnd* number = GetDlgItem(kNumberId);
    const bool inNumber = number && target && (target == number || target->GetParent() == number);
    if (msg->wParam == VK_DELETE && inPreview) {
      deletePositions(false);
      return TRUE;
    }
    if (msg->wParam == VK_RETURN && inNumber) {
      renumber();
      return TRUE;
    }
    if (msg->wParam == VK_ESCAPE && inPreview && !preview.scene.selection.empty()) {
      preview.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
      preview.redraw();
      onSelectionChanged(0, 0);
      return TRUE;
    }
  }
  return ceilingPage::PreTranslateMessage(msg);
}

void ceilingPanelsTab::OnSize(UINT, int cx, int cy) { layout.onSize(this, cx, cy); }

void ceilingPanelsTab::OnDestroy() {
  if (!data_.iniPath.empty())
    panelList.headerStateAt(data_.iniPath.c_str(), kSection, false);
  ceilingPage::OnDestroy();
}
