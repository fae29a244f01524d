// The command stack and the command runner: lookups by global and local
// name, the running commands (CMDNAMES), command chains of gcedCmdS and the
// reactor notifications around each command.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>

#include "editor_internal.h"
#include "editor_reactors.h"
#include "gcdb/HostSession.h"
#include "gcdb/gcads.h"
#include "gced/GcApDocument.h"
#include "gced/GcEdCommandStack.h"
#include "gced/gced.h"
#include "host_commands.h"
#include "lisp_internal.h"

namespace vl::editor {
namespace {

class Command : public GcEdCommand {
public:
  std::u16string group, global, local;
  int flags = 0;
  GcRxFunctionPtr function = nullptr;
  const GcChar* globalName() const override { return global.c_str(); }
  const GcChar* localName() const override { return local.c_str(); }
  const GcChar* groupName() const override { return group.c_str(); }
  int commandFlags() const override { return flags; }
  GcRxFunctionPtr functionAddr() const override { return function; }
};

std::u16string withoutUnderscore(std::u16string_view name) {
  return upper(!name.empty() && name[0] == u'_' ? name.substr(1) : name);
}

class CommandStack : public GcEdCommandStack {
public:
  Gcad::ErrorStatus addCommand(const GcChar* groupName, const GcChar* globalName,
                               const GcChar* localName, int flags, GcRxFunctionPtr function,
                               GcEdUIContext*, int, void*, GcEdCommand** made) override {
    if (!globalName || !*globalName || !function) return Gcad::eInvalidInput;
    std::u16string group = upper(groupName ? groupName : u"");
    for (auto& c : m_commands)
      if (c->group == group && withoutUnderscore(c->global) == withoutUnderscore(globalName))
        return Gcad::eDuplicateKey;
    auto c = std::make_unique<Command>();
    c->group = group;
    c->global = globalName;
    c->local = localName && *localName ? std::u16string(localName) : withoutUnderscore(globalName);
    c->flags = flags;
    c->function = function;
    if (made) *made = c.get();
    // The latest registration of a name wins lookups: keep it first.
    m_commands.insert(m_commands.begin(), std::move(c));
    return Gcad::eOk;
  }
  Gcad::ErrorStatus removeCmd(const GcChar* groupName, const GcChar* globalName) override {
    std::u16string group = upper(groupName ? groupName : u"");
    for (auto it = m_commands.begin(); it != m_commands.end(); ++it)
      if ((*it)->group == group && withoutUnderscore((*it)->global) == withoutUnderscore(globalName ? globalName : u"")) {
        m_commands.erase(it);
        return Gcad::eOk;
      }
    return Gcad::eKeyNotFound;
  }
  Gcad::ErrorStatus removeGroup(const GcChar* groupName) override {
    std::u16string group = upper(groupName ? groupName : u"");
    std::size_t before = m_commands.size();
    std::erase_if(m_commands, [&](const auto& c) { return c->group == group; });
    return before == m_commands.size() ? Gcad::eKeyNotFound : Gcad::eOk;
  }
  GcEdCommand* lookupCmd(const GcChar* name, bool global) const override {
    if (!name) return nullptr;
    std::u16string_view n(name);
    bool underscore = !n.empty() && n[0] == u'_';
    std::u16string key = withoutUnderscore(n);
    for (auto& c : m_commands)
      if ((global || underscore) ? withoutUnderscore(c->global) == key : withoutUnderscore(c->local) == key)
        return c.get();
    return nullptr;
  }
  void clear() { m_commands.clear(); }

private:
  std::vector<std::unique_ptr<Command>> m_commands;
};

CommandStack& stack() {
  static CommandStack* s = new CommandStack;
  return *s;
}

struct Running {
  std::u16string name;
  bool cancelled = false;
};
std::vector<Running> g_running;
std::vector<std::u16string> g_names;
struct Chain {
  std::vector<Input> items;
  std::size_t next = 0;
};
std::vector<Chain> g_chains;
std::vector<Input> g_commandLine;
bool g_drainingCommandLine = false;

void publishCommandNames() {
  std::u16string names;
  for (const Running& r : g_running) {
    if (!names.empty()) names += u"'";
    names += r.name;
  }
  gds_resbuf rb{};
  rb.restype = RTSTR;
  rb.resval.rstring = names.data();
  vl::host::setHostVariable(u"CMDNAMES", rb);
  gds_resbuf active{};
  active.restype = RTSHORT;
  active.resval.rint = static_cast<short>(g_running.empty() ? 0 : (g_running.size() > 1 ? 3 : 1));
  vl::host::setHostVariable(u"CMDACTIVE", active);
  g_names.clear();
  for (const Running& r : g_running) g_names.push_back(r.name);
}

// Runs a command body with the notifications around it.
int runFrame(const std::u16string& name, const std::function<int()>& body) {
  g_running.push_back({name, false});
  publishCommandNames();
  session().log(LogEntry::Command, name);
  notifyCommand(CommandEvent::WillStart, name.c_str());
  int rc = RTNORM;
  bool failed = false;
  try {
    rc = body();
  } catch (const std::exception& e) {
    failed = true;
    session().log(LogEntry::Error, u"command " + name + u" failed: " + wide(e.what()));
  }
  bool cancelled = g_running.back().cancelled || rc == RTCAN;
  if (failed || rc == RTERROR) {
    notifyCommand(CommandEvent::Failed, name.c_str());
    rc = RTERROR;
  } else if (cancelled) {
    notifyCommand(CommandEvent::Cancelled, name.c_str());
    rc = RTCAN;
  } else {
    notifyCommand(CommandEvent::Ended, name.c_str());
  }
  g_running.pop_back();
  publishCommandNames();
  if (g_running.empty()) runQueuedCommandLine();
  return rc;
}

}  // namespace

const std::vector<std::u16string>& activeCommands() { return g_names; }

void noteCancel() {
  if (!g_running.empty()) g_running.back().cancelled = true;
}

void pushChain(std::vector<Input> items) { g_chains.push_back({std::move(items), 0}); }
void popChain() { g_chains.pop_back(); }

bool nextAnswer(Input& input) {
  for (;;) {
    bool got = false;
    if (!g_chains.empty() && g_chains.back().next < g_chains.back().items.size()) {
      input = g_chains.back().items[g_chains.back().next++];
      got = !(input.kind == Input::Text && input.text == u"\\");
      if (!got && !session().takeInput(input)) return false;
    } else if (!session().takeInput(input)) {
      return false;
    }
    if (input.kind == Input::Text && input.text.size() > 1 && input.text[0] == u'\'') {
      runCommand(input.text);
      continue;
    }
    return true;
  }
}

int runCommand(std::u16string_view word) {
  // Control-C cancels the command in progress; a new command line has none.
  while (!word.empty() && word[0] == u'\x03') word.remove_prefix(1);
  if (word.empty()) return RTNORM;
  bool transparent = !word.empty() && word[0] == u'\'';
  if (transparent) word.remove_prefix(1);
  bool global = false;
  while (!word.empty() && (word[0] == u'_' || word[0] == u'.')) {
    if (word[0] == u'_') global = true;
    word.remove_prefix(1);
  }
  std::u16string key = upper(word);
  std::u16string lookupName = (global ? u"_" : u"") + key;
  GcEdCommand* c = stack().lookupCmd(lookupName.c_str(), false);
  if (!c && !global) c = stack().lookupCmd(key.c_str(), true);
  if (c) {
    if (transparent && !(c->commandFlags() & GCRX_CMD_TRANSPARENT)) {
      session().log(LogEntry::Error, u"command " + key + u" cannot be used transparently");
      return RTERROR;
    }
    std::u16string name = withoutUnderscore(c->globalName());
    GcRxFunctionPtr f = c->functionAddr();
    return runFrame(name, [f] { f(); return RTNORM; });
  }
  if (HostCommand h = findHostCommand(key)) return runFrame(key, h);
  if (isSystemVariable(key)) return runFrame(key, [key] { return variableCommand(key); });
  if (hasLispFunction(u"C:" + key))
    return runFrame(key, [key] { return invokeLisp(u"C:" + key, nullptr, nullptr); });
  notifyCommand(CommandEvent::Unknown, key.c_str());
  session().log(LogEntry::Error, u"Unknown command \"" + key + u"\"");
  return RTERROR;
}

void resetCommands() {
  stack().clear();
  g_running.clear();
  g_chains.clear();
  g_commandLine.clear();
  resetHostCommands();
  publishCommandNames();
}

// The chain as answers: texts, numbers, points, names.
static bool chainToInputs(const gds_resbuf* chain, std::vector<Input>& out) {
  for (const gds_resbuf* rb = chain; rb; rb = rb->rbnext) {
    Input in;
    char buf[96];
    switch (rb->restype) {
      case RTSTR:
        in.text = rb->resval.rstring ? rb->resval.rstring : u"";
        in.kind = in.text.empty() ? Input::Enter : Input::Text;
        break;
      case RTNONE:
        in.kind = Input::Enter;
        break;
      case RTREAL:
        std::snprintf(buf, sizeof buf, "%.17g", rb->resval.rreal);
        in.text = wide(buf);
        break;
      case RTSHORT:
        in.text = wide(std::to_string(rb->resval.rint));
        break;
      case RTLONG:
        in.text = wide(std::to_string(rb->resval.rlong));
        break;
      case RTPOINT:
      case RT3DPOINT:
        std::snprintf(buf, sizeof buf, "%.17g,%.17g,%.17g", rb->resval.rpoint[0], rb->resval.rpoint[1],
                      rb->restype == RTPOINT ? 0.0 : rb->resval.rpoint[2]);
        in.text = wide(buf);
        break;
      case RTENAME:
      case RTPICKS:
        in.kind = Input::Entity;
        in.name = {rb->resval.rlname[0], rb->resval.rlname[1]};
        break;
      default:
        return false;
    }
    out.push_back(std::move(in));
  }
  return true;
}

// Runs the words of a chain: each command takes its answers from the rest.
static int runInputs(std::vector<Input> items) {
  pushChain(std::move(items));
  int rc = RTNORM;
  for (;;) {
    Chain& c = g_chains.back();
    if (c.next >= c.items.size()) break;
    Input in = c.items[c.next++];
    if (in.kind == Input::Enter) continue;  // Enter at the command line: nothing to repeat
    // A pause where a command name belongs: no command of the chain waits
    // for input (the commands run to their end here), so there is nothing
    // to pause for.
    if (in.kind == Input::Text && in.text == u"\\") {
      rc = RTNONE;
      break;
    }
    if (in.kind != Input::Text) {
      session().log(LogEntry::Error, u"a command chain gives a value where a command name belongs");
      rc = RTERROR;
      break;
    }
    rc = runCommand(in.text);
    if (rc != RTNORM) break;
  }
  popChain();
  return rc;
}

static int runChain(const gds_resbuf* chain) {
  std::vector<Input> items;
  if (!chainToInputs(chain, items)) {
    session().log(LogEntry::Error, u"a command chain holds a value of a type commands do not take");
    return RTERROR;
  }
  return runInputs(std::move(items));
}


void queueCommandLine(std::u16string word) {
  Input in;
  in.kind = word.empty() ? Input::Enter : Input::Text;
  in.text = std::move(word);
  g_commandLine.push_back(std::move(in));
}

int runQueuedCommandLine() {
  if (g_drainingCommandLine || !g_running.empty()) return RTNORM;
  g_drainingCommandLine = true;
  int rc = RTNORM;
  while (!g_commandLine.empty()) {
    std::vector<Input> items;
    items.swap(g_commandLine);
    rc = runInputs(std::move(items));
  }
  g_drainingCommandLine = false;
  return rc;
}

}  // namespace vl::editor

