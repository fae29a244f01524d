#include "shared/picture/picture_loader.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

// libjpeg's header needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "platform/crt.h"

namespace {

// libjpeg's error manager with the jump back into the loader.
struct LoaderErrors {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

// The libjpeg scale denominator for a W x H picture in a box: the picture
// fitted into the box keeping its proportions, the shrink factor rounded up
// to the next power of two, at most 8.
unsigned scaleDenominator(JDIMENSION width, JDIMENSION height, const RECT* box) {
  if (!box) return 1;
  // Box sizes compare as unsigned numbers: a reversed box fits anything.
  unsigned boxWidth = unsigned(box->right - box->left), boxHeight = unsigned(box->bottom - box->top);
  double w = width, h = height;
  if (boxWidth < width) {
    double k = double(boxWidth) / width;
    w = double(JDIMENSION(width * k));
    h = double(JDIMENSION(height * k));
  }
  if (boxHeight < h) {
    double k = double(boxHeight) / h;
    w = double(JDIMENSION(w * k));
    h = double(JDIMENSION(h * k));
  }
  if (w <= 0) return 8;
  double q = width / w;
  return q > 4 ? 8 : q > 2 ? 4 : q > 1 ? 2 : 1;
}

}  // namespace

void jpegErrorExit(jpeg_common_struct* decompressor) {
  (*decompressor->err->output_message)(decompressor);
  std::longjmp(reinterpret_cast<LoaderErrors*>(decompressor->err)->back, 1);
}

HBITMAP loadJpegAsDib(std::FILE* file, const RECT* box) {
  if (!file) return nullptr;
  jpeg_decompress_struct decompressor;
  LoaderErrors errors;
  // Changed after the jump target is set: volatile, so the cleanup sees them.
  HBITMAP volatile bitmap = nullptr;
  bool volatile created = false;
  decompressor.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpegErrorExit;
  if (setjmp(errors.back)) {
    if (created) jpeg_destroy_decompress(&decompressor);
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  // The library's own version and structure size (the installed library's
  // interface), not the numbers of another build.
  jpeg_create_decompress(&decompressor);
  created = true;
  jpeg_stdio_src(&decompressor, file);
  jpeg_read_header(&decompressor, TRUE);
  decompressor.out_color_space = JCS_RGB;
  decompressor.scale_num = 1;
  decompressor.scale_denom = scaleDenominator(decompressor.image_width, decompressor.image_height, box);
  jpeg_start_decompress(&decompressor);
  const JDIMENSION width = decompressor.output_width, height = decompressor.output_height;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = LONG(width);
  info.bmiHeader.biHeight = LONG(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) {
    jpeg_destroy_decompress(&decompressor);
    return nullptr;
  }
  const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
  const int components = decompressor.output_components;
  JSAMPARRAY row = (*decompressor.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decompressor), JPOOL_IMAGE,
                                                     width * JDIMENSION(components), 1);
  auto* out = static_cast<std::uint8_t*>(bits);
  while (decompressor.output_scanline < height) {
    JDIMENSION n = decompressor.output_scanline;
    jpeg_read_scanlines(&decompressor, row, 1);
    // The first decoded row is the last in memory; samples go blue, green, red.
    std::uint8_t* target = out + stride * std::size_t(height - 1 - n);
    const JSAMPLE* source = row[0];
    for (JDIMENSION x = 0; x < width; ++x) {
      target[x * 3] = source[x * JDIMENSION(components) + 2];
      target[x * 3 + 1] = source[x * JDIMENSION(components) + 1];
      target[x * 3 + 2] = source[x * JDIMENSION(components)];
    }
  }
  jpeg_finish_decompress(&decompressor);
  jpeg_destroy_decompress(&decompressor);
  return bitmap;
}

HBITMAP loadJpegAsDib(const char* path, const RECT* box) {
  std::FILE* file = nullptr;
  if (!path || fopen_s(&file, path, "rb") != 0 || !file) return nullptr;
  HBITMAP bitmap = loadJpegAsDib(file, box);
  std::fclose(file);
  return bitmap;
}

HBITMAP loadImageFile(const char* path, const RECT* box) {
  if (!path) return nullptr;
  if (HANDLE bitmap = LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)) return static_cast<HBITMAP>(bitmap);
  return loadJpegAsDib(path, box);
}
