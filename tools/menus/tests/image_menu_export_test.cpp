// imageMenu's answer through vltools.vmx's export, over a stand-in table
// whose data roots are the test's folders and a companion module without
// alt_send: 0 when the submenu was found, chosen or not (nothing can be sent
// and nothing breaks), -1 for a submenu the file lacks, an unreadable file
// or another argument count; a submenu without entries shows no dialog.
// (The dialog's renders on the worker threads run here in the test's own
// process, which the thread sanitizer stage watches.)
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/afx/dialog_driver.h"
#include "platform/modules.h"
#include "slide_bytes.h"
#include "table/export_cast.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace fs = std::filesystem;

namespace {

using CommandProc = int (*)(int argc, char** argv);

std::string g_root;

char* profilePath(int allUsers, char* buffer, int size) {
  std::string root = g_root + (allUsers ? "/common//" : "/user/");
  std::snprintf(buffer, std::size_t(size), "%s", root.c_str());
  return buffer;
}

class ImageMenuExport : public vl::testing::FrameworkTest {
 protected:
  ImageMenuExport() : FrameworkTest(fs::path(VL_RUN_DIR) / "vltools.vlr") {}
  void SetUp() override {
    FrameworkTest::SetUp();
    dir = vltest::newTempFolder();
    g_root = dir.string();
    fs::create_directories(dir / "user/MENU");
    fs::create_directories(dir / "common/SLB");
    std::ofstream(dir / "user/MENU/Obrazky.mnu", std::ios::binary)
        << "***IMAGE\n**Dvere\n[Dve\xF8" "e]\n[obr(a)]_LINE 0,0 1,1 \n[obr(b)]_LINE 0,0 2,2 \n**Prazdne\n[Nic]\n";
    // Slide a fills its 100 x 100 units; b is not in the library.
    slidetest::Bytes library = slidetest::library({{"A", slidetest::SlideBytes{slidetest::header(100, 100)}
                                                              .fillMarker()
                                                              .fillVertex(0, 0)
                                                              .fillVertex(100, 0)
                                                              .fillVertex(100, 100)
                                                              .fillVertex(0, 100)
                                                              .fillMarker()
                                                              .end()
                                                              .bytes}});
    std::ofstream(dir / "common/SLB/obr.slb", std::ios::binary)
        .write(reinterpret_cast<const char*>(library.data()), std::streamsize(library.size()));
    host.table()->GetProfilePath = profilePath;
    module = LoadLibraryW(vltest::widePath(fs::path(VL_RUN_DIR) / "vltools.vmx").c_str());
    ASSERT_NE(module, nullptr);
    imageMenu = vl::exportAs<CommandProc>(GetProcAddress(module, "imageMenu"));
    ASSERT_NE(imageMenu, nullptr);
  }
  void TearDown() override {
    if (module) FreeLibrary(module);
    fs::remove_all(dir);
    FrameworkTest::TearDown();
  }

  int call(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return imageMenu(int(argv.size()), argv.data());
  }

  vltest::standInHost host;
  fs::path dir;
  HMODULE module = nullptr;
  CommandProc imageMenu = nullptr;
};

TEST_F(ImageMenuExport, AnswersWhetherTheSubmenuWasFound) {
  // The renders run on the workers while the dialog waits for them.
  std::u16string picture = vltest::widePath(dir / "cell.png");
  answer(u"371: wait; picture 30000 \"" + picture + u"\"; select 1001 #1; wait; ok");
  EXPECT_EQ(call({"Obrazky.mnu", "Dvere"}), 0) << "chosen, with no alt_send to send it";
  EXPECT_EQ(lastDialog().result, IDOK);
  EXPECT_EQ(lastDialog().caption, u"Dve\u0159e") << "the title, code page 1250 in the file";
  if (vl::testing::pythonHas("PIL")) {
    // Drawn in the painter's first colour, white, as there is no colour
    // module beside the stand-in companion.
    EXPECT_EQ(vl::testing::runPythonScript(dir.string(), R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGB")
w, h = image.size
print(image.getpixel((w // 2, h // 2)), image.getpixel((1, 1)))
)",
                                           {(dir / "cell.png").string()}),
              "(255, 255, 255) (0, 0, 0)\n");
  }
  answer(u"371: ok");
  EXPECT_EQ(call({"Obrazky.mnu", "Dvere"}), 0) << "OK without a choice";
  answer(u"371: select 1001 #0; cancel");
  EXPECT_EQ(call({"Obrazky.mnu", "Dvere"}), 0) << "cancelled";
  EXPECT_EQ(lastDialog().result, IDCANCEL);

  // No dialog shows for these: an answer queued now would be left over.
  const struct {
    std::vector<std::string> arguments;
    int expected;
  } cases[] = {
      {{"Obrazky.mnu", "Prazdne"}, 0},       // found, without entries
      {{"Obrazky.mnu", "dvere"}, -1},        // names compare exactly
      {{"Chybi.mnu", "Dvere"}, -1},          // no such file
      {{"Obrazky.mnu"}, -1},                 // argument counts
      {{"Obrazky.mnu", "Dvere", "x"}, -1},
  };
  std::size_t shown = vl::afx::dialogLog().size();
  for (const auto& c : cases) EXPECT_EQ(call(c.arguments), c.expected) << c.arguments.back();
  EXPECT_EQ(imageMenu(0, nullptr), -1);
  EXPECT_EQ(vl::afx::dialogLog().size(), shown) << "no dialog showed";
}

}  // namespace
