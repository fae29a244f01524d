// The insulation dialog: the list of patterns or used line types, the
// band's values and layers, the preview and the histories.
#include "insulation/insulation_dlg.h"

#include "app/tool_dialog_help.h"
#include "app/vmx_app.h"
#include "insulation/ltload_dlg.h"
#include "shared/geometry/curve_array.h"

namespace {

constexpr UINT kQueryMessage = 0x7101;
constexpr UINT kDialogIcon = 103;
constexpr int kHistorySize = 20;

// Resource strings of the dialog.
enum : UINT {
  kRefusedLayerText = 99,
  kCurrentLayerText = 374,
  kPathSpringsBackText = 115,
  kPathStaysText = 116,
  kBoundLayerEntryText = 446,
  kPathOnPathLayerText = 606,
  kPatternsCaption = 608,
  kLineTypesCaption = 609,
  kEditOldBoundText = 638,
  kEditOldBoundOnPathLayerText = 639,
  kPathLayerEntryText = 644,
  kEditSideFrameText = 645,
};

CString loadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(insulationDlg, CDialog)
  ON_BN_CLICKED(insulationDlg::pathFlag1Id, &insulationDlg::onControlChange)
  ON_BN_CLICKED(insulationDlg::pathFlag2Id, &insulationDlg::onControlChange)
  ON_BN_CLICKED(insulationDlg::pathFlag4Id, &insulationDlg::onControlChange)
  ON_BN_CLICKED(insulationDlg::boundFlag2Id, &insulationDlg::onControlChange)
  ON_BN_CLICKED(insulationDlg::boundFlag1Id, &insulationDlg::onControlChange)
  ON_BN_CLICKED(insulationDlg::endCloseId, &insulationDlg::onControlChange)
  ON_BN_CLICKED(insulationDlg::patternModeId, &insulationDlg::onModeChange)
  ON_BN_CLICKED(insulationDlg::barsModeId, &insulationDlg::onModeChange)
  ON_BN_CLICKED(insulationDlg::lineTypeModeId, &insulationDlg::onModeChange)
  ON_LBN_SELCHANGE(insulationDlg::listId, &insulationDlg::onListChange)
  ON_CBN_KILLFOCUS(insulationDlg::ySizeId, &insulationDlg::onBoxLeft)
  ON_CBN_KILLFOCUS(insulationDlg::xFactorId, &insulationDlg::onBoxLeft)
  ON_BN_CLICKED(insulationDlg::addLineTypesId, &insulationDlg::addLineTypes)
  ON_BN_CLICKED(insulationDlg::helpId, &insulationDlg::onHelp)
  ON_WM_HELPINFO()
  ON_MESSAGE(kQueryMessage, &insulationDlg::onQuery)
END_MESSAGE_MAP()

insulationDlg::insulationDlg(CWnd* parent, const Export2D* table)
    : CDialog(IDD, parent),
      ySize_(kHistorySize),
      xFactor_(kHistorySize),
      pathLayer_(50, kCurrentLayerText, kRefusedLayerText),
      boundLayer_(50, kCurrentLayerText, kRefusedLayerText),
      insulLayer_(50, kCurrentLayerText, kRefusedLayerText),
      endCloseLayer_(50, kCurrentLayerText, kRefusedLayerText),
      table_(table) {
  for (comboEditBox* box : {&ySize_, &xFactor_}) {
    box->setValueKind(comboEditBox::kindReal);
    box->setDoubleRange(-1e300, 1e300);
    // Enter goes on to the dialog, which recomputes the preview.
    box->setKeepEnter(false);
  }
  prf_store unbound;
  settings_.load(unbound, unbound, table_);
}

insulationDlg::~insulationDlg() {
  if (lts_.library && table_ && table_->FreeLinetypeFile) table_->FreeLinetypeFile(lts_.library);
}

void insulationDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, listId, list_);
  DDX_Control(dx, previewId, preview_);
  DDX_Control(dx, ySizeId, ySize_);
  DDX_Control(dx, xFactorId, xFactor_);
  DDX_Control(dx, pathLayerId, pathLayer_);
  DDX_Control(dx, boundLayerId, boundLayer_);
  DDX_Control(dx, insulLayerId, insulLayer_);
  DDX_Control(dx, endCloseLayerId, endCloseLayer_);
  DDX_Control(dx, pathFrameId, pathFrame_);
  DDX_Control(dx, frame1015Id, frame1015_);
  DDX_Control(dx, frame1016Id, frame1016_);
  DDX_Control(dx, frame1418Id, frame1418_);
  DDX_Control(dx, frame1496Id, frame1496_);
}

