// Message boxes of the command runner, with texts of the resource module.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

// Strings of the resource module used by the runner. Each has two "%s": the
// module path or the command's local name, then the system's error text.
inline constexpr UINT kModuleLoadFailedText = 10000;
inline constexpr UINT kExportMissingText = 10001;

// The resource module (VARLEK2D.RES) the texts come from; null: none.
void setResourceModule(HMODULE module);
HMODULE resourceModule();

// A newly allocated (malloc) copy of string `id` of the resource module, at
// most 8192 characters; null when the module lacks it.
WCHAR* loadResString(UINT id);

// Fills the "%s" places of `format` in order with `inserts`; "%%" gives "%",
// and a "%s" without an insert stays. Inserted text is never read as a
// format.
std::u16string fillInserts(std::u16string_view format,
                           const std::vector<std::u16string_view>& inserts);

// The system's text for a Windows error (FormatMessageW, inserts ignored),
// or "[%04X]" with the code when the system has none.
std::u16string systemErrorText(DWORD error);

// Shows a message box and returns its answer. Text and caption are string
// ids of the resource module (MAKEINTRESOURCEW) or texts; a null text is
// "%s", a null caption the default one. The text's "%s" places take
// `inserts` in order and then the system's text for `error` (0: the last
// error). The owner window is disabled while the box is up.
int showErrorBox(const WCHAR* text, const WCHAR* caption, HWND owner, DWORD error, UINT style,
                 const std::vector<std::u16string_view>& inserts = {});
