#include "drafting/tiling/tiling_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <numbers>

#include "app/tool_dialog_help.h"
#include "app/vmx_app.h"
#include "drafting/tiling/tiling_library.h"
#include "drafting/tiling/tiling_library_dlg.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeInterval.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/controls/message_box_res.h"
#include "platform/profile.h"
#include "stores/narrow_stores.h"
#include "table/export2d_calls.h"

namespace {

constexpr UINT kDialogIcon = 103;
constexpr UINT kQueryMessage = 0x7101;
constexpr UINT kDeferredRefresh = 0x8001;
constexpr char kSection[] = "TILING_DLG";
constexpr char kListSection[] = "TILING_DLG_LIST";
constexpr char kPlacementKey[] = "PLACEMENT";
constexpr char kReturnInputKey[] = "RETURN_INPUT";
constexpr char kEndClosingKey[] = "END_CLOSING";
constexpr char kRepeatKey[] = "REPEAT_FUNCTION";
constexpr int kHistory = 20;
constexpr previewEntityId kArrowBlock = -3;

// Strings of the resource module.
constexpr UINT kMixed = 260;
constexpr UINT kCaption = 413;
constexpr UINT kNumberColumn = 427, kBottomColumn = 428, kTopColumn = 429, kLabelColumn = 430,
               kClosingColumn = 452;
constexpr UINT kTopSummary = 453, kBottomSummary = 454, kHeightUnit = 455, kClosingSummary = 456,
               kLabelSummary = 457;
constexpr UINT kTypeNumberTooLarge = 472;
constexpr unsigned kHelpNew = 143, kHelpEdit = 144;

CString loadString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

previewEntityId idOf(const tilingSegInfo* segment) { return reinterpret_cast<previewEntityId>(segment); }

dbItem* itemOf(tilingSegInfo* segment) { return segment; }

// A value the selected segments share, or mixed.
template <typename T>
struct common {
  bool any = false, mixed = false;
  T value{};
  void add(const T& v) {
    if (!any) {
      value = v;
      any = true;
    } else if (!(value == v)) {
      mixed = true;
    }
  }
};

int checkState(const common<bool>& c) {
  if (!c.any) return BST_UNCHECKED;
  return c.mixed ? BST_INDETERMINATE : (c.value ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

BEGIN_MESSAGE_MAP(tilingDlg, CDialog)
  ON_NOTIFY(LVN_ITEMCHANGED, tilingDlg::listId, &tilingDlg::onListChanged)
  ON_MESSAGE(WM_PREVIEW_SELCHANGE, &tilingDlg::onPreviewSelection)
  ON_MESSAGE(WM_DBITEM_CHANGED, &tilingDlg::onItemEdited)
  ON_MESSAGE(kDeferredRefresh, &tilingDlg::onDeferredRefresh)
  ON_MESSAGE(kQueryMessage, &tilingDlg::onQuery)
  ON_BN_CLICKED(tilingDlg::chooseTypeId, &tilingDlg::onChooseType)
  ON_BN_CLICKED(tilingDlg::reverseId, &tilingDlg::onReverse)
  ON_BN_CLICKED(tilingDlg::assignRoomId, &tilingDlg::onAssignRoom)
  ON_BN_CLICKED(tilingDlg::removeRoomId, &tilingDlg::onRemoveRoom)
  ON_BN_CLICKED(tilingDlg::helpId, &tilingDlg::onHelp)
  ON_BN_CLICKED(tilingDlg::cancelButtonId, &tilingDlg::onCancelButton)
  ON_BN_CLICKED(tilingDlg::labelOnId, &tilingDlg::onNothing)
  ON_BN_CLICKED(tilingDlg::endClosingId, &tilingDlg::onNothing)
  ON_CBN_KILLFOCUS(tilingDlg::topBoxId, &tilingDlg::onHeightsKillFocus)
  ON_CBN_KILLFOCUS(tilingDlg::bottomBoxId, &tilingDlg::onHeightsKillFocus)
  ON_CBN_KILLFOCUS(tilingDlg::labelBoxId, &tilingDlg::onApplyKillFocus)
  ON_CBN_EDITCHANGE(tilingDlg::distanceMmId, &tilingDlg::onDistanceMmChanged)
  ON_CBN_SELCHANGE(tilingDlg::distanceMmId, &tilingDlg::onDistanceMmChanged)
  ON_CBN_EDITCHANGE(tilingDlg::distanceUnitsId, &tilingDlg::onDistanceUnitsChanged)
  ON_CBN_SELCHANGE(tilingDlg::distanceUnitsId, &tilingDlg::onDistanceUnitsChanged)
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

tilingDlg::tilingDlg(CWnd* parent, const Export2D* table)
    : CDialog(IDD, parent),
      table_(table),
      list_(dbItemList::optMultiSelection | dbItemList::optInPlaceEdit),
      topBox_(kHistory),
      bottomBox_(kHistory),
      labelBox_(kHistory),
      distanceMmBox_(kHistory),
      distanceUnitsBox_(kHistory),
      textHeightBox_(kHistory),
      widthFactorBox_(kHistory) {
  labelBox_.setValueKind(comboEditBox::kindText);
  labelBox_.setLengthRange(0, 63);
  // Heights go into 16-bit XData groups: at most 32767.
  for (comboEditBox* box : {&topBox_, &bottomBox_}) {
    box->setValueKind(comboEditBox::kindInt);
    box->setIntRange(0, tilingSegInfo::kMaxHeight);
  }
  const double units = export2d::getDrawingUnits(table_);
  const double scale = export2d::getDrawingScale(table_);
  distanceMmBox_.setValueKind(comboEditBox::kindReal);
  distanceMmBox_.setDoubleRange(0.001, 100000.0);
  distanceUnitsBox_.setValueKind(comboEditBox::kindReal);
  distanceUnitsBox_.setDoubleRange(units * 1e-6, std::max(units * 1e-6, scale * 100000.0 * units * 0.001));
  textHeightBox_.setValueKind(comboEditBox::kindReal);
  textHeightBox_.setDoubleRange(0.001, 10000000.0);
  widthFactorBox_.setValueKind(comboEditBox::kindReal);
  widthFactorBox_.setDoubleRange(0.001, 10000000.0);
  settingsFile = CVMXApp::getUserFile("DAT\\TILING.INI", table_).GetString();

  preview_.setSelectMode(nullptr, false);
  preview_.enableHover(true);
  preview_.setSnapDistance(10);
  preview_.scene.colorMap.setMode(1, 0);
  preview_.scene.penCache()->setOutline(6, 2, 0xAAFFFF);
  // A plain click or band replaces the selection; Ctrl toggles, Shift
  // removes, both keep the rest.
  preview_.setAddFlags(true, true, false);
  preview_.setToggleFlags(false, true, true);
  preview_.setKeepFlags(false, true, true);
}

tilingDlg::~tilingDlg() {
  detachSegments();
  tilingSegInfo::deleteSegments(segments);
}

void tilingDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, listId, list_);
  DDX_Control(dx, previewId, preview_);
  DDX_Control(dx, topBoxId, topBox_);
  DDX_Control(dx, bottomBoxId, bottomBox_);
  DDX_Control(dx, labelBoxId, labelBox_);
  DDX_Control(dx, distanceMmId, distanceMmBox_);
  DDX_Control(dx, distanceUnitsId, distanceUnitsBox_);
  DDX_Control(dx, textHeightId, textHeightBox_);
  DDX_Control(dx, widthFactorId, widthFactorBox_);
  DDX_Control(dx, labelOnId, labelOn_);
  DDX_Control(dx, leaderId, leader_);
  DDX_Control(dx, endClosingId, endClosing_);
  DDX_Control(dx, deleteSourceId, deleteSource_);
  DDX_Control(dx, repeatId, repeat_);
  for (int i = 0; i < 4; ++i) DDX_Control(dx, 1398 + i, frames_[i]);
}

double tilingDlg::paperFactor() const {
  return export2d::getDrawingScale(table_) * export2d::getDrawingUnits(table_) * 0.001;
}

BOOL tilingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  preview_.loadDragCursors(AfxGetResourceHandle());

