// The slide reader: header and record checks, and what a replay hands the
// painter, on slides laid out byte by byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "recording_painter.h"
#include "slide_bytes.h"
#include "shared/slides/slide.h"
#include "test_files.h"

using slidetest::Bytes;
using slidetest::RecordingPainter;
using slidetest::SlideBytes;
using Calls = std::vector<std::string>;

namespace {

// Replays the bytes of a slide borrowed in place; empty calls when the slide
// does not load.
Calls replay(Bytes bytes, RecordingPainter painter = {}) {
  vlAdeskSLD::Slide slide;
  if (!slide.attach(bytes.data(), std::uint32_t(bytes.size()), true)) return {};
  slide.draw(painter);
  return painter.calls;
}

bool loads(Bytes bytes) {
  vlAdeskSLD::Slide slide;
  return slide.attach(bytes.data(), std::uint32_t(bytes.size()), true);
}

}  // namespace

TEST(SlideTest, TheSmallestSlideIsHeaderAndEndRecord) {
  // Written out in full: identifier, type, level, high dots 100 x 50, aspect
  // ratio 1.5, fill flag, test number, end record.
  Bytes bytes = {'A', 'u', 't', 'o', 'C', 'A', 'D', ' ', 'S', 'l', 'i', 'd', 'e', 0x0D, 0x0A, 0x1A, 0x00,
                 0x56, 0x02, 100, 0, 50, 0, 0xC0, 0xE1, 0xE4, 0x00, 0x00, 0x00, 0x34, 0x12, 0x00, 0xFC};
  ASSERT_EQ(bytes.size(), 33u);
  EXPECT_EQ(replay(bytes), (Calls{"begin 100 50 1.5", "end"}));

  Bytes thirty(bytes.begin(), bytes.begin() + 30);
  EXPECT_FALSE(loads(thirty));
  // 31 bytes hold the header but no record.
  Bytes thirtyOne(bytes.begin(), bytes.begin() + 31);
  EXPECT_FALSE(loads(thirtyOne));
}

TEST(SlideTest, HeadersThatAreNotThisFormatAreRejected) {
  struct Case {
    const char* what;
    std::size_t at;
    unsigned char value;
  };
  for (const Case& c : {Case{"identifier", 3, 'x'}, Case{"end of file mark", 15, 0x00},
                        Case{"type", 17, 0x55}, Case{"level", 18, 1},
                        Case{"test number in the other byte order", 29, 0x12},
                        Case{"test number", 30, 0x00}}) {
    Bytes bytes = SlideBytes().vector(1, 2, 3, 4).end().bytes;
    if (c.at == 29) bytes[30] = 0x34;
    bytes[c.at] = c.value;
    EXPECT_FALSE(loads(bytes)) << c.what;
  }
  // Byte 16, the NUL after the identifier, is not looked at.
  Bytes bytes = SlideBytes().end().bytes;
  bytes[16] = 'z';
  EXPECT_TRUE(loads(bytes));
}

TEST(SlideTest, RecordStructureIsCheckedOnceWhole) {
  // A kind byte of 0x80 anywhere before the end invalidates the whole slide.
  EXPECT_FALSE(loads(SlideBytes().vector(0, 0, 10, 10).raw({0x00, 0x80}).end().bytes));
  EXPECT_FALSE(loads(SlideBytes().vector(0, 0, 10, 10).raw({0x00, 0xFA}).end().bytes));
  // A record cut off by the end of the bytes, and no end record at all.
  Bytes cut = SlideBytes().vector(0, 0, 10, 10).bytes;
  cut.pop_back();
  EXPECT_FALSE(loads(cut));
  EXPECT_FALSE(loads(SlideBytes().vector(0, 0, 10, 10).color(3).bytes));
  Bytes oneByte = SlideBytes().vector(0, 0, 10, 10).bytes;
  oneByte.push_back(0);
  EXPECT_FALSE(loads(oneByte));
  // Whatever follows the end record is ignored, invalid kinds included.
  EXPECT_EQ(replay(SlideBytes().vector(0, 0, 10, 10).end().raw({0x00, 0x80, 0x01}).bytes),
            (Calls{"begin 1000 500 2", "vector 0,0 10,10", "end"}));
}

TEST(SlideTest, RelativeVectorsStartFromTheFromPointOfTheLastVector) {
  // A = (100, 200), B = (300, 400). After A-B the last point is A; the
  // offset vector draws A + (-1, 0) to A + (5, 5) and leaves A + (-1, 0);
  // two common-endpoint vectors then draw a connected polyline from there.
  Bytes bytes = SlideBytes()
                    .vector(100, 200, 300, 400)
                    .offsetVector(-1, 0, 5, 5)
                    .commonEndpoint(10, -20)
                    .commonEndpoint(-128, 127)
                    .end()
                    .bytes;
  EXPECT_EQ(replay(bytes), (Calls{"begin 1000 500 2", "vector 100,200 300,400", "vector 99,200 105,205",
                                  "vector 99,200 109,180", "vector 109,180 -19,307", "end"}));
  // Before any full vector the last point is the origin.
  EXPECT_EQ(replay(SlideBytes().commonEndpoint(3, 4).offsetVector(1, 1, -2, -2).end().bytes),
            (Calls{"begin 1000 500 2", "vector 0,0 3,4", "vector 4,5 1,2", "end"}));
  // Full vectors carry signed coordinates.
  EXPECT_EQ(replay(SlideBytes().vector(0x7FFF, -1, -32768, 5).end().bytes),
            (Calls{"begin 1000 500 2", "vector 32767,-1 -32768,5", "end"}));
}

