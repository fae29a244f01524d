// The parameters tab of the bubble dialog (see params_page.h).
#include "bubble/params_page.h"

#include <cmath>
#include <cstring>

#include "bubble/bubble_data.h"
#include "gcge/GcGeTol.h"
#include "gcge/GcGeVector2d.h"
#include "shared/controls/message_box_res.h"
#include "stores/narrow_stores.h"

namespace {

constexpr UINT kDialogIcon = 103;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The arrow heads of the host's dimension styles, as its blocks name them.
constexpr const char* kArrowNames[] = {
    "_CLOSEDBLANK", "_CLOSED",  "_DOT",        "_ARCHTICK",     "_OBLIQUE",  "_OPEN",   "_ORIGIN",
    "_ORIGIN2",     "_OPEN90",  "_OPEN30",     "_DOTSMALL",     "_DOTBLANK", "_SMALL", "_BOXBLANK",
    "_BOXFILLED",   "_DATUMBLANK", "_DATUMFILLED", "_INTEGRAL", "_NONE"};

// The controls each kind shows (the others of kVaried are hidden).
constexpr int kVaried[] = {1503, 1504, 1501, 1502, 1496, 1499, 1498, 1497, 1500, 1493, 1494, 1495, 1506};

// An angle in degrees from 0 up to 360, a value above 359.999 taken as 0.
double fullTurn(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  if (degrees < 0) degrees += 360.0;
  if (degrees > 359.999) degrees -= 360.0;
  return degrees;
}

bool sameTemplate(const bubbleTemplate& a, const bubbleTemplate& b) {
  return a.name == b.name && a.textLayer == b.textLayer && a.textStyle == b.textStyle &&
         a.bubbleLayer == b.bubbleLayer && a.leaderMark == b.leaderMark && a.textHeight == b.textHeight &&
         a.widthFactor == b.widthFactor && a.diffFactor == b.diffFactor && a.angle == b.angle && a.size == b.size &&
         a.sizeMultiplier == b.sizeMultiplier && a.bubbleAngle == b.bubbleAngle &&
         a.leaderMarkSize == b.leaderMarkSize && a.holeLeaderWindow == b.holeLeaderWindow &&
         a.holeLeaderDoor == b.holeLeaderDoor && a.leaderLeader == b.leaderLeader &&
         a.multiLeaderLeader == b.multiLeaderLeader && a.sizeBy == b.sizeBy && a.sideHas == b.sideHas &&
         a.sideNum == b.sideNum && a.type == b.type && a.leaderType == b.leaderType &&
         a.multiLeaderType == b.multiLeaderType;
}

void setupReal(comboEditBox& box, double minimum, double maximum) {
  box.setValueKind(comboEditBox::kindReal);
  box.setDoubleRange(minimum, maximum);
}

}  // namespace

