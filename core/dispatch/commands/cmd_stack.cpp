// The command table's key source and its count check.
#include "dispatch/commands/cmd_stack.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "dispatch/commands/file_bytes.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "platform/ui.h"

cmdStack::cmdStack(HMODULE keyModule, std::u16string keyFile)
    : keyModule_(keyModule), keyFile_(std::move(keyFile)) {}

std::size_t cmdStack::commandCount() const {
  std::size_t count = 0;
  for (const auto& group : groups_) count += group.commands.size();
  return count;
}

bool cmdStack::keyBytes(std::vector<BYTE>& bytes) const {
  bytes.clear();
  if (!keyFile_.empty()) return readWholeFile(keyFile_.c_str(), bytes);
  HRSRC resource = FindResourceW(keyModule_, u"RSA_KEY", u"BINARY");
  if (!resource) return false;
  HGLOBAL data = LoadResource(keyModule_, resource);
  auto* begin = static_cast<const BYTE*>(data ? LockResource(data) : nullptr);
  if (!begin) return false;
  bytes.assign(begin, begin + SizeofResource(keyModule_, resource));
  return true;
}

void cmdStack::warnCommandCount(std::size_t count) {
  if (count <= kCommandCountWarning) return;
  char text[64];
  std::snprintf(text, sizeof text, "command count %zu", count);
  std::u16string wide(text, text + std::strlen(text));
  MessageBoxW(nullptr, wide.c_str(), u"command count too close to limit.", MB_ICONINFORMATION);
}

std::u16string commandKeyFileSetting(const WCHAR* configFile) {
  if (!configFile) return {};
  WCHAR value[kFolderUnits] = {};
  GetPrivateProfileStringW(u"SETTINGS", kKeyFileSetting, u"", value, kFolderUnits, configFile);
  std::u16string path = value;
  if (path.empty() || path == u"$EMPTY$") return {};
  bool absolute = path[0] == u'\\' || path[0] == u'/' || (path.size() >= 2 && path[1] == u':');
  if (absolute) return path;
  std::u16string folder = configFile;
  std::size_t cut = folder.find_last_of(u"\\/");
  folder.erase(cut == std::u16string::npos ? 0 : cut + 1);
  return folder + path;
}
