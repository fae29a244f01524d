// HolesEntry, FacingInputCurves, vlNews and QTRN_HELP through the module's
// exports over a stand-in table: what the user is asked, what reaches the
// product's sibling files (a recording stand-in copied under their names
// beside the table's module, reading the selection buffer through the
// table) and what goes back to the drawing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drafting/general/sibling_launchers.h"
#include "platform/modules.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "shared/rb/rb_chain.h"
#include "table/export_cast.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;

using CommandProc = int (*)(int argc, char** argv);
using LogProc = const char* (*)();
using AnswersProc = void (*)(const int*, int);

struct Answer {
  int status;
  double x = 0, y = 0;
};

std::vector<std::string> g_events;
std::vector<Answer> g_selects, g_points;  // answers in turn, 5100 at (0,0) past the end
std::size_t g_nextSelect = 0, g_nextPoint = 0;
std::vector<resbuf_16*> g_drawing;  // what a selection takes
std::vector<resbuf_16*> g_buffer;
std::size_t g_next = 0;
HWND g_main = nullptr;

std::string cp1250(const char* utf8) { return vl::text::utf8ToCp1250(utf8); }

std::string pointText(const double* p) {
  char text[64];
  std::snprintf(text, sizeof text, "%g,%g", p[0], p[1]);
  return text;
}

std::string describe(const resbuf_16* e) {
  std::string out;
  for (const resbuf_16* rb = e; rb; rb = rb->rbnext) {
    if (rb->restype == 0) out += rb->resval.rstring;
    if (rb->restype == 10 || rb->restype == 11) out += (rb->restype == 10 ? " " : ">") + pointText(rb->resval.rpoint);
  }
  return out;
}

void clearBuffer() {
  for (resbuf_16* e : g_buffer) rbFree(e);
  g_buffer.clear();
}

Answer next(std::vector<Answer>& answers, std::size_t& i) {
  return i < answers.size() ? answers[i++] : Answer{5100};
}

class SiblingLaunchersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = vltest::newTempFolder();
    fs::copy_file(fs::path(VL_RUN_DIR) / "vltools.vlr", folder_ / "vltools.vlr");
    module_ = vltest::loadAs(fs::path(VL_RUN_DIR) / "vltools.vmx", folder_, "vltools.vmx");
    ASSERT_NE(module_, nullptr);
    g_main = vl::platform::createWindowHandle();
    Export2D* t = host_.table();
    t->GetMainWindow = [] { return g_main; };
    t->GetCaption = [] { return "VARLEK"; };
    t->GetDrawingUnits = [] { return 1000; };
    t->GetDrawingScale = [] { return 50.0; };
    t->GetVarString = [](const char* name) -> const char* {
      return std::string(name) == "CLAYER" ? "OBKLADY" : nullptr;
    };
    t->SelectEntities = [](const void* prompt, int mode, int action, double* point) {
      g_events.push_back("select [" + std::string(prompt ? static_cast<const char*>(prompt) : "(null)") + "] " +
                         std::to_string(mode) + " " + std::to_string(action));
      if (mode == 10) return 5100;
      Answer a = next(g_selects, g_nextSelect);
      if (a.status == 5100 && point) point[0] = a.x, point[1] = a.y, point[2] = 0;
      if (a.status == 5100 && mode == 0 && action == 4) {
        clearBuffer();
        for (resbuf_16* e : g_drawing) g_buffer.push_back(rbCopy(e));
      }
      return a.status;
    };
    t->GetPoint = [](const double* base, const char* prompt, double* point) {
      g_events.push_back("point " + (base ? pointText(base) : std::string("-")) + " [" + prompt + "]");
      Answer a = next(g_points, g_nextPoint);
      if (a.status == 5100) point[0] = a.x, point[1] = a.y, point[2] = 0;
      return a.status;
    };
    // The user system lies 1000 along x from the world's.
    t->UcsToWcs = [](double* p, int) {
      p[0] += 1000;
      return 5100;
    };
    t->alt_entnext = [](int first) -> resbuf_16* {
      if (first) g_next = 0;
      return g_next < g_buffer.size() ? g_buffer[g_next++] : nullptr;
    };
    t->NewSelectionBuffer = [] {
      g_events.push_back("new buffer");
      clearBuffer();
      return 5100;
    };
    t->BufferAddEntity = [](const resbuf_16* e) {
      g_buffer.push_back(rbCopy(e));
      return 5100;
    };
    t->DXF_HEADER = [] { g_events.push_back("header"); };
    t->DXF_EOF = [](int mode) { g_events.push_back("eof " + std::to_string(mode)); };
    t->DXF_HEADER_BIN = [] { g_events.push_back("header bin"); };
    t->DXF_EOF_BIN = [](int mode) { g_events.push_back("eof bin " + std::to_string(mode)); };
    t->alt_entmake_bin = [](const resbuf_16* e, int) {
      g_events.push_back("make " + describe(e));
      return 5100;
    };
    g_events.clear();
    g_selects.clear();
    g_points.clear();
    g_nextSelect = g_nextPoint = 0;
    vl::platform::headlessUi().clear();
    vl::platform::clearShellRequests();
  }
  void TearDown() override {
    clearBuffer();
    for (resbuf_16* e : g_drawing) rbFree(e);
    g_drawing.clear();
    vl::platform::headlessUi().clear();
    vl::platform::destroyWindowHandle(g_main);
    if (module_) FreeLibrary(module_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  int run(const char* name, std::vector<std::string> args = {}) {
    auto command = vl::exportAs<CommandProc>(GetProcAddress(module_, name));
    EXPECT_NE(command, nullptr) << name;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return command ? command(int(argv.size()), argv.empty() ? nullptr : argv.data()) : -99;
  }

  // A copy of the recording stand-in under the name beside the table's
  // module, where the product's sibling files lie; its handle.
  HMODULE sibling(const char* name, std::vector<int> answers = {0}) {
    HMODULE m = vltest::loadAs(OPENINGS_STAND_IN, host_.folder(), name);
    EXPECT_NE(m, nullptr);
    vl::exportAs<AnswersProc>(GetProcAddress(m, "standInAnswers"))(answers.data(), int(answers.size()));
    return m;
  }
  static std::string log(HMODULE m) { return vl::exportAs<LogProc>(GetProcAddress(m, "standInLog"))(); }

  static void twoWalls() {
    const double a[3] = {0, 0, 0}, b[3] = {0, 3000, 0}, c[3] = {900, 0, 0}, d[3] = {900, 3000, 0};
    g_drawing = {rbList(nullptr, 0, "LINE", 8, "STENY", 10, a, 11, b, kRbEnd),
                 rbList(nullptr, 0, "LINE", 8, "STENY", 10, c, 11, d, kRbEnd)};
  }

  vltest::standInHost host_;
  fs::path folder_;
  HMODULE module_ = nullptr;
};

// A door with two points: the two walls picked, both points asked, the
// second point (in the world) and flag A reach KresliDvere with the marker
// of the first point last in the buffer; the export drew nothing (0), so
// the walls go back without the marker.
TEST_F(SiblingLaunchersTest, ADoorOfTwoPointsReachesTheOpeningsModule) {
  HMODULE openings = sibling("OPENINGS.VMX");
  twoWalls();
  g_selects = {{5100, 0, 1000}, {5100, 900, 1000}, {5100}};
  g_points = {{5100, 0, 1200}, {5100, 900, 2000}};
  EXPECT_EQ(run("HolesEntry", {"7"}), 0);
  std::vector<std::string> expected = {
      "select [" + cp1250("Vyberte první stěnu: ") + "] 1 0",
      "select [" + cp1250("Vyberte druhou stěnu: ") + "] 1 2",
      "point - [" + cp1250("První bod otvoru <potvrdit>: ") + "]",
      "point - [" + cp1250("Druhý bod otvoru <potvrdit>: ") + "]",
      "select [] 0 4",
      "header",
      "header bin",
      "make LINE 0,0>0,3000",
      "make LINE 900,0>900,3000",
      "eof bin 1"};
  EXPECT_EQ(g_events, expected);
  EXPECT_EQ(log(openings),
            "KresliDvere window=main p=1900,2000,0 units=1000 scale=50 text=[] A=1 B=0 confirmed=0 "
            "buffer: LINE 0,0>0,3000 | LINE 900,0>900,3000 | POINT 1000,1200\n");
  FreeLibrary(openings);
}

// Enter at both points confirms the picks, whose points stay; a result 4
// starts the same kind again (here cancelled at its first pick), and a
// result that is not 0 leaves the selection removed.
TEST_F(SiblingLaunchersTest, EnterConfirmsThePicksAndFourAsksAgain) {
  HMODULE openings = sibling("OPENINGS_ARC.VMX", {4});
  twoWalls();
  g_selects = {{5100, 10, 20}, {5100, 900, 30}, {5100}, {-5002}};
  g_points = {{5000}, {5000}};
  EXPECT_EQ(run("HolesEntry", {"9"}), 0);
  EXPECT_EQ(log(openings),
            "KresliDvere window=main p=1900,30,0 units=1000 scale=50 text=[] A=1 B=0 confirmed=1 "
            "buffer: LINE 0,0>0,3000 | LINE 900,0>900,3000 | POINT 1010,20\n");
  ASSERT_GE(g_events.size(), 3u);
  EXPECT_EQ(g_events[g_events.size() - 3], "header");
  EXPECT_EQ(g_events[g_events.size() - 2], "eof 1");
  EXPECT_EQ(g_events.back(), "select [" + cp1250("Vyberte první stěnu: ") + "] 1 0");
  FreeLibrary(openings);
}

// Group C picks its second object by window and sets both flags; a niche
// (group A) asks only the second point; a cancelled point takes the
// highlighting off and changes nothing.
TEST_F(SiblingLaunchersTest, WindowGroupsAndCancelledPoints) {
  HMODULE openings = sibling("OPENINGS.VMX", {1});
  twoWalls();
  g_selects = {{5100}, {5100}, {5100}};
  g_points = {{5100, 1, 1}, {5100, 2, 2}};
  run("HolesEntry", {"4"});
  g_selects.push_back({5100});
  g_selects.push_back({5100});
  g_selects.push_back({5100});
  g_points.push_back({5100, 3, 3});
  run("HolesEntry", {"13"});
  g_selects.push_back({5100});
  g_selects.push_back({5100});
  g_points.push_back({-5002});
  g_events.clear();
  EXPECT_EQ(run("HolesEntry", {"0"}), 0);
  std::string seen = log(openings);
  EXPECT_NE(seen.find("KresliOkno window=main p=1002,2,0 units=1000 scale=50 text=[] A=1 B=1 confirmed=0"),
            std::string::npos)
      << seen;
  EXPECT_NE(seen.find("nika window=main p=1003,3,0 units=1000 scale=50 text=[] A=0 B=0 confirmed=0"),
            std::string::npos)
      << seen;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), '\n'), 2);
  std::vector<std::string> cancelled = {
      "select [" + cp1250("Vyberte první stěnu: ") + "] 1 0",
      "select [" + cp1250("Vyberte druhou stěnu: ") + "] 1 2",
      "point - [" + cp1250("Druhý bod otvoru <potvrdit>: ") + "]", "select [] 10 0"};
  EXPECT_EQ(g_events, cancelled);
  FreeLibrary(openings);
}