BEGIN_MESSAGE_MAP(bubbleParamsPage, CPropertyPage)
  ON_CBN_SELCHANGE(bubbleParamsPage::nameComboId, &bubbleParamsPage::onTemplateChosen)
  ON_CBN_KILLFOCUS(bubbleParamsPage::nameComboId, &bubbleParamsPage::onNameKillFocus)
  ON_BN_CLICKED(bubbleParamsPage::saveId, &bubbleParamsPage::onSave)
  ON_BN_CLICKED(bubbleParamsPage::deleteId, &bubbleParamsPage::onDelete)
  ON_CONTROL_RANGE(BN_CLICKED, bubbleParamsPage::preview1Id, bubbleParamsPage::preview3Id,
                   &bubbleParamsPage::onPreview)
  ON_CONTROL_RANGE(BN_CLICKED, bubbleParamsPage::preview4Id, bubbleParamsPage::preview4Id,
                   &bubbleParamsPage::onPreview)
  ON_CONTROL_RANGE(BN_CLICKED, bubbleParamsPage::horizontalShoulderId, bubbleParamsPage::verticalShoulderId,
                   &bubbleParamsPage::onShoulder)
  ON_CBN_KILLFOCUS(bubbleParamsPage::textLayerId, &bubbleParamsPage::onRefresh)
  ON_CBN_KILLFOCUS(bubbleParamsPage::textStyleId, &bubbleParamsPage::onRefresh)
  ON_CBN_KILLFOCUS(bubbleParamsPage::textHeightId, &bubbleParamsPage::onRefresh)
  ON_CBN_KILLFOCUS(bubbleParamsPage::widthFactorId, &bubbleParamsPage::onRefresh)
  ON_CBN_KILLFOCUS(bubbleParamsPage::diffFactorId, &bubbleParamsPage::onRefresh)
  ON_CBN_KILLFOCUS(bubbleParamsPage::angleId, &bubbleParamsPage::onRefresh)
  ON_CBN_KILLFOCUS(bubbleParamsPage::sizeMultiplierId, &bubbleParamsPage::onRefresh)
  ON_CBN_KILLFOCUS(bubbleParamsPage::sizeId, &bubbleParamsPage::onRefresh)
  ON_CBN_KILLFOCUS(bubbleParamsPage::sideNumId, &bubbleParamsPage::onRefresh)
  ON_CBN_KILLFOCUS(bubbleParamsPage::leaderMarkId, &bubbleParamsPage::onRefresh)
  ON_CBN_KILLFOCUS(bubbleParamsPage::leaderMarkSizeId, &bubbleParamsPage::onRefresh)
  ON_CBN_KILLFOCUS(bubbleParamsPage::leaderLeaderId, &bubbleParamsPage::onRefresh)
  ON_CBN_KILLFOCUS(bubbleParamsPage::holeWindowId, &bubbleParamsPage::onRefresh)
  ON_CBN_KILLFOCUS(bubbleParamsPage::holeDoorId, &bubbleParamsPage::onRefresh)
  ON_CBN_KILLFOCUS(bubbleParamsPage::bubbleAngleId, &bubbleParamsPage::onRefresh)
  ON_BN_CLICKED(bubbleParamsPage::sizeByMultiplierId, &bubbleParamsPage::onRefresh)
  ON_BN_CLICKED(bubbleParamsPage::sizeByValueId, &bubbleParamsPage::onRefresh)
  ON_BN_CLICKED(bubbleParamsPage::sideHasId, &bubbleParamsPage::onRefresh)
  ON_BN_CLICKED(bubbleParamsPage::angleByHoleId, &bubbleParamsPage::onRefresh)
  ON_MESSAGE(WM_PREVIEW_SNAP, &bubbleParamsPage::onAnchorSnapped)
END_MESSAGE_MAP()

bubbleParamsPage::bubbleParamsPage(bubbleData* store)
    : CPropertyPage(IDD),
      store_(store),
      textLayer_(20, kCurrentLayerText, kRefusedLayerText),
      bubbleLayer_(20, kCurrentLayerText, kRefusedLayerText) {
  for (comboEditBox* box : {&textHeight_, &widthFactor_, &size_, &sizeMultiplier_, &leaderMarkSize_})
    setupReal(*box, 1e-10, 1e99);
  for (comboEditBox* box : {&diffFactor_, &holeWindow_, &holeDoor_, &leaderLeader_}) setupReal(*box, 0.0, 1e99);
  setupReal(bubbleAngle_, -360.0, 360.0);
  setupReal(angle_, -360.0, 360.0);
  sideNum_.setValueKind(comboEditBox::kindInt);
  sideNum_.setIntRange(3, 100);
  if (store_ && !store_->profileIni.IsEmpty())
    for (comboEditBox* box : {&textHeight_, &widthFactor_, &diffFactor_, &size_, &sizeMultiplier_, &sideNum_,
                              &bubbleAngle_, &angle_, &leaderMarkSize_, &holeWindow_, &holeDoor_, &leaderLeader_})
      box->setStoreKey(store_->profileIni, kStateSection);
}

int bubbleParamsPage::kind() const { return store_ ? store_->kind : 5; }

previewBtn* bubbleParamsPage::preview(UINT id) {
  switch (id) {
    case preview1Id: return &previews[0];
    case preview2Id: return &previews[1];
    case preview3Id: return &previews[2];
    case preview4Id: return &previews[3];
    default: return nullptr;
  }
}

