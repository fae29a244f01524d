// Text with the box font, BMP pictures written by PIL and read by LoadImage,
// and PNG files written here and read by PIL.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "gdi_fixture.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "testsupport/python_script.h"

namespace {

using vl::testing::MemoryDc;
using vl::testing::row;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

TEST(GdiText, TextIsRecordedAndDrawnAsBlocks) {
  MemoryDc dc(100, 60);
  vl::gdi::CallRecorder recorder;
  HFONT font = CreateFontA(20, 0, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Verdana");
  ASSERT_NE(font, nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, kRed);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  ASSERT_TRUE(TextOutA(dc, 10, 30, "A\xB1 B", 4));  // code page 1250: A, plus-minus, space, B
  auto texts = recorder.texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].name, "TextOutA");
  EXPECT_EQ(texts[0].text, u"A\u00B1 B");
  EXPECT_EQ(texts[0].at.x, 10);
  EXPECT_EQ(texts[0].at.y, 30);
  EXPECT_EQ(texts[0].height, 20);
  EXPECT_EQ(texts[0].align, TA_BASELINE);
  EXPECT_EQ(texts[0].color, kRed);
  EXPECT_EQ(texts[0].face, u"Verdana");
  // Cells are 10 wide (half the height), the ascent 16 above the baseline:
  // blocks from x + 1 to x + 9 of each cell, from 12 above the baseline to it.
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  EXPECT_EQ(metrics.tmAveCharWidth, 10);
  EXPECT_EQ(metrics.tmAscent, 16);
  SIZE extent;
  GetTextExtentPoint32A(dc, "A\xB1 B", 4, &extent);
  EXPECT_EQ(extent.cx, 40);
  std::string block(8, '#');
  EXPECT_EQ(row(dc, 25, 10, 50, kRed), "." + block + ".." + block + std::string(12, '.') + block + ".");
  EXPECT_EQ(GetPixel(dc, 12, 30), kWhite);  // below the baseline
  EXPECT_EQ(GetPixel(dc, 12, 17), kWhite);  // above the block
  EXPECT_EQ(GetPixel(dc, 12, 18), kRed);
  SelectObject(dc, old);
  DeleteObject(font);
}

TEST(GdiText, EscapementTurnsTheTextAndOpaqueFillsItsRectangle) {
  MemoryDc dc(60, 60);
  // Turned by 90 degrees the text runs up the screen from its point.
  HFONT font = CreateFontA(10, 0, 900, 900, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Verdana");
  HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, kBlack);
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, 20, 50, "II", 2);
  // The cells' tops face left: cells 5 long up the screen from y = 50, the
  // blocks 6 of the 8 ascent pixels deep (x 22 to 27), rows 46 to 48 and 41 to 43.
  EXPECT_EQ(GetPixel(dc, 25, 48), kBlack);
  EXPECT_EQ(GetPixel(dc, 25, 43), kBlack);
  EXPECT_EQ(GetPixel(dc, 25, 52), kWhite);
  EXPECT_EQ(GetPixel(dc, 15, 48), kWhite);
  // ETO_OPAQUE fills its rectangle with the background colour first.
  SetBkColor(dc, kRed);
  RECT box{0, 0, 10, 5};
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &box, "", 0, nullptr);
  EXPECT_EQ(GetPixel(dc, 9, 4), kRed);
  EXPECT_EQ(GetPixel(dc, 10, 4), kWhite);
  SelectObject(dc, old);
  DeleteObject(font);
}

TEST(GdiText, DrawTextPlacesLinesInTheRectangle) {
  MemoryDc dc(100, 40);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));  // 13 high, 6 wide
  RECT box{0, 0, 100, 40};
  RECT measured = box;
  EXPECT_EQ(DrawTextA(dc, "&Ano\nNe", -1, &measured, DT_CALCRECT), 26);
  EXPECT_EQ(measured.right, 18);  // "Ano": the prefix is taken out
  SetTextColor(dc, kRed);
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, "XX", -1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  // 12 wide centred in 100: cells from 44; 13 high centred in 40: from 13,
  // the blocks in rows 15 to 22.
  EXPECT_EQ(row(dc, 15, 40, 60, kRed), ".....####..####.....");
  EXPECT_EQ(row(dc, 22, 40, 60, kRed), ".....####..####.....");
  EXPECT_EQ(row(dc, 23, 40, 60, kRed), std::string(20, '.'));
}

class GdiFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vl_gdi_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string python(const std::string& script, std::initializer_list<std::string> args) {
    return vl::testing::runPythonScript(dir_, script, args);
  }
  std::string dir_;
};