using namespace vl::editor;

GcEdCommandStack* gcedRegCmds() { return &stack(); }
GcEdCommandStack* getCommandStack() { return &stack(); }

int gcedCmdS(const gds_resbuf* chain, bool, void*) { return runChain(chain); }
int gcedCommandS(const gds_resbuf* chain) { return runChain(chain); }

static int typedCommand(int type, va_list ap) {
  gds_resbuf* head = nullptr;
  gds_resbuf** tail = &head;
  for (; type != 0 && type != RTNONE; type = va_arg(ap, int)) {
    gds_resbuf* rb = gcutNewRb(type);
    switch (type) {
      case RTREAL: case RTANG: rb->resval.rreal = va_arg(ap, double); break;
      case RTPOINT: case RT3DPOINT: {
        const double* p = va_arg(ap, const double*);
        for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p[i];
        break;
      }
      case RTSHORT: rb->resval.rint = static_cast<short>(va_arg(ap, int)); break;
      case RTLONG: rb->resval.rlong = va_arg(ap, std::int32_t); break;
      case RTSTR: {
        const GcChar* s = va_arg(ap, const GcChar*);
        std::u16string t = s ? s : u"";
        rb->resval.rstring = static_cast<GcChar*>(std::malloc((t.size() + 1) * sizeof(GcChar)));
        std::copy(t.c_str(), t.c_str() + t.size() + 1, rb->resval.rstring);
        break;
      }
      case RTENAME: case RTPICKS: {
        const std::int32_t* n = va_arg(ap, const std::int32_t*);
        rb->resval.rlname[0] = n[0];
        rb->resval.rlname[1] = n[1];
        break;
      }
      default:
        gcutRelRb(rb);
        gcutRelRb(head);
        return RTERROR;
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  int rc = head ? runChain(head) : RTNORM;
  gcutRelRb(head);
  return rc;
}

int gcedCmd(int type, ...) {
  va_list ap;
  va_start(ap, type);
  int rc = typedCommand(type, ap);
  va_end(ap);
  return rc;
}

int sds_command(int type, ...) {
  va_list ap;
  va_start(ap, type);
  int rc = typedCommand(type, ap);
  va_end(ap);
  return rc;
}
