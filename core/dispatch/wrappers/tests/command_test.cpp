// Running host commands from typed lists and narrow chains, registering
// commands, the document lock and the environment values.
#include <cstring>
#include <stdexcept>
#include <string>

#include "gced/GcApDocument.h"
#include "gced/GcEdCommandStack.h"
#include "wrapper_fixture.h"
#include "dispatch/wrappers/command_wrappers.h"

namespace {

// What the test command heard.
struct Heard {
  int rc = 0;
  double point[3] = {-1, -1, -1};
  double real = 0;
  int integer = 0;
  std::u16string text;
  LCID locale = 0;
};
Heard g_heard;

void pointCommand() {
  g_heard.locale = GetThreadLocale();
  g_heard.rc = gcedGetPoint(nullptr, u"Bod: ", g_heard.point);
}

void answersCommand() {
  g_heard.rc = gcedGetReal(u"Číslo: ", &g_heard.real);
  gcedGetInt(u"Celé: ", &g_heard.integer);
  GcChar text[200] = {0};
  gcedGetString(1, u"Text: ", text, 200);
  g_heard.text = text;
}

class Commands : public WrapperTest {
 protected:
  void SetUp() override {
    WrapperTest::SetUp();
    g_heard = Heard{};
    getCommandStack()->addCommand(u"WTEST", u"_WPOINT", u"WPOINT", 0, pointCommand);
    getCommandStack()->addCommand(u"WTEST", u"_WANSWERS", u"WANSWERS", 0, answersCommand);
  }
  void TearDown() override {
    getCommandStack()->removeGroup(u"WTEST");
    getCommandStack()->removeGroup(u"VARLEK2D");
    WrapperTest::TearDown();
  }
};

TEST_F(Commands, TypedPointsSendTheirCoordinates) {
  struct Case {
    int type;
    double expectedZ;
  };
  const double point[3] = {1, 2, 3};
  for (Case c : {Case{RTPOINT, 0.0}, Case{RT3DPOINT, 3.0}}) {
    SCOPED_TRACE(c.type);
    g_heard = Heard{};
    SetThreadLocale(kUserLocale);
    EXPECT_EQ(util_command(RTSTR, "_WPOINT", c.type, point, 0), RTNORM);
    EXPECT_EQ(GetThreadLocale(), kUserLocale);
    EXPECT_EQ(g_heard.rc, RTNORM);
    EXPECT_EQ(g_heard.point[0], 1.0);
    EXPECT_EQ(g_heard.point[1], 2.0);
    EXPECT_EQ(g_heard.point[2], c.expectedZ);
    EXPECT_EQ(g_heard.locale, kHostLocale);  // the host runs under its own locale
  }
}

TEST_F(Commands, TypedValuesReachTheirPrompts) {
  // 0x10007 keeps its low 16 bits; the text comes in code page 1250.
  EXPECT_EQ(util_acedCommand(RTSTR, "_WANSWERS", RTREAL, 2.5, RTSHORT, 0x10007, RTSTR,
                             "\xC8\xED\x9Aka", 0),
            RTNORM);
  EXPECT_EQ(g_heard.real, 2.5);
  EXPECT_EQ(g_heard.integer, 7);
  EXPECT_EQ(g_heard.text, u"Číška");

  // 5000 alone goes to the host as it stands and runs nothing here.
  vl::editor::session().reset();
  EXPECT_EQ(util_command(RTNONE), RTNORM);
  EXPECT_EQ(countLog(vl::editor::LogEntry::Command), 0);
}

TEST_F(Commands, UnknownBuildCodeRunsNothing) {
  for (int type : {int(RTANG), int(RTPICKS), int(RTORINT), 4999, 5011}) {
    SCOPED_TRACE(type);
    vl::editor::session().reset();
    vl::platform::headlessUi().clear();
    EXPECT_EQ(util_command(RTSTR, "_WPOINT", type, 1.0, RTNONE), -1);
    EXPECT_EQ(countLog(vl::editor::LogEntry::Command), 0);
    const auto& boxes = vl::platform::headlessUi().boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Unknown command-build code");
    EXPECT_EQ(boxes[0].caption, u"util_acedCommand => gcedCmd");
    EXPECT_TRUE(boxes[0].style & MB_ICONERROR);
    EXPECT_EQ(boxes[0].owner, gdsw_cadMainWnd());
  }
}

TEST_F(Commands, NarrowChainRunsAsCommand) {
  const double point[3] = {4, 5, 6};
  resbuf_16* chain = buildResbufA(1, RTSTR, "_WPOINT", RT3DPOINT, point, 0);
  ChainHolder hold{chain, false};
  EXPECT_EQ(util_acedCmdS(chain), RTNORM);
  EXPECT_EQ(g_heard.point[2], 6.0);
  EXPECT_EQ(chain->resval.rstring, std::string("_WPOINT"));  // the caller's chain stays
}

TEST_F(Commands, RegisteringPutsTheUnderscoreInFront) {
  GcRxFunctionPtr fn = pointCommand;
  EXPECT_EQ(util_add_command("LINE2", fn, kCommandGroup, "CARA2", 0), 0);
  EXPECT_EQ(util_add_command("_LINE3", fn, kCommandGroup, nullptr, 0), 0);
  GcEdCommand* cmd = getCommandStack()->lookupCmd(u"_LINE2", true);
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(std::u16string(cmd->globalName()), u"_LINE2");
  EXPECT_EQ(std::u16string(cmd->localName()), u"CARA2");
  ASSERT_NE(getCommandStack()->lookupCmd(u"_LINE3", true), nullptr);
  EXPECT_EQ(std::u16string(getCommandStack()->lookupCmd(u"_LINE3", true)->globalName()), u"_LINE3");

  // 128 characters and the underscore fit the name buffer; one more does not.
  std::string fits(128, 'N');
  std::string tooLong(129, 'M');
  EXPECT_EQ(util_add_command(fits.c_str(), fn, kCommandGroup, nullptr, 0), 0);
  EXPECT_EQ(util_add_command(tooLong.c_str(), fn, kCommandGroup, nullptr, 0), RTERROR);
  EXPECT_EQ(getCommandStack()->lookupCmd(u"_MMM", true), nullptr);

  EXPECT_EQ(util_removeCommandGroup(), 0);
  EXPECT_EQ(getCommandStack()->lookupCmd(u"_LINE2", true), nullptr);
}

TEST_F(Commands, NestedLocksLockTheDocumentOnce) {
  GcApDocument* doc = curDoc();
  ASSERT_NE(doc, nullptr);
  lockDocument(true);
  lockDocument(true);
  EXPECT_EQ(doc->lockCount(), 1);
  EXPECT_EQ(doc->myLockMode(), GcAp::kWrite);
  lockDocument(false);
  EXPECT_EQ(doc->lockCount(), 1);
  lockDocument(false);
  EXPECT_EQ(doc->lockCount(), 0);
  EXPECT_EQ(documentLockCount(), 0);
}

TEST_F(Commands, EnvironmentValuesAreBoundedByTheAnswerBuffer) {
  ASSERT_EQ(util_acedSetEnv("VL_TEST", "Ko\x9A"), RTNORM);  // "Koš"
  char answer[32];
  EXPECT_EQ(util_acedGetEnv("VL_TEST", answer, sizeof answer), RTNORM);
  EXPECT_STREQ(answer, "Ko\x9A");

  // A character outside code page 1250 comes back as its escape.
  ASSERT_EQ(gcedSetEnv(u"VL_TEST", u"a\u4E2D"), RTNORM);
  EXPECT_EQ(util_acedGetEnv("VL_TEST", answer, sizeof answer), RTNORM);
  EXPECT_STREQ(answer, "a\\U+4e2d");

  // A small buffer gets what fits, terminated, without half an escape.
  char small[5];
  std::memset(small, '#', sizeof small);
  EXPECT_EQ(util_acedGetEnv("VL_TEST", small, sizeof small), RTNORM);
  EXPECT_STREQ(small, "a");

  EXPECT_NE(util_acedGetEnv("VL_NONE", answer, sizeof answer), RTNORM);
  EXPECT_STREQ(answer, "");
}

}  // namespace

