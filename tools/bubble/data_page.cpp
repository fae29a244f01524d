// The data tab of the bubble dialog (see data_page.h): the content, its
// action, mask and description, and the apply. The schema panel and the
// data rows are in data_page_schema.cpp.
#include "bubble/data_page.h"

#include <cctype>

#include "bubble/bubble_masks.h"
#include "bubble/bubble_strings.h"
#include "bubble/drawing_name.h"
#include "bubble/new_item_dialogs.h"
#include "bubble/params_page.h"
#include "shared/controls/assert_failed.h"
#include "shared/controls/message_box_res.h"

namespace {

constexpr UINT kDialogIcon = 103;

bool digitsOnly(const CString& text) {
  if (text.IsEmpty()) return false;
  for (int i = 0; i < text.GetLength(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

bool lettersOnly(const CString& text) {
  if (text.IsEmpty()) return false;
  for (int i = 0; i < text.GetLength(); ++i) {
    char c = text[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

// The content comparison of the apply: action and description as texts,
// masks as mask names, the flags, with the schema its scale flag and id,
// with data the rows one by one.
bool sameContent(const bubbleMaskData& a, const bubbleMaskData& b) {
  if (a.action != b.action || a.desc != b.desc || !maskEqual(a.mask, b.mask)) return false;
  if (a.enableSchema != b.enableSchema || a.enableData != b.enableData) return false;
  if (a.enableSchema && (a.schemaScale != b.schemaScale || a.schemaId != b.schemaId)) return false;
  if (a.enableData) {
    if (a.names.GetSize() != b.names.GetSize()) return false;
    for (INT_PTR i = 0; i < a.names.GetSize(); ++i) {
      CString va = i < a.values.GetSize() ? a.values[i] : CString();
      CString vb = i < b.values.GetSize() ? b.values[i] : CString();
      if (a.names[i] != b.names[i] || va != vb) return false;
    }
  }
  return true;
}

void information(CWnd* owner, const CString& text) {
  messageBoxRes(owner ? owner->GetSafeHwnd() : nullptr, text.GetString(), MB_ICONINFORMATION | MB_OK);
}

}  // namespace

bool bubbleMaskValid(const char* mask) { return bubbleDataPage::maskValid(mask); }

void CColorComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  CWnd* parent = GetParent();
  if (!parent) return;
  MSG message{};
  message.hwnd = GetSafeHwnd();
  message.message = WM_DRAWITEM;
  message.wParam = 0;
  message.lParam = LPARAM(item);
  parent->PreTranslateMessage(&message);
}

BEGIN_MESSAGE_MAP(bubbleDataPage, CPropertyPage)
  ON_BN_CLICKED(bubbleDataPage::newActionId, &bubbleDataPage::onNewAction)
  ON_CBN_SELCHANGE(bubbleDataPage::actionId, &bubbleDataPage::onActionChanged)
  ON_CBN_SELCHANGE(bubbleDataPage::maskId, &bubbleDataPage::onMaskChanged)
  ON_CBN_SELCHANGE(bubbleDataPage::descriptionId, &bubbleDataPage::onDescriptionChanged)
  ON_CBN_KILLFOCUS(bubbleDataPage::maskId, &bubbleDataPage::onMaskKillFocus)
  ON_CBN_KILLFOCUS(bubbleDataPage::descriptionId, &bubbleDataPage::OnKillfocusCbDrawingDesc)
  ON_BN_CLICKED(bubbleDataPage::schemaEnabledId, &bubbleDataPage::onSchemaEnabled)
  ON_BN_CLICKED(bubbleDataPage::pickId, &bubbleDataPage::onPick)
  ON_BN_CLICKED(bubbleDataPage::saveSchemaId, &bubbleDataPage::onSaveSchema)
  ON_BN_CLICKED(bubbleDataPage::insertSchemaId, &bubbleDataPage::onInsertSchema)
  ON_BN_CLICKED(bubbleDataPage::showOnLibraryId, &bubbleDataPage::onShowOnLibrary)
  ON_BN_CLICKED(bubbleDataPage::schemaScaleId, &bubbleDataPage::onSchemaScale)
  ON_BN_CLICKED(bubbleDataPage::dataEnabledId, &bubbleDataPage::onDataEnabled)
  ON_BN_DOUBLECLICKED(bubbleDataPage::previewId, &bubbleDataPage::onShowOnLibrary)
  ON_COMMAND_RANGE(bubbleDataPage::cmdMaskDefaults, bubbleDataPage::cmdMeasure9, &bubbleDataPage::onListCommand)
  ON_MESSAGE(multilineList::WM_ROWS_CHANGED, &bubbleDataPage::onRowsChanged)
  ON_WM_SIZE()
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

bubbleDataPage::bubbleDataPage(bubbleData* store) : CPropertyPage(IDD), store_(store), masks_(1000) {
  masks_.setValueKind(comboEditBox::kindText);
  masks_.setLengthRange(0, 40);
  masks_.setHistorySorted();
  if (store_ && !store_->profileIni.IsEmpty()) masks_.setStoreKey(store_->profileIni, kStateSection, false);
  marker_ = bubbleStrings::load(bubbleStrings::kMarker);
  noMask_ = bubbleStrings::load(bubbleStrings::kNoMask);
  sizeRowName_ = bubbleStrings::load(bubbleStrings::kOpeningSize);
}

bubbleDataPage::~bubbleDataPage() = default;

bool bubbleDataPage::maskValid(const char* mask) {
  CString cut = maskCut(mask);
  if (maskIsNone(cut)) return true;
  return bubbleMasks::hasNumberCode(cut, 'N') != bubbleMasks::hasNumberCode(cut, 'L');
}

void bubbleDataPage::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, actionId, actions_);
  DDX_Control(dx, maskId, masks_);
  DDX_Control(dx, descriptionId, descriptions_);
  DDX_Control(dx, schemaEnabledId, schemaEnabled_);
  DDX_Control(dx, schemaScaleId, schemaScale_);
  DDX_Control(dx, dataEnabledId, dataEnabled_);
  DDX_Control(dx, listId, list_);
  DDX_Control(dx, previewId, preview_);
  const int frameIds[] = {1526, 1531, 1532};
  for (int i = 0; i < 3; ++i) DDX_Control(dx, frameIds[i], frames_[i]);
}

// ---- texts ----

CString bubbleDataPage::stored(const char* text) const {
  CString out = text;
  maskConvert(content.mask, out, true);
  return out;
}

CString bubbleDataPage::display(const char* text) const {
  CString out = text;
  maskConvert(content.mask, out, false);
  return out;
}

CString bubbleDataPage::selectedText(CComboBox& box) const {
  CString text;
  int at = box.GetCurSel();
  if (at >= 0)
    box.GetLBText(at, text);
  else
    box.GetWindowText(text);
  return text;
}

CString bubbleDataPage::shownDescription() const {
  CString text;
  descriptions_.GetWindowText(text);
  return text;
}

// ---- initialisation ----

BOOL bubbleDataPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  for (int id : {1527, 1525, 1526, 1528, 1521, 1516, 1517, 1446, 1519, 1529, 1522, 1523, 1524, 1520, 1518, 1530})
    if (CWnd* control = GetDlgItem(id)) layout_.addControl(control, 3);
  if (CWnd* control = GetDlgItem(previewId)) layout_.addControl(control, 11);
  if (CWnd* control = GetDlgItem(1531)) layout_.addControl(control, 15);
  if (CWnd* control = GetDlgItem(listId)) layout_.addControl(control, 15);
  layout_.captureInitialSize(this);
  layoutReady_ = true;
  if (!store_) return FALSE;
  if (store_->kind != 0) list_.setHighlight(true);
  if (!store_->contentInitialised) {
    if (store_->editing) store_->content.desc += marker_;
    store_->contentInitialised = true;
    store_->proposalListed = false;
    store_->proposalContent = store_->content;
    store_->keptContent = store_->content;
  }
  content = store_->keptContent;
  if (store_->measureOk) writeMeasurement();
  list_.setArrays(&rowNames, &rowValues);
  list_.endEdit();
  bubbleData::itemArray items;
  store_->libTextsFillList(items);
  std::vector<multilineList::valueSuggestion> suggestions;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    multilineList::valueSuggestion suggestion;
    suggestion.name = items[i]->name;
    for (const CString& text : items[i]->texts) suggestion.values.push_back(text);
    suggestions.push_back(std::move(suggestion));
  }
  list_.setSuggestions(std::move(suggestions));
  list_.setCaptions(bubbleStrings::load(kNameCaption), bubbleStrings::load(kValueCaption));
  return FALSE;
}

void bubbleDataPage::initContent() {
  if (!store_ || !GetSafeHwnd()) return;
  fillActions();
  fillMasks();
  showSchema(-1);
  updateSchemaControls();
  enableList();
  showSchema(-1);
  // The library tab selects only once its window (and its tree) exists.
  if (!schemaId.IsEmpty() && library_.selectById && library_.page && library_.page->GetSafeHwnd())
    library_.selectById(schemaId);
}

void bubbleDataPage::OnSize(UINT type, int cx, int cy) {
  CPropertyPage::OnSize(type, cx, cy);
  if (layoutReady_) layout_.onSize(this, cx, cy);
}

// ---- filling ----

void bubbleDataPage::fillActions() {
  CStringArray list;
  store_->libMasksGetActions(list, false);
  auto holds = [&](const CString& text) {
    for (const CString& entry : list)
      if (entry == text) return true;
    return false;
  };
  if (store_->editing && !store_->content.action.IsEmpty() && !holds(store_->content.action))
    list.Add(store_->content.action);
  if (content.action.IsEmpty()) content.action = bubbleDrawingName();
  actions_.ResetContent();
  for (const CString& entry : list) actions_.AddString(entry);
  int at = -1;
  for (int i = 0; i < actions_.GetCount() && at < 0; ++i) {
    CString text;
    actions_.GetLBText(i, text);
    if (text == content.action) at = i;
  }
  if (at < 0) at = actions_.InsertString(0, content.action);
  actions_.SetCurSel(at);
}

void bubbleDataPage::fillMasks() {
  CStringArray list;
  store_->libMasksGetMasks(list, false, nullptr);
  auto add = [&](const CString& text) {
    if (text.IsEmpty()) return;
    for (const CString& entry : list)
      if (entry == text) return;
    list.Add(text);
  };
  if (store_->editing) add(store_->content.mask);
  add(noMask_);
  add(content.mask);
  masks_.setHistory(list);
  masks_.setText(content.mask);
  fillDescriptions(content, store_->editing);
}

void bubbleDataPage::showDescription(const bubbleMaskData& record) {
  CString text = display(record.desc);
  int at = descriptions_.FindStringExact(-1, text);
  if (at >= 0)
    descriptions_.SetCurSel(at);
  else
    descriptions_.SetCurSel(-1);
  descriptions_.SetWindowText(text);
}

void bubbleDataPage::fillDescriptions(bubbleMaskData& record, bool keepDescription) {
  descriptions_.ResetContent();
  CStringArray list;
  store_->libMasksGetDescs(record.action, record.mask, list, false, false);
  for (const CString& entry : list) descriptions_.AddString(entry);
  const bubbleMaskData& proposal = store_->proposalContent;
  if (store_->proposalListed && proposal.action == record.action && proposal.mask == record.mask &&
      proposal.desc == record.desc) {
    CString text = display(proposal.desc);
    if (descriptions_.FindStringExact(-1, text) < 0) descriptions_.AddString(text);
  }
  if (!record.desc.IsEmpty()) {
    showDescription(record);
  } else {
    int last = descriptions_.GetCount() - 1;
    if (last >= 0) {
      descriptions_.SetCurSel(last);
      CString text;
      descriptions_.GetLBText(last, text);
      descriptions_.SetWindowText(text);
      record.desc = stored(text);
      if (!keepDescription) {
        bubbleMaskData filled;
        store_->libMasksGetData(record.action, record.mask, record.desc, filled);
        filled.desc = record.desc;
        record = filled;
      }
      if (!store_->proposalListed) {
        store_->proposalContent = record;
        maskRemoveMarkers(store_->proposalContent.desc);
      }
    }
  }
  showRecord(record);
}

void bubbleDataPage::showRecord(bubbleMaskData& record) {
  schemaEnabled_.SetCheck(record.enableSchema ? 1 : 0);
  schemaScale_.SetCheck(record.schemaScale ? 1 : 0);
  updateSchemaControls();
  if (!record.schemaId.IsEmpty()) {
    schemaId = record.schemaId;
    store_->ownGeometry.setLogicalLength(0);
  }
  showSchema(-1);
  dataEnabled_.SetCheck(record.enableData ? 1 : 0);
  enableList();
  showSchema(-1);
  rowNames.Copy(record.names);
  rowValues.Copy(record.values);
  while (rowValues.GetSize() < rowNames.GetSize()) rowValues.Add(CString());
  list_.reloadRows();
}

void bubbleDataPage::readControls(bubbleMaskData& record, bool* hadMarker) {
  record.action = selectedText(actions_);
  record.mask = masks_.shownText();
  CString shown = shownDescription();
  if (hadMarker) {
    CString plain = shown;
    *hadMarker = maskRemoveMarkers(plain);
  }
  record.desc = stored(shown);
  record.enableSchema = schemaEnabled_.GetCheck() == 1;
  record.schemaScale = schemaScale_.GetCheck() == 1;
  record.schemaId = schemaId;
  record.enableData = dataEnabled_.GetCheck() == 1;
  list_.endEdit();
  record.names.RemoveAll();
  record.values.RemoveAll();
  for (INT_PTR i = 0; i < rowNames.GetSize(); ++i) {
    CString value = i < rowValues.GetSize() ? rowValues[i] : CString();
    if (rowNames[i].IsEmpty() && value.IsEmpty()) continue;
    record.names.Add(rowNames[i]);
    record.values.Add(value);
  }
}

// ---- changes ----

void bubbleDataPage::onActionChanged() {
  content.action = selectedText(actions_);
  store_->proposalListed = false;
  CStringArray list;
  store_->libMasksGetDescs(content.action, content.mask, list, false, false);
  if (list.IsEmpty()) {
    descriptions_.ResetContent();
    showDescription(content);
    return;
  }
  bool hadMarker = false;
  readControls(content, &hadMarker);
  CString last = stored(list[list.GetSize() - 1]);
  bubbleMaskData filled;
  store_->libMasksGetData(content.action, content.mask, last, filled);
  if (store_->editing)
    content = filled;
  else
    content.desc = hadMarker ? CString() : last;
  fillDescriptions(content, false);
}

void bubbleDataPage::maskChanged(bool typed) {
  CString mask = typed ? masks_.shownText() : selectedText(masks_);
  if (!maskValid(mask)) {
    int at = masks_.FindStringExact(-1, mask);
    if (at >= 0) masks_.DeleteString(at);
    masks_.setText(content.mask);
    information(this, bubbleStrings::load(kBadMask));
    return;
  }
  store_->proposalListed = false;
  content.mask = mask;
  if (typed)
    for (const CString& known : store_->maskList)
      if (known == mask) typed = false;
  CStringArray list;
  store_->libMasksGetDescs(content.action, content.mask, list, false, false);
  if (list.IsEmpty()) {
    descriptions_.ResetContent();
    showDescription(content);
    return;
  }
  bubbleMaskData copy = content;
  CString last = stored(list[list.GetSize() - 1]);
  store_->libMasksGetData(content.action, content.mask, last, content);
  // The library's record may spell the mask with another comment: the
  // mask in the box stays.
  content.mask = mask;
  const bool keep = store_->editing ? true : typed;
  bool clearDescription = true;
  if (store_->editing && store_->content.mask == mask) {
    content.desc = store_->content.desc;
    clearDescription = false;
  }
  if (keep) {
    if (content.names.IsEmpty()) {
      content.names.Copy(copy.names);
      content.values.Copy(copy.values);
      content.enableData = copy.enableData;
    }
    if (!typed) {
      const bubbleMaskData& edited = store_->content;
      content.names.Copy(edited.names);
      content.values.Copy(edited.values);
      content.enableData = edited.enableData;
      content.enableSchema = edited.enableSchema;
      content.schemaId = edited.schemaId;
      content.schemaScale = edited.schemaScale;
    }
    if (clearDescription) content.desc.Empty();
  } else {
    content.desc.Empty();
  }
  fillDescriptions(content, keep);
}

void bubbleDataPage::onMaskKillFocus() {
  CString typed = masks_.shownText();
  CString trimmed = typed;
  trimmed.TrimRight();
  if (trimmed != typed) {
    int at = masks_.FindStringExact(-1, typed);
    if (at >= 0) {
      CString listed;
      masks_.GetLBText(at, listed);
      if (listed == typed) masks_.DeleteString(at);
    }
    masks_.setText(trimmed);
  }
  if (trimmed != content.mask) maskChanged(true);
}

void bubbleDataPage::onDescriptionChanged() {
  int at = descriptions_.GetCurSel();
  if (at < 0) return;
  CString text;
  descriptions_.GetLBText(at, text);
  content.desc = stored(text);
  if (content.desc != store_->proposalContent.desc) {
    bubbleMaskData filled;
    store_->libMasksGetData(content.action, content.mask, content.desc, filled);
    filled.desc = content.desc;
    content = filled;
  } else {
    content = store_->proposalContent;
  }
  showRecord(content);
  schemaQuestion = false;
}

bool bubbleDataPage::checkDescription(const char* function, int line) {
  CString typed = shownDescription();
  const bool hadMarker = maskRemoveMarkers(typed);
  CString number, side;
  CStringArray integers, characters;
  bool valid = maskParse(content.mask, typed, number, side, true, false, integers, characters);
  if (valid && !maskIsNone(content.mask)) {
    maskRemoveMarkers(number);
    if (bubbleMasks::hasNumberCode(content.mask, 'N'))
      valid = digitsOnly(number);
    else if (bubbleMasks::hasNumberCode(content.mask, 'L'))
      valid = lettersOnly(number);
  }
  if (valid) {
    CString storedText = typed, displayText = typed;
    if (!maskFormat(content.mask, number, side, storedText, true, integers, characters) ||
        !maskFormat(content.mask, number, side, displayText, false, integers, characters)) {
      assertFailed("bubbledatapage", line, __TIMESTAMP__, __TIME__, __DATE__, function, 1600);
      valid = false;
    } else {
      CString shown = displayText + (hadMarker ? marker_ : CString());
      int at = descriptions_.FindStringExact(-1, shown);
      descriptions_.SetCurSel(at);
      descriptions_.SetWindowText(shown);
      content.desc = storedText;
      return true;
    }
  }
  showDescription(content);
  information(this, bubbleStrings::load(kBadDescription) + bubbleStrings::load(kBadDescriptionHint));
  return false;
}

void bubbleDataPage::OnKillfocusCbDrawingDesc() { checkDescription("bubbleDataPage::OnKillfocusCbDrawingDesc", 1044); }

void bubbleDataPage::onNewAction() {
  bubbleNewActionDlg dialog(this);
  dialog.name = bubbleDrawingName();
  if (dialog.DoModal() != IDOK || dialog.name.IsEmpty()) return;
  for (int i = 0; i < actions_.GetCount(); ++i) {
    CString text;
    actions_.GetLBText(i, text);
    if (text == dialog.name) return;
  }
  actions_.SetCurSel(actions_.AddString(dialog.name));
  onActionChanged();
}

// ---- the Delete key and owner drawing ----

void bubbleDataPage::deleteInOpenList(CComboBox& box) {
  int at = box.GetCurSel();
  if (at < 0) return;
  CString text;
  box.GetLBText(at, text);
  const bool actions = &box == &actions_;
  if (actions) {
    if (box.GetCount() <= 1) return;
  } else {
    CString plain = text;
    if (maskRemoveMarkers(plain)) return;
  }
  CString question;
  question.Format(bubbleStrings::load(actions ? kDeleteAction : kDeleteDescription).GetString(), text.GetString());
  if (messageBoxRes(GetSafeHwnd(), question.GetString(), MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  if (actions) {
    store_->libMasksRemoveAction(text);
  } else {
    bubbleMaskData entry;
    if (store_->libMasksGetData(content.action, content.mask, stored(text), entry)) store_->libMasksRemove(entry);
  }
  box.DeleteString(at);
  if (box.GetCurSel() < 0 && box.GetCount() > 0) box.SetCurSel(at < box.GetCount() ? at : box.GetCount() - 1);
  if (actions)
    onActionChanged();
  else
    onDescriptionChanged();
}

COLORREF bubbleDataPage::descriptionColor(const char* itemText, bool listEntry, COLORREF normal) const {
  if (!listEntry || !store_ || store_->holeSize.IsEmpty()) return normal;
  bubbleMaskData record;
  store_->libMasksGetData(content.action, content.mask, stored(itemText), record);
  CString size;
  for (INT_PTR i = 0; i < record.names.GetSize(); ++i)
    if (record.names[i].CompareNoCase(sizeRowName_) == 0) {
      size = i < record.values.GetSize() ? record.values[i] : CString();
      return size != store_->holeSize ? kOtherSizeColor : normal;
    }
  return normal;
}

BOOL bubbleDataPage::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_DRAWITEM && msg->hwnd == descriptions_.GetSafeHwnd()) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(msg->lParam);
    if (!item || !item->hDC) return TRUE;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    HBRUSH brush = GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    FillRect(item->hDC, &item->rcItem, brush);
    CString text;
    if (int(item->itemID) >= 0 && int(item->itemID) < descriptions_.GetCount())
      descriptions_.GetLBText(int(item->itemID), text);
    else
      descriptions_.GetWindowText(text);
    COLORREF normal = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    bool listEntry = int(item->itemID) >= 0 && item->itemData == 0;
    SetTextColor(item->hDC, descriptionColor(text, listEntry, normal));
    SetBkMode(item->hDC, TRANSPARENT);
    RECT box = item->rcItem;
    box.left += 2;
    box.right -= 2;
    DrawTextA(item->hDC, text.GetString(), -1, &box, DT_SINGLELINE | DT_VCENTER);
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE) {
    for (CComboBox* box : {static_cast<CComboBox*>(&actions_), static_cast<CComboBox*>(&descriptions_)}) {
      HWND window = box->GetSafeHwnd();
      if (!window || !box->GetDroppedState()) continue;
      CWnd* target = CWnd::FromHandle(msg->hwnd);
      CWnd* targetParent = target ? target->GetParent() : nullptr;
      if (msg->hwnd != window && !(targetParent && targetParent->GetSafeHwnd() == window)) continue;
      deleteInOpenList(*box);
      return TRUE;
    }
  }
  return CPropertyPage::PreTranslateMessage(msg);
}

