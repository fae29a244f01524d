// Appending generated patterns to a pattern file: the entry as written,
// the names refused with the file left byte-equal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "insulation/hatch_pattern_file.h"
#include "testsupport/stand_in_host.h"

namespace {

using namespace insulation;
namespace fs = std::filesystem;

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(HatchPatternFile, EntriesAndRefusals) {
  fs::path folder = vltest::newTempFolder();
  fs::path file = folder / "vzory.pat";
  const std::string before = "*ANSI31,Cihla\r\n45,0,0,0,3.175\r\n; a remark about *Kriz, the cross\r\n";
  std::ofstream(file, std::ios::binary) << before;
  const std::string text = "0.,0.,0.,1.,1.,1.,0.\r\n";

  ASSERT_EQ(appendPatternEntry(file.string(), "CIHLY", "Zed z cihel", text, true), kPatternAppended);
  EXPECT_EQ(read(file), before + "\r\n*CIHLY,Zed z cihel\r\n" + text);
  const std::string written = read(file);

  struct row {
    const char* name;
    int result;
  } rows[] = {{"cihly", kPatternNameTaken},  {" ansi31 ", kPatternNameTaken}, {"KRIZ", kPatternNameTaken},
              {"A,B", kPatternNameInvalid},  {"..\\jinam", kPatternNameInvalid}, {"a/b", kPatternNameInvalid},
              {"  ", kPatternNameInvalid}};
  for (const row& r : rows) {
    EXPECT_EQ(appendPatternEntry(file.string(), r.name, "x", text, true), r.result) << r.name;
    EXPECT_EQ(read(file), written) << r.name;
  }
  // A new file begins with an empty line.
  fs::path fresh = folder / "NOVY.pat";
  ASSERT_EQ(appendPatternEntry(fresh.string(), "NOVY", "", text, false), kPatternAppended);
  EXPECT_EQ(read(fresh), "\r\n*NOVY,\r\n" + text);
  EXPECT_EQ(appendPatternEntry((folder / "missing" / "x.pat").string(), "X", "", text, false), kPatternFileError);

  EXPECT_EQ(patternSlidePath("C:\\Vzory\\vzory.pat", "CIHLY"), "C:\\Vzory\\CIHLY.sld");
  EXPECT_EQ(patternSlidePath("vzory.pat", "CIHLY"), "CIHLY.sld");
}

}  // namespace
