// The command stack, the runner's notifications, LISP functions and
// runtime classes.
#include <cstdlib>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "gced/GcEdCommandStack.h"
#include "gced/GcEditorReactor.h"
#include "gced/GcRxModule.h"
#include "gced/rxclass.h"
#include "gced/GcApDocument.h"
#include "lisp_internal.h"

namespace {

std::vector<std::u16string> g_events;

struct Recorder : GcEditorReactor2 {
  void commandWillStart(const GcChar* n) override { g_events.push_back(u"start " + std::u16string(n)); }
  void commandEnded(const GcChar* n) override { g_events.push_back(u"end " + std::u16string(n)); }
  void commandCancelled(const GcChar* n) override { g_events.push_back(u"cancel " + std::u16string(n)); }
  void commandFailed(const GcChar* n) override { g_events.push_back(u"fail " + std::u16string(n)); }
  void unknownCommand(const GcChar* n) override { g_events.push_back(u"unknown " + std::u16string(n)); }
};

std::u16string cmdnames() {
  gds_resbuf rb{};
  gcedGetVar(u"CMDNAMES", &rb);
  std::u16string s = rb.resval.rstring ? rb.resval.rstring : u"";
  std::free(rb.resval.rstring);
  return s;
}

std::u16string g_seenInside;

// Asks for a point; a transparent command may run before the answer.
void drawCommand() {
  gds_point p;
  gcedGetPoint(nullptr, u"Point:", p);
  g_events.push_back(u"draw got point");
}
void peekCommand() { g_seenInside = cmdnames(); }
void cancelledCommand() {
  gds_point p;
  gcedGetPoint(nullptr, u"Point:", p);
}

class Commands : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    g_events.clear();
    getGcEditor()->addReactor(&recorder);
  }
  void TearDown() override {
    getGcEditor()->removeReactor(&recorder);
    EditorTest::TearDown();
  }
  Recorder recorder;
};

TEST_F(Commands, StackFindsByGlobalAndLocalNameAndRemovesGroups) {
  GcEdCommandStack* s = getCommandStack();
  ASSERT_EQ(s->addCommand(u"GRP", u"_DRAWIT", u"KRESLI", 0, drawCommand), Gcad::eOk);
  EXPECT_EQ(s->addCommand(u"GRP", u"DRAWIT", nullptr, 0, drawCommand), Gcad::eDuplicateKey);
  EXPECT_EQ(s->addCommand(u"GRP", u"", nullptr, 0, drawCommand), Gcad::eInvalidInput);
  EXPECT_NE(s->lookupCmd(u"kresli", false), nullptr);
  EXPECT_NE(s->lookupCmd(u"_drawit", false), nullptr);
  EXPECT_EQ(s->lookupCmd(u"DRAWIT", false), nullptr);  // not a local name
  EXPECT_NE(s->lookupCmd(u"DRAWIT", true), nullptr);
  EXPECT_EQ(s->removeGroup(u"grp"), Gcad::eOk);
  EXPECT_EQ(s->lookupCmd(u"_DRAWIT", true), nullptr);
  EXPECT_EQ(s->removeGroup(u"grp"), Gcad::eKeyNotFound);
}

TEST_F(Commands, TransparentCommandRunsInsideAndNotifiesInOrder) {
  getCommandStack()->addCommand(u"GRP", u"_DRAWIT", nullptr, 0, drawCommand);
  getCommandStack()->addCommand(u"GRP", u"_PEEK", nullptr, GCRX_CMD_TRANSPARENT, peekCommand);
  answer({u"'PEEK", u"1,2"});
  EXPECT_EQ(run(u"_DRAWIT"), RTNORM);
  std::vector<std::u16string> expected = {u"start DRAWIT", u"start PEEK", u"end PEEK",
                                          u"draw got point", u"end DRAWIT"};
  EXPECT_EQ(g_events, expected);
  EXPECT_EQ(g_seenInside, u"DRAWIT'PEEK");
  EXPECT_EQ(cmdnames(), u"");
}

TEST_F(Commands, NonTransparentCommandIsRefusedInsideAnother) {
  getCommandStack()->addCommand(u"GRP", u"_DRAWIT", nullptr, 0, drawCommand);
  answer({u"'DRAWIT", u"1,2"});
  EXPECT_EQ(run(u"_DRAWIT"), RTNORM);
  EXPECT_EQ(countOf(vl::editor::LogEntry::Error), 1);
  EXPECT_EQ(g_events.front(), u"start DRAWIT");
  EXPECT_EQ(g_events.back(), u"end DRAWIT");
}