// ---- apply ----

BOOL bubbleDataPage::OnApply() {
  if (!store_) return TRUE;
  list_.endEdit();
  CString mask = masks_.shownText();
  if (!maskValid(mask)) {
    masks_.setText(content.mask);
    information(this, bubbleStrings::load(kBadMask));
    return FALSE;
  }
  content.mask = mask;
  if (!checkDescription("bubbleDataPage::OnApply", 287)) return FALSE;
  if (schemaEnabled_.GetCheck() == 1 && store_->dialogAction == 0) saveGeometryAsSchema();
  readControls(content);
  store_->keptContent = content;
  if (store_->dialogAction != 0) {
    bubbleMaskData shown = content;
    store_->splitDesc(shown);
    if (store_->paramsPage) store_->paramsPage->redrawPreview();
  } else {
    store_->contentInitialised = false;
    bubbleMaskData plain = content;
    maskRemoveMarkers(plain.desc);
    if (!store_->editing) {
      bubbleMaskData record;
      if (store_->libMasksGetData(plain.action, plain.mask, plain.desc, record) && !sameContent(record, plain)) {
        information(this, bubbleStrings::load(kOtherData));
        return FALSE;
      }
    }
    store_->content = plain;
    CString description = display(plain.desc);
    store_->libMasksSetData(plain.action, plain.mask, description, plain, true);
    store_->content.desc = stored(description);
    maskRemoveMarkers(store_->content.desc);
  }
  setDrawingSchema();
  list_.endEdit();
  for (INT_PTR i = 0; i < rowNames.GetSize(); ++i) {
    if (rowNames[i].IsEmpty() || i >= rowValues.GetSize() || rowValues[i].IsEmpty()) continue;
    CStringArray value;
    value.Add(rowValues[i]);
    store_->libTextsAdd(rowNames[i], value);
  }
  return TRUE;
}

// ---- the sheet ----

CPropertySheet* bubbleDataPage::sheet() const { return dynamic_cast<CPropertySheet*>(GetParent()); }

void bubbleDataPage::pressOk() {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, WPARAM(IDOK), 0);
}
