// The keys under which dialogs keep their state in a settings section:
//   "#<id>"          an edit or combo box's value (by control id)
//   "<key>_HST"      that box's history list
//   "<key>_CB_HST"   a combo history's entries, "<key>_CB_ACT" its active one
//   "RESIZE"         the window size of a resizable dialog
#pragma once

#include <string>
#include <string_view>

namespace vl {

inline constexpr char resizeKey[] = "RESIZE";

inline std::string controlKey(int controlId) {
  return "#" + std::to_string(controlId);
}

inline std::string historyKey(std::string_view key) {
  return std::string(key) + "_HST";
}

inline std::string comboHistoryKey(std::string_view key) {
  return std::string(key) + "_CB_HST";
}

inline std::string comboActiveKey(std::string_view key) {
  return std::string(key) + "_CB_ACT";
}

}  // namespace vl
