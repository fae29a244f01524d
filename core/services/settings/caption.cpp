// The product caption of the tool modules' message boxes.
#include <cstdlib>
#include <string>

#include "dispatch/runner/error_box.h"
#include "platform/codepage.h"
#include "services/settings/config_slots.h"

namespace {

constexpr int kCaptionSize = 1024;
char caption[kCaptionSize];

}  // namespace

const char* GetCaption() {
  if (caption[0])
    return caption;
  WCHAR* text = loadResString(kCaptionText);
  if (!text)
    return caption;
  int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, caption, kCaptionSize, nullptr, nullptr);
  caption[bytes > 0 ? bytes - 1 : 0] = 0;
  caption[kCaptionSize - 1] = 0;
  std::free(text);
  return caption;
}
