// The part of GDI+ that the product uses to save pictures: start-up and
// shut-down, a bitmap made from a GDI bitmap, the installed image encoders
// (GIF over giflib, PNG over libpng, BMP) and saving with one of them.
//
// A bitmap copies the GDI bitmap's pixels when it is made (32 bits a pixel,
// no alpha). The GIF encoder maps the picture to a palette: its own colours
// when it has at most 256, else the 6 x 6 x 6 colour cube of the halftone
// palette (nearest colour per pixel).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi.h"
#include "platform/win_types.h"

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
using CLSID = GUID;
inline bool operator==(const GUID& a, const GUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::equal(a.Data4, a.Data4 + 8, b.Data4);
}

namespace Gdiplus {

enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  InsufficientBuffer = 5,
  Win32Error = 7,
  FileNotFound = 10,
  UnknownImageFormat = 13,
  GdiplusNotInitialized = 18,
};

struct GdiplusStartupInput {
  std::uint32_t GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

// Every start-up gives a token of its own; GDI+ is usable while any token
// is held.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void GdiplusShutdown(ULONG_PTR token);

struct ImageCodecInfo {
  CLSID Clsid;
  GUID FormatID;
  const WCHAR* CodecName;
  const WCHAR* DllName;
  const WCHAR* FormatDescription;
  const WCHAR* FilenameExtension;
  const WCHAR* MimeType;
  DWORD Flags;
  DWORD Version;
  DWORD SigCount;
  DWORD SigSize;
  const BYTE* SigPattern;
  const BYTE* SigMask;
};

// The installed encoders: their number and the bytes GetImageEncoders
// needs for them (the records and their texts).
Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
// Fills the buffer of `size` bytes with `numEncoders` records followed by
// their texts; InsufficientBuffer when either is too small.
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);

struct EncoderParameters;

class Image {
 public:
  virtual ~Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Writes the picture to the file (a home or native path) with the
  // encoder of that class id: Win32Error when the file cannot be written
  // (nothing is left of it), FileNotFound for a class id of no installed
  // encoder.
  Status Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* parameters = nullptr);
  UINT GetWidth() const { return width_; }
  UINT GetHeight() const { return height_; }
  Status GetLastStatus() const { return status_; }

 protected:
  Image() = default;
  UINT width_ = 0;
  UINT height_ = 0;
  std::vector<COLORREF> pixels_;  // rows top-down
  Status status_ = Ok;
};

class Bitmap : public Image {
 public:
  // The pixels of the GDI bitmap; the palette is not used (the bitmaps of
  // this system have no palette). GetLastStatus tells InvalidParameter for
  // a handle that is no bitmap, GdiplusNotInitialized without start-up.
  Bitmap(HBITMAP bitmap, HPALETTE palette);
  static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette) { return new Bitmap(bitmap, palette); }
};

}  // namespace Gdiplus

namespace vl::platform {

// For tests: takes an encoder (by MIME type, e.g. u"image/gif") out of the
// installed ones, or puts it back.
void setImageEncoderInstalled(const char16_t* mimeType, bool installed);

}  // namespace vl::platform
