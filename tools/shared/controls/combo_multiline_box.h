// A combo box whose text may have several lines: in multi-line mode it
// shows a multi-line edit in place of its single-line part. The text keeps
// its lines with CR LF between them whatever line ends it is given.
#pragma once

#include <map>

#include "platform/afx/afx.h"

class comboMultilineBox : public CComboBox {
 public:
  void showMultiline();
  void showSingleLine();
  bool isMultiline() const { return multiline_; }
  // The height of an entry (-1: of the edit part).
  void setItemHeight(int index, int height);
  int itemHeight(int index) const;
  int addString(const char* text);
  void setText(const char* text);
  CString text() const;

  static CString normalizeLineEnds(const char* text);

 private:
  bool multiline_ = false;
  std::map<int, int> heights_;
};