BOOL insulationDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);

  if (table_ && table_->LoadLinetypeFile) lts_.library = table_->LoadLinetypeFile(nullptr);
  if (lts_.library && table_->GetLinetypeAt) {
    for (unsigned index = 0;; ++index) {
      const char* description = nullptr;
      const char* definition = nullptr;
      const char* name = table_->GetLinetypeAt(lts_.library, index, &description, &definition);
      if (!name) break;
      lts_.names.Add(name);
      lts_.descriptions.Add(description ? description : "");
      lts_.definitions.Add(definition ? definition : "");
    }
  }

  CWnd* stays = GetDlgItem(pathFlag2Id);
  CWnd* onLayer = GetDlgItem(pathFlag4Id);
  if ((settings_.pathLocks & 2) && settings_.variant == 0) {
    if (stays) stays->SetWindowText(loadText(kPathOnPathLayerText));
    if (stays && onLayer) {
      CRect a, b;
      stays->GetWindowRect(&a);
      onLayer->GetWindowRect(&b);
      ScreenToClient(&a);
      ScreenToClient(&b);
      stays->MoveWindow(a.left, b.top, a.Width(), b.Height());
      onLayer->MoveWindow(b.left, a.top, b.Width(), a.Height());
    }
  } else {
    if (onLayer) onLayer->SetWindowText(loadText(kPathSpringsBackText));
    if (CWnd* goes = GetDlgItem(pathFlag1Id)) goes->SetWindowText(loadText(kPathStaysText));
  }

  for (comboLayerKeys* combo : {&pathLayer_, &boundLayer_, &insulLayer_, &endCloseLayer_})
    combo->addCurrentLayerEntry();
  fillList(false);
  loadHistory();
  endCloseLayer_.addHistoryItem(loadText(kBoundLayerEntryText), kBoundLayerKey, false);
  endCloseLayer_.addHistoryItem(loadText(kPathLayerEntryText), kPathLayerKey, false);
  updateControls(settings_.variant != 0);
  refreshPreview();
  return TRUE;
}

void insulationDlg::fillList(bool force) {
  if (force) listKind_ = -1;
  int wanted = settings_.ltypeFlags != 1 ? 1 : 0;
  if (wanted == listKind_) return;
  listKind_ = wanted;
  if (wanted == 1) {
    list_.ResetContent();
    for (int i = 0; i < lts_.names.GetSize(); ++i) {
      bool used = false;
      for (int j = 0; j < settings_.ltypeNamesUsed.GetSize() && !used; ++j)
        used = lts_.names[i] == settings_.ltypeNamesUsed[j];
      if (!used) continue;
      int entry = list_.AddString(lts_.names[i]);
      list_.SetItemData(entry, DWORD_PTR(i));
    }
  } else if (patterns_) {
    list_.ResetContent();
    for (std::size_t i = 0; i < patterns_->size(); ++i) {
      const insulation::pattern& p = (*patterns_)[i];
      CString text(p.name.c_str());
      if (!p.description.empty()) text += CString(" (") + p.description.c_str() + ")";
      int entry = list_.AddString(text);
      list_.SetItemData(entry, DWORD_PTR(i));
    }
  }
}

int& insulationDlg::currentIndex() {
  return settings_.ltypeFlags == 1 ? settings_.patternIndex : settings_.ltypeIndex;
}

