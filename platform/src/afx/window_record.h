// The platform side of a headless window: what the window system keeps for
// each window and control, looked up by handle.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/afx/image_list.h"
#include "platform/afx/wnd.h"

namespace vl::gdi {
struct Bitmap;
}

namespace vl::afx {

// An entry of a combo box, list box or tab control.
struct ListEntry {
  std::u16string text;
  DWORD_PTR data = 0;
  bool selected = false;  // multiple-selection list boxes
  int check = 0;          // check list boxes
  bool enabled = true;
};

struct ListColumn {
  std::u16string text;
  int format = LVCFMT_LEFT;
  int width = 0;
};

struct ListRow {
  std::vector<std::u16string> texts;  // per column
  std::vector<bool> callback;         // per column: text asked with LVN_GETDISPINFO
  LPARAM data = 0;
  UINT state = 0;
  int image = 0;
};

struct TreeNode {
  HTREEITEM parent = nullptr;  // null for a root item
  std::vector<HTREEITEM> children;
  std::u16string text;
  bool callbackText = false;
  LPARAM data = 0;
  UINT state = 0;
  int image = 0;
  int selectedImage = 0;
  int hasChildren = -1;  // cChildren when given: 0 or 1; -1 counts the children
};

struct WindowRecord {
  HWND handle = nullptr;
  HWND parent = nullptr;
  std::thread::id thread;  // the thread that made it: its posted messages go to that thread's pump
  int id = 0;
  vl::platform::ControlKind kind = vl::platform::ControlKind::custom;
  bool isDialog = false;
  bool childDialog = false;  // a dialog inside another window (a sheet's page)
  std::u16string className;  // of a window made by class name that is no control kind
  std::u16string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  bool enabled = true;
  bool visible = true;
  RECT rect{};
  int repaints = 0;
  bool redraw = true;
  bool destroying = false;
  bool adopted = false;  // a window of ui.h taken in by the framework (the host's main window)
  std::vector<HWND> children;  // in template order
  HICON icons[2] = {nullptr, nullptr};
  // The client area's pixels (made on first use, remade when the size
  // changes) and the part waiting to be painted (platform/paint.h).
  std::shared_ptr<vl::gdi::Bitmap> surface;
  RECT update{0, 0, 0, 0};
  bool erasePending = false;
  bool neverPainted = true;  // a new window waits for its first paint
  int paintsBegun = 0;       // BeginPaint calls, to tell whether WM_PAINT validated
  // The picture of a bitmap static or button.
  HBITMAP bitmap = nullptr;
  // Owner-drawn combo and list boxes: entry heights (0: not measured yet)
  // and the combo box's selection field.
  std::vector<int> itemHeights;
  int itemHeight = 0;
  int fieldHeight = 0;

  CWnd* object = nullptr;            // the attached object
  std::unique_ptr<CWnd> wrapper;     // handed out by FromHandle when none is attached
  std::unique_ptr<CWnd> header;      // a list view's header (the list answers for it)

  // Buttons.
  int check = BST_UNCHECKED;
  bool isDefault = false;
  // Edits (and the edit part of combo boxes).
  int limit = 0;
  int selectionStart = 0, selectionEnd = 0;
  // Combo boxes, list boxes, tab controls.
  std::vector<ListEntry> entries;
  int selection = -1;
  int topIndex = 0;
  int columnWidth = 0;  // multi-column list boxes
  bool droppedDown = false;
  // List views.
  std::vector<ListColumn> columns;
  std::vector<ListRow> rows;
  DWORD listExStyle = 0;
  HIMAGELIST imageLists[3] = {nullptr, nullptr, nullptr};
  // Tree views.
  std::map<HTREEITEM, TreeNode> tree;
  std::vector<HTREEITEM> roots;
  HTREEITEM treeSelection = nullptr;
  HTREEITEM dropTarget = nullptr;
  int treeTop = 0;  // the first shown line of a tree (WM_VSCROLL)
  ULONG_PTR nextTreeItem = 1;
  // The row or tree item the left button went down on, while it is held:
  // moving with the button held then begins a drag (LVN_BEGINDRAG,
  // TVN_BEGINDRAG).
  int pressedRow = -1;
  HTREEITEM pressedItem = nullptr;
  // Sliders, spin buttons, progress bars.
  int minimum = 0, maximum = 100, position = 0;
  HWND buddy = nullptr;
  // Timers set on the window (id -> elapse).
  std::map<UINT_PTR, UINT> timers;
  // Tool tips: tool window -> text.
  std::map<HWND, std::u16string> tools;
  bool active = true;