TEST_F(Commands, EscapeCancelsAndUnknownIsAnError) {
  getCommandStack()->addCommand(u"GRP", u"_ASK", nullptr, 0, cancelledCommand);
  vl::editor::Input esc;
  esc.kind = vl::editor::Input::Escape;
  vl::editor::session().queue(esc);
  EXPECT_EQ(run(u"ASK"), RTCAN);
  EXPECT_EQ(run(u"_NOSUCH"), RTERROR);
  std::vector<std::u16string> expected = {u"start ASK", u"cancel ASK", u"unknown NOSUCH"};
  EXPECT_EQ(g_events, expected);
  EXPECT_NE(vl::editor::session().logText().find("Unknown command \"NOSUCH\""), std::string::npos);
}

TEST_F(Commands, ChainAnswersTheHostCommandAndPauseTakesSessionInput) {
  gds_point a = {0, 0, 0}, b = {10, 0, 0};
  answer({u"10,5"});
  gds_resbuf* chain = gcutBuildList(RTSTR, u"_LINE", RTPOINT, a, RTPOINT, b, RTSTR, u"\\", RTSTR, u"", 0);
  EXPECT_EQ(gcedCmdS(chain), RTNORM);
  gcutRelRb(chain);
  gds_name last;
  ASSERT_EQ(gcdbEntLast(last), RTNORM);
  gds_resbuf* l = gcdbEntGet(last);
  double end[3] = {};
  for (gds_resbuf* r = l; r; r = r->rbnext)
    if (r->restype == 11) std::copy(r->resval.rpoint, r->resval.rpoint + 3, end);
  gcutRelRb(l);
  EXPECT_DOUBLE_EQ(end[0], 10);
  EXPECT_DOUBLE_EQ(end[1], 5);
  std::vector<std::u16string> expected = {u"start LINE", u"end LINE"};
  EXPECT_EQ(g_events, expected);
}

// A command call whose chain runs out while the command asks for more
// leaves the command waiting; the caller's next call answers it.
TEST_F(Commands, ACommandCallLeftWaitingIsAnsweredByTheNextCall) {
  EXPECT_EQ(call(u"_UNDO"), RTNORM);
  EXPECT_EQ(cmdnames(), u"UNDO");
  EXPECT_EQ(g_events, std::vector<std::u16string>{u"start UNDO"});
  EXPECT_EQ(call(u"_END"), RTNORM);
  EXPECT_EQ(cmdnames(), u"");
  EXPECT_EQ(g_events, (std::vector<std::u16string>{u"start UNDO", u"end UNDO"}));
  EXPECT_NE(vl::editor::session().logText().find("note: undo END"), std::string::npos);
  // Answers and commands in further calls: each call goes on where the last stopped.
  EXPECT_EQ(call(u"_-LAYER"), RTNORM);
  EXPECT_EQ(call(u"_M"), RTNORM);
  EXPECT_EQ(call(u"Nova"), RTNORM);
  EXPECT_EQ(call(u""), RTNORM);
  gds_resbuf clayer{};
  ASSERT_EQ(gcedGetVar(u"CLAYER", &clayer), RTNORM);
  EXPECT_EQ(std::u16string(clayer.resval.rstring), u"Nova");
  std::free(clayer.resval.rstring);
  EXPECT_EQ(cmdnames(), u"");
}

// What a command's calls leave waiting takes the user's answers when that
// command ends; at the command line, when the host reads the next line.
TEST_F(Commands, AWaitingCommandTakesTheUsersAnswersWhenItsCallerEnds) {
  getCommandStack()->addCommand(u"GRP", u"_STARTLINE", nullptr, 0, [] {
    call(u"_LINE");
    g_events.push_back(u"caller done");
  });
  answer({u"0,0", u"4,0", u""});
  EXPECT_EQ(run(u"STARTLINE"), RTNORM);
  std::vector<std::u16string> expected = {u"start STARTLINE", u"start LINE", u"caller done", u"end LINE",
                                          u"end STARTLINE"};
  EXPECT_EQ(g_events, expected);
  gds_name last;
  EXPECT_EQ(gcdbEntLast(last), RTNORM);

  g_events.clear();
  EXPECT_EQ(call(u"_UCS"), RTNORM);  // at the command line
  answer({u"_W"});
  vl::editor::finishWaitingCommands();
  EXPECT_EQ(g_events, (std::vector<std::u16string>{u"start UCS", u"end UCS"}));
  // One left waiting with no more answers to come is cancelled.
  g_events.clear();
  EXPECT_EQ(call(u"_UCS"), RTNORM);
  vl::editor::finishWaitingCommands(false);
  EXPECT_EQ(g_events, (std::vector<std::u16string>{u"start UCS", u"cancel UCS"}));
  EXPECT_EQ(cmdnames(), u"");
}

