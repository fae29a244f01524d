// GDI+ saving: a GDI bitmap saved with each installed encoder and read back
// by PIL (format, size, colours at chosen pixels), the encoder list without
// an encoder taken away, and the failures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <filesystem>
#include <string>
#include <vector>

#include "gdi_fixture.h"
#include "platform/gdiplus.h"
#include "platform/paths.h"
#include "testsupport/python_script.h"

namespace {

using namespace Gdiplus;

// Prints the format, the size and the colours at the points given as x,y.
constexpr char kReadBack[] = R"PY(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
out = [im.format, '%dx%d' % im.size]
rgb = im.convert('RGB')
for p in sys.argv[2].split():
    x, y = map(int, p.split(','))
    out.append('%02x%02x%02x' % rgb.getpixel((x, y)))
print(' '.join(out))
)PY";

class GdiplusSave : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vl_gdiplus_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
  }
  void TearDown() override {
    GdiplusShutdown(token_);
    vl::platform::setImageEncoderInstalled(u"image/gif", true);
    std::filesystem::remove_all(dir_);
  }
  // The installed encoders' MIME types and class ids.
  static std::vector<std::pair<std::u16string, CLSID>> encoders() {
    UINT count = 0, size = 0;
    EXPECT_EQ(GetImageEncodersSize(&count, &size), Ok);
    std::vector<char> buffer(size);
    auto* list = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    EXPECT_EQ(GetImageEncoders(count, size - 1, list), InsufficientBuffer);
    EXPECT_EQ(GetImageEncoders(count, size, list), Ok);
    std::vector<std::pair<std::u16string, CLSID>> out;
    for (UINT i = 0; i < count; ++i) out.emplace_back(list[i].MimeType, list[i].Clsid);
    return out;
  }
  static CLSID encoderOf(const char16_t* mime) {
    for (auto& [type, clsid] : encoders())
      if (type == mime) return clsid;
    ADD_FAILURE() << "no encoder";
    return {};
  }
  // Points as "x,y x,y ...".
  std::string readBack(const std::string& file, const std::string& points) {
    return vl::testing::runPythonScript(dir_, kReadBack, {file, points});
  }

  std::string dir_;
  ULONG_PTR token_ = 0;
};

// A 30 x 20 picture, white with a red block and a blue pixel, in each
// format; GIF keeps the exact colours of a picture of few colours and takes
// the colour cube for many.
TEST_F(GdiplusSave, EveryEncoderWritesThePicture) {
  if (!vl::testing::pythonHas("PIL")) GTEST_SKIP() << "needs /usr/bin/python3 with PIL (python3-pil)";
  vl::testing::MemoryDc dc(30, 20);
  RECT block{0, 0, 10, 5};
  HBRUSH red = CreateSolidBrush(RGB(200, 10, 20));
  FillRect(dc, &block, red);
  DeleteObject(red);
  SetPixel(dc, 29, 19, RGB(0, 0, 255));
  Bitmap bitmap(dc.bitmap(), nullptr);
  ASSERT_EQ(bitmap.GetLastStatus(), Ok);
  EXPECT_EQ(bitmap.GetWidth(), 30u);
  EXPECT_EQ(bitmap.GetHeight(), 20u);
  struct formatCase {
    const char16_t* mime;
    const char* file;
    const char* expected;
  } cases[] = {
      {u"image/gif", "p.gif", "GIF 30x20 c80a14 0000ff ffffff"},
      {u"image/png", "p.png", "PNG 30x20 c80a14 0000ff ffffff"},
      {u"image/bmp", "p.bmp", "BMP 30x20 c80a14 0000ff ffffff"},
  };
  for (const formatCase& c : cases) {
    const std::string file = dir_ + "/" + c.file;
    CLSID clsid = encoderOf(c.mime);
    ASSERT_EQ(bitmap.Save(vl::platform::homePath(file).c_str(), &clsid), Ok) << c.file;
    EXPECT_EQ(readBack(file, "9,4 29,19 10,5"), std::string(c.expected) + "\n");
  }

  // Many colours: each pixel its nearest cube colour.
  vl::testing::MemoryDc ramp(300, 2);
  for (int x = 0; x < 300; ++x) SetPixel(ramp, x, 0, RGB(x % 256, 0, 130));
  Bitmap many(ramp.bitmap(), nullptr);
  CLSID gif = encoderOf(u"image/gif");
  ASSERT_EQ(many.Save(vl::platform::homePath(dir_ + "/many.gif").c_str(), &gif), Ok);
  // 130 -> 153 (level 3), 40 -> 51, 255 -> 255.
  EXPECT_EQ(readBack(dir_ + "/many.gif", "40,0 255,0"), "GIF 300x2 330099 ff0099\n");
}

// Taking the GIF encoder away leaves PNG and BMP; failures report without
// leaving a file.
TEST_F(GdiplusSave, EncoderListAndFailures) {
  CLSID gif = encoderOf(u"image/gif");
  EXPECT_EQ(encoders().size(), 3u);
  vl::platform::setImageEncoderInstalled(u"image/gif", false);
  std::vector<std::u16string> types;
  for (auto& [type, clsid] : encoders()) types.push_back(type);
  EXPECT_EQ(types, (std::vector<std::u16string>{u"image/bmp", u"image/png"}));

  vl::testing::MemoryDc dc(4, 4);
  Bitmap bitmap(dc.bitmap(), nullptr);
  EXPECT_EQ(bitmap.Save(vl::platform::homePath(dir_ + "/x.gif").c_str(), &gif), FileNotFound);
  CLSID png = encoderOf(u"image/png");
  EXPECT_EQ(bitmap.Save(vl::platform::homePath(dir_ + "/missing/x.png").c_str(), &png), Win32Error);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/x.gif"));

  Bitmap none(nullptr, nullptr);
  EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
  GdiplusShutdown(token_);
  Bitmap late(dc.bitmap(), nullptr);
  EXPECT_EQ(late.GetLastStatus(), GdiplusNotInitialized);
  UINT count = 0, size = 0;
  EXPECT_EQ(GetImageEncodersSize(&count, &size), GdiplusNotInitialized);
  GdiplusStartupInput input;
  ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
}

}  // namespace