TEST(SlideTest, ColoursArriveAsUnsignedNumbers) {
  EXPECT_EQ(replay(SlideBytes().color(7).color(200).color(255).color(0).end().bytes),
            (Calls{"begin 1000 500 2", "color 7", "color 200", "color 255", "color 0", "end"}));
}

TEST(SlideTest, SolidFillsGoOutBetweenMarkers) {
  // Marker, three vertices, marker: one polygon; a marker with nothing
  // collected before it draws nothing.
  Bytes bytes = SlideBytes()
                    .fillMarker()
                    .fillVertex(1, 2)
                    .fillVertex(30, 2)
                    .fillVertex(15, 40)
                    .fillMarker()
                    .fillMarker()
                    .end()
                    .bytes;
  EXPECT_EQ(replay(bytes), (Calls{"begin 1000 500 2", "fill 1,2 30,2 15,40", "end"}));

  // A polygon of 25 vertices keeps its first 20.
  SlideBytes many;
  many.fillMarker();
  std::string expected = "fill";
  for (int i = 0; i < 25; ++i) {
    many.fillVertex(i, 100 + i);
    if (i < 20) {
      expected += ' ';
      expected += std::to_string(i) + "," + std::to_string(100 + i);
    }
  }
  EXPECT_EQ(replay(many.fillMarker().fillVertex(7, 7).fillMarker().end().bytes),
            (Calls{"begin 1000 500 2", expected, "fill 7,7", "end"}));
}

TEST(SlideTest, APainterThatRefusesEndsTheReplay) {
  Bytes bytes = SlideBytes().vector(0, 0, 1, 1).color(2).vector(2, 2, 3, 3).end().bytes;
  struct Case {
    int refuse;
    Calls calls;
    bool result;
  };
  for (const Case& c : {Case{0, {"begin 1000 500 2"}, false},
                        Case{1, {"begin 1000 500 2", "vector 0,0 1,1", "end"}, false},
                        Case{2, {"begin 1000 500 2", "vector 0,0 1,1", "color 2", "end"}, false},
                        Case{4, {"begin 1000 500 2", "vector 0,0 1,1", "color 2", "vector 2,2 3,3", "end"}, false},
                        Case{-1, {"begin 1000 500 2", "vector 0,0 1,1", "color 2", "vector 2,2 3,3", "end"}, true}}) {
    vlAdeskSLD::Slide slide;
    ASSERT_TRUE(slide.attach(bytes.data(), std::uint32_t(bytes.size()), true));
    RecordingPainter painter;
    painter.refuseCall = c.refuse;
    EXPECT_EQ(slide.draw(painter), c.result) << "refusing call " << c.refuse;
    EXPECT_EQ(painter.calls, c.calls) << "refusing call " << c.refuse;
  }
}

TEST(SlideTest, EmptySlidesDrawNothing) {
  vlAdeskSLD::Slide slide;
  RecordingPainter painter;
  EXPECT_FALSE(slide.draw(painter));
  Bytes bytes = SlideBytes().vector(0, 0, 1, 1).end().bytes;
  ASSERT_TRUE(slide.attach(bytes.data(), std::uint32_t(bytes.size()), true));
  EXPECT_TRUE(slide.isLoaded());
  EXPECT_TRUE(slide.isBorrowed());
  slide.release();
  EXPECT_FALSE(slide.isLoaded());
  EXPECT_EQ(slide.size(), 0u);
  EXPECT_EQ(slide.data(), nullptr);
  EXPECT_FALSE(slide.draw(painter));
  EXPECT_TRUE(painter.calls.empty());
}

TEST(SlideTest, OwnedBytesAreFreedByTheSlide) {
  // The sanitizer build reports a leak or a double free if either goes wrong.
  for (bool valid : {true, false}) {
    Bytes bytes = SlideBytes().vector(0, 0, 1, 1).end().bytes;
    if (!valid) bytes[17] = 0;
    auto* owned = static_cast<unsigned char*>(std::malloc(bytes.size()));
    std::memcpy(owned, bytes.data(), bytes.size());
    vlAdeskSLD::Slide slide;
    EXPECT_EQ(slide.attach(owned, std::uint32_t(bytes.size()), false), valid);
    EXPECT_FALSE(slide.isBorrowed());
  }
  auto* tooShort = static_cast<unsigned char*>(std::malloc(8));
  vlAdeskSLD::Slide slide;
  EXPECT_FALSE(slide.attach(tooShort, 8, false));
  EXPECT_FALSE(slide.attach(nullptr, 100, false));
}

TEST(SlideTest, FilesAreReadWholeAndFoundWithoutRegardToCase) {
  std::filesystem::path folder = slidetest::newTempFolder();
  Bytes bytes = SlideBytes().color(1).vector(5, 6, 7, 8).end().bytes;
  slidetest::writeFile(folder / "Door.SLD", bytes);
  slidetest::writeFile(folder / "short.sld", Bytes(bytes.begin(), bytes.begin() + 30));
  slidetest::writeFile(folder / "empty.sld", {});

  vlAdeskSLD::Slide slide;
  ASSERT_TRUE(slide.loadFile((folder / "door.sld").c_str()));
  EXPECT_EQ(slide.size(), bytes.size());
  RecordingPainter painter;
  EXPECT_TRUE(slide.draw(painter));
  EXPECT_EQ(painter.calls, (Calls{"begin 1000 500 2", "color 1", "vector 5,6 7,8", "end"}));

  for (const char* name : {"short.sld", "empty.sld", "missing.sld"}) {
    EXPECT_FALSE(slide.loadFile((folder / name).c_str())) << name;
    EXPECT_FALSE(slide.isLoaded()) << name;
  }
  EXPECT_FALSE(slide.loadFile(nullptr));
  std::filesystem::remove_all(folder);
}
