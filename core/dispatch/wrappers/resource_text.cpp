#include "dispatch/wrappers/resource_text.h"

#include <vector>

#include "platform/mfc.h"
#include "platform/resources.h"
#include "text/boundary_text.h"
#include "dispatch/wrappers/host_context.h"

std::u16string util_loadString(UINT id) {
  HostCallGuard guard;
  HINSTANCE resources = AfxGetResourceHandle();
  if (!resources) return {};
  // Size 0 hands out the text itself, however long it is.
  const WCHAR* text = nullptr;
  int length = LoadStringW(resources, id, reinterpret_cast<LPWSTR>(&text), 0);
  if (length <= 0 || !text) return {};
  return std::u16string(text, static_cast<std::size_t>(length));
}

std::string util_loadStringNarrow(UINT id) {
  std::u16string wide = util_loadString(id);
  NarrowResult narrow(wide.c_str());
  return narrow.get() ? std::string(narrow.get()) : std::string();
}
