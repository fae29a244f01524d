#include "shared/controls/combo_edit_box.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

#include "base/number_text.h"
#include "shared/stores/dialog_keys.h"

namespace {

constexpr char intChars[] = "-0123456789";
constexpr char realChars[] = "-0123456789.,";

// Reads the result of a dialog; CDialog keeps it to itself.
struct dialogResult : CDialog {
  static int of(const CDialog& dialog) { return dialog.*(&dialogResult::result_); }
  static bool ended(const CDialog& dialog) { return dialog.*(&dialogResult::ended_); }
};

}  // namespace

BEGIN_MESSAGE_MAP(comboEditBox, CComboBox)
  ON_CONTROL_REFLECT_EX(CBN_EDITCHANGE, &comboEditBox::onEditChange)
  ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, &comboEditBox::onKillFocus)
END_MESSAGE_MAP()

comboEditBox::comboEditBox(int historyCapacity)
    : capacity_(std::max(historyCapacity, 0)), minInt_(INT_MIN), maxInt_(INT_MAX), minReal_(-DBL_MAX),
      maxReal_(DBL_MAX) {}

void comboEditBox::setValueKind(int kind) {
  kind_ = kind == kindInt || kind == kindReal ? kind : kindText;
  if (kind_ == kindInt) {
    minInt_ = INT_MIN, maxInt_ = INT_MAX;
    setCharSet(intChars);
    show("0");
  } else if (kind_ == kindReal) {
    decimals_ = 3;
    keepZeros_ = false;
    minReal_ = -DBL_MAX, maxReal_ = DBL_MAX;
    setCharSet(realChars);
    show(formatValue(0));
  } else {
    setCharSet(nullptr);
    show("");
  }
}

void comboEditBox::setLengthRange(int minimum, int maximum) {
  minLength_ = std::max(minimum, 0);
  maxLength_ = maximum;
}

void comboEditBox::setIntRange(int minimum, int maximum) {
  minInt_ = std::min(minimum, maximum);
  maxInt_ = std::max(minimum, maximum);
  int value = 0;
  if (kind_ == kindInt && readInt(shownText(), value)) show(CString(vl::intText(std::clamp(value, minInt_, maxInt_)).c_str()));
}

void comboEditBox::clearIntRange() { setIntRange(0, INT_MAX); }

void comboEditBox::setDoubleRange(double minimum, double maximum) {
  minReal_ = std::min(minimum, maximum);
  maxReal_ = std::max(minimum, maximum);
  double value = 0;
  CString text = shownText();
  text.Replace(',', '.');
  if (kind_ == kindReal && vl::readReal(text.view(), &value) == vl::number_read::ok && std::isfinite(value))
    show(formatValue(std::clamp(value, minReal_, maxReal_)));
}

void comboEditBox::clearDoubleRange() { setDoubleRange(0, DBL_MAX); }

void comboEditBox::setPrecision(int decimals, bool keepTrailingZeros) {
  decimals_ = std::clamp(decimals, 0, 15);
  keepZeros_ = keepTrailingZeros;
}

void comboEditBox::setCharSet(const char* characters, bool forbidden) {
  charSet_ = characters ? characters : "";
  charSetForbidden_ = forbidden;
}

void comboEditBox::setHistoryNewestFirst() { order_ = historyOrder::newestFirst; }
void comboEditBox::setHistoryAppend() { order_ = historyOrder::append; }
void comboEditBox::setHistorySorted() {
  order_ = historyOrder::sorted;
  std::sort(history_.begin(), history_.end());
  refillList();
}

CString comboEditBox::formatValue(double value) const {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals_, value);
  std::string text = buffer;
  if (!keepZeros_ && text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0" || text.find_first_not_of("-0.") == std::string::npos) {
    if (text[0] == '-') text.erase(0, 1);  // no "-0"
  }
  std::replace(text.begin(), text.end(), '.', ',');
  return CString(text.c_str());
}

bool comboEditBox::charsAllowed(const CString& text) const {
  if (charSet_.empty()) return true;
  for (char ch : text.view()) {
    bool listed = charSet_.find(ch) != std::string::npos;
    if (listed == charSetForbidden_) return false;
  }
  return true;
}

bool comboEditBox::readInt(const CString& text, int& out) const {
  CString trimmed = text;
  trimmed.Trim();
  int value = 0;
  if (vl::readInt(trimmed.view(), &value) != vl::number_read::ok) return false;
  if (value < minInt_ || value > maxInt_) return false;
  out = value;
  return true;
}

bool comboEditBox::readReal(const CString& text, double& out) const {
  CString trimmed = text;
  trimmed.Trim();
  trimmed.Replace(',', '.');
  double value = 0;
  if (vl::readReal(trimmed.view(), &value) != vl::number_read::ok || !std::isfinite(value)) return false;
  if (value < minReal_ || value > maxReal_) return false;
  out = value;
  return true;
}

