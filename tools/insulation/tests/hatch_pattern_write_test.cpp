// The write step of the generator: what lands in the pattern file and the
// slide, and the messages of every refusal, through the assembled resource
// module.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "insulation/hatch_pattern_write.h"
#include "shared/controls/message_box_res.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;
using namespace insulation;

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class HatchPatternWriteTest : public vl::testing::FrameworkTest {
 protected:
  HatchPatternWriteTest() : FrameworkTest(fs::path(VL_RUN_DIR) / "vltools.vlr") {}
  void SetUp() override {
    FrameworkTest::SetUp();
    folder_ = vltest::newTempFolder();
    vl::platform::headlessUi().clear();
    gen_.precomputeAngles(GcGeVector2d(1, 1), GcGeVector2d(0, 0), 40, 10);
    gen_.addSegment(GcGePoint2d(0, 0), GcGePoint2d(1, 0));
  }
  int write(const fs::path& file, const std::string& name, bool append) {
    return writeGeneratedPattern(nullptr, nullptr, nullptr, gen_, file.string(), name, "Popis", append);
  }
  std::vector<vl::platform::MessageBoxRecord> boxes() const { return vl::platform::headlessUi().boxes(); }
  std::u16string resourceString(UINT id) const {
    return vl::text::widen(resourceText(MAKEINTRESOURCEA(id)).GetString());
  }

  fs::path folder_;
  precompHatch gen_;
};

TEST_F(HatchPatternWriteTest, AppendedWithItsSlideThenTheSameNameRefused) {
  const fs::path file = folder_ / "vzory.pat";
  std::ofstream(file, std::ios::binary) << "*STARY,stary vzor\r\n0,0,0,0,1\r\n";
  ASSERT_EQ(write(file, "Cihly", true), kHatchWritten);
  EXPECT_EQ(read(file), "*STARY,stary vzor\r\n0,0,0,0,1\r\n\r\n*Cihly,Popis\r\n0.,0.,0.,1.,1.,1.,0.\r\n");
  const std::string slide = read(folder_ / "Cihly.sld");
  ASSERT_GE(slide.size(), 35u);
  EXPECT_EQ(slide.substr(0, 13), "AutoCAD Slide");
  EXPECT_EQ(slide.substr(slide.size() - 2), std::string("\x00\xFC", 2));
  EXPECT_TRUE(boxes().empty());

  // Another case of the name: message 163, file and slide as they were.
  const std::string before = read(file);
  fs::remove(folder_ / "Cihly.sld");
  EXPECT_EQ(write(file, " CIHLY ", true), kHatchWriteNameTaken);
  EXPECT_EQ(read(file), before);
  EXPECT_FALSE(fs::exists(folder_ / "CIHLY .sld"));
  EXPECT_FALSE(fs::exists(folder_ / " CIHLY .sld"));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, resourceString(163));
  EXPECT_FALSE(boxes()[0].text.empty());
  EXPECT_EQ(boxes()[0].style & 0xF0, UINT(MB_ICONINFORMATION));
}

TEST_F(HatchPatternWriteTest, NewFileTakesItsTitle) {
  const fs::path file = folder_ / "dlazba.pat";
  std::ofstream(file, std::ios::binary) << "*dlazba,old\r\n";
  ASSERT_EQ(write(file, "ignored", false), kHatchWritten);
  EXPECT_EQ(read(file), "\r\n*dlazba,Popis\r\n0.,0.,0.,1.,1.,1.,0.\r\n");
  EXPECT_TRUE(fs::exists(folder_ / "dlazba.sld"));
  EXPECT_EQ(patternFileTitle("C:\\vzory\\moje.vzory.pat"), "moje.vzory");
  EXPECT_EQ(patternFileTitle("plain"), "plain");
}

TEST_F(HatchPatternWriteTest, RefusalsTouchNothing) {
  struct Case {
    const char* file;
    const char* name;
    bool append;
    int answer;  // the answer queued for a question, 0 for none
    int result;
    UINT message;
    UINT icon;
  } cases[] = {
      {"s mezerou.pat", "x", false, 0, kHatchWriteNameBlank, 274, MB_ICONINFORMATION},
      {"acad.pat", "x", false, IDNO, kHatchWriteStandardKept, 275, MB_ICONQUESTION},
      {"AcLtIso.pat", "x", false, IDNO, kHatchWriteStandardKept, 275, MB_ICONQUESTION},
      {"vzory.pat", "a,b", true, 0, kHatchWriteNameInvalid, 276, MB_ICONINFORMATION},
      {"vzory.pat", "   ", true, 0, kHatchWriteNameInvalid, 276, MB_ICONINFORMATION},
  };
  for (const Case& c : cases) {
    vl::platform::headlessUi().clear();
    const fs::path file = folder_ / c.file;
    std::ofstream(file, std::ios::binary) << "*STARY,x\r\n";
    if (c.answer) vl::platform::headlessUi().queueAnswer(c.answer);
    EXPECT_EQ(write(file, c.name, c.append), c.result) << c.file << " " << c.name;
    EXPECT_EQ(read(file), "*STARY,x\r\n") << c.file;
    ASSERT_EQ(boxes().size(), 1u) << c.file;
    EXPECT_EQ(boxes()[0].text, resourceString(c.message)) << c.file;
    EXPECT_EQ(boxes()[0].style & 0xF0, c.icon) << c.file;
  }
  // The standard file overwritten when the answer is Yes (ACAD.pat is the
  // acad.pat above: file names compare without case).
  vl::platform::headlessUi().clear();
  vl::platform::headlessUi().queueAnswer(IDYES);
  EXPECT_EQ(write(folder_ / "ACAD.pat", "x", false), kHatchWritten);
  EXPECT_EQ(read(folder_ / "acad.pat"), "\r\n*ACAD,Popis\r\n0.,0.,0.,1.,1.,1.,0.\r\n");

  // A folder that does not exist: the file error box, nothing made.
  vl::platform::headlessUi().clear();
  EXPECT_EQ(write(folder_ / "chybi" / "vzory.pat", "x", true), kHatchWriteFileError);
  EXPECT_FALSE(fs::exists(folder_ / "chybi"));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].text.find(u"vzory.pat"), std::u16string::npos);
}

TEST_F(HatchPatternWriteTest, AFamilyTooLongForALineWritesNothing) {
  hatchLine family;
  family.dashes.assign(40, 1.0);
  gen_.families.push_back(family);
  const fs::path file = folder_ / "vzory.pat";
  std::ofstream(file, std::ios::binary) << "*STARY,x\r\n";
  EXPECT_EQ(write(file, "dlouhy", false), kHatchWriteNoText);
  EXPECT_EQ(read(file), "*STARY,x\r\n");  // not emptied as a new file
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, resourceString(277));
}

}  // namespace
