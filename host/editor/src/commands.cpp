// The command stack and the command runner: lookups by global and local
// name, the running commands (CMDNAMES), command chains of gcedCmdS and the
// reactor notifications around each command.
//
// A command call (gcedCmdS, gcedCmd) runs its chain on a fiber of its own.
// When the chain runs out while a command still asks for input, the call
// returns and the command waits, as in the host: the next command call of
// the same caller answers it. A command still waiting when its caller's
// command ends (or, at the command line, when the caller returns) takes its
// further answers from the user.
#include <algorithm>
#include <exception>
#include <utility>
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
#include "gced/host.h"
#include "host_commands.h"
#include "lisp_internal.h"
#include "platform/fibers.h"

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
  bool showsDialog = false;
};
bool g_nextShowsDialog = false;
int g_userAnswersOnly = 0;
std::vector<Running> g_running;
std::vector<std::u16string> g_names;
struct Chain {
  std::vector<Input> items;
  std::size_t next = 0;
};
// The chains being answered, innermost last; a waiting command's chain is
// taken out while it waits.
std::vector<Chain*> g_chains;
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

// Runs the words of a chain: each command takes its answers from the rest.
int runChainItems(Chain& c) {
  int rc = RTNORM;
  for (;;) {
    if (c.next >= c.items.size()) break;
    Input in = c.items[c.next++];
    if (in.kind == Input::Enter) continue;  // Enter at the command line: nothing to repeat
    // A pause where a command name belongs: no command of this call waits
    // for input (a waiting one takes the call's items as its answers), so
    // there is nothing to pause for.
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
  return rc;
}

// A command call's run on its fiber.
struct CommandCall {
  enum class Source { Calls, User, Nothing };  // where answers come from once the chain runs out
  Chain chain;
  Source source = Source::Calls;
  std::size_t ownerDepth = 0;  // the running commands of the caller
  LPVOID fiber = nullptr;
  LPVOID callerFiber = nullptr;
  CommandCall* callerCall = nullptr;
  std::size_t runningAtWait = 0;  // the running commands when it began to wait
  bool done = false;
  int rc = RTNORM;
  std::exception_ptr thrown;  // what the command threw, thrown again to the caller
};

CommandCall* g_currentCall = nullptr;          // the call whose fiber runs; null: the thread's own
std::vector<CommandCall*> g_waitingCalls;       // left waiting, oldest first
std::vector<LPVOID> g_idleFibers;

void commandFiber(LPVOID);

// Switches to the call's fiber until it waits again or has run its chain.
void resume(CommandCall* call) {
  call->callerFiber = GetCurrentFiber();
  call->callerCall = g_currentCall;
  g_currentCall = call;
  g_chains.push_back(&call->chain);
  SwitchToFiber(call->fiber);
  g_chains.pop_back();
  g_currentCall = call->callerCall;
}

// On the call's fiber: back to its caller until more input comes.
void waitForAnswers(CommandCall* call) {
  call->runningAtWait = g_running.size();
  g_waitingCalls.push_back(call);
  SwitchToFiber(call->callerFiber);
  std::erase(g_waitingCalls, call);
}

void commandFiber(LPVOID) {
  for (;;) {
    CommandCall* call = g_currentCall;
    try {
      call->rc = runChainItems(call->chain);
    } catch (...) {
      call->thrown = std::current_exception();
      call->rc = RTERROR;
    }
    call->done = true;
    SwitchToFiber(call->callerFiber);  // the fiber is taken again for the next call
  }
}

LPVOID takeFiber() {
  if (!IsThreadAFiber()) ConvertThreadToFiber(nullptr);
  if (!g_idleFibers.empty()) {
    LPVOID fiber = g_idleFibers.back();
    g_idleFibers.pop_back();
    return fiber;
  }
  return CreateFiber(0, commandFiber, nullptr);
}

void finished(CommandCall* call) {
  g_idleFibers.push_back(call->fiber);
  delete call;
}

// The waiting calls the running commands above `depth` left, newest first,
// run to their end with answers from `source`.
void finishWaitingFrom(std::size_t depth, CommandCall::Source source) {
  while (!g_waitingCalls.empty() && g_waitingCalls.back()->ownerDepth >= depth) {
    CommandCall* call = g_waitingCalls.back();
    call->source = source;
    resume(call);
    // A command that asks the user for input does not wait again.
    if (call->done) {
      if (call->thrown) session().log(LogEntry::Error, u"a command left waiting failed");
      finished(call);
    }
  }
}

// Runs a command body with the notifications around it.
int runFrame(const std::u16string& name, const std::function<int()>& body) {
  g_running.push_back({name, false, std::exchange(g_nextShowsDialog, false)});
  const std::size_t depth = g_running.size();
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
  // What the command's calls left waiting takes the user's answers now.
  finishWaitingFrom(depth, CommandCall::Source::User);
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

void setNextCommandShowsDialog(bool on) { g_nextShowsDialog = on; }
bool commandShowsDialog() { return !g_running.empty() && g_running.back().showsDialog; }
UserAnswersOnly::UserAnswersOnly() { ++g_userAnswersOnly; }
UserAnswersOnly::~UserAnswersOnly() { --g_userAnswersOnly; }

void pushChain(std::vector<Input> items) { g_chains.push_back(new Chain{std::move(items), 0}); }
void popChain() {
  delete g_chains.back();
  g_chains.pop_back();
}

bool nextAnswer(Input& input) {
  for (;;) {
    bool got = false;
    if (g_userAnswersOnly > 0) {
      if (!session().takeInput(input)) return false;
    } else if (!g_chains.empty() && g_chains.back()->next < g_chains.back()->items.size()) {
      Chain& chain = *g_chains.back();
      input = chain.items[chain.next++];
      got = !(input.kind == Input::Text && input.text == u"\\");
      if (!got && !session().takeInput(input)) return false;
    } else if (g_currentCall && !g_chains.empty() && g_chains.back() == &g_currentCall->chain &&
               g_currentCall->source != CommandCall::Source::User) {
      // The command call's chain ran out: the command waits for the next
      // call, or gets nothing when there will be none.
      if (g_currentCall->source == CommandCall::Source::Nothing) return false;
      waitForAnswers(g_currentCall);
      continue;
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
  finishWaitingCommands(false);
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

static int runInputs(std::vector<Input> items) {
  pushChain(std::move(items));
  int rc = runChainItems(*g_chains.back());
  popChain();
  return rc;
}

// A command call: the chain answers a command that a call of this caller
// left waiting, else it runs on a fiber of its own. RTNORM while its last
// command waits for more.
static int commandCall(std::vector<Input> items) {
  CommandCall* call = nullptr;
  if (!g_waitingCalls.empty() && g_waitingCalls.back()->runningAtWait == g_running.size()) {
    call = g_waitingCalls.back();
    for (Input& in : items) call->chain.items.push_back(std::move(in));
  } else {
    call = new CommandCall;
    call->chain.items = std::move(items);
    call->ownerDepth = g_running.size();
    call->fiber = takeFiber();
    if (!call->fiber) {
      delete call;
      session().log(LogEntry::Error, u"no fiber for a command call");
      return RTERROR;
    }
  }
  resume(call);
  if (!call->done) return RTNORM;
  int rc = call->rc;
  std::exception_ptr thrown = call->thrown;
  finished(call);
  if (thrown) std::rethrow_exception(thrown);
  return rc;
}

static int runChain(const gds_resbuf* chain) {
  std::vector<Input> items;
  if (!chainToInputs(chain, items)) {
    session().log(LogEntry::Error, u"a command chain holds a value of a type commands do not take");
    return RTERROR;
  }
  return commandCall(std::move(items));
}

void finishWaitingCommands(bool fromUser) {
  finishWaitingFrom(0, fromUser ? CommandCall::Source::User : CommandCall::Source::Nothing);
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
