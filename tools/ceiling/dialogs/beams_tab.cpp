// The beams-and-fillings page of the ceiling dialog.
#include "ceiling/dialogs/beams_tab.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "ceiling/dialogs/beams_dialogs.h"
#include "ceiling/dialogs/ceiling_dlg.h"
#include "ceiling/dialogs/database/ceiling_database.h"
#include "ceiling/library/library_files.h"
#include "shared/controls/message_box_res.h"

namespace {

constexpr DWORD kAlwaysTip = 0x01;
constexpr UINT kContextMenu = 122;
constexpr int kContextSubMenu = 2;
constexpr int kRefreshAll = 135;
constexpr int kRefreshChanged = 134;

// Strings of the page.
enum : UINT {
  kNameColumn = 183,
  kBeamNotInserted = 212,
  kRowNotInserted = 213,
  kDeletePositionsFailed = 215,
  kDeleteRowsFailed = 216,
  kBeamRowText = 218,
  kFillingRowText = 219,
  kSpaceRowText = 220,
  kSeveralRows = 221,
  kNothingSelected = 222,
  kLayoutOrder = 223,
  kCopyFailed = 224,
  kNoActiveBeam = 225,
  kNoActiveFilling = 226,
  kAutoFillFailed = 4227,
  kChangeFillingFailed = 228,
  kLongerOn = 261,
  kLongerOff = 262,
  kMeasured = 589,
  kPrecastNote = 4601,
};

// The icon buttons with their icons.
constexpr std::pair<int, int> kIconButtons[] = {
    {ceilingBeamAndFillingTab::kInsertBeamId, 166}, {ceilingBeamAndFillingTab::kInsertFillingId, 165},
    {ceilingBeamAndFillingTab::kInsertSpaceId, 162}, {ceilingBeamAndFillingTab::kAutoFillId, 169},
    {ceilingBeamAndFillingTab::kCopyId, 168},        {ceilingBeamAndFillingTab::kDeleteId, 171},
    {ceilingBeamAndFillingTab::kChangeFillingId, 167}};

enum anchoring { kGrows, kRight, kRightGrowsDown, kBottomRight };

int anchorsOf(anchoring kind) {
  switch (kind) {
    case kGrows: return resizeLayout::keepTop | resizeLayout::keepLeft | resizeLayout::followBottom |
                        resizeLayout::followRight;
    case kRight: return resizeLayout::keepTop | resizeLayout::followRight;
    case kRightGrowsDown: return resizeLayout::keepTop | resizeLayout::followRight | resizeLayout::followBottom;
    case kBottomRight: return resizeLayout::followBottom | resizeLayout::followRight;
  }
  return 0;
}

constexpr std::pair<int, anchoring> kAnchoring[] = {
    {ceilingBeamAndFillingTab::kPreviewId, kGrows},
    {ceilingBeamAndFillingTab::kPrecastId, kRight},
    {ceilingBeamAndFillingTab::kSteelId, kRight},
    {ceilingBeamAndFillingTab::kBeamGroupsId, kRight},
    {ceilingBeamAndFillingTab::kBeamListId, kRight},
    {ceilingBeamAndFillingTab::kPrecastNoteId, kRight},
    {ceilingBeamAndFillingTab::kBeamLibraryId, kRight},
    {ceilingBeamAndFillingTab::kFillingGroupsId, kRight},
    {ceilingBeamAndFillingTab::kFillingListId, kRightGrowsDown},
    {ceilingBeamAndFillingTab::kFillingLibraryId, kBottomRight},
    {ceilingBeamAndFillingTab::kLongerIntervalId, kBottomRight},
    {ceilingBeamAndFillingTab::kDescriptionId, kBottomRight},
    {ceilingBeamAndFillingTab::kInsertBeamId, kRight},
    {ceilingBeamAndFillingTab::kInsertFillingId, kRight},
    {ceilingBeamAndFillingTab::kInsertSpaceId, kRight},
    {ceilingBeamAndFillingTab::kAutoFillId, kRight},
    {ceilingBeamAndFillingTab::kCopyId, kRight},
    {ceilingBeamAndFillingTab::kDeleteId, kRight},
    {ceilingBeamAndFillingTab::kChangeFillingId, kRight},
    {ceilingBeamAndFillingTab::kBeamLabelId, kRight},
    {ceilingBeamAndFillingTab::kFillingLabelId, kRight},
    {ceilingBeamAndFillingTab::kBeamFrameId, kRight},
    {ceilingBeamAndFillingTab::kFillingFrameId, kRightGrowsDown},
};

std::vector<previewEntityId> selectExcluded() {
  std::vector<previewEntityId> ids{ceilingPreviewId::kFixed, ceilingPreviewId::kXArrow, ceilingPreviewId::kYArrow};
  for (previewEntityId id = ceilingPreviewId::kFirstReferenceBlock; id >= -2000; --id)
    ids.push_back(id);
  return ids;
}

bool isKind(const dbItem* item, const char* className) {
  return item && std::strcmp(item->typeName(), className) == 0;
}

const std::string& nameOf(const dbItem* item) {
  static const std::string none;
  const auto* library = dynamic_cast<const ceilingLibItem*>(item);
  return library ? library->name() : none;
}

// The first child of the parent of the class with the name.
dbItem* childNamed(const dbItem& parent, const char* className, const std::string& name) {
  for (dbItem* child = parent.firstChild(); child; child = child->next())
    if (isKind(child, className) && nameOf(child) == name)
      return child;
  return nullptr;
}

std::string codeText(UINT text, int code) {
  return std::string(resourceText(MAKEINTRESOURCEA(text)).GetString()) + "\n" + positionErrorText(code);
}

bool hasKind(const std::vector<ceilingPosItem*>& positions, PositionKind kind) {
  return std::any_of(positions.begin(), positions.end(), [&](const ceilingPosItem* p) { return p->kind == kind; });
}

}  // namespace

