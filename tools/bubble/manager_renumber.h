// Renumbering the bubble manager's rows: the number inside each row's text
// (the part its mask marks with "&N" or "&L") becomes a consecutive
// sequence or moves by a common shift. bubbleManagerRenumbering is the
// arithmetic over the rows; bubbleManagerReorderDlg (dialog 353) the dialog
// around it, which applies every change to the rows at once and restores
// them on Cancel.
//
// The first number of a consecutive run in end mode is
// max(v, rows - 1) - (rows - 1): the last row gets v, and no row goes
// below 0, as with the shift.
#pragma once

#include <vector>

#include "bubble/manager_item.h"
#include "platform/afx/afx.h"

class bubbleManagerDlg;

class bubbleManagerRenumbering {
 public:
  // Takes the rows that can be renumbered, in the order given: a row with
  // the no-mask, a text that does not fit its mask or an empty number is
  // left out; the first row kept decides between decimal ("&N", width of
  // its number) and letter mode ("&L"), rows of the other kind are left
  // out. Each kept row's text is remembered for restore and its sort key
  // set to its number; the rows are then sorted by number.
  void setup(const std::vector<bubbleManagerListItem*>& candidates);

  const std::vector<bubbleManagerListItem*>& rows() const { return rows_; }
  bool letters() const { return letters_; }
  int width() const { return width_; }
  unsigned distinct() const { return distinct_; }

  // Whether the text may stand in a number box of this mode.
  bool validNumberText(const char* text) const;
  // The number part of a row's text ("" when it does not fit).
  static CString numberText(const bubbleManagerListItem& row);
  CString firstNumber() const { return rows_.empty() ? CString() : numberText(*rows_.front()); }
  CString lastNumber() const { return rows_.empty() ? CString() : numberText(*rows_.back()); }

  // The given number is the start text in start mode, else the end text; in
  // decimal mode its length is the width of the new numbers.
  void consecutive(const char* given, bool startMode);
  void shift(const char* given, bool startMode);
  // Every row's text as it was before setup.
  void restore();

 private:
  unsigned given(const char* text);
  CString numberTextOf(unsigned number) const;
  void renumber(bubbleManagerListItem& row, unsigned number);

  std::vector<bubbleManagerListItem*> rows_;
  bool letters_ = false;
  int width_ = 0;
  unsigned distinct_ = 0;
};

class bubbleManagerReorderDlg : public CDialog {
 public:
  static constexpr UINT IDD = 353;
  static constexpr UINT kNothingToRenumber = 540;

  explicit bubbleManagerReorderDlg(bubbleManagerDlg& manager);

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void onMode();
  void onStartKilled();
  void onEndKilled();
  void onConsecutive();
  void onShift();
  DECLARE_MESSAGE_MAP()

 private:
  void showNumbers();
  bool validate(int id, CString& stored);

  bubbleManagerDlg& manager_;
  bubbleManagerRenumbering numbers_;
  CString startText_, endText_;
  bool startMode_ = true;
};