TEST_F(GdiFiles, BitmapFilesOfEveryDepthLoad) {
  if (!vl::testing::pythonHas("PIL")) GTEST_SKIP() << "needs /usr/bin/python3 with PIL (python3-pil)";
  // A 5 x 3 picture: red top-left, blue bottom-right, green elsewhere, saved
  // at 24 bits, as a palette picture and as 1-bit black and white.
  std::string out = python(R"(
import sys
from PIL import Image
d = sys.argv[1]
im = Image.new('RGB', (5, 3), (0, 255, 0))
im.putpixel((0, 0), (255, 0, 0))
im.putpixel((4, 2), (0, 0, 255))
im.save(d + '/rgb.bmp')
im.convert('P').save(d + '/palette.bmp')
bw = Image.new('1', (9, 2), 1)
bw.putpixel((8, 1), 0)
bw.save(d + '/mono.bmp')
print('ok')
)", {dir_});
  ASSERT_EQ(out, "ok\n");
  for (const char* name : {"rgb.bmp", "palette.bmp"}) {
    std::string path = dir_ + "/" + name;
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(bitmap, nullptr) << name;
    vl::gdi::Image image = vl::gdi::snapshot(bitmap);
    ASSERT_EQ(image.width, 5);
    ASSERT_EQ(image.height, 3);
    EXPECT_EQ(image.at(0, 0), kRed) << name;
    EXPECT_EQ(image.at(4, 2), RGB(0, 0, 255)) << name;
    EXPECT_EQ(image.at(2, 1), RGB(0, 255, 0)) << name;
    DeleteObject(bitmap);
  }
  std::string mono = dir_ + "/mono.bmp";
  HBITMAP bitmap = static_cast<HBITMAP>(
      LoadImageA(nullptr, mono.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  ASSERT_NE(bitmap, nullptr);
  DIBSECTION section{};
  ASSERT_EQ(GetObjectA(bitmap, sizeof section, &section), int(sizeof section));
  EXPECT_EQ(section.dsBmih.biBitCount, 24);
  vl::gdi::Image image = vl::gdi::snapshot(bitmap);
  EXPECT_EQ(image.at(0, 0), kWhite);
  EXPECT_EQ(image.at(8, 1), kBlack);
  DeleteObject(bitmap);
}

TEST(GdiBmpReader, TheFormatsOfTheFuzzSeeds) {
  struct Case {
    const char* file;
    int x, y;
    COLORREF color;
  };
  // Each seed's top row as its writer laid it out (fuzz/corpus/fuzz_bmp).
  const Case cases[] = {
      {"rgb24.bmp", 0, 0, kRed},
      {"rgb24.bmp", 2, 1, kWhite},
      {"palette8.bmp", 3, 0, RGB(9, 9, 9)},
      {"mono1.bmp", 0, 0, kWhite},
      {"mono1.bmp", 1, 0, kBlack},
      {"mono1.bmp", 8, 0, kWhite},
      {"bitfields16.bmp", 0, 0, kRed},
      {"bitfields16.bmp", 1, 0, RGB(0, 255, 0)},
      {"bitfields16.bmp", 1, 1, kWhite},
      {"topdown32.bmp", 0, 0, RGB(3, 2, 1)},
      {"core4.bmp", 2, 0, RGB(128, 0, 0)},
  };
  for (const Case& c : cases) {
    std::string path = std::string(VL_SOURCE_DIR) + "/fuzz/corpus/fuzz_bmp/" + c.file;
    HANDLE bitmap = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    ASSERT_NE(bitmap, nullptr) << c.file;
    EXPECT_EQ(vl::gdi::snapshot(static_cast<HBITMAP>(bitmap)).at(c.x, c.y), c.color) << c.file << " " << c.x;
    DeleteObject(bitmap);
  }
}

TEST_F(GdiFiles, DamagedOrForeignFilesGiveNoBitmap) {
  // A valid 2 x 2 24-bit file, then the same with one field or size wrong.
  std::vector<BYTE> good{'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
                         1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  good.resize(70, 0x7F);
  struct Case {
    const char* what;
    std::size_t at;
    BYTE value;
    std::size_t size;
  };
  const Case cases[] = {
      {"valid", 0, 'B', 70},
      {"cut inside the pixels", 0, 'B', 69},
      {"file size beyond the file", 2, 200, 70},
      {"pixels before the header's end", 10, 20, 70},
      {"two planes", 26, 2, 70},
      {"unknown depth", 28, 7, 70},
      {"run-length compressed", 30, 1, 70},
      {"image size too small", 34, 8, 70},
      {"unknown header size", 14, 41, 70},
      {"not a bitmap", 0, 'P', 70},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> bytes = good;
    bytes[c.at] = c.value;
    bytes.resize(c.size);
    std::string path = dir_ + "/case.bmp";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    HANDLE loaded = LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    EXPECT_EQ(loaded != nullptr, std::string(c.what) == "valid") << c.what;
    if (loaded) DeleteObject(loaded);
    else EXPECT_EQ(GetLastError(), ERROR_BAD_FORMAT) << c.what;
  }
  EXPECT_EQ(LoadImageA(nullptr, (dir_ + "/none.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(GdiFiles, PngFilesReadBackWithPil) {
  if (!vl::testing::pythonHas("PIL")) GTEST_SKIP() << "needs /usr/bin/python3 with PIL (python3-pil)";
  MemoryDc dc(7, 4, RGB(10, 20, 30));
  SetPixel(dc, 6, 3, RGB(200, 100, 50));
  std::string path = dir_ + "/out.png";
  ASSERT_TRUE(vl::gdi::writePng(dc.bitmap(), path));
  std::string out = python(R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
print(im.size, im.mode, im.getpixel((0, 0)), im.getpixel((6, 3)))
)", {path});
  EXPECT_EQ(out, "(7, 4) RGB (10, 20, 30) (200, 100, 50)\n");
  EXPECT_FALSE(vl::gdi::writePng(vl::gdi::Image{}, path));
  EXPECT_FALSE(vl::gdi::writePng(dc.bitmap(), dir_ + "/no/such/folder/out.png"));
}

}  // namespace