BEGIN_MESSAGE_MAP(ceilingBeamAndFillingTab, ceilingPage)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(WM_PREVIEW_SELCHANGE, &ceilingBeamAndFillingTab::OnSelectionChanged)
  ON_MESSAGE(WM_PREVIEW_POINT, &ceilingBeamAndFillingTab::OnPickedPoint)
  ON_MESSAGE(ceilingBeamAndFillingTab::kFillingShapeReply, &ceilingBeamAndFillingTab::onFillingShape)
  ON_MESSAGE(ceilingBeamAndFillingTab::kBeamShapeReply, &ceilingBeamAndFillingTab::onBeamShape)
  ON_MESSAGE(ceilingBeamAndFillingTab::kFillingGroupShapeReply, &ceilingBeamAndFillingTab::onFillingGroupShape)
  ON_MESSAGE(ceilingBeamAndFillingTab::kBeamGroupShapeReply, &ceilingBeamAndFillingTab::onBeamGroupShape)
  ON_BN_CLICKED(ceilingBeamAndFillingTab::kPrecastId, &ceilingBeamAndFillingTab::onPrecast)
  ON_BN_CLICKED(ceilingBeamAndFillingTab::kSteelId, &ceilingBeamAndFillingTab::onSteel)
  ON_CBN_SELCHANGE(ceilingBeamAndFillingTab::kBeamGroupsId, &ceilingBeamAndFillingTab::onBeamGroupChanged)
  ON_CBN_SELCHANGE(ceilingBeamAndFillingTab::kFillingGroupsId, &ceilingBeamAndFillingTab::onFillingGroupChanged)
  ON_CBN_DROPDOWN(ceilingBeamAndFillingTab::kBeamGroupsId, &ceilingBeamAndFillingTab::onBeamDropDown)
  ON_CBN_DROPDOWN(ceilingBeamAndFillingTab::kFillingGroupsId, &ceilingBeamAndFillingTab::onFillingDropDown)
  ON_NOTIFY(LVN_ITEMCHANGED, ceilingBeamAndFillingTab::kBeamListId, &ceilingBeamAndFillingTab::onBeamItemChanged)
  ON_NOTIFY(LVN_ITEMCHANGED, ceilingBeamAndFillingTab::kFillingListId,
            &ceilingBeamAndFillingTab::onFillingItemChanged)
  ON_BN_CLICKED(ceilingBeamAndFillingTab::kBeamLibraryId, &ceilingBeamAndFillingTab::onBeamLibraryButton)
  ON_BN_CLICKED(ceilingBeamAndFillingTab::kFillingLibraryId, &ceilingBeamAndFillingTab::onFillingLibraryButton)
  ON_BN_CLICKED(ceilingBeamAndFillingTab::kInsertBeamId, &ceilingBeamAndFillingTab::onInsertBeam)
  ON_BN_CLICKED(ceilingBeamAndFillingTab::kInsertFillingId, &ceilingBeamAndFillingTab::onInsertFilling)
  ON_BN_CLICKED(ceilingBeamAndFillingTab::kInsertSpaceId, &ceilingBeamAndFillingTab::onInsertSpace)
  ON_BN_CLICKED(ceilingBeamAndFillingTab::kAutoFillId, &ceilingBeamAndFillingTab::onAutoFill)
  ON_BN_CLICKED(ceilingBeamAndFillingTab::kCopyId, &ceilingBeamAndFillingTab::onCopy)
  ON_BN_CLICKED(ceilingBeamAndFillingTab::kDeleteId, &ceilingBeamAndFillingTab::onDeletePositions)
  ON_BN_CLICKED(ceilingBeamAndFillingTab::kChangeFillingId, &ceilingBeamAndFillingTab::onChangeFilling)
  ON_BN_CLICKED(ceilingBeamAndFillingTab::kDescriptionId, &ceilingBeamAndFillingTab::onDescription)
  ON_BN_CLICKED(ceilingBeamAndFillingTab::kLongerIntervalId, &ceilingBeamAndFillingTab::onLongerInterval)
  ON_CBN_KILLFOCUS(ceilingBeamAndFillingTab::kEditorId, &ceilingBeamAndFillingTab::onEditorKillFocus)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmInsertBeam, &ceilingBeamAndFillingTab::onInsertBeam)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmInsertFilling, &ceilingBeamAndFillingTab::onInsertFilling)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmInsertSpace, &ceilingBeamAndFillingTab::onInsertSpace)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmSpaceThenBeam, &ceilingBeamAndFillingTab::onSpaceThenBeam)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmAutoFill, &ceilingBeamAndFillingTab::onAutoFill)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmCopy, &ceilingBeamAndFillingTab::onCopy)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmDeletePositions, &ceilingBeamAndFillingTab::onDeletePositions)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmDeleteRows, &ceilingBeamAndFillingTab::onDeleteRows)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmChangeFilling, &ceilingBeamAndFillingTab::onChangeFilling)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmSpaceWidth, &ceilingBeamAndFillingTab::OnCmSpaceWidth)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmBeamBearing, &ceilingBeamAndFillingTab::OnCmBeamBearing)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmMoveAlong, &ceilingBeamAndFillingTab::OnCmMoveY)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmRowDistance, &ceilingBeamAndFillingTab::onRowDistance)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmPreviewFull, &ceilingBeamAndFillingTab::onPreviewFull)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmLeftNormal, &ceilingBeamAndFillingTab::onLeftNormal)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmLeftPan, &ceilingBeamAndFillingTab::onLeftPan)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmLeftZoom, &ceilingBeamAndFillingTab::onLeftZoom)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmZoomExtents, &ceilingBeamAndFillingTab::onZoomExtents)
  ON_COMMAND(ceilingBeamAndFillingTab::kCmMeasure, &ceilingBeamAndFillingTab::onMeasure)
