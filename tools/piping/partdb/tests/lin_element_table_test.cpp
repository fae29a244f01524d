// The linear element table over KVZ_LIN.DAT files written by the test (code
// page 1250), the reordering read back by Python's configparser.
#include "piping/partdb/lin_element_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cp1250_literal.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "testsupport/stand_in_host.h"
#include "testsupport/host_run.h"
#include "testsupport/python_script.h"

namespace fs = std::filesystem;
using namespace vl::literals;

namespace {

std::string g_profile;  // the user data root the table answers

char* getProfilePath(int /*allUsers*/, char* buffer, int size) {
  std::snprintf(buffer, std::size_t(size), "%s", g_profile.c_str());
  return buffer;
}

class LinElementTable : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = vltest::newTempFolder();
    fs::create_directories(folder / "profile" / "DAT");
    defaultFile = folder / "profile" / "DAT" / "KVZ_LIN.DAT";
    g_profile = vl::text::narrow(vl::platform::homePath(folder / "profile")) + "\\";
    host.table()->GetProfilePath = getProfilePath;
  }
  void TearDown() override { fs::remove_all(folder); }

  // A file of the given UTF-8 text, stored in code page 1250.
  void write(const fs::path& file, const std::string& utf8) {
    std::ofstream(file, std::ios::binary) << vl::text::utf8ToCp1250(utf8);
  }
  std::string home(const fs::path& file) { return vl::text::narrow(vl::platform::homePath(file)); }
  // The keys and values of [MODULE_E] as Python's configparser reads the
  // file (code page 1250), in file order.
  std::string section(const fs::path& file) {
    static const char script[] = R"(
import configparser, sys
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini.read(sys.argv[1], encoding="cp1250")
print("|".join(k + "=" + v for k, v in ini["MODULE_E"].items()))
)";
    return vl::testing::runPythonScript(folder.string(), script, {file.string()});
  }

  vltest::standInHost host;
  fs::path folder, defaultFile;
};

std::string rowText(const linElementTable& table, int i) {
  const linElementTable::elementRow& row = table.getRow(i);
  std::string out = std::to_string(row.number) + ":";
  for (int k = 0; k < 5; ++k) {
    if (k) out += ';';
    out += std::string(row.texts[k]);
  }
  return out;
}

TEST_F(LinElementTable, SectionsAsRead) {
  struct Case {
    const char* name;
    const char* section;  // UTF-8, the lines of [MODULE_T]
    int rows;
    const char* rowTexts;  // the rows, " | " between them
    int materials;
  } cases[] = {
      // Rows stop after the eleven missing keys 2 to 12.
      {"keys 0, 1, 15", "0=a;A\n1=b;B\n15=p;P\n", 2, "0:a;A;;; | 1:b;B;;;", 0},
      // Rows 1 to 4 empty, numbered by their index.
      {"keys 0, 5", "0=a;A\n5=f;F\n", 6, "0:a;A;;; | 1:;;;; | 2:;;;; | 3:;;;; | 4:;;;; | 5:f;F;;;",
       0},
      // Exactly eleven misses end the reading.
      {"keys 0, 11", "0=a\n11=l\n", 12, nullptr, 0},
      {"keys 0, 12", "0=a\n12=m\n", 1, "0:a;;;;", 0},
      {"seven pieces", "0=1;2;3;4;5;6;7\n", 1, "0:1;2;3;4;5", 0},
      {"## is missing", "0=##\n1=b\n", 2, "0:;;;; | 1:b;;;;", 0},
      {"materials 0 and 20", "MAT0=PP\nMAT20=Cu\n", 0, "", 2},
      {"materials 0 and 22", "MAT0=PP\nMAT22=Cu\n", 0, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(defaultFile, std::string("[MODULE_Z]\n0=jiná sekce\n[MODULE_T]\n") + c.section);
    linElementTable table;
    ASSERT_TRUE(table.read('T', nullptr));
    EXPECT_EQ(table.getLetter(), 'T');
    ASSERT_EQ(table.getRowCount(), c.rows);
    std::string rows;
    for (int i = 0; i < table.getRowCount(); ++i)
      rows += (i ? " | " : "") + rowText(table, i);
    if (c.rowTexts) {
      EXPECT_EQ(rows, c.rowTexts);
    }
    EXPECT_EQ(table.getMaterials().GetSize(), c.materials);
  }
}

TEST_F(LinElementTable, UnitsDimensionsAndLookups) {
  write(defaultFile,
        "[MODULE_V]\n"
        "0=V1;Měděné potrubí;VZT;1;15\n"
        "1=V2;Ocel;VZT;2;20\n"
        "MJ0=mm\nMJ1=DN\nMJ2=palce\n"
        "DIM0=10;15;3/4\n"
        "DIM1=;50\n"     // unit 1 gets 50, unit 0 nothing
        "DIM2=12;;;;\n"  // more pieces than units
        "MAT0=Měď\n");
  linElementTable table;
  ASSERT_TRUE(table.read('V', nullptr));
  ASSERT_EQ(table.getUnitCount(), 3);
  auto dims = [&](int unit) {
    std::string out;
    const CStringArray& d = table.getUnit(unit).dimensions;
    for (INT_PTR i = 0; i < d.GetSize(); ++i) {
      if (i) out += ',';
      out += std::string(d[i]);
    }
    return out;
  };
  EXPECT_EQ(dims(0), "10,12");
  EXPECT_EQ(dims(1), "15,50");
  EXPECT_EQ(dims(2), "3/4");
  CStringArray names;
  names.Add("stale");
  table.getUnitNames(names);
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_EQ(std::string(names[2]), "palce");
  EXPECT_EQ(table.findUnit("dn"), 1);
  EXPECT_EQ(table.findUnit("cm"), -1);
  // Rows by name, without regard to case (Czech letters too).
  EXPECT_EQ(table.findRow("MĚDĚNÉ POTRUBÍ"_cp1250), 0);
  EXPECT_EQ(table.findRow("ocel"), 1);
  EXPECT_EQ(table.findRow("V2"), -1);  // the first text is not the name
  EXPECT_EQ(std::string(table.getMaterials()[0]), "Měď"_cp1250);
  table.clear();
  EXPECT_EQ(table.getLetter(), 0);
  EXPECT_EQ(table.getRowCount() + table.getUnitCount(), 0);
}

// The section is read at once; its values are those the profile calls give
// key by key.
TEST_F(LinElementTable, ValuesAsTheProfileCallsGiveThem) {
  std::string longValue(1500, 'x');
  write(defaultFile,
        "[module_z]\n"
        "  0 = \"a;quoted\"  \n"
        "1='b;single'\n"
        "0=duplicate\n"
        "2=\"half;quoted\n"
        "mj0=mm\n"
        "; 3=comment\n"
        "3=" +
            longValue +
            "\n"
            "[MODULE_Z]\n"
            "4=second section\n");
  linElementTable table;
  ASSERT_TRUE(table.read('Z', nullptr));
  ASSERT_EQ(table.getRowCount(), 4);
  std::string file = home(defaultFile);
  for (int i = 0; i < 4; ++i) {
    char expected[1024];
    GetPrivateProfileStringA("MODULE_Z", std::to_string(i).c_str(), "", expected, sizeof expected,
                             file.c_str());
    CStringArray pieces;
    splitText(expected, pieces, ';');
    EXPECT_EQ(std::string(table.getRow(i).texts[0]), std::string(pieces[0])) << i;
  }
  EXPECT_EQ(table.getRow(3).texts[0].GetLength(), 1023);
  EXPECT_EQ(std::string(table.getUnit(0).name), "mm");
}

TEST_F(LinElementTable, SplitKeepsEmptyPieces) {
  struct Case {
    const char* text;
    const char* pieces;
  } cases[] = {{"a;b", "a|b"}, {";50", "|50"}, {"a;", "a|"}, {"", ""}, {"x", "x"}, {nullptr, ""}};
  for (const Case& c : cases) {
    CStringArray pieces;
    splitText(c.text, pieces, ';');
    std::string got;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
      if (i) got += '|';
      got += std::string(pieces[i]);
    }
    EXPECT_EQ(got, c.pieces);
    EXPECT_GE(pieces.GetSize(), 1);
  }
}

