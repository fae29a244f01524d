// Segments read from curves, entity data and picked points.
#include <numbers>
#include <vector>

#include "drafting/tiling/tiling_seg_info.h"
#include "drafting/tiling/tiling_xdata.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/entities/ascii_case.h"
#include "shared/entities/ent_readers.h"

namespace {

bool isApp(const resbuf_16* rb, const char* app) {
  return rb->restype == 1001 && equalsNoCase(rb->resval.rstring, app);
}

bool hasCode(const resbuf_16* rb, int code) { return rb && rb->restype == code; }

// What the XData of a tiling say about it as a whole.
struct tilingHeader {
  const char* roomId = nullptr;  // the last room block's id
  bool hasOffset = false;        // the last offset block's value
  double offset = 0.0;
  const char* typeName = "";
  int typeId = 0;
  const resbuf_16* firstRecord = nullptr;  // null: no header, no records
};

tilingHeader readHeader(const resbuf_16* xdata) {
  tilingHeader h;
  for (const resbuf_16* rb = xdata; rb; rb = rb->rbnext) {
    if (isApp(rb, kTilingRoomApp) && hasCode(rb->rbnext, 1000))
      h.roomId = rb->rbnext->resval.rstring;
    if (isApp(rb, kTilingOffsetApp) && hasCode(rb->rbnext, 1040)) {
      h.hasOffset = true;
      h.offset = rb->rbnext->resval.rreal;
    }
  }
  for (const resbuf_16* rb = xdata; rb; rb = rb->rbnext) {
    const resbuf_16* kind = rb->rbnext;
    if (!isApp(rb, kTilingElementApp) || !hasCode(kind, 1000) ||
        !equalsNoCase(kind->resval.rstring, kTilingElementKind))
      continue;
    const resbuf_16* name = kind->rbnext;
    const resbuf_16* ignored = name ? name->rbnext : nullptr;
    const resbuf_16* id = ignored ? ignored->rbnext : nullptr;
    if (hasCode(name, 1000) && hasCode(ignored, 1070) && hasCode(id, 1070)) {
      h.typeName = name->resval.rstring ? name->resval.rstring : "";
      h.typeId = id->resval.rint;
      h.firstRecord = id->rbnext;
    }
    break;
  }
  return h;
}

// One segment's record: 1000 label, 1070 bottom, 1070 top, 1070 (not
// used), 1070 flags.
struct tilingRecord {
  const char* label = "";
  int bottom = 0, top = 0, flags = 0;
};

// Reads the record at *at and moves past it; false at an incomplete one.
bool readRecord(const resbuf_16*& at, tilingRecord& record) {
  const resbuf_16* rb = at;
  static constexpr int codes[] = {1000, 1070, 1070, 1070, 1070};
  const resbuf_16* groups[5];
  for (int i = 0; i < 5; ++i, rb = rb->rbnext) {
    if (!hasCode(rb, codes[i]))
      return false;
    groups[i] = rb;
  }
  record.label = groups[0]->resval.rstring ? groups[0]->resval.rstring : "";
  record.bottom = groups[1]->resval.rint;
  record.top = groups[2]->resval.rint;
  record.flags = groups[4]->resval.rint;
  at = rb;
  return true;
}

void setLabelBits(tilingSegInfo& s, int flags) {
  s.labelOn = (flags & 1) != 0;
  s.leader = (flags & 2) != 0;
}

bool isLineOrArc(const GcGeCurve2d& c) {
  return c.type() == GcGe::kLineSeg2d || c.type() == GcGe::kCircArc2d;
}

}  // namespace

