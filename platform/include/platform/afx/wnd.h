// CWnd, message maps and the headless windows under them.
//
// A window is a record of the platform (its handle, parent, id, kind, text,
// style, enabled and visible flags, rectangle and the control state of its
// kind); a CWnd object is attached to a record by its handle, as at home.
// GetDlgItem and FromHandle give the attached object, or a wrapper object
// kept with the record while the window lives. Control classes hold no data
// of their own, so a CWnd* from GetDlgItem may be used as the control class
// of its kind, as the product does.
//
// Messages go to WindowProc, which looks through the message maps of the
// object's class and its bases (BEGIN_MESSAGE_MAP ... END_MESSAGE_MAP).
// WM_COMMAND and WM_NOTIFY from a control are first offered to the control
// itself (the _REFLECT entries; a plain reflect entry keeps the notification
// from the parent, an _EX entry passes it on when it answers FALSE).
// PostMessage queues the message for the thread that made the window; that
// thread's dialog loop delivers it after every user action, or
// vl::afx::pumpMessages does. The focus is per thread, as at home.
//
// Windows paint into surfaces of their own (platform/paint.h): Invalidate,
// InvalidateRect and RedrawWindow with RDW_INVALIDATE ask for a WM_PAINT
// and count the requests (repaintRequests); the dialog loop, UpdateWindow
// and RedrawWindow with RDW_UPDATENOW deliver it. WM_DRAWITEM,
// WM_MEASUREITEM and WM_CTLCOLOR* go to the parent's map first (ON_WM_DRAWITEM,
// ON_WM_MEASUREITEM, ON_WM_CTLCOLOR), else back to the control
// (OnChildNotify: the control classes' DrawItem and MeasureItem, and
// ON_WM_CTLCOLOR_REFLECT entries).
//
// Text goes in as narrow (code page 1250) or wide text of either build and
// is kept as UTF-16; it comes out in the caller's build (the CString
// overloads and the templates defaulting to TCHAR).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/afx/cstring.h"
#include "platform/afx/geometry.h"
#include "platform/afx/messages.h"
#include "platform/afx/gdi_classes.h"
#include "platform/afx/templates.h"
#include "platform/paint.h"

class CWnd;
class CDataExchange;

namespace vl::afx {

// A text argument of either form; narrow text is code page 1250. The list
// and tree controls' LPSTR_TEXTCALLBACK stays recognisable.
class TextArg {
 public:
  TextArg(std::nullptr_t) : null_(true) {}
  TextArg(const char* text) : callback_(text == textCallback<char>()), null_(!text) {
    if (text && !callback_) text_ = toWide(text);
  }
  TextArg(const char16_t* text) : callback_(text == textCallback<char16_t>()), null_(!text) {
    if (text && !callback_) text_ = text;
  }
  TextArg(const CStringA& text) : text_(toWide(text.view())) {}
  TextArg(const CStringW& text) : text_(text.view()) {}
  TextArg(std::u16string text) : text_(std::move(text)) {}
  const std::u16string& wide() const { return text_; }
  bool isCallback() const { return callback_; }
  // Given as a null pointer (empty text otherwise).
  bool isNull() const { return null_; }

 private:
  std::u16string text_;
  bool callback_ = false;
  bool null_ = false;
};

template <typename Char>
CStringT<Char> fromWide(std::u16string_view text) {
  if constexpr (std::is_same_v<Char, char>) return CStringT<Char>(toNarrow(text).c_str());
  else return CStringT<Char>(text);
}

struct WindowRecord;

}  // namespace vl::afx

// Message map entries. The handler is a plain function that casts the
// window to the class whose map holds the entry and calls its member.
using AFX_PMSG = bool (*)(CWnd* window, WPARAM wParam, LPARAM lParam, LRESULT* result);
struct AFX_MSGMAP_ENTRY {
  UINT message;   // WM_COMMAND, WM_NOTIFY, a reflected form, or any message
  UINT code;      // notification code (WM_COMMAND and WM_NOTIFY)
  UINT idFirst;   // control id range (WM_COMMAND and WM_NOTIFY)
  UINT idLast;
  AFX_PMSG handler;
};
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*base)();
  const AFX_MSGMAP_ENTRY* entries;
};

// Reflected forms of WM_COMMAND and WM_NOTIFY in message map entries.
constexpr UINT VL_WM_REFLECT_COMMAND = 0xBC00 + WM_COMMAND;
constexpr UINT VL_WM_REFLECT_NOTIFY = 0xBC00 + WM_NOTIFY;

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                  \
    using ThisClass = theClass;                                                      \
    using TheBaseClass = baseClass;                                                  \
    static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                             \
  {0, 0, 0, 0, nullptr}};                                             \
  static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                        \
  }

