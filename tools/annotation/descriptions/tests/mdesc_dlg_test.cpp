// The description mask dialog run by the dialog driver over a profile
// folder given by a stand-in function table: presets of KVZ_SET.DAT, the
// masks of KVZ.INI, and the preset editor of GUIDE.DLL (its stand-in, loaded
// beside the module that serves the table, records the call and leaves the
// mask it is told in the plain key).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "annotation/descriptions/mdesc_dlg.h"
#include "guide_calls.h"
#include "platform/modules.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/stand_in_host.h"

namespace fs = std::filesystem;

namespace {

std::string g_profile;

char* profilePath(int, char* buffer, int size) {
  std::snprintf(buffer, std::size_t(size), "%s", g_profile.c_str());
  return buffer;
}

class MaskDialog : public vl::testing::FrameworkTest {
 protected:
  MaskDialog() : FrameworkTest(fs::path(VL_RUN_DIR) / "vltools.vlr") {}
  void SetUp() override {
    FrameworkTest::SetUp();
    folder_ = vltest::newTempFolder();
    fs::create_directories(folder_ / "DAT");
    g_profile = folder_.string();
    host_.table()->GetProfilePath = profilePath;
    fs::create_symlink(fs::path(VL_RUN_DIR) / "GUIDE.DLL", host_.folder() / "GUIDE.DLL");
    setenv("VL_GUIDE_MASK_FILE", dat("KVZ.INI").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VL_GUIDE_MASK_FILE");
    unsetenv("VL_GUIDE_MASK_ANSWER");
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    FrameworkTest::TearDown();
  }
  std::string dat(const char* name) const { return (folder_ / "DAT" / name).string(); }
  void write(const char* name, const std::string& utf8) const {
    std::ofstream(dat(name), std::ios::binary) << vl::text::utf8ToCp1250(utf8);
  }
  std::string maskValue(const char* key) const {
    char value[1024] = {};
    GetPrivateProfileStringA("DESC", key, "", value, sizeof value, dat("KVZ.INI").c_str());
    return vl::text::cp1250ToUtf8(value);
  }
  // The presets as "name=mask" lines.
  static std::vector<std::string> presets(const mdescDlg& dialog) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < dialog.presets().GetSize(); ++i)
      out.push_back(vl::text::cp1250ToUtf8(dialog.presets()[i].name.GetString()) + "=" +
                    vl::text::cp1250ToUtf8(dialog.presets()[i].mask.GetString()));
    return out;
  }
  static std::string shownPreset(mdescDlg& dialog) {
    CString text;
    dialog.GetDlgItem(mdescDlg::presetBoxId)->GetWindowText(text);
    return vl::text::cp1250ToUtf8(text.GetString());
  }
  static int reports() {
    int count = 0;
    for (const auto& box : vl::platform::headlessUi().boxes())
      if (vl::text::toUtf8(box.caption).find("Assertion Failed") != std::string::npos) ++count;
    return count;
  }

  fs::path folder_;
  vltest::standInHost host_;
};

// The presets of a letter: every section in order, names and masks split at
// the first semicolon, values without one skipped, the search ended by 100
// missing keys in a row.
TEST_F(MaskDialog, PresetsOfTheLetter) {
  write("KVZ_SET.DAT",
        "[DESC_TOP]\r\nMASK0=Trasa;#T1\r\nMASK1=bez středníku\r\nMASK2=a;b;c\r\n"
        "[DESC_SCHEME]\r\nMASK0=Schéma;#S\r\n"
        "[DESC_ZDRAVO]\r\nMASK0=První;#Z1\r\nMASK100=Sté;#Z100\r\nMASK150=Daleko;#Z150\r\n");
  struct presetCase {
    char letter;
    std::vector<std::string> expected;
  } cases[] = {
      {'T', {"Trasa=#T1", "a=b;c", "Schéma=#S"}},
      // 1 to 99 missing: key 100 is still read, 150 after 49 more is too.
      {'z', {"První=#Z1", "Sté=#Z100", "Daleko=#Z150"}},
      {'e', {}},
  };
  for (const presetCase& c : cases) {
    answer(u"368: cancel");
    mdescDlg dialog(c.letter, nullptr, host_.table());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(presets(dialog), c.expected) << c.letter;
  }
  // Keys 0 and 150 with nothing between: only the first.
  write("KVZ_SET.DAT", "[DESC_VZDUCH]\r\nMASK0=A;#V\r\nMASK150=B;#W\r\n");
  answer(u"368: cancel");
  mdescDlg air('v', nullptr, host_.table());
  air.DoModal();
  EXPECT_EQ(presets(air), (std::vector<std::string>{"A=#V"}));
}

