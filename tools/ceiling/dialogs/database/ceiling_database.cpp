#include "ceiling/dialogs/database/ceiling_database.h"

#include <algorithm>
#include <cstring>

#include "app/tool_dialog_help.h"
#include "ceiling/library/beam_items.h"
#include "ceiling/library/panel_items.h"
#include "ceiling/model/ceiling_data.h"
#include "gcge/GcGeBoundBlock2d.h"
#include "shared/geometry/curve_array.h"
#include "shared/items/db_value.h"
#include "shared/items/item_registry.h"
#include "shared/ltent/lt_ent.h"
#include "stores/narrow_stores.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"

namespace {

constexpr UINT kDialogIcon = 103;
constexpr UINT kMenu = 122;
constexpr unsigned kHelpTopic = 129;
constexpr int kColumnWidth = 150;
constexpr UINT kMultiGroupQuestion = 328, kMultiActionQuestion = 329;
constexpr UINT kActionGroupItemText = 272, kNewActionName = 271;
constexpr UINT kWeightPerMetre = 297, kWeightPerPiece = 187;
constexpr UINT kMinimumLength = 316, kMaximumLength = 317;
constexpr int kPanelLength = 5, kPanelWeight = 7, kPanelMinimum = 14, kPanelMaximum = 15;
constexpr int kPanelWidth = 4, kPanelThickness = 6;
constexpr UINT kOwnShapeBitmap = 323, kGroupShapeBitmap = 324;
constexpr int kImageSize = 12;
constexpr COLORREF kImageMask = RGB(255, 255, 255);
// The scene block that holds the shown shape (the block that
// ceilingData::paintEntity fills).
constexpr previewEntityId kShapeBlock = -1;
constexpr double kPreviewMargin = 0.05;

struct column {
  UINT caption;
  int property;
};

struct libraryLayout {
  const char* rootClass;
  const char* groupClass;
  const char* elementClass;
  UINT title;
  UINT groupCaption;
  int groupProperty;
  std::vector<column> columns;
};

const libraryLayout kLayouts[] = {
    {"prefaRootBeam", "prefaTypeBeam", "prefaBeam", 181, 182, 1,
     {{183, 1}, {184, 2}, {185, 3}, {186, 4}, {297, 5}, {188, 6}, {189, 12}}},
    {"steelRootBeam", "steelTypeBeam", "steelBeam", 190, 182, 1,
     {{183, 1}, {184, 2}, {186, 3}, {297, 4}, {188, 5}, {189, 11}}},
    {"fillingRootItem", "fillingTypeItem", "fillingItem", 193, 182, 1,
     {{183, 1}, {184, 2}, {194, 6}, {185, 3}, {186, 4}, {187, 5}, {189, 12}}},
    {"panelsRootItem", "panelsTypeItem", "panelsItem", 265, 182, 1,
     {{183, 1}, {184, 4}, {185, 5}, {298, 6}, {187, 7}}},
    {"panelsAcRootItem", "panelsTypeItem", "panelsItem", 268, 269, 1,
     {{182, 2}, {183, 1}, {270, 3}, {184, 4}, {185, 5}, {298, 6}, {187, 7}, {278, 8}}},
};

CString loadString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

bool isClass(const dbItem* item, const char* name) {
  return item && std::strcmp(item->typeName(), name) == 0;
}

double realOf(const dbItem* item, int property) {
  dbValue value;
  double real = 0;
  if (item && item->getProperty(property, value))
    value.getReal(&real);
  return real;
}

// The properties that give the shown size of an item's shape: width and
// height; false for a class without a stretched shape.
bool sizeProperties(const dbItem* item, int& width, int& height) {
  if (isClass(item, prefaBeam::className) || isClass(item, fillingItem::className)) {
    width = 2;
    height = 4;
    return true;
  }
  if (isClass(item, steelBeam::className)) {
    width = 2;
    height = 3;
    return true;
  }
  return false;
}

int addColumnTo(dbItemList& list, UINT caption, int property) {
  return list.addColumn(property, loadString(caption).GetString(), kColumnWidth, LVCFMT_LEFT);
}

}  // namespace

