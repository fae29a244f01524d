// What the built-in commands take from parts of vlcore that are installed
// at start-up, and the requests that leave the plug-in (web pages, help
// files). Unset members do the default written beside them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win_types.h"

struct builtinHooks {
  // VL_TESTLOADCUI and VL_TOOLBARPOS. Default: nothing.
  std::function<void()> testLoadCui;
  std::function<void()> toolbarPos;
  // Number 5007: the selection handed to the external manager. Default:
  // nothing.
  std::function<void()> plumbingCut;
  // Opens a web address. Default: ShellExecuteW ("open", SW_SHOW).
  std::function<void(const char16_t* address)> openWebPage;
  // HTML Help with a topic path ("file::/topic"), display topic, no data.
  // Default: HtmlHelpW.
  std::function<void(HWND owner, const char16_t* path)> openHelpTopic;
};
void setBuiltinHooks(builtinHooks hooks);
const builtinHooks& theBuiltinHooks();