void insulationDlg::showLayer(comboLayerKeys& combo, const CString& setting) {
  if (setting == "*") {
    combo.selectDefaultItem();
    return;
  }
  if (&combo == &endCloseLayer_ && (setting == "***" || setting == "**")) {
    combo.selectFirstAcceptable(combo.findItemData(setting == "***" ? kPathLayerKey : kBoundLayerKey));
    return;
  }
  if (setting.IsEmpty()) return;
  combo.SetWindowText(setting);
  combo.addHistoryItem(setting);
}

void insulationDlg::updateControls(bool byName) {
  settings& s = settings_;
  CheckDlgButton(patternModeId, s.ltypeFlags == 1);
  CheckDlgButton(barsModeId, s.ltypeFlags == 2);
  CheckDlgButton(lineTypeModeId, s.ltypeFlags == 3);
  CheckDlgButton(repeatId, s.repeat != 0);
  if (CWnd* add = GetDlgItem(addLineTypesId)) add->EnableWindow(s.ltypeFlags != 1);
  SetDlgItemText(listCaptionId, loadText(s.ltypeFlags == 1 ? kPatternsCaption : kLineTypesCaption));

  fillList(false);

  int& index = currentIndex();
  int chosen = -1;
  for (int i = 0; i < list_.GetCount() && chosen < 0; ++i) {
    DWORD_PTR data = list_.GetItemData(i);
    if (byName) {
      CString text;
      if (s.ltypeFlags == 1 && patterns_ && data < patterns_->size()) {
        const insulation::pattern& p = (*patterns_)[data];
        text = p.name.c_str();
        if (!p.description.empty()) text += CString(",") + p.description.c_str();
      } else {
        list_.GetText(i, text);
      }
      if (text == s.selectName) chosen = i;
    } else if (int(data) == index) {
      chosen = i;
    }
  }
  if (chosen < 0 && list_.GetCount() > 0) chosen = 0;
  if (chosen >= 0) {
    list_.SetCurSel(chosen);
    index = int(list_.GetItemData(chosen));
  } else {
    list_.SetCurSel(-1);
    index = -1;
  }
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(index != -1);

  ySize_.setDouble(s.ySize);
  xFactor_.setDouble(s.xFactor);

  CheckDlgButton(pathFlag1Id, s.pathFlags == 1);
  CheckDlgButton(pathFlag2Id, s.pathFlags == 2);
  CheckDlgButton(pathFlag4Id, s.pathFlags == 4);
  CheckDlgButton(boundFlag2Id, s.boundFlags == 2);
  CheckDlgButton(boundFlag1Id, s.boundFlags != 2);
  CheckDlgButton(endCloseId, s.endClose != 0);

  showLayer(pathLayer_, s.pathLayer);
  showLayer(boundLayer_, s.boundLayer);
  showLayer(insulLayer_, s.insulLayer);
  showLayer(endCloseLayer_, s.endCloseLayer);

  auto enable = [this](int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
  };
  enable(pathLayerId, s.pathFlags == 4 || ((s.pathLocks & 2) && s.pathFlags == 2));
  enable(endCloseId, !(s.boundLocks & 4));
  enable(boundLayerId, s.boundFlags == 2);
  enable(endCloseLayerId, s.endClose != 0);
  enable(pathFlag1Id, !(s.pathLocks & 1));
  if (s.variant != 0) enable(pathFlag2Id, !(s.pathLocks & 2));
  enable(pathFlag4Id, !(s.pathLocks & 4));
  enable(boundFlag2Id, !(s.boundLocks & 2));
  enable(boundFlag1Id, !(s.boundLocks & 2));
  enable(ySizeId, !(s.sizeLocks & 1));

  if (s.variant == 1) {
    SetDlgItemText(pathFlag2Id, loadText(kEditOldBoundText));
    SetDlgItemText(pathFlag4Id, loadText(kEditOldBoundOnPathLayerText));
  } else if (s.variant == 2) {
    CString text;
    if (CWnd* far = GetDlgItem(boundFlag2Id)) far->GetWindowText(text);
    SetDlgItemText(pathFlag4Id, text);
    if (CWnd* near = GetDlgItem(boundFlag1Id)) near->GetWindowText(text);
    SetDlgItemText(pathFlag1Id, text);
    enable(pathFlag2Id, false);
    SetDlgItemText(pathFrameId, loadText(kEditSideFrameText));
  }
}