void bubbleParamsPage::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, nameComboId, nameBox_);
  DDX_Control(dx, textLayerId, textLayer_);
  DDX_Control(dx, bubbleLayerId, bubbleLayer_);
  DDX_Control(dx, textStyleId, textStyle_);
  DDX_Control(dx, textHeightId, textHeight_);
  DDX_Control(dx, widthFactorId, widthFactor_);
  DDX_Control(dx, diffFactorId, diffFactor_);
  DDX_Control(dx, sizeId, size_);
  DDX_Control(dx, sizeMultiplierId, sizeMultiplier_);
  DDX_Control(dx, sideNumId, sideNum_);
  DDX_Control(dx, bubbleAngleId, bubbleAngle_);
  DDX_Control(dx, angleId, angle_);
  DDX_Control(dx, leaderMarkId, leaderMark_);
  DDX_Control(dx, leaderMarkSizeId, leaderMarkSize_);
  DDX_Control(dx, holeWindowId, holeWindow_);
  DDX_Control(dx, holeDoorId, holeDoor_);
  DDX_Control(dx, leaderLeaderId, leaderLeader_);
  const int previewIds[] = {preview1Id, preview2Id, preview3Id, preview4Id};
  for (int i = 0; i < 4; ++i) DDX_Control(dx, previewIds[i], previews[i]);
  const int frameIds[] = {1505, 1470, 1533, 1471, 1534, 1486};
  for (int i = 0; i < 6; ++i) DDX_Control(dx, frameIds[i], frames_[i]);
}

void bubbleParamsPage::fillArrows() {
  leaderMark_.ResetContent();
  for (const char* name : kArrowNames) leaderMark_.AddString(name);
  leaderMark_.reselect();
}

BOOL bubbleParamsPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  fillArrows();
  for (previewBtn& shown : previews) shown.setFrameMode(true, 0x0000FF);
  previews[0].setSnapDistance(10);
  textLayer_.addCurrentLayerEntry();
  bubbleLayer_.addCurrentLayerEntry();
  // The histories first: loading them renews the lists, which would drop
  // the template's layers shown before.
  prf_store state;
  if (store_ && !store_->profileIni.IsEmpty() && state.open(store_->profileIni, kStateSection)) {
    textLayer_.loadHistory(state, nullptr, false);
    bubbleLayer_.loadHistory(state, nullptr, false);
  }
  if (store_) showTemplate(store_->current, true);
  CStringArray names;
  if (store_) store_->libTemplatesGetNames(names);
  suppress_ = true;
  for (const CString& name : names) nameBox_.AddString(name);
  int found = store_ ? nameBox_.FindStringExact(-1, store_->current.name) : -1;
  if (found >= 0) {
    nameBox_.SetCurSel(found);
  } else {
    nameBox_.SetCurSel(-1);
    if (store_) nameBox_.SetWindowText(store_->current.name);
  }
  suppress_ = false;
  int k = kind();
  if (k != 0) GetDlgItem(angleByHoleId)->EnableWindow(FALSE);
  if (k != 2 && k != 3 && k != 4) {
    GetDlgItem(leaderMarkSizeId)->EnableWindow(FALSE);
    GetDlgItem(leaderMarkId)->EnableWindow(FALSE);
  }
  if (store_ && store_->editing)
    for (int id : {1491, 1481, 1480, 1493, 1494, 1495, 1506, 1503, 1496, 1501, 1504, 1502, 1497, 1498, 1500})
      if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
  refresh();
  return TRUE;
}

bool bubbleParamsPage::readTemplate(bubbleTemplate& record, bool silent) {
  auto invalid = [&](CWnd& control) {
    if (!silent) GotoDlgCtrl(&control);
    return false;
  };
  auto layer = [&](comboLayerKeys& box, CString& out) {
    CString name;
    short key = 0;
    if (!box.getSelection(&name, &key)) return false;
    out = WORD(key) == currentLayerKey ? CString("*") : name;
    return true;
  };
  CString text;
  if (!leaderMark_.getArrowName(text)) return invalid(leaderMark_);
  record.leaderMark = text;
  if (!layer(bubbleLayer_, record.bubbleLayer)) return invalid(bubbleLayer_);
  if (!layer(textLayer_, record.textLayer)) return invalid(textLayer_);
  int style = textStyle_.GetCurSel();
  if (style < 0) return invalid(textStyle_);
  textStyle_.GetLBText(style, record.textStyle);
  if (!textHeight_.getDouble(record.textHeight)) return invalid(textHeight_);
  if (!widthFactor_.getDouble(record.widthFactor)) return invalid(widthFactor_);
  if (!diffFactor_.getDouble(record.diffFactor)) return invalid(diffFactor_);
  record.sizeBy = IsDlgButtonChecked(sizeByValueId) == BST_CHECKED ? 1 : 0;
  record.sideHas = IsDlgButtonChecked(sideHasId) == BST_CHECKED;
  if (!sizeMultiplier_.getDouble(record.sizeMultiplier)) return invalid(sizeMultiplier_);
  if (!size_.getDouble(record.size)) return invalid(size_);
  if (!sideNum_.getInt(record.sideNum)) return invalid(sideNum_);
  if (!leaderMarkSize_.getDouble(record.leaderMarkSize)) return invalid(leaderMarkSize_);
  if (!angle_.getDouble(record.angle)) return invalid(angle_);
  record.angleByHole = IsDlgButtonChecked(angleByHoleId) == BST_CHECKED;
  if (!bubbleAngle_.getDouble(record.bubbleAngle)) return invalid(bubbleAngle_);
  auto checked = [&](UINT id) { return preview(id)->m_hWnd && preview(id)->GetCheck() == BST_CHECKED; };
  switch (kind()) {
    case 0:
      if (!holeWindow_.getDouble(record.holeLeaderWindow)) return invalid(holeWindow_);
      if (!holeDoor_.getDouble(record.holeLeaderDoor)) return invalid(holeDoor_);
      break;
    case 1:
      record.point = anchorIndex;
      break;
    case 3:
      record.leaderType = checked(preview1Id) ? 0 : checked(preview2Id) ? 1 : 2;
      if (!leaderLeader_.getDouble(record.leaderLeader)) return invalid(leaderLeader_);
      break;
    case 4:
      record.multiLeaderType = checked(preview1Id) ? 0 : checked(preview2Id) ? 1 : checked(preview3Id) ? 2 : 3;
      if (!leaderLeader_.getDouble(record.multiLeaderLeader)) return invalid(leaderLeader_);
      break;
    default:
      break;
  }
  return true;
}

