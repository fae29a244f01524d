// VL_TOOLBAR's modes and VL_TOOLBARPOS's rows on the host's dock sites.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "dispatch/menus/menu_hooks.h"
#include "dispatch/toolbars/toolbars.h"
#include "gced/GcRxModule.h"
#include "gced/dock_sites.h"
#include "gced/gced.h"
#include "gced/host.h"
#include "gced/icad_internal.h"
#include "gced/session.h"
#include "platform/system.h"
#include "platform/ui.h"

using vl::editor::InternalCommand;
using Layout = std::vector<std::vector<std::u16string>>;

namespace {

class Toolbars : public ::testing::Test {
 protected:
  void SetUp() override {
    vl::editor::resetInternalHost();
    vl::editor::setHasFrame(true);
    docking().reset();
    vl::platform::headlessUi().clear();
    SetEnvironmentVariableW(u"VL_PROFILE_FIRST", nullptr);
    menuHooks h;
    h.toolbarProfile = [] { return std::u16string(u"VARLEK"); };
    h.getVar = [this](const char16_t* name, gds_resbuf* value) {
      if (std::u16string(name) != u"CPROFILE") return false;
      value->restype = RTSTR;
      value->resval.rstring = static_cast<GcChar*>(std::malloc((profile.size() + 1) * sizeof(GcChar)));
      std::copy(profile.begin(), profile.end(), value->resval.rstring);
      value->resval.rstring[profile.size()] = 0;
      return true;
    };
    setMenuHooks(h);
    setToolbarRowSource([this](toolbarSide side) { return rows[side]; });
  }
  void TearDown() override {
    setToolbarRowSource(nullptr);
    setMenuHooks({});
    docking().reset();
    vl::editor::session().reset();
  }
  static CDockingManager& docking() { return *icedGetIcadFrame()->GetDockingManager(); }
  std::vector<std::u16string> shown() const {
    std::vector<std::u16string> names;
    for (const InternalCommand& c : vl::editor::internalHost().log)
      if (c.id == 4077) names.push_back(c.argument);
    return names;
  }

  std::u16string profile = u"varlek 2D";
  std::map<toolbarSide, std::vector<std::u16string>> rows;
};

TEST_F(Toolbars, RowsAreDockedAsConfiguredAndShown) {
  CDockSite& top = docking().site(CBRS_ALIGN_TOP);
  top.addToolbar(u"A", u"Kreslení", 0);
  CMFCToolBar* b = top.addToolbar(u"B", u"B", 0);
  top.addToolbar(u"C", u"C", 1);
  CMFCToolBar* stray = top.addToolbar(u"X", u"X", 1);
  CDockSite& left = docking().site(CBRS_ALIGN_LEFT);
  left.addToolbar(u"L1", u"L1", 0);
  left.addToolbar(u"L2", u"L2", 1);
  CMFCToolBar* loose = left.addToolbar(u"L3", u"L3", -1);
  CMFCToolBar* right = docking().site(CBRS_ALIGN_RIGHT).addToolbar(u"R", u"R", 0);

  rows[toolbarSide::Top] = {u"c,,kreslení,Nope", u",b,", u",,"};
  rows[toolbarSide::Left] = {u"L2,L1,L3"};
  cmdToolbarPos();

  EXPECT_EQ(top.layout(), (Layout{{u"C", u"X", u"A"}, {u"B"}}));
  EXPECT_EQ(top.rows().back()->GetRowHeight(), 26);
  EXPECT_FALSE(stray->IsVisible());  // docked, visible, named by no top row
  EXPECT_TRUE(b->IsVisible());
  EXPECT_EQ(left.layout(), (Layout{{u"L2", u"L1"}}));
  EXPECT_EQ(loose->GetPaneRow(), nullptr);  // not docked: left where it is
  EXPECT_TRUE(right->IsVisible());          // other sides keep their toolbars
  EXPECT_EQ(shown(), (std::vector<std::u16string>{u"c", u"kreslení", u"b", u"L2", u"L1", u"L3"}));
  WCHAR first[8] = {};
  GetEnvironmentVariableW(u"VL_PROFILE_FIRST", first, 8);
  EXPECT_EQ(std::u16string(first), u"2");
}

TEST_F(Toolbars, OtherProfilesAndMissingFramesChangeNothing) {
  CDockSite& top = docking().site(CBRS_ALIGN_TOP);
  top.addToolbar(u"A", u"A", 0);
  top.addToolbar(u"B", u"B", 1);
  rows[toolbarSide::Top] = {u"A,B"};

  profile = u"Jiný";
  cmdToolbarPos();
  EXPECT_EQ(top.layout(), (Layout{{u"A"}, {u"B"}}));
  vl::editor::setHasFrame(false);
  profile = u"VARLEK";
  cmdToolbarPos();
  EXPECT_EQ(top.layout(), (Layout{{u"A"}, {u"B"}}));
  EXPECT_TRUE(vl::editor::internalHost().log.empty());

  // An empty toolbar profile name matches any profile.
  vl::editor::setHasFrame(true);
  menuHooks h = theMenuHooks();
  h.toolbarProfile = [] { return std::u16string(); };
  setMenuHooks(h);
  profile = u"Jiný";
  cmdToolbarPos();
  EXPECT_EQ(top.layout(), (Layout{{u"A", u"B"}}));
}

int invokeToolbar() { return lispToolbar(); }

TEST_F(Toolbars, LispFunctionShowsHidesAndReportsSwap) {
  CDockSite& top = docking().site(CBRS_ALIGN_TOP);
  CMFCToolBar* a = top.addToolbar(u"A", u"A", 0, false);
  CMFCToolBar* b = top.addToolbar(u"B", u"B", 0);
  CMFCToolBar* first = top.addToolbar(u"F", u"F", 0);

  vl::editor::session().reset();
  GcRxModule module{};
  module.invokeLisp = invokeToolbar;
  module.initialise = [] { gcedDefun(u"VL_TOOLBAR", 1); };
  vl::editor::sendModuleMessage(&module, vl::editor::ModuleMessage::Initialise);
  std::vector<std::u16string> words{u"F", u"_show", u"A", u"HIDE", u"B", u"Swap", u"S"};
  std::vector<gds_resbuf> args(words.size() + 1);
  for (std::size_t i = 0; i < words.size(); ++i) {
    args[i].restype = RTSTR;
    args[i].resval.rstring = words[i].data();
    args[i].rbnext = &args[i + 1];
  }
  args.back().restype = RTSHORT;  // not a string
  gds_resbuf* result = nullptr;
  EXPECT_EQ(vl::editor::invokeLispFunction(u"VL_TOOLBAR", args.data(), &result), RTNORM);
  gcutRelRb(result);

  EXPECT_EQ(vl::editor::internalHost().log,
            (std::vector<InternalCommand>{{4078, u"F"}, {4077, u"A"}, {4078, u"B"}}));
  EXPECT_TRUE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
  EXPECT_FALSE(first->IsVisible());
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].text.find(u"acaddep (4499) VL_TOOLBAR"), std::u16string::npos);
  EXPECT_NE(boxes[1].text.find(u"acaddep (4508) VL_TOOLBAR"), std::u16string::npos);
  EXPECT_EQ(boxes[0].caption, u"Assertion Failed !");
}

}  // namespace