#define VL_AFX_THIS(window) static_cast<ThisClass*>(window)

// Commands and control notifications: void handler().
#define ON_COMMAND(id, memberFxn)                                                     \
  {WM_COMMAND, 0, UINT(id), UINT(id), [](CWnd* w, WPARAM, LPARAM, LRESULT*) {         \
     (VL_AFX_THIS(w)->*(memberFxn))();                                                \
     return true;                                                                     \
   }},
#define ON_CONTROL(code, id, memberFxn)                                               \
  {WM_COMMAND, UINT(code), UINT(id), UINT(id), [](CWnd* w, WPARAM, LPARAM, LRESULT*) { \
     (VL_AFX_THIS(w)->*(memberFxn))();                                                \
     return true;                                                                     \
   }},
// void handler(UINT id) for a range of ids.
#define ON_CONTROL_RANGE(code, idFirst, idLast, memberFxn)                                        \
  {WM_COMMAND, UINT(code), UINT(idFirst), UINT(idLast), [](CWnd* w, WPARAM wp, LPARAM, LRESULT*) { \
     (VL_AFX_THIS(w)->*(memberFxn))(UINT(LOWORD(wp)));                                            \
     return true;                                                                                 \
   }},
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn) ON_CONTROL_RANGE(0, idFirst, idLast, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_CLBN_CHKCHANGE(id, memberFxn) ON_CONTROL(CLBN_CHKCHANGE, id, memberFxn)

// WM_NOTIFY: void handler(NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFxn)                                                     \
  {WM_NOTIFY, UINT(code), UINT(id), UINT(id), [](CWnd* w, WPARAM, LPARAM lp, LRESULT* r) { \
     (VL_AFX_THIS(w)->*(memberFxn))(reinterpret_cast<NMHDR*>(lp), r);                     \
     return true;                                                                          \
   }},

// Reflected notifications, handled by the control that sent them.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                    \
  {VL_WM_REFLECT_NOTIFY, UINT(code), 0, 0xFFFF, [](CWnd* w, WPARAM, LPARAM lp, LRESULT* r) { \
     (VL_AFX_THIS(w)->*(memberFxn))(reinterpret_cast<NMHDR*>(lp), r);                        \
     return true;                                                                             \
   }},
// BOOL handler(NMHDR*, LRESULT*): FALSE lets the parent have it too.
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                 \
  {VL_WM_REFLECT_NOTIFY, UINT(code), 0, 0xFFFF, [](CWnd* w, WPARAM, LPARAM lp, LRESULT* r) { \
     return bool((VL_AFX_THIS(w)->*(memberFxn))(reinterpret_cast<NMHDR*>(lp), r));           \
   }},
#define ON_CONTROL_REFLECT(code, memberFxn)                                                   \
  {VL_WM_REFLECT_COMMAND, UINT(code), 0, 0xFFFF, [](CWnd* w, WPARAM, LPARAM, LRESULT*) {     \
     (VL_AFX_THIS(w)->*(memberFxn))();                                                        \
     return true;                                                                             \
   }},
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                                \
  {VL_WM_REFLECT_COMMAND, UINT(code), 0, 0xFFFF, [](CWnd* w, WPARAM, LPARAM, LRESULT*) {     \
     return bool((VL_AFX_THIS(w)->*(memberFxn))());                                           \
   }},

// Any message, the product's private ones included: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                    \
  {UINT(message), 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM lp, LRESULT* r) {               \
     *r = (VL_AFX_THIS(w)->*(memberFxn))(wp, lp);                                        \
     return true;                                                                         \
   }},

// What WM_CTLCOLOR entries receive: the message's control and its kind
// (CTLCOLOR_EDIT ...).
struct VL_CTLCOLOR_ARGS {
  HWND control;
  UINT kind;
};
// The map entries of control colours carry this message number (the home
// system's WM_CTLCOLOR) and their reflected form.
constexpr UINT VL_WM_CTLCOLOR = 0x0019;
constexpr UINT VL_WM_REFLECT_CTLCOLOR = 0xBC00 + VL_WM_CTLCOLOR;
constexpr UINT VL_WM_REFLECT_DRAWITEM = 0xBC00 + WM_DRAWITEM;
constexpr UINT VL_WM_REFLECT_MEASUREITEM = 0xBC00 + WM_MEASUREITEM;