// A door filling: three points, each from the last, and exactly two lines
// in a fresh buffer, the second and third point first.
TEST_F(SiblingLaunchersTest, AFillingGetsTwoLinesInAFreshBuffer) {
  HMODULE openings = sibling("OPENINGS.VMX", {7});
  twoWalls();
  g_buffer.push_back(rbCopy(g_drawing[0]));  // left over from before
  g_points = {{5100, 0, 0}, {5100, 100, 0}, {5100, 100, 200}};
  EXPECT_EQ(run("HolesEntry", {"11"}), 0);
  std::vector<std::string> expected = {"point - [" + cp1250("Počáteční bod výplně dveří: ") + "]",
                                       "point 0,0 [" + cp1250("Prostřední bod výplně: ") + "]",
                                       "point 100,0 [" + cp1250("Koncový bod výplně: ") + "]",
                                       "new buffer", "header", "eof 1"};
  EXPECT_EQ(g_events, expected);
  EXPECT_EQ(log(openings),
            "vypln_d window=main units=1000 scale=50 buffer: LINE 1100,0>1100,200 | LINE 1000,0>1100,0\n");
  FreeLibrary(openings);
}

// The modules are taken from the folder of the product's modules only:
// one of that name in the current folder is not loaded (350); a module
// without the export gives 351. Nothing is asked either way.
TEST_F(SiblingLaunchersTest, MissingModulesAndExportsAreReported) {
  fs::path here = vltest::newTempFolder();
  fs::copy_file(OPENINGS_STAND_IN, here / "OPENINGS.VMX");
  fs::path previous = fs::current_path();
  fs::current_path(here);
  EXPECT_EQ(run("HolesEntry", {"6"}), 0);
  fs::current_path(previous);
  fs::copy_file(EXPORT2D_FIXTURE, host_.folder() / "OPENINGS_ARC.VMX");
  EXPECT_EQ(run("HolesEntry", {"8"}), 0);
  EXPECT_TRUE(g_events.empty());
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, u"Modul OPENINGS.VMX nelze načíst.");
  EXPECT_EQ(boxes[1].text, u"Funkce KresliDvere v modulu OPENINGS_ARC.VMX chybí.");
  for (const auto& box : boxes) {
    EXPECT_EQ(box.caption, u"VARLEK");
    EXPECT_EQ(box.owner, g_main);
    EXPECT_EQ(box.style & 0xF0, UINT(MB_ICONERROR));
  }
  fs::remove_all(here);
}

