#include "dispatch/builtin/builtin_hooks.h"

#include "platform/shell.h"

namespace {

builtinHooks withDefaults(builtinHooks h) {
  if (!h.testLoadCui) h.testLoadCui = [] {};
  if (!h.toolbarPos) h.toolbarPos = [] {};
  if (!h.plumbingCut) h.plumbingCut = [] {};
  if (!h.openWebPage)
    h.openWebPage = [](const char16_t* address) { ShellExecuteW(nullptr, u"open", address, nullptr, nullptr, SW_SHOW); };
  if (!h.openHelpTopic)
    h.openHelpTopic = [](HWND owner, const char16_t* path) { HtmlHelpW(owner, path, HH_DISPLAY_TOPIC, 0); };
  return h;
}

builtinHooks& hooks() {
  static builtinHooks h = withDefaults({});
  return h;
}

}  // namespace

void setBuiltinHooks(builtinHooks h) { hooks() = withDefaults(std::move(h)); }
const builtinHooks& theBuiltinHooks() { return hooks(); }
