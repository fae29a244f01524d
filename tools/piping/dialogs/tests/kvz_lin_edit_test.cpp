// The linear element editor through vltools.vmx's export kvzLinEdit, as
// the module that opens it calls it, with a stand-in of the module that
// serves the function table: the pages read from KVZ_LIN.DAT, the edits of
// rows and dimension columns, and the file after OK read back by Python's
// configparser and by the route data's linear element table.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "piping/partdb/lin_element_table.h"
#include "platform/afx/dialog_driver.h"
#include "platform/cp1250_literal.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "platform/win_types.h"
#include "table/export_cast.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;
using namespace vl::literals;
using LinEditProc = int (*)(HWND, int);

std::string g_root;

// Where a row's cell lies in the list (the list's notional grid: a header
// of 20 pixels, rows of 16, columns of their widths side by side).
std::u16string at(int x, int row) {
  return vl::text::fromUtf8(std::to_string(x) + " " + std::to_string(20 + 16 * row + 8));
}

class KvzLinEdit : public vl::testing::FrameworkTest {
 protected:
  KvzLinEdit() : FrameworkTest(fs::path(VL_RUN_DIR) / "vltools.vlr") {}

  void SetUp() override {
    FrameworkTest::SetUp();
    folder_ = vltest::newTempFolder();
    fs::create_directories(folder_ / "DAT");
    g_root = vl::text::utf8ToCp1250(folder_.string()) + "/";
    host_.table()->GetProfilePath = [](int, char* buffer, int size) {
      std::snprintf(buffer, std::size_t(size), "%s", g_root.c_str());
      return buffer;
    };
    ASSERT_NE(edit_, nullptr);
  }
  void TearDown() override {
    FrameworkTest::TearDown();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path data() const { return folder_ / "DAT" / "KVZ_LIN.DAT"; }
  fs::path settings() const { return folder_ / "DAT" / "VLTOOLS.INI"; }
  void writeData(const std::string& utf8) const {
    std::ofstream(data(), std::ios::binary) << vl::text::utf8ToCp1250(utf8);
  }
  static std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The keys of the section as configparser reads the file (code page
  // 1250), sorted, or "none".
  std::string section(const fs::path& file, const char* name) {
    static const char script[] = R"(
import configparser, sys
ini = configparser.ConfigParser(interpolation=None, comment_prefixes=(";",))
ini.optionxform = str
ini.read(sys.argv[1], encoding="cp1250")
name = sys.argv[2]
print("none" if not ini.has_section(name) else " ".join(k + "=" + v for k, v in sorted(ini[name].items())))
)";
    std::string out = vl::testing::runPythonScript(folder_.string(), script, {file.string(), name});
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
      out.pop_back();
    return out;
  }
  // Runs the editor with one answer (the host script's form without the id).
  void run(char letter, const std::u16string& actions) {
    answer(u"365: " + actions);
    EXPECT_EQ(edit_(nullptr, letter), 0);
    vl::afx::DialogRecord shown = lastDialog();
    EXPECT_EQ(shown.id, 365u);
    for (const std::string& error : shown.errors)
      ADD_FAILURE() << error;
  }

  // The module is loaded once for all the tests, as a host holds it.
  static void SetUpTestSuite() {
    module_ = LoadLibraryW(vltest::widePath(fs::path(VL_RUN_DIR) / "vltools.vmx").c_str());
    edit_ = module_ ? vl::exportAs<LinEditProc>(GetProcAddress(module_, "kvzLinEdit")) : nullptr;
  }
  static void TearDownTestSuite() {
    if (module_)
      FreeLibrary(module_);
    module_ = nullptr;
  }

  vltest::standInHost host_;
  fs::path folder_;
  static inline HMODULE module_ = nullptr;
  static inline LinEditProc edit_ = nullptr;
};

TEST_F(KvzLinEdit, RowsAsReadAndWrittenBackRenumbered) {
  // Twenty missing or empty keys end a list: after 5 to 24, 25 is neither
  // read nor removed. The empty 3 is a miss, so row 4 moves to key 3 and the
  // stale 4 goes. "a;;c" has an empty middle text, "a;b;" two texts.
  writeData("[MODULE_Z]\n0=a;;c\n1=a;b;\n2=x;y;z\n3=\n4=p;q;r\n25=late;L;L\n"
            "MAT0=PP\nMAT2=Cu\nINSUL_0=Kaučuk\n[MODULE_T]\n0=jiná;sekce;T\n");
  run('Z', u"expect 1466 selected #0; expect 1001 count 4; "
           u"select 1001 #0; expect 1001 text \"a\"; "
           u"select 1466 #1; expect 1001 count 2; select 1466 #3; expect 1001 count 1; "
           u"select 1466 #0; ok");
  EXPECT_EQ(section(data(), "MODULE_Z"),
            "0=a;;c 1=a;b; 2=x;y;z 25=late;L;L 3=p;q;r INSUL_0=Kaučuk MAT0=PP MAT1=Cu");
  EXPECT_EQ(section(data(), "MODULE_T"), "0=jiná;sekce;T");
  // The title names the profession, the placement and the shown page's
  // column widths are kept.
  EXPECT_EQ(lastDialog().caption, u"Lineární prvky - ZTI");
  EXPECT_NE(section(settings(), "DLG").find("POSITION="), std::string::npos);
  EXPECT_NE(section(settings(), "LINEDIT_Z_PAGE_0"), "none");

  // The route data reads the same rows.
  linElementTable table;
  ASSERT_TRUE(table.read('Z', vl::text::utf8ToCp1250(data().string()).c_str()));
  ASSERT_EQ(table.getRowCount(), 4);
  EXPECT_EQ(table.getRow(1).texts[1], CString("b"));
  EXPECT_EQ(table.getRow(3).texts[2], CString("r"));
  EXPECT_EQ(table.getMaterials().GetSize(), 2);
}

TEST_F(KvzLinEdit, ANewRowIsEditedInPlaceAndAnAbandonedOneIsNotWritten) {
  writeData("[MODULE_Z]\n0=a;A;1\nINSUL_0=Kaučuk\n");
  vl::afx::scriptedDriver().queueMenuChoice(40105);
  vl::afx::scriptedDriver().queueMenuChoice(40105);
  run('Z', u"select 1466 #3; mouse 1001 " + at(30, 0) + u" right; set 32752 \"Minerální vata\"; "
           u"mouse 1001 " + at(30, 0) + u" right; key 32752 escape; expect 1001 count 3; ok");
  EXPECT_EQ(section(data(), "MODULE_Z"), "0=a;A;1 INSUL_0=Kaučuk INSUL_1=Minerální vata");
}

TEST_F(KvzLinEdit, DimensionColumnsAreAddedAndRemovedOnThePageOfUnits) {
  const char* file =
      "[MODULE_Z]\nMJ0=mm\nMJ1=DN\nMJ2=palce\nDIM0=10;15;3/4\nDIM1=;50;1\nDIM2=12;;\n";
  struct Case {
    const char* name;
    char16_t menu;  // 9: add, 11: remove (40109, 40111)
    int column;     // where the right click lands: its x
    int row;
    const char16_t* typed;  // into the new column's editor, null: left empty
    const char* section;
  } cases[] = {
      {"an added column filled", 9, 160, 1, u"80", "DIM0=10;15;3/4 DIM1=;50;1 DIM2=12;; DIM3=;80; MJ0=mm MJ1=DN MJ2=palce"},
      {"an added column left empty", 9, 160, 1, nullptr, "DIM0=10;15;3/4 DIM1=;50;1 DIM2=12;; MJ0=mm MJ1=DN MJ2=palce"},
      // The first dimension column goes: the others move down one key, the
      // last key is stale and removed.
      {"the first dimension removed", 11, 160, 0, nullptr, "DIM0=;50;1 DIM1=12;; MJ0=mm MJ1=DN MJ2=palce"},
      {"the last dimension removed", 11, 360, 2, nullptr, "DIM0=10;15;3/4 DIM1=;50;1 MJ0=mm MJ1=DN MJ2=palce"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeData(file);
    vl::afx::scriptedDriver().queueMenuChoice(c.menu == 9 ? 40109 : 40111);
    std::u16string actions = u"select 1466 #2; expect 1001 count 3; mouse 1001 " + at(c.column, c.row) + u" right; ";
    if (c.menu == 9)
      actions += c.typed ? u"set 32752 \"" + std::u16string(c.typed) + u"\"; " : u"key 32752 escape; ";
    run('Z', actions + u"ok");
    EXPECT_EQ(section(data(), "MODULE_Z"), c.section);
  }

  // Page 0 has no rows here: a right click over no row shows no menu.
  writeData(file);
  vl::afx::scriptedDriver().queueMenuChoice(40109);
  run('Z', u"mouse 1001 " + at(30, 0) + u" right; ok");
  EXPECT_EQ(vl::afx::scriptedDriver().pendingMenuChoices(), 1u);
  EXPECT_EQ(section(data(), "MODULE_Z"), "DIM0=10;15;3/4 DIM1=;50;1 DIM2=12;; MJ0=mm MJ1=DN MJ2=palce");
}

TEST_F(KvzLinEdit, CancelLeavesTheFileAsItWas) {
  writeData("[MODULE_Z]\r\n0=a;A;1\r\n; poznámka\r\n25=b\r\nMJ0=mm\r\n");
  std::string before = bytesOf(data());
  vl::afx::scriptedDriver().queueMenuChoice(40105);
  run('Z', u"mouse 1001 " + at(30, 0) + u" right; set 32752 \"nový\"; cancel");
  EXPECT_EQ(lastDialog().result, IDCANCEL);
  EXPECT_EQ(bytesOf(data()), before);
  EXPECT_NE(section(settings(), "DLG").find("POSITION="), std::string::npos);
}

TEST_F(KvzLinEdit, ForEThePageOfMaterialsIsTheFirstColumnOfThePageOfUnits) {
  writeData("[MODULE_E]\n0=K1;CYKY;kabel;Cu;3x1,5\nMAT0=Cu\nMAT1=Al\nDIME_0=1,5;2,5\n");
  // The material edited on page 1 shows on page 2 and survives OK.
  run('E', u"select 1466 #1; expect 1001 count 2; select 1001 #0; mouse 1001 " + at(30, 0) +
               u"; set 32752 \"Měď\"; select 1466 #2; select 1001 #0; expect 1001 text \"Měď\"; ok");
  EXPECT_EQ(section(data(), "MODULE_E"), "0=K1;CYKY;kabel;Cu;3x1,5 DIME_0=1,5;2,5 MAT0=Měď MAT1=Al");
  EXPECT_EQ(lastDialog().caption, u"Lineární prvky - elektro");
}

}  // namespace
