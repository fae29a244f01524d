// The pipe bounce dialog as its command runs it, through the framework with
// the assembled resources: the plumbing database of make_bounce_database.py
// through the loaded kvzDBase.dll, GUIDE.DLL's stand-in drawing the parts,
// a millimetre drawing and a builder that records the queued inserts. The
// picked pipe runs from B at the origin 3 m along +X.
//
// Worked by hand for the stand-in's parts (lengths in mm): an elbow of 45
// degrees bends with radius 100, so it moves its chain by 70.711 along its
// start and 29.289 across, and seen from above it is 70.711 long; two make
// a quarter circle (100 along, 100 across). A 90-degree bounce of height
// 1 m therefore has an inclined (vertical) piece of 1000 - 2 x 100 = 800,
// and in plan two elbows, the vertical element and one elbow, each 70.711.
#include "piping/dialogs/pipe_bounce_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kvzdbase/kvz_database.h"
#include "piping/partdb/profession_db.h"
#include "platform/cp1250_literal.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "resbuf/resbuf16.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/host_run.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;
using namespace vl::literals;

// One queued insert: its position, the bounce code, the generator's L and
// the further bounce values.
struct queuedPart {
  double x = 0, y = 0;
  std::string code, length, bounceLength, replaceId, layer;
};

kvzDatabase::Database* g_database = nullptr;
std::string g_root;
std::vector<queuedPart> g_queued;
int g_restarts = 0;

kvzDatabase::Database* getDatabase(char letter) {
  return letter == 'Z' || letter == 'z' ? g_database : nullptr;
}
int drawingUnits() {
  return 1000;
}
int queue(const resbuf_16* entity, int) {
  queuedPart part;
  const char* key = nullptr;
  for (const resbuf_16* node = entity; node; node = node->rbnext) {
    if (node->restype == 10)
      part.x = node->resval.rpoint[0], part.y = node->resval.rpoint[1];
    else if (node->restype == 8 && node->resval.rstring)
      part.layer = node->resval.rstring;
    else if (node->restype == 1000) {
      const char* text = node->resval.rstring ? node->resval.rstring : "";
      if (key) {
        std::string k = key;
        if (k == "_BOUNCE_CODE")
          part.code = text;
        else if (k == "L")
          part.length = text;
        else if (k == "_BOUNCE_LENGTH")
          part.bounceLength = text;
        else if (k == "_BOUNCE_REPLACE_ID")
          part.replaceId = text;
        key = nullptr;
      } else {
        key = text;
      }
    } else if (node->restype == 1001) {
      key = nullptr;
      // The item id follows the application name.
      if (node->rbnext && node->rbnext->restype == 1000)
        node = node->rbnext;
    }
  }
  g_queued.push_back(part);
  return 5100;
}
int blockMake(int part, void* nameOrList, int, double, double, double) {
  static int counter = 0;
  if (part == 2)
    std::snprintf(static_cast<char*>(nameOrList), 16, "*U%d", ++counter);
  return 5100;
}
void restart() {
  ++g_restarts;
  g_queued.clear();
}

class PipeBounceDlg : public vl::testing::FrameworkTest {
 protected:
  PipeBounceDlg() : FrameworkTest(fs::path(VL_RUN_DIR) / "vltools.vlr") {}