// Four lines of a rectangle become one closed polyline in a fresh buffer;
// FacingSub answers 0, so they stay removed.
TEST_F(SiblingLaunchersTest, LinesOfARectangleReachTheCladdingAsOnePolyline) {
  HMODULE cladding = sibling("CLADDING.DLL", {0});
  const double p[4][3] = {{0, 0, 0}, {4000, 0, 0}, {4000, 3000, 0}, {0, 3000, 0}};
  for (int i = 0; i < 4; ++i)
    g_drawing.push_back(rbList(nullptr, 0, "LINE", 8, "0", 10, p[i], 11, p[(i + 1) % 4], kRbEnd));
  g_drawing.push_back(rbList(nullptr, 0, "TEXT", 8, "0", 10, p[0], 40, 2.5, 1, "x", kRbEnd));
  EXPECT_EQ(run("FacingInputCurves"), 0);
  std::string seen = log(cladding);
  EXPECT_EQ(seen.rfind("FacingSub window=main units=1000 scale=50 layer=[OBKLADY] buffer: LWPOLYLINE closed=1 ", 0), 0u)
      << seen;
  EXPECT_EQ(seen.find('|'), std::string::npos) << "one entity: " << seen;
  std::vector<std::string> expected = {"select [" + cp1250("Vyberte křivky výstupní čáry: ") + "] 2 0",
                                       "select [] 0 4", "header bin", "make TEXT 0,0", "eof bin 1",
                                       "new buffer", "header", "header bin", "eof bin 1", "eof 1"};
  EXPECT_EQ(g_events, expected);
  FreeLibrary(cladding);
}

// One closed polyline passes as it was selected; without CLADDING.DLL the
// curves go back to the drawing.
TEST_F(SiblingLaunchersTest, OnePolylinePassesUnchangedAndWithoutTheLibraryCurvesComeBack) {
  const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, c[3] = {10, 10, 0};
  g_drawing.push_back(rbList(nullptr, 0, "LWPOLYLINE", 8, "0", 90, 3, 70, 1, 10, a, 10, b, 10, c, kRbEnd));
  {
    HMODULE cladding = sibling("CLADDING.DLL", {0});
    EXPECT_EQ(run("FacingInputCurves"), 0);
    EXPECT_EQ(log(cladding),
              "FacingSub window=main units=1000 scale=50 layer=[OBKLADY] buffer: LWPOLYLINE closed=1 0,0 10,0 10,10\n");
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "new buffer"), 0);
    FreeLibrary(cladding);
  }
  // A fresh table folder: no library there.
  g_events.clear();
  fs::remove(host_.folder() / "CLADDING.DLL");
  EXPECT_EQ(run("FacingInputCurves"), 0);
  std::vector<std::string> tail = {"header", "header bin", "make LWPOLYLINE 0,0 10,0 10,10", "eof bin 1", "eof 1"};
  ASSERT_GE(g_events.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(g_events.end() - long(tail.size()), g_events.end()), tail);
}

