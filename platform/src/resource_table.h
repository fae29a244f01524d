// The resources of one module, as read from our resource text (the form is
// described in platform/resources.h).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/afx/templates.h"
#include "platform/win_types.h"

namespace vl::platform {

// A resource name or type: a number, or a text kept upper-cased so that
// lookups ignore case.
struct ResourceKey {
  WORD id = 0;
  std::u16string text;  // empty for a number

  // Whether a name as FindResourceW takes it (a MAKEINTRESOURCE number or a
  // text) is this key.
  bool matches(const char16_t* wanted) const;
};

struct BinaryResource {
  ResourceKey type;
  ResourceKey name;
  std::vector<BYTE> data;
};

struct ResourceTable {
  std::map<UINT, std::u16string> strings;
  // Fixed once parsed: FindResource hands out pointers into it.
  std::vector<BinaryResource> binaries;
  std::map<UINT, DialogTemplate> dialogs;
  std::map<UINT, MenuTemplate> menus;
  std::map<UINT, IconResource> icons;
  std::map<UINT, IconResource> cursors;
  std::map<UINT, IconResource> bitmaps;
};

// A word or a quoted text (escapes resolved) of a resource line.
struct ResourceToken {
  std::u16string text;
  bool quoted = false;
};
bool tokenizeResourceLine(std::u16string_view line, std::vector<ResourceToken>& tokens, std::string& error);
// A number of a resource line: decimal, or hexadecimal after 0x.
bool parseResourceNumber(const ResourceToken& token, long long min, long long max, long long& value);

// The DIALOG, MENU, ICON, CURSOR and BITMAP items (resource_templates.cpp). The reader is
// fed every non-blank, non-comment line; it answers whether it took the line
// (a line inside one of its blocks, or one that starts a block or an icon).
class TemplateReader {
 public:
  bool take(const std::vector<ResourceToken>& tokens, const std::filesystem::path& folder,
            ResourceTable& table, std::string& error, bool& failed);
  // Whether a block is still open at the end of the text.
  bool open() const { return dialog_ != nullptr || !menuStack_.empty(); }

 private:
  bool startDialog(const std::vector<ResourceToken>& tokens, ResourceTable& table, std::string& error);
  bool controlLine(const std::vector<ResourceToken>& tokens, std::string& error);
  bool startMenu(const std::vector<ResourceToken>& tokens, ResourceTable& table, std::string& error);
  bool menuLine(const std::vector<ResourceToken>& tokens, std::string& error);
  // ICON, CURSOR and BITMAP lines (a bitmap needs its file).
  bool pictureLine(const std::vector<ResourceToken>& tokens, const std::filesystem::path& folder,
                   ResourceTable& table, std::string& error);

  DialogTemplate* dialog_ = nullptr;
  std::vector<std::vector<MenuTemplateItem>*> menuStack_;
};

// Reads a file named by a resource line (beside the resource text).
bool readResourceFile(const std::filesystem::path& folder, const std::u16string& name, std::vector<BYTE>& data);

// Parses resource text (UTF-8). Files named by a "file" line are read from
// `folder`. On failure returns false and describes the first bad line in
// `error`.
bool parseResourceText(std::string_view text, const std::filesystem::path& folder,
                       ResourceTable& table, std::string& error);

}  // namespace vl::platform