void bubbleParamsPage::showTemplate(bubbleTemplate& record, bool setVisibility) {
  if (record.bubbleAngle > 359.999) record.bubbleAngle -= 360.0;
  if (record.angle > 359.999) record.angle -= 360.0;
  leaderMark_.selectArrow(record.leaderMark);
  auto showLayer = [](comboLayerKeys& box, const CString& name) {
    if (name == "*") box.selectDefaultItem();
    else box.addHistoryItem(name, 0, true);
  };
  showLayer(textLayer_, record.textLayer);
  showLayer(bubbleLayer_, record.bubbleLayer);
  textStyle_.SetRedraw(FALSE);
  textStyle_.ResetContent();
  if (store_)
    for (const CString& style : store_->textStyles) textStyle_.AddString(style);
  textStyle_.SetRedraw(TRUE);
  int style = textStyle_.FindStringExact(-1, record.textStyle);
  if (style < 0) {
    record.textStyle = "Standard";
    style = textStyle_.FindStringExact(-1, record.textStyle);
    // Every drawing has the style; a list without it still shows it.
    if (style < 0) style = textStyle_.AddString(record.textStyle);
  }
  textStyle_.SetCurSel(style);
  textHeight_.setDouble(record.textHeight);
  widthFactor_.setDouble(record.widthFactor);
  diffFactor_.setDouble(record.diffFactor);
  CheckDlgButton(sizeByValueId, record.sizeBy ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(sizeByMultiplierId, record.sizeBy ? BST_UNCHECKED : BST_CHECKED);
  size_.setDouble(record.size);
  sizeMultiplier_.setDouble(record.sizeMultiplier);
  CheckDlgButton(sideHasId, record.sideHas ? BST_CHECKED : BST_UNCHECKED);
  sideNum_.setInt(record.sideNum);
  bubbleAngle_.setDouble(record.bubbleAngle);
  angle_.setDouble(record.angle);
  CheckDlgButton(angleByHoleId, record.angleByHole ? BST_CHECKED : BST_UNCHECKED);
  leaderMarkSize_.setDouble(record.leaderMarkSize);
  int k = kind();
  if (setVisibility) {
    for (int id : kVaried)
      if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
    std::vector<int> shown;
    switch (k) {
      case 0: shown = {1503, 1504, 1501, 1502, 1493}; break;
      case 1:
      case 2: shown = {1493}; break;
      case 3: shown = {1493, 1494, 1495, 1496, 1499, 1498, 1497, 1500}; break;
      case 4: shown = {1493, 1494, 1495, 1496, 1499, 1498, 1497, 1500, 1506}; break;
      default: break;
    }
    for (int id : shown)
      if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_SHOW);
  }
  auto chooseForm = [&](UINT id) {
    for (UINT other : {UINT(preview1Id), UINT(preview2Id), UINT(preview3Id), UINT(preview4Id)})
      if (preview(other)->m_hWnd) preview(other)->SetCheck(other == id ? BST_CHECKED : BST_UNCHECKED);
    onPreview(id);
  };
  switch (k) {
    case 0:
      holeWindow_.setDouble(record.holeLeaderWindow);
      holeDoor_.setDouble(record.holeLeaderDoor);
      break;
    case 1: anchorIndex = record.point; break;
    case 3: {
      leaderLeader_.setDouble(record.leaderLeader);
      const UINT forms[] = {preview1Id, preview2Id, preview3Id};
      chooseForm(forms[record.leaderType <= 2 ? record.leaderType : 0]);
      break;
    }
    case 4: {
      leaderLeader_.setDouble(record.multiLeaderLeader);
      const UINT forms[] = {preview1Id, preview2Id, preview3Id, preview4Id};
      chooseForm(forms[record.multiLeaderType <= 3 ? record.multiLeaderType : 0]);
      break;
    }
    default: break;
  }
}