BEGIN_MESSAGE_MAP(ceilingDatabase, CDialog)
  ON_WM_CONTEXTMENU()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
  ON_NOTIFY(LVN_ITEMCHANGED, ceilingDatabase::groupListId, &ceilingDatabase::onGroupChanged)
  ON_NOTIFY(LVN_ITEMCHANGED, ceilingDatabase::itemListId, &ceilingDatabase::onItemChanged)
  ON_MESSAGE(WM_DBITEM_CHANGED, &ceilingDatabase::onPropertyChanged)
  ON_MESSAGE(0x7101, &ceilingDatabase::onQuery)
  ON_BN_CLICKED(ceilingDatabase::pickId, &ceilingDatabase::onPick)
  ON_BN_CLICKED(ceilingDatabase::helpId, &ceilingDatabase::onHelp)
  ON_COMMAND(ceilingDatabase::copyGroupCommand, &ceilingDatabase::onCopyGroup)
  ON_COMMAND(ceilingDatabase::newGroupCommand, &ceilingDatabase::onNewGroup)
  ON_COMMAND(ceilingDatabase::deleteGroupsCommand, &ceilingDatabase::onDeleteGroups)
  ON_COMMAND(ceilingDatabase::newItemCommand, &ceilingDatabase::onNewItem)
  ON_COMMAND(ceilingDatabase::deleteItemsCommand, &ceilingDatabase::onDeleteItems)
  ON_COMMAND(ceilingDatabase::newShapeCommand, &ceilingDatabase::onNewShape)
END_MESSAGE_MAP()

ceilingDatabase::ceilingDatabase(ceilingData* data, dbItem* root, bool readOnly, int mode, CWnd* parent)
    : CDialog(IDD, parent),
      data_(data),
      root_(root),
      readOnly_(readOnly),
      mode_(mode),
      groups_(dbItemList::optMultiSelection | dbItemList::optInPlaceEdit),
      items_(dbItemList::optMultiSelection | dbItemList::optInPlaceEdit) {}

ceilingDatabase::~ceilingDatabase() = default;

void ceilingDatabase::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, groupListId, groups_);
  DDX_Control(dx, itemListId, items_);
  DDX_Control(dx, IDOK, ok_);
  DDX_Control(dx, IDCANCEL, cancel_);
  DDX_Control(dx, pickId, pick_);
  DDX_Control(dx, ceilingDatabase::helpId, help_);
  DDX_Control(dx, statusId, status_);
  DDX_Control(dx, previewId, preview_);
}

int ceilingDatabase::library() const {
  for (int i = 0; i < 5; ++i)
    if (isClass(root_, kLayouts[i].rootClass))
      return i;
  return -1;
}

const char* ceilingDatabase::groupClass() const {
  int kind = library();
  return kind < 0 ? nullptr : kLayouts[kind].groupClass;
}

const char* ceilingDatabase::elementClass() const {
  int kind = library();
  return kind < 0 ? nullptr : kLayouts[kind].elementClass;
}

std::string ceilingDatabase::settingsSection() const {
  return std::string("ceilingDatabase_") + (root_ ? root_->typeName() : "");
}

void ceilingDatabase::setSelectedItem(dbItem* item) {
  selected_.clear();
  if (item)
    selected_.push_back(item);
}