namespace {

// A command stack whose registration throws, as a failing host does.
class ThrowingStack : public GcEdCommandStack {
 public:
  Gcad::ErrorStatus addCommand(const GcChar*, const GcChar*, const GcChar*, int, GcRxFunctionPtr,
                               GcEdUIContext*, int, void*, GcEdCommand**) override {
    throw std::runtime_error("registration failed");
  }
  Gcad::ErrorStatus removeCmd(const GcChar*, const GcChar*) override { return Gcad::eOk; }
  Gcad::ErrorStatus removeGroup(const GcChar*) override { return Gcad::eOk; }
  GcEdCommand* lookupCmd(const GcChar*, bool) const override { return nullptr; }
};

GcEdCommandStack* throwingStack() {
  static ThrowingStack stack;
  return &stack;
}

void throwingCommand() { throw 42; }  // not a std::exception: the host lets it through

TEST_F(Commands, ThrowingHostGivesMinusFiveThousandOne) {
  setCommandStackSource(throwingStack);
  EXPECT_EQ(util_add_command("WALL", pointCommand, kCommandGroup, "ZED", 0), RTERROR);
  setCommandStackSource(nullptr);
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(u"acaddep (427) util_add_command"), std::u16string::npos);
  EXPECT_NE(boxes[0].text.find(u"Info: ZED"), std::u16string::npos);

  getCommandStack()->addCommand(u"WTEST", u"_WTHROW", u"WTHROW", 0, throwingCommand);
  SetThreadLocale(kUserLocale);
  EXPECT_EQ(util_command(RTSTR, "_WTHROW", 0), RTERROR);
  EXPECT_EQ(GetThreadLocale(), kUserLocale);
  EXPECT_THROW(util_acedCommand(RTSTR, "_WTHROW", 0), int);
  EXPECT_EQ(GetThreadLocale(), kUserLocale);
}

}  // namespace

namespace {

void queueingCommand() {
  g_heard.rc = util_sendToCommandLine("_WPOINT\n7,8\n") ? 1 : 0;
  g_heard.text = u"queued";
}

TEST_F(Commands, TextForTheCommandLineRunsAfterTheCurrentCommand) {
  getCommandStack()->addCommand(u"WTEST", u"_WQUEUE", u"WQUEUE", 0, queueingCommand);
  EXPECT_EQ(util_command(RTSTR, "_WQUEUE", 0), RTNORM);
  // The queued command ran after WQUEUE ended and took the queued point.
  EXPECT_EQ(g_heard.text, u"queued");
  EXPECT_EQ(g_heard.point[0], 7.0);
  EXPECT_EQ(g_heard.point[1], 8.0);
  EXPECT_EQ(countLog(vl::editor::LogEntry::Command), 2);
}

}  // namespace