END_MESSAGE_MAP()

ceilingBeamAndFillingTab::ceilingBeamAndFillingTab(ceilingData& data)
    : ceilingPage(IDD, data), beamList(0), fillingList(0), editor(20) {
  editor.setValueKind(comboEditBox::kindReal);
  const std::vector<previewEntityId> selectIds = selectExcluded();
  preview.setSelectMode(&selectIds, false);
  preview.scene.colorMap.setMode(1, 0);
  preview.enableHover(true);
  preview.setSnapDistance(10);
  // A plain click replaces the selection, Ctrl toggles, Shift removes.
  preview.setToggleFlags(false, true, false);
  preview.setKeepFlags(false, false, true);
}

void ceilingBeamAndFillingTab::DoDataExchange(CDataExchange* dx) {
  ceilingPage::DoDataExchange(dx);
  DDX_Control(dx, kPreviewId, preview);
  DDX_Control(dx, kBeamGroupsId, beamGroups);
  DDX_Control(dx, kFillingGroupsId, fillingGroups);
  DDX_Control(dx, kBeamListId, beamList);
  DDX_Control(dx, kFillingListId, fillingList);
  DDX_Control(dx, kEditorId, editor);
  DDX_Control(dx, kBeamFrameId, frames[0]);
  DDX_Control(dx, kFillingFrameId, frames[1]);
}

BOOL ceilingBeamAndFillingTab::OnInitDialog() {
  ceilingPage::OnInitDialog();
  preview.loadDragCursors(AfxGetResourceHandle());
  toolTips.Create(this, kAlwaysTip);
  toolTips.Activate(TRUE);

  for (auto [id, kind] : kAnchoring)
    if (CWnd* control = GetDlgItem(id))
      layout.addControl(control, anchorsOf(kind));
  layout.captureInitialSize(this);

  for (auto [id, icon] : kIconButtons) {
    if (auto* button = static_cast<CButton*>(GetDlgItem(id))) {
      button->SetIcon(LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(icon)));
      CString text;
      button->GetWindowText(text);
      toolTips.AddTool(button, text.GetString());
    }
  }
  for (CImageList* images : {&beamImages, &fillingImages}) {
    images->Create(12, 12, ILC_COLOR24 | ILC_MASK, 2, 2);
    for (UINT bitmap : {323u, 324u}) {
      CBitmap picture;
      if (picture.LoadBitmap(bitmap))
        images->Add(&picture, RGB(255, 255, 255));
    }
  }
  beamList.SetImageList(&beamImages, LVSIL_SMALL);
  fillingList.SetImageList(&fillingImages, LVSIL_SMALL);
  SetDlgItemText(kPrecastNoteId, resourceText(MAKEINTRESOURCEA(kPrecastNote)).GetString());
  beamList.setOptions(0);
  fillingList.setOptions(0);
  editor.ShowWindow(SW_HIDE);
  return TRUE;
}

// ---- refresh and active items ------------------------------------------------------

void ceilingBeamAndFillingTab::OnReset() {
  if (m_hWnd)
    refreshTab(true, true);
}