  void SetUp() override {
    FrameworkTest::SetUp();
    folder_ = vltest::newTempFolder();
    fs::create_directories(folder_ / "DAT");
    std::string command = std::string(vl::testing::kSystemPython) + " '" MAKE_BOUNCE_DATABASE
                          "' '" KVZ_SCHEMA "' '" + folder_.string() + "'";
    vl::testing::CommandRun made = vl::testing::runCommand(command);
    ASSERT_EQ(made.exitCode, 0) << command << "\n" << made.output;
    library_ = LoadLibraryW(vl::text::fromUtf8(VL_RUN_DIR "/kvzDBase.dll").c_str());
    ASSERT_NE(library_, nullptr);
    std::string path = vl::text::narrow(vl::platform::homePath(folder_ / "Z.sqlite"));
    g_database = kvzDatabase::Database::openDatabase(path.c_str(), false);
    ASSERT_NE(g_database, nullptr);
    ASSERT_EQ(g_database->Open(), kvzDatabase::Database::eOk);
    g_root = vl::text::utf8ToCp1250(folder_.string()) + "//";
    Export2D* t = host_.table();
    t->GetProfilePath = [](int, char* buffer, int size) {
      std::snprintf(buffer, std::size_t(size), "%s", g_root.c_str());
      return buffer;
    };
    t->GetDatabase = getDatabase;
    t->GetDrawingUnits = drawingUnits;
    t->alt_entmake_bin = queue;
    t->alt_blkmake_bin = blockMake;
    t->DXF_HEADER_BIN = restart;
    g_queued.clear();
    g_restarts = 0;
    vl::platform::headlessUi().clear();
  }
  void TearDown() override {
    for (char letter : std::string("ETVZ"))
      findProfessionDb(letter)->close();
    kvzDatabase::Database::deleteDatabase(g_database);
    g_database = nullptr;
    if (library_)
      FreeLibrary(library_);
    FrameworkTest::TearDown();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Runs the dialog for the pipe with the answer; the dialog's result.
  INT_PTR run(const std::u16string& line, double startDistance, const char* dimension = "75",
              pipeBounceDlg* keep = nullptr) {
    answer(line);
    pipeBounceDlg local(nullptr);
    pipeBounceDlg& dialog = keep ? *keep : local;
    dialog.producerIn = "Wavin";
    dialog.materialIn = "PP";
    dialog.dimensionIn = dimension;
    dialog.layerIn = "ZTI_KANALIZACE";
    dialog.start = GcGePoint2d(0, 0);
    dialog.pipeVector = GcGeVector2d(3000, 0);
    dialog.startDistance = startDistance;
    return dialog.DoModal();
  }

  std::vector<std::string> codes() const {
    std::vector<std::string> out;
    for (const queuedPart& part : g_queued)
      out.push_back(part.code);
    return out;
  }
  std::vector<std::string> boxTexts() const {
    std::vector<std::string> out;
    for (const auto& box : vl::platform::headlessUi().boxes())
      out.push_back(vl::text::narrow(box.text));
    return out;
  }

  // The dialog's section as configparser reads VLTOOLS.INI, keys sorted.
  std::string section() {
    static const char script[] = R"(
import configparser, sys
ini = configparser.ConfigParser(interpolation=None, comment_prefixes=(";",))
ini.optionxform = str
ini.read(sys.argv[1], encoding="cp1250")
s = ini["pipeBounceDlg"] if ini.has_section("pipeBounceDlg") else {}
print(" ".join(k + "=" + v for k, v in sorted(s.items()) if k.startswith("LAST_")))
)";
    std::string out = vl::testing::runPythonScript(folder_.string(), script,
                                                   {(folder_ / "DAT" / "VLTOOLS.INI").string()});
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
      out.pop_back();
    return out;
  }

  vltest::standInHost host_;
  fs::path folder_;
  HMODULE library_ = nullptr;
};

double number(const std::string& text) {
  return std::atof(text.c_str());
}

