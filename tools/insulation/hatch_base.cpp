#include "insulation/hatch_base.h"

#include <cstring>
#include <strings.h>

#include "platform/afx/afx.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace insulation {

namespace {

enum : UINT { kBasePointPrompt = 587, kSelectHatchesPrompt = 584 };

CString text(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

bool isPatternLineGroup(int code) {
  return code == 43 || code == 44 || code == 45 || code == 46 || code == 49 || code == 53 || code == 79;
}

}  // namespace

int hatchMoveOrigin(resbuf_16* data, const GcGePoint2d& base) {
  resbuf_16* kept = nullptr;
  for (resbuf_16* rb = data; rb && !kept; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring && strcasecmp(rb->resval.rstring, "ACAD") == 0 && rb->rbnext &&
        rb->rbnext->restype == 1010)
      kept = rb->rbnext;
  resbuf_16* count = rbFind(data, 78);
  if (!count) return kNoPatternData;
  int lines = count->resval.rint;
  GcGePoint2d origin;
  if (kept) {
    origin.set(kept->resval.rpoint[0], kept->resval.rpoint[1]);
  } else {
    const resbuf_16* x = rbFind(count->rbnext, 43);
    const resbuf_16* y = rbFind(count->rbnext, 44);
    if (!x || !y) return kNoPatternData;
    origin.set(x->resval.rreal, y->resval.rreal);
  }
  GcGeVector2d shift = base - origin;
  resbuf_16* rb = count->rbnext;
  for (; lines > 0; rb = rb->rbnext) {
    if (!rb) return kPatternDataCut;
    if (rb->restype == 43) {
      rb->resval.rreal += shift.x;
    } else if (rb->restype == 44) {
      rb->resval.rreal += shift.y;
      --lines;
    } else if (!isPatternLineGroup(rb->restype)) {
      return kForeignPatternGroup;
    }
  }
  if (resbuf_16* seed = rbFind(rb, 10)) {
    seed->resval.rpoint[0] += 10;
    seed->resval.rpoint[1] += 10;
  }
  if (kept) {
    kept->resval.rpoint[0] = base.x;
    kept->resval.rpoint[1] = base.y;
  }
  return kOriginMoved;
}

int hatchChangeBase(const Export2D* table, const GcGePoint2d& base) {
  for (const resbuf_16* data = export2d::alt_entnext(table, 1); data; data = export2d::alt_entnext(table, 0)) {
    const resbuf_16* type = rbFind(data, 0);
    if (type && type->resval.rstring && std::strcmp(type->resval.rstring, "HATCH") == 0) {
      resbuf_16* copy = rbCopy(data);
      if (copy && hatchMoveOrigin(copy, base) == kOriginMoved) {
        export2d::alt_entmake_bin(table, copy);
        rbFree(copy);
        continue;
      }
      rbFree(copy);
    }
    export2d::alt_entmake_bin(table, data);
  }
  return 0;
}

int hatchChangeBaseCommand(const Export2D* table) {
  if (!table) return -1;
  double point[3];
  CString prompt = text(kBasePointPrompt), select = text(kSelectHatchesPrompt);
  if (export2d::getPoint(table, nullptr, prompt.GetString(), point) != RTNORM) return -1;
  if (export2d::ucsToWcs(table, point) != RTNORM) return -1;
  if (export2d::selectEntities(table, select.GetString(), 2, 0) != RTNORM ||
      export2d::selectEntities(table, "", 0, 4) != RTNORM)
    return -1;
  export2d::DXF_HEADER_BIN(table);
  hatchChangeBase(table, GcGePoint2d(point[0], point[1]));
  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}

}  // namespace insulation