  // 1. The resize layout.
  auto anchor = [this](int id, int anchors) {
    if (CWnd* control = GetDlgItem(id)) layout_.addControl(control, anchors);
  };
  anchor(previewId, 15);
  for (int id : std::initializer_list<int>{listId, 1398, 1399, 1400}) anchor(id, 13);
  for (int id : std::initializer_list<int>{assignRoomId, removeRoomId, reverseId, labelOnId, leaderId, endClosingId, labelBoxId, bottomBoxId,
                 topBoxId, 1396, 1397, roomNumberId, 1414})
    anchor(id, 9);
  for (int id : std::initializer_list<int>{1401, 1402, 1420, 1393, distanceMmId, distanceUnitsId, 1369, textHeightId, 1370, widthFactorId,
                 typeNameId, chooseTypeId, deleteSourceId, IDOK, cancelButtonId, helpId, repeatId, 1415})
    anchor(id, 12);
  layout_.captureInitialSize(this);

  // 2. The segments become the list root's children, in list order.
  detachSegments();
  for (tilingSegInfo* s : segments) listRoot.appendChildren(itemOf(s));

  // 3. The icon.
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);

  // 4. The columns and their header state.
  list_.addColumn(tilingSegInfo::kPropNumber, loadString(kNumberColumn), 35);
  list_.addColumn(tilingSegInfo::kPropTop, loadString(kTopColumn), 45);
  list_.addColumn(tilingSegInfo::kPropBottom, loadString(kBottomColumn), 45);
  list_.addColumn(tilingSegInfo::kPropLabelMode, loadString(kLabelColumn), 90);
  list_.addColumn(tilingSegInfo::kPropEndClosing, loadString(kClosingColumn), 35);
  list_.setMultiPrompt(kMixed);
  if (!settingsFile.empty()) list_.loadHeaderState(settingsFile.c_str(), kListSection);

  // 5. - 6. The selection, the list and the settings.
  if (selection.isEmpty() && !segments.isEmpty()) selection.append(segments.first());
  load_segments(true);
  markListRows();
  settings(false);

  // 7. New tilings take the remembered heights and end closing.
  if (!editMode) {
    int bottom = 0, top = 0;
    const bool heights = bottomBox_.getInt(bottom) && topBox_.getInt(top);
    const int closing = endClosing_.GetCheck();
    if (backFromRoom) {
      backFromRoom = false;
    } else {
      for (tilingSegInfo* s : segments) {
        if (heights) s->setRange(bottom, top);
        if (s->hasFreeEnd()) s->endClosing = closing == BST_CHECKED ? 1 : 0;
      }
    }
  }

  // 8. Everything shown.
  refreshFlags &= ~(kControlsPending | kPreviewPending);
  load_segments(true);
  markListRows();
  controls_update(false);
  preview_.zoomExtents(0.05);
  updateRoomNumber();
  return TRUE;
}