BOOL ceilingDatabase::OnInitDialog() {
  CDialog::OnInitDialog();
  stateSaved_ = false;
  if (library() < 0) {
    EndDialog(resultUnknownRoot);
    return TRUE;
  }
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);

  CRect okRect, cancelRect, pickRect, statusRect;
  ok_.GetWindowRect(&okRect);
  cancel_.GetWindowRect(&cancelRect);
  pick_.GetWindowRect(&pickRect);
  status_.GetWindowRect(&statusRect);
  ScreenToClient(&okRect);
  ScreenToClient(&cancelRect);
  ScreenToClient(&pickRect);
  ScreenToClient(&statusRect);
  if (!(mode_ & modeCancel)) {
    int shift = cancelRect.left - okRect.left;
    cancel_.ShowWindow(SW_HIDE);
    okRect.OffsetRect(shift, 0);
    pickRect.OffsetRect(shift, 0);
    ok_.MoveWindow(&okRect);
    pick_.MoveWindow(&pickRect);
    statusRect.right += shift;
  }
  if (!(mode_ & modePick)) {
    pick_.ShowWindow(SW_HIDE);
    statusRect.right += okRect.left - pickRect.left;
  }
  status_.MoveWindow(&statusRect);

  if (isActions()) {
    // No shapes to show: the group list takes the preview's place.
    CRect groupRect, previewRect;
    groups_.GetWindowRect(&groupRect);
    preview_.GetWindowRect(&previewRect);
    ScreenToClient(&groupRect);
    ScreenToClient(&previewRect);
    groupRect.bottom = previewRect.bottom;
    groups_.MoveWindow(&groupRect);
    preview_.ShowWindow(SW_HIDE);
  }
  preview_.scene.colorMap.setMode(1, 0);
  preview_.loadDragCursors(AfxGetResourceHandle());

  layout_.addControl(&preview_, 7);
  layout_.addControl(&ok_, 12);
  layout_.addControl(&cancel_, 12);
  layout_.addControl(&pick_, 12);
  layout_.addControl(&help_, 12);
  layout_.addControl(&status_, 14);
  layout_.addControl(&items_, 15);
  layout_.addControl(&groups_, isActions() ? 7 : 3);
  layout_.addSplitter(&items_, 2, &groups_);
  if (!isActions()) {
    layout_.addSplitter(&items_, 2, &preview_);
    layout_.addSplitter(&preview_, 1, &groups_);
  }
  layout_.captureInitialSize(this);

  if (!images_.GetSafeHandle() && images_.Create(kImageSize, kImageSize, ILC_COLOR32 | ILC_MASK, 2, 0)) {
    for (UINT id : {kOwnShapeBitmap, kGroupShapeBitmap}) {
      CBitmap bitmap;
      if (bitmap.LoadBitmap(id))
        images_.Add(&bitmap, kImageMask);
    }
  }
  items_.SetImageList(&images_, LVSIL_SMALL);

  const libraryLayout& lib = kLayouts[library()];
  SetWindowText(loadString(lib.title));
  setColumns();
  const int editable = readOnly_ ? 0 : dbItemList::optMultiSelection | dbItemList::optInPlaceEdit;
  groups_.setOptions(editable);
  items_.setOptions((mode_ & modeNoNewItems) ? editable & ~dbItemList::optInPlaceEdit : editable);
  groups_.setMultiPrompt(isActions() ? kMultiActionQuestion : kMultiGroupQuestion);
  fillGroups();
  fillItems();
  if (data_ && !data_->iniPath.empty()) {
    std::string section = settingsSection();
    prf_store store;
    if (store.open(data_->iniPath.c_str(), section.c_str()))
      layout_.restoreWindowSize(this, store, "windowPosition");
    groups_.headerStateAt(data_->iniPath.c_str(), section.c_str(), true);
    items_.headerStateAt(data_->iniPath.c_str(), section.c_str(), true);
  }
  updateStatus();
  return TRUE;
}

void ceilingDatabase::setColumns() {
  const libraryLayout& lib = kLayouts[library()];
  while (groups_.data().removeLastColumn()) {
  }
  while (groups_.DeleteColumn(0)) {
  }
  while (items_.data().removeLastColumn()) {
  }
  while (items_.DeleteColumn(0)) {
  }
  addColumnTo(groups_, lib.groupCaption, lib.groupProperty);
  for (const column& c : lib.columns)
    addColumnTo(items_, c.caption, c.property);
}

void ceilingDatabase::fillGroups() {
  filling_ = true;
  groups_.showChildren(root_);
  int row = currentGroup_ ? groups_.findRow(currentGroup_) : -1;
  groups_.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  groups_.selectRowOrFirst(row);
  currentGroup_ = groups_.getItem(row >= 0 ? row : 0);
  filling_ = false;
}

