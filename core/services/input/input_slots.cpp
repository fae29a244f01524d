#include "services/input/input_slots.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/afx/wnd.h"
#include "platform/ui.h"
#include "resbuf/resbuf16.h"
#include "services/jig/drag_jigs.h"
#include "table/keyword_list.h"
#include "table/export2d.h"
#include "text/boundary_text.h"
#include "text/text_conversion.h"
#include "dispatch/wrappers/input_wrappers.h"
#include "dispatch/wrappers/resource_text.h"
#include "dispatch/wrappers/variable_wrappers.h"

namespace {


// The prompt of a drag phase: the resource text for the value 1, the
// converted text otherwise, empty (phase skipped) for null.
std::u16string dragPrompt(const char* prompt, UINT resourceId) {
  if (reinterpret_cast<std::uintptr_t>(prompt) == 1) return util_loadString(resourceId);
  return prompt ? wideText(prompt) : std::u16string();
}

GcGePoint3d worldPoint(const double* base) {
  double user[3] = {0, 0, 0}, world[3] = {0, 0, 0};
  if (base) user[0] = base[0], user[1] = base[1], user[2] = base[2];
  util_ucs2wcs(world, user, 0);
  return GcGePoint3d(world[0], world[1], world[2]);
}

}  // namespace

int GetPoint(const double* base, const char* prompt, double* point) {
  WideArgument widePrompt(prompt);
  return GetPointW(base, widePrompt.get(), point);
}

int GetPointW(const double* base, const WCHAR* prompt, double* point) {
  std::u16string text = u"\n" + (prompt ? std::u16string(prompt) : util_loadString(kStrPointPrompt));
  int rc = util_acedGetPoint(base, text.c_str(), point);
  if (rc != RTNONE || base) return rc;
  resbuf_16 last{};
  int read = util_acedGetVar("LASTPOINT", &last);
  if (read != RTNORM) return read;
  if (point)
    for (int i = 0; i < 3; ++i) point[i] = last.resval.rpoint[i];
  return RTNONE;
}

int GetPointKw(const double* base, const char* prompt, double* point, const keywordList* keywords,
               int* keyword, char* text, int textSize) {
  std::vector<WCHAR> buffer;
  if (text && textSize > 0) buffer.assign(static_cast<std::size_t>(textSize), 0);
  WideArgument widePrompt(prompt);
  keywordListW wideList;
  if (keywords) keywordListFromNarrow(*keywords, wideList);
  int size = textSize;
  int rc = util_getPointByJig(base, widePrompt.get(), point, keywords ? &wideList : nullptr,
                              keyword, buffer.empty() ? nullptr : buffer.data(), &size);
  if (!buffer.empty() && size > 0) {
    buffer.back() = 0;
    NarrowResult narrow(buffer.data());
    util_copyNarrow(text, static_cast<std::size_t>(textSize), narrow.get() ? narrow.get() : "");
    text[textSize - 1] = 0;
  }
  return rc;
}

int GetPointKwW(const double* base, const WCHAR* prompt, double* point,
                const keywordListW* keywords, int* keyword, WCHAR* text, int textSize) {
  return util_getPointByJig(base, prompt, point, keywords, keyword, text, &textSize);
}

int GetReal(const char* prompt, double* value) { return util_acedGetReal(prompt, value); }

int GetAngle(const double* base, const char* prompt, double* angle) {
  return util_acedGetAngle(prompt, base, angle);
}

int GetKword(const char* prompt, const keywordList* keywords, int* keyword, int initFlags) {
  WideArgument widePrompt(prompt);
  keywordListW wideList;
  if (keywords) keywordListFromNarrow(*keywords, wideList);
  return GetKwordW(widePrompt.get(), keywords ? &wideList : nullptr, keyword, initFlags);
}

int GetKwordW(const WCHAR* prompt, const keywordListW* keywords, int* keyword, int initFlags) {
  return util_acedGetKword(prompt, keywords, keyword, initFlags);
}

int GetString(const char* prompt, const char* defaultText, char* buffer, int size) {
  util_acutPrintf("\n");
  std::string text = prompt ? prompt : "";
  if (defaultText) text += std::string(" <") + defaultText + "> :";
  if (buffer && size > 0) buffer[0] = 0;
  int rc = util_acedGetString(text.c_str(), buffer, size);
  if (rc == RTNORM && buffer && size > 0 && !buffer[0] && defaultText)
    util_copyNarrow(buffer, static_cast<std::size_t>(size), defaultText);
  return rc;
}

int UcsToWcs(double* point, int displacement) {
  if (point) util_ucs2wcs(point, point, displacement);
  return RTNORM;
}

int WcsToUcs(double* point, int displacement) {
  if (point) util_wcs2ucs(point, point, displacement);
  return RTNORM;
}

void HideWindow(HWND window, int* state) {
  int bits = 0;
  if (CWnd* dialog = window ? CWnd::FromHandle(window) : nullptr; dialog && dialog->IsWindowVisible()) {
    dialog->ShowWindow(SW_HIDE);
    bits |= kDialogWasHidden;
  }
  HWND main = GetMainWindow();
  if (main && !IsWindowEnabled(main)) {
    EnableWindow(main, TRUE);
    bits |= kMainWindowWasEnabled;
  }
  if (state) *state = bits;
}

void RestoreWindow(HWND window, int state, int show) {
  if (window && (state & kDialogWasHidden) && show)
    if (CWnd* dialog = CWnd::FromHandle(window)) dialog->ShowWindow(SW_SHOW);
  if (state & kMainWindowWasEnabled) EnableWindow(GetMainWindow(), FALSE);
}

bool DragEntities(const double* base, const char* movePrompt, const char* rotatePrompt) {
  std::u16string move = dragPrompt(movePrompt, kStrMovePrompt);
  std::u16string rotate = dragPrompt(rotatePrompt, kStrRotatePrompt);
  gcedJigEnt jig(move.c_str(), rotate.c_str(), worldPoint(base));
  return jig.run();
}

bool MoveRotateJig(const double* base, const char* movePrompt, const char* rotatePrompt,
                   double* angle) {
  std::u16string move = dragPrompt(movePrompt, kStrMovePrompt);
  std::u16string rotate = dragPrompt(rotatePrompt, kStrRotatePrompt);
  vlJigMoveRot jig(move.c_str(), rotate.c_str(), worldPoint(base));
  jig.takeLastEntity();
  if (angle) jig.setStartAngle(*angle);
  bool placed = jig.run();
  if (placed && angle) *angle = jig.finalAngle();
  return placed;
}

void fillInputSlots(Export2D& t) {
  t.GetPoint = GetPoint;
  t.UcsToWcs = UcsToWcs;
  t.WcsToUcs = WcsToUcs;
  t.HideWindow = HideWindow;
  t.RestoreWindow = RestoreWindow;
  t.GetString = GetString;
  t.DragEntities = DragEntities;
  t.MoveRotateJig = MoveRotateJig;
  t.GetReal = GetReal;
  t.GetAngle = GetAngle;
  t.GetPointKwW = GetPointKwW;
  t.GetPointW = GetPointW;
  t.GetPointKw = GetPointKw;
  t.GetKwordW = GetKwordW;
  t.GetKword = GetKword;
}