void ceilingBeamAndFillingTab::refreshTab(bool repaint, bool reload) {
  if (!m_hWnd)
    return;
  const bool steel = steelMode();
  CheckDlgButton(kPrecastId, steel ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(kSteelId, steel ? BST_CHECKED : BST_UNCHECKED);
  const bool longer = (data_.settingsBits & ceilingData::kFillingLongerInterval) != 0;
  CheckDlgButton(kLongerIntervalId, longer ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(kLongerIntervalId, resourceText(MAKEINTRESOURCEA(longer ? kLongerOn : kLongerOff)).GetString());
  beamList.EnableWindow(steel);
  beamList.ShowWindow(steel ? SW_SHOW : SW_HIDE);
  if (CWnd* note = GetDlgItem(kPrecastNoteId))
    note->ShowWindow(steel ? SW_HIDE : SW_SHOW);

  dbItem& beamRoot = steel ? static_cast<dbItem&>(data_.steelRoot) : static_cast<dbItem&>(data_.prefaRoot);
  fillGroups(beamGroups, beamRoot, activeBeam, reload);
  onBeamGroupChanged();
  fillGroups(fillingGroups, data_.fillingRoot, activeFilling, reload);
  onFillingGroupChanged();

  if (repaint) {
    data_.refreshPreview(preview.scene, kRefreshAll);
    data_.selectionInfo(preview.scene, {});
  }
  preview.redraw();
  if (reload)
    activeItemsState(false);
  OnSelectionChanged(0, 0);
  ceilingPage::OnReset();
}

void ceilingBeamAndFillingTab::fillGroups(CComboBox& combo, dbItem& root, dbItem*& active, bool reload) {
  if (active && !root.contains(active))
    active = nullptr;
  combo.ResetContent();
  int selected = -1;
  for (dbItem* group = root.firstChild(); group; group = group->next()) {
    if (reload)
      activeItemsState(false);
    const int index = combo.AddString(nameOf(group).c_str());
    combo.SetItemDataPtr(index, group);
    if (active && (active == group || active->parent() == group)) {
      selected = index;
    } else if (!active && group->firstChild()) {
      active = group->firstChild();
      selected = index;
    }
  }
  combo.SetCurSel(selected >= 0 ? selected : 0);
}

void ceilingBeamAndFillingTab::activeItemsState(bool save) {
  beamList.headerState(!save);
  fillingList.headerState(!save);
  prf_store2* store = data_.openSettingsStore(kSection);
  if (!store)
    return;
  if (save) {
    if (activeFilling && isKind(activeFilling->parent(), fillingTypeItem::className)) {
      store->setString("ACTIVE_FILLING", nameOf(activeFilling->parent()).c_str());
      store->setString("ACTIVE_FILLING_ITEM", nameOf(activeFilling).c_str());
    }
    if (activeBeam && activeBeam->parent()) {
      dbItem* group = activeBeam->parent();
      if (isKind(group, prefaTypeBeam::className)) {
        store->setString("ACTIVE_PREFA_BEAM", nameOf(group).c_str());
      } else if (isKind(group, steelTypeBeam::className)) {
        store->setString("ACTIVE_STEEL_BEAM", nameOf(group).c_str());
        store->setString("ACTIVE_STEEL_BEAM_ITEM", nameOf(activeBeam).c_str());
      }
    }
    return;
  }
  auto read = [&](const char* key, std::string& out) { return store->getString(key, &out) < vl::store_unusable; };
  auto load = [&](dbItem& root, const char* groupKey, const char* groupClass, const char* itemKey,
                  const char* itemClass, dbItem*& active) {
    std::string name;
    if (!read(groupKey, name))
      return;
    dbItem* group = childNamed(root, groupClass, name);
    if (!group)
      return;
    active = group->firstChild();
    std::string itemName;
    if (itemKey && read(itemKey, itemName))
      if (dbItem* item = childNamed(*group, itemClass, itemName))
        active = item;
  };
  load(data_.fillingRoot, "ACTIVE_FILLING", fillingTypeItem::className, "ACTIVE_FILLING_ITEM",
       fillingItem::className, activeFilling);
  if (steelMode())
    load(data_.steelRoot, "ACTIVE_STEEL_BEAM", steelTypeBeam::className, "ACTIVE_STEEL_BEAM_ITEM",
         steelBeam::className, activeBeam);
  else
    load(data_.prefaRoot, "ACTIVE_PREFA_BEAM", prefaTypeBeam::className, nullptr, nullptr, activeBeam);
}

void ceilingBeamAndFillingTab::showGroupItems(CComboBox& combo, dbItemList& list, dbItem*& active, bool beams) {
  list.headerState(false);
  while (list.DeleteColumn(0)) {
  }
  list.DeleteAllItems();
  const int selected = combo.GetCurSel();
  auto* group = selected >= 0 ? static_cast<dbItem*>(combo.GetItemDataPtr(selected)) : nullptr;
  if (!group) {
    active = nullptr;
    return;
  }
  // The remembered items, the other one kept as it is.
  dbItem* keptOther = beams ? activeFilling : activeBeam;
  dbItem* keptSelf = active;
  activeItemsState(false);
  dbItem* remembered = active;
  (beams ? activeFilling : activeBeam) = keptOther;
  (void)keptSelf;
  active = group->firstChild();
  if ((!beams || steelMode()) && active) {
    const char* elementClass = beams ? steelBeam::className : fillingItem::className;
    if (isKind(active, elementClass))
      list.addColumn(1, resourceText(MAKEINTRESOURCEA(kNameColumn)).GetString(), 140, LVCFMT_LEFT);
    list.showChildren(group);
    int row = remembered ? list.findRow(remembered) : -1;
    if (row >= 0)
      active = remembered;
    else
      row = list.findRow(active);
    if (row >= 0) {
      list.EnsureVisible(row, FALSE);
      list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    list.headerState(true);
  }
}

void ceilingBeamAndFillingTab::onBeamGroupChanged() { showGroupItems(beamGroups, beamList, activeBeam, true); }

void ceilingBeamAndFillingTab::onFillingGroupChanged() {
  showGroupItems(fillingGroups, fillingList, activeFilling, false);
}

void ceilingBeamAndFillingTab::widenDropDown(CComboBox& combo) {
  CDC* dc = combo.GetDC();
  int widest = 0;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CStringA text;
    combo.GetLBText(i, text);
    if (dc)
      widest = std::max(widest, int(dc->GetTextExtent(text.GetString(), text.GetLength()).cx));
  }
  if (dc)
    combo.ReleaseDC(dc);
  combo.SetDroppedWidth(UINT(widest + 5 * GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXVSCROLL) + 18));
}

void ceilingBeamAndFillingTab::onBeamItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (change && (change->uNewState & (LVIS_SELECTED | LVIS_FOCUSED))) {
    int row = beamList.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
      row = beamList.GetNextItem(-1, LVNI_FOCUSED);
    activeBeam = row >= 0 ? beamList.getItem(row) : nullptr;
  }
  if (result)
    *result = 0;
}

