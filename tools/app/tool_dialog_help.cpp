#include "app/tool_dialog_help.h"

#include <string>

#include "app/sibling_help.h"
#include "shared/controls/show_help.h"
#include "table/export2d_calls.h"

int toolDialogHelp(unsigned topic, const Export2D* table) {
  HWND owner = export2d::getMainWindow(table);
  std::string file = helpFile();
  return siblingHtmlHelp(owner, file.c_str(), 1, topic);
}