// Painting: void OnPaint(); BOOL OnEraseBkgnd(CDC*); void OnDrawItem(int id,
// LPDRAWITEMSTRUCT); void OnMeasureItem(int id, LPMEASUREITEMSTRUCT);
// HBRUSH OnCtlColor(CDC*, CWnd* control, UINT kind); on the control
// HBRUSH CtlColor(CDC*, UINT kind) (a null brush leaves it to the parent's
// default), void DrawItem(LPDRAWITEMSTRUCT), void MeasureItem(LPMEASUREITEMSTRUCT).
#define ON_WM_PAINT()                                                          \
  {WM_PAINT, 0, 0, 0, [](CWnd* w, WPARAM, LPARAM, LRESULT*) {                  \
     VL_AFX_THIS(w)->OnPaint();                                                 \
     return true;                                                               \
   }},
#define ON_WM_ERASEBKGND()                                                     \
  {WM_ERASEBKGND, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM, LRESULT* r) {        \
     *r = VL_AFX_THIS(w)->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wp))); \
     return true;                                                               \
   }},
#define ON_WM_DRAWITEM()                                                       \
  {WM_DRAWITEM, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM lp, LRESULT* r) {       \
     VL_AFX_THIS(w)->OnDrawItem(int(wp), reinterpret_cast<LPDRAWITEMSTRUCT>(lp)); \
     *r = TRUE;                                                                 \
     return true;                                                               \
   }},
#define ON_WM_MEASUREITEM()                                                    \
  {WM_MEASUREITEM, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM lp, LRESULT* r) {    \
     VL_AFX_THIS(w)->OnMeasureItem(int(wp), reinterpret_cast<LPMEASUREITEMSTRUCT>(lp)); \
     *r = TRUE;                                                                 \
     return true;                                                               \
   }},
#define ON_WM_CTLCOLOR()                                                       \
  {VL_WM_CTLCOLOR, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM lp, LRESULT* r) {    \
     auto args = reinterpret_cast<const VL_CTLCOLOR_ARGS*>(lp);                 \
     *r = reinterpret_cast<LRESULT>(VL_AFX_THIS(w)->OnCtlColor(                 \
         CDC::FromHandle(reinterpret_cast<HDC>(wp)), CWnd::FromHandle(args->control), args->kind)); \
     return true;                                                               \
   }},
#define ON_WM_CTLCOLOR_REFLECT()                                               \
  {VL_WM_REFLECT_CTLCOLOR, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM lp, LRESULT* r) { \
     auto args = reinterpret_cast<const VL_CTLCOLOR_ARGS*>(lp);                 \
     HBRUSH brush = VL_AFX_THIS(w)->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wp)), args->kind); \
     *r = reinterpret_cast<LRESULT>(brush);                                     \
     return brush != nullptr;                                                   \
   }},
#define ON_WM_DRAWITEM_REFLECT()                                               \
  {VL_WM_REFLECT_DRAWITEM, 0, 0, 0, [](CWnd* w, WPARAM, LPARAM lp, LRESULT* r) { \
     VL_AFX_THIS(w)->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lp));          \
     *r = TRUE;                                                                 \
     return true;                                                               \
   }},
#define ON_WM_MEASUREITEM_REFLECT()                                            \
  {VL_WM_REFLECT_MEASUREITEM, 0, 0, 0, [](CWnd* w, WPARAM, LPARAM lp, LRESULT* r) { \
     VL_AFX_THIS(w)->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lp));    \
     *r = TRUE;                                                                 \
     return true;                                                               \
   }},

// Standard window messages with their usual handler names.
#define ON_WM_SIZE()                                                           \
  {WM_SIZE, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM lp, LRESULT*) {             \
     VL_AFX_THIS(w)->OnSize(UINT(wp), int(LOWORD(lp)), int(HIWORD(lp)));        \
     return true;                                                               \
   }},
#define ON_WM_GETMINMAXINFO()                                                  \
  {WM_GETMINMAXINFO, 0, 0, 0, [](CWnd* w, WPARAM, LPARAM lp, LRESULT*) {       \
     VL_AFX_THIS(w)->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp));        \
     return true;                                                               \
   }},
#define ON_WM_TIMER()                                                          \
  {WM_TIMER, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM, LRESULT*) {               \
     VL_AFX_THIS(w)->OnTimer(UINT_PTR(wp));                                     \
     return true;                                                               \
   }},
