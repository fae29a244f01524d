// Slide libraries: the directory, lookups by name, and slides set up lazily
// as views into the library's buffer.
#include <gtest/gtest.h>

#include "recording_painter.h"
#include "slide_bytes.h"
#include "shared/slides/slide_library.h"
#include "test_files.h"

using slidetest::Bytes;
using slidetest::SlideBytes;

namespace {

Bytes slideWithColor(int color) { return SlideBytes().color(color).end().bytes; }

// The colour a slide sets first: which slide a lookup found.
int colorOf(const vlAdeskSLD::Slide* slide) {
  if (!slide) return -1;
  slidetest::RecordingPainter painter;
  slide->draw(painter);
  return painter.calls.size() > 1 ? std::stoi(painter.calls[1].substr(6)) : -1;
}

bool loads(const Bytes& bytes) {
  vlAdeskSLD::Library library;
  return library.loadBytes(bytes.data(), std::uint32_t(bytes.size()));
}

}  // namespace

TEST(SlideLibraryTest, DirectoryNeedsItsEndEntryAndOneMoreByte) {
  Bytes empty = slidetest::library({});
  ASSERT_EQ(empty.size(), 68u);  // identifier, 4 bytes, end entry
  EXPECT_FALSE(loads(empty));
  empty.push_back(0);
  EXPECT_TRUE(loads(empty));

  Bytes one = slidetest::library({{"A", slideWithColor(1)}});
  EXPECT_TRUE(loads(one));
  // A directory that runs off the end of the file.
  EXPECT_FALSE(loads(Bytes(one.begin(), one.begin() + 32 + 36 + 20)));
  // The identifier is checked in full, its last byte too.
  one[27] = 0;
  EXPECT_FALSE(loads(one));
  EXPECT_FALSE(loads(Bytes(empty.begin(), empty.begin() + 31)));
}

TEST(SlideLibraryTest, NamesAreFoundWithoutRegardToAsciiCaseOverThirtyTwoCharacters) {
  const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";  // 32, stored without NUL
  Bytes bytes = slidetest::library({{"DOOR1", slideWithColor(1)},
                                    {longName, slideWithColor(2)},
                                    {"door1", slideWithColor(3)},
                                    {"Dve\xD8" "e", slideWithColor(4)}});  // "DveŘe" in code page 1250
  vlAdeskSLD::Library library;
  ASSERT_TRUE(library.loadBytes(bytes.data(), std::uint32_t(bytes.size())));
  EXPECT_EQ(library.entryCount(), 4u);

  struct Case {
    const char* name;
    int color;
  };
  for (const Case& c : {Case{"DOOR1", 1}, Case{"door1", 1}, Case{"DoOr1", 1},  // the first of equals
                        Case{"door", -1}, Case{"door12", -1}, Case{"", -1},
                        Case{"abcdefghijklmnopqrstuvwxyz012345", 2},
                        Case{"abcdefghijklmnopqrstuvwxyz012345 and more", 2},
                        Case{"abcdefghijklmnopqrstuvwxyz01234", -1},
                        Case{"DVE\xD8" "E", 4},
                        // Only ASCII letters fold: "ř" (F8) is not "Ř" (D8).
                        Case{"dve\xF8" "e", -1}}) {
    EXPECT_EQ(colorOf(library.findSlide(c.name)), c.color) << c.name;
  }
  EXPECT_EQ(colorOf(library.findSlide(u"dveŘe")), 4);
  EXPECT_EQ(library.findSlide(u"dveře"), nullptr);
  EXPECT_EQ(library.findSlide(static_cast<const char*>(nullptr)), nullptr);

  // A slide is set up once and handed out again; it lives in the buffer.
  vlAdeskSLD::Slide* first = library.findSlide("door1");
  EXPECT_EQ(library.findSlide("DOOR1"), first);
  EXPECT_TRUE(first->isBorrowed());
  EXPECT_EQ(first->size(), bytes.size() - (32 + 5 * 36));
}

TEST(SlideLibraryTest, BadOffsetsGiveNoSlide) {
  Bytes good = slideWithColor(5);
  std::vector<std::pair<std::string, Bytes>> slides = {{"PAST", good}, {"END", good}, {"JUNK", good}, {"GOOD", good}};
  std::uint32_t size = std::uint32_t(slidetest::library(slides).size());
  std::uint32_t lastSlide = 32 + 5 * 36 + 3 * std::uint32_t(good.size());
  // Past the end, just at the end, into the directory, and right.
  Bytes bytes = slidetest::library(slides, {size + 1, size, 33, lastSlide});
  vlAdeskSLD::Library library;
  ASSERT_TRUE(library.loadBytes(bytes.data(), size));
  EXPECT_EQ(library.findSlide("PAST"), nullptr);
  EXPECT_EQ(library.findSlide("END"), nullptr);
  // Not a slide there: null now, and tried again (still null) next time.
  EXPECT_EQ(library.findSlide("JUNK"), nullptr);
  EXPECT_EQ(library.findSlide("JUNK"), nullptr);
  EXPECT_EQ(colorOf(library.findSlide("GOOD")), 5);
  // The last slide of the library runs to the end of the file.
  EXPECT_EQ(library.findSlide("GOOD")->size(), good.size());
}

TEST(SlideLibraryTest, FilesAreReadWhole) {
  std::filesystem::path folder = slidetest::newTempFolder();
  slidetest::writeFile(folder / "Doors.SLB", slidetest::library({{"single", slideWithColor(9)}}));
  slidetest::writeFile(folder / "short.slb", Bytes(31, 'A'));

  vlAdeskSLD::Library library;
  ASSERT_TRUE(library.loadFile((folder / "doors.slb").c_str()));
  EXPECT_EQ(colorOf(library.findSlide("SINGLE")), 9);
  for (const char* name : {"short.slb", "missing.slb"}) {
    EXPECT_FALSE(library.loadFile((folder / name).c_str())) << name;
    EXPECT_EQ(library.entryCount(), 0u);
    EXPECT_EQ(library.findSlide("single"), nullptr);
  }
  std::filesystem::remove_all(folder);
}
