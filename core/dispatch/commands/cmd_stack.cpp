// The command table's key source and its count check.
#include "dispatch/commands/cmd_stack.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "dispatch/commands/file_bytes.h"
#include "platform/resources.h"
#include "platform/ui.h"

cmdStack::cmdStack(HMODULE keyModule) : keyModule_(keyModule) {}

std::size_t cmdStack::commandCount() const {
  std::size_t count = 0;
  for (const auto& group : groups_) count += group.commands.size();
  return count;
}

bool cmdStack::keyBytes(std::vector<BYTE>& bytes) const {
  bytes.clear();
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