#define ON_WM_DESTROY()                                                        \
  {WM_DESTROY, 0, 0, 0, [](CWnd* w, WPARAM, LPARAM, LRESULT*) {                \
     VL_AFX_THIS(w)->OnDestroy();                                               \
     return true;                                                               \
   }},
#define ON_WM_KEYDOWN()                                                        \
  {WM_KEYDOWN, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM lp, LRESULT*) {          \
     VL_AFX_THIS(w)->OnKeyDown(UINT(wp), UINT(lp & 0xFFFF), UINT(lp >> 16));    \
     return true;                                                               \
   }},
// void OnHScroll(UINT code, UINT position, CWnd* bar) (the bar is the slider).
#define ON_WM_HSCROLL()                                                        \
  {WM_HSCROLL, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM lp, LRESULT*) {          \
     VL_AFX_THIS(w)->OnHScroll(UINT(LOWORD(wp)), UINT(HIWORD(wp)), CWnd::FromHandle(reinterpret_cast<HWND>(lp))); \
     return true;                                                               \
   }},
#define ON_WM_VSCROLL()                                                        \
  {WM_VSCROLL, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM lp, LRESULT*) {          \
     VL_AFX_THIS(w)->OnVScroll(UINT(LOWORD(wp)), UINT(HIWORD(wp)), CWnd::FromHandle(reinterpret_cast<HWND>(lp))); \
     return true;                                                               \
   }},
// Mouse messages: void handler(UINT flags, CPoint point).
#define VL_AFX_MOUSE_ENTRY(message, handler)                                  \
  {message, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM lp, LRESULT*) {            \
     VL_AFX_THIS(w)->handler(UINT(wp), CPoint(lp));                            \
     return true;                                                              \
   }},
#define ON_WM_LBUTTONDOWN() VL_AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() VL_AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() VL_AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() VL_AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() VL_AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MBUTTONDOWN() VL_AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() VL_AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() VL_AFX_MOUSE_ENTRY(WM_MBUTTONDBLCLK, OnMButtonDblClk)
#define ON_WM_MOUSEMOVE() VL_AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
// BOOL OnMouseWheel(UINT flags, short delta, CPoint point).
#define ON_WM_MOUSEWHEEL()                                                     \
  {WM_MOUSEWHEEL, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM lp, LRESULT* r) {    \
     *r = VL_AFX_THIS(w)->OnMouseWheel(UINT(LOWORD(wp)), short(HIWORD(wp)), CPoint(lp)); \
     return true;                                                               \
   }},
// void OnCaptureChanged(CWnd* window), void OnSetFocus(CWnd* old),
// void OnKillFocus(CWnd* next), void OnClose(), BOOL OnSetCursor(CWnd*, UINT hit, UINT message).
#define ON_WM_CAPTURECHANGED()                                                 \
  {WM_CAPTURECHANGED, 0, 0, 0, [](CWnd* w, WPARAM, LPARAM lp, LRESULT*) {      \
     VL_AFX_THIS(w)->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(lp))); \
     return true;                                                               \
   }},
#define ON_WM_SETFOCUS()                                                       \
  {WM_SETFOCUS, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM, LRESULT*) {            \
     VL_AFX_THIS(w)->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wp)));  \
     return true;                                                               \
   }},
#define ON_WM_KILLFOCUS()                                                      \
  {WM_KILLFOCUS, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM, LRESULT*) {           \
     VL_AFX_THIS(w)->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wp))); \
     return true;                                                               \
   }},
#define ON_WM_CLOSE()                                                          \
  {WM_CLOSE, 0, 0, 0, [](CWnd* w, WPARAM, LPARAM, LRESULT*) {                  \
     VL_AFX_THIS(w)->OnClose();                                                 \
     return true;                                                               \
   }},
#define ON_WM_SETCURSOR()                                                      \
  {WM_SETCURSOR, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM lp, LRESULT* r) {      \
     *r = VL_AFX_THIS(w)->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wp)), UINT(LOWORD(lp)), UINT(HIWORD(lp))); \
     return true;                                                               \
   }},
#define ON_WM_HELPINFO()                                                       \
  {WM_HELP, 0, 0, 0, [](CWnd* w, WPARAM, LPARAM lp, LRESULT* r) {              \
     *r = VL_AFX_THIS(w)->OnHelpInfo(reinterpret_cast<HELPINFO*>(lp));          \
     return true;                                                               \
   }},
