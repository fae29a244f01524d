// Answers the ceiling dialog tests queue for the framework's dialog driver:
// a call into the open dialog, a click on a control, a text typed into one.
#pragma once

#include <functional>
#include <utility>

#include "platform/afx/dialog_driver.h"

namespace ceilingtest {

inline vl::afx::DialogAction call(std::function<void(CWnd&)> body) {
  vl::afx::DialogAction action;
  action.kind = vl::afx::ActionKind::call;
  action.callback = std::move(body);
  return action;
}

inline vl::afx::DialogAction click(int id) {
  vl::afx::DialogAction action;
  action.kind = vl::afx::ActionKind::click;
  action.control = id;
  return action;
}

inline vl::afx::DialogAction typeText(int id, const char16_t* text) {
  vl::afx::DialogAction action;
  action.kind = vl::afx::ActionKind::setText;
  action.control = id;
  action.text = text;
  return action;
}

}  // namespace ceilingtest