bool insulationDlg::readControls() {
  settings& s = settings_;
  int selected = list_.GetCurSel();
  currentIndex() = selected >= 0 ? int(list_.GetItemData(selected)) : -1;

  double value = 0;
  if (!ySize_.getDouble(value)) {
    GotoDlgCtrl(&ySize_);
    return false;
  }
  s.ySize = value;
  if (!xFactor_.getDouble(value)) {
    GotoDlgCtrl(&xFactor_);
    return false;
  }
  s.xFactor = value;

  s.repeat = IsDlgButtonChecked(repeatId) == BST_CHECKED;
  s.ltypeFlags = IsDlgButtonChecked(patternModeId) ? 1 : IsDlgButtonChecked(barsModeId) ? 2 : 3;
  s.pathFlags = IsDlgButtonChecked(pathFlag1Id) ? 1 : IsDlgButtonChecked(pathFlag2Id) ? 2 : 4;
  s.boundFlags = IsDlgButtonChecked(boundFlag2Id) ? 2 : 1;
  s.endClose = IsDlgButtonChecked(endCloseId) == BST_CHECKED;

  struct layerBox {
    comboLayerKeys* combo;
    CString* name;
    CString* setting;
  } boxes[] = {{&pathLayer_, &s.pathLayerName, &s.pathLayer},
               {&boundLayer_, &s.boundLayerName, &s.boundLayer},
               {&insulLayer_, &s.insulLayerName, &s.insulLayer}};
  for (const layerBox& box : boxes) {
    CString name;
    short key = 0;
    if (!box.combo->getSelection(&name, &key)) {
      GotoDlgCtrl(box.combo);
      return false;
    }
    bool current = WORD(key) == currentLayerKey;
    *box.name = current ? currentLayerName() : name;
    *box.setting = current ? CString("*") : name;
  }
  CString name;
  short key = 0;
  if (!endCloseLayer_.getSelection(&name, &key)) {
    GotoDlgCtrl(&endCloseLayer_);
    return false;
  }
  s.endCloseLayerName = WORD(key) == currentLayerKey ? currentLayerName() : name;
  switch (WORD(key)) {
    case kBoundLayerKey:
      s.endCloseLayer = "**";
      s.endCloseLayerName = s.boundLayerName;
      break;
    case kPathLayerKey:
      s.endCloseLayer = "***";
      s.endCloseLayerName = s.pathLayerName;
      break;
    case currentLayerKey: s.endCloseLayer = "*"; break;
    default: s.endCloseLayer = name; break;
  }
  return true;
}

CString insulationDlg::currentLayerName() const {
  const char* name = table_ && table_->GetVarString ? table_->GetVarString("CLAYER") : nullptr;
  return name ? CString(name) : CString();
}

void insulationDlg::refreshPreview() {
  if (CWnd* box = GetDlgItem(xFactorId)) box->EnableWindow(TRUE);
  const settings& s = settings_;
  if (s.ltypeFlags != 1) {
    lts_.renderLType(*this);
    return;
  }
  if (!patterns_ || s.patternIndex < 0 || std::size_t(s.patternIndex) >= patterns_->size()) return;
  GcGeCurve2dPtrArray curves;
  double unitLength = 0;
  (*patterns_)[std::size_t(s.patternIndex)].emitUnit(s.xFactor * s.ySize, s.ySize, curves, unitLength);
  preview_.setContent(curves, unitLength, s.ySize, false);
  if (preview_.m_hWnd) preview_.Invalidate();
}

void insulationDlg::readAndRefresh() {
  readControls();
  updateControls(false);
  refreshPreview();
}