  bool multipleSelection() const { return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
  bool isEdit() const { return kind == vl::platform::ControlKind::edit; }
};

// Window records by handle. Windows are used by one thread at a time, as at
// home; the table itself may be used from any thread.
WindowRecord* findWindow(HWND window);
// findWindow, else a window of ui.h made outside the framework, taken in as
// a top-level window of the calling thread with its enabled state; null for
// a handle that is no window.
WindowRecord* findOrAdoptWindow(HWND window);
WindowRecord& createWindowRecord(HWND parent, int id, vl::platform::ControlKind kind);
// Destroys the window and its children: WM_DESTROY to the window's object
// while its children still exist, then the children, then the window; each
// object is detached and gets PostNcDestroy.
void destroyWindowRecord(HWND window);
// The child of `parent` with control id `id`.
WindowRecord* findChild(HWND parent, int id);

// The window with the keyboard focus on the calling thread (null when none).
HWND focusWindow();
// Moves the focus: the window losing it gets WM_KILLFOCUS and tells its
// parent (EN_KILLFOCUS, CBN_KILLFOCUS, LBN_KILLFOCUS, NM_KILLFOCUS), then
// the window gaining it gets WM_SETFOCUS and tells its parent likewise.
void setFocusWindow(HWND window);

// The window holding the mouse capture on the calling thread; moving the
// capture sends WM_CAPTURECHANGED to the window that loses it.
HWND captureWindow();
void setCaptureWindow(HWND window);

// Applies the next queued action of every modeless dialog of the calling
// thread (dialog.cpp); answers how many ran.
int stepModelessDialogs();

// Queues a posted message (see pumpMessages, wnd.h).
void postMessage(const MSG& message);

// Control notifications to the parent of `control`.
LRESULT sendCommand(const WindowRecord& control, WORD code);
// Sends a WM_NOTIFY filled in with the control's handle, id and `code`.
LRESULT sendNotify(const WindowRecord& control, UINT code, NMHDR& header);
// For the codes with a narrow and a wide form: the wide form first, then
// the narrow one when nobody handled it. Answers whether one was handled.
bool sendNotifyBothForms(const WindowRecord& control, UINT wideCode, UINT narrowCode, NMHDR& header,
                         LRESULT* result);

// A wrapper object of the control class of the kind (CEdit for an edit,
// ...), so that GetDlgItem's object is of the class the product casts it to.
std::unique_ptr<CWnd> makeWrapper(vl::platform::ControlKind kind);
// The window's wrapper of its kind's class, also when another object is
// attached (for the layer's own typed calls).
CWnd& kindWrapper(WindowRecord& window);

// What a list view or tree does with a mouse button at home (user_actions.cpp):
// a click selects the row or item under the point and sends NM_CLICK (right
// button: NM_RCLICK), a double click also NM_DBLCLK.
void listMouse(WindowRecord& control, UINT message, POINT point);
// A move with the left button held after listMouse's press on a row or item
// begins a drag; the button going up ends the press.
void listMouseMove(WindowRecord& control, UINT message, WPARAM keys, POINT point);
// A click on a list view's column caption: HDN_ITEMCLICK to the list view
// from its header; unless the list's own class takes it, the list sends
// LVN_COLUMNCLICK to its parent.
void clickHeader(WindowRecord& list, int column, int button = 0);

// WM_VSCROLL of a tree: SB_LINEUP and SB_LINEDOWN move its first shown
// line by one.
void treeScroll(WindowRecord& tree, UINT code);

// Control messages sent to a window without a handler (BM_SETCHECK, ...).
bool controlDefaultMessage(WindowRecord& control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// Asks for the window to be painted: adds the rectangle (the whole client
// area when null) to its update rectangle; `counted` requests count in
// repaintRequests (what the window's code asked for, not what the system
// does by itself, such as showing a window).
void invalidate(WindowRecord& window, const RECT* rect, bool erase, bool counted = true);
// Delivers WM_PAINT to every window of the calling thread that waits to be
// painted, parents first; answers how many were painted.
int paintWaitingWindows();
// What a window does with WM_PAINT, WM_ERASEBKGND and WM_CTLCOLOR*
// without a handler (painting.cpp).
void paintDefault(WindowRecord& window);
LRESULT eraseDefault(WindowRecord& window, HDC dc);
LRESULT controlColorDefault(UINT message, HDC dc);

// Writes the window's composed surface (platform/gdi_testing.h,
// snapshotWindow) as a PNG file; the path in the home system's form.
bool writeWindowPicture(HWND window, std::u16string_view path);

// A drag picture: the image of the list (when it has one) and the text
// over the window colour, as a new image list of one image.
CImageList* dragPicture(const std::u16string& text, HIMAGELIST images, int image, SIZE size);

// paintWaitingWindows until nothing waits (a window that asks again from
// its WM_PAINT, as a progressive painter does, is painted again), at most
// `rounds` times; answers how many paints were delivered.
int paintUntilSettled(int rounds);

// The windows made by the calling thread, in the order they were made.
std::vector<HWND> threadWindows();
// The top-level windows of every thread that are not being destroyed.
std::vector<HWND> topLevelWindows();
// Sends WM_PAINT to the window now. The handler's BeginPaint validates it,
// so what it invalidates afterwards waits for the next paint; a handler
// that never calls BeginPaint is validated after it returns.
void paintNow(HWND window);

// Fills a new control record from a template entry (dialog units are kept
// as pixels).
void applyControlTemplate(WindowRecord& control, const vl::platform::ControlTemplate& entry);

// A drop-down combo box (CBS_DROPDOWN, CBS_DROPDOWNLIST) is as high as its
// selection field while closed: the height a template or Create gives is
// the height of the list it drops. Its window rectangle is the closed one,
// as at home; a simple combo keeps the whole height.
bool isDropDownCombo(const WindowRecord& control);
int closedComboHeight(const WindowRecord& control);
// Cuts a drop-down combo's rectangle to its closed height.
void applyClosedComboHeight(WindowRecord& control);

}  // namespace vl::afx
