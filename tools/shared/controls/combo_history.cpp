#include "shared/controls/combo_history.h"

#include <string>

#include "shared/stores/dialog_keys.h"

std::string comboHistory::keyFor(const char* key) const {
  return key ? std::string(key) : vl::controlKey(GetDlgCtrlID());
}

int comboHistory::firstHistoryIndex() const {
  int index = 0;
  while (index < GetCount() && GetItemData(index) != 0) ++index;
  return index;
}

int comboHistory::addHistoryItem(const char* text, WORD key, bool select) {
  if (!m_hWnd || !text || !*text) return CB_ERR;
  int index = CB_ERR;
  if (key != 0) {
    index = findItemData(key);
    if (index < 0) {
      index = InsertString(firstHistoryIndex(), text);
      SetItemData(index, key);
    }
  } else {
    int first = firstHistoryIndex();
    for (int i = first; i < GetCount(); ++i) {
      CString entry;
      GetLBText(i, entry);
      if (entry.CompareNoCase(text) == 0) {
        DeleteString(UINT(i));
        break;
      }
    }
    index = InsertString(first, text);
    SetItemData(index, 0);
    while (GetCount() - first > capacity_ && GetCount() > first + 1) DeleteString(UINT(GetCount() - 1));
  }
  if (select) SetCurSel(index);
  return index;
}

int comboHistory::findItemData(DWORD_PTR key) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItemData(i) == key) return i;
  return -1;
}

bool comboHistory::selectDefaultItem() {
  int index = findItemData(currentLayerKey);
  if (index < 0) return false;
  SetCurSel(index);
  return true;
}

bool comboHistory::acceptsEntry(int) const { return true; }

bool comboHistory::selectFirstAcceptable(int start) {
  for (int i = start < 0 ? 0 : start; i < GetCount(); ++i) {
    if (acceptsEntry(i)) {
      SetCurSel(i);
      return true;
    }
  }
  return false;
}

bool comboHistory::saveHistory(ini_store& store, const char* key, bool withActive) {
  if (!m_hWnd) return false;
  std::string name = keyFor(key);
  CStringArray entries;
  for (int i = firstHistoryIndex(); i < GetCount(); ++i) {
    if (GetItemData(i) != 0) continue;
    CString entry;
    GetLBText(i, entry);
    entries.Add(entry);
  }
  bool saved = store.setStringList(vl::comboHistoryKey(name).c_str(), entries);
  if (withActive) {
    CString active;
    int chosen = GetCurSel();
    if (chosen >= 0 && GetItemData(chosen) == currentLayerKey) active = "*";
    else GetWindowText(active);
    saved = store.setString(vl::comboActiveKey(name).c_str(), active) && saved;
  }
  return saved;
}

bool comboHistory::loadHistory(ini_store& store, const char* key, bool withActive) {
  if (!m_hWnd) return false;
  std::string name = keyFor(key);
  CStringArray entries;
  if (!store.getStringList(vl::comboHistoryKey(name).c_str(), entries)) return false;
  for (int i = GetCount() - 1; i >= 0; --i)
    if (GetItemData(i) == 0) DeleteString(UINT(i));
  for (INT_PTR i = entries.GetSize() - 1; i >= 0; --i) addHistoryItem(entries.GetAt(i), 0, false);
  if (withActive) {
    char* active = nullptr;
    if (store.getString(vl::comboActiveKey(name).c_str(), &active, nullptr) && active) {
      CString text(active);
      if (text == "*") {
        selectDefaultItem();
      } else {
        int index = FindStringExact(-1, text);
        if (index >= 0) SetCurSel(index);
        else SetWindowText(text);
      }
    }
    free(active);
  }
  return true;
}

void comboLayerKeys::addCurrentLayerEntry() {
  if (!m_hWnd || findItemData(currentLayerKey) >= 0) return;
  CString text;
  if (!text.LoadString(currentTextId_)) text = "*";
  int index = InsertString(0, text);
  SetItemData(index, currentLayerKey);
}

bool comboLayerKeys::isValidLayerName(const CString& name) {
  if (name.IsEmpty() || name.GetLength() > 255) return false;
  if (name.FindOneOf("<>/\\\":;?*|,=`") >= 0) return false;
  for (int i = 0; i < name.GetLength(); ++i)
    if (static_cast<unsigned char>(name[i]) < 0x20) return false;
  CString trimmed = name;
  return !trimmed.Trim().IsEmpty();
}

bool comboLayerKeys::getSelection(CString* layer, short* key) {
  if (!m_hWnd) return false;
  CString text;
  GetWindowText(text);
  int chosen = GetCurSel();
  DWORD_PTR data = 0;
  if (chosen >= 0) {
    CString entry;
    GetLBText(chosen, entry);
    if (text.IsEmpty() || entry == text) {
      text = entry;
      data = GetItemData(chosen);
    }
  }
  if (data == 0 && !isValidLayerName(text)) {
    if (refusedTextId_) {
      CString message;
      if (message.LoadString(refusedTextId_)) MessageBox(message, nullptr, MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
  }
  if (layer) *layer = text;
  if (key) *key = short(WORD(data));
  return true;
}