TEST_F(Commands, TextForTheCommandLineRunsAfterTheCurrentCommand) {
  getCommandStack()->addCommand(u"GRP", u"_PEEK", nullptr, 0, [] {
    gcDocManager->sendStringToExecute(curDoc(), u"_UCS\n_WORLD\n");
    g_events.push_back(u"peek body done");
  });
  EXPECT_EQ(run(u"PEEK"), RTNORM);
  std::vector<std::u16string> expected = {u"start PEEK", u"peek body done", u"end PEEK", u"start UCS",
                                          u"end UCS"};
  EXPECT_EQ(g_events, expected);
}

// A plug-in's LISP functions reached through its invoke callback.
int g_lispCalls = 0;
int invokeTestLisp() {
  ++g_lispCalls;
  switch (gcedGetFunCode()) {
    case 0: {
      const gds_resbuf* a = gcedGetArgs();
      std::u16string s = a && a->restype == RTSTR ? a->resval.rstring : u"";
      gcedRetStr((s + u"!").c_str());
      return RTNORM;
    }
    case 1:
      gcedRetT();
      return RTNORM;
    default:
      gcedRetVoid();
      return RTERROR;
  }
}

TEST_F(Commands, LispFunctionsGetTheirCodeArgumentsAndReturnValues) {
  auto* module = static_cast<GcRxModule*>(
      getRxModule(nullptr, nullptr, nullptr, nullptr, nullptr, invokeTestLisp, nullptr, nullptr));
  vl::editor::setCurrentModule(module);
  EXPECT_EQ(gcedDefun(u"shout", 0), RTNORM);
  EXPECT_EQ(gcedDefun(u"c:yes", 1), RTNORM);
  EXPECT_EQ(gcedDefun(u"broken", 2), RTNORM);
  vl::editor::setCurrentModule(nullptr);

  gds_resbuf* args = gcutBuildList(RTSTR, u"ahoj", 0);
  gds_resbuf* result = nullptr;
  EXPECT_EQ(vl::editor::invokeLisp(u"SHOUT", args, &result), RTNORM);
  gcutRelRb(args);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->restype, RTSTR);
  EXPECT_EQ(std::u16string(result->resval.rstring), u"ahoj!");
  gcutRelRb(result);

  EXPECT_EQ(vl::editor::invokeLisp(u"broken", nullptr, nullptr), RTERROR);
  EXPECT_EQ(vl::editor::invokeLisp(u"missing", nullptr, nullptr), RTERROR);
  // A "C:" function is a command.
  EXPECT_EQ(run(u"YES"), RTNORM);
  EXPECT_EQ(g_lispCalls, 3);
  EXPECT_EQ(gcedGetFunCode(), -1);  // outside a call
  vl::editor::forgetModule(module);
  delete module;
}

struct PluginReactor : GcEditorReactor2 {};
GcRxObject* makePluginReactor() { return new PluginReactor; }

TEST(RuntimeClasses, MadeClassesJoinTheirParentWhenTheTreeIsBuilt) {
  GcRxClass* early = newGcRxClass(u"TestEarlyChild", u"TestLateParent", 0, nullptr);
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->myParent(), GcRxObject::desc());
  GcRxClass* parent = newGcRxClass(u"TestLateParent", u"IcEditorReactor", 0, makePluginReactor);
  EXPECT_TRUE(parent->isDerivedFrom(GcEditorReactor::desc()));
  gcrxBuildClassHierarchy();
  EXPECT_EQ(early->myParent(), parent);
  EXPECT_EQ(gcrxClassDictionary()->at(u"TestEarlyChild"), early);
  EXPECT_EQ(newGcRxClass(u"TestEarlyChild", u"GcRxObject"), early);  // a taken name
  GcRxObject* made = parent->create();
  EXPECT_TRUE(made->isKindOf(GcEditorReactor2::desc()));
  delete made;
  deleteGcRxClass(early);
  deleteGcRxClass(parent);
  EXPECT_FALSE(gcrxClassDictionary()->has(u"TestEarlyChild"));
  EXPECT_FALSE(gcrxClassDictionary()->has(u"TestLateParent"));
}

