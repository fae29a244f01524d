#include "list_text.h"

#include <cstdio>

#include "resbuf/group_codes.h"

std::string listText(const resbuf_16* list) {
  std::string out;
  char buf[128];
  for (const resbuf_16* rb = list; rb; rb = rb->rbnext) {
    if (!out.empty()) out += ' ';
    int code = rb->restype;
    if (code == -3) {
      out += "-3";
      continue;
    }
    switch (groupCodeClass(code)) {
      case kClassString:
        std::snprintf(buf, sizeof buf, "%d=%s", code, rb->resval.rstring ? rb->resval.rstring : "(null)");
        break;
      case kClassReal:
        std::snprintf(buf, sizeof buf, "%d=%g", code, rb->resval.rreal);
        break;
      case kClassInt16:
      case kClassInt16Weight:
      case kClassFlag16:
        std::snprintf(buf, sizeof buf, "%d=%d", code, rb->resval.rint);
        break;
      case kClassInt32:
        std::snprintf(buf, sizeof buf, "%d=%d", code, static_cast<int>(rb->resval.rlong));
        break;
      case kClassPoint:
        std::snprintf(buf, sizeof buf, "%d=(%g,%g,%g)", code, rb->resval.rpoint[0],
                      rb->resval.rpoint[1], rb->resval.rpoint[2]);
        break;
      case kClassEntityName:
        std::snprintf(buf, sizeof buf, "%d=<%X-%X>", code, static_cast<unsigned>(rb->resval.rlname[0]),
                      static_cast<unsigned>(rb->resval.rlname[1]));
        break;
      default:
        std::snprintf(buf, sizeof buf, "%d", code);
    }
    out += buf;
  }
  return out;
}
