// Pictures of library items as bitmaps: Windows bitmap files as the system
// loads them, any other file decoded as JPEG (libjpeg) into a 24-bit DIB
// section, shrunk by libjpeg's power-of-two scaling so that it is not much
// larger than a box.
//
// The caller owns the bitmap and deletes it (DeleteObject). Every failure
// gives null and leaves nothing open or allocated; no message is shown.
#pragma once

#include <cstdio>

#include "platform/gdi.h"

struct jpeg_common_struct;

// A bitmap file at its own size (the box does not apply), else
// loadJpegAsDib(path, box).
HBITMAP loadImageFile(const char* path, const RECT* box);

// A JPEG file (path in code page 1250) as a bottom-up 24-bit DIB section.
// With a box (pixels, input only) the picture is decoded at 1/2, 1/4 or 1/8
// of its size, the smallest power of two that brings it close to the box
// after fitting it in keeping its proportions; the result may be somewhat
// larger than the box. Rows are whole 4-byte words; their padding bytes
// stay as the section was made.
HBITMAP loadJpegAsDib(const char* path, const RECT* box);

// The same from an open stream (read from its current position, left open).
HBITMAP loadJpegAsDib(std::FILE* file, const RECT* box);

// The error exit installed in libjpeg's error manager: the library's message
// goes out through the manager's own output (the standard error stream),
// then the loader takes over and cleans up.
void jpegErrorExit(jpeg_common_struct* decompressor);