#define ON_WM_CONTEXTMENU()                                                    \
  {WM_CONTEXTMENU, 0, 0, 0, [](CWnd* w, WPARAM wp, LPARAM lp, LRESULT*) {      \
     POINT at{LONG(short(LOWORD(lp))), LONG(short(HIWORD(lp)))};                \
     VL_AFX_THIS(w)->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wp)), at); \
     return true;                                                               \
   }},

class CWnd {
 public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // The object attached to a window, else a wrapper kept with the window;
  // null for a handle that is no window of ours.
  static CWnd* FromHandle(HWND window);
  static CWnd* FromHandlePermanent(HWND window);
  // A top-level window of the framework (any thread's) of that class and
  // title; a null argument matches any. Classes compare without case,
  // titles exactly.
  static CWnd* FindWindow(vl::afx::TextArg className, vl::afx::TextArg windowName);
  // A window made outside the framework (the host's main window, a handle
  // of ui.h) is taken in as a top-level window of the framework on first
  // use, keeping its enabled state.
  BOOL Attach(HWND window);
  HWND Detach();
  // Attaches this object to the dialog's control `id` (what DDX_Control does).
  // Both call PreSubclassWindow once the object is attached.
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  BOOL SubclassWindow(HWND window);

  // Creates a child window of the given kind (controls made in code).
  BOOL CreateControl(vl::platform::ControlKind kind, vl::afx::TextArg text, DWORD style, const RECT& rect,
                     CWnd* parent, UINT id);
  // Creates a child window of a window class: "Button", "Edit", "Static",
  // "ComboBox", "ListBox", "SysListView32", "SysTreeView32",
  // "SysTabControl32", "msctls_trackbar32", "msctls_updown32",
  // "msctls_progress32", "tooltips_class32"; any other class makes a window
  // of the product's own (custom) kind. Case does not matter.
  BOOL Create(vl::afx::TextArg className, vl::afx::TextArg windowName, DWORD style, const RECT& rect, CWnd* parent,
              UINT id);
  BOOL CreateEx(DWORD exStyle, vl::afx::TextArg className, vl::afx::TextArg windowName, DWORD style,
                const RECT& rect, CWnd* parent, UINT id);
  virtual BOOL DestroyWindow();
  // A message box owned by this window (MessageBoxW, ui.h).
  int MessageBox(vl::afx::TextArg text, vl::afx::TextArg caption = nullptr, UINT type = MB_OK);

  CWnd* GetParent() const;
  CWnd* GetOwner() const { return GetParent(); }
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  CWnd* GetWindow(UINT relation) const;
  CWnd* GetTopLevelParent() const;

