// entLen and dxfEditor through the module's exports, with a stand-in table
// serving a selection buffer and the dialogs answered by the scripted
// driver: what the user sees, what the commands ask of the table, and that
// the viewer leaves the drawing alone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/afx/afx.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "table/export_cast.h"
#include "shared/rb/rb_chain.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;

using CommandProc = int (*)(int argc, char** argv);

std::string cp1250(const char* utf8) { return vl::text::utf8ToCp1250(utf8); }

// The stand-in host's side.
struct selectCall {
  std::string prompt;  // "(null)" for none
  int mode, action;
};
std::vector<selectCall> g_selects;
std::vector<int> g_selectAnswers;  // one status per call, 5100 past the end
std::vector<resbuf_16*> g_buffer;
std::size_t g_next = 0;
resbuf_16 g_luprec{};
bool g_luprecReadable = true;
int g_builderCalls = 0;
HWND g_main = nullptr;

int selectEntities(const void* prompt, int mode, int action, double*) {
  std::size_t call = g_selects.size();
  g_selects.push_back({prompt ? static_cast<const char*>(prompt) : "(null)", mode, action});
  return call < g_selectAnswers.size() ? g_selectAnswers[call] : 5100;
}

resbuf_16* entnext(int first) {
  if (first)
    g_next = 0;
  return g_next < g_buffer.size() ? g_buffer[g_next++] : nullptr;
}

resbuf_16* getVarRb(const char* name, int type) {
  if (!g_luprecReadable || std::string(name) != "LUPREC" || type != 5003)
    return nullptr;
  g_luprec.restype = 5003;
  g_luprec.resval.rint = 2;
  return &g_luprec;
}

class EntityCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A copy of the module beside a copy of its assembled resource module.
    folder_ = vltest::newTempFolder();
    fs::copy_file(fs::path(VL_RUN_DIR) / "vltools.vlr", folder_ / "vltools.vlr");
    module_ = vltest::loadAs(fs::path(VL_RUN_DIR) / "vltools.vmx", folder_, "vltools.vmx");
    ASSERT_NE(module_, nullptr) << GetLastError();
    g_main = vl::platform::createWindowHandle();
    Export2D* t = host_.table();
    t->SelectEntities = selectEntities;
    t->alt_entnext = entnext;
    t->GetVarRb = getVarRb;
    t->GetDrawingUnits = [] { return 1000; };
    t->GetMainWindow = [] { return g_main; };
    t->GetCaption = [] { return "VARLEK"; };
    t->DXF_HEADER_BIN = [] { ++g_builderCalls; };
    t->DXF_EOF_BIN = [](int) { ++g_builderCalls; };
    t->alt_entmake_bin = [](const resbuf_16*, int) {
      ++g_builderCalls;
      return 5100;
    };
    g_selects.clear();
    g_selectAnswers.clear();
    g_luprecReadable = true;
    g_builderCalls = 0;
    vl::afx::scriptedDriver().clear();
    vl::afx::clearDialogLog();
    vl::platform::headlessUi().clear();
  }
  void TearDown() override {
    for (resbuf_16* chain : g_buffer)
      rbFree(chain);
    g_buffer.clear();
    vl::afx::scriptedDriver().clear();
    vl::platform::headlessUi().clear();
    vl::platform::destroyWindowHandle(g_main);
    if (module_)
      FreeLibrary(module_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  int run(const char* name) {
    auto command = vl::exportAs<CommandProc>(GetProcAddress(module_, name));
    EXPECT_NE(command, nullptr) << name;
    return command ? command(0, nullptr) : -99;
  }

  // Queues an answer for the dialog: the callback looks at it, then OK.
  static void lookThenOk(UINT dialog, std::function<void(CWnd&)> look) {
    vl::afx::DialogAction call;
    call.kind = vl::afx::ActionKind::call;
    call.callback = std::move(look);
    vl::afx::DialogAnswer answer;
    answer.actions = {call};
    vl::afx::scriptedDriver().queue(dialog, answer);
  }

  static std::vector<std::string> texts(CWnd& dialog, int first, int last) {
    std::vector<std::string> seen{dialog.windowText<char>().GetString()};
    for (int id = first; id <= last; ++id)
      seen.push_back(dialog.GetDlgItem(id)->windowText<char>().GetString());
    return seen;
  }

  static const double* at(double x, double y) {
    static double points[8][3];
    static int next = 0;
    double* p = points[next++ % 8];
    p[0] = x, p[1] = y, p[2] = 0;
    return p;
  }

  vltest::standInHost host_;
  fs::path folder_;
  HMODULE module_ = nullptr;
};

TEST_F(EntityCommandsTest, LengthOfALineAndACircleInMillimetres) {
  g_buffer = {rbList(nullptr, 0, "LINE", 8, "0", 10, at(0, 0), 11, at(2500, 0), kRbEnd),
              rbList(nullptr, 0, "CIRCLE", 8, "0", 10, at(100, 100), 40, 500.0, kRbEnd)};
  std::vector<std::string> seen;
  BOOL ownerEnabled = TRUE;
  lookThenOk(360, [&](CWnd& dialog) {
    seen = texts(dialog, 1030, 1033);
    ownerEnabled = IsWindowEnabled(g_main);
  });

  EXPECT_EQ(run("entLen"), 0);
  std::vector<std::string> expected = {"VARLEK", cp1250("Celková délka:"), "5641.59",
                                       cp1250("Délka v metrech:"), "5.64"};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(ownerEnabled) << "the result dialog is owned by the host's main window";
  EXPECT_TRUE(IsWindowEnabled(g_main));
  ASSERT_EQ(g_selects.size(), 2u);
  EXPECT_EQ(g_selects[0].prompt, cp1250("Vyberte křivky k měření: "));
  EXPECT_EQ(g_selects[0].mode, 2);
  EXPECT_EQ(g_selects[0].action, 0);
  EXPECT_EQ(g_selects[1].prompt, "");
  EXPECT_EQ(g_selects[1].mode, 0);
  EXPECT_EQ(g_selects[1].action, 3) << "copied into the buffer, left in the drawing";
  EXPECT_TRUE(vl::platform::headlessUi().boxes().empty());
  EXPECT_EQ(g_builderCalls, 0);
  ASSERT_EQ(vl::afx::dialogLog().size(), 1u);
  EXPECT_EQ(vl::afx::dialogLog()[0].result, IDOK);
}

TEST_F(EntityCommandsTest, SplinesAreReportedAndTheRestIsAddedUp) {
  const double direction[3] = {1, 0, 0};
  g_buffer = {
      rbList(nullptr, 0, "SPLINE", 8, "0", kRbEnd),
      rbList(nullptr, 0, "LWPOLYLINE", 8, "0", 90, 3, 70, 0, 10, at(0, 0), 10, at(300, 0), 10, at(300, 400),
             kRbEnd),
      rbList(nullptr, 0, "RAY", 8, "0", 10, at(0, 0), 11, direction, kRbEnd),
      rbList(nullptr, 0, "TEXT", 8, "0", 10, at(0, 0), 40, 2.5, 1, "x", kRbEnd),
      rbList(nullptr, 0, "ARC", 8, "0", 10, at(0, 0), 40, 1000.0, 50, 0.0, 51, M_PI / 2, kRbEnd),
  };
  g_luprecReadable = false;
  std::vector<std::string> seen;
  std::size_t boxesBeforeTheDialog = 99;
  lookThenOk(360, [&](CWnd& dialog) {
    seen = texts(dialog, 1030, 1033);
    boxesBeforeTheDialog = vl::platform::headlessUi().boxes().size();
  });

  EXPECT_EQ(run("entLen"), 0);
  ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
  const vl::platform::MessageBoxRecord& box = vl::platform::headlessUi().boxes()[0];
  EXPECT_EQ(box.text, u"Křivky SPLINE nebyly změřeny.");
  EXPECT_EQ(box.caption, u"VARLEK");
  EXPECT_EQ(box.owner, g_main);
  EXPECT_EQ(box.style & 0xF0, UINT(MB_ICONINFORMATION));
  EXPECT_EQ(boxesBeforeTheDialog, 1u) << "the message comes first";
  // 300 + 400 of the polyline and a quarter circle of radius 1000; the ray
  // and the text add nothing. Without LUPREC three decimals.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[2], "2270.796");
  EXPECT_EQ(seen[4], "2.271");
}

TEST_F(EntityCommandsTest, ACancelledSelectionShowsNothing) {
  g_buffer = {rbList(nullptr, 0, "LINE", 8, "0", 10, at(0, 0), 11, at(10, 0), kRbEnd)};
  struct {
    const char* command;
    std::vector<int> answers;
    int result;
    std::size_t calls;
  } cases[] = {
      {"entLen", {-5002}, -1, 1},       {"entLen", {5100, -5001}, -1, 2},
      {"dxfEditor", {-5002}, 0, 1},     {"dxfEditor", {5100, -5001}, 0, 2},
  };
  for (const auto& c : cases) {
    g_selects.clear();
    g_selectAnswers = c.answers;
    EXPECT_EQ(run(c.command), c.result) << c.command << " " << c.answers.size();
    EXPECT_EQ(g_selects.size(), c.calls) << c.command;
  }
  EXPECT_TRUE(vl::afx::dialogLog().empty()) << "no dialog opened";
  EXPECT_TRUE(vl::platform::headlessUi().boxes().empty());
  EXPECT_EQ(g_builderCalls, 0);
}

TEST_F(EntityCommandsTest, TheViewerShowsTheChosenEntitysGroupsAndWritesNothing) {
  std::string walls = cp1250("Stěny");
  g_buffer = {
      rbList(nullptr, 0, "LINE", 5, "2A", 8, walls.c_str(), 62, 3, 10, at(0, 0), 11, at(2500, 0), kRbEnd),
      rbList(nullptr, 8, "0", 40, 0.25, kRbEnd),
      rbList(nullptr, 0, "CIRCLE", 8, "0", 10, at(100, 100), 40, 500.0, 50, 1.5, kRbEnd),
  };
  std::vector<resbuf_16*> before;
  for (resbuf_16* chain : g_buffer)
    before.push_back(rbCopy(chain));

  std::vector<std::string> listed, firstRows, chosenRows;
  auto rows = [](CWnd& dialog) {
    auto* groups = static_cast<CListCtrl*>(dialog.GetDlgItem(1041));
    std::vector<std::string> out;
    for (int row = 0; row < groups->GetItemCount(); ++row)
      out.push_back(std::string(groups->GetItemText(row, 0).GetString()) + " " +
                    groups->GetItemText(row, 1).GetString() + " " + groups->GetItemText(row, 2).GetString());
    return out;
  };
  vl::afx::DialogAnswer answer;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd& dialog) {
    auto* list = static_cast<CListBox*>(dialog.GetDlgItem(1040));
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      list->GetText(i, text);
      listed.push_back(text.GetString());
    }
    firstRows = rows(dialog);
  };
  vl::afx::DialogAction pick;
  pick.kind = vl::afx::ActionKind::select;
  pick.control = 1040;
  pick.value = 2;
  vl::afx::DialogAction lookAgain;
  lookAgain.kind = vl::afx::ActionKind::call;
  lookAgain.callback = [&](CWnd& dialog) { chosenRows = rows(dialog); };
  answer.actions = {look, pick, lookAgain};
  vl::afx::scriptedDriver().queue(107, answer);

  EXPECT_EQ(run("dxfEditor"), 1);
  EXPECT_EQ(listed, (std::vector<std::string>{"LINE", "?", "CIRCLE"}));
  std::vector<std::string> line = {"0 text LINE",    "5 handle 2A",          "8 text " + cp1250("Stěny"),
                                   "62 int 3",       "10 point 0,0,0",       "11 point 2500,0,0"};
  EXPECT_EQ(firstRows, line);
  std::vector<std::string> circle = {"0 text CIRCLE", "8 text 0", "10 point 100,100,0", "40 real 500",
                                     "50 angle 1.5"};
  EXPECT_EQ(chosenRows, circle);
  ASSERT_EQ(g_selects.size(), 2u);
  EXPECT_EQ(g_selects[0].prompt, "Select entities:");
  EXPECT_EQ(g_selects[1].prompt, "(null)");
  EXPECT_EQ(g_selects[1].action, 3);
  ASSERT_EQ(vl::afx::dialogLog().size(), 1u);
  EXPECT_TRUE(vl::afx::dialogLog()[0].errors.empty());

  EXPECT_EQ(g_builderCalls, 0) << "nothing goes back to the drawing";
  for (std::size_t i = 0; i < g_buffer.size(); ++i) {
    const resbuf_16* a = g_buffer[i];
    const resbuf_16* b = before[i];
    for (; a && b; a = a->rbnext, b = b->rbnext)
      EXPECT_EQ(a->restype, b->restype);
    EXPECT_EQ(a, b) << "same length";
    rbFree(before[i]);
  }
}

TEST_F(EntityCommandsTest, TestFunDoesNothing) {
  EXPECT_EQ(run("testFun"), 0);
  EXPECT_TRUE(g_selects.empty());
  EXPECT_TRUE(vl::afx::dialogLog().empty());
}

}  // namespace