void bubbleParamsPage::choose(UINT id) {
  bool shoulder = id == preview1Id || id == preview2Id;
  for (int control : {shoulderCaptionId, verticalShoulderId, horizontalShoulderId, leaderLeaderId,
                      leaderLeaderCaptionId})
    if (CWnd* window = GetDlgItem(control)) window->EnableWindow(shoulder && !(store_ && store_->editing));
  if (shoulder) {
    CheckDlgButton(horizontalShoulderId, id == preview1Id ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(verticalShoulderId, id == preview2Id ? BST_CHECKED : BST_UNCHECKED);
  }
}

void bubbleParamsPage::onPreview(UINT id) {
  int k = kind();
  // Only the leader forms are choices; the bubble previews of the other
  // kinds are pictures.
  if (k == 3 || k == 4) {
    if (previewBtn* clicked = preview(id); clicked && clicked->m_hWnd) {
      for (UINT other : {UINT(preview1Id), UINT(preview2Id), UINT(preview3Id), UINT(preview4Id)})
        if (preview(other)->m_hWnd) preview(other)->SetCheck(other == id ? BST_CHECKED : BST_UNCHECKED);
      for (previewBtn& shown : previews) shown.redraw();
    }
    choose(id);
  }
  updateModifiedMark();
}

void bubbleParamsPage::onShoulder(UINT id) {
  UINT form = id == horizontalShoulderId ? preview1Id : preview2Id;
  onPreview(form);
}

void bubbleParamsPage::refresh() {
  bubbleTemplate read;
  if (readTemplate(read, true)) updatePreview(read);
  updateModifiedMark();
  updateEnables();
}

void bubbleParamsPage::redrawPreview() {
  if (!m_hWnd) return;
  bubbleTemplate read;
  if (readTemplate(read, true)) updatePreview(read);
}

void bubbleParamsPage::updateEnables() {
  bool byValue = IsDlgButtonChecked(sizeByValueId) == BST_CHECKED;
  sizeMultiplier_.EnableWindow(!byValue);
  size_.EnableWindow(byValue);
  bool sides = IsDlgButtonChecked(sideHasId) == BST_CHECKED;
  for (int id : {sideNumId, bubbleAngleId, bubbleAngleCaptionId})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(sides);
}

void bubbleParamsPage::selectName(int index) {
  suppress_ = true;
  nameBox_.SetCurSel(index);
  suppress_ = false;
}

void bubbleParamsPage::updateModifiedMark() {
  if (suppress_ || !store_ || !nameBox_.m_hWnd) return;
  int selected = nameBox_.GetCurSel();
  if (selected < 0) return;
  CString name;
  nameBox_.GetLBText(selected, name);
  bubbleTemplate* stored = store_->libTemplatesGet(name);
  bool same = false;
  if (stored) {
    bubbleTemplate copy = *stored;
    same = readTemplate(copy, true) && sameTemplate(copy, *stored);
  }
  if (same) return;
  CString marker;
  marker.LoadString(kModifiedMarker);
  selectName(-1);
  nameBox_.SetWindowText(name + " " + marker);
}

CString bubbleParamsPage::shownName() {
  CString text, marker;
  nameBox_.GetWindowText(text);
  marker.LoadString(kModifiedMarker);
  if (!marker.IsEmpty()) {
    int at = text.Find(marker);
    if (at >= 0) text = text.Left(at) + text.Mid(at + marker.GetLength());
  }
  text.Trim(" ");
  return text;
}

void bubbleParamsPage::onTemplateChosen() {
  if (suppress_ || !store_) return;
  int selected = nameBox_.GetCurSel();
  if (selected < 0) return;
  CString name;
  nameBox_.GetLBText(selected, name);
  suppress_ = true;
  if (bubbleTemplate* stored = store_->libTemplatesGet(name)) {
    bubbleTemplate shown = *stored;
    showTemplate(shown, false);
    updatePreview(shown);
  }
  refresh();
  suppress_ = false;
}

void bubbleParamsPage::onSave() {
  if (!store_) return;
  CString name = shownName();
  if (name.IsEmpty()) {
    messageBoxRes(m_hWnd, kEmptyNameMessage, MB_OK | MB_ICONINFORMATION);
    return;
  }
  bubbleTemplate saved;
  if (!readTemplate(saved, false)) return;
  saved.type = unsigned(kind());
  store_->libTemplatesSet(name, saved);
  int index = nameBox_.FindStringExact(-1, name);
  if (index < 0) index = nameBox_.AddString(name);
  selectName(index);
}

void bubbleParamsPage::onDelete() {
  if (!store_) return;
  int selected = nameBox_.GetCurSel();
  if (selected < 0) return;
  CString name;
  nameBox_.GetLBText(selected, name);
  store_->libTemplatesDelete(name);
  nameBox_.DeleteString(UINT(selected));
}

BOOL bubbleParamsPage::OnApply() {
  if (!store_) return TRUE;
  nameBox_.GetWindowText(store_->current.name);
  store_->current.type = unsigned(kind());
  prf_store state;
  if (store_->dialogAction == 0 && !store_->profileIni.IsEmpty() &&
      state.open(store_->profileIni, kStateSection)) {
    textLayer_.saveHistory(state);
    bubbleLayer_.saveHistory(state);
  }
  return readTemplate(store_->current, false) ? TRUE : FALSE;
}

LRESULT bubbleParamsPage::onAnchorSnapped(WPARAM, LPARAM point) {
  const auto* snapped = reinterpret_cast<const GcGePoint2d*>(point);
  if (!snapped) return 0;
  for (int i = 0; i < anchorPoints.length(); ++i)
    if (anchorPoints[i].isEqualTo(*snapped, GcGeContext::gTol)) {
      anchorIndex = i;
      break;
    }
  redrawPreview();
  return 0;
}

BOOL bubbleParamsPage::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_RBUTTONDOWN && msg->message != WM_RBUTTONUP) return CPropertyPage::PreTranslateMessage(msg);
  previewBtn* under = nullptr;
  for (previewBtn& shown : previews)
    if (shown.m_hWnd && shown.m_hWnd == msg->hwnd && shown.IsWindowVisible()) under = &shown;
  if (!under) {
    if (msg->message == WM_RBUTTONUP) pressed_ = false;
    return CPropertyPage::PreTranslateMessage(msg);
  }
  RECT onScreen;
  under->GetClientRect(&onScreen);
  under->ClientToScreen(&onScreen);
  if (msg->message == WM_RBUTTONDOWN) {
    pressRect_ = onScreen;
    pressTime_ = msg->time;
    pressed_ = true;
    return TRUE;
  }
  bool same = pressed_ && std::memcmp(&pressRect_, &onScreen, sizeof onScreen) == 0 &&
              PtInRect(&pressRect_, msg->pt) && msg->time - pressTime_ <= kMirrorClickTime;
  pressed_ = false;
  if (same) mirror();
  return TRUE;
}

void bubbleParamsPage::mirror() {
  if (!store_) return;
  bubbleTemplate read = store_->current;
  if (!readTemplate(read, true)) return;
  double oldFrame = read.bubbleAngle;
  // The text axis mirrored in the X axis, the frame's in the Y axis.
  read.angle = fullTurn(-read.angle);
  read.bubbleAngle = fullTurn(180.0 - read.bubbleAngle);
  if (!anchorPoints.isEmpty() && anchorIndex > 4 && anchorIndex < anchorPoints.length()) {
    GcGePoint2d current = anchorPoints[anchorIndex];
    GcGePoint2d mirrored(-current.x, current.y);
    double turn = (read.bubbleAngle - oldFrame) * kDegree;
    for (int i = 5; i < anchorPoints.length(); ++i) {
      GcGePoint2d candidate = anchorPoints[i];
      candidate.rotateBy(turn);
      if (candidate.isEqualTo(mirrored, GcGeTol(1e-3, 1e-3))) {
        anchorIndex = i;
        break;
      }
    }
  }
  showTemplate(read, false);
  updatePreview(read);
}
