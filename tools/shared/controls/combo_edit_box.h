// An editable combo box that holds a value of one kind (text, integer or
// real) with its checks, and a history of earlier values in its list.
//
// Checks: a text must have a length within the length range and use only
// the allowed characters (or none of the forbidden ones); an integer or a
// real must read whole from the text and lie within its range. Reals are
// shown with the set decimals and a decimal comma, trailing zeros dropped
// unless asked to keep them; both '.' and ',' are read as the decimal
// point.
//
// The box keeps its value and history itself as well, so it can be set up
// before it is attached to its window (DDX_Control); the window shows them
// from the first call after the attachment on.
//
// Self-storage (setStoreKey): the value and history are loaded from a
// settings section and saved back when the window goes, but only when the
// dialog that holds the box was closed with IDOK (a cancelled dialog leaves
// the store as it was). The value saved is also put first in the history.
//
// Enter: the box checks its text when Enter is pressed on it. A valid text
// is shown in its normal form and joins the history; with keep-Enter (the
// default) the key stops there, without it the key goes on to the dialog.
// An invalid text always keeps the key, so Enter cannot close the dialog
// over a bad value.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/afx.h"
#include "stores/narrow_stores.h"

class comboEditBox : public CComboBox {
 public:
  enum valueKind { kindText = 0, kindInt = 1, kindReal = 2 };

  explicit comboEditBox(int historyCapacity = 20);
  ~comboEditBox() override = default;

  // Configuration. Kind 1 reads integers (characters "-0123456789", the
  // full int range); kind 2 reals (3 decimals, the full double range,
  // characters "-0123456789.,"); kind 0 any text. Each resets the value.
  void setValueKind(int kind);
  int valueKind() const { return kind_; }
  // Text length (maximum -1: none).
  void setLengthRange(int minimum, int maximum);
  void setIntRange(int minimum, int maximum);
  void clearIntRange();  // 0 to 2147483647
  // The current value is clamped into the new range.
  void setDoubleRange(double minimum, double maximum);
  void clearDoubleRange();  // 0 to the largest double
  void setPrecision(int decimals, bool keepTrailingZeros = false);
  // forbidden false: the text may use only these characters; true: none of
  // them. Null or empty: any character.
  void setCharSet(const char* characters, bool forbidden = false);
  void setHistoryNewestFirst();
  void setHistoryAppend();
  void setHistorySorted();
  void setKeepEnter(bool keep) { keepEnter_ = keep; }
  bool keepEnter() const { return keepEnter_; }
  int historyCapacity() const { return capacity_; }

  // Values: set only when the value passes the checks of the box's kind;
  // the box is left unchanged otherwise.
  bool setInt(int value, bool addToHistory = false);
  bool setDouble(double value, bool addToHistory = false);
  bool setString(const char* value, bool addToHistory = false);
  // A text read as a value of the box's kind and shown in normal form.
  bool setValueText(const char* text, bool addToHistory = false);
  // False, and out untouched, when the text fails the checks.
  bool getInt(int& out);
  bool getDouble(double& out);
  bool getText(CString& out);
  bool getInt(int* out) { return out && getInt(*out); }
  bool getDouble(double* out) { return out && getDouble(*out); }
  bool getText(CString* out) { return out && getText(*out); }
  // Shows the text as it is, unchecked.
  void setText(const char* text);
  CString shownText();

  // History, newest first unless set to append.
  void setHistory(const CStringArray& entries);
  void collectHistory(CStringArray& out);
  void addHistory(const char* text);

  // The value (when withValue) under the key, the history under the key and
  // "_HST"; a null key is "#" and the control id. Answers the first failing
  // status of the store, 0 when all went in.
  int saveState(ini_store2& store, const char* key, bool withValue);
  // Reads them back (a status below 3 counts as read, but an absent value
  // leaves the box's own); a value that fails the checks is dropped.
  // Answers whether anything was read.
  bool loadState(ini_store2& store, const char* key, bool withValue);
  // Binds the box to a settings section (see above); loads at once when
  // asked (when the box has no window yet, as soon as it has one).
  void setStoreKey(const char* file, const char* section, bool loadNow = true);

  BOOL PreTranslateMessage(MSG* msg) override;

  // Overridable steps: a value's normal text, whether a text passes the
  // checks, and the typed text with the characters the box does not take
  // removed.
  virtual CString formatValue(double value) const;
  virtual bool validateText(const CString& text) const;
  virtual CString filterText(const CString& text) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL onEditChange();
  BOOL onKillFocus();
  DECLARE_MESSAGE_MAP()

 private:
  bool charsAllowed(const CString& text) const;
  bool readInt(const CString& text, int& out) const;
  bool readReal(const CString& text, double& out) const;
  void show(const CString& text);
  // Brings a newly attached window up to the box's value and history;
  // keepWindowText when the user's typing is the first the box hears.
  void syncWindow(bool keepWindowText = false);
  void refillList();
  std::string stateKey(const char* key) const;
  void saveToStore();
  // Whether the dialog holding the box was closed with IDOK (a box outside
  // a modal dialog counts as accepted).
  bool dialogAccepted() const;

  int capacity_;
  int kind_ = kindText;
  int minLength_ = 0, maxLength_ = -1;
  int minInt_, maxInt_;
  double minReal_, maxReal_;
  int decimals_ = 3;
  bool keepZeros_ = false;
  std::string charSet_;
  bool charSetForbidden_ = false;
  enum class historyOrder { newestFirst, append, sorted } order_ = historyOrder::newestFirst;
  bool keepEnter_ = true;

  CString text_;
  std::vector<CString> history_;
  HWND syncedWith_ = nullptr;
  bool filtering_ = false;

  std::string storeFile_, storeSection_;
  bool pendingLoad_ = false;
};