TEST_F(PipeBounceDlg, ANinetyDegreeBounceAtItsVerticalElementPutsThatElementOnThePickedPoint) {
  ASSERT_EQ(run(u"112: expect 1051 text \"90\"; expect 1049 text \"2x 45\u00B0 \\\"Koleno 45\\\"\"; "
                u"expect 1052 text \"\\\"Trubka PP\\\"\"; set 1050 \"1\"; check 1300; "
                u"expect 1299 check off; ok",
                1.0),
            IDOK);
  EXPECT_TRUE(lastDialog().errors.empty()) << lastDialog().errors.front();
  EXPECT_TRUE(boxTexts().empty());
  // The measuring pass found the vertical element 2 x 70.711 past the first
  // piece, so the first piece is 1000 - 141.421 long and the element
  // stands at 1000; the last piece runs to the pipe's end at 3000.
  ASSERT_EQ(codes(), (std::vector<std::string>{"1", "2", "2", "4", "5", "1"}));
  const double at[] = {0, 858.579, 929.289, 1000, 1070.711, 1141.421};
  for (std::size_t i = 0; i < g_queued.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(g_queued[i].x, at[i], 1e-3);
    EXPECT_NEAR(g_queued[i].y, 0.0, 1e-9);
    EXPECT_EQ(g_queued[i].layer, "ZTI_KANALIZACE");
  }
  EXPECT_NEAR(number(g_queued[0].length), 858.579, 1e-3);
  EXPECT_NEAR(number(g_queued[5].length), 3000 - 1141.421, 1e-3);
  EXPECT_EQ(g_queued[3].bounceLength, "800.000000");
  EXPECT_EQ(g_queued[3].replaceId, "ZPP0000-0010");
  EXPECT_EQ(g_restarts, 2);  // the measuring pass, then the building pass
  EXPECT_EQ(section(),
            "LAST_ANGLE=90 LAST_DIMENSION=75 LAST_MATERIAL=PP LAST_PLACEMENT=2 "
            "LAST_PRODUCER=Wavin");
}