void ceilingBeamAndFillingTab::onFillingItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (change && (change->uNewState & (LVIS_SELECTED | LVIS_FOCUSED))) {
    int row = fillingList.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
      row = fillingList.GetNextItem(-1, LVNI_FOCUSED);
    activeFilling = row >= 0 ? fillingList.getItem(row) : nullptr;
  }
  if (result)
    *result = 0;
}

void ceilingBeamAndFillingTab::onBeamLibrary(int library) {
  activeItemsState(true);
  data_.settingsBits = (data_.settingsBits & ~ceilingData::kActiveBeamLibraryMask) | std::uint32_t(library);
  refreshTab(false, true);
}

void ceilingBeamAndFillingTab::onLongerInterval() {
  OnApply();
  refreshTab(false, true);
}

BOOL ceilingBeamAndFillingTab::OnApply() {
  if (!m_hWnd)
    return TRUE;
  endPreviewEdit();
  if (IsDlgButtonChecked(kPrecastId))
    data_.settingsBits &= ~ceilingData::kActiveBeamLibraryMask;
  else if (IsDlgButtonChecked(kSteelId))
    data_.settingsBits = (data_.settingsBits & ~ceilingData::kActiveBeamLibraryMask) | 1u;
  if (IsDlgButtonChecked(kLongerIntervalId))
    data_.settingsBits |= ceilingData::kFillingLongerInterval;
  else
    data_.settingsBits &= ~ceilingData::kFillingLongerInterval;
  activeItemsState(true);
  return ceilingPage::OnApply();
}

void ceilingBeamAndFillingTab::OnDestroy() {
  activeItemsState(true);
  ceilingPage::OnDestroy();
}

void ceilingBeamAndFillingTab::OnSize(UINT, int cx, int cy) { layout.onSize(this, cx, cy); }

// ---- selection ---------------------------------------------------------------------

std::vector<ceilingPosItem*> ceilingBeamAndFillingTab::selectedPositions() const {
  std::vector<ceilingPosItem*> out;
  for (previewEntityId id : preview.scene.selection) {
    auto* item = reinterpret_cast<dbItem*>(id);
    if (id > 0 && data_.positions.contains(item))
      out.push_back(static_cast<ceilingPosItem*>(item));
  }
  return out;
}

LRESULT ceilingBeamAndFillingTab::OnSelectionChanged(WPARAM, LPARAM) {
  std::vector<previewEntityId> fixed;
  for (previewEntityId id : {ceilingPreviewId::kXArrow, ceilingPreviewId::kYArrow, ceilingPreviewId::kFixed})
    if (std::find(preview.scene.selection.begin(), preview.scene.selection.end(), id) !=
        preview.scene.selection.end())
      fixed.push_back(id);
  if (!fixed.empty())
    preview.scene.select(previewScene::kSelectRemove, box2d(), &fixed, false);
  const std::vector<ceilingPosItem*> selection = selectedPositions();
  data_.selectionInfo(preview.scene, selection);
  if (m_hWnd) {
    for (int id : {int(kDeleteId), int(kCopyId)})
      if (CWnd* button = GetDlgItem(id))
        button->EnableWindow(!selection.empty());
    if (CWnd* button = GetDlgItem(kChangeFillingId))
      button->EnableWindow(hasKind(selection, posFilling));
  }
  preview.redraw();
  return 0;
}

// ---- row operations ----------------------------------------------------------------

void ceilingBeamAndFillingTab::rebuildPreview(int flags) {
  data_.refreshPreview(preview.scene, flags);
  preview.redraw();
}

void ceilingBeamAndFillingTab::redrawLists() {
  if (beamList.m_hWnd)
    beamList.Invalidate();
  if (fillingList.m_hWnd)
    fillingList.Invalidate();
}

void ceilingBeamAndFillingTab::showResult(UINT text, int code) {
  messageBoxRes(m_hWnd, codeText(text, code).c_str(), MB_OK | MB_ICONERROR);
}