void tilingDlg::detachSegments() {
  for (tilingSegInfo* s : segments)
    if (itemOf(s)->parent()) itemOf(s)->unlink(false);
}

bool tilingDlg::settings(bool save) {
  comboEditBox* const boxes[] = {&widthFactorBox_, &textHeightBox_, &labelBox_,    &topBox_,
                                 &bottomBox_,      &distanceUnitsBox_, &distanceMmBox_};
  if (!save) {
    widthFactorBox_.setDouble(0.8);
    textHeightBox_.setDouble(2.5);
    distanceMmBox_.setDouble(1.0);
    distanceUnitsBox_.setDouble(paperFactor());
    int keep = 1, closing = 0, again = 0;
    for (comboEditBox* box : {&topBox_, &bottomBox_, &labelBox_}) box->setText("");
    if (!settingsFile.empty()) {
      prf_store2 store(settingsFile.c_str(), kSection);
      for (comboEditBox* box : boxes) {
        box->loadState(store, nullptr, true);
        // An integer box reads a missing or empty value as 0: the heights
        // stay empty unless a value was stored.
        if (box == &topBox_ || box == &bottomBox_) {
          char key[16], value[64] = {};
          std::snprintf(key, sizeof key, "#%i", box->GetDlgCtrlID());
          GetPrivateProfileStringA(kSection, key, "", value, sizeof value, settingsFile.c_str());
          if (!value[0]) box->setText("");
        }
      }
      store.getInt(kReturnInputKey, &keep);
      store.getInt(kEndClosingKey, &closing);
      store.getInt(kRepeatKey, &again);
      prf_store placement;
      if (placement.open(settingsFile.c_str(), kSection)) layout_.restoreWindowSize(this, placement, kPlacementKey);
    }
    keepInput = keep != 0;
    repeatCommand = again != 0;
    deleteSource_.SetCheck(keepInput ? BST_UNCHECKED : BST_CHECKED);
    endClosing_.SetCheck(closing ? BST_CHECKED : BST_UNCHECKED);
    repeat_.SetCheck(repeatCommand ? BST_CHECKED : BST_UNCHECKED);
    return true;
  }

  // The values handed to the layout; the first invalid box keeps the focus.
  double height = 0, factor = 0, units = 0;
  if (!textHeightBox_.getDouble(height)) return GotoDlgCtrl(&textHeightBox_), false;
  if (!widthFactorBox_.getDouble(factor)) return GotoDlgCtrl(&widthFactorBox_), false;
  if (!distanceUnitsBox_.getDouble(units)) return GotoDlgCtrl(&distanceUnitsBox_), false;
  textHeight = height;
  widthFactor = factor;
  distance = units;
  keepInput = deleteSource_.GetCheck() != BST_CHECKED;
  repeatCommand = repeat_.GetCheck() == BST_CHECKED;
  if (settingsFile.empty()) return true;
  prf_store2 store(settingsFile.c_str(), kSection);
  for (comboEditBox* box : boxes) {
    CString text;
    if (box->getText(text) && !text.IsEmpty()) box->addHistory(text);
    box->saveState(store, nullptr, true);
  }
  store.setInt(kReturnInputKey, keepInput ? 1 : 0);
  const int closing = endClosing_.GetCheck();
  if (closing != BST_INDETERMINATE) store.setInt(kEndClosingKey, closing == BST_CHECKED ? 1 : 0);
  store.setInt(kRepeatKey, repeatCommand ? 1 : 0);
  prf_store placement;
  if (placement.open(settingsFile.c_str(), kSection)) layout_.saveWindowSize(this, placement, kPlacementKey);
  return true;
}