void insulationDlg::addLineTypes() {
  ltloadDlg choice;
  choice.names.Copy(lts_.names);
  choice.descriptions.Copy(lts_.descriptions);
  choice.definitions.Copy(lts_.definitions);
  if (choice.DoModal() != IDOK) return;
  settings& s = settings_;
  for (int i = 0; i < choice.names.GetSize(); ++i) {
    bool there = false;
    for (int j = 0; j < s.ltypeNamesUsed.GetSize() && !there; ++j) there = s.ltypeNamesUsed[j] == choice.names[i];
    if (!there) s.ltypeNamesUsed.Add(choice.names[i]);
  }
  fillList(true);
  if (choice.names.GetSize() == 1)
    for (int i = 0; i < lts_.names.GetSize(); ++i)
      if (lts_.names[i] == choice.names[0]) s.ltypeIndex = i;
  int index = currentIndex();
  int chosen = 0;
  for (int i = 0; i < list_.GetCount(); ++i)
    if (int(list_.GetItemData(i)) == index) {
      chosen = i;
      break;
    }
  if (list_.GetCount() > 0) list_.SetCurSel(chosen);
  readAndRefresh();
}

BOOL insulationDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    auto on = [msg](CWnd& box) { return box.m_hWnd && msg->hwnd == box.m_hWnd; };
    if (on(xFactor_) || on(ySize_)) readAndRefresh();
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE && list_.m_hWnd && msg->hwnd == list_.m_hWnd &&
      settings_.ltypeFlags != 1) {
    int selected = list_.GetCurSel();
    if (selected >= 0) {
      int index = int(list_.GetItemData(selected));
      CString name = index >= 0 && index < lts_.names.GetSize() ? lts_.names[index] : CString();
      list_.DeleteString(UINT(selected));
      for (int j = 0; j < settings_.ltypeNamesUsed.GetSize(); ++j)
        if (settings_.ltypeNamesUsed[j] == name) {
          settings_.ltypeNamesUsed.RemoveAt(j);
          break;
        }
      int count = list_.GetCount();
      if (count > 0) list_.SetCurSel(selected < count ? selected : count - 1);
    }
    readAndRefresh();
  }
  return CDialog::PreTranslateMessage(msg);
}

void insulationDlg::loadHistory() {
  CString file = CVMXApp::getUserFile(insulation::kSettingsFile, table_);
  if (file.IsEmpty()) return;
  prf_store store;
  if (store.open(file, insulation::kSectionHistory))
    for (comboLayerKeys* combo : {&pathLayer_, &boundLayer_, &insulLayer_, &endCloseLayer_})
      combo->loadHistory(store, nullptr, false);
  prf_store2 boxes(file, insulation::kSectionHistory);
  ySize_.loadState(boxes, nullptr, false);
  xFactor_.loadState(boxes, nullptr, false);
}

void insulationDlg::saveHistory() {
  CString file = CVMXApp::getUserFile(insulation::kSettingsFile, table_);
  if (file.IsEmpty()) return;
  prf_store store;
  if (store.open(file, insulation::kSectionHistory))
    for (comboLayerKeys* combo : {&pathLayer_, &boundLayer_, &insulLayer_, &endCloseLayer_})
      combo->saveHistory(store, nullptr, false);
  prf_store2 boxes(file, insulation::kSectionHistory);
  ySize_.saveState(boxes, nullptr, false);
  xFactor_.saveState(boxes, nullptr, false);
}

void insulationDlg::OnOK() {
  if (!readControls()) return;
  saveHistory();
  CDialog::OnOK();
}

void insulationDlg::OnCancel() {
  saveHistory();
  CDialog::OnCancel();
}

void insulationDlg::onControlChange() {
  readControls();
  updateControls(false);
}

void insulationDlg::onModeChange() { readAndRefresh(); }
void insulationDlg::onListChange() { readAndRefresh(); }
void insulationDlg::onBoxLeft() { readAndRefresh(); }

unsigned insulationDlg::helpTopic() const {
  if (settings_.variant != 0) return 157;
  return (settings_.pathLocks & 2) ? 124 : 16;
}

void insulationDlg::onHelp() { toolDialogHelp(helpTopic(), table_); }

BOOL insulationDlg::OnHelpInfo(HELPINFO*) {
  onHelp();
  return FALSE;
}

LRESULT insulationDlg::onQuery(WPARAM, LPARAM) { return 1; }