bool comboEditBox::validateText(const CString& text) const {
  CString trimmed = text;
  if (kind_ != kindText) trimmed.Trim();
  if (!charsAllowed(trimmed)) return false;
  if (kind_ == kindInt) {
    int value;
    return readInt(trimmed, value);
  }
  if (kind_ == kindReal) {
    double value;
    return readReal(trimmed, value);
  }
  int length = text.GetLength();
  return length >= minLength_ && (maxLength_ < 0 || length <= maxLength_);
}

CString comboEditBox::filterText(const CString& text) const {
  CString kept;
  for (char ch : text.view()) {
    if (charSet_.empty() || (charSet_.find(ch) != std::string::npos) != charSetForbidden_) kept += ch;
  }
  if (kind_ == kindText && maxLength_ >= 0 && kept.GetLength() > maxLength_) kept = kept.Left(maxLength_);
  return kept;
}

bool comboEditBox::setInt(int value, bool addToHistory) {
  if (kind_ != kindInt || value < minInt_ || value > maxInt_) return false;
  CString text(vl::intText(value).c_str());
  show(text);
  if (addToHistory) addHistory(text);
  return true;
}

bool comboEditBox::setDouble(double value, bool addToHistory) {
  if (kind_ != kindReal || !std::isfinite(value) || value < minReal_ || value > maxReal_) return false;
  CString text = formatValue(value);
  show(text);
  if (addToHistory) addHistory(text);
  return true;
}

bool comboEditBox::setString(const char* value, bool addToHistory) {
  CString text(value);
  if (kind_ != kindText || !validateText(text)) return false;
  show(text);
  if (addToHistory) addHistory(text);
  return true;
}

bool comboEditBox::setValueText(const char* text, bool addToHistory) {
  CString given(text);
  if (!validateText(given)) return false;
  if (kind_ == kindInt) {
    int value = 0;
    readInt(given, value);
    return setInt(value, addToHistory);
  }
  if (kind_ == kindReal) {
    double value = 0;
    readReal(given, value);
    return setDouble(value, addToHistory);
  }
  return setString(text, addToHistory);
}

bool comboEditBox::getInt(int& out) {
  CString text = shownText();
  if (kind_ != kindInt || !validateText(text)) return false;
  return readInt(text, out);
}

bool comboEditBox::getDouble(double& out) {
  CString text = shownText();
  if (kind_ != kindReal || !validateText(text)) return false;
  return readReal(text, out);
}

bool comboEditBox::getText(CString& out) {
  CString text = shownText();
  if (!validateText(text)) return false;
  out = text;
  return true;
}

void comboEditBox::setText(const char* text) { show(CString(text)); }

CString comboEditBox::shownText() {
  syncWindow();
  if (!m_hWnd) return text_;
  CString text;
  GetWindowText(text);
  if (text.IsEmpty() && GetCurSel() >= 0) GetLBText(GetCurSel(), text);
  text_ = text;
  return text;
}

void comboEditBox::show(const CString& text) {
  text_ = text;
  syncWindow();
  if (m_hWnd) SetWindowText(text);
}

void comboEditBox::setHistory(const CStringArray& entries) {
  history_.clear();
  for (INT_PTR i = 0; i < entries.GetSize() && int(history_.size()) < capacity_; ++i) {
    const CString& entry = entries.GetAt(i);
    if (std::find(history_.begin(), history_.end(), entry) == history_.end()) history_.push_back(entry);
  }
  if (order_ == historyOrder::sorted) std::sort(history_.begin(), history_.end());
  refillList();
}

void comboEditBox::collectHistory(CStringArray& out) {
  out.RemoveAll();
  for (const CString& entry : history_) out.Add(entry);
}

void comboEditBox::addHistory(const char* text) {
  CString entry(text);
  if (entry.IsEmpty() || capacity_ == 0) return;
  history_.erase(std::remove(history_.begin(), history_.end(), entry), history_.end());
  if (order_ == historyOrder::append) {
    history_.push_back(entry);
    if (int(history_.size()) > capacity_) history_.erase(history_.begin());
  } else {
    history_.insert(history_.begin(), entry);
    if (int(history_.size()) > capacity_) history_.pop_back();
    if (order_ == historyOrder::sorted) std::sort(history_.begin(), history_.end());
  }
  refillList();
}

void comboEditBox::refillList() {
  if (!m_hWnd) return;
  CString shown;
  GetWindowText(shown);
  ResetContent();
  for (const CString& entry : history_) AddString(entry);
  SetWindowText(shown);
}