bool ceilingBeamAndFillingTab::insertionRow(UINT operationText, ceilingPosItem*& reference) {
  reference = nullptr;
  std::vector<ceilingPosItem*> rows = selectedPositions();
  selectionToRows(rows);
  if (rows.size() >= 2) {
    const std::string question = std::string(resourceText(MAKEINTRESOURCEA(kSeveralRows)).GetString()) + "\n" +
                                 resourceText(MAKEINTRESOURCEA(operationText)).GetString();
    if (messageBoxRes(m_hWnd, question.c_str(), MB_YESNO | MB_ICONINFORMATION) != IDYES)
      return false;
  }
  if (rows.empty())
    return true;
  const dbItem* parent = rows.back()->parent();
  rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const ceilingPosItem* row) { return row->parent() != parent; }),
             rows.end());
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ceilingPosItem* a, const ceilingPosItem* b) { return comparePositions(a, b) < 0; });
  reference = rows.back();
  return true;
}

template <class Lay>
int ceilingBeamAndFillingTab::insertRow(ceilingPosItem* reference, UINT failureText, bool beamRow, Lay lay) {
  // The new row goes before the row after the reference row; appended at
  // the end of the current frame without one.
  ceilingPosItem* following = reference ? reference->nextPos() : nullptr;
  ceilingPosItem* predecessor = nullptr;
  GcGePoint2d point;
  GcGeVector2d direction;
  data_.rowInsertPoint(following, predecessor, point, direction);
  auto* row = new ceilingPosItem;
  int code = lay(*row, predecessor, point, direction);
  const bool laid = code == 0;
  if (laid)
    code = data_.insertRow(row, following, false);
  if (code != 0)
    delete row;
  if (laid) {
    rebuildPreview(kRefreshChanged);
    (beamRow ? beamList : fillingList).Invalidate();
  }
  if (code != 0)
    showResult(failureText, code);
  return code;
}

int ceilingBeamAndFillingTab::insertBeamRow(bool fixedType) {
  ceilingPosItem* reference = nullptr;
  if (!insertionRow(kBeamRowText, reference))
    return ceilingPosItem::kInconsistent;
  dbItem* beam = activeBeam;
  return insertRow(reference, kBeamNotInserted, true,
                   [&](ceilingPosItem& row, const ceilingPosItem* p, GcGePoint2d& at, const GcGeVector2d& d) {
                     return row.layBeamRow(data_, p, at, d, beam, fixedType);
                   });
}

int ceilingBeamAndFillingTab::insertFillingRow() {
  ceilingPosItem* reference = nullptr;
  if (!insertionRow(kFillingRowText, reference))
    return ceilingPosItem::kInconsistent;
  return insertRow(reference, kRowNotInserted, false,
                   [&](ceilingPosItem& row, const ceilingPosItem* p, GcGePoint2d& at, const GcGeVector2d& d) {
                     return row.layFillingRow(data_, p, at, d, activeFilling, -1);
                   });
}

int ceilingBeamAndFillingTab::insertSpaceRow(double width) {
  ceilingPosItem* reference = nullptr;
  if (!insertionRow(kSpaceRowText, reference))
    return ceilingPosItem::kInconsistent;
  return insertRow(reference, kRowNotInserted, false,
                   [&](ceilingPosItem& row, const ceilingPosItem* p, GcGePoint2d& at, const GcGeVector2d& d) {
                     return row.laySpace(data_, p, at, d, width);
                   });
}

void ceilingBeamAndFillingTab::onSpaceThenBeam() {
  if (insertSpaceRow(0) == 0)
    insertBeamRow(false);
}

int ceilingBeamAndFillingTab::autoFill() {
  if (!activeBeam) {
    messageBoxRes(m_hWnd, kNoActiveBeam, MB_OK | MB_ICONERROR);
    return 0;
  }
  if (!activeFilling) {
    messageBoxRes(m_hWnd, kNoActiveFilling, MB_OK | MB_ICONERROR);
    return 0;
  }
  auto append = [&](bool beams) {
    ceilingPosItem* predecessor = nullptr;
    GcGePoint2d point;
    GcGeVector2d direction;
    data_.rowInsertPoint(nullptr, predecessor, point, direction);
    auto* row = new ceilingPosItem;
    int code = beams ? row->layBeamRow(data_, predecessor, point, direction, activeBeam, false)
                     : row->layFillingRow(data_, predecessor, point, direction, activeFilling, -1);
    if (code == 0)
      code = data_.insertRow(row, nullptr, false);
    if (code != 0)
      delete row;
    return code;
  };
  int code = 0;
  while (code == 0) {
    code = append(true);
    if (code == 0)
      code = append(false);
  }
  if (code != 4 && code != 10 && code != 16)
    showResult(kAutoFillFailed, code);
  rebuildPreview(kRefreshChanged);
  redrawLists();
  return code;
}

int ceilingBeamAndFillingTab::copyRows() {
  std::vector<ceilingPosItem*> rows = selectedPositions();
  selectionToRows(rows);
  if (rows.empty()) {
    messageBoxRes(m_hWnd, kNothingSelected, MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  std::vector<ceilingPosItem*> ordered = rows;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const ceilingPosItem* a, const ceilingPosItem* b) { return comparePositions(a, b) < 0; });
  if (ordered != rows && messageBoxRes(m_hWnd, kLayoutOrder, MB_YESNO | MB_ICONQUESTION) == IDYES)
    rows = ordered;
  std::vector<ceilingPosItem*> copies;
  int code = 0;
  for (ceilingPosItem* row : rows) {
    auto* copy = static_cast<ceilingPosItem*>(row->cloneTree(dbItem::cloneChildren));
    if (!copy) {
      code = ceilingPosItem::kInconsistent;
      break;
    }
    code = data_.insertRow(copy, nullptr, true);
    if (code != 0) {
      delete copy;
      break;
    }
    copies.push_back(copy);
  }
  rebuildPreview(kRefreshChanged);
  std::vector<previewEntityId> ids;
  for (ceilingPosItem* copy : copies) {
    ceilingPosItem* drawn = copy->kind == posSpace ? copy : copy->firstChildPos();
    if (drawn)
      ids.push_back(reinterpret_cast<previewEntityId>(drawn));
  }
  if (!ids.empty())
    preview.scene.select(previewScene::kSelectAdd, box2d(), &ids, false);
  preview.redraw();
  redrawLists();
  if (code != 0)
    showResult(kCopyFailed, code);
  return code;
}