// Curves that are no single chain are reported and only they go back: the
// other entities are in the drawing again already.
TEST_F(SiblingLaunchersTest, CurvesThatAreNoOneChainGoBackOnce) {
  const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, c[3] = {50, 50, 0}, d[3] = {60, 50, 0};
  g_drawing = {rbList(nullptr, 0, "LINE", 8, "0", 10, a, 11, b, kRbEnd),
               rbList(nullptr, 0, "LINE", 8, "0", 10, c, 11, d, kRbEnd),
               rbList(nullptr, 0, "TEXT", 8, "0", 10, a, 40, 2.5, 1, "x", kRbEnd)};
  EXPECT_EQ(run("FacingInputCurves"), 0);
  std::vector<std::string> expected = {"select [" + cp1250("Vyberte křivky výstupní čáry: ") + "] 2 0",
                                       "select [] 0 4", "header bin", "make TEXT 0,0", "eof bin 1",
                                       "header bin", "make LINE 0,0>10,0", "make LINE 50,50>60,50", "eof bin 1"};
  EXPECT_EQ(g_events, expected);
  ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
  EXPECT_EQ(vl::platform::headlessUi().boxes()[0].text, u"Vybrané křivky netvoří jednu souvislou čáru.");
}

TEST_F(SiblingLaunchersTest, NewsAndHelpOpenTheFilesBesideTheModule) {
  EXPECT_EQ(run("vlNews"), 0);
  EXPECT_EQ(run("QTRN_HELP"), 0);
  char path[4096] = {};
  DWORD length = GetModuleFileNameA(module_, path, sizeof path);
  std::string own(path, length);
  std::string folder = own.substr(0, own.find_last_of("\\/"));
  auto requests = vl::platform::shellRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].kind, vl::platform::ShellRequest::Kind::execute);
  EXPECT_EQ(vl::text::narrow(requests[0].file), folder + "\\START\\BULLETIN.EXE");
  EXPECT_EQ(requests[0].show, 10);
  EXPECT_TRUE(requests[0].parameters.empty());
  EXPECT_EQ(requests[1].kind, vl::platform::ShellRequest::Kind::htmlHelp);
  EXPECT_EQ(vl::text::narrow(requests[1].file), folder + "\\HELP\\KVZ2D_KVZ.CHM::/zdroje\\uvod.htm");
  EXPECT_EQ(requests[1].owner, g_main);
  EXPECT_EQ(requests[1].command, 0u);
}

// The module's folder ends at its last separator, whichever of the two it
// is; without a separator the bulletin path keeps the whole text and the
// help opens nothing.
TEST(SiblingPaths, TheFolderEndsAtTheLastSeparatorOfEitherKind) {
  struct Case {
    const char* module;
    const char* bulletin;
    const char* help;
  };
  const Case cases[] = {
      {"C:/Program Files/VARLEK/vltools.vmx", "C:/Program Files/VARLEK\\START\\BULLETIN.EXE",
       "C:/Program Files/VARLEK\\HELP\\KVZ2D_KVZ.CHM::/zdroje\\uvod.htm"},
      {"C:\\VARLEK/bin\\vltools.vmx", "C:\\VARLEK/bin\\START\\BULLETIN.EXE",
       "C:\\VARLEK/bin\\HELP\\KVZ2D_KVZ.CHM::/zdroje\\uvod.htm"},
      {"vltools.vmx", "vltools.vmx\\START\\BULLETIN.EXE", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bulletinProgramPath(c.module), c.bulletin) << c.module;
    EXPECT_EQ(helpTopicPath(c.module), c.help) << c.module;
  }
}

}  // namespace