void tilingDlg::load_segments(bool reloadList) {
  previewScene& scene = preview_.scene;
  // 1. The arrow block anew, the layers cleared.
  scene.removeBlock(kArrowBlock);
  scene.addBlock(GcGePoint2d(-25, 0), kArrowBlock);
  {
    const GcGePoint2d outline[] = {{0, 0},    {-10, 10}, {-10, 5}, {-25, 5},
                                   {-25, -5}, {-10, -5}, {-10, -10}};
    GcGeCurve2dPtrArray sides;
    for (int i = 0; i < 7; ++i) sides.append(new GcGeLineSeg2d(outline[i], outline[(i + 1) % 7]));
    GcGeCurve2dPtrArray boundary;
    boundary.append(new GcGeCompositeCurve2d(sides));
    GcGeIntArray taken;
    taken.append(1);
    scene.addSolid(boundary, taken, -1, 0xFF0000, kArrowBlock, true);
  }
  scene.clearLayers();

  // 2. Curves, arrows, numbers and labels.
  const double h = paperFactor() * 6.0;
  for (int index = 0; index < segments.length(); ++index) {
    tilingSegInfo* s = segments[index];
    if (!s->curve) continue;
    scene.addCurve(s->curve, 6, kNoColor, 1, nullptr, nullptr, idOf(s), false, true);
    GcGeInterval range(1e-12);
    s->curve->getInterval(range);
    const double a = range.lowerBound(), b = range.upperBound();
    auto at = [&](double t, GcGePoint2d& point, GcGeVector2d& normal) {
      GcGeVector2dArray derivatives;
      point = s->curve->evalPoint(t, 1, derivatives);
      GcGeVector2d d = derivatives.isEmpty() ? GcGeVector2d(1, 0) : derivatives[0];
      normal = GcGeVector2d(-d.y, d.x);
    };
    GcGePoint2d p;
    GcGeVector2d n;
    if (!editMode) {
      for (double t : {a + 0.1 * (b - a), b - 0.1 * (b - a)}) {
        at(t, p, n);
        if (n.length() > 0) n.normalize();
        scene.addInsert(kArrowBlock, p, GcGeScale2d(0.75, 0.75), n, idOf(s) + 1, false, true);
      }
    }
    at((a + b) / 2, p, n);
    if (n.length() > 0) n.normalize();
    GcGeVector2d d(-n.y, n.x);
    if (n.angleTo(GcGeVector2d(0, 1)) < std::numbers::pi / 2) d = -d;
    CString number;
    number.Format("%i", index + 1);
    scene.addText(p - n * (0.55 * h), d, number, -1, 0xFFFFFF, &h, 2, 1, idOf(s), false);
    if (s->labelOn) scene.addText(p + n * (0.55 * h), d, s->label.c_str(), -1, 0x40FF40, &h, 2, 1, idOf(s), false);
  }

  // 3. The selection highlighted, the list anew.
  highlightSelection();
  preview_.redraw();
  if (reloadList && list_.m_hWnd) {
    refreshFlags |= kOwnSelection;
    list_.showChildren(&listRoot);
    refreshFlags &= ~kOwnSelection;
  }
}

