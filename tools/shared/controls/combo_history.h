// Combo boxes with a history of entries kept in a settings section.
//
// comboHistory: the list holds special entries (item data non-zero, such
// as the current-layer entry 0xFE00) and history entries (item data 0).
// saveHistory writes the history entries, newest first, under the key and
// "_CB_HST" and the active entry under the key and "_CB_ACT" (the text, or
// "*" when the current-layer entry is chosen); loadHistory reads them back.
// A null key is "#" and the control id. The box needs its window.
//
// comboLayerKeys: a comboHistory of layer names. Its current-layer entry
// (key 0xFE00) shows a resource string; getSelection answers the chosen
// entry's text and key, and refuses a text that is no valid layer name.
#pragma once

#include "platform/afx/afx.h"
#include "stores/narrow_stores.h"

inline constexpr WORD currentLayerKey = 0xFE00;

class comboHistory : public CComboBox {
 public:
  explicit comboHistory(int capacity = 20) : capacity_(capacity) {}

  // Adds the text as the newest history entry (after the special entries;
  // an equal entry moves up instead), or as a special entry when the key is
  // not 0; selects it when asked. Answers the entry's index.
  int addHistoryItem(const char* text, WORD key = 0, bool select = true);
  // The entry with the item data, -1 when none.
  int findItemData(DWORD_PTR key) const;
  // Selects the current-layer entry when the list has one.
  bool selectDefaultItem();
  // Selects the first entry from `start` on that is a history entry or a
  // special entry this box accepts; false when none.
  bool selectFirstAcceptable(int start);

  bool saveHistory(ini_store& store, const char* key = nullptr, bool withActive = true);
  bool loadHistory(ini_store& store, const char* key = nullptr, bool withActive = true);

  int capacity() const { return capacity_; }

 protected:
  virtual bool acceptsEntry(int index) const;
  std::string keyFor(const char* key) const;
  int firstHistoryIndex() const;

  int capacity_;
};

class comboLayerKeys : public comboHistory {
 public:
  // History capacity, the string id of the current-layer entry's text, and
  // the string id of the message shown when a text is refused (0: none).
  comboLayerKeys(int capacity, UINT currentLayerTextId, UINT refusedTextId)
      : comboHistory(capacity), currentTextId_(currentLayerTextId), refusedTextId_(refusedTextId) {}

  // Puts the current-layer entry first (once).
  void addCurrentLayerEntry();
  // The chosen entry's text (or the typed text) and its key (0 for a typed
  // or history name). False, with a message box when one is set, when the
  // text is no valid layer name.
  bool getSelection(CString* layer, short* key);

  // Layer names: 1 to 255 characters, none of <>/\":;?*|,=` nor a
  // control character (line breaks, tabs), and not only blanks.
  static bool isValidLayerName(const CString& name);

 private:
  UINT currentTextId_;
  UINT refusedTextId_;
};
