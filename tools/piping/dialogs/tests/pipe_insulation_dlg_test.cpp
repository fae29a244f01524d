// The pipe insulation dialog as its command runs it: the five texts after
// OK, a refused layer keeping the dialog open with nothing saved, and the
// settings in [pipeInsulationDlg] read back by Python's configparser.
#include "piping/dialogs/pipe_insulation_dlg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/cp1250_literal.h"
#include "platform/text.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;
using namespace vl::literals;

std::string g_root;

class PipeInsulationDlg : public vl::testing::FrameworkTest {
 protected:
  PipeInsulationDlg() : FrameworkTest(fs::path(VL_RUN_DIR) / "vltools.vlr") {}

  void SetUp() override {
    FrameworkTest::SetUp();
    folder_ = vltest::newTempFolder();
    fs::create_directories(folder_ / "DAT");
    g_root = vl::text::utf8ToCp1250(folder_.string()) + "//";
    host_.table()->GetProfilePath = [](int, char* buffer, int size) {
      std::snprintf(buffer, std::size_t(size), "%s", g_root.c_str());
      return buffer;
    };
  }
  void TearDown() override {
    FrameworkTest::TearDown();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // The section as configparser reads VLTOOLS.INI (code page 1250), keys
  // sorted; "none" without the file or section.
  std::string section() {
    static const char script[] = R"(
import configparser, sys
ini = configparser.ConfigParser(interpolation=None, comment_prefixes=(";",))
ini.optionxform = str
ini.read(sys.argv[1], encoding="cp1250")
if not ini.has_section("pipeInsulationDlg"):
    print("none")
else:
    def shown(k, v):
        # A combo history: hex of the texts each ended by a zero, and a
        # check byte.
        if k.endswith("_CB_HST"):
            return "|".join(t.decode("cp1250") for t in bytes.fromhex(v)[:-1].split(b"\0") if t)
        return v
    print(" ".join(k + "=" + shown(k, v) for k, v in sorted(ini["pipeInsulationDlg"].items())))
)";
    std::string out = vl::testing::runPythonScript(folder_.string(), script,
                                                   {(folder_ / "DAT" / "VLTOOLS.INI").string()});
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
      out.pop_back();
    return out;
  }

  vltest::standInHost host_;
  fs::path folder_;
};

TEST_F(PipeInsulationDlg, ARefusedLayerKeepsTheDialogWithTheFocusOnTheLayerList) {
  bool focusOnLayers = false;
  // The refused OK, then a look at the focus, then Cancel.
  vl::afx::DialogAnswer probe;
  vl::afx::DialogAction call{vl::afx::ActionKind::call};
  call.callback = [&](CWnd& dialog) {
    CWnd* focus = CWnd::GetFocus();
    focusOnLayers = focus && focus->m_hWnd == dialog.GetDlgItem(1122)->m_hWnd;
  };
  std::string error;
  UINT id = 0;
  ASSERT_TRUE(vl::afx::parseDialogAnswer(u"111: set 1045 \"40\"; set 1046 \"K\"; set 1122 \"a*b\"; ok",
                                         id, probe, error))
      << error;
  probe.actions.push_back(call);
  probe.actions.push_back(vl::afx::DialogAction{vl::afx::ActionKind::click, 2});
  vl::afx::scriptedDriver().queue(id, std::move(probe));

  pipeInsulationDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(focusOnLayers);
  EXPECT_TRUE(lastDialog().errors.empty());
  // The refusal was told (string 99), and nothing went into the file.
  ASSERT_FALSE(vl::platform::headlessUi().boxes().empty());
  EXPECT_EQ(vl::text::narrow(vl::platform::headlessUi().boxes().back().text),
            "Zadaný název hladiny není platný."_cp1250);
  EXPECT_EQ(section(), "none");
}

TEST_F(PipeInsulationDlg, OkLeavesTheFiveTextsAndKeepsTheBoxesAndTheLayerHistory) {
  answer(u"111: set 1045 \"40\"; set 1046 \"Kaučuk\"; set 1047 \"AL\"; set 1048 \"pozn.\"; "
         u"set 1122 \"IZOLACE\"; ok");
  {
    pipeInsulationDlg dialog(nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.thicknessText, CString("40"));
    EXPECT_EQ(dialog.text1046, CString("Kaučuk"_cp1250));
    EXPECT_EQ(dialog.text1047, CString("AL"));
    EXPECT_EQ(dialog.text1048, CString("pozn."));
    EXPECT_EQ(dialog.layerText, CString("IZOLACE"));
  }
  EXPECT_EQ(section(),
            "#1045=40 #1045_HST=40| #1046=Kaučuk #1046_HST=Kaučuk| #1047=AL #1047_HST=AL| "
            "#1048=pozn. #1048_HST=pozn.| #1122_CB_ACT=IZOLACE #1122_CB_HST=IZOLACE");

  // The next run shows them again: the boxes their values, the layer list
  // its history with the last layer chosen.
  answer(u"111: expect 1045 text \"40\"; expect 1046 text \"Kaučuk\"; expect 1122 count 1; expect 1122 selected #0; "
         u"expect 1122 text \"IZOLACE\"; set 1122 \"VODA\"; ok");
  pipeInsulationDlg again(nullptr);
  ASSERT_EQ(again.DoModal(), IDOK);
  EXPECT_TRUE(lastDialog().errors.empty()) << lastDialog().errors.front();
  EXPECT_EQ(again.layerText, CString("VODA"));
  EXPECT_NE(section().find("#1122_CB_ACT=VODA #1122_CB_HST=VODA|IZOLACE"), std::string::npos)
      << section();
}

}  // namespace
