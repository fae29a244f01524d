// Dialog templates, menus and icons in our resource text, and their look-up.
#include <mutex>

#include "module_registry.h"
#include "platform/afx/templates.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "resource_table.h"

namespace vl::platform {

namespace {

using Tokens = std::vector<ResourceToken>;

bool isWord(const ResourceToken& token, std::u16string_view word) { return !token.quoted && token.text == word; }

struct KindName {
  std::u16string_view name;
  ControlKind kind;
};
constexpr KindName kKindNames[] = {
    {u"BUTTON", ControlKind::button},       {u"CHECKBOX", ControlKind::checkBox},
    {u"AUTO3STATE", ControlKind::threeState}, {u"RADIO", ControlKind::radio},
    {u"GROUPBOX", ControlKind::groupBox},   {u"EDIT", ControlKind::edit},
    {u"STATIC", ControlKind::staticText},   {u"COMBOBOX", ControlKind::comboBox},
    {u"LISTBOX", ControlKind::listBox},     {u"CHECKLISTBOX", ControlKind::checkListBox},
    {u"LISTVIEW", ControlKind::listView},   {u"TREEVIEW", ControlKind::treeView},
    {u"TAB", ControlKind::tab},             {u"SLIDER", ControlKind::slider},
    {u"SPIN", ControlKind::spin},           {u"PROGRESS", ControlKind::progress},
    {u"CUSTOM", ControlKind::custom},
};

// Reads `at x y w h` and `style n` style options from tokens[first...];
// flags (default, hidden, ...) go through `flag`.
template <typename Flag>
bool readOptions(const Tokens& tokens, std::size_t first, TemplateRect& rect, DWORD* style, DWORD* exStyle,
                 Flag flag, std::string& error) {
  for (std::size_t i = first; i < tokens.size(); ++i) {
    const ResourceToken& option = tokens[i];
    long long value = 0;
    if (isWord(option, u"at")) {
      int* fields[] = {&rect.x, &rect.y, &rect.width, &rect.height};
      for (int* field : fields) {
        if (++i >= tokens.size() || !parseResourceNumber(tokens[i], -32768, 32767, value)) {
          error = "expected at <x> <y> <width> <height>";
          return false;
        }
        *field = int(value);
      }
    } else if ((isWord(option, u"style") && style) || (isWord(option, u"exstyle") && exStyle)) {
      if (++i >= tokens.size() || !parseResourceNumber(tokens[i], 0, 0xFFFFFFFFll, value)) {
        error = "expected a style number";
        return false;
      }
      *(option.text == u"style" ? style : exStyle) = DWORD(value);
    } else if (option.quoted || !flag(option.text)) {
      error = "unknown option";
      return false;
    }
  }
  return true;
}

}  // namespace

bool controlKindFromName(std::u16string_view name, ControlKind& kind) {
  for (const KindName& entry : kKindNames)
    if (entry.name == name) {
      kind = entry.kind;
      return true;
    }
  return false;
}

bool TemplateReader::take(const Tokens& tokens, const std::filesystem::path& folder, ResourceTable& table,
                          std::string& error, bool& failed) {
  if (dialog_) {
    failed = !controlLine(tokens, error);
    return true;
  }
  if (!menuStack_.empty()) {
    failed = !menuLine(tokens, error);
    return true;
  }
  const ResourceToken& keyword = tokens[0];
  if (isWord(keyword, u"DIALOG")) failed = !startDialog(tokens, table, error);
  else if (isWord(keyword, u"MENU")) failed = !startMenu(tokens, table, error);
  else if (isWord(keyword, u"ICON") || isWord(keyword, u"CURSOR") || isWord(keyword, u"BITMAP"))
    failed = !pictureLine(tokens, folder, table, error);
  else return false;
  return true;
}

bool TemplateReader::startDialog(const Tokens& tokens, ResourceTable& table, std::string& error) {
  long long id = 0;
  if (tokens.size() < 3 || !parseResourceNumber(tokens[1], 1, 0xFFFF, id) || !tokens[2].quoted) {
    error = "expected DIALOG <number> \"<caption>\"";
    return false;
  }
  DialogTemplate dialog;
  dialog.id = WORD(id);
  dialog.caption = tokens[2].text;
  if (!readOptions(tokens, 3, dialog.rect, &dialog.style, nullptr, [](const std::u16string&) { return false; },
                   error))
    return false;
  auto [where, added] = table.dialogs.emplace(UINT(id), std::move(dialog));
  if (!added) {
    error = "dialog defined twice";
    return false;
  }
  dialog_ = &where->second;
  return true;
}

bool TemplateReader::controlLine(const Tokens& tokens, std::string& error) {
  if (isWord(tokens[0], u"end") && tokens.size() == 1) {
    dialog_ = nullptr;
    return true;
  }
  ControlTemplate control;
  long long id = 0;
  if (tokens[0].quoted || !controlKindFromName(tokens[0].text, control.kind)) {
    error = "unknown control kind";
    return false;
  }
  if (tokens.size() < 3 || !parseResourceNumber(tokens[1], -1, 0xFFFF, id) || !tokens[2].quoted) {
    error = "expected <kind> <id> \"<text>\"";
    return false;
  }
  control.id = int(id);
  control.text = tokens[2].text;
  auto flag = [&control](const std::u16string& word) {
    if (word == u"default") control.isDefault = true;
    else if (word == u"hidden") control.hidden = true;
    else if (word == u"disabled") control.disabled = true;
    else return false;
    return true;
  };
  if (!readOptions(tokens, 3, control.rect, &control.style, &control.exStyle, flag, error)) return false;
  if (control.id != -1)
    for (const ControlTemplate& other : dialog_->controls)
      if (other.id == control.id) {
        error = "control id used twice";
        return false;
      }
  dialog_->controls.push_back(std::move(control));
  return true;
}

bool TemplateReader::startMenu(const Tokens& tokens, ResourceTable& table, std::string& error) {
  long long id = 0;
  if (tokens.size() != 2 || !parseResourceNumber(tokens[1], 1, 0xFFFF, id)) {
    error = "expected MENU <number>";
    return false;
  }
  MenuTemplate menu;
  menu.id = WORD(id);
  auto [where, added] = table.menus.emplace(UINT(id), std::move(menu));
  if (!added) {
    error = "menu defined twice";
    return false;
  }
  menuStack_.push_back(&where->second.items);
  return true;
}

bool TemplateReader::menuLine(const Tokens& tokens, std::string& error) {
  std::vector<MenuTemplateItem>& items = *menuStack_.back();
  if (isWord(tokens[0], u"end") && tokens.size() == 1) {
    menuStack_.pop_back();
    return true;
  }
  MenuTemplateItem item;
  if (isWord(tokens[0], u"SEPARATOR") && tokens.size() == 1) {
    item.separator = true;
    items.push_back(std::move(item));
    return true;
  }
  std::size_t options = 0;
  if (isWord(tokens[0], u"POPUP") && tokens.size() >= 2 && tokens[1].quoted) {
    item.popup = true;
    item.text = tokens[1].text;
    options = 2;
  } else if (isWord(tokens[0], u"ITEM") && tokens.size() >= 3 && tokens[2].quoted) {
    long long id = 0;
    if (!parseResourceNumber(tokens[1], 1, 0xFFFF, id)) {
      error = "menu item number must be 1 to 65535";
      return false;
    }
    item.id = UINT(id);
    item.text = tokens[2].text;
    options = 3;
  } else {
    error = "expected ITEM <number> \"<text>\", POPUP \"<text>\", SEPARATOR or end";
    return false;
  }
  for (std::size_t i = options; i < tokens.size(); ++i) {
    if (isWord(tokens[i], u"checked")) item.checked = true;
    else if (isWord(tokens[i], u"grayed") || isWord(tokens[i], u"disabled")) item.grayed = true;
    else {
      error = "unknown menu item option";
      return false;
    }
  }
  items.push_back(std::move(item));
  // The items vectors above this one stay put: only the innermost grows.
  if (items.back().popup) menuStack_.push_back(&items.back().items);
  return true;
}

bool TemplateReader::pictureLine(const Tokens& tokens, const std::filesystem::path& folder, ResourceTable& table,
                                 std::string& error) {
  std::string kind = vl::text::narrow(tokens[0].text);
  bool bitmap = kind == "BITMAP";
  long long id = 0;
  bool withFile = tokens.size() == 4 && isWord(tokens[2], u"file");
  if ((tokens.size() != 2 && !withFile) || (bitmap && !withFile) || !parseResourceNumber(tokens[1], 1, 0xFFFF, id)) {
    error = bitmap ? "expected BITMAP <number> file <file name>" : "expected " + kind + " <number> [file <file name>]";
    return false;
  }
  IconResource picture;
  picture.id = WORD(id);
  if (withFile && !readResourceFile(folder, tokens[3].text, picture.data)) {
    error = "cannot read the " + kind + " file";
    return false;
  }
  auto& map = bitmap ? table.bitmaps : kind == "CURSOR" ? table.cursors : table.icons;
  if (!map.emplace(UINT(id), std::move(picture)).second) {
    error = kind + " defined twice";
    return false;
  }
  return true;
}

namespace {

template <typename Map, typename Out>
bool copyTemplate(HMODULE module, UINT id, Map ResourceTable::*which, Out* out) {
  std::lock_guard lock(loaderLock());
  ModuleRecord* record = findModule(module);
  if (!record) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  if (!record->resources) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return false;
  }
  const Map& map = (*record->resources).*which;
  auto found = map.find(id);
  if (found == map.end()) {
    SetLastError(map.empty() ? ERROR_RESOURCE_TYPE_NOT_FOUND : ERROR_RESOURCE_NAME_NOT_FOUND);
    return false;
  }
  if (out) *out = found->second;
  return true;
}

}  // namespace

bool loadDialogTemplate(HMODULE module, UINT id, DialogTemplate& out) {
  return copyTemplate(module, id, &ResourceTable::dialogs, &out);
}

bool loadMenuTemplate(HMODULE module, UINT id, MenuTemplate& out) {
  return copyTemplate(module, id, &ResourceTable::menus, &out);
}

bool hasIconResource(HMODULE module, UINT id) {
  return copyTemplate(module, id, &ResourceTable::icons, static_cast<IconResource*>(nullptr));
}

bool hasCursorResource(HMODULE module, UINT id) {
  return copyTemplate(module, id, &ResourceTable::cursors, static_cast<IconResource*>(nullptr));
}

bool loadBitmapResource(HMODULE module, UINT id, std::vector<BYTE>& data) {
  IconResource picture;
  if (!copyTemplate(module, id, &ResourceTable::bitmaps, &picture)) return false;
  data = std::move(picture.data);
  return true;
}

}  // namespace vl::platform
