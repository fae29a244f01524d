// Tiling segments read from any entity data. The input is an entity-data
// chain: nodes separated by the byte 0x1E, each a group code, a space and
// the value ("x,y,z" for points, a number for numbers, else text); codes
// without a value class become 1000, coordinates are kept finite and
// within a kilometre. Then:
//   - reading never crashes; refused data append nothing;
//   - read segments are lines or arcs whose ends are those of their curve,
//     linked into consistent chains, each holding the entity data;
//   - a chain of fewer than 256 segments written as a tiling line and read
//     again gives the same labels, ranges, label modes and type;
//   - joining and laying out the segments (probe, then at a distance) never
//     crash, and nothing leaks.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drafting/tiling/tiling_seg_info.h"
#include "drafting/tiling/tiling_xdata.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "shared/geometry/tol_scope.h"
#include "resbuf/group_codes.h"
#include "shared/entities/ent_builders.h"
#include "shared/rb/rb_chain.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

double number(const std::string& text) {
  double v = std::atof(text.c_str());
  if (!std::isfinite(v))
    return 0.0;
  return v > 1e6 ? 1e6 : v < -1e6 ? -1e6 : v;
}

resbuf_16* chainOf(const std::string& input) {
  resbuf_16* head = nullptr;
  resbuf_16** tail = &head;
  std::size_t at = 0;
  int nodes = 0;
  while (at <= input.size() && nodes++ < 2000) {
    std::size_t end = input.find('\x1e', at);
    std::string node = input.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? input.size() + 1 : end + 1;
    std::size_t space = node.find(' ');
    int code = std::atoi(node.substr(0, space).c_str());
    std::string value = space == std::string::npos ? "" : node.substr(space + 1);
    int kind = rbValueClass(code);
    resbuf_16* made = nullptr;
    if (kind == kClassPoint) {
      double p[3] = {0, 0, 0};
      std::size_t c1 = value.find(','), c2 = c1 == std::string::npos ? c1 : value.find(',', c1 + 1);
      p[0] = number(value.substr(0, c1));
      if (c1 != std::string::npos)
        p[1] = number(value.substr(c1 + 1, c2 == std::string::npos ? c2 : c2 - c1 - 1));
      made = rbList(nullptr, code, p, kRbEnd);
    } else if (kind == kClassReal) {
      made = rbList(nullptr, code, number(value), kRbEnd);
    } else if (kind == kClassInt16 || kind == kClassInt32 || kind == kClassInt16Weight ||
               kind == kClassFlag16) {
      made = rbList(nullptr, code, std::atoi(value.c_str()), kRbEnd);
    } else {
      made = rbList(nullptr, kind == kClassString ? code : 1000, value.c_str(), kRbEnd);
    }
    if (!made)
      continue;
    *tail = made;
    tail = rbTail(tail);
  }
  return head;
}

bool onItsCurve(const tilingSegInfo& s) {
  if (!s.curve || (s.curve->type() != GcGe::kLineSeg2d && s.curve->type() != GcGe::kCircArc2d))
    return false;
  GcGePoint2d start, end;
  return s.curve->hasStartPoint(start) && s.curve->hasEndPoint(end) &&
         start.distanceTo(s.startPoint) < 1e-9 && end.distanceTo(s.endPoint) < 1e-9;
}

void checkRoundTrip(tilingSegInfo* head) {
  int count = 0;
  GcGeCompositeCurve2d line;
  for (tilingSegInfo* s = head; s; s = s->next, ++count)
    line.append(s->curve->copy());
  if (count >= 256)
    return;
  entProps props;
  props.extra = tilingXData(head);
  resbuf_16* data = entBuilder2D::polyline(props, line);
  rbFree(props.extra);
  if (!data)
    return;  // a piece the polyline cannot hold
  tilingSegArray again;
  bool isTiling = false;
  check(tilingSegInfo::load(data, again, &isTiling), "a written tiling line does not read");
  check(isTiling, "a written tiling line is no tiling");
  check(again.length() == count, "a written tiling line has another count");
  int i = 0;
  for (tilingSegInfo* s = head; s; s = s->next, ++i) {
    const tilingSegInfo& r = *again[i];
    check(r.label == s->label && r.bottom == s->bottom && r.top == s->top, "a record changed");
    check(r.labelMode() == s->labelMode(), "a label mode changed");
    check(r.typeId == short(head->typeId) && r.tilingTypeName == head->tilingTypeName, "the type changed");
  }
  tilingSegInfo::deleteSegments(again);
  rbFree(data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  geTolScope tolerances(1000.0);
  resbuf_16* chain = chainOf(std::string(reinterpret_cast<const char*>(data), size));
  tilingSegArray segments;
  bool isTiling = false;
  bool read = tilingSegInfo::load(chain, segments, &isTiling);
  if (!read) {
    check(segments.isEmpty(), "refused data appended segments");
    rbFree(chain);
    return 0;
  }
  for (tilingSegInfo* s : segments) {
    check(onItsCurve(*s), "a segment's ends are not its curve's");
    check(!s->next || s->next->prev == s, "a next link without its prev");
    check(!s->prev || s->prev->next == s, "a prev link without its next");
    check(!s->sourceData.empty(), "a segment without its entity data");
  }
  checkRoundTrip(segments[0]->chainHead());

  tilingSegInfo::rebuild_connected(segments);
  GcArray<T_rb_container> output;
  tilingSegInfo::save(segments, 1.0, 1.0, 1.0, output, entProps(), true, true, nullptr, nullptr);
  check(output.isEmpty(), "the probe built entities");
  for (tilingSegInfo* s : segments)
    if (!s->prev || !s->next)
      s->endClosing = 1;
  tilingSegInfo::save(segments, 25.0, 2.5, 1.0, output, entProps(), true, false, nullptr, nullptr);
  tilingSegInfo::deleteSegments(segments);
  rbFree(chain);
  return 0;
}