void ceilingDatabase::fillItems() {
  filling_ = true;
  items_.showChildren(currentGroup_);
  dbItem* first = firstSelected();
  int row = first && first->parent() == currentGroup_ ? items_.findRow(first) : -1;
  items_.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (items_.GetItemCount() > 0) {
    items_.selectRowOrFirst(row);
    if (row < 0)
      setSelectedItem(items_.getItem(0));
  } else {
    selected_.clear();
  }
  filling_ = false;
  updatePanelColumns();
  refreshPreview();
}

void ceilingDatabase::updatePanelColumns() {
  dbItem* first = firstSelected();
  if (!isClass(first, "panelsItem"))
    return;
  const bool variable = realOf(first, kPanelLength) == 0;
  const bool shown = items_.findColumn(kPanelMinimum) >= 0;
  if (variable == shown)
    return;
  // The length limits stand after the length when shown; they are rebuilt
  // from the table so the column order stays that of the library.
  const libraryLayout& lib = kLayouts[library()];
  while (items_.data().removeLastColumn()) {
  }
  while (items_.DeleteColumn(0)) {
  }
  for (const column& c : lib.columns) {
    UINT caption = c.property == kPanelWeight ? (variable ? kWeightPerMetre : kWeightPerPiece) : c.caption;
    addColumnTo(items_, caption, c.property);
    if (c.property == kPanelLength && variable) {
      addColumnTo(items_, kMinimumLength, kPanelMinimum);
      addColumnTo(items_, kMaximumLength, kPanelMaximum);
    }
  }
  dbItem* keep = first;
  filling_ = true;
  items_.showChildren(currentGroup_);
  items_.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  items_.selectRowOrFirst(items_.findRow(keep));
  filling_ = false;
}

void ceilingDatabase::refreshPreview() {
  previewScene& scene = preview_.scene;
  scene.clear(false);
  scene.removeBlock(kShapeBlock);
  dbItem* item = firstSelected();
  auto* element = dynamic_cast<ceilingLibElement*>(item);
  int widthProperty = 0, heightProperty = 0;
  const bool stretched = sizeProperties(item, widthProperty, heightProperty);
  if (element && data_ && (stretched || isClass(item, panelsItem::className))) {
    shapeBlock shape;
    GcGePoint2d minimum, maximum;
    element->effectiveShape(shape);
    element->effectiveExtents(minimum, maximum);
    double xScale = 1, yScale = 1;
    if (stretched) {
      const double shapeWidth = maximum.x - minimum.x, shapeHeight = maximum.y - minimum.y;
      if (shapeWidth > 0)
        xScale = realOf(item, widthProperty) / shapeWidth;
      if (shapeHeight > 0)
        yScale = realOf(item, heightProperty) / shapeHeight;
    }
    std::vector<T_rb_container> chains;
    shape.chains(chains);
    if (!chains.empty() && xScale > 0 && yScale > 0 && scene.addBlock(minimum, kShapeBlock)) {
      for (const T_rb_container& chain : chains)
        if (chain.head())
          data_->paintEntity(scene, chain.head(), true, true);
      scene.addInsert(kShapeBlock, GcGePoint2d(0, 0), GcGeScale2d(xScale, yScale), GcGeVector2d(1, 0),
                      ceilingPreviewId::kUnselectable, false, false);
      preview_.zoomExtents(kPreviewMargin);
    }
  }
  preview_.redraw();
}