  void SetWindowText(vl::afx::TextArg text);
  void GetWindowText(CStringA& text) const;
  void GetWindowText(CStringW& text) const;
  int GetWindowTextLength() const;
  template <typename Char = TCHAR>
  CStringT<Char> windowText() const {
    return vl::afx::fromWide<Char>(windowTextW());
  }
  std::u16string windowTextW() const;
  void SetDlgItemText(int id, vl::afx::TextArg text);
  int GetDlgItemText(int id, CStringA& text) const;
  int GetDlgItemText(int id, CStringW& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int firstId, int lastId, int checkId);
  int GetCheckedRadioButton(int firstId, int lastId) const;

  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  CWnd* SetFocus();
  static CWnd* GetFocus();
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  // The placement is the window's rectangle and whether it is shown.
  BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
  void ScreenToClient(LPRECT) const {}
  void ClientToScreen(LPRECT) const {}
  void ScreenToClient(POINT*) const {}
  void ClientToScreen(POINT*) const {}
  void CenterWindow(CWnd* = nullptr) {}
  void SetFont(void*, BOOL = TRUE) {}
  // The window's big or small icon (also WM_SETICON and WM_GETICON with
  // ICON_BIG or ICON_SMALL); null when none was set.
  HICON SetIcon(HICON icon, BOOL big);
  HICON GetIcon(BOOL big) const;

  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void ValidateRect(LPCRECT rect);
  BOOL RedrawWindow(LPCRECT rect = nullptr, CRgn* region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  void UpdateWindow();
  BOOL GetUpdateRect(LPRECT rect, BOOL erase = FALSE);
  // While redrawing is off, invalidating asks for nothing.
  void SetRedraw(BOOL redraw = TRUE);
  // How often this window asked to be repainted.
  int repaintRequests() const;
  // The window's client DC (a temporary object, released with ReleaseDC).
  CDC* GetDC();
  int ReleaseDC(CDC* dc);
  CDC* BeginPaint(LPPAINTSTRUCT paint);
  void EndPaint(const PAINTSTRUCT* paint);

  // The mouse capture (one window per thread); releasing it or capturing
  // another window sends WM_CAPTURECHANGED to the window that had it.
  CWnd* SetCapture();
  static CWnd* GetCapture();

  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* callback);
  BOOL KillTimer(UINT_PTR id);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void DoDataExchange(CDataExchange* dx);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  // Handlers the standard message map entries call.
  void OnSize(UINT, int, int) {}
  void OnGetMinMaxInfo(MINMAXINFO*) {}
  void OnTimer(UINT_PTR) {}
  void OnDestroy() {}
  void OnKeyDown(UINT key, UINT repeat, UINT flags) {
    DefWindowProc(WM_KEYDOWN, key, LPARAM(repeat | (flags << 16)));
  }
  void OnHScroll(UINT, UINT, CWnd*) {}
  void OnVScroll(UINT, UINT, CWnd*) {}
  // The default handlers do what the window does without a handler (a
  // list view selects the row under a click, ...), so an override may call
  // its base class's handler as at home.
  void OnLButtonDown(UINT keys, CPoint at) { DefWindowProc(WM_LBUTTONDOWN, keys, pointParam(at)); }
  void OnLButtonUp(UINT keys, CPoint at) { DefWindowProc(WM_LBUTTONUP, keys, pointParam(at)); }
  void OnLButtonDblClk(UINT keys, CPoint at) { DefWindowProc(WM_LBUTTONDBLCLK, keys, pointParam(at)); }
  void OnRButtonDown(UINT keys, CPoint at) { DefWindowProc(WM_RBUTTONDOWN, keys, pointParam(at)); }
  void OnRButtonUp(UINT keys, CPoint at) { DefWindowProc(WM_RBUTTONUP, keys, pointParam(at)); }
  void OnMButtonDown(UINT, CPoint) {}
  void OnMButtonUp(UINT, CPoint) {}
  void OnMButtonDblClk(UINT, CPoint) {}
  void OnMouseMove(UINT, CPoint) {}
  static LPARAM pointParam(CPoint at) { return LPARAM(MAKELONG(WORD(short(at.x)), WORD(short(at.y)))); }
  BOOL OnMouseWheel(UINT, short, CPoint) { return FALSE; }
  void OnCaptureChanged(CWnd*) {}
  void OnSetFocus(CWnd*) {}
  void OnKillFocus(CWnd*) {}
  void OnClose() {}
  BOOL OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }
  BOOL OnHelpInfo(HELPINFO*) { return FALSE; }
  void OnContextMenu(CWnd*, POINT) {}
  // What the window does without a handler: validates and paints its kind's
  // look; erases with its background; reflects owner drawing and control
  // colours to the control, else answers the default brush.
  void OnPaint() { DefWindowProc(WM_PAINT, 0, 0); }
  BOOL OnEraseBkgnd(CDC* dc);
  void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
  // A control's part of WM_DRAWITEM, WM_MEASUREITEM and WM_CTLCOLOR* that
  // its parent did not take; TRUE when the control took it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  // Called as the window goes away (after WM_DESTROY).
  virtual void PostNcDestroy() {}
  // Called when SubclassWindow or SubclassDlgItem (DDX_Control) has
  // attached this object to its window: a control class sets itself up here.
  virtual void PreSubclassWindow() {}

  // The record of this window (null when it has none).
  vl::afx::WindowRecord* record() const;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // Offers a notification from a child to that child's reflect entries.
  bool reflectFromChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  bool dispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  friend struct vl::afx::WindowRecord;
  friend class CDialog;
};

constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_CHILD = 5;
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;

BOOL ReleaseCapture();

// The window's class: the system class of a control's kind ("Button",
// "Edit", "ComboBox", "SysListView32", ...), "#32770" for a dialog, else
// the class name it was made with. The length copied (cut to size - 1),
// 0 for an unknown window.
int GetClassNameW(HWND window, LPWSTR name, int size);
int GetClassNameA(HWND window, LPSTR name, int size);

// Moving several windows at once: the moves are collected and made by
// EndDeferWindowPos, in order (a window moved twice takes the last move).
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP moves, HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL EndDeferWindowPos(HDWP moves);

namespace vl::afx {

// Delivers the messages posted to the calling thread's windows and lets
// each modeless dialog of the thread take its next scripted action
// (dialog_driver.h); answers how many messages were delivered.
int pumpMessages();

}  // namespace vl::afx
