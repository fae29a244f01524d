// The floor heating dialog run by the scripted dialog driver over the
// shipped resource module, its settings in a floorHeating.ini of the test
// (read back by Python's configparser): the computed length, the checks
// that keep OK from closing, what Cancel keeps, the length beyond its box's
// range, the measured area the area box refuses, the kinds of drawing and
// the hatch set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "insulation/hatch_setup_dlg.h"
#include "piping/floorheating/floor_heating_dlg.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "shared/controls/show_help.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;

class FloorHeatingDialog : public vl::testing::FrameworkTest {
 protected:
  FloorHeatingDialog() : FrameworkTest(fs::path(VL_RUN_DIR) / "vltools.vlr") {}

  void SetUp() override {
    FrameworkTest::SetUp();
    folder_ = vltest::newTempFolder();
    fs::create_directories(folder_ / "DAT");
    root() = vl::text::utf8ToCp1250(folder_.string()) + "\\";
    host_.table()->GetProfilePath = [](int allUsers, char* buffer, int size) {
      std::snprintf(buffer, std::size_t(size), "%s", allUsers ? "" : root().c_str());
      return buffer;
    };
    clearHelpRequests();
  }
  void TearDown() override {
    FrameworkTest::TearDown();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  static std::string& root() {
    static std::string text;
    return text;
  }

  fs::path settingsFile() const { return folder_ / "DAT" / "floorHeating.ini"; }
  // A complete circuit: mark, spacing 150, flow 2.5, reserve 10 % (off).
  void writeSettings(const std::string& more = "") const {
    std::ofstream(settingsFile()) << "[HISTORY]\n#1285=A1\n#1288=150\n#1289=2.5\n#1292=10\n#1290=12\n" << more;
  }
  // What Python's configparser reads in the section ("#" keys are no
  // comments there).
  std::string settings(const std::string& keys) const {
    std::string script =
        "import sys, configparser\n"
        "c = configparser.ConfigParser(comment_prefixes=(';',), interpolation=None)\n"
        "c.read(sys.argv[1], encoding='cp1250')\n"
        "h = c['HISTORY']\n"
        "print(' '.join(h.get(k, '-') for k in sys.argv[2].split()))\n";
    return vl::testing::runPythonScript(folder_.string(), script, {settingsFile().string(), keys});
  }

  // One showing of a dialog: script actions and looks, queued in order.
  class showing {
   public:
    explicit showing(UINT id = floorHeatingDlg::IDD) : id_(id) {}
    showing& then(const std::u16string& line) {
      UINT id = 0;
      vl::afx::DialogAnswer parsed;
      std::string error;
      EXPECT_TRUE(vl::afx::parseDialogAnswer(u"322: " + line, id, parsed, error)) << error;
      for (auto& action : parsed.actions) answer_.actions.push_back(std::move(action));
      return *this;
    }
    showing& look(std::function<void(floorHeatingDlg&)> look) {
      vl::afx::DialogAction call;
      call.kind = vl::afx::ActionKind::call;
      call.callback = [look](CWnd& shown) { look(static_cast<floorHeatingDlg&>(shown)); };
      answer_.actions.push_back(std::move(call));
      return *this;
    }
    ~showing() { vl::afx::scriptedDriver().queue(id_, std::move(answer_)); }

   private:
    UINT id_;
    vl::afx::DialogAnswer answer_;
  };

  static int focusedId() {
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : 0;
  }
  static std::string shown(floorHeatingDlg& dialog, int id) {
    return std::string(dialog.GetDlgItem(id)->windowText<char>().GetString());
  }

  // Runs the dialog with the measured area; every scripted action must
  // have been taken.
  INT_PTR run(floorHeatingDlg& dialog, double area) {
    dialog.area = area;
    INT_PTR result = dialog.DoModal();
    vl::afx::DialogRecord shownLast = lastDialog();
    EXPECT_TRUE(shownLast.errors.empty()) << shownLast.errors.front();
    return result;
  }

  vltest::standInHost host_;
  fs::path folder_;
};

TEST_F(FloorHeatingDialog, TheLengthIsTheAreaOverTheSpacingWithTheReserveWhenItIsOn) {
  writeSettings();
  showing()
      .then(u"expect 1290 text \"25\"; expect 1291 text \"166,67\"; expect 1291 disabled; expect 1292 disabled")
      .then(u"check 1424; expect 1292 enabled; expect 1425 enabled; expect 1291 text \"183,33\"; ok");
  floorHeatingDlg dialog(nullptr, host_.table());
  ASSERT_EQ(run(dialog, 25.0), IDOK);
  EXPECT_EQ(dialog.length, 183.33);  // as the box shows it
  EXPECT_EQ(dialog.reserveEnabled, 1);
  EXPECT_EQ(dialog.area, 25.0);
  EXPECT_EQ(dialog.spacing, 150.0);
  EXPECT_EQ(dialog.flow, 2.5);
  EXPECT_EQ(std::string(dialog.loopMark.GetString()), "A1");
  // OK puts the values into the histories.
  EXPECT_EQ(settings("LRAISE_ENABLE RADBUTT_INDEX #1290 #1290_HST #1288_HST"), "1 0 25 25| 150|\n");
}

TEST_F(FloorHeatingDialog, AnInvalidValueKeepsOkFromClosingWithTheFocusOnItsBox) {
  struct refusal {
    const char* name;
    const char16_t* actions;
    int focus;  // 0: OK closes the dialog
  } cases[] = {
      {"spacing below 0.01", u"set 1288 \"0,001\"", floorHeatingDlg::spacingBoxId},
      {"hatch width below 0.01 with the band", u"press 1432; set 1433 \"0,001\"", floorHeatingDlg::hatchWidthBoxId},
      {"the same width with two lines", u"press 1432; set 1433 \"0,001\"; press 1430", 0},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.name);
    writeSettings("#1433=200\n#1434=100\n");
    int focused = -1;
    bool ended = true;
    showing().then(std::u16string(c.actions) + u"; ok").look([&](floorHeatingDlg& dialog) {
      focused = focusedId();
      ended = dialog.modalEnded();
    });
    if (c.focus) showing().then(u"cancel");
    floorHeatingDlg dialog(nullptr, host_.table());
    INT_PTR result = dialog.DoModal();
    if (c.focus) {
      EXPECT_EQ(result, IDCANCEL);
      EXPECT_FALSE(ended);
      EXPECT_EQ(focused, c.focus);
    } else {
      EXPECT_EQ(result, IDOK);
    }
    vl::afx::clearDialogLog();
    vl::afx::scriptedDriver().clear();
  }
}