void tilingDlg::highlightSelection() {
  std::vector<previewEntityId> ids;
  for (const tilingSegInfo* s : selection) ids.push_back(idOf(s));
  preview_.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  if (!ids.empty()) preview_.scene.select(previewScene::kSelectAdd, box2d(), &ids, false);
  preview_.redraw();
}

void tilingDlg::markListRows() {
  if (!list_.m_hWnd) return;
  refreshFlags |= kOwnSelection;
  list_.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  bool first = true;
  for (tilingSegInfo* s : selection) {
    int row = list_.findRow(itemOf(s));
    if (row < 0) continue;
    list_.SetItemState(row, LVIS_SELECTED | (first ? LVIS_FOCUSED : 0), LVIS_SELECTED | (first ? LVIS_FOCUSED : 0));
    if (first) list_.EnsureVisible(row, FALSE);
    first = false;
  }
  list_.updateMultiSelection();
  refreshFlags &= ~kOwnSelection;
}

void tilingDlg::takeSelection(const tilingSegArray& chosen, bool fromPreview) {
  controls_update(true);
  selection = chosen;
  if (fromPreview) markListRows();
  controls_update(false);
  highlightSelection();
}

void tilingDlg::onListChanged(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  if (refreshFlags & kOwnSelection) return;
  tilingSegArray chosen;
  for (int row = list_.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list_.GetNextItem(row, LVNI_SELECTED))
    if (dbItem* item = list_.getItem(row)) chosen.append(static_cast<tilingSegInfo*>(item));
  if (chosen == selection) return;
  takeSelection(chosen, false);
}

LRESULT tilingDlg::onPreviewSelection(WPARAM, LPARAM) {
  if (refreshFlags & kOwnSelection) return 0;
  const std::vector<previewEntityId>& picked = preview_.scene.selection;
  auto isPicked = [&](previewEntityId id) { return std::find(picked.begin(), picked.end(), id) != picked.end(); };
  tilingSegArray chosen;
  tilingSegInfo* arrow = nullptr;
  for (tilingSegInfo* s : segments) {
    if (isPicked(idOf(s))) chosen.append(s);
    else if (!arrow && isPicked(idOf(s) + 1)) arrow = s;
  }
  if (chosen.isEmpty() && arrow) {
    // An arrow turns its segment's chain; the selection stays.
    arrow->reverseChain();
    load_segments(false);
    for (int row = 0; row < list_.GetItemCount(); ++row) list_.refreshRow(row);
    return 0;
  }
  takeSelection(chosen, true);
  return 0;
}

