// Menus taken into the host, the start-up load list, the first run of a
// profile, the plot-style copy and GETVL2DPATH, over temporary folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "dispatch/menus/file_copier.h"
#include "dispatch/menus/first_run.h"
#include "dispatch/menus/menu_hooks.h"
#include "dispatch/menus/menu_loading.h"
#include "dispatch/menus/vl2d_path.h"
#include "gcdb/GcDbDatabase.h"
#include "gced/GcRxModule.h"
#include "gced/gced.h"
#include "gced/host.h"
#include "gced/icad_internal.h"
#include "gced/session.h"
#include "platform/afx/dialog_driver.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/text.h"

namespace fs = std::filesystem;
using vl::editor::InternalCommand;

namespace {

std::u16string home(const fs::path& p) { return vl::platform::homePath(p); }

void touch(const fs::path& file, const std::string& text = "x") {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

std::string contents(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class MenuSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(::testing::TempDir()) / ("menus-" + std::to_string(GetTickCount()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    profile = root / "profile";
    common = root / "common";
    fs::create_directories(profile);
    fs::create_directories(common);
    vl::editor::resetInternalHost();
    SetEnvironmentVariableW(u"VL_PROFILE_FIRST", nullptr);

    menuHooks h;
    h.dataFolder = [this](int kind) { return home(kind ? common : profile) + (kind ? u"" : u"\\"); };
    h.toolbarProfile = [this] { return toolbarProfile; };
    h.getVar = [this](const char16_t* name, gds_resbuf* value) {
      auto it = strings.find(name);
      if (it == strings.end()) return false;
      value->restype = RTSTR;
      value->resval.rstring = static_cast<GcChar*>(std::malloc((it->second.size() + 1) * sizeof(GcChar)));
      std::copy(it->second.begin(), it->second.end(), value->resval.rstring);
      value->resval.rstring[it->second.size()] = 0;
      return true;
    };
    h.setVar = [this](const char16_t* name, const gds_resbuf* value) {
      sets.push_back(std::u16string(name) + u"=" +
                     (value->restype == RTSTR ? std::u16string(value->resval.rstring)
                                              : vl::text::widen(std::to_string(value->resval.rint))));
      return true;
    };
    h.runCommand = [this](const std::vector<std::u16string>& words) { commands.push_back(words); };
    setMenuHooks(h);
  }
  void TearDown() override { setMenuHooks({}); }

  fs::path root, profile, common;
  std::u16string toolbarProfile = u"varlek";
  std::map<std::u16string, std::u16string> strings{{u"CPROFILE", u"VARLEK uživatel"}};
  std::vector<std::u16string> sets;
  std::vector<std::vector<std::u16string>> commands;
};

TEST_F(MenuSetup, MenusAreTakenInByProfileAndTheirLispFilesRemembered) {
  for (const char* name : {"KVZ-Z.cui", "KVZ-Z.mnl", "KVZ-T.mnl", "VLLT.cui", "FLYOUTS2D.cui", "FLYOUTS2D.mnl"})
    touch(profile / "MENU" / name);
  const std::u16string base = home(profile) + u"\\MENU\\";
  const InternalCommand refresh{4081, u""};

  std::size_t listed = startupLoadList().size();
  loadMenus();  // the toolbar profile: 4070 only
  std::vector<InternalCommand> expected{{4070, base + u"KVZ-Z"}, {4070, base + u"VLLT"}, {4070, base + u"FLYOUTS2D"},
                                        {4081, base + u"FLYOUTS2D"}, refresh};
  EXPECT_EQ(vl::editor::internalHost().log, expected);
  std::u16string slashed = base;
  std::replace(slashed.begin(), slashed.end(), u'\\', u'/');
  ASSERT_EQ(startupLoadList().size(), listed + 2);
  EXPECT_EQ(startupLoadList()[listed], u"(load \"" + slashed + u"KVZ-Z.mnl\")");
  EXPECT_EQ(startupLoadList()[listed + 1], u"(load \"" + slashed + u"FLYOUTS2D.mnl\")");

  for (std::u16string other : {u"Jiný profil", u"VARLE"}) {  // shorter than the toolbar name too
    vl::editor::resetInternalHost();
    strings[u"CPROFILE"] = other;
    loadMenus();
    expected = {{4081, base + u"KVZ-Z"}, {4081, base + u"VLLT"}, {4070, base + u"FLYOUTS2D"},
                {4081, base + u"FLYOUTS2D"}, refresh};
    EXPECT_EQ(vl::editor::internalHost().log, expected);
  }

  // An empty toolbar name matches every profile.
  vl::editor::resetInternalHost();
  toolbarProfile.clear();
  loadMenus();
  EXPECT_EQ(vl::editor::internalHost().log.front(), (InternalCommand{4070, base + u"KVZ-Z"}));

  // Without the host's interfaces nothing is carried out or listed.
  vl::editor::resetInternalHost();
  vl::editor::internalHost().ioManagerAvailable = false;
  listed = startupLoadList().size();
  loadMenus();
  EXPECT_TRUE(vl::editor::internalHost().log.empty());
  EXPECT_EQ(startupLoadList().size(), listed);
}

TEST_F(MenuSetup, EveryDrawingGetsTheLoadExpressionsInOrder) {
  touch(profile / "MENU" / "VLLT.cui");
  touch(profile / "MENU" / "VLLT.mnl");
  loadMenus();
  GcDbDatabase db;
  gcdbHostApplicationServices()->setWorkingDatabase(&db);
  vl::editor::session().reset();
  setupOnEachDrawing();
  gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
  std::vector<std::u16string> queued;
  for (const vl::editor::LogEntry& e : vl::editor::session().logEntries())
    if (e.text.starts_with(u"queued for the command line: "))
      queued.push_back(e.text.substr(29));
  EXPECT_EQ(queued, startupLoadList());
  EXPECT_TRUE(queued.back().ends_with(u"/MENU/VLLT.mnl\")"));
  vl::editor::session().reset();
}

TEST_F(MenuSetup, AHostFailureEndsOnlyThatMenu) {
  for (const char* name : {"KVZ-Z.cui", "KVZ-Z.mnl", "KVZ-E.cui"}) touch(profile / "MENU" / name);
  vl::editor::internalHost().beforeCommand = [](const InternalCommand& c) {
    if (c.argument.ends_with(u"KVZ-Z")) throw std::runtime_error("host failure");
  };
  std::size_t listed = startupLoadList().size();
  loadMenus();
  ASSERT_EQ(vl::editor::internalHost().log.size(), 1u);
  EXPECT_TRUE(vl::editor::internalHost().log[0].argument.ends_with(u"KVZ-E"));
  EXPECT_EQ(startupLoadList().size(), listed);
}

TEST_F(MenuSetup, LoadExpressionsKeepQuotesInsideTheString) {
  EXPECT_EQ(loadExpression(u"C:\\a b\\x.mnl"), u"(load \"C:/a b/x.mnl\")");
  EXPECT_EQ(loadExpression(u"C:\\\"q\"\\x.mnl"), u"(load \"C:/\\\"q\\\"/x.mnl\")");
}

TEST_F(MenuSetup, TestLoadCuiTakesTheChosenFileWithoutItsExtension) {
  touch(profile / "my.menu" / "Extra.cui");
  touch(profile / "plain");
  touch(profile / "plain.cui");
  vl::afx::scriptedDriver().queueFileChoice(home(profile / "my.menu" / "Extra.cui"));
  cmdTestLoadCui();
  std::u16string base = home(profile / "my.menu" / "Extra");
  EXPECT_EQ(vl::editor::internalHost().log, (std::vector<InternalCommand>{{4070, base}, {4081, base}}));

  vl::editor::resetInternalHost();
  vl::afx::scriptedDriver().queueFileChoice(home(profile / "plain"));  // no '.': the whole path
  cmdTestLoadCui();
  EXPECT_EQ(vl::editor::internalHost().log.size(), 2u);

  vl::editor::resetInternalHost();
  cmdTestLoadCui();  // cancelled
  EXPECT_TRUE(vl::editor::internalHost().log.empty());
}

TEST_F(MenuSetup, FirstRunSetsTheHostAndPlotStylesAreCopiedWithoutOverwriting) {
  touch(common / "PlotStyles" / "a.ctb", "new a");
  touch(common / "PlotStyles" / "sub" / "b.stb", "new b");
  fs::path styles = root / "host styles";
  touch(styles / "a.ctb", "mine");
  strings[u"PRINTSTYLEPATH"] = home(styles) + u"\\";
  vl::editor::internalHost().fontSearchPath = u"C:\\Fonts";

  setupFirstRunProfile();  // not a first run
  EXPECT_TRUE(sets.empty());
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(contents(styles / "a.ctb"), "mine");
  EXPECT_EQ(contents(styles / "sub" / "b.stb"), "new b");

  SetEnvironmentVariableW(u"VL_PROFILE_FIRST", u"1");
  setupFirstRunProfile();
  std::u16string slb = home(common) + u"\\SLB";
  EXPECT_EQ(sets, (std::vector<std::u16string>{u"FONT=" + slb + u";C:\\Fonts", u"OSMODE=163", u"SHORTCUTMENU=27",
                                               u"LINETYPESPATH=" + slb}));
  EXPECT_EQ(commands, (std::vector<std::vector<std::u16string>>{{u"SAVETIME", u"15"}}));

  // A list that holds the folder already, in another case, stays; without
  // the automation object the other steps still run.
  sets.clear();
  vl::editor::internalHost().fontSearchPath = u"c:\\x;" + vl::text::fromUtf8(vl::text::toUtf8(slb));
  for (char16_t& c : vl::editor::internalHost().fontSearchPath)
    if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
  setupFirstRunProfile();
  EXPECT_EQ(sets.front(), u"OSMODE=163");
  sets.clear();
  vl::editor::internalHost().automationAvailable = false;
  SetEnvironmentVariableW(u"VL_PROFILE_FIRST", u"0");
  setupFirstRunProfile();
  EXPECT_TRUE(sets.empty());
}

TEST_F(MenuSetup, CopierStaysInsideTheSourceFolder) {
  fs::path source = common / "PlotStyles";
  touch(source / "a.ctb");
  touch(source / "deep" / "c.ctb");
  touch(root / "secret" / "key.txt");
  fs::create_symlink(root / "secret" / "key.txt", source / "linked.txt");
  fs::create_directory_symlink(root / "secret", source / "outside");
  fs::create_directory_symlink(source, source / "deep" / "loop");
  fs::create_symlink(source / "a.ctb", source / "alias.ctb");
  fs::path target = root / "target";

  qmcpyfiles copier;
  EXPECT_EQ(copier.copy(home(source) + u"\\", home(target) + u"/", u"*.*", false), 3);
  EXPECT_TRUE(fs::exists(target / "a.ctb"));
  EXPECT_TRUE(fs::exists(target / "alias.ctb"));
  EXPECT_TRUE(fs::exists(target / "deep" / "c.ctb"));
  EXPECT_FALSE(fs::exists(target / "linked.txt"));
  EXPECT_FALSE(fs::exists(target / "outside"));
  EXPECT_FALSE(fs::exists(target / "deep" / "loop"));

  EXPECT_EQ(copier.copy(home(root / "none") + u"\\", home(target) + u"/", u"*.*", false), 0);
  touch(root / "blocker");  // a file where the destination folder should be
  EXPECT_EQ(copier.copy(home(source) + u"\\", home(root / "blocker") + u"/", u"*.*", false), 0);
}

int invokeGetPath() { return lispGetVl2DPath(); }

TEST_F(MenuSetup, GetVl2DPathAppendsTheTextToTheChosenFolder) {
  vl::editor::session().reset();
  GcRxModule module{};
  module.invokeLisp = invokeGetPath;
  module.initialise = [] { gcedDefun(u"GETVL2DPATH", 1); };
  vl::editor::sendModuleMessage(&module, vl::editor::ModuleMessage::Initialise);

  auto call = [](std::vector<gds_resbuf> args) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i) args[i].rbnext = &args[i + 1];
    gds_resbuf* result = nullptr;
    vl::editor::invokeLispFunction(u"GETVL2DPATH", args.empty() ? nullptr : args.data(), &result);
    std::u16string text = result && result->restype == RTSTR ? result->resval.rstring : u"<none>";
    gcutRelRb(result);
    return text;
  };
  auto integer = [](short v) {
    gds_resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = v;
    return rb;
  };
  std::u16string dat = u"\\DAT", other = u"\\x";
  auto string = [](std::u16string& s) {
    gds_resbuf rb{};
    rb.restype = RTSTR;
    rb.resval.rstring = s.data();
    return rb;
  };
  std::u16string profileFolder = home(profile) + u"\\";  // as the hook gives it
  EXPECT_EQ(call({}), profileFolder);
  EXPECT_EQ(call({integer(1), string(dat)}), home(common) + u"\\DAT");
  EXPECT_EQ(call({string(other), integer(1), integer(0), string(dat)}), profileFolder + u"\\DAT");

  std::u16string longText(1023, u'a');
  EXPECT_EQ(call({integer(1), string(longText)}), home(common) + longText);
  vl::editor::session().reset();
}

}  // namespace
