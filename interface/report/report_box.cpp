#include "report/report_box.h"

#include "platform/ui.h"
#include "base/char_api.h"

namespace vl {

namespace {

template <class Char>
const Char* reportCaption();
template <>
const char* reportCaption<char>() {
  return "Assertion Failed !";
}
template <>
const char16_t* reportCaption<char16_t>() {
  return u"Assertion Failed !";
}

template <class Char>
int showBox(const Char* text) {
  MSG quit{};
  bool quitWaiting = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;

  HWND owner = GetActiveWindow();
  if (owner)
    owner = GetLastActivePopup(owner);
  if (owner)
    SetForegroundWindow(owner);
  int answer = char_api<Char>::messageBox(owner, text, reportCaption<Char>(), reportBoxStyle());

  if (quitWaiting)
    PostQuitMessage(static_cast<int>(quit.wParam));
  return answer;
}

}  // namespace

unsigned reportBoxStyle() {
  return MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND;
}

int showReportBox(const char16_t* text) {
  return showBox(text);
}

int showReportBox(const char* text) {
  return showBox(text);
}

}  // namespace vl