void tilingDlg::controls_update(bool apply) {
  if (!list_.m_hWnd) return;
  if (!apply) {
    common<int> bottom, top;
    common<std::string> label;
    common<bool> on, withLeader, closing;
    bool freeEnd = false;
    for (const tilingSegInfo* s : selection) {
      bottom.add(s->bottom);
      top.add(s->top);
      label.add(s->label);
      on.add(s->labelOn);
      withLeader.add(s->leader);
      closing.add(s->endClosing != 0);
      freeEnd = freeEnd || s->hasFreeEnd();
    }
    const bool any = !selection.isEmpty();
    const CString mixed = loadString(kMixed);
    if (any) {
      if (label.mixed)
        labelBox_.setText(mixed);
      else
        labelBox_.setText(label.value.c_str());
      for (auto [box, value] : {std::pair{&topBox_, &top}, std::pair{&bottomBox_, &bottom}}) {
        if (value->mixed)
          box->setText(mixed);
        else if (!box->setInt(value->value))
          box->setText(std::to_string(value->value).c_str());
      }
      labelOn_.SetCheck(checkState(on));
      leader_.SetCheck(checkState(withLeader));
      endClosing_.SetCheck(checkState(closing));
    }
    std::string typeName;
    for (const tilingSegInfo* s : segments)
      if (!s->tilingTypeName.empty()) typeName = s->tilingTypeName;
    SetDlgItemText(typeNameId, typeName.c_str());
    for (int id : std::initializer_list<int>{labelBoxId, topBoxId, bottomBoxId, 1397, 1396, leaderId, labelOnId})
      if (CWnd* control = GetDlgItem(id)) control->EnableWindow(any);
    if (CWnd* control = GetDlgItem(endClosingId)) control->EnableWindow(any && !editMode && freeEnd);

    previewScene& scene = preview_.scene;
    scene.clearDebugLog();
    auto heightText = [&](const common<int>& c) {
      return c.mixed ? std::string(mixed.GetString())
                     : std::to_string(c.value) + std::string(loadString(kHeightUnit).GetString());
    };
    scene.debugLog(kLogNotes, -1, "%s%s", loadString(kBottomSummary).GetString(), heightText(bottom).c_str());
    scene.debugLog(kLogNotes, -1, "%s%s", loadString(kTopSummary).GetString(), heightText(top).c_str());
    common<int> mode;
    for (const tilingSegInfo* s : selection) mode.add(s->labelMode());
    scene.debugLog(kLogNotes, -1, "%s%s", loadString(kLabelSummary).GetString(),
                   mode.mixed ? mixed.GetString() : loadString(431 + UINT(std::clamp(mode.value, 0, 2))).GetString());
    scene.debugLog(kLogNotes, -1, "%s%s", loadString(kClosingSummary).GetString(),
                   closing.mixed ? mixed.GetString() : loadString(closing.value ? 461 : 462).GetString());
    return;
  }

  int t = -1, b = -1;
  if (!topBox_.getInt(t)) t = -1;
  if (!bottomBox_.getInt(b)) b = -1;
  CString labelText = labelBox_.shownText();
  const bool labelMixed = labelText == loadString(kMixed);
  const int on = labelOn_.GetCheck(), withLeader = leader_.GetCheck(), closing = endClosing_.GetCheck();
  for (tilingSegInfo* s : selection) {
    const int oldBottom = s->bottom, oldTop = s->top;
    if (t >= 0 && b >= 0) {
      s->bottom = std::min(b, t);
      s->top = std::max(b, t);
    } else if (t >= 0) {
      if (t < oldBottom) {
        s->bottom = t;
        s->top = oldBottom;
      } else {
        s->top = t;
      }
    } else if (b >= 0) {
      if (b > oldTop) {
        s->bottom = oldTop;
        s->top = b;
      } else {
        s->bottom = b;
      }
    }
    if (s->bottom != oldBottom || s->top != oldTop) s->label = s->makeLabel();
    if (!labelMixed) s->label = labelText.GetString();
    if (on != BST_INDETERMINATE) s->labelOn = on == BST_CHECKED;
    if (withLeader != BST_INDETERMINATE) s->leader = withLeader == BST_CHECKED;
    if (closing != BST_INDETERMINATE && s->hasFreeEnd()) s->endClosing = closing == BST_CHECKED ? 1 : 0;
  }
  CString typeName;
  GetDlgItemText(typeNameId, typeName);
  for (tilingSegInfo* s : segments) s->tilingTypeName = typeName.GetString();
  for (int row = 0; row < list_.GetItemCount(); ++row) list_.refreshRow(row);
  load_segments(false);
}

void tilingDlg::heightsChanged() {
  int t = 0, b = 0;
  if (!topBox_.getInt(t) || !bottomBox_.getInt(b)) return;
  const int low = std::min(t, b), high = std::max(t, b);
  bool differs = false;
  for (const tilingSegInfo* s : selection) differs = differs || s->bottom != low || s->top != high;
  if (!differs) return;
  const std::string fresh = tilingSegInfo::makeLabel(low, high);
  std::string text = labelBox_.shownText().GetString();
  const std::size_t open = text.find('('), close = text.rfind(')');
  if (open != std::string::npos && close != std::string::npos && close > open) {
    text = text.substr(0, open) + fresh + text.substr(close + 1);
    labelBox_.setText(text.c_str());
  }
  controls_update(true);
}

void tilingDlg::onHeightsKillFocus() { heightsChanged(); }
void tilingDlg::onApplyKillFocus() { controls_update(true); }

