// GDI+ image saving over giflib, libpng and a BMP writer of our own.
#include "platform/gdiplus.h"

#include <gif_lib.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/paths.h"

namespace {

using namespace Gdiplus;

std::mutex g_mutex;
std::set<ULONG_PTR> g_tokens;
ULONG_PTR g_nextToken = 0x6D70;
std::set<std::u16string>& removedEncoders() {
  static auto* removed = new std::set<std::u16string>;
  return *removed;
}

bool started() {
  std::lock_guard lock(g_mutex);
  return !g_tokens.empty();
}

using Pixels = std::vector<COLORREF>;
using Writer = bool (*)(FILE* file, UINT width, UINT height, const Pixels& pixels);

bool writeBmp(FILE* file, UINT width, UINT height, const Pixels& pixels) {
  const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
  BITMAPFILEHEADER head{};
  BITMAPINFOHEADER info{};
  head.bfType = 0x4D42;
  head.bfOffBits = sizeof head + sizeof info;
  head.bfSize = DWORD(head.bfOffBits + stride * height);
  info.biSize = sizeof info;
  info.biWidth = LONG(width);
  info.biHeight = LONG(height);
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = DWORD(stride * height);
  if (std::fwrite(&head, sizeof head, 1, file) != 1 || std::fwrite(&info, sizeof info, 1, file) != 1) return false;
  std::vector<unsigned char> row(stride, 0);
  for (UINT y = height; y-- > 0;) {
    for (UINT x = 0; x < width; ++x) {
      COLORREF c = pixels[std::size_t(y) * width + x];
      row[x * 3] = GetBValue(c);
      row[x * 3 + 1] = GetGValue(c);
      row[x * 3 + 2] = GetRValue(c);
    }
    if (std::fwrite(row.data(), 1, stride, file) != stride) return false;
  }
  return true;
}

bool writePng(FILE* file, UINT width, UINT height, const Pixels& pixels) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(std::size_t(width) * 3);
  bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png))) {
    ok = false;
  } else if (ok) {
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (UINT y = 0; y < height; ++y) {
      for (UINT x = 0; x < width; ++x) {
        COLORREF c = pixels[std::size_t(y) * width + x];
        row[std::size_t(x) * 3] = GetRValue(c);
        row[std::size_t(x) * 3 + 1] = GetGValue(c);
        row[std::size_t(x) * 3 + 2] = GetBValue(c);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
  return ok;
}

int gifWrite(GifFileType* gif, const GifByteType* bytes, int length) {
  return int(std::fwrite(bytes, 1, std::size_t(length), static_cast<FILE*>(gif->UserData)));
}

bool writeGif(FILE* file, UINT width, UINT height, const Pixels& pixels) {
  if (width > 0xFFFF || height > 0xFFFF) return false;
  // The picture's own colours when they fit a palette, else the cube.
  std::map<COLORREF, int> own;
  for (COLORREF c : pixels) {
    if (own.size() > 256) break;
    own.emplace(c & 0xFFFFFF, 0);
  }
  std::vector<GifColorType> palette;
  const bool exact = own.size() <= 256;
  if (exact) {
    for (auto& [colour, index] : own) {
      index = int(palette.size());
      palette.push_back({GetRValue(colour), GetGValue(colour), GetBValue(colour)});
    }
  } else {
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) palette.push_back({GifByteType(r * 51), GifByteType(g * 51), GifByteType(b * 51)});
  }
  int size = 2;
  while (size < int(palette.size())) size *= 2;
  palette.resize(std::size_t(size), GifColorType{0, 0, 0});
  int bits = 1;
  while ((1 << bits) < size) ++bits;

  int error = 0;
  GifFileType* gif = EGifOpen(file, gifWrite, &error);
  if (!gif) return false;
  ColorMapObject* map = GifMakeMapObject(size, palette.data());
  bool ok = map && EGifPutScreenDesc(gif, int(width), int(height), bits, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, int(width), int(height), false, nullptr) == GIF_OK;
  std::vector<GifPixelType> line(width);
  auto level = [](int value) { return (value + 25) / 51; };
  for (UINT y = 0; ok && y < height; ++y) {
    for (UINT x = 0; x < width; ++x) {
      COLORREF c = pixels[std::size_t(y) * width + x] & 0xFFFFFF;
      line[x] = exact ? GifPixelType(own[c])
                      : GifPixelType(level(GetRValue(c)) * 36 + level(GetGValue(c)) * 6 + level(GetBValue(c)));
    }
    ok = EGifPutLine(gif, line.data(), int(width)) == GIF_OK;
  }
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  if (map) GifFreeMapObject(map);
  return ok;
}

struct Encoder {
  CLSID clsid;
  const char16_t* name;
  const char16_t* description;
  const char16_t* extension;
  const char16_t* mimeType;
  Writer write;
};

// The class ids of the home system's built-in encoders.
const std::array<Encoder, 3> kEncoders = {{
    {{0x557CF400, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}}, u"Built-in BMP Codec", u"BMP",
     u"*.BMP;*.DIB;*.RLE", u"image/bmp", writeBmp},
    {{0x557CF402, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}}, u"Built-in GIF Codec", u"GIF",
     u"*.GIF", u"image/gif", writeGif},
    {{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}}, u"Built-in PNG Codec", u"PNG",
     u"*.PNG", u"image/png", writePng},
}};

