// The keys under which dialogs keep their state in a settings section:
//   "#<id>"          an edit or combo box's value (by control id)
//   "<key>_HST"      that box's history list
//   "<key>_CB_HST"   a combo history's entries, "<key>_CB_ACT" its active one
//   "RESIZE"         the window size of a resizable dialog
//   "HEADER_SIZES_<class>" and its kin: a list's header layout and sort
//                    state, per class of the item whose children it shows
#pragma once

#include <string>
#include <string_view>

namespace vl {

inline constexpr char resizeKey[] = "RESIZE";

// The names of a list's header-state keys, before the class name.
inline constexpr const char* headerStateNames[] = {
    "HEADER_NAME", "HEADER_POSITION", "HEADER_SIZES", "SORT_ITEM", "SORT_ASCENDING"};

inline std::string headerStateKey(std::string_view name, std::string_view className) {
  return std::string(name) + "_" + std::string(className);
}

inline std::string controlKey(int controlId) {
  return std::string("#").append(std::to_string(controlId));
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