TEST_F(PipeBounceDlg, TheBounceStartsOrEndsAtThePickedPointAndTheOffsetPieceIsNeverBelow6Cm) {
  struct Case {
    const char* name;
    int placement;
    double distance, height;
    std::vector<std::string> codes;
    double firstElbowAt;    // where the first elbow stands
    double offsetLength;    // L of the code-3 piece (0: none)
    const char* ratio;      // its _BOUNCE_LENGTH
  } cases[] = {
      // 45 degrees from one elbow: the elbows offset by 2 x 29.289, so a
      // height of 0.5 m leaves 441.421 across, inclined 624.264, 441.421
      // in plan.
      {"starting at the point", 1298, 1.0, 0.5, {"1", "2", "3", "5", "1"}, 1000, 441.421,
       "1.414214"},
      // Ending there: the bounce is 2 x 70.711 + 441.421 = 582.843 long.
      {"ending at the point", 1299, 1.0, 0.5, {"1", "2", "3", "5", "1"}, 417.157, 441.421,
       "1.414214"},
      // A height below the elbows' own 58.6 mm offset: 60 mm across.
      {"a height of 3 cm", 1298, 1.0, 0.03, {"1", "2", "3", "5", "1"}, 1000, 60.0, "1.414214"},
      // Within 1 mm of the pipe's end: the end, no question, no first piece.
      {"a start of 0.5 mm", 1298, 0.0005, 0.5, {"2", "3", "5", "1"}, 0, 441.421, "1.414214"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vl::platform::headlessUi().clear();
    std::u16string line = u"112: select 1051 \"45\"; set 1050 \"" +
                          vl::text::fromUtf8(std::to_string(c.height)) + u"\"; check " +
                          vl::text::fromUtf8(std::to_string(c.placement)) + u"; ok";
    ASSERT_EQ(run(line, c.distance), IDOK);
    EXPECT_TRUE(lastDialog().errors.empty()) << lastDialog().errors.front();
    EXPECT_TRUE(boxTexts().empty());
    ASSERT_EQ(codes(), c.codes);
    std::size_t elbow = c.codes[0] == "1" ? 1 : 0;
    EXPECT_NEAR(g_queued[elbow].x, c.firstElbowAt, 1e-3);
    const queuedPart& offset = g_queued[elbow + 1];
    EXPECT_NEAR(number(offset.length), c.offsetLength, 1e-3);
    EXPECT_EQ(offset.bounceLength, c.ratio);
    // The last piece ends at the pipe's end.
    EXPECT_NEAR(g_queued.back().x + number(g_queued.back().length), 3000.0, 1e-3);
  }
}

TEST_F(PipeBounceDlg, QuestionsAndRefusalsKeepTheDialogOrTheShortStart) {
  // Placement at the vertical element with 45 degrees: message 444, the
  // dialog stays (Cancel then closes it).
  vl::platform::headlessUi().clear();
  EXPECT_EQ(run(u"112: select 1051 \"45\"; check 1300; ok; cancel", 1.0), IDCANCEL);
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(vl::platform::headlessUi().boxes()[0].style & MB_ICONINFORMATION, UINT(MB_ICONINFORMATION));

  // A start of 3 cm asks question 340; no keeps it: the first piece is not
  // drawn, the first elbow stands 30 mm on.
  vl::platform::headlessUi().clear();
  vl::platform::headlessUi().queueAnswer(IDNO);
  ASSERT_EQ(run(u"112: select 1051 \"45\"; set 1050 \"0.5\"; check 1298; ok", 0.03), IDOK);
  ASSERT_EQ(boxTexts().size(), 1u);
  ASSERT_EQ(codes(), (std::vector<std::string>{"2", "3", "5", "1"}));
  EXPECT_NEAR(g_queued[0].x, 30.0, 1e-6);

  // Ending at a point 0.3 m on would start before the pipe: question 341,
  // no keeps the dialog open.
  vl::platform::headlessUi().clear();
  vl::platform::headlessUi().queueAnswer(IDNO);
  EXPECT_EQ(run(u"112: select 1051 \"45\"; set 1050 \"0.5\"; check 1299; ok; cancel", 0.3),
            IDCANCEL);
  EXPECT_EQ(boxTexts().size(), 1u);

  // A bounce longer than the pipe: question 154 once; yes builds it
  // without the last straight piece.
  vl::platform::headlessUi().clear();
  vl::platform::headlessUi().queueAnswer(IDYES);
  ASSERT_EQ(run(u"112: select 1051 \"45\"; set 1050 \"0.5\"; check 1298; ok", 2.8), IDOK);
  EXPECT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(codes(), (std::vector<std::string>{"1", "2", "3", "5"}));
}

TEST_F(PipeBounceDlg, TheListsOfferTheAnglesAndElbowsOfTheChosenDimension) {
  // Elbows of 15, 30 and 45 degrees in 110; a wanted 100 selects 110.
  ASSERT_EQ(run(u"112: expect 1048 text \"110\"; expect 1051 count 6; expect 1051 selected #0; "
                u"expect 1051 text \"90\"; select 1051 \"60\"; expect 1049 count 2; "
                u"expect 1049 selected #0; expect 1049 text \"4x 15\u00B0 \\\"Koleno 15\\\"\"; "
                u"select 1049 #1; expect 1049 text \"2x 30\u00B0 \\\"Koleno 30\\\"\"; "
                u"expect 1 enabled; "
                // 50 has nothing for a bounce: the lists empty, OK disabled.
                u"select 1048 \"50\"; expect 1051 count 0; expect 1049 count 0; "
                u"expect 1052 count 0; expect 1 disabled; expect 1051 disabled; cancel",
                0.5, "100"),
            IDCANCEL);
  EXPECT_TRUE(lastDialog().errors.empty()) << lastDialog().errors.front();
  std::vector<std::string> angles;
  // The order of the angle list from the top.
  vl::afx::DialogAction read{vl::afx::ActionKind::call};
  read.callback = [&](CWnd& dialog) {
    auto* list = static_cast<CComboBox*>(dialog.GetDlgItem(pipeBounceDlg::angleListId));
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      list->GetLBText(i, text);
      angles.push_back(text.GetString());
    }
  };
  vl::afx::DialogAnswer probe;
  probe.actions.push_back(read);
  probe.actions.push_back(vl::afx::DialogAction{vl::afx::ActionKind::click, IDCANCEL});
  vl::afx::scriptedDriver().queue(112, probe);
  pipeBounceDlg dialog(nullptr);
  dialog.producerIn = "Wavin";
  dialog.materialIn = "PP";
  dialog.dimensionIn = "110";
  dialog.DoModal();
  EXPECT_EQ(angles, (std::vector<std::string>{"90", "75", "60", "45", "30", "15"}));
}

