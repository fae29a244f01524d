// XML popup menus: a context menu at the mouse position whose items come
// from an XML menu file in the MENU folder of the user's data root; the
// chosen item starts a drafting command (polyline, line, rectangle) on the
// layer it names.
//
// Menu file (read with code page 1250): the second top-level node is the
// root, named exactly "menu"; its "imageDLL" names a picture library in the
// menu file's folder. Its children are the items, in document order, their
// element names unused: "separator" (any value) makes a separator line,
// "name" is the text, "image" the name of a bitmap resource of the picture
// library ("#" and its number), children make a submenu. The chosen item's
// "COMMAND" ("PLINE_LAYER", "LINE_LAYER", "RECTANG_LAYER", without case)
// runs with its "LAYER" key.
//
// Items are numbered depth first over the whole file, separators and
// submenu items included (a submenu item before its children); an item's
// menu command is its number + 111.
#pragma once

#include "platform/afx/afx.h"
#include "shared/xml/xml_entity.h"

// The first item's command id.
constexpr UINT kPopupFirstCommand = 111;
// The dialog template of the invisible dialog that tracks the menu.
constexpr UINT kPopupMenuDialog = 369;

using popupItemArray = CArray<XMLentity*, XMLentity*>;
using popupBitmapArray = CArray<HBITMAP, HBITMAP>;

// The picture library named by a menu file: a bare file name in the menu
// file's folder, loaded as a resource module only (as data: a picture
// library never runs code). A name holding a path separator, a drive colon
// or ".." gives null, and so does a library that cannot be loaded; the menu
// then shows without pictures. The caller frees it.
HMODULE xmlPopupPictureLibrary(const char* menuPath, const char* name);

// The popup menu of the items from `first` along next (with their
// submenus). Every item visited is appended to `items`; every bitmap loaded
// from `library` (null: no pictures) to `bitmaps`, which the caller
// deletes after the menu has been used.
HMENU buildXmlPopupMenu(XMLentity* first, popupItemArray& items, popupBitmapArray& bitmaps, HMODULE library);

// Loads the menu file and, when `choice` is -1, shows the menu at the
// cursor, owned by `owner`; otherwise the remembered item `choice` is taken
// without showing anything. Returns a copy of the chosen item (the caller
// frees it) and sets `choice` to its number, or gives null with -1 for a
// dismissed menu or a number past the items. A file that does not load or
// whose root is not "menu" gives null and leaves `choice` alone.
XMLentity* trackXmlPopupMenu(const char* menuPath, HWND owner, int& choice);

// The invisible modal dialog (template 369) in which the menu is tracked:
// placed off-screen, it posts itself 0x500 and tracks the menu there.
class PopupMenuDlg : public CDialog {
 public:
  enum { IDD = kPopupMenuDialog, WM_BUILD_MENU = 0x500, WM_TOOL_DIALOG = 0x7101 };
  explicit PopupMenuDlg(CWnd* parent);
  ~PopupMenuDlg() override;

  CString menuPath;
  // In: the remembered item number or -1; out: the chosen one or -1.
  int choice = -1;
  // The chosen item's copy, handed over to the caller (null when none).
  XMLentity* takeChosenItem();

 protected:
  void DoDataExchange(CDataExchange*) override {}
  BOOL OnInitDialog() override;
  LRESULT onBuildMenu(WPARAM, LPARAM);
  LRESULT onToolDialog(WPARAM, LPARAM) { return 1; }
  DECLARE_MESSAGE_MAP()

 private:
  XMLentity* chosen_ = nullptr;
};

// Builds the menu file's path (the user's data root, "\MENU\" and the
// name), runs the dialog and carries out the chosen item through the
// function table. `choice` as for trackXmlPopupMenu.
void runPopupMenu(const char* menuFileName, int& choice);

// The item numbers chosen last, per menu file name as given to the
// command (case-sensitive), for the module's lifetime; created on first
// use.
CMap<CString, LPCSTR, int, int>& popupLastChoices();
