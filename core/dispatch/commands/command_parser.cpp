// Parsing the decoded text of the command table into groups and commands.
#include <climits>
#include <cstring>

#include "dispatch/commands/cmd_stack.h"
#include "text/text_conversion.h"
#include "platform/codepage.h"

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Reads one field from `pos` up to the next ":" or the end of the line,
// trimmed, and steps over that ":". False when the field is longer than
// `maxChars` (counted before trimming).
bool readField(const std::u16string& line, std::size_t& pos, std::size_t maxChars,
               std::u16string& field, bool* colonFollowed = nullptr) {
  std::size_t end = line.find(u':', pos);
  if (end == std::u16string::npos) end = line.size();
  if (end - pos > maxChars) return false;
  field.assign(line, pos, end - pos);
  trimBlanks(field);
  pos = end;
  bool colon = pos < line.size();
  if (colon) ++pos;
  if (colonFollowed) *colonFollowed = colon;
  return true;
}

// The group line: module, second module, folder, at most one ":" after the
// folder and nothing else.
bool parseGroupLine(const std::u16string& line, std::size_t pos, cmdStack::cmdGroup& group) {
  if (!readField(line, pos, kModuleUnits - 1, group.module) ||
      !readField(line, pos, kModuleUnits - 1, group.secondModule) ||
      !readField(line, pos, kFolderUnits - 1, group.folder))
    return false;
  std::u16string rest(line, pos);
  trimBlanks(rest);
  return rest.empty();
}

// One argument from `pos` up to the next ":" that no backslash takes, with
// the escapes resolved, trimmed and converted to code page 1250.
bool readArgument(const std::u16string& line, std::size_t& pos, cmdStack::argumentSlot& slot) {
  std::u16string argument;
  while (pos < line.size() && line[pos] != u':') {
    char16_t c = line[pos++];
    if (c == u'\\') {
      if (pos == line.size()) return false;  // nothing left to take literally
      c = line[pos++];
      if (c == u'n') c = u'\n';
      else if (c == u't') c = u'\t';
    }
    argument += c;
  }
  if (pos < line.size()) ++pos;  // the ":" after it
  trimBlanks(argument);
  std::vector<char> narrow(7 * (argument.size() + 1));
  wideToNarrow(static_cast<int>(argument.size() + 1), argument.c_str(), narrow.data(), CP_1250);
  std::size_t length = std::strlen(narrow.data());
  if (length >= slot.size()) return false;
  std::memcpy(slot.data(), narrow.data(), length + 1);
  return true;
}

// A command line from its first ":" on: five fields, then the arguments.
bool parseCommandLine(const std::u16string& line, std::size_t pos, cmdStack::cmdEntry& command) {
  ++pos;  // the leading ":"
  const std::size_t width = kCommandFieldUnits - 1;
  bool colonAfterFifth = false;
  if (!readField(line, pos, width, command.localName) ||
      !readField(line, pos, width, command.globalName) ||
      !readField(line, pos, width, command.commandGroup) ||
      !readField(line, pos, width, command.exportName) ||
      !readField(line, pos, width, command.reserved, &colonAfterFifth))
    return false;
  if (!colonAfterFifth) return true;
  while (pos < line.size()) {
    command.arguments.emplace_back();
    if (!readArgument(line, pos, command.arguments.back())) return false;
  }
  return true;
}

// Copies the line at `p` into `line` and returns the start of the next one.
// Null when the line is longer than a line may be.
const WCHAR* takeLine(const WCHAR* p, std::u16string& line) {
  const WCHAR* end = p;
  while (*end && *end != u'\r' && *end != u'\n') ++end;
  if (static_cast<std::size_t>(end - p) >= kLineUnits) return nullptr;
  line.assign(p, end);
  if (*end == u'\r') ++end;
  if (*end == u'\n') ++end;
  return end;
}

}  // namespace

void trimBlanks(std::u16string& text) {
  std::size_t begin = 0;
  while (begin < text.size() && isBlank(text[begin])) ++begin;
  std::size_t end = text.size();
  while (end > begin && isBlank(text[end - 1])) --end;
  text.erase(end);
  text.erase(0, begin);
}

bool cmdStack::parseGroup(const WCHAR*& cursor, int& counter, cmdGroup& group) {
  group.hModule = nullptr;
  group.hSecond = nullptr;
  if (!cursor) return false;
  const WCHAR* nextGroup = nullptr;
  bool haveGroupLine = false;
  std::u16string line;
  for (const WCHAR* p = cursor; *p;) {
    const WCHAR* lineStart = p;
    p = takeLine(p, line);
    if (!p) return false;  // cursor unchanged: the text is invalid
    std::size_t pos = 0;
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    if (pos == line.size() || line[pos] == u';') continue;
    if (!haveGroupLine) {
      if (!parseGroupLine(line, pos, group)) return false;
      haveGroupLine = true;
      continue;
    }
    if (line[pos] != u':') {
      nextGroup = lineStart;
      break;
    }
    cmdEntry command;
    if (!parseCommandLine(line, pos, command)) return false;
    command.key = counter++;
    command.function = nullptr;
    group.commands.push_back(std::move(command));
  }
  cursor = nextGroup;
  return haveGroupLine;
}

bool cmdStack::parseText(const BYTE* text, std::size_t length) {
  groups_.clear();
  if (length >= static_cast<std::size_t>(INT_MAX)) return false;
  std::vector<char> narrow(length + 1, '\0');
  if (length) std::memcpy(narrow.data(), text, length);
  std::vector<WCHAR> wide(length + 1, u'\0');
  narrowToWide(static_cast<int>(length + 1), wide.data(), narrow.data(), CP_1250);

  const WCHAR* cursor = wide.data();
  int counter = 0;
  for (;;) {
    groups_.emplace_back();
    if (parseGroup(cursor, counter, groups_.back())) continue;
    if (!cursor || !*cursor) {
      groups_.pop_back();  // nothing was read into it
      return true;
    }
    groups_.clear();
    return false;
  }
}
