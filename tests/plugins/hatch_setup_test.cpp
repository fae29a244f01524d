// The hatch set-up dialog run by the scripted dialog driver over the shipped
// resource module, with the host's pattern catalogue reading pattern files
// of the test: what it selects and draws, what OK and Cancel hand to the
// owner, what it remembers in floorHeating.ini, and the remembered pattern
// fetched without a window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "insulation/hatch_setup_dlg.h"
#include "platform/afx/afx.h"
#include "platform/cp1250_literal.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "services/hatch/hatch_patterns.h"
#include "stores/narrow_stores.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;
using namespace vl::literals;

std::string g_patternFolder;  // code page 1250

class HatchSetupTest : public vl::testing::FrameworkTest {
 protected:
  HatchSetupTest() : FrameworkTest(fs::path(VL_RUN_DIR) / "vltools.vlr") {}

  void SetUp() override {
    FrameworkTest::SetUp();
    folder_ = vltest::newTempFolder();
    fs::create_directories(folder_ / "DAT");
    fs::create_directories(folder_ / "SLB");
    static std::string* root = nullptr;
    root_ = vl::text::utf8ToCp1250(folder_.string()) + "\\";
    root = &root_;
    g_patternFolder = vl::text::utf8ToCp1250((folder_ / "SLB").string());
    Export2D* t = host_.table();
    t->GetProfilePath = [](int allUsers, char* buffer, int size) {
      std::snprintf(buffer, std::size_t(size), "%s", allUsers ? "" : root->c_str());
      return buffer;
    };
    // The host's catalogue of the pattern folder.
    t->GetHatchPatterns = [](const char*, patternRecord** records, int* count, int filter, const char* file,
                             const char* name) { GetHatchPatterns(g_patternFolder.c_str(), records, count, filter, file, name); };
  }
  void TearDown() override {
    releaseHatchPatterns();
    FrameworkTest::TearDown();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Two files: extra.pat lists first (by name), so the catalogue is
  // ANSI31 (extra.pat), ANSI31, CROSS, DOTS (vl.pat).
  void writePatterns(bool withCross = true) const {
    std::ofstream(folder_ / "SLB" / "extra.pat") << "*ANSI31,Jiná\n45, 0,0, 0,5\n"_cp1250;
    std::ofstream vl(folder_ / "SLB" / "vl.pat");
    vl << "*ANSI31,Cihla\n45, 0,0, 0,3.175\n";
    if (withCross) vl << "*CROSS,Kříž\n0, 0,0, 0,1\n90, 0,0, 0,1\n"_cp1250;
    vl << "*DOTS,Tečky\n0, 0,0, 0.5,0.5, 0,-1\n"_cp1250;
  }
  fs::path historyFile() const { return folder_ / "DAT" / "floorHeating.ini"; }
  void writeHistory(const std::string& keys) const {
    std::ofstream(historyFile()) << "[HISTORY]\n" << keys;
  }
  prf_store2 history() const {
    return prf_store2(vl::text::utf8ToCp1250(historyFile().string()).c_str(), "HISTORY");
  }

  // One showing of the dialog: script actions and looks at the dialog, in
  // order, queued for the dialog's next showing.
  class showing {
   public:
    showing& then(std::u16string_view line) {
      UINT id = 0;
      vl::afx::DialogAnswer parsed;
      std::string error;
      EXPECT_TRUE(vl::afx::parseDialogAnswer(u"325: " + std::u16string(line), id, parsed, error)) << error;
      for (auto& action : parsed.actions) answer_.actions.push_back(std::move(action));
      return *this;
    }
    showing& look(std::function<void(hatchSetupDlg&)> look) {
      vl::afx::DialogAction call;
      call.kind = vl::afx::ActionKind::call;
      call.callback = [look](CWnd& shown) { look(static_cast<hatchSetupDlg&>(shown)); };
      answer_.actions.push_back(std::move(call));
      return *this;
    }
    ~showing() { vl::afx::scriptedDriver().queue(hatchSetupDlg::IDD, std::move(answer_)); }

   private:
    vl::afx::DialogAnswer answer_;
  };

  std::string historyText() const {
    std::ifstream in(historyFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static CBitmapCombo& combo(hatchSetupDlg& dialog) {
    return *static_cast<CBitmapCombo*>(dialog.GetDlgItem(hatchSetupDlg::patternComboId));
  }

  static std::string nameOf(const patternRecord* record) {
    return record ? std::string(record->name) + "@" + record->file : "none";
  }

  INT_PTR run(hatchChoice& choice) {
    hatchSetupDlg dialog(nullptr, &choice, host_.table());
    INT_PTR result = dialog.DoModal();
    std::vector<vl::afx::DialogRecord> log = vl::afx::dialogLog();
    EXPECT_FALSE(log.empty());
    if (!log.empty()) {
      EXPECT_TRUE(log.back().errors.empty()) << log.back().errors.front();
      EXPECT_TRUE(log.back().answered);
    }
    return result;
  }

  vltest::standInHost host_;
  fs::path folder_;
  std::string root_;
};

TEST_F(HatchSetupTest, AnEmptyCatalogueRemembersSolidAndHandsBackNoPattern) {
  int entries = -1;
  showing().look([&](hatchSetupDlg& dialog) { entries = combo(dialog).GetCount(); }).then(u"set 1440 \"2\"; ok");
  hatchChoice choice;
  choice.pattern = reinterpret_cast<const patternRecord*>(&choice);
  EXPECT_EQ(run(choice), IDOK);
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(choice.pattern, nullptr);
  EXPECT_EQ(choice.scale, 2);
  EXPECT_EQ(choice.angle, 0);

  std::string out = vl::testing::runPythonScript(folder_.string(), R"(
import configparser, sys
c = configparser.RawConfigParser(comment_prefixes=(';',))
c.optionxform = str
c.read(sys.argv[1], encoding='cp1250')
h = c['HISTORY']
print(h['HATCH_NAME'], h['HATCH_INDEX'], h['#1440'], 'HATCH_SCALE' in h, 'HATCH_ANGLE' in h, 'HATCH_PATH' in h)
)",
                                                 {historyFile().string()});
  EXPECT_EQ(out, "SOLID 0 2 False False False\n");
}

TEST_F(HatchSetupTest, OkHandsBackTheChoiceAndRemembersIt) {
  writePatterns();
  bool firstAutomatic = false;
  double typedAngle = 0;
  showing()
      .look([&](hatchSetupDlg& dialog) { firstAutomatic = combo(dialog).isAutomatic(0); })
      .then(u"select 1285 #2; set 1441 \"30\"")
      .look([&](hatchSetupDlg& dialog) { typedAngle = combo(dialog).angleOf(0); })
      .then(u"ok");
  hatchChoice choice;
  EXPECT_EQ(run(choice), IDOK);
  EXPECT_EQ(nameOf(choice.pattern), "CROSS@vl.pat");
  EXPECT_EQ(choice.scale, 1);
  EXPECT_EQ(choice.angle, 30);
  // Nothing remembered yet: the pictures at the automatic scale, then at
  // the values typed.
  EXPECT_TRUE(firstAutomatic);
  EXPECT_EQ(typedAngle, 30);

  prf_store2 store = history();
  CString name, path;
  int index = -1;
  double scale = 0, angle = 0;
  EXPECT_EQ(store.getString("HATCH_NAME", &name), 0);
  EXPECT_EQ(store.getString("HATCH_PATH", &path), 0);
  EXPECT_EQ(store.getInt("HATCH_INDEX", &index), 0);
  EXPECT_EQ(store.getDouble("HATCH_SCALE", &scale), 0);
  EXPECT_EQ(store.getDouble("HATCH_ANGLE", &angle), 0);
  EXPECT_EQ(std::string(name.GetString()) + "@" + path.GetString() + " " + std::to_string(index), "CROSS@vl.pat 2");
  EXPECT_EQ(scale, 1);
  EXPECT_EQ(angle, 30);
  CStringArray angles;
  EXPECT_EQ(store.getStringList("#1441_HST", &angles), 0);
  ASSERT_EQ(angles.GetSize(), 1);
  EXPECT_EQ(angles[0], CString("30"));

  // The next showing selects the remembered pattern and draws at the
  // remembered scale and angle until another pattern is chosen.
  int selected = -1;
  double shownScale = 0, shownAngle = 0;
  bool automaticAfterChoice = false;
  showing()
      .look([&](hatchSetupDlg& dialog) {
        selected = combo(dialog).GetCurSel();
        shownScale = combo(dialog).scaleOf(3);
        shownAngle = combo(dialog).angleOf(3);
      })
      .then(u"select 1285 #0")
      .look([&](hatchSetupDlg& dialog) { automaticAfterChoice = combo(dialog).isAutomatic(1); })
      .then(u"cancel");
  hatchChoice again;
  EXPECT_EQ(run(again), IDCANCEL);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(shownScale, 1);
  EXPECT_EQ(shownAngle, 30);
  EXPECT_TRUE(automaticAfterChoice);
  EXPECT_EQ(nameOf(again.pattern), "CROSS@vl.pat");
  EXPECT_EQ(again.angle, 30);
}

TEST_F(HatchSetupTest, ARememberedRecordIsSelectedOnlyWithItsExactNameAndFile) {
  writePatterns();
  struct {
    const char* name;
    const char* path;
    int index;
    int selected;
  } cases[] = {
      {"DOTS", "vl.pat", 3, 3},   {"ANSI31", "extra.pat", 1, 0}, {"DOTS", "vl.pat", 2, 0},
      {"cross", "vl.pat", 2, 0},  {"CROSS", "vl.pat", 7, 0},     {"ANSI31", "vl.pat", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "@" + c.path + " " + std::to_string(c.index));
    writeHistory(std::string("HATCH_NAME=") + c.name + "\nHATCH_PATH=" + c.path +
                 "\nHATCH_INDEX=" + std::to_string(c.index) + "\n");
    int selected = -1;
    showing().look([&](hatchSetupDlg& dialog) { selected = combo(dialog).GetCurSel(); }).then(u"ok");
    hatchChoice choice;
    EXPECT_EQ(run(choice), IDOK);
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(choice.pattern, hatchPatterns() + c.selected);
  }
}

TEST_F(HatchSetupTest, ANegativeScaleTypedShowsItsAbsoluteValue) {
  writePatterns();
  CString shown;
  double drawn = 0;
  bool automatic = true;
  showing()
      .then(u"set 1440 \"-2,5\"")
      .look([&](hatchSetupDlg& dialog) {
        shown = dialog.GetDlgItem(hatchSetupDlg::scaleBoxId)->windowText<char>();
        drawn = combo(dialog).scaleOf(1);
        automatic = combo(dialog).isAutomatic(1);
      })
      .then(u"ok");
  hatchChoice choice;
  EXPECT_EQ(run(choice), IDOK);
  EXPECT_EQ(shown, CString("2,5"));
  EXPECT_EQ(drawn, 2.5);
  EXPECT_FALSE(automatic);
  EXPECT_EQ(choice.scale, 2.5);
}

TEST_F(HatchSetupTest, AnInvalidNumberKeepsTheDialogOpenOnThatBox) {
  writePatterns();
  int focused = 0;
  bool ended = true;
  showing()
      .then(u"set 1441 \"\"; ok")
      .look([&](hatchSetupDlg& dialog) {
        CWnd* focus = CWnd::GetFocus();
        focused = focus ? focus->GetDlgCtrlID() : 0;
        ended = dialog.modalEnded();
      })
      .then(u"cancel");
  hatchChoice choice;
  EXPECT_EQ(run(choice), IDCANCEL);
  EXPECT_EQ(focused, hatchSetupDlg::angleBoxId);
  EXPECT_FALSE(ended);
  EXPECT_FALSE(fs::exists(historyFile()));
}

TEST_F(HatchSetupTest, CancelHandsBackTheRememberedChoice) {
  writePatterns();
  struct {
    int index;
    const char* pattern;
  } cases[] = {{3, "DOTS@vl.pat"}, {4, "none"}, {-1, "none"}, {0, "ANSI31@extra.pat"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    writeHistory("HATCH_NAME=DOTS\nHATCH_PATH=vl.pat\nHATCH_INDEX=" + std::to_string(c.index) +
                 "\nHATCH_SCALE=3\nHATCH_ANGLE=15\n");
    const std::string before = historyText();
    showing().then(u"set 1440 \"9\"; select 1285 #1; cancel");
    hatchChoice choice;
    EXPECT_EQ(run(choice), IDCANCEL);
    EXPECT_EQ(nameOf(choice.pattern), c.pattern);
    EXPECT_EQ(choice.scale, 3);
    EXPECT_EQ(choice.angle, 15);
    EXPECT_EQ(historyText(), before);
  }
}

TEST_F(HatchSetupTest, TheRememberedPatternIsFetchedFromItsFileWithoutAWindow) {
  writePatterns();
  writeHistory("HATCH_NAME=CROSS\nHATCH_PATH=vl.pat\nHATCH_INDEX=2\nHATCH_SCALE=20\nHATCH_ANGLE=45\n");
  {
    hatchSetupDlg quiet(nullptr, nullptr, host_.table());
    EXPECT_EQ(nameOf(quiet.getPatternList()), "CROSS@vl.pat");
    EXPECT_EQ(quiet.rememberedScale(), 20);
    EXPECT_EQ(quiet.rememberedAngle(), 45);
    EXPECT_EQ(hatchPatternCount(), 1);  // only that pattern was asked for
  }
  // A pattern no longer in its file, or in another file, is not found.
  writePatterns(false);
  hatchSetupDlg gone(nullptr, nullptr, host_.table());
  EXPECT_EQ(gone.getPatternList(), nullptr);
  writeHistory("HATCH_NAME=CROSS\nHATCH_PATH=extra.pat\n");
  writePatterns(true);
  EXPECT_EQ(gone.getPatternList(), nullptr);
  hatchSetupDlg noHost(nullptr, nullptr, nullptr);
  EXPECT_EQ(noHost.getPatternList(), nullptr);
  EXPECT_TRUE(vl::afx::dialogLog().empty());
}

}  // namespace