int ceilingBeamAndFillingTab::deletePositions(bool wholeRows) {
  std::vector<ceilingPosItem*> selection = selectedPositions();
  if (wholeRows)
    selectionToRows(selection);
  if (selection.empty()) {
    messageBoxRes(m_hWnd, kNothingSelected, MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  preview.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  const int code = data_.removePositions(selection);
  if (code != 0)
    showResult(wholeRows ? kDeleteRowsFailed : kDeletePositionsFailed, code);
  rebuildPreview(kRefreshChanged);
  redrawLists();
  OnSelectionChanged(0, 0);
  return code;
}

int ceilingBeamAndFillingTab::changeFilling() {
  if (!activeFilling) {
    messageBoxRes(m_hWnd, kNoActiveFilling, MB_OK | MB_ICONERROR);
    return 0;
  }
  const std::vector<ceilingPosItem*> selection = selectedPositions();
  if (selection.empty()) {
    messageBoxRes(m_hWnd, kNothingSelected, MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  ceilingChangeFilling dialog(data_, activeFilling, this);
  const int chosen = dialog.DoModal() == IDOK ? dialog.templateIndex : -1;
  const int code = data_.assignFilling(activeFilling, selection, chosen);
  rebuildPreview(kRefreshChanged);
  redrawLists();
  if (code != 0)
    showResult(kChangeFillingFailed, code);
  return code;
}

void ceilingBeamAndFillingTab::rowDistance() {
  std::vector<ceilingPosItem*> rows = selectedPositions();
  selectionToRows(rows);
  if (rows.size() != 2)
    return;
  const double distance = rows[0]->rowDistance(data_, *rows[1]);
  ceilingDistanceInfoDlg dialog(&distance, owner() ? static_cast<CWnd*>(owner()) : this);
  dialog.DoModal();
}

void ceilingBeamAndFillingTab::onDescription() {
  ceilingBeamAndFillingDesc dialog(data_, this);
  dialog.DoModal();
}

void ceilingBeamAndFillingTab::onPreviewFull() {
  data_.settingsBits ^= ceilingData::kBeamsPreviewFull;
  rebuildPreview(kRefreshChanged);
}

void ceilingBeamAndFillingTab::onZoomExtents() {
  preview.zoomExtents(0.05);
  preview.redraw();
}

// ---- measuring ---------------------------------------------------------------------

void ceilingBeamAndFillingTab::onMeasure() {
  measuring = false;
  preview.startPointInput(nullptr);
}

LRESULT ceilingBeamAndFillingTab::OnPickedPoint(WPARAM, LPARAM lParam) {
  const auto* point = reinterpret_cast<const GcGePoint2d*>(lParam);
  if (!point)
    return 0;
  if (!measuring) {
    firstMeasurePoint = *point;
    measuring = true;
    preview.startPointInput(&firstMeasurePoint);
    return 0;
  }
  const double units = data_.drawingUnits != 0 ? double(data_.drawingUnits) : 1000.0;
  const double millimetres = firstMeasurePoint.distanceTo(*point) * 1000.0 / units;
  CString text;
  text.Format(resourceText(MAKEINTRESOURCEA(kMeasured)).GetString(), millimetres);
  messageBoxRes(m_hWnd, text.GetString(), MB_OK | MB_ICONINFORMATION);
  return 0;
}

// ---- context menu and keys ---------------------------------------------------------

void ceilingBeamAndFillingTab::OnContextMenu(CWnd* window, CPoint point) {
  if (window != &preview || point.x == -1 || point.y == -1)
    return;
  endPreviewEdit();
  CMenu menu;
  if (!menu.LoadMenu(kContextMenu))
    return;
  CMenu* sub = menu.GetSubMenu(kContextSubMenu);
  if (!sub)
    return;
  const std::vector<ceilingPosItem*> selection = selectedPositions();
  const bool beam = hasKind(selection, posBeam), space = hasKind(selection, posSpace),
             filling = hasKind(selection, posFilling);
  auto enable = [&](UINT id, bool on) { sub->EnableMenuItem(id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
  for (UINT id : {UINT(kCmCopy), UINT(kCmDeletePositions), UINT(kCmDeleteRows)})
    enable(id, beam || space || filling);
  enable(kCmChangeFilling, filling);
  enable(kCmSpaceWidth, space);
  enable(kCmBeamBearing, beam);
  enable(kCmMoveAlong, beam || filling);
  std::vector<ceilingPosItem*> rows = selection;
  selectionToRows(rows);
  enable(kCmRowDistance, rows.size() == 2);
  auto check = [&](UINT id, bool on) { sub->CheckMenuItem(id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); };
  check(kCmPreviewFull, (data_.settingsBits & ceilingData::kBeamsPreviewFull) != 0);
  const int mode = preview.leftDragAction();
  check(kCmLeftNormal, mode == 0);
  check(kCmLeftPan, mode == 1);
  check(kCmLeftZoom, mode == 2);
  check(kCmMeasure, preview.isPointInput());
  // Where the in-place edits start.
  editCursor = point;
  CPoint client = point;
  preview.ScreenToClient(&client);
  editCursorPoint = preview.scene.transformPoint(GcGePoint2d(client.x, client.y));
  sub->TrackPopupMenu(TPM_LEFTBUTTON, point.x, point.y, this);
}

BOOL ceilingBeamAndFillingTab::PreTranslateMessage(MSG* msg) {
  toolTips.RelayEvent(msg);
  if (msg->message == WM_KEYDOWN) {
    CWnd* target = msg->hwnd ? CWnd::FromHandle(msg->hwnd) : nullptr;
    if (msg->wParam == VK_DELETE && preview.m_hWnd && target == &preview) {
      deletePositions(false);
      return TRUE;
    }
    if (msg->wParam == VK_ESCAPE && !preview.scene.selection.empty()) {
      preview.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
      preview.redraw();
      OnSelectionChanged(0, 0);
      return TRUE;
    }
  }
  return ceilingPage::PreTranslateMessage(msg);
}

// ---- library editors ---------------------------------------------------------------

int ceilingBeamAndFillingTab::runEditor(dbItem& root, int mode, dbItem* active, dbItem* preselect,
                                         int pickedCode, bool readOnly, ceilingDatabase** out) {
  auto* editorDialog = new ceilingDatabase(&data_, &root, readOnly, mode, this);
  dbItem* selected = preselect ? preselect : active;
  if (selected) {
    editorDialog->setSelectedItem(selected);
    editorDialog->setCurrentGroup(selected->parent());
  }
  // Objects picked for a shape: the editor takes them first.
  if (pickedCode != 0)
    editorDialog->applyPickedShape(pickedCode);
  const int result = int(editorDialog->DoModal());
  *out = editorDialog;
  return result;
}

void ceilingBeamAndFillingTab::editFillingLibrary(dbItem* preselect, int pickedCode) {
  ceilingDatabase* editorDialog = nullptr;
  const bool readOnly = !data_.guard(kCeilingFillingLibrary).isWritable();
  const int result = runEditor(data_.fillingRoot, 0, activeFilling, preselect, pickedCode, readOnly, &editorDialog);
  dbItem* first = editorDialog->firstSelected();
  delete editorDialog;
  if (result == ceilingDatabase::resultItemShape || result == ceilingDatabase::resultGroupShape) {
    if (ceilingDlg* dialog = owner())
      dialog->requestPick(kPickObjectsForPanel,
                          result == ceilingDatabase::resultItemShape ? kFillingShapeReply : kFillingGroupShapeReply, 0,
                          reinterpret_cast<LPARAM>(first));
    return;
  }
  activeFilling = first;
  activeItemsState(true);
  refreshTab(false, true);
}

void ceilingBeamAndFillingTab::editBeamLibrary(dbItem* preselect, int pickedCode) {
  ceilingDatabase* editorDialog = nullptr;
  const int kind = steelMode() ? kCeilingSteelLibrary : kCeilingPrefaLibrary;
  dbItem& root = steelMode() ? static_cast<dbItem&>(data_.steelRoot) : static_cast<dbItem&>(data_.prefaRoot);
  const bool readOnly = !data_.guard(kind).isWritable();
  const int result = runEditor(root, ceilingDatabase::modePick, activeBeam, preselect, pickedCode, readOnly,
                               &editorDialog);
  dbItem* first = editorDialog->firstSelected();
  delete editorDialog;
  if (result == ceilingDatabase::resultItemShape || result == ceilingDatabase::resultGroupShape) {
    if (ceilingDlg* dialog = owner())
      dialog->requestPick(kPickObjectsForShape,
                          result == ceilingDatabase::resultItemShape ? kBeamShapeReply : kBeamGroupShapeReply, 0,
                          reinterpret_cast<LPARAM>(first));
    return;
  }
  if (result == ceilingDatabase::resultPick) {
    dbItem* kept = activeBeam;
    activeBeam = first;
    insertBeamRow(true);
    activeBeam = kept;
    return;
  }
  activeBeam = first;
  activeItemsState(true);
  refreshTab(false, true);
}

LRESULT ceilingBeamAndFillingTab::onShapeReply(UINT message, WPARAM picked, LPARAM item) {
  const bool group = message == kFillingGroupShapeReply || message == kBeamGroupShapeReply;
  const int code = picked == 1 ? (group ? ceilingDatabase::resultGroupShape : ceilingDatabase::resultItemShape) : 0;
  auto* preselect = reinterpret_cast<dbItem*>(item);
  if (message == kFillingShapeReply || message == kFillingGroupShapeReply)
    editFillingLibrary(preselect, code);
  else
    editBeamLibrary(preselect, code);
  return 0;
}