// The dialog starts on the preset of the stored multi-selection mask, or of
// the plain mask when that is empty; OK keeps the chosen preset's mask as
// the multi-selection mask and the three values; a value that is no number
// keeps the dialog open.
TEST_F(MaskDialog, StartsOnTheStoredMaskAndKeepsTheChoice) {
  write("KVZ_SET.DAT", "[DESC_ZDRAVO]\r\nMASK0=První;#Z1\r\nMASK1=Druhá;#Z2\r\nMASK2=Třetí;#Z3\r\n");
  write("KVZ.INI", "[DESC]\r\nMASK_ZDRAVO=#Z2\r\nMASK_ZDRAVO_MULTI=\r\n");
  answer(u"368: expect 1447 text \"Druhá\"; select 1447 \"Třetí\"; set 1286 \"45\"; set 1288 \"1.5\"; "
         u"set 1287 \"-2\"; ok");
  mdescDlg dialog('Z', nullptr, host_.table());
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(lastDialog().errors.empty()) << lastDialog().errors.front();
  EXPECT_EQ(dialog.selectedMask().str(), "#Z3");
  EXPECT_EQ(maskValue("MASK_ZDRAVO_MULTI"), "#Z3");
  EXPECT_EQ(maskValue("MASK_ZDRAVO"), "#Z2");
  EXPECT_DOUBLE_EQ(dialog.angle, 45.0);
  EXPECT_DOUBLE_EQ(dialog.firstValue, 1.5);
  EXPECT_DOUBLE_EQ(dialog.secondValue, -2.0);

  // Started on the multi-selection mask's preset; an angle out of range
  // keeps the dialog open.
  write("KVZ.INI", "[DESC]\r\nMASK_ZDRAVO=#Z2\r\nMASK_ZDRAVO_MULTI=#Z1\r\n");
  answer(u"368: expect 1447 text \"První\"; set 1286 \"400\"; ok; expect 1447 text \"První\"; cancel");
  mdescDlg again('z', nullptr, host_.table());
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_TRUE(lastDialog().errors.empty()) << lastDialog().errors.front();
  EXPECT_EQ(maskValue("MASK_ZDRAVO_MULTI"), "#Z1");
}

// The presets button: the chosen preset's mask goes to the plain key for
// GUIDE.DLL, which gets 0, 1, the letter and the dialog; when it answers
// that something changed, the presets are read again, the one with the mask
// it left is chosen and the plain key gets back the mask chosen before.
TEST_F(MaskDialog, PresetsEditedByThePartGenerator) {
  write("KVZ_SET.DAT", "[DESC_ELEKTRO]\r\nMASK0=První;#E1\r\nMASK1=Druhá;#E2\r\nMASK2=Nová;#E9\r\n");
  write("KVZ.INI", "[DESC]\r\nMASK_ELEKTRO=#E0\r\n");
  HMODULE guide = LoadLibraryW(vltest::widePath(host_.folder() / "GUIDE.DLL").c_str());
  ASSERT_NE(guide, nullptr);
  auto calls = reinterpret_cast<GuideCallsProc>(reinterpret_cast<void*>(GetProcAddress(guide, "guideCalls")))();
  setenv("VL_GUIDE_MASK_ANSWER", "#E9", 1);
  answer(u"368: select 1447 \"Druhá\"; press 1515; expect 1447 text \"Nová\"; cancel");
  mdescDlg dialog('e', nullptr, host_.table());
  dialog.DoModal();
  EXPECT_TRUE(lastDialog().errors.empty()) << lastDialog().errors.front();
  EXPECT_EQ(calls->maskDefCalls, 1);
  EXPECT_EQ(calls->maskDefArgs[0], 0);
  EXPECT_EQ(calls->maskDefArgs[1], 1);
  EXPECT_EQ(calls->maskDefArgs[2], 'e');
  EXPECT_NE(calls->maskDefWindow, nullptr);
  EXPECT_STREQ(calls->maskDefFound, "#E2");
  EXPECT_EQ(maskValue("MASK_ELEKTRO"), "#E2");

  // Nothing changed: the selection stays.
  unsetenv("VL_GUIDE_MASK_ANSWER");
  answer(u"368: select 1447 \"První\"; press 1515; expect 1447 text \"První\"; cancel");
  mdescDlg unchanged('e', nullptr, host_.table());
  unchanged.DoModal();
  EXPECT_TRUE(lastDialog().errors.empty()) << lastDialog().errors.front();
  EXPECT_EQ(calls->maskDefCalls, 2);
  FreeLibrary(guide);
}

// Without GUIDE.DLL the button is an internal failure; so is a letter that
// names no profession.
TEST_F(MaskDialog, MissingGeneratorAndUnknownLetterAreReported) {
  fs::remove(host_.folder() / "GUIDE.DLL");
  const int before = reports();
  answer(u"368: press 1515; cancel");
  mdescDlg dialog('e', nullptr, host_.table());
  dialog.DoModal();
  EXPECT_EQ(reports(), before + 1);

  mdescDlg unknown('x', nullptr, host_.table());
  CString file, section, key;
  EXPECT_FALSE(unknown.getIniMaskStore(false, file, section, key));
  EXPECT_EQ(reports(), before + 2);
}

}  // namespace
