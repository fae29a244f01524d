// The scripted dialog driver, the dialog log and the script form of answers.
#include "platform/afx/dialog_driver.h"

#include <algorithm>

#include "../resource_table.h"
#include "platform/afx/dialog.h"
#include "platform/afx/messages.h"
#include "platform/text.h"

namespace vl::afx {

namespace {

std::mutex& logLock() {
  static std::mutex lock;
  return lock;
}
std::vector<DialogRecord>& logRecords() {
  static std::vector<DialogRecord> records;
  return records;
}
DialogDriver*& installed() {
  static DialogDriver* driver = nullptr;
  return driver;
}

}  // namespace

bool ScriptedDriver::answerFor(UINT dialogId, CWnd&, DialogAnswer& answer) {
  std::lock_guard lock(mutex_);
  auto found = answers_.find(dialogId);
  if (found == answers_.end() || found->second.empty()) return false;
  answer = std::move(found->second.front());
  found->second.pop_front();
  return true;
}

void ScriptedDriver::queue(UINT dialogId, DialogAnswer answer) {
  std::lock_guard lock(mutex_);
  answers_[dialogId].push_back(std::move(answer));
}

std::size_t ScriptedDriver::pending(UINT dialogId) const {
  std::lock_guard lock(mutex_);
  auto found = answers_.find(dialogId);
  return found == answers_.end() ? 0 : found->second.size();
}

bool ScriptedDriver::chooseMenuItem(UINT& id) {
  std::lock_guard lock(mutex_);
  if (menuChoices_.empty()) return false;
  id = menuChoices_.front().first;
  lastOrigin_ = std::move(menuChoices_.front().second);
  menuChoices_.pop_front();
  return id != 0;
}

bool ScriptedDriver::chooseFile(bool, std::u16string& path) {
  std::lock_guard lock(mutex_);
  if (fileChoices_.empty()) return false;
  path = std::move(fileChoices_.front().first);
  lastOrigin_ = std::move(fileChoices_.front().second);
  fileChoices_.pop_front();
  return !path.empty();
}

std::string ScriptedDriver::lastChoiceOrigin() const {
  std::lock_guard lock(mutex_);
  return lastOrigin_;
}

void ScriptedDriver::queueMenuChoice(UINT id, std::string origin) {
  std::lock_guard lock(mutex_);
  menuChoices_.emplace_back(id, std::move(origin));
}

void ScriptedDriver::queueFileChoice(std::u16string path, std::string origin) {
  std::lock_guard lock(mutex_);
  fileChoices_.emplace_back(std::move(path), std::move(origin));
}

std::size_t ScriptedDriver::pendingMenuChoices() const {
  std::lock_guard lock(mutex_);
  return menuChoices_.size();
}

std::size_t ScriptedDriver::pendingFileChoices() const {
  std::lock_guard lock(mutex_);
  return fileChoices_.size();
}

void ScriptedDriver::clear() {
  std::lock_guard lock(mutex_);
  answers_.clear();
  menuChoices_.clear();
  fileChoices_.clear();
  lastOrigin_.clear();
}

ScriptedDriver& scriptedDriver() {
  static ScriptedDriver driver;
  return driver;
}

DialogDriver& dialogDriver() { return installed() ? *installed() : scriptedDriver(); }
void setDialogDriver(DialogDriver* driver) { installed() = driver; }

std::vector<DialogRecord> dialogLog() {
  std::lock_guard lock(logLock());
  return logRecords();
}

void clearDialogLog() {
  std::lock_guard lock(logLock());
  logRecords().clear();
}

namespace {
std::mutex& sinkLock() {
  static std::mutex lock;
  return lock;
}
std::function<void(const DialogEvent&)>& sinkFunction() {
  static std::function<void(const DialogEvent&)> sink;
  return sink;
}
void tellSink(const DialogEvent& event) {
  std::function<void(const DialogEvent&)> sink;
  {
    std::lock_guard lock(sinkLock());
    sink = sinkFunction();
  }
  if (sink) sink(event);
}
}  // namespace

void recordDialog(DialogRecord record) {
  for (const std::string& error : record.errors) tellSink(DialogEvent{record.id, record.caption, error, true});
  for (const std::string& note : record.notes) tellSink(DialogEvent{record.id, record.caption, note, false});
  std::lock_guard lock(logLock());
  logRecords().push_back(std::move(record));
}

void setDialogEventSink(std::function<void(const DialogEvent&)> sink) {
  std::lock_guard lock(sinkLock());
  sinkFunction() = std::move(sink);
}

void dialogNote(CWnd& dialog, std::string text) {
  UINT id = UINT(dialog.GetDlgCtrlID());
  if (auto* own = dynamic_cast<CDialog*>(&dialog)) id = own->templateId();
  tellSink(DialogEvent{id, dialog.windowTextW(), std::move(text), false});
}

namespace {

using platform::ResourceToken;

// Splits at the semicolons outside quoted texts.
std::vector<std::u16string_view> splitActions(std::u16string_view line) {
  std::vector<std::u16string_view> parts;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char16_t c = line[i];
    if (quoted && c == u'\\') {
      ++i;
    } else if (c == u'"') {
      quoted = !quoted;
    } else if (c == u';' && !quoted) {
      parts.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(line.substr(start));
  return parts;
}

bool number(const ResourceToken& token, int& value) {
  long long parsed = 0;
  if (!platform::parseResourceNumber(token, -2147483647LL, 2147483647LL, parsed)) return false;
  value = int(parsed);
  return true;
}

// "#<n>" an index.
bool indexOf(const ResourceToken& token, int& index) {
  if (token.quoted || token.text.size() < 2 || token.text[0] != u'#') return false;
  ResourceToken digits{token.text.substr(1), false};
  return number(digits, index) && index >= 0;
}

bool checkState(const ResourceToken& token, int& state) {
  if (token.text == u"on") state = BST_CHECKED;
  else if (token.text == u"off") state = BST_UNCHECKED;
  else if (token.text == u"mixed") state = BST_INDETERMINATE;
  else return number(token, state) && state >= 0 && state <= 2;
  return true;
}

bool keyOf(const ResourceToken& token, int& key) {
  struct Named {
    std::u16string_view name;
    UINT key;
  };
  static const Named names[] = {{u"enter", VK_RETURN}, {u"escape", VK_ESCAPE}, {u"delete", VK_DELETE},
                                {u"insert", VK_INSERT}, {u"tab", VK_TAB},      {u"space", VK_SPACE},
                                {u"up", VK_UP},         {u"down", VK_DOWN},    {u"f1", VK_F1},
                                {u"f2", VK_F2}};
  for (const Named& named : names)
    if (!token.quoted && token.text == named.name) {
      key = int(named.key);
      return true;
    }
  return number(token, key) && key > 0 && key < 256;
}

bool parseAction(const std::vector<ResourceToken>& tokens, DialogAction& action, std::string& error) {
  const std::u16string& verb = tokens[0].text;
  auto expect = [&](std::size_t count, const char* form) {
    if (tokens.size() == count) return true;
    error = std::string("expected ") + form;
    return false;
  };
  auto bad = [&](const char* form) {
    error = std::string("expected ") + form;
    return false;
  };
  auto control = [&](const char* form) {
    if (tokens.size() >= 2 && number(tokens[1], action.control)) return true;
    error = std::string("expected ") + form;
    return false;
  };
  if (tokens[0].quoted) {
    error = "an action starts with its name";
    return false;
  }
  if (verb == u"ok" || verb == u"cancel") {
    action.kind = ActionKind::click;
    action.control = verb == u"ok" ? IDOK : IDCANCEL;
    return expect(1, "ok or cancel alone");
  }
  if (verb == u"close") {
    action.kind = ActionKind::close;
    return expect(1, "close alone");
  }
  if (verb == u"set") {
    action.kind = ActionKind::setText;
    if (!control("set <id> \"<text>\"") || !expect(3, "set <id> \"<text>\"")) return false;
    if (!tokens[2].quoted) return bad("set <id> \"<text>\"");
    action.text = tokens[2].text;
    return true;
  }
  if (verb == u"press" || verb == u"click") {
    action.kind = ActionKind::click;
    return control("press <id>") && expect(2, "press <id>");
  }
  if (verb == u"check") {
    action.kind = ActionKind::check;
    if (!control("check <id> [#<entry>] [on|off|mixed]")) return false;
    std::size_t next = 2;
    if (tokens.size() > next && indexOf(tokens[next], action.item)) ++next;
    action.value = BST_CHECKED;
    if (tokens.size() > next) {
      if (!checkState(tokens[next], action.value)) return bad("check <id> [#<entry>] [on|off|mixed]");
      ++next;
    }
    return expect(next, "check <id> [#<entry>] [on|off|mixed]");
  }
  if (verb == u"select" || verb == u"dblclick") {
    action.kind = verb == u"select" ? ActionKind::select : ActionKind::doubleClick;
    const char* form = "select <id> #<index> | \"<text>\" | path <i/j/...>";
    if (!control(form)) return false;
    if (tokens.size() == 3 && indexOf(tokens[2], action.value)) return true;
    if (tokens.size() == 3 && tokens[2].quoted && verb == u"select") {
      action.kind = ActionKind::selectText;
      action.text = tokens[2].text;
      return true;
    }
    if (tokens.size() == 4 && tokens[2].text == u"path" && !tokens[2].quoted) {
      action.text = tokens[3].text;
      return true;
    }
    return bad(form);
  }
  if (verb == u"column") {
    action.kind = ActionKind::columnClick;
    return control("column <id> <column>") && expect(3, "column <id> <column>") && number(tokens[2], action.value);
  }
  if (verb == u"expand" || verb == u"collapse") {
    action.kind = ActionKind::expand;
    action.value = verb == u"expand";
    if (!control("expand <id> <i/j/...>") || !expect(3, "expand <id> <i/j/...>")) return false;
    action.text = tokens[2].text;
    return true;
  }
  if (verb == u"position") {
    action.kind = ActionKind::setPosition;
    if (control("position <id> <n>") && expect(3, "position <id> <n>") && number(tokens[2], action.value)) return true;
    error = "expected position <id> <n>";
    return false;
  }
  if (verb == u"mouse") {
    action.kind = ActionKind::mouse;
    const char* form = "mouse <id> <x> <y> [<action> | wheel <delta>] [ctrl] [shift]";
    if (!control(form) || tokens.size() < 4) return bad(form);
    if (!number(tokens[2], action.x) || !number(tokens[3], action.y)) return bad(form);
    static const std::u16string_view kinds[] = {u"click",  u"dblclick",  u"down",   u"up",   u"move",
                                                u"drag",   u"right",     u"rdown",  u"rup",  u"rdrag",
                                                u"rdblclick", u"middle", u"mdown",  u"mup",  u"mdrag",
                                                u"mdblclick"};
    std::size_t next = 4;
    if (next < tokens.size() && !tokens[next].quoted) {
      const std::u16string& word = tokens[next].text;
      if (word == u"wheel") {
        if (next + 1 >= tokens.size() || !number(tokens[next + 1], action.delta)) return bad(form);
        action.text = word;
        next += 2;
      } else if (std::find(std::begin(kinds), std::end(kinds), word) != std::end(kinds)) {
        action.text = word;
        ++next;
      }
    }
    for (; next < tokens.size(); ++next) {
      if (tokens[next].quoted) return bad(form);
      if (tokens[next].text == u"ctrl") action.keys |= int(MK_CONTROL);
      else if (tokens[next].text == u"shift") action.keys |= int(MK_SHIFT);
      else return bad(form);
    }
    return true;
  }
  if (verb == u"snapshot") {
    action.kind = ActionKind::snapshot;
    return expect(1, "snapshot alone");
  }
  if (verb == u"wait") {
    action.kind = ActionKind::wait;
    return expect(1, "wait alone");
  }
  if (verb == u"picture") {
    action.kind = ActionKind::picture;
    const char* form = "picture [<id>] \"<file>\"";
    if (tokens.size() == 2 && tokens[1].quoted) {
      action.text = tokens[1].text;
      return true;
    }
    if (tokens.size() == 3 && control(form) && tokens[2].quoted) {
      action.text = tokens[2].text;
      return true;
    }
    return bad(form);
  }
  if (verb == u"expect") {
    action.kind = ActionKind::expect;
    const char* form =
        "expect <id> text \"<text>\" | check [#<entry>] on|off|mixed | selected #<n>|\"<text>\"|none|path <i/j> | "
        "enabled | disabled | visible | hidden | focused | count <n>";
    if (!control(form) || tokens.size() < 3 || tokens[2].quoted) return bad(form);
    action.property = tokens[2].text;
    const std::u16string& what = action.property;
    if (what == u"enabled" || what == u"disabled" || what == u"visible" || what == u"hidden" ||
        what == u"focused")
      return tokens.size() == 3 ? true : bad(form);
    if (what == u"text") {
      if (tokens.size() != 4 || !tokens[3].quoted) return bad(form);
      action.text = tokens[3].text;
      return true;
    }
    if (what == u"count") return tokens.size() == 4 && number(tokens[3], action.value) ? true : bad(form);
    if (what == u"check") {
      std::size_t at = 3;
      if (tokens.size() > at && indexOf(tokens[at], action.item)) ++at;
      if (tokens.size() != at + 1 || !checkState(tokens[at], action.value)) return bad(form);
      return true;
    }
    if (what == u"selected") {
      action.value = -1;
      if (tokens.size() == 4 && tokens[3].quoted) {
        action.text = tokens[3].text;
        action.item = 1;  // by text
        return true;
      }
      if (tokens.size() == 4 && tokens[3].text == u"none") return true;
      if (tokens.size() == 4 && indexOf(tokens[3], action.value)) return true;
      if (tokens.size() == 5 && tokens[3].text == u"path" && !tokens[3].quoted) {
        action.text = tokens[4].text;
        action.item = 2;  // by tree path
        return true;
      }
      return bad(form);
    }
    return bad(form);
  }
  if (verb == u"timer") {
    action.kind = ActionKind::timer;
    if (tokens.size() == 2 && number(tokens[1], action.value)) return true;  // the dialog's own timer
    if (control("timer [<id>] <timer id>") && expect(3, "timer [<id>] <timer id>") && number(tokens[2], action.value))
      return true;
    return bad("timer [<id>] <timer id>");
  }
  if (verb == u"key") {
    action.kind = ActionKind::key;
    if (tokens.size() == 2 && keyOf(tokens[1], action.value)) return true;  // the focused control
    if (control("key [<id>] <key>") && expect(3, "key [<id>] <key>") && keyOf(tokens[2], action.value)) return true;
    error = "expected key [<id>] enter|escape|delete|insert|tab|space|up|down|f1|f2|<code>";
    return false;
  }
  error = "unknown action " + text::toUtf8(verb);
  return false;
}

}  // namespace

bool parseDialogAnswer(std::u16string_view line, UINT& dialogId, DialogAnswer& answer, std::string& error) {
  std::size_t colon = line.find(u':');
  if (colon == std::u16string_view::npos) {
    error = "expected <dialog id>: <action>; ...";
    return false;
  }
  std::vector<ResourceToken> head;
  int id = 0;
  if (!platform::tokenizeResourceLine(line.substr(0, colon), head, error)) return false;
  if (head.size() != 1 || !number(head[0], id) || id <= 0 || id > 0xFFFF) {
    error = "the dialog id must be 1 to 65535";
    return false;
  }
  dialogId = UINT(id);
  answer.actions.clear();
  for (std::u16string_view part : splitActions(line.substr(colon + 1))) {
    std::vector<ResourceToken> tokens;
    if (!platform::tokenizeResourceLine(part, tokens, error)) return false;
    if (tokens.empty()) continue;  // an empty answer takes the defaults
    DialogAction action;
    if (!parseAction(tokens, action, error)) {
      std::string located = "\"";
      located += text::toUtf8(part);
      located += "\": ";
      error = located + error;
      return false;
    }
    answer.actions.push_back(std::move(action));
  }
  return true;
}

}  // namespace vl::afx
