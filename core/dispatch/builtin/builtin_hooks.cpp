#include "dispatch/builtin/builtin_hooks.h"

namespace {

builtinHooks withDefaults(builtinHooks h) {
  if (!h.testLoadCui) h.testLoadCui = [] {};
  if (!h.toolbarPos) h.toolbarPos = [] {};
  if (!h.plumbingCut) h.plumbingCut = [] {};
  if (!h.openWebPage)
    h.openWebPage = [](const char16_t* address) {
      builtinShellRequests().push_back(u"web " + std::u16string(address));
    };
  if (!h.openHelpTopic)
    h.openHelpTopic = [](HWND, const char16_t* path) {
      builtinShellRequests().push_back(u"help " + std::u16string(path));
    };
  if (!h.regenerate) h.regenerate = [] {};
  return h;
}

builtinHooks& hooks() {
  static builtinHooks h = withDefaults({});
  return h;
}

}  // namespace

void setBuiltinHooks(builtinHooks h) { hooks() = withDefaults(std::move(h)); }
const builtinHooks& theBuiltinHooks() { return hooks(); }

std::vector<std::u16string>& builtinShellRequests() {
  static std::vector<std::u16string> requests;
  return requests;
}