TEST_F(FloorHeatingDialog, CancelStillSavesTheValidValues) {
  writeSettings();
  showing().then(u"set 1288 \"200\"; set 1286 \"přívod\"; press 1431; cancel");
  floorHeatingDlg dialog(nullptr, host_.table());
  EXPECT_EQ(run(dialog, 25.0), IDCANCEL);
  EXPECT_EQ(settings("#1288 #1290 #1291 #1286 RADBUTT_INDEX LRAISE_ENABLE"), "200 25 125 přívod 1 0\n");
  // The next run shows them.
  showing().then(u"expect 1288 text \"200\"; expect 1286 text \"přívod\"; expect 1431 check on; cancel");
  floorHeatingDlg again(nullptr, host_.table());
  EXPECT_EQ(run(again, 25.0), IDCANCEL);
  // With an invalid value Cancel writes nothing, not even the valid ones.
  showing().then(u"set 1288 \"0,001\"; set 1286 \"jiný\"; press 1430; cancel");
  floorHeatingDlg invalid(nullptr, host_.table());
  EXPECT_EQ(run(invalid, 25.0), IDCANCEL);
  EXPECT_EQ(settings("#1288 #1286 RADBUTT_INDEX"), "200 přívod 1\n");
}

TEST_F(FloorHeatingDialog, ALengthBeyondTheBoxIsNeverTakenAndARecomputationBringsItBack) {
  writeSettings();
  // 20000 m2 at 150 mm would be 133333 m: the box stays empty and OK says
  // why; a wider spacing brings a length the box takes.
  showing()
      .then(u"expect 1291 text \"80\"; set 1290 \"20000\"; expect 1291 text \"\"; ok")
      .look([](floorHeatingDlg& dialog) { EXPECT_FALSE(dialog.modalEnded()); })
      .then(u"set 1288 \"300\"; expect 1291 text \"66666,67\"; ok");
  floorHeatingDlg dialog(nullptr, host_.table());
  ASSERT_EQ(run(dialog, 0.0), IDOK);
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(vl::text::toUtf8(boxes[0].caption), "Upozornění");
  EXPECT_NE(vl::text::toUtf8(boxes[0].text).find("100000"), std::string::npos);
  EXPECT_EQ(dialog.length, 66666.67);
  EXPECT_EQ(dialog.spacing, 300.0);
}

