#include "dispatch/runner/error_box.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "text/text_conversion.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace {

constexpr int kTextUnits = 8192;
HMODULE g_resources = nullptr;

// A resource string or a copy of the text; null for null.
std::u16string takeText(const WCHAR* text, bool& present) {
  present = text != nullptr;
  if (!text) return {};
  if (IS_INTRESOURCE(text)) {
    WCHAR* loaded = loadResString(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)));
    present = loaded != nullptr;
    std::u16string result = loaded ? loaded : u"";
    free(loaded);
    return result;
  }
  return text;
}

}  // namespace

void setResourceModule(HMODULE module) { g_resources = module; }
HMODULE resourceModule() { return g_resources; }

WCHAR* loadResString(UINT id) {
  if (!g_resources) return nullptr;
  std::vector<WCHAR> buffer(kTextUnits + 1);
  if (LoadStringW(g_resources, id, buffer.data(), kTextUnits + 1) <= 0) return nullptr;
  return dupStringW(buffer.data());
}

std::u16string fillInserts(std::u16string_view format,
                           const std::vector<std::u16string_view>& inserts) {
  std::u16string result;
  auto next = inserts.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size()) {
      if (format[i + 1] == u'%') {
        result += u'%';
        ++i;
        continue;
      }
      if (format[i + 1] == u's' && next != inserts.end()) {
        result += *next++;
        ++i;
        continue;
      }
    }
    result += format[i];
  }
  return result;
}

std::u16string systemErrorText(DWORD error) {
  std::vector<WCHAR> buffer(kTextUnits, 0);
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, buffer.data(), kTextUnits, nullptr);
  if (length > 0) return std::u16string(buffer.data(), length);
  char text[16];
  std::snprintf(text, sizeof text, "[%04X]", static_cast<unsigned>(error));
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

int showErrorBox(const WCHAR* text, const WCHAR* caption, HWND owner, DWORD error, UINT style,
                 const std::vector<std::u16string_view>& inserts) {
  if (error == 0) error = GetLastError();
  bool hasCaption = false;
  bool hasText = false;
  std::u16string captionText = takeText(caption, hasCaption);
  std::u16string format = takeText(text, hasText);
  if (!hasText) format = u"%s";

  std::u16string system = systemErrorText(error);
  std::vector<std::u16string_view> all = inserts;
  all.push_back(system);
  std::u16string message = fillInserts(format, all);
  if (message.size() > kTextUnits - 1) message.resize(kTextUnits - 1);

  if (owner) EnableWindow(owner, FALSE);
  int answer = MessageBoxW(owner, message.c_str(), hasCaption ? captionText.c_str() : nullptr, style);
  if (owner) EnableWindow(owner, TRUE);
  return answer;
}