void comboEditBox::syncWindow(bool keepWindowText) {
  if (!m_hWnd || syncedWith_ == m_hWnd) return;
  syncedWith_ = m_hWnd;
  // A text the user typed before the box first heard of its window wins
  // over what was set or loaded before.
  CString typed;
  if (keepWindowText) GetWindowText(typed);
  if (!history_.empty()) refillList();
  if (!text_.IsEmpty()) SetWindowText(text_);
  if (pendingLoad_) {
    pendingLoad_ = false;
    prf_store2 store(storeFile_.c_str(), storeSection_.c_str());
    loadState(store, nullptr, !keepWindowText);
  }
  if (keepWindowText) {
    SetWindowText(typed);
    text_ = typed;
  }
}

std::string comboEditBox::stateKey(const char* key) const {
  if (key) return key;
  return vl::controlKey(m_hWnd ? GetDlgCtrlID() : 0);
}

int comboEditBox::saveState(ini_store2& store, const char* key, bool withValue) {
  std::string name = stateKey(key);
  int status = 0;
  if (withValue) {
    CString text = shownText();
    int intValue = 0;
    double realValue = 0;
    if (kind_ == kindInt && readInt(text, intValue)) status = store.setInt(name.c_str(), intValue);
    else if (kind_ == kindReal && readReal(text, realValue)) status = store.setDouble(name.c_str(), realValue);
    else if (kind_ == kindText && validateText(text)) status = store.setString(name.c_str(), text);
  }
  CStringArray entries;
  collectHistory(entries);
  int listStatus = store.setStringList(vl::historyKey(name).c_str(), &entries);
  return status ? status : listStatus;
}

bool comboEditBox::loadState(ini_store2& store, const char* key, bool withValue) {
  std::string name = stateKey(key);
  bool read = false;
  CStringArray entries;
  if (store.getStringList(vl::historyKey(name).c_str(), &entries) == vl::store_ok) {
    setHistory(entries);
    read = true;
  }
  if (!withValue) return read;
  // An absent key leaves the box as it is (the store does not touch the
  // value then); a value with trailing text counts as read.
  if (kind_ == kindInt) {
    int value = 0;
    if (store.getInt(name.c_str(), &value) < vl::store_absent) read = setInt(value) || read;
  } else if (kind_ == kindReal) {
    double value = 0;
    if (store.getDouble(name.c_str(), &value) < vl::store_absent) read = setDouble(value) || read;
  } else {
    CString value;
    if (store.getString(name.c_str(), &value) == vl::store_ok) read = setString(value) || read;
  }
  return read;
}

void comboEditBox::setStoreKey(const char* file, const char* section, bool loadNow) {
  storeFile_ = file ? file : "";
  storeSection_ = section ? section : "";
  pendingLoad_ = false;
  if (!loadNow) return;
  if (m_hWnd && syncedWith_ == m_hWnd) {
    prf_store2 store(storeFile_.c_str(), storeSection_.c_str());
    loadState(store, nullptr, true);
  } else {
    pendingLoad_ = true;
    syncWindow();
  }
}

bool comboEditBox::dialogAccepted() const {
  const auto* dialog = dynamic_cast<const CDialog*>(GetParent());
  if (!dialog) return true;
  // A modal dialog ended by EndDialog, or one closed without it (its result
  // stays IDCANCEL); a modeless dialog keeps result 0 and counts as accepted.
  if (dialogResult::ended(*dialog)) return dialogResult::of(*dialog) == IDOK;
  return dialogResult::of(*dialog) != IDCANCEL;
}

void comboEditBox::saveToStore() {
  if (storeFile_.empty() || storeSection_.empty() || !dialogAccepted()) return;
  CString value;
  if (getText(value)) addHistory(value);
  prf_store2 store(storeFile_.c_str(), storeSection_.c_str());
  saveState(store, nullptr, true);
}

LRESULT comboEditBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  syncWindow();
  if (message == WM_DESTROY) saveToStore();
  return CComboBox::WindowProc(message, wParam, lParam);
}

BOOL comboEditBox::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN || msg->hwnd != m_hWnd)
    return CComboBox::PreTranslateMessage(msg);
  CString text = shownText();
  if (!validateText(text)) return TRUE;
  setValueText(text, true);
  return keepEnter_ ? TRUE : FALSE;
}

BOOL comboEditBox::onEditChange() {
  if (filtering_) return FALSE;
  syncWindow(true);
  CString text;
  GetWindowText(text);
  CString kept = filterText(text);
  if (kept != text) {
    filtering_ = true;
    SetWindowText(kept);
    filtering_ = false;
  }
  text_ = kept;
  return FALSE;
}

BOOL comboEditBox::onKillFocus() {
  syncWindow(true);
  CString text = shownText();
  if (kind_ != kindText && validateText(text)) {
    if (kind_ == kindInt) {
      int value = 0;
      readInt(text, value);
      show(CString(vl::intText(value).c_str()));
    } else {
      double value = 0;
      readReal(text, value);
      show(formatValue(value));
    }
  }
  return FALSE;
}
