// Joining the chains of a tiling and laying them out: the offset line, its
// end closings, the labels and the tiling LWPOLYLINE with its XData.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/ucs_matrices.h"
#include "drafting/tiling/tiling_seg_info.h"
#include "drafting/tiling/tiling_xdata.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/geometry/offset.h"
#include "shared/geometry/point_hash.h"
#include "platform/afx/afx.h"
#include "shared/controls/assert_failed.h"
#include "shared/entities/ent_builders.h"
#include "shared/rb/rb_chain.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// ---------------------------------------------------------------- joining

// The list being joined. The scan of a chain's ends looks only at the
// segments with an end at one of them (no other can match, and turning a
// chain round keeps every segment's pair of ends), found through a hash of
// all ends and visited in list order.
class joinList {
 public:
  explicit joinList(tilingSegArray& list) : list_(list), ends_(GcGeContext::gTol.equalPoint()) {
    ends_.reserve(std::size_t(list.length()) * 2);
    for (tilingSegInfo* s : list) {
      auto [at, added] = ids_.emplace(s, int(segments_.size()));
      if (!added)
        continue;  // listed twice: it stays once, in its first place
      segments_.push_back(s);
      listed_.push_back(0);
      order_.push_back(0);
      ends_.insert(s->startPoint, at->second);
      ends_.insert(s->endPoint, at->second);
      append(at->second);
    }
  }
  // The caller's list gets the final order.
  ~joinList() {
    list_.setLogicalLength(0);
    for (int id : slots_)
      list_.append(segments_[std::size_t(id)]);
  }

  int length() const { return int(slots_.size()); }
  tilingSegInfo* at(int i) const { return segments_[std::size_t(slots_[std::size_t(i)])]; }
  bool contains(const tilingSegInfo* s) const {
    int id = idOf(s);
    return id >= 0 && listed_[std::size_t(id)];
  }

  // Takes the chain of `segment` out of the list, head to tail, the others
  // keeping their order. False when a member is not in the list: the
  // members before it are taken out all the same.
  bool takeChain(tilingSegInfo* segment, std::vector<tilingSegInfo*>& chain) {
    bool complete = true;
    std::size_t first = chain.size();
    for (tilingSegInfo* s = segment->chainHead(); s; s = s->next) {
      int id = idOf(s);
      if (id < 0 || !listed_[std::size_t(id)]) {
        complete = false;
        break;
      }
      listed_[std::size_t(id)] = 0;
      chain.push_back(s);
    }
    if (chain.size() > first)
      std::erase_if(slots_, [&](int id) { return !listed_[std::size_t(id)]; });
    return complete;
  }

  void appendAll(const std::vector<tilingSegInfo*>& chain) {
    for (tilingSegInfo* s : chain)
      append(idOf(s));
  }

