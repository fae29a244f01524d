#include "shared/controls/message_box_res.h"

#include "platform/mfc.h"
#include "platform/resources.h"
#include "platform/ui.h"

CString resourceText(const char* textOrId) {
  if (!textOrId) return CString();
  if (!IS_INTRESOURCE(textOrId)) return CString(textOrId);
  CString text;
  text.LoadString(UINT(reinterpret_cast<ULONG_PTR>(textOrId)));
  return text;
}

int messageBoxRes(HWND owner, const char* textOrId, UINT style, const char* captionOrId) {
  CString text = resourceText(textOrId);
  CString caption;
  if (captionOrId) {
    caption = resourceText(captionOrId);
  } else if (CWnd* window = CWnd::FromHandle(owner)) {
    window->GetWindowText(caption);
  }
  if (caption.IsEmpty() && AfxGetAppName()) caption = CString(CStringW(AfxGetAppName()));
  return MessageBoxA(owner, text, caption.IsEmpty() ? nullptr : caption.GetString(), style);
}

int messageBoxRes(HWND owner, UINT textId, UINT style, UINT captionId) {
  return messageBoxRes(owner, MAKEINTRESOURCEA(textId), style, captionId ? MAKEINTRESOURCEA(captionId) : nullptr);
}