// A system variable's name at the command line asks for its new value.
TEST_F(Commands, VariableNameSetsTheVariable) {
  answer({u"15"});
  EXPECT_EQ(run(u"SAVETIME"), RTNORM);
  gds_resbuf value{};
  ASSERT_EQ(gcedGetVar(u"SAVETIME", &value), RTNORM);
  EXPECT_EQ(value.resval.rint, 15);
  answer({u"romans;txt"});
  EXPECT_EQ(run(u"_FONT2"), RTERROR) << "not a variable: unknown";
  EXPECT_EQ(run(u"LINETYPESPATH"), RTNORM);
  ASSERT_EQ(gcedGetVar(u"LINETYPESPATH", &value), RTNORM);
  EXPECT_EQ(std::u16string(value.resval.rstring), u"romans;txt");
  std::free(value.resval.rstring);
  answer({u""});
  EXPECT_EQ(run(u"SAVETIME"), RTNORM);
  ASSERT_EQ(gcedGetVar(u"SAVETIME", &value), RTNORM);
  EXPECT_EQ(value.resval.rint, 15) << "Enter keeps the value";
}

}  // namespace

namespace {

// The last entity's type, vertices (group 10) and flags (group 70).
struct polylineData {
  std::u16string type;
  std::vector<std::pair<double, double>> vertices;
  int flags = -1;
};

polylineData lastPolyline() {
  polylineData out;
  gds_name last;
  if (gcdbEntLast(last) != RTNORM) return out;
  gds_resbuf* l = gcdbEntGet(last);
  for (gds_resbuf* r = l; r; r = r->rbnext) {
    if (r->restype == 0) out.type = r->resval.rstring;
    if (r->restype == 10) out.vertices.emplace_back(r->resval.rpoint[0], r->resval.rpoint[1]);
    if (r->restype == 70) out.flags = r->resval.rint;
  }
  gcutRelRb(l);
  return out;
}

using Vertices = std::vector<std::pair<double, double>>;

}  // namespace

TEST_F(Commands, PolylinesAndRectanglesOfTheHost) {
  answer({u"0,0", u"10,0", u"_U", u"20,0", u"20,5", u""});
  ASSERT_EQ(run(u"_PLINE"), RTNORM);
  polylineData open = lastPolyline();
  EXPECT_EQ(open.type, u"LWPOLYLINE");
  EXPECT_EQ(open.vertices, (Vertices{{0, 0}, {20, 0}, {20, 5}}));
  EXPECT_EQ(open.flags, 0);

  answer({u"1,1", u"5,1", u"5,4", u"C"});
  ASSERT_EQ(run(u"PLINE"), RTNORM);
  polylineData closed = lastPolyline();
  EXPECT_EQ(closed.vertices, (Vertices{{1, 1}, {5, 1}, {5, 4}}));
  EXPECT_EQ(closed.flags, 1);

  answer({u"2,3", u"-1,1"});
  ASSERT_EQ(run(u"_RECTANGLE"), RTNORM);
  polylineData box = lastPolyline();
  EXPECT_EQ(box.vertices, (Vertices{{2, 3}, {-1, 3}, {-1, 1}, {2, 1}}));
  EXPECT_EQ(box.flags, 1);

  // One point only draws nothing.
  answer({u"7,7", u""});
  ASSERT_EQ(run(u"_PLINE"), RTNORM);
  EXPECT_EQ(lastPolyline().vertices, box.vertices);
}

// A pause sent where a command name belongs (a command that ran to its end
// inside another one) takes no input and answers RTNONE.
TEST_F(Commands, PauseWithoutAWaitingCommandTakesNothing) {
  answer({u"3,4"});
  gds_resbuf* pause = gcutBuildList(RTSTR, u"\\", 0);
  EXPECT_EQ(gcedCmdS(pause), RTNONE);
  gcutRelRb(pause);
  EXPECT_EQ(countOf(vl::editor::LogEntry::Error), 0);
  EXPECT_TRUE(g_events.empty());
  ASSERT_EQ(run(u"_POINT"), RTNORM);  // the answer is still there
  gds_name last;
  ASSERT_EQ(gcdbEntLast(last), RTNORM);
}