  // The listed segments with an end at s or e, in list order.
  std::vector<tilingSegInfo*> candidates(const GcGePoint2d& s, const GcGePoint2d& e) const {
    std::vector<int> found;
    auto take = [&](int id) {
      if (listed_[std::size_t(id)])
        found.push_back(id);
    };
    ends_.forEachNear(s, take);
    ends_.forEachNear(e, take);
    std::sort(found.begin(), found.end(),
              [&](int a, int b) { return order_[std::size_t(a)] < order_[std::size_t(b)]; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<tilingSegInfo*> out;
    for (int id : found)
      out.push_back(segments_[std::size_t(id)]);
    return out;
  }

 private:
  int idOf(const tilingSegInfo* s) const {
    auto found = ids_.find(s);
    return found == ids_.end() ? -1 : found->second;
  }
  void append(int id) {
    slots_.push_back(id);
    listed_[std::size_t(id)] = 1;
    order_[std::size_t(id)] = nextOrder_++;
  }

  tilingSegArray& list_;
  std::vector<tilingSegInfo*> segments_;            // by id
  std::vector<char> listed_;                        // by id
  std::vector<std::int64_t> order_;                 // by id: later appends get larger values
  std::unordered_map<const tilingSegInfo*, int> ids_;
  std::vector<int> slots_;                          // the list, as ids
  geo::PointHash ends_;
  std::int64_t nextOrder_ = 0;
};

void reportMissingMember() { VL_ASSERT_REPORT_NARROW("tilingSegInfo::rebuild_connected"); }

// ------------------------------------------------------------------ layout

double fullLength(const GcGeCurve2d& curve) {
  GcGeInterval range(1e-12);
  curve.getInterval(range);
  return range.isBounded() ? curve.length(range.lowerBound(), range.upperBound()) : 0.0;
}

GcGePoint2d startOf(const GcGeCurve2d& curve) {
  GcGeInterval range(1e-12);
  GcGePoint2d start, end;
  curve.getInterval(range, start, end);
  return start;
}

GcGePoint2d endOf(const GcGeCurve2d& curve) {
  GcGeInterval range(1e-12);
  GcGePoint2d start, end;
  curve.getInterval(range, start, end);
  return end;
}

// The lengths of the curves and the gap between the first start and the
// last end: how long the contour is, closed.
double contourLength(const GcGeCurve2dPtrArray& curves) {
  if (curves.isEmpty())
    return 0.0;
  double sum = 0.0;
  for (const GcGeCurve2d* c : curves)
    sum += fullLength(*c);
  return sum + startOf(*curves.first()).distanceTo(endOf(*curves.last()));
}

// The text a host variable holds, or the fallback. The slot's value is
// vlcore's until its next call: copied at once.
std::string hostString(const Export2D* table, const char* name, const char* fallback) {
  const resbuf_16* value = table && table->GetVarRb ? table->GetVarRb(name, RTSTR) : nullptr;
  if (!value || value->restype != RTSTR || !value->resval.rstring)
    return fallback;
  return value->resval.rstring;
}

// The styles and properties the labels of one run share.
struct labelStyle {
  std::string dimStyle;
  std::string textStyle;
  CString layer;
  entProps props;
  double height = 1.0;
  double widthFactor = 1.0;
};

tilingSegInfo* segmentOfCurve(const std::unordered_map<const GcGeCurve2d*, tilingSegInfo*>& byCurve,
                              const GcGeCurve2d* curve) {
  auto found = byCurve.find(curve);
  return found == byCurve.end() ? nullptr : found->second;
}

// A closing segment for X: its data without label flags, number or source.
tilingSegInfo* newClosing(const tilingSegInfo& x, const GcGePoint2d& from, const GcGePoint2d& to) {
  auto* w = new tilingSegInfo;
  w->bottom = x.bottom;
  w->top = x.top;
  w->label = x.label;
  w->roomId = x.roomId;
  w->tilingTypeName = x.tilingTypeName;
  w->typeId = x.typeId;
  w->offset = x.offset;
  w->endClosing = x.endClosing;
  w->curve = new GcGeLineSeg2d(from, to);
  w->startPoint = from;
  w->endPoint = to;
  return w;
}

void addLabel(const tilingSegInfo& x, const GcGeCurve2d& c, const labelStyle& style,
              GcArray<T_rb_container>& output) {
  GcGeInterval range(1e-12);
  c.getInterval(range);
  double middle = (range.lowerBound() + range.upperBound()) / 2;
  GcGeVector2dArray derivatives;
  GcGePoint2d at = c.evalPoint(middle, 1, derivatives);
  GcGeVector2d t = derivatives.isEmpty() ? GcGeVector2d::kXAxis : derivatives[0];
  if (t.isZeroLength())
    t = GcGeVector2d::kXAxis;
  t.normalize();
  GcGeVector2d o = t.perpVector();
  const double h = style.height;
  const GcGeMatrix2d& toWorld = ucsToWcsMatrix();

  auto keep = [&](resbuf_16* chain) {
    if (!chain)
      return;
    T_rb_container holder;
    holder.attach(chain);
    output.append(holder);
  };

  if (x.leader) {
    GcGeVector2d ux = GcGeVector2d::kXAxis, uy = GcGeVector2d::kYAxis;
    ux.transformBy(toWorld);
    uy.transformBy(toWorld);
    GcGePoint2d knee = at + o * (5 * h);
    GcGePoint2d end = knee + ux * (2 * h);
    if (std::fabs(ux.angleTo(knee - at)) > kHalfPi)
      end = knee - ux * (2 * h);
    GcGePoint2dArray vertices;
    vertices.append(at);
    vertices.append(knee);
    vertices.append(end);
    keep(entBuilder2D::leader(style.props, vertices, nullptr, style.dimStyle.c_str(), 0.0));
    GcGePoint2d textAt = end + uy * (0.15 * h);
    keep(entBuilder2D::text(style.props, textAt, h, x.label.c_str(), ux.angle(), style.widthFactor,
                            0.0, style.textStyle.c_str(), 0, 1, textAt, 1));
    return;
  }
  GcGePoint2d textAt = at + o * h;
  GcGeVector2d v = GcGeVector2d::kXAxis;
  v.rotateBy(0.017453292519943295);
  v.transformBy(toWorld);
  if (std::fabs(t.angleTo(v)) > kHalfPi)
    t.negate();
  keep(entBuilder2D::text(style.props, textAt, h, x.label.c_str(), t.angle(), style.widthFactor,
                          0.0, style.textStyle.c_str(), 0, 1, textAt, 2));
}

void deleteOwned(GcGeCurve2dPtrArray& curves) {
  for (GcGeCurve2d* c : curves)
    delete c;
  curves.removeAll();
}

}  // namespace

void tilingSegInfo::rebuild_connected(tilingSegArray& segments) {
  joinList list(segments);
  for (bool joined = true; joined;) {
    joined = false;
    for (int i = 0; i < list.length(); ++i) {
      std::vector<tilingSegInfo*> chain;
      if (!list.takeChain(list.at(i), chain)) {
        reportMissingMember();
        list.appendAll(chain);
        return;
      }
      const GcGePoint2d s = chain.front()->startPoint;
      const GcGePoint2d e = chain.back()->endPoint;
      const std::vector<tilingSegInfo*> near = list.candidates(s, e);
      for (std::size_t j = 0; j < near.size();) {
        tilingSegInfo* g = near[j];
        if (!list.contains(g)) {  // joined meanwhile
          ++j;
          continue;
        }
        // A lone segment whose both ends lie at s would be reversed for
        // ever: it joins in front as its end meets s.
        bool loneLoop = !g->prev && !g->next && g->endPoint == s;
        if (g->startPoint == s && !g->prev && !loneLoop) {
          g->reverseChain();
          j = 0;
        } else if (g->endPoint == s && !g->next) {
          std::vector<tilingSegInfo*> joint;
          bool complete = list.takeChain(g, joint);
          if (complete) {
            joint.back()->next = chain.front();
            chain.front()->prev = joint.back();
          }
          joint.insert(joint.end(), chain.begin(), chain.end());
          chain.swap(joint);
          if (!complete) {
            reportMissingMember();
            list.appendAll(chain);
            return;
          }
          joined = true;
          j = 0;
        } else if (g->startPoint == e && !g->prev) {
          std::vector<tilingSegInfo*> joint;
          bool complete = list.takeChain(g, joint);
          if (complete) {
            chain.back()->next = joint.front();
            joint.front()->prev = chain.back();
          }
          chain.insert(chain.end(), joint.begin(), joint.end());
          if (!complete) {
            reportMissingMember();
            list.appendAll(chain);
            return;
          }
          joined = true;
          j = 0;
        } else if (g->endPoint == e && !g->next) {
          g->reverseChain();
          j = 0;
        } else {
          ++j;
        }
      }
      list.appendAll(chain);
    }
  }
}

bool tilingSegInfo::save(tilingSegArray& segments, double distance, double textHeight,
                         double widthFactor, GcArray<T_rb_container>& output,
                         const entProps& lineProps, bool isNew, bool probe, bool* error,
                         const Export2D* table) {
  bool result = true;
  if (error)
    *error = false;
  labelStyle style;
  if (!probe) {
    style.dimStyle = hostString(table, "DIMSTYLE", "VARLEK");
    style.textStyle = hostString(table, "TEXTSTYLE", "STANDARD");
    style.layer.LoadString(436);
    style.props.layer = style.layer.GetString();
    style.height = textHeight;
    style.widthFactor = widthFactor;
  }
  const double eps = GcGeContext::gTol.equalPoint();

  // The closing segments made below join the list but are no chains of
  // their own: the work list is the list as given.
  const std::vector<tilingSegInfo*> work(segments.begin(), segments.end());
  // The chains as given, restored when a chain fails so that a failed run
  // leaves no closing segments behind and the next run starts afresh.
  struct links {
    tilingSegInfo* prev;
    tilingSegInfo* next;
  };
  std::vector<links> before;
  before.reserve(work.size());
  for (const tilingSegInfo* s : work)
    before.push_back({s->prev, s->next});
  std::unordered_set<const tilingSegInfo*> done;
  std::unordered_map<const GcGeCurve2d*, tilingSegInfo*> byCurve;
  for (tilingSegInfo* s : work)
    byCurve.emplace(s->curve, s);

  for (tilingSegInfo* first : work) {
    if (done.count(first))
      continue;
    tilingSegInfo* k = first->chainHead();
    for (tilingSegInfo* s = k; s; s = s->next)
      done.insert(s);

    GcGeCurve2dPtrArray sources;
    for (tilingSegInfo* s = k; s; s = s->next)
      sources.append(s->curve);
    GcGeCurve2dPtrArray offsets;  // owned
    GcGeCurve2dPtrArray sourceMap;
    if (distance != 0.0) {
      if (!probe)
        k->setChainOffset(distance);
      GcGeDoubleArray distances;
      for (int i = 0; i < sources.length(); ++i)
        distances.append(distance);
      if (!offsetContour(sources, distances, offsets, sourceMap, 0) || offsets.isEmpty()) {
        deleteOwned(offsets);
        sourceMap.removeAll();
        if (error)
          *error = true;
        result = false;
        continue;
      }
    } else {
      for (GcGeCurve2d* c : sources) {
        offsets.append(c->copy());
        sourceMap.append(c);
      }
    }

    if (probe) {
      double a = contourLength(offsets), b = contourLength(sources);
      // Equal lengths (a straight piece) within the working tolerance.
      if ((distance >= 0.0 && a > b + eps) || (distance < 0.0 && a < b - eps))
        k->reverseChain();
      deleteOwned(offsets);
      continue;
    }

    tilingSegInfo* head = k;
    if (distance != 0.0) {
      if (tilingSegInfo* x = segmentOfCurve(byCurve, sourceMap.first()); x && x->endClosing) {
        tilingSegInfo* w = newClosing(*x, startOf(*x->curve), startOf(*offsets.first()));
        w->prev = x->prev;
        if (x->prev)
          x->prev->next = w;
        w->next = x;
        x->prev = w;
        offsets.insertAt(0, w->curve->copy());
        sourceMap.insertAt(0, w->curve);
        segments.append(w);
        byCurve.emplace(w->curve, w);
      }
      if (tilingSegInfo* x = segmentOfCurve(byCurve, sourceMap.last()); x && x->endClosing) {
        tilingSegInfo* w = newClosing(*x, endOf(*offsets.last()), endOf(*x->curve));
        w->next = x->next;
        if (x->next)
          x->next->prev = w;
        w->prev = x;
        x->next = w;
        offsets.append(w->curve->copy());
        sourceMap.append(w->curve);
        segments.append(w);
        byCurve.emplace(w->curve, w);
      }
      head = k->chainHead();
    }

    // Labels, from the head along the chain.
    std::unordered_map<const GcGeCurve2d*, const GcGeCurve2d*> firstOffset;
    for (int i = sourceMap.length() - 1; i >= 0; --i)
      firstOffset[sourceMap[i]] = offsets[i];
    for (tilingSegInfo* x = head; x; x = x->next) {
      if (!x->labelOn)
        continue;
      auto found = firstOffset.find(x->curve);
      const GcGeCurve2d* c = found != firstOffset.end() ? found->second : x->curve;
      if (c)
        addLabel(*x, *c, style, output);
    }

    // The line with the chain's XData (and, for a rebuilt tiling, the other
    // XData of the entity it was read from).
    entProps props = lineProps;
    bool rebuilt = !isNew && !k->sourceData.empty();
    if (rebuilt)
      props.fromData(k->sourceData.head());
    resbuf_16* xdata = tilingXData(head);
    if (rebuilt && xdata) {
      // Every block the line gets anew goes, the offset block too, so an
      // edited tiling carries one of each.
      static const char* const replaced[] = {kTilingElementApp, kTilingRoomApp, kTilingOffsetApp};
      if (resbuf_16* kept = filterXData(k->sourceData.head(), replaced, 3, 1))
        rbTail(xdata)->rbnext = kept;
    }
    props.extra = xdata;
    GcGeCompositeCurve2d line(offsets);  // takes the offset curves
    offsets.removeAll();
    resbuf_16* polyline = entBuilder2D::polyline(props, line, GcGeMatrix2d::kIdentity, nullptr,
                                                 0.0, 0.0, 0.0);
    rbFree(xdata);
    if (!polyline) {
      VL_ASSERT_REPORT_NARROW("tilingSegInfo::save");
      continue;
    }
    T_rb_container holder;
    holder.attach(polyline);
    output.append(holder);
  }
  if (!result && !probe) {
    for (std::size_t i = 0; i < work.size(); ++i) {
      work[i]->prev = before[i].prev;
      work[i]->next = before[i].next;
    }
    while (segments.length() > int(work.size())) {
      tilingSegInfo* closing = segments.last();
      segments.removeLast();
      closing->prev = closing->next = nullptr;
      delete closing;
    }
  }
  return result;
}
