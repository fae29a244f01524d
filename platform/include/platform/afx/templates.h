// Dialog templates, menus and icons of resource modules.
//
// They live in the module's resource text (platform/resources.h) beside its
// strings:
//
//   DIALOG 360 "Délka" at 0 0 180 90 style 0x80C80000
//     STATIC -1 "Délka:" at 7 7 60 8
//     EDIT 1001 "" at 70 7 100 12 style 0x0080
//     CHECKBOX 1002 "Opakovat"
//     COMBOBOX 1003 "" style 0x0002
//     BUTTON 1 "OK" default
//     BUTTON 2 "Storno"
//   end
//
//   MENU 200
//     POPUP "Vrstvy"
//       ITEM 1101 "Zapnout"
//       SEPARATOR
//       ITEM 1102 "Vypnout" grayed
//     end
//   end
//
//   ICON 128                  (an icon without picture data; headless)
//   ICON 129 file vlicon.ico  (with the bytes of a file beside the text)
//   CURSOR 181                (a cursor, likewise; nothing draws it)
//   BITMAP 300 file pan.bmp   (a bitmap: a BMP file beside the text)
//
// A DIALOG line gives the template id (1 to 65535) and its caption, a
// control line its kind, its id (0 to 65535, or -1 for IDC_STATIC, which may
// repeat) and its text. Options, in any order after the text: `at x y w h`
// (dialog units), `style <number>`, `exstyle <number>`, `default` (the
// default push button), `hidden`, `disabled`. Numbers are decimal or 0x
// hexadecimal. Control kinds:
//   BUTTON CHECKBOX AUTO3STATE RADIO GROUPBOX EDIT STATIC COMBOBOX LISTBOX
//   CHECKLISTBOX LISTVIEW TREEVIEW TAB SLIDER SPIN PROGRESS CUSTOM
// Menu items take `checked`, `grayed` (also `disabled`); a POPUP holds items
// until its "end". Template ids, control ids and menu ids are the numbers
// the product names.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace vl::platform {

enum class ControlKind {
  button,
  checkBox,
  threeState,
  radio,
  groupBox,
  edit,
  staticText,
  comboBox,
  listBox,
  checkListBox,
  listView,
  treeView,
  tab,
  slider,
  spin,
  progress,
  custom,
};

struct TemplateRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct ControlTemplate {
  ControlKind kind = ControlKind::custom;
  int id = -1;
  std::u16string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  TemplateRect rect;
  bool isDefault = false;
  bool hidden = false;
  bool disabled = false;
};

struct DialogTemplate {
  WORD id = 0;
  std::u16string caption;
  DWORD style = 0;
  TemplateRect rect;
  std::vector<ControlTemplate> controls;
};

struct MenuTemplateItem {
  UINT id = 0;  // 0 for a popup or a separator
  std::u16string text;
  bool separator = false;
  bool popup = false;
  bool checked = false;
  bool grayed = false;
  std::vector<MenuTemplateItem> items;  // a popup's items
};

struct MenuTemplate {
  WORD id = 0;
  std::vector<MenuTemplateItem> items;
};

struct IconResource {
  WORD id = 0;
  std::vector<BYTE> data;
};

// Copies of a module's templates; false when the module is not loaded, has
// no resources or has no such template (the last error says which, as for
// FindResource).
bool loadDialogTemplate(HMODULE module, UINT id, DialogTemplate& out);
bool loadMenuTemplate(HMODULE module, UINT id, MenuTemplate& out);
bool hasIconResource(HMODULE module, UINT id);
bool hasCursorResource(HMODULE module, UINT id);
// The bytes of a BITMAP resource (a BMP file).
bool loadBitmapResource(HMODULE module, UINT id, std::vector<BYTE>& data);

// The kind named by a control line's first word; false for an unknown word.
bool controlKindFromName(std::u16string_view name, ControlKind& kind);

}  // namespace vl::platform
