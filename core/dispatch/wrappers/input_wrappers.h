// User input on the host's command line and in the drawing (points, reals,
// angles, keywords, texts), command-line output, coordinate conversion and
// the small editor services. Narrow texts are code page 1250 with escapes.
#pragma once

#include <cstddef>

#include "gcdb/gds.h"
#include "platform/win_types.h"
#include "table/keyword_list.h"

// Answer buffers of the host calls, in UTF-16 units.
inline constexpr int kStringAnswerUnits = 256;
inline constexpr int kKeywordAnswerUnits = 134;
// Bytes a narrow answer of kStringAnswerUnits - 1 units may need, every
// unit escaped, and the terminator.
inline constexpr std::size_t kNarrowAnswerBytes = 7 * 255 + 1;

int util_acedGetPointNarrow(const char* prompt, const double* base, double* result);
// With a base point the host's point input with a rubber band from it;
// without one the point jig, whose invalid-input message is string 10016.
int util_acedGetPoint(const double* base, const WCHAR* prompt, double* result);
// The point jig with keywords and free text; `textSize` holds the size of
// `text` in units and is left positive only when the jig copied text.
int util_getPointByJig(const double* base, const WCHAR* prompt, double* result,
                       const keywordListW* keywords, int* keyword, WCHAR* text, int* textSize);
int util_acedGetReal(const char* prompt, double* result);
int util_acedGetAngle(const char* prompt, const double* base, double* result);
// Keywords of the list with the input option bits; the prompt is
// `promptFormat` with its "%s" taking the list's prompt text, empty without
// a list, a prompt text or a format. 5100 writes the matching entry to
// `keyword`, 5000 the default entry (when the list has them).
int util_acedGetKword(const WCHAR* promptFormat, const keywordListW* keywords, int* keyword,
                      int initBits);
// The texts are cut to the buffer (size - 1 bytes and a terminator, never in
// the middle of an escape) and empty on any result but 5100.
int util_acedGetString(const char* prompt, char* buffer, int size);
int util_acedGetStringCr(char* buffer, std::size_t size, int spaces);
int util_acedGetInput(char* buffer, std::size_t size);
int util_acedInitGet();

int util_acedPrompt(const char* text);
// printf-style into 2048 bytes, printed as it stands (a "%" in a value
// prints as "%").
void util_acutPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int util_acedGrDraw(const double* from, const double* to);
void util_acedRedraw(const gds_name entity, int mode);
bool util_ucs2wcs(double* to, const double* from, int displacement);
bool util_wcs2ucs(double* to, const double* from, int displacement);
HWND GetMainWindow();
void util_acedInitDialog();

// `text` cut to at most `room` bytes without splitting an escape.
std::size_t util_narrowCutLength(const char* text, std::size_t room);
// Copies `text` into `buffer` of `size` bytes by that rule; nothing for a
// null buffer or a size of 0.
void util_copyNarrow(char* buffer, std::size_t size, const char* text);
