#include "dispatch/wrappers/input_wrappers.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "table/keyword_list.h"
#include "services/jig/point_jig.h"
#include "text/boundary_text.h"
#include "text/text_conversion.h"
#include "dispatch/wrappers/host_context.h"
#include "dispatch/wrappers/resource_text.h"
#include "dispatch/wrappers/scope_guards.h"

namespace {

// Hands the answer to the caller's buffer on 5100, an empty text otherwise.
void answerNarrow(int rc, const WCHAR* answer, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return;
  buffer[0] = 0;
  if (rc != RTNORM) return;
  NarrowResult narrow(answer);
  if (narrow.get()) util_copyNarrow(buffer, size, narrow.get());
}

void setInvalidInputText(VlJigGetPoint& jig) {
  std::u16string message = util_loadString(kStrInvalidInput);
  // Without the resource text the jig keeps its own message.
  if (!message.empty()) jig.setInvalidInputMessage(message.c_str());
}

}  // namespace

std::size_t util_narrowCutLength(const char* text, std::size_t room) {
  std::size_t n = std::strlen(text);
  if (n <= room) return n;
  constexpr std::size_t kEscapeBytes = 7;  // "\\U+XXXX"
  for (std::size_t back = 1; back < kEscapeBytes && back <= room; ++back) {
    const char* start = text + room - back;
    if (findEscape(start, static_cast<int>(n - (room - back)) + 1) == start) return room - back;
  }
  return room;
}

void util_copyNarrow(char* buffer, std::size_t size, const char* text) {
  if (!buffer || size == 0) return;
  std::size_t n = text ? util_narrowCutLength(text, size - 1) : 0;
  if (n) std::memcpy(buffer, text, n);
  buffer[n] = 0;
}

int util_acedGetPointNarrow(const char* prompt, const double* base, double* result) {
  WideArgument widePrompt(prompt);
  return util_acedGetPoint(base, widePrompt, result);
}

int util_acedGetPoint(const double* base, const WCHAR* prompt, double* result) {
  HostCallGuard guard;
  dynModeGuard dyn(currentDynModeValue());
  if (base) {
    gcedInitGet(0, nullptr);
    return gcedGetPoint(base, prompt, result);
  }
  VlJigGetPoint jig(nullptr, prompt, nullptr, nullptr, nullptr);
  setInvalidInputText(jig);
  return jig.acquire(result, nullptr);
}

int util_getPointByJig(const double* base, const WCHAR* prompt, double* result,
                       const keywordListW* keywords, int* keyword, WCHAR* text, int* textSize) {
  HostCallGuard guard;
  VlJigGetPoint jig(base, prompt, keywords, text, textSize);
  setInvalidInputText(jig);
  return jig.acquire(result, keyword);
}

int util_acedGetReal(const char* prompt, double* result) {
  HostCallGuard guard;
  WideArgument widePrompt(prompt);
  gcedInitGet(0, nullptr);
  return gcedGetReal(widePrompt, result);
}

int util_acedGetAngle(const char* prompt, const double* base, double* result) {
  HostCallGuard guard;
  WideArgument widePrompt(prompt);
  gcedInitGet(0, nullptr);
  return gcedGetAngle(base, widePrompt, result);
}

int util_acedGetKword(const WCHAR* promptFormat, const keywordListW* keywords, int* keyword,
                      int initBits) {
  HostCallGuard guard;
  std::u16string prompt;
  if (keywords) {
    std::u16string kw = keywords->keywordString();
    gcedInitGet(initBits, kw.empty() ? nullptr : kw.c_str());
    std::u16string shown = keywords->promptText();
    if (promptFormat && !shown.empty()) prompt = formatPromptText(promptFormat, shown);
  } else {
    gcedInitGet(initBits, nullptr);
  }
  GcChar answer[kKeywordAnswerUnits] = {0};
  int rc = gcedGetKword(prompt.c_str(), answer);
  int index = -1;
  if (keywords && keyword) {
    if (rc == RTNORM && keywords->match(answer, index)) *keyword = index;
    if (rc == RTNONE && keywords->defaultIndex(index)) *keyword = index;
  }
  return rc;
}

int util_acedGetString(const char* prompt, char* buffer, int size) {
  HostCallGuard guard;
  WideArgument widePrompt(prompt);
  GcChar answer[kStringAnswerUnits] = {0};
  int rc = gcedGetString(0, widePrompt, answer, kStringAnswerUnits);
  answerNarrow(rc, answer, buffer, size > 0 ? static_cast<std::size_t>(size) : 0);
  return rc;
}

int util_acedGetStringCr(char* buffer, std::size_t size, int spaces) {
  HostCallGuard guard;
  GcChar answer[kStringAnswerUnits] = {0};
  int rc = gcedGetString(spaces, nullptr, answer, kStringAnswerUnits);
  answerNarrow(rc, answer, buffer, size);
  return rc;
}

int util_acedGetInput(char* buffer, std::size_t size) {
  HostCallGuard guard;
  GcChar answer[kInputTextUnits] = {0};
  int rc = gcedGetInput(answer);
  answer[kStringAnswerUnits - 1] = 0;  // the input text is a string answer
  answerNarrow(rc, answer, buffer, size);
  return rc;
}

int util_acedInitGet() {
  HostCallGuard guard;
  return gcedInitGet(0, nullptr);
}

int util_acedPrompt(const char* text) {
  HostCallGuard guard;
  WideArgument wide(text);
  return gcedPrompt(wide);
}

void util_acutPrintf(const char* format, ...) {
  char buffer[2048] = "";
  if (format) {
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buffer, sizeof buffer, format, ap);
    va_end(ap);
  }
  WideArgument wide(buffer);
  if (wide.get()) gcutPrintf(u"%s", wide.get());
}

int util_acedGrDraw(const double* from, const double* to) {
  HostCallGuard guard;
  return gcedGrDraw(from, to, -1, 1);
}

void util_acedRedraw(const gds_name entity, int mode) {
  HostCallGuard guard;
  gcedRedraw(entity, mode);
}

bool util_ucs2wcs(double* to, const double* from, int displacement) {
  HostCallGuard guard;
  gds_point result = {0, 0, 0};
  gcdbUcs2Wcs(from, result, displacement);
  gds_point_set(result, to);
  return true;
}

bool util_wcs2ucs(double* to, const double* from, int displacement) {
  HostCallGuard guard;
  gds_point result = {0, 0, 0};
  gcdbWcs2Ucs(from, result, displacement);
  gds_point_set(result, to);
  return true;
}

HWND GetMainWindow() {
  HostCallGuard guard;
  return gdsw_cadMainWnd();
}

void util_acedInitDialog() {
  HostCallGuard guard;
  gcedInitDialog(1);
}
