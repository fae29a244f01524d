#include "list_checks.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "resbuf/group_codes.h"

std::vector<int> codesOf(const resbuf_16* rb) {
  std::vector<int> codes;
  for (; rb; rb = rb->rbnext)
    codes.push_back(rb->restype);
  return codes;
}

resbuf_16* find(resbuf_16* rb, int code, int n) {
  for (; rb; rb = rb->rbnext)
    if (rb->restype == code && n-- == 0)
      return rb;
  return nullptr;
}

namespace {

bool isAngle(int code) { return code >= 50 && code <= 58; }

double angleGap(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 2 * M_PI);
  return std::fmin(d, 2 * M_PI - d);
}

bool hasCode(const resbuf_16* rb, int code) {
  for (; rb; rb = rb->rbnext)
    if (rb->restype == code)
      return true;
  return false;
}

bool holdsDefault(const resbuf_16* rb, double tolerance) {
  switch (rb->restype) {
  case 40: case 41: case 42: case 43: return std::fabs(rb->resval.rreal - 1) <= tolerance;
  case 50: return angleGap(rb->resval.rreal, 0) <= tolerance;
  case 210:
    return std::fabs(rb->resval.rpoint[0]) <= tolerance &&
           std::fabs(rb->resval.rpoint[1]) <= tolerance &&
           std::fabs(rb->resval.rpoint[2] - 1) <= tolerance;
  }
  return false;
}

std::string describe(int index, int code, const char* what) {
  char text[120];
  std::snprintf(text, sizeof text, "record %d (group %d): %s", index, code, what);
  return text;
}

}  // namespace

std::string differences(const resbuf_16* expected, const resbuf_16* actual, double tolerance) {
  int index = 0;
  for (const resbuf_16* a = actual; a; a = a->rbnext, ++index) {
    if (!expected || a->restype != expected->restype) {
      if (!hasCode(expected ? expected : nullptr, a->restype) && holdsDefault(a, tolerance))
        continue;
      return describe(index, a->restype, "not expected here");
    }
    const resbuf_16* e = expected;
    expected = expected->rbnext;
    int code = e->restype;
    switch (groupCodeClass(code)) {
    case kClassReal:
      if (isAngle(code) ? angleGap(a->resval.rreal, e->resval.rreal) > tolerance
                        : std::fabs(a->resval.rreal - e->resval.rreal) > tolerance)
        return describe(index, code, "real differs");
      break;
    case kClassPoint:
      for (int i = 0; i < 3; ++i)
        if (std::fabs(a->resval.rpoint[i] - e->resval.rpoint[i]) > tolerance)
          return describe(index, code, "point differs");
      break;
    case kClassString:
      if (std::strcmp(a->resval.rstring, e->resval.rstring) != 0)
        return describe(index, code, "text differs");
      break;
    case kClassInt32:
      if (a->resval.rlong != e->resval.rlong)
        return describe(index, code, "value differs");
      break;
    default:
      if (a->resval.rint != e->resval.rint)
        return describe(index, code, "value differs");
    }
  }
  if (expected)
    return describe(index, expected->restype, "missing");
  return "";
}
