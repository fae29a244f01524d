#include "shared/controls/combo_multiline_box.h"

CString comboMultilineBox::normalizeLineEnds(const char* text) {
  CString out;
  for (const char* at = text ? text : ""; *at; ++at) {
    if (*at == '\r') {
      out += "\r\n";
      if (at[1] == '\n') ++at;
    } else if (*at == '\n') {
      out += "\r\n";
    } else {
      out += *at;
    }
  }
  return out;
}

void comboMultilineBox::showMultiline() {
  multiline_ = true;
  if (m_hWnd) Invalidate();
}

void comboMultilineBox::showSingleLine() {
  multiline_ = false;
  if (m_hWnd) Invalidate();
}

void comboMultilineBox::setItemHeight(int index, int height) { heights_[index] = height; }

int comboMultilineBox::itemHeight(int index) const {
  auto found = heights_.find(index);
  return found == heights_.end() ? 16 : found->second;
}

int comboMultilineBox::addString(const char* text) { return AddString(normalizeLineEnds(text)); }

void comboMultilineBox::setText(const char* text) { SetWindowText(normalizeLineEnds(text)); }

CString comboMultilineBox::text() const {
  CString shown;
  GetWindowText(shown);
  return shown;
}