// A spacing changed while the flow box was empty is not recomputed then;
// OK takes the length of the values it takes, not the one shown before.
TEST_F(FloorHeatingDialog, OkTakesTheLengthOfTheValuesItTakes) {
  writeSettings();
  showing().then(u"set 1289 \"\"; set 1288 \"300\"; expect 1291 text \"80\"; set 1289 \"2,5\"; ok");
  floorHeatingDlg dialog(nullptr, host_.table());
  ASSERT_EQ(run(dialog, 0.0), IDOK);
  EXPECT_EQ(dialog.length, 40.0);
  EXPECT_TRUE(vl::platform::headlessUi().boxes().empty());
}

TEST_F(FloorHeatingDialog, AnAreaOfZeroShowsTheStoredOne) {
  writeSettings();
  showing().then(u"expect 1290 text \"12\"; expect 1291 text \"80\"; ok");
  floorHeatingDlg dialog(nullptr, host_.table());
  ASSERT_EQ(run(dialog, 0.0), IDOK);
  EXPECT_EQ(dialog.area, 12.0);
  EXPECT_EQ(dialog.length, 80.0);
}

TEST_F(FloorHeatingDialog, TheBandKindEnablesItsBoxesAndItsHatchSetUp) {
  writeSettings("#1433=200\n#1434=100\nHATCH_SCALE=2\nHATCH_ANGLE=30\n");
  showing(hatchSetupDlg::IDD).then(u"cancel");
  showing()
      .then(u"expect 1433 disabled; expect 1434 disabled; expect 1435 disabled")
      .then(u"press 1432; expect 1433 enabled; expect 1434 enabled; expect 1435 enabled; expect 1430 check off")
      .then(u"press 1435; press 1013")
      .then(u"press 1431; expect 1433 disabled; expect 1435 disabled; press 1432; ok");
  floorHeatingDlg dialog(nullptr, host_.table());
  ASSERT_EQ(run(dialog, 25.0), IDOK);
  EXPECT_EQ(dialog.outputKind, floorHeatingDlg::kHatchedBand);
  EXPECT_EQ(dialog.hatchWidth, 200.0);
  EXPECT_EQ(dialog.hatchOffset, 100.0);
  // The set-up closed with Cancel hands back the remembered choice (no
  // pattern: the host has no catalogue here).
  EXPECT_TRUE(dialog.hatchSetupDone);
  EXPECT_EQ(dialog.hatchPattern, nullptr);
  EXPECT_EQ(dialog.hatchScale, 2.0);
  EXPECT_EQ(dialog.hatchAngle, 30.0);
  std::vector<helpRequest> help = helpRequests();
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].topic, "::/zdroje\\topeni-podlahovka.html");
  EXPECT_EQ(settings("RADBUTT_INDEX #1433 #1434"), "2 200 100\n");
  // The next run starts with the band.
  showing().then(u"expect 1432 check on; expect 1430 check off; expect 1433 enabled; cancel");
  floorHeatingDlg again(nullptr, host_.table());
  EXPECT_EQ(run(again, 25.0), IDCANCEL);
  EXPECT_EQ(again.outputKind, floorHeatingDlg::kHatchedBand);
}

}  // namespace
