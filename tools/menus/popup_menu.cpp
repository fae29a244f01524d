#include "menus/popup_menu.h"

#include <cstring>
#include <memory>
#include <string>

#include "platform/afx/input_state.h"
#include "platform/gdi.h"
#include "platform/modules.h"
#include "shared/xml/xml_file.h"
#include "shared/xml/xml_text.h"
#include "table/export2d.h"
#include "table/find_export2d.h"
#include "table/export2d_calls.h"

namespace {

// Menu files whose polylines go on a layer made current for good.
const char* const kPipeMenus[] = {"KVZ-Z-PIPE.xml", "KVZ-E-PIPE.xml", "KVZ-V-PIPE.xml", "KVZ-T-PIPE.xml"};

bool isPipeMenu(const char* menuFileName) {
  for (const char* name : kPipeMenus)
    if (xmlNameEquals(menuFileName, name)) return true;
  return false;
}

using lastChoices = CMap<CString, LPCSTR, int, int>;

std::unique_ptr<lastChoices>& lastChoicesHolder() {
  static std::unique_ptr<lastChoices> held;
  return held;
}

}  // namespace

HMODULE xmlPopupPictureLibrary(const char* menuPath, const char* name) {
  if (!menuPath || !name || !*name || std::strpbrk(name, "\\/:") || std::strstr(name, "..")) return nullptr;
  std::string path = menuPath;
  std::size_t folder = path.find_last_of("\\/");
  path = folder == std::string::npos ? std::string(name) : path.substr(0, folder + 1) + name;
  return LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

HMENU buildXmlPopupMenu(XMLentity* first, popupItemArray& items, popupBitmapArray& bitmaps, HMODULE library) {
  HMENU menu = CreatePopupMenu();
  for (XMLentity* node = first; node; node = node->next) {
    INT_PTR index = items.Add(node);
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.wID = UINT(index) + kPopupFirstCommand;
    if (xmlFindAttribute(node, "separator")) {
      info.fMask = MIIM_ID | MIIM_FTYPE;
      info.fType = MFT_SEPARATOR;
    } else {
      info.fMask = MIIM_ID | MIIM_TYPE;
      info.fType = MFT_STRING;
      const char* name = xmlAttributeValue(node, "name");
      info.dwTypeData = const_cast<char*>(name ? name : "");
      const char* image = xmlAttributeValue(node, "image");
      if (image && library) {
        if (HBITMAP bitmap = LoadBitmapA(library, image)) {
          bitmaps.Add(bitmap);
          info.fMask |= MIIM_CHECKMARKS;
          info.hbmpChecked = info.hbmpUnchecked = bitmap;
        }
      }
      if (node->child) {
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = buildXmlPopupMenu(node->child, items, bitmaps, library);
      }
    }
    InsertMenuItemA(menu, UINT(GetMenuItemCount(menu)), TRUE, &info);
  }
  return menu;
}

XMLentity* trackXmlPopupMenu(const char* menuPath, HWND owner, int& choice) {
  xmlPtr doc(xmlLoad(menuPath, 1250));
  XMLentity* root = xmlNext(doc.get());
  if (!root || !root->name || std::strcmp(root->name, "menu") != 0) return nullptr;

  HMODULE library = xmlPopupPictureLibrary(menuPath, xmlAttributeValue(root, "imageDLL"));
  popupItemArray items;
  popupBitmapArray bitmaps;
  HMENU menu = buildXmlPopupMenu(root->child, items, bitmaps, library);
  if (choice == -1) {
    POINT at{};
    GetCursorPos(&at);
    choice = int(TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, owner, nullptr)) - int(kPopupFirstCommand);
  }
  XMLentity* chosen = nullptr;
  if (choice < 0 || choice >= items.GetSize()) choice = -1;
  else chosen = xmlCloneWithNewIds(items[choice]);

  DestroyMenu(menu);
  for (HBITMAP bitmap : bitmaps) DeleteObject(bitmap);
  doc.reset();
  if (library) FreeLibrary(library);
  return chosen;
}

BEGIN_MESSAGE_MAP(PopupMenuDlg, CDialog)
  ON_MESSAGE(PopupMenuDlg::WM_BUILD_MENU, &PopupMenuDlg::onBuildMenu)
  ON_MESSAGE(PopupMenuDlg::WM_TOOL_DIALOG, &PopupMenuDlg::onToolDialog)
END_MESSAGE_MAP()

PopupMenuDlg::PopupMenuDlg(CWnd* parent) : CDialog(IDD, parent) {}

PopupMenuDlg::~PopupMenuDlg() { xmlDelete(chosen_); }

XMLentity* PopupMenuDlg::takeChosenItem() {
  XMLentity* chosen = chosen_;
  chosen_ = nullptr;
  return chosen;
}

BOOL PopupMenuDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Never seen: the menu is all the user meets.
  SetWindowPos(nullptr, -10000, -10000, 0, 0, SWP_NOZORDER);
  PostMessage(WM_BUILD_MENU);
  return TRUE;
}

LRESULT PopupMenuDlg::onBuildMenu(WPARAM, LPARAM) {
  xmlDelete(chosen_);
  chosen_ = trackXmlPopupMenu(menuPath.GetString(), m_hWnd, choice);
  EndDialog(IDOK);
  return 0;
}

void runPopupMenu(const char* menuFileName, int& choice) {
  Export2D* table = findExport2D();
  PopupMenuDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)));

  char root[1024] = "";
  if (table && table->GetProfilePath) table->GetProfilePath(0, root, sizeof root);
  std::size_t length = std::strlen(root);
  while (length > 0 && (root[length - 1] == '\\' || root[length - 1] == '/')) root[--length] = 0;
  dialog.menuPath = root;
  dialog.menuPath += "\\MENU\\";
  dialog.menuPath += menuFileName;
  dialog.choice = choice;
  dialog.DoModal();
  choice = dialog.choice;
  xmlPtr item(dialog.takeChosenItem());
  if (!item) return;

  const char* command = xmlAttributeValue(item.get(), "COMMAND");
  const char* layer = xmlAttributeValue(item.get(), "LAYER");
  if (!command || !table) return;
  const char* host = nullptr;
  if (xmlNameEquals(command, "PLINE_LAYER")) {
    if (isPipeMenu(menuFileName)) {
      if (table->CreateLayersByKeys) table->CreateLayersByKeys(1, &layer);
      if (table->SetCurrentLayer) table->SetCurrentLayer(layer);
    } else if (table->SetNextCommandLayer) {
      table->SetNextCommandLayer(layer, nullptr);
    }
    host = "_PLINE";
  } else if (xmlNameEquals(command, "LINE_LAYER")) {
    if (table->SetNextCommandLayer) table->SetNextCommandLayer(layer, nullptr);
    host = "_LINE";
  } else if (xmlNameEquals(command, "RECTANG_LAYER")) {
    if (table->SetNextCommandLayer) table->SetNextCommandLayer(layer, nullptr);
    host = "_RECTANGLE";
  }
  if (host && table->ExecCommandInteractive) table->ExecCommandInteractive(host);
}

CMap<CString, LPCSTR, int, int>& popupLastChoices() {
  std::unique_ptr<lastChoices>& held = lastChoicesHolder();
  if (!held) {
    held = std::make_unique<lastChoices>(10);
    held->InitHashTable(17);
  }
  return *held;
}