bool ceilingDatabase::applyPickedShape(int code, const Export2D* table) {
  if ((code != resultItemShape && code != resultGroupShape) || !currentGroup_ || selected_.empty())
    return false;
  if (!table)
    table = findExport2D();
  shapeBlock shape = shapeBlock::newEmpty();
  GcGeBoundBlock2d box;
  bool any = false;
  for (const resbuf_16* entity = export2d::alt_entnext(table, 1); entity; entity = export2d::alt_entnext(table, 0)) {
    // The entity's name means nothing once the entity is stored.
    const resbuf_16* data = entity->restype == -1 ? entity->rbnext : entity;
    std::unique_ptr<ltEnt2D> ent(data ? ltEnt2D::create(data) : nullptr);
    if (!ent || ent->kind() == kLtInsert)
      continue;
    GcGeBoundBlock2d grown = box;
    if (!ent->extendBoundBlock(grown, any))
      continue;
    if (shape.appendChain(data) < 0)
      continue;
    box = grown;
    any = true;
  }
  if (!any)
    return false;
  const GcGePoint2d minimum = box.getMinPoint(), maximum = box.getMaxPoint();
  if (code == resultItemShape) {
    for (dbItem* item : selected_) {
      if (auto* panel = dynamic_cast<panelsItem*>(item)) {
        // The contours come from the shape, and the extents from them.
        panel->setExtents(minimum, maximum);
        panel->setShape(shape);
        panel->rebuildContours();
        GcGeBoundBlock2d contours;
        if (curvesBoundBlock(panel->contours(), contours))
          panel->setExtents(contours.getMinPoint(), contours.getMaxPoint());
      } else if (isClass(item, prefaBeam::className) || isClass(item, steelBeam::className) ||
                 isClass(item, fillingItem::className)) {
        auto* element = static_cast<ceilingLibItem*>(item);
        element->setExtents(minimum, maximum);
        element->setShape(shape);
      }
    }
  } else if (isClass(currentGroup_, prefaTypeBeam::className) || isClass(currentGroup_, steelTypeBeam::className) ||
             isClass(currentGroup_, fillingTypeItem::className)) {
    static_cast<ceilingLibGroup*>(currentGroup_)->setGroupShape(minimum, maximum, shape);
  }
  return true;
}

void ceilingDatabase::updateStatus() {
  dbItem* item = firstSelected();
  UINT id = 0;
  if (isClass(item, "prefaBeam") || isClass(currentGroup_, "prefaTypeBeam") || isClass(root_, "prefaRootBeam"))
    id = 292;
  else if (isClass(item, "steelBeam") || isClass(currentGroup_, "steelTypeBeam") || isClass(root_, "steelRootBeam"))
    id = 293;
  else if (isClass(item, "fillingItem") || isClass(currentGroup_, "fillingTypeItem") || isClass(root_, "fillingRootItem"))
    id = 294;
  else if (isClass(root_, "panelsAcRootItem"))
    id = 295;
  else if (isClass(item, "panelsItem") || isClass(currentGroup_, "panelsTypeItem") || isClass(root_, "panelsRootItem"))
    id = item && realOf(item, kPanelLength) == 0 ? 289 : 291;
  status_.SetWindowText(id ? loadString(id) : CString());
}

void ceilingDatabase::collectSelection() {
  int row = groups_.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0)
    row = groups_.GetNextItem(-1, LVNI_FOCUSED);
  currentGroup_ = row >= 0 ? groups_.getItem(row) : nullptr;
  selected_.clear();
  for (int r = items_.GetNextItem(-1, LVNI_SELECTED); r >= 0; r = items_.GetNextItem(r, LVNI_SELECTED))
    if (dbItem* item = items_.getItem(r))
      selected_.push_back(item);
  if (selected_.empty()) {
    int focused = items_.GetNextItem(-1, LVNI_FOCUSED);
    if (dbItem* item = focused >= 0 ? items_.getItem(focused) : nullptr)
      selected_.push_back(item);
  }
}

void ceilingDatabase::onGroupChanged(NMHDR*, LRESULT* result) {
  if (result)
    *result = 0;
  if (filling_)
    return;
  dbItem* before = currentGroup_;
  collectSelection();
  if (currentGroup_ != before) {
    fillItems();
  }
  updateStatus();
}

void ceilingDatabase::onItemChanged(NMHDR*, LRESULT* result) {
  if (result)
    *result = 0;
  if (filling_)
    return;
  collectSelection();
  updatePanelColumns();
  refreshPreview();
  updateStatus();
}