TEST_F(LinElementTable, SwapsWriteTheFileThatWasRead) {
  const std::string defaultText = "[MODULE_E]\n0=d0;Výchozí\n1=d1;Druhý\n";
  write(defaultFile, defaultText);
  fs::path other = folder / "jiný" / "KVZ_LIN.DAT";
  fs::create_directories(other.parent_path());
  write(other, "[MODULE_E]\n0=r0;Řada nula\n1=r1;Řada jedna\n3=r3;Řada tři\nMJ0=mm\n");
  std::string defaultBytes = vl::testing::readFile(defaultFile);

  linElementTable table;
  ASSERT_TRUE(table.read('E', home(other).c_str()));
  ASSERT_EQ(table.getRowCount(), 4);  // row 2 is a gap
  std::string before = vl::testing::readFile(other);

  // Outside the ranges: false, nothing written.
  EXPECT_FALSE(table.swapRows(3, true));
  EXPECT_FALSE(table.swapRows(0, false));
  EXPECT_FALSE(table.swapRows(-1, true));
  EXPECT_FALSE(table.swapRows(4, false));
  EXPECT_EQ(vl::testing::readFile(other), before);

  ASSERT_TRUE(table.swapRows(0, true));
  EXPECT_EQ(rowText(table, 0), "0:r1;Řada jedna;;;"_cp1250);
  EXPECT_EQ(rowText(table, 1), "1:r0;Řada nula;;;"_cp1250);
  // The gap row (number 2) with row 3: key 2 gets row 3's value and key 3
  // the missing marker.
  ASSERT_TRUE(table.swapRows(3, false));
  EXPECT_EQ(rowText(table, 2), "2:r3;Řada tři;;;"_cp1250);

  EXPECT_EQ(section(other), "0=r1;Řada jedna|1=r0;Řada nula|3=##|MJ0=mm|2=r3;Řada tři\n");
  EXPECT_EQ(vl::testing::readFile(defaultFile), defaultBytes);

  // Read again, the file gives the swapped table.
  linElementTable again;
  ASSERT_TRUE(again.read('E', home(other).c_str()));
  EXPECT_EQ(again.findRow("Řada nula"_cp1250), 1);
  EXPECT_EQ(again.getRowCount(), 3);  // key 3 now missing

  // A table read from the default file writes the default file.
  linElementTable fromDefault;
  ASSERT_TRUE(fromDefault.read('E', nullptr));
  ASSERT_TRUE(fromDefault.swapRows(1, false));
  EXPECT_EQ(section(defaultFile), "0=d1;Druhý|1=d0;Výchozí\n");
}

TEST_F(LinElementTable, AFileThatCannotBeWrittenRefusesTheSwap) {
  fs::path file = folder / "KVZ_LIN.DAT";
  write(file, "[MODULE_Z]\n0=a;A\n1=b;B\n");
  linElementTable table;
  ASSERT_TRUE(table.read('Z', home(file).c_str()));
  // The file's place is taken by a folder: nothing can be written there.
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_FALSE(table.swapRows(0, true));
  EXPECT_EQ(rowText(table, 0), "0:a;A;;;");
  EXPECT_TRUE(fs::is_directory(file));
}

}  // namespace
