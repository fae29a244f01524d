// Bitmaps and DIB sections, their bits, and pictures loaded from BMP files
// and BITMAP resources.
#include <cstring>

#include "bmp_reader.h"
#include "objects.h"
#include "platform/afx/templates.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/resources.h"
#include "recording.h"

using namespace vl::gdi;

HBITMAP CreateCompatibleBitmap(HDC dcHandle, int width, int height) {
  if (!findDc(dcHandle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (shouldFail(Failing::createBitmap)) return nullptr;
  auto bitmap = makeBitmap(width, height);
  if (!bitmap) {
    SetLastError(width > 0 && height > 0 ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return static_cast<HBITMAP>(addObject(bitmap));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (shouldFail(Failing::createBitmap)) return nullptr;
  auto bitmap = makeBitmap(width, height);
  if (!bitmap) return nullptr;
  if (bitsPerPixel == 1) {
    bitmap->monochrome = true;
    std::size_t stride = rowBytes(width, 1, 2);
    const auto* src = static_cast<const std::uint8_t*>(bits);
    for (int y = 0; bits && y < height; ++y)
      for (int x = 0; x < width; ++x) {
        bool white = (src[stride * std::size_t(y) + std::size_t(x / 8)] >> (7 - x % 8)) & 1;
        bitmap->raster.set(x, y, white ? 0xFFFFFFu : 0u);
      }
  } else if (bits) {
    std::size_t stride = rowBytes(width, int(bitsPerPixel), 2);
    const auto* src = static_cast<const std::uint8_t*>(bits);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = src + stride * std::size_t(y) + std::size_t(x) * (bitsPerPixel / 8);
        bitmap->raster.set(x, y, std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16));
      }
  }
  return static_cast<HBITMAP>(addObject(bitmap));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (shouldFail(Failing::createBitmap)) return nullptr;
  auto bitmap = makeDibSection(info->bmiHeader);
  if (!bitmap) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (bits) *bits = bitmap->storage.get();
  return static_cast<HBITMAP>(addObject(bitmap));
}

int GetDIBits(HDC dcHandle, HBITMAP bitmapHandle, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
  auto bitmap = find<Bitmap>(bitmapHandle, OBJ_BITMAP);
  if (!findDc(dcHandle) || !bitmap || !info || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  const Raster& r = bitmap->raster;
  if (!bits) {
    // Fill in the bitmap's format.
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = r.width;
    h.biHeight = r.height;
    h.biPlanes = 1;
    h.biBitCount = WORD(r.bytesPerPixel * 8);
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(rowBytes(r.width, h.biBitCount, 4) * std::size_t(r.height));
    return r.height;
  }
  if ((h.biBitCount != 24 && h.biBitCount != 32) || h.biCompression != BI_RGB || h.biWidth != r.width ||
      h.biHeight == 0 || h.biHeight == INT32_MIN)
    return 0;
  bool bottomUp = h.biHeight > 0;
  int rows = bottomUp ? h.biHeight : -h.biHeight;
  if (rows != r.height) return 0;
  std::size_t stride = rowBytes(r.width, h.biBitCount, 4);
  int copied = 0;
  for (UINT line = start; line < start + lines && int(line) < rows; ++line) {
    // Scan line `line` counts from the bottom of a bottom-up DIB.
    int y = bottomUp ? rows - 1 - int(line) : int(line);
    auto* row = static_cast<std::uint8_t*>(bits) + stride * std::size_t(line - start);
    for (int x = 0; x < r.width; ++x) {
      std::uint32_t c = r.get(x, y);
      std::uint8_t* p = row + std::size_t(x) * (h.biBitCount / 8);
      p[0] = std::uint8_t(c), p[1] = std::uint8_t(c >> 8), p[2] = std::uint8_t(c >> 16);
      if (h.biBitCount == 32) p[3] = 0;
    }
    ++copied;
  }
  return copied;
}

namespace {

// A picture as a bitmap: 32 bits a pixel, or a DIB section; stretched to
// the size when one is given.
HBITMAP bitmapOf(const Picture& picture, int width, int height, bool dibSection) {
  int w = width > 0 ? width : picture.width, h = height > 0 ? height : picture.height;
  std::shared_ptr<Bitmap> bitmap;
  if (dibSection) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = WORD(picture.bitsPerPixel > 24 ? 32 : 24);
    bitmap = makeDibSection(header);
  } else {
    bitmap = makeBitmap(w, h);
  }
  if (!bitmap) return nullptr;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = int((long long)x * picture.width / w), sy = int((long long)y * picture.height / h);
      bitmap->raster.set(x, y, picture.pixels[std::size_t(sy) * std::size_t(picture.width) + std::size_t(sx)]);
    }
  return static_cast<HBITMAP>(addObject(bitmap));
}

bool readWholeFile(HANDLE file, std::vector<std::uint8_t>& bytes) {
  DWORD high = 0;
  DWORD size = GetFileSize(file, &high);
  if (size == 0xFFFFFFFF || high != 0) return false;
  bytes.resize(size);
  DWORD read = 0;
  return size == 0 || (ReadFile(file, bytes.data(), size, &read, nullptr) && read == size);
}

// A resource name as a number: MAKEINTRESOURCE's, or a text "#" and the
// decimal number, as the resource functions take it. Bitmap resources are
// numbered only.
template <typename Char>
bool resourceNumber(const Char* name, UINT& id) {
  if (IS_INTRESOURCE(name)) {
    id = UINT(reinterpret_cast<ULONG_PTR>(name));
    return true;
  }
  if (!name || name[0] != Char('#') || !name[1]) return false;
  unsigned long value = 0;
  for (const Char* c = name + 1; *c; ++c) {
    if (*c < Char('0') || *c > Char('9') || (value = value * 10 + unsigned(*c - Char('0'))) > 0xFFFF) return false;
  }
  id = UINT(value);
  return value != 0;
}

template <typename Char>
HANDLE loadImage(HINSTANCE module, const Char* name, UINT type, int width, int height, UINT flags) {
  if (type == IMAGE_CURSOR) {
    if constexpr (std::is_same_v<Char, char>) return LoadCursorA(module, name);
    else return LoadCursorW(module, name);
  }
  if (type != IMAGE_BITMAP) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<std::uint8_t> bytes;
  if (flags & LR_LOADFROMFILE) {
    if (!name || IS_INTRESOURCE(name)) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
    HANDLE file;
    if constexpr (std::is_same_v<Char, char>)
      file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    else
      file = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
    bool read = readWholeFile(file, bytes);
    CloseHandle(file);
    if (!read) {
      SetLastError(ERROR_BAD_FORMAT);
      return nullptr;
    }
  } else {
    UINT id = 0;
    if (!resourceNumber(name, id) || !vl::platform::loadBitmapResource(module, id, bytes)) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
  }
  Picture picture;
  if (!readBmp(bytes.data(), bytes.size(), picture)) {
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  HBITMAP bitmap = bitmapOf(picture, width, height, (flags & LR_CREATEDIBSECTION) != 0);
  if (!bitmap) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return bitmap;
}

}  // namespace

HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int width, int height, UINT flags) {
  return loadImage(module, name, type, width, height, flags);
}

HANDLE LoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int width, int height, UINT flags) {
  return loadImage(module, name, type, width, height, flags);
}

HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name) {
  return static_cast<HBITMAP>(LoadImageA(module, name, IMAGE_BITMAP, 0, 0, 0));
}

HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name) {
  return static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, 0));
}