void tilingDlg::onDistanceMmChanged() {
  if (coupling_) return;
  double mm = 0;
  if (!distanceMmBox_.getDouble(mm)) return;
  const double units = mm * paperFactor();
  double shown = 0;
  if (distanceUnitsBox_.getDouble(shown) && shown == units) return;
  coupling_ = true;
  distanceUnitsBox_.setDouble(units);
  coupling_ = false;
}

void tilingDlg::onDistanceUnitsChanged() {
  if (coupling_) return;
  double units = 0;
  const double factor = paperFactor();
  if (!distanceUnitsBox_.getDouble(units) || factor == 0) return;
  const double mm = units / factor;
  double shown = 0;
  if (distanceMmBox_.getDouble(shown) && shown == mm) return;
  coupling_ = true;
  distanceMmBox_.setDouble(mm);
  coupling_ = false;
}

void tilingDlg::onChooseType() {
  int typeId = segments.isEmpty() ? 0 : segments.last()->typeId;
  for (const tilingSegInfo* s : segments)
    if (s->typeId > 1) {
      typeId = s->typeId;
      break;
    }
  tilingItem record;
  if (!chooseTilingType(this, typeId, record)) return;
  // The chooser copies a record exactly when it answers a type's number.
  const bool copied = typeId != 0;
  // Type numbers go into a 16-bit XData group.
  if (typeId > tilingSegInfo::kMaxTypeId || typeId < 0) {
    messageBoxRes(m_hWnd, kTypeNumberTooLarge, MB_OK | MB_ICONERROR, kCaption);
    return;
  }
  controls_update(true);
  const std::string name = (typeId == 1 || !copied) ? std::string() : std::string(record.name);
  for (tilingSegInfo* s : segments) {
    s->typeId = typeId;
    s->tilingTypeName = name;
  }
  controls_update(false);
}

void tilingDlg::onReverse() {
  std::vector<tilingSegInfo*> heads;
  for (tilingSegInfo* s : selection.isEmpty() ? segments : selection) {
    tilingSegInfo* head = s->chainHead();
    if (std::find(heads.begin(), heads.end(), head) == heads.end()) heads.push_back(head);
  }
  for (tilingSegInfo* head : heads) head->reverseChain();
  load_segments(false);
  for (int row = 0; row < list_.GetItemCount(); ++row) list_.refreshRow(row);
}

bool tilingDlg::closeWith(int result) {
  controls_update(true);
  if (!settings(true)) return false;
  if (list_.m_hWnd && !settingsFile.empty()) list_.headerStateAt(settingsFile.c_str(), kListSection, false);
  detachSegments();
  EndDialog(result);
  return true;
}

void tilingDlg::onAssignRoom() {
  if (closeWith(roomResult)) backFromRoom = true;
}

void tilingDlg::onRemoveRoom() { removeRoomLink(); }

void tilingDlg::onHelp() { toolDialogHelp(editMode ? kHelpEdit : kHelpNew, table_); }

void tilingDlg::OnOK() { closeWith(IDOK); }

void tilingDlg::onCancelButton() { OnCancel(); }

void tilingDlg::OnCancel() {
  if (!selection.isEmpty()) {
    // The first Escape (or Cancel) only lets go of the selection.
    preview_.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
    onPreviewSelection(0, 0);
    if (!notEscape) return;
  }
  closeWith(IDCANCEL);
}

BOOL tilingDlg::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && !list_.isEditing()) {
    notEscape = false;
    OnCancel();
    notEscape = true;
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

LRESULT tilingDlg::onItemEdited(WPARAM property, LPARAM) {
  if (property >= 1 && property <= 4) {
    if (!(refreshFlags & (kControlsPending | kPreviewPending))) PostMessage(kDeferredRefresh, 0, 0);
    refreshFlags |= kControlsPending | kPreviewPending;
  }
  return 0;
}

LRESULT tilingDlg::onDeferredRefresh(WPARAM, LPARAM) {
  const int pending = refreshFlags;
  refreshFlags &= ~(kControlsPending | kPreviewPending);
  if (pending & kPreviewPending) load_segments(false);
  if (pending & kControlsPending) controls_update(false);
  return 0;
}

LRESULT tilingDlg::onQuery(WPARAM, LPARAM) { return 1; }

void tilingDlg::OnSize(UINT type, int width, int height) {
  CDialog::OnSize(type, width, height);
  layout_.onSize(this, width, height);
}

void tilingDlg::OnGetMinMaxInfo(MINMAXINFO* info) { layout_.applyMinTrackSize(info); }