LRESULT ceilingDatabase::onPropertyChanged(WPARAM property, LPARAM item) {
  if (item)
    setSelectedItem(reinterpret_cast<dbItem*>(item));
  dbItem* changed = firstSelected();
  const int index = int(property);
  int widthProperty = 0, heightProperty = 0;
  if (sizeProperties(changed, widthProperty, heightProperty)
          ? index == widthProperty || index == heightProperty
          : isClass(changed, panelsItem::className) && (index == kPanelWidth || index == kPanelThickness))
    refreshPreview();
  updatePanelColumns();
  updateStatus();
  return 0;
}

void ceilingDatabase::OnContextMenu(CWnd* window, CPoint point) {
  if (readOnly_ || !window)
    return;
  const bool onGroups = window->m_hWnd == groups_.m_hWnd;
  if (!onGroups && window->m_hWnd != items_.m_hWnd)
    return;
  collectSelection();
  CMenu menu;
  if (!menu.LoadMenu(kMenu))
    return;
  CMenu* popup = menu.GetSubMenu(onGroups ? 0 : 1);
  groupMenu_ = onGroups;
  if (!popup)
    return;
  if (onGroups) {
    if (isActions())
    {
      CString text = loadString(kActionGroupItemText);
      MENUITEMINFOA info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_STRING;
      info.dwTypeData = const_cast<char*>(text.GetString());
      SetMenuItemInfoA(popup->m_hMenu, newGroupCommand, FALSE, &info);
    }
    if (!currentGroup_) {
      popup->EnableMenuItem(newShapeCommand, MF_BYCOMMAND | MF_GRAYED);
      popup->EnableMenuItem(copyGroupCommand, MF_BYCOMMAND | MF_GRAYED);
    }
    if (!currentGroup_ || isClass(currentGroup_, "panelsTypeItem"))
      popup->RemoveMenu(newShapeCommand, MF_BYCOMMAND);
    if (!currentGroup_ || !currentGroup_->canDelete())
      popup->EnableMenuItem(deleteGroupsCommand, MF_BYCOMMAND | MF_GRAYED);
    if (!root_)
      popup->EnableMenuItem(newGroupCommand, MF_BYCOMMAND | MF_GRAYED);
  } else {
    dbItem* first = firstSelected();
    if (mode_ & modeNoNewItems) {
      popup->EnableMenuItem(newShapeCommand, MF_BYCOMMAND | MF_GRAYED);
      popup->EnableMenuItem(newItemCommand, MF_BYCOMMAND | MF_GRAYED);
    }
    if (!first || isClass(first, "panelsItem"))
      popup->RemoveMenu(newShapeCommand, MF_BYCOMMAND);
    if (!first || !first->canDelete())
      popup->EnableMenuItem(deleteItemsCommand, MF_BYCOMMAND | MF_GRAYED);
    if (!currentGroup_)
      popup->EnableMenuItem(newItemCommand, MF_BYCOMMAND | MF_GRAYED);
  }
  popup->TrackPopupMenu(TPM_LEFTBUTTON, point.x, point.y, this);
}

void ceilingDatabase::addGroup(dbItem* group) {
  if (!group)
    return;
  if (!root_->appendChildren(group)) {
    delete group;
    return;
  }
  filling_ = true;
  int row = groups_.insertItem(group);
  groups_.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  groups_.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  filling_ = false;
  currentGroup_ = group;
  selected_.clear();
  fillItems();
  updateStatus();
  groups_.editCell(group, groups_.getColumnSubItem(0));
}

void ceilingDatabase::onCopyGroup() {
  if (readOnly_)
    return;
  if (currentGroup_) {
    addGroup(currentGroup_->cloneTree(1));
  } else {
    onNewGroup();
  }
}

void ceilingDatabase::onNewGroup() {
  if (readOnly_ || !root_)
    return;
  dbItem* group = currentGroup_ ? currentGroup_->newCopy() : createItem(groupClass());
  if (group && !currentGroup_ && isActions()) {
    dbValue name;
    name.setString(loadString(kNewActionName).GetString());
    group->setProperty(1, name);
  }
  addGroup(group);
}