TEST_F(PipeBounceDlg, TheLastChoicesComeBackAndAnInputWinsOverThem) {
  ASSERT_EQ(run(u"112: select 1048 \"110\"; select 1051 \"30\"; set 1050 \"0.5\"; check 1298; ok",
                1.0),
            IDOK);
  EXPECT_EQ(section(),
            "LAST_ANGLE=30 LAST_DIMENSION=110 LAST_MATERIAL=PP LAST_PLACEMENT=1 "
            "LAST_PRODUCER=Wavin");
  // Without a dimension given the stored one is chosen, with its angle and
  // placement; a given one wins.
  EXPECT_EQ(run(u"112: expect 1048 text \"110\"; expect 1051 text \"30\"; expect 1298 check on; "
                u"expect 1050 text \"0,5\"; cancel",
                1.0, ""),
            IDCANCEL);
  EXPECT_TRUE(lastDialog().errors.empty()) << lastDialog().errors.front();
  // 75 has no 30-degree bounce: the first angle stays selected.
  EXPECT_EQ(run(u"112: expect 1048 text \"75\"; expect 1051 text \"90\"; cancel", 1.0, "70"),
            IDCANCEL);
  EXPECT_TRUE(lastDialog().errors.empty()) << lastDialog().errors.front();
}

TEST_F(PipeBounceDlg, EnterInAListMovesOnToTheNextListInsteadOfPressingOk) {
  bool onMaterials = false;
  vl::afx::DialogAction look{vl::afx::ActionKind::call};
  look.callback = [&](CWnd& dialog) {
    CWnd* focus = CWnd::GetFocus();
    onMaterials = focus && focus->m_hWnd == dialog.GetDlgItem(pipeBounceDlg::materialListId)->m_hWnd;
  };
  vl::afx::DialogAnswer probe;
  std::string error;
  UINT id = 0;
  ASSERT_TRUE(vl::afx::parseDialogAnswer(u"112: key 1046 enter", id, probe, error)) << error;
  probe.actions.push_back(look);
  probe.actions.push_back(vl::afx::DialogAction{vl::afx::ActionKind::click, IDCANCEL});
  vl::afx::scriptedDriver().queue(id, std::move(probe));
  pipeBounceDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(onMaterials);
  EXPECT_TRUE(g_queued.empty());
}

TEST_F(PipeBounceDlg, ASelectionOutsideItsListCountsAsNoneAndBuildsNothing) {
  // An entry whose data names no route item is chosen, then OK.
  vl::afx::DialogAction stray{vl::afx::ActionKind::call};
  stray.callback = [](CWnd& dialog) {
    auto* elbows = static_cast<CComboBox*>(dialog.GetDlgItem(pipeBounceDlg::elbowListId));
    int at = elbows->AddString("x");
    elbows->SetItemData(at, 999);
    elbows->SetCurSel(at);
  };
  vl::afx::DialogAnswer probe;
  probe.actions.push_back(stray);
  probe.actions.push_back(vl::afx::DialogAction{vl::afx::ActionKind::click, IDOK});
  vl::afx::scriptedDriver().queue(112, probe);
  pipeBounceDlg dialog(nullptr);
  dialog.producerIn = "Wavin";
  dialog.materialIn = "PP";
  dialog.dimensionIn = "75";
  dialog.pipeVector = GcGeVector2d(3000, 0);
  dialog.startDistance = 1.0;
  EXPECT_NO_THROW(dialog.DoModal());
  EXPECT_TRUE(g_queued.empty());
}

TEST_F(PipeBounceDlg, WithoutThePlumbingDatabaseTheDialogEndsWith3) {
  kvzDatabase::Database::deleteDatabase(g_database);
  g_database = nullptr;
  pipeBounceDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), 3);
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0], "Databázi ZTI nelze otevřít."_cp1250);
}

}  // namespace
