// The picture loader on files written by PIL: the scale chosen for a box,
// pixels against PIL's own decode at that scale, the DIB's rows, and files
// that must give nothing (and leave nothing behind).
#include "shared/picture/picture_loader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/gdi_testing.h"
#include "testsupport/python_script.h"

namespace {

class PictureLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::pythonHas("PIL")) GTEST_SKIP() << "needs /usr/bin/python3 with PIL (python3-pil)";
    std::string pattern = ::testing::TempDir() + "vl_picture_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    objects_ = vl::gdi::liveObjectCount();
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    EXPECT_EQ(vl::gdi::liveObjectCount(), objects_) << "a bitmap was left behind";
  }
  // Writes a JPEG of the size (a gradient with a few blocks of colour).
  std::string jpeg(const std::string& name, int width, int height) {
    std::string path = dir_ + "/" + name;
    std::string out = vl::testing::runPythonScript(dir_, R"(
import sys
from PIL import Image, ImageDraw
w, h = int(sys.argv[2]), int(sys.argv[3])
im = Image.new('RGB', (w, h))
im.putdata([((x * 255) // max(1, w - 1), (y * 255) // max(1, h - 1), 128) for y in range(h) for x in range(w)])
d = ImageDraw.Draw(im)
d.rectangle([w // 4, h // 4, w // 2, h // 2], fill=(250, 20, 20))
im.save(sys.argv[1], 'JPEG', quality=90)
print('ok')
)", {path, std::to_string(width), std::to_string(height)});
    EXPECT_EQ(out, "ok\n");
    return path;
  }
  // PIL's decode of the file at the scale that gives at least the size.
  vl::gdi::Image pilDecode(const std::string& path, int width, int height) {
    std::string raw = dir_ + "/decoded.raw";
    std::string out = vl::testing::runPythonScript(dir_, R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
im.draft('RGB', (int(sys.argv[3]), int(sys.argv[4])))
im = im.convert('RGB')
open(sys.argv[2], 'wb').write(im.tobytes())
print(im.size[0], im.size[1])
)", {path, raw, std::to_string(width), std::to_string(height)});
    std::istringstream size(out);
    vl::gdi::Image image;
    size >> image.width >> image.height;
    std::ifstream in(raw, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
      image.pixels.push_back(RGB(BYTE(bytes[i]), BYTE(bytes[i + 1]), BYTE(bytes[i + 2])));
    return image;
  }
  static SIZE sizeOf(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    return SIZE{info.bmWidth, info.bmHeight};
  }
  std::string dir_;
  int objects_ = 0;
};

TEST_F(PictureLoader, TheBoxChoosesAPowerOfTwoScale) {
  struct Case {
    int width, height;
    RECT box;
    int decodedWidth, decodedHeight;
  };
  const Case cases[] = {
      {1000, 500, {0, 0, 100, 100}, 125, 63},   // w 100, h 50, q 10: 1/8, rounded up
      {300, 200, {0, 0, 200, 200}, 150, 100},   // q 1.5: 1/2
      {120, 80, {10, 10, 210, 210}, 120, 80},   // smaller than the box: full size
      {400, 400, {0, 0, 150, 90}, 50, 50},      // 150 x 150, then the height: 90 x 90, q 4.4: 1/8
  };
  for (const Case& c : cases) {
    std::string path = jpeg("p.jpg", c.width, c.height);
    HBITMAP bitmap = loadImageFile(path.c_str(), &c.box);
    ASSERT_NE(bitmap, nullptr);
    SIZE size = sizeOf(bitmap);
    EXPECT_EQ(size.cx, c.decodedWidth) << c.width << "x" << c.height;
    EXPECT_EQ(size.cy, c.decodedHeight) << c.width << "x" << c.height;
    DeleteObject(bitmap);
  }
}

TEST_F(PictureLoader, PixelsMatchPilAtTheSameScale) {
  std::string path = jpeg("big.jpg", 1000, 500);
  RECT box{0, 0, 100, 100};
  HBITMAP bitmap = loadJpegAsDib(path.c_str(), &box);
  ASSERT_NE(bitmap, nullptr);
  vl::gdi::Image ours = vl::gdi::snapshot(bitmap);
  // PIL takes the largest scale that keeps both sides at least as asked.
  vl::gdi::Image theirs = pilDecode(path, 125, 62);
  ASSERT_EQ(theirs.width, 125);
  ASSERT_EQ(theirs.height, 63);
  vl::gdi::Difference d = vl::gdi::compare(ours, theirs, 3);
  EXPECT_TRUE(d.sameSize);
  EXPECT_LE(d.differing, ours.width * ours.height / 100) << "largest difference " << d.largestDelta;
  // The block of red at a quarter of the picture, the gradient's corners.
  EXPECT_GT(GetRValue(ours.at(45, 23)), 200);
  EXPECT_LT(GetGValue(ours.at(45, 23)), 60);
  EXPECT_LT(GetRValue(ours.at(1, 1)), 20);
  EXPECT_GT(GetGValue(ours.at(1, 61)), 230);
  DeleteObject(bitmap);
}

TEST_F(PictureLoader, RowsAreWholeWordsBottomUp) {
  std::string path = jpeg("strip.jpg", 3, 1);
  HBITMAP bitmap = loadJpegAsDib(path.c_str(), nullptr);
  ASSERT_NE(bitmap, nullptr);
  DIBSECTION section{};
  ASSERT_EQ(GetObjectA(bitmap, sizeof section, &section), int(sizeof section));
  EXPECT_EQ(section.dsBm.bmWidthBytes, 12);
  EXPECT_EQ(section.dsBmih.biHeight, 1);  // bottom-up
  EXPECT_EQ(section.dsBmih.biBitCount, 24);
  const auto* bytes = static_cast<const BYTE*>(section.dsBm.bmBits);
  EXPECT_EQ(bytes[9] | bytes[10] | bytes[11], 0) << "the padding stays as the section was made";
  DeleteObject(bitmap);
}

TEST_F(PictureLoader, BitmapFilesComeAtTheirOwnSize) {
  std::string path = dir_ + "/p.bmp";
  vl::testing::runPythonScript(dir_, "import sys\nfrom PIL import Image\nImage.new('RGB', (40, 30), (1, 2, 3)).save(sys.argv[1])\n",
                               {path});
  RECT box{0, 0, 10, 10};
  HBITMAP bitmap = loadImageFile(path.c_str(), &box);
  ASSERT_NE(bitmap, nullptr);
  SIZE size = sizeOf(bitmap);
  EXPECT_EQ(size.cx, 40);
  EXPECT_EQ(size.cy, 30);
  EXPECT_EQ(vl::gdi::snapshot(bitmap).at(5, 5), RGB(1, 2, 3));
  DeleteObject(bitmap);
}

TEST_F(PictureLoader, ForeignAndCutFiles) {
  std::string png = dir_ + "/p.png";
  vl::testing::runPythonScript(dir_, "import sys\nfrom PIL import Image\nImage.new('RGB', (8, 8)).save(sys.argv[1])\n", {png});
  EXPECT_EQ(loadImageFile(png.c_str(), nullptr), nullptr);
  EXPECT_EQ(loadImageFile((dir_ + "/none.jpg").c_str(), nullptr), nullptr);
  std::string whole = jpeg("whole.jpg", 200, 100);
  std::ifstream in(whole, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t scan = bytes.find("\xFF\xDA");  // the start of the first scan
  ASSERT_NE(scan, std::string::npos);
  // Cut inside the header: no picture.
  std::string header = dir_ + "/header.jpg";
  std::ofstream(header, std::ios::binary) << bytes.substr(0, scan / 2);
  EXPECT_EQ(loadImageFile(header.c_str(), nullptr), nullptr);
  std::ofstream(header, std::ios::binary) << bytes.substr(0, scan);
  EXPECT_EQ(loadImageFile(header.c_str(), nullptr), nullptr);
  // Cut inside the scan data: the library pads the rest and it is a picture.
  std::string cut = dir_ + "/cut.jpg";
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, scan + (bytes.size() - scan) / 2);
  HBITMAP bitmap = loadImageFile(cut.c_str(), nullptr);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(sizeOf(bitmap).cx, 200);
  DeleteObject(bitmap);
}

}  // namespace