std::vector<const Encoder*> installed() {
  std::lock_guard lock(g_mutex);
  std::vector<const Encoder*> out;
  for (const Encoder& encoder : kEncoders)
    if (!removedEncoders().count(encoder.mimeType)) out.push_back(&encoder);
  return out;
}

std::size_t textBytes(const char16_t* text) { return (std::char_traits<char16_t>::length(text) + 1) * sizeof(char16_t); }
std::size_t encoderBytes(const Encoder& e) {
  return sizeof(ImageCodecInfo) + textBytes(e.name) + textBytes(e.description) + textBytes(e.extension) +
         textBytes(e.mimeType);
}

}  // namespace

namespace Gdiplus {

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput*) {
  if (!token || !input || input->GdiplusVersion != 1) return InvalidParameter;
  std::lock_guard lock(g_mutex);
  *token = g_nextToken++;
  g_tokens.insert(*token);
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  std::lock_guard lock(g_mutex);
  g_tokens.erase(token);
}

Status GetImageEncodersSize(UINT* numEncoders, UINT* size) {
  if (!numEncoders || !size) return InvalidParameter;
  if (!started()) return GdiplusNotInitialized;
  std::vector<const Encoder*> list = installed();
  std::size_t bytes = 0;
  for (const Encoder* e : list) bytes += encoderBytes(*e);
  *numEncoders = UINT(list.size());
  *size = UINT(bytes);
  return Ok;
}

Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
  if (!encoders) return InvalidParameter;
  if (!started()) return GdiplusNotInitialized;
  std::vector<const Encoder*> list = installed();
  std::size_t bytes = 0;
  for (const Encoder* e : list) bytes += encoderBytes(*e);
  if (numEncoders < list.size() || size < bytes) return InsufficientBuffer;
  auto* texts = reinterpret_cast<char*>(encoders + list.size());
  auto put = [&texts](const char16_t* text) {
    std::size_t n = textBytes(text);
    std::memcpy(texts, text, n);
    const auto* copy = reinterpret_cast<const WCHAR*>(texts);
    texts += n;
    return copy;
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    ImageCodecInfo& info = encoders[i];
    info = ImageCodecInfo{};
    info.Clsid = list[i]->clsid;
    info.FormatID = list[i]->clsid;
    info.CodecName = put(list[i]->name);
    info.DllName = nullptr;
    info.FormatDescription = put(list[i]->description);
    info.FilenameExtension = put(list[i]->extension);
    info.MimeType = put(list[i]->mimeType);
    info.Flags = 0x00010007;  // encoder, decoder, supports bitmaps, built in
    info.Version = 1;
  }
  return Ok;
}

Status Image::Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters*) {
  if (!filename || !clsidEncoder || pixels_.empty()) return InvalidParameter;
  const Encoder* encoder = nullptr;
  for (const Encoder* e : installed())
    if (e->clsid == *clsidEncoder) encoder = e;
  if (!encoder) return FileNotFound;
  const std::filesystem::path path = vl::platform::nativePath(filename);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return Win32Error;
  bool ok = encoder->write(file, width_, height_, pixels_);
  if (std::fclose(file) != 0) ok = false;
  if (!ok) {
    std::remove(path.c_str());
    return Win32Error;
  }
  return Ok;
}

Bitmap::Bitmap(HBITMAP bitmap, HPALETTE) {
  if (!started()) {
    status_ = GdiplusNotInitialized;
    return;
  }
  BITMAP shape{};
  if (!bitmap || GetObjectW(bitmap, sizeof shape, &shape) != int(sizeof shape) || shape.bmWidth <= 0 ||
      shape.bmHeight <= 0) {
    status_ = InvalidParameter;
    return;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shape.bmWidth;
  info.bmiHeader.biHeight = -shape.bmHeight;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> bits(std::size_t(shape.bmWidth) * std::size_t(shape.bmHeight));
  HDC screen = GetDC(nullptr);
  int rows = GetDIBits(screen, bitmap, 0, UINT(shape.bmHeight), bits.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != shape.bmHeight) {
    status_ = GenericError;
    return;
  }
  width_ = UINT(shape.bmWidth);
  height_ = UINT(shape.bmHeight);
  pixels_.resize(bits.size());
  for (std::size_t i = 0; i < bits.size(); ++i) {
    std::uint32_t bgr = bits[i];  // blue in the low byte
    pixels_[i] = RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
  }
}

}  // namespace Gdiplus

namespace vl::platform {

void setImageEncoderInstalled(const char16_t* mimeType, bool installed) {
  std::lock_guard lock(g_mutex);
  if (installed) removedEncoders().erase(mimeType);
  else removedEncoders().insert(mimeType);
}

}  // namespace vl::platform