bool tilingSegInfo::fromCurve(const GcGeCurve2d& curve, const resbuf_16* xdata, tilingSegArray& out,
                              bool* isTiling) {
  tilingHeader header = readHeader(xdata);
  if (isTiling)
    *isTiling = header.firstRecord != nullptr;

  std::vector<GcGeCurve2d*> pieces;
  bool usable = true;
  if (curve.type() == GcGe::kCompositeCrv2d) {
    const auto& composite = static_cast<const GcGeCompositeCurve2d&>(curve);
    for (int i = 0; i < composite.numCurves(); ++i) {
      pieces.push_back(composite.curveAt(i)->copy());
      usable = usable && isLineOrArc(*pieces.back());
    }
  } else {
    pieces.push_back(curve.copy());
    usable = isLineOrArc(curve);
  }
  if (!usable || pieces.empty()) {
    for (GcGeCurve2d* piece : pieces)
      delete piece;
    return false;
  }

  const resbuf_16* reader = header.firstRecord;
  bool pending = false;  // the label mode that the previous record holds
  int pendingFlags = 0;
  tilingSegInfo* before = nullptr;
  std::vector<tilingSegInfo*> made;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    auto* s = new tilingSegInfo;
    made.push_back(s);
    s->curve = pieces[i];
    GcGeInterval range;
    s->curve->getInterval(range, s->startPoint, s->endPoint);
    s->tilingTypeName = header.typeName;
    s->typeId = header.typeId;
    if (before) {
      before->next = s;
      s->prev = before;
    }
    before = s;

    tilingRecord record;
    if (!reader || !readRecord(reader, record)) {
      reader = nullptr;  // no further record for this entity
      continue;
    }
    if (header.roomId)
      s->setChainRoom(header.roomId);
    if (header.hasOffset)
      s->setChainOffset(header.offset);
    int k = record.flags / 128;
    if (k != int(i) + 1 && k != 0) {
      // Not this segment's record: it keeps its defaults, and the label
      // mode this record holds belongs to no segment that is read.
      pending = false;
      continue;
    }
    s->setRange(record.bottom, record.top);
    s->label = record.label;
    if (pending)
      setLabelBits(*s, pendingFlags);
    pending = true;
    pendingFlags = record.flags;
    if (k == 0)
      setLabelBits(*s->chainHead(), record.flags);
  }
  for (tilingSegInfo* s : made)
    out.append(s);
  return true;
}

bool tilingSegInfo::load(const resbuf_16* data, tilingSegArray& out, bool* isTiling) {
  if (isTiling)
    *isTiling = false;
  GcGeCurve2d* curve = nullptr;
  if (!curveFromData(curve, data))
    return false;
  const resbuf_16* xdata = data;
  while (xdata && xdata->restype < 1000)
    xdata = xdata->rbnext;

  tilingSegArray made;
  bool ok = true;
  if (curve->type() == GcGe::kCircArc2d && curve->isClosed()) {
    const auto& circle = static_cast<const GcGeCircArc2d&>(*curve);
    constexpr double pi = std::numbers::pi;
    GcGeCircArc2d first(circle.center(), circle.radius(), 0.0, pi);
    GcGeCircArc2d second(circle.center(), circle.radius(), pi, 2 * pi);
    bool firstTiling = false, secondTiling = false;
    ok = fromCurve(first, xdata, made, &firstTiling) && fromCurve(second, xdata, made, &secondTiling);
    if (ok) {
      made[0]->next = made[1];
      made[1]->prev = made[0];
      if (isTiling)
        *isTiling = firstTiling || secondTiling;
    }
  } else {
    ok = fromCurve(*curve, xdata, made, isTiling);
  }
  delete curve;
  if (!ok) {
    deleteSegments(made);
    if (isTiling)
      *isTiling = false;
    return false;
  }
  T_rb_container source;
  source.assign(data);
  for (tilingSegInfo* s : made) {
    s->sourceData = source;
    out.append(s);
  }
  return true;
}

bool tilingSegInfo::fromPoints(const GcGePoint2dArray& points, tilingSegArray& out) {
  tilingSegArray made;
  for (int i = 0; i + 1 < points.length(); ++i) {
    GcGeLineSeg2d segment(points[i], points[i + 1]);
    if (!fromCurve(segment, nullptr, made)) {
      deleteSegments(made);
      return false;
    }
  }
  for (tilingSegInfo* s : made)
    out.append(s);
  return true;
}