void ceilingDatabase::onDeleteGroups() {
  if (readOnly_)
    return;
  groups_.deleteSelectedRows();
  bool kept = false;
  for (dbItem* g = root_->firstChild(); g; g = g->next())
    kept = kept || g == currentGroup_;
  if (!kept) {
    currentGroup_ = nullptr;
    selected_.clear();
  }
  fillGroups();
  fillItems();
  updateStatus();
}

void ceilingDatabase::onNewItem() {
  if (readOnly_ || !currentGroup_ || isActions() || (mode_ & modeNoNewItems))
    return;
  dbItem* first = firstSelected();
  dbItem* item = first ? first->newCopy() : createItem(elementClass());
  if (!item)
    return;
  if (!currentGroup_->appendChildren(item)) {
    delete item;
    return;
  }
  filling_ = true;
  int row = items_.insertItem(item);
  items_.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  items_.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  filling_ = false;
  setSelectedItem(item);
  updatePanelColumns();
  updateStatus();
  items_.editCell(item, items_.getColumnSubItem(items_.findColumn(1)));
}

void ceilingDatabase::onDeleteItems() {
  if (readOnly_)
    return;
  items_.deleteSelectedRows();
  selected_.clear();
  fillItems();
  updateStatus();
}

void ceilingDatabase::onNewShape() {
  collectSelection();
  if (groupMenu_ ? currentGroup_ != nullptr : !selected_.empty())
    EndDialog(groupMenu_ ? resultGroupShape : resultItemShape);
}

void ceilingDatabase::onPick() {
  collectSelection();
  if (!selected_.empty())
    EndDialog(resultPick);
}

void ceilingDatabase::onHelp() {
  collectSelection();
  toolDialogHelp(kHelpTopic);
}

void ceilingDatabase::OnOK() {
  if (items_.isEditing())
    items_.commitEdit();
  if (groups_.isEditing())
    groups_.commitEdit();
  collectSelection();
  EndDialog(IDOK);
}

void ceilingDatabase::OnCancel() {
  items_.cancelEdit();
  groups_.cancelEdit();
  EndDialog(IDCANCEL);
}

void ceilingDatabase::saveState() {
  if (stateSaved_ || !data_ || data_->iniPath.empty() || library() < 0)
    return;
  stateSaved_ = true;
  std::string section = settingsSection();
  groups_.headerStateAt(data_->iniPath.c_str(), section.c_str(), false);
  items_.headerStateAt(data_->iniPath.c_str(), section.c_str(), false);
  prf_store store;
  if (store.open(data_->iniPath.c_str(), section.c_str()))
    layout_.saveWindowSize(this, store, "windowPosition");
}

void ceilingDatabase::OnDestroy() {
  saveState();
  CDialog::OnDestroy();
}

void ceilingDatabase::OnSize(UINT type, int width, int height) {
  CDialog::OnSize(type, width, height);
  layout_.onSize(this, width, height);
}

void ceilingDatabase::OnGetMinMaxInfo(MINMAXINFO* info) {
  layout_.applyMinTrackSize(info);
}

void ceilingDatabase::OnMouseMove(UINT keys, CPoint point) {
  if (!layout_.drag(this, point))
    CDialog::OnMouseMove(keys, point);
}

void ceilingDatabase::OnLButtonDown(UINT keys, CPoint point) {
  if (!layout_.beginDrag(this, point))
    CDialog::OnLButtonDown(keys, point);
}

void ceilingDatabase::OnLButtonUp(UINT keys, CPoint point) {
  if (!layout_.endDrag(this, point))
    CDialog::OnLButtonUp(keys, point);
}

BOOL ceilingDatabase::OnSetCursor(CWnd* window, UINT hit, UINT message) {
  return layout_.onSetCursor(window) || CDialog::OnSetCursor(window, hit, message);
}
