// The point input file: one line a point in the chosen columns, at 1000
// drawing units per metre, the rejected lines with their field and offset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "drafting/points/point_file_reader.h"
#include "platform/ui.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/stand_in_host.h"

namespace {

constexpr int N = kPointColumnNumber, C = kPointColumnCode, X = kPointColumnX, Y = kPointColumnY,
              Z = kPointColumnZ, MX = kPointColumnMinusX;

pointFileReader readerOf(std::initializer_list<int> columns) {
  pointFileReader reader;
  for (int c : columns) reader.columns.append(c);
  reader.factor = 1000.0;
  return reader;
}

struct read {
  pointTable points;
  pointImportErrorArray errors;
};

read readText(const pointFileReader& reader, const std::string& text) {
  read r;
  reader.readText(text.data(), text.size(), r.points, r.errors);
  return r;
}

// One line read with the columns: a point with these values, or an error
// at this column type and offset.
struct lineCase {
  const char* line;
  std::initializer_list<int> columns;
  bool accepted;
  const char* number;
  const char* code;
  double x, y, z;
  int failedColumn;
  int offset;
};

TEST(PointFileReader, EachLineIsAPointOrItsFirstFailingField) {
  const lineCase cases[] = {
      {"P1 12.5 7,25 3", {N, X, Y, Z}, true, "P1", "", 12500, 7250, 3000, 0, 0},
      {"1,5;2,5;3,5", {X, Y, Z}, true, "", "", 1500, 2500, 3500, 0, 0},
      {"1.5,2.5,3.5", {X, Y, Z}, true, "", "", 1500, 2500, 3500, 0, 0},
      // The ',' after '1 ' is neither the one separator nor a blank.
      {"1 , 2 , 3", {X, Y, Z}, false, "", "", 0, 0, 0, Y, 2},
      {"A B 10 20 30", {N, X, Y, Z}, true, "A B", "", 10000, 20000, 30000, 0, 0},
      // The number ends before the first word at which X parses; 3.5 is left over.
      {"P 12 1.5 2.5 3.5", {N, X, Y, Z}, true, "P", "", 12000, 1500, 2500, 0, 0},
      // The number takes 1.5, X 2.5, Y 3.5: Z fails at the end of the line.
      {"1.5 2.5 3.5", {N, X, Y, Z}, false, "", "", 0, 0, 0, Z, 11},
      {"5 6 7", {MX, Y, Z}, true, "", "", -5000, 6000, 7000, 0, 0},
      {"1e2 0 0", {X, Y, Z}, true, "", "", 100000, 0, 0, 0, 0},
      {"-1.5E-1 +2. .5", {X, Y, Z}, true, "", "", -150, 2000, 500, 0, 0},
      {"P2 1 2 3 kerb top edge", {N, X, Y, Z, C}, true, "P2", "kerb top edge", 1000, 2000, 3000, 0, 0},
      // A missing text at the end is an empty one.
      {"P3 1 2 3", {N, X, Y, Z, C}, true, "P3", "", 1000, 2000, 3000, 0, 0},
      // Two text columns in a row cannot be told apart.
      {"P4 K", {N, C}, false, "", "", 0, 0, 0, N, 0},
      {"only the number", {N}, true, "only the number", "", 0, 0, 0, 0, 0},
      // No numbers: infinities, not-a-numbers, hexadecimal forms.
      {"nan 1 2", {X, Y, Z}, false, "", "", 0, 0, 0, X, 0},
      {"1 inf 2", {X, Y, Z}, false, "", "", 0, 0, 0, Y, 2},
      {"1 2 infinity", {X, Y, Z}, false, "", "", 0, 0, 0, Z, 4},
      // 'x' is taken as the separator after the 0.
      {"0x10 5", {X, Y}, true, "", "", 0, 10000, 0, 0, 0},
      // A value no double holds once scaled.
      {"1e306 1 1", {X, Y, Z}, false, "", "", 0, 0, 0, X, 0},
      {"1e-400 1 1", {X, Y, Z}, true, "", "", 0, 1000, 1000, 0, 0},
      {"'*' inside 1 2 3", {N, X, Y, Z}, true, "'*' inside", "", 1000, 2000, 3000, 0, 0},
  };
  for (const lineCase& c : cases) {
    SCOPED_TRACE(c.line);
    read r = readText(readerOf(c.columns), std::string(c.line) + "\n");
    if (c.accepted) {
      ASSERT_EQ(r.points.length(), 1);
      ASSERT_EQ(r.errors.length(), 0);
      const pointData& p = r.points[0];
      EXPECT_STREQ(p.number.GetString(), c.number);
      EXPECT_STREQ(p.code.GetString(), c.code);
      EXPECT_DOUBLE_EQ(p.position.x, c.x);
      EXPECT_DOUBLE_EQ(p.position.y, c.y);
      EXPECT_DOUBLE_EQ(p.position.z, c.z);
    } else {
      ASSERT_EQ(r.points.length(), 0);
      ASSERT_EQ(r.errors.length(), 1);
      EXPECT_EQ(r.errors[0].line, 1);
      EXPECT_EQ(r.errors[0].columnType, c.failedColumn);
      EXPECT_EQ(r.errors[0].offset, c.offset);
      EXPECT_STREQ(r.errors[0].text.GetString(), c.line);
    }
  }
}

TEST(PointFileReader, SkippedLinesCountTowardTheLineNumbersOfErrors) {
  pointFileReader reader = readerOf({N, X, Y, Z});
  read r = readText(reader,
                    "P1 1 2 3\r\n"
                    "   * note\r\n"
                    "\r\n"
                    "\t \r\n"
                    "  P2 4\t5 x  \r\n"
                    "P3 7 8 9");  // the last line has no line end
  ASSERT_EQ(r.points.length(), 2);
  EXPECT_STREQ(r.points[0].number.GetString(), "P1");
  EXPECT_STREQ(r.points[1].number.GetString(), "P3");
  EXPECT_DOUBLE_EQ(r.points[1].position.z, 9000);
  ASSERT_EQ(r.errors.length(), 1);
  EXPECT_EQ(r.errors[0].line, 5);
  EXPECT_EQ(r.errors[0].columnType, Z);
  EXPECT_STREQ(r.errors[0].text.GetString(), "P2 4\t5 x");  // trimmed, CR dropped
  EXPECT_EQ(r.errors[0].offset, 7);
}

TEST(PointFileReader, NumberAndCodeWithoutCoordinatesFailEveryLine) {
  read r = readText(readerOf({N, C}), "1 A\n2 B\n");
  EXPECT_EQ(r.points.length(), 0);
  ASSERT_EQ(r.errors.length(), 2);
  for (const pointImportError& e : r.errors) EXPECT_EQ(e.columnType, N);
  EXPECT_EQ(r.errors[1].line, 2);
}

TEST(PointFileReader, AFieldOfNoKindOrNoTextFails) {
  pointFileReader reader = readerOf({X});
  pointData p;
  EXPECT_EQ(reader.parseField("1", 9, 0, p), nullptr);
  EXPECT_EQ(reader.parseField("1", 0, 0, p), nullptr);
  EXPECT_EQ(reader.parseField(nullptr, X, 0, p), nullptr);
  const char text[] = "  12;7";
  EXPECT_EQ(reader.parseField(text, X, Y, p), text + 5);
  EXPECT_EQ(p.position.x, 12000);
}

class PointFile : public vl::testing::FrameworkTest {
 protected:
  PointFile() : FrameworkTest(std::string(VL_RUN_DIR) + "/vltools.vlr") {}
};

TEST_F(PointFile, AFileIsReadAndAMissingOneReportedWithTheFrameworksBox) {
  std::filesystem::path folder = vltest::newTempFolder();
  std::filesystem::path file = folder / "body.txt";
  std::ofstream(file, std::ios::binary) << "* body\n1 100.5 200.25 300\n2 101 201\n";
  pointFileReader reader = readerOf({N, X, Y, Z});
  pointTable points;
  pointImportErrorArray errors;
  reader.readFile(file.string().c_str(), points, errors);
  ASSERT_EQ(points.length(), 1);
  EXPECT_DOUBLE_EQ(points[0].position.y, 200250);
  ASSERT_EQ(errors.length(), 1);
  EXPECT_EQ(errors[0].line, 3);
  EXPECT_TRUE(vl::platform::headlessUi().boxes().empty());

  std::string missing = (folder / "chybi.txt").string();
  reader.readFile(missing.c_str(), points, errors);
  EXPECT_EQ(points.length(), 1);
  EXPECT_EQ(errors.length(), 1);
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  std::u16string text = boxes[0].text;
  EXPECT_NE(text.find(u"nebyl nalezen"), std::u16string::npos);
  EXPECT_NE(text.find(u"chybi.txt"), std::u16string::npos);
  EXPECT_EQ(boxes[0].style & 0xF0, MB_ICONEXCLAMATION);
}

TEST_F(PointFile, NoColumnsGiveTheArgumentErrorWithoutOpeningTheFile) {
  pointFileReader reader;
  pointTable points;
  pointImportErrorArray errors;
  reader.readFile("/no/such/file.txt", points, errors);
  EXPECT_EQ(points.length(), 0);
  ASSERT_EQ(errors.length(), 1);
  EXPECT_EQ(errors[0].line, 0);
  EXPECT_EQ(errors[0].columnType, 0);
  EXPECT_EQ(errors[0].offset, 0);
  EXPECT_STREQ(errors[0].text.GetString(), "**** invalid arguments ****");
  EXPECT_TRUE(vl::platform::headlessUi().boxes().empty());
}

}  // namespace
