#include "drafting/foundation/foundation_section.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "gcge/GcGeCurveCurveInt2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeRay2d.h"
#include "platform/afx/afx.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_props.h"
#include "shared/geometry/curve_array.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

// Curves deleted at the end of the scope.
struct ownedCurves {
  GcGeCurve2dPtrArray curves{0, 8};
  ownedCurves() = default;
  ownedCurves(const ownedCurves&) = delete;
  ownedCurves& operator=(const ownedCurves&) = delete;
  ~ownedCurves() { deleteCurves(curves); }
};

// An outline with its tags.
struct ownedOutline {
  ownedCurves segments;
  GcGeIntArray tags{0, 8};
};

// The first point where the infinite line meets the curve.
bool meetLine(const GcGeLine2d& line, const GcGeCurve2d& curve, GcGePoint2d& at) {
  if (curve.isKindOf(GcGe::kLinearEnt2d))
    return line.intersectWith(static_cast<const GcGeLinearEnt2d&>(curve), at);
  GcGeCurveCurveInt2d meeting(line, curve);
  if (meeting.numIntPoints() == 0)
    return false;
  at = meeting.intPoint(0);
  return true;
}

bool hasBothEnds(const GcGeCurve2d& curve, GcGePoint2d& start, GcGePoint2d& end) {
  return curve.hasStartPoint(start) && curve.hasEndPoint(end);
}

// One set of a pass: copies of an outline's curves of one tag.
struct edgeSet {
  std::vector<std::unique_ptr<GcGeCurve2d>> curves;
  levelHit hit;

  bool found() const { return hit.status != levelHit::kNoHit; }

  void fill(const GcGeCurve2dPtrArray& outline, const GcGeIntArray& tags, int tag) {
    for (int i = 0; i < outline.length(); ++i)
      if (tags[i] == tag)
        curves.emplace_back(outline[i]->copy());
  }

  // The first curve the line meets.
  void meetDirectly(const GcGeLine2d& line, int status) {
    for (const auto& curve : curves)
      if (meetLine(line, *curve, hit.point)) {
        hit.status = status;
        return;
      }
  }

  // The curves become rays from their start through their end, one after
  // the other, until the line meets one; a curve without both ends is
  // dropped. The curves after that ray stay as they are.
  void meetExtended(const GcGeLine2d& line, int status) {
    for (std::size_t i = 0; i < curves.size();) {
      GcGePoint2d start, end;
      if (!hasBothEnds(*curves[i], start, end)) {
        curves.erase(curves.begin() + std::ptrdiff_t(i));
        continue;
      }
      curves[i] = std::make_unique<GcGeRay2d>(start, end);
      if (meetLine(line, *curves[i], hit.point)) {
        hit.status = status;
        return;
      }
      ++i;
    }
  }

  // The meeting point nearest to the reference, replacing the hit's point
  // only when strictly nearer.
  void refine(const GcGeLine2d& line, const GcGePoint2d& reference) {
    for (const auto& curve : curves) {
      GcGePoint2d at;
      if (meetLine(line, *curve, at) &&
          at.distanceTo(reference) < hit.point.distanceTo(reference))
        hit.point = at;
    }
  }
};

// A level line of a join: the line through its level point, the tag of
// the edges it is meant to meet and the tag of the edges taken otherwise.
struct joinPass {
  int levelPoint;
  int primary;
  int secondary;
};
constexpr joinPass kPasses[4] = {
    {0, kTagWall, kTagSide},  // the reference level between the walls
    {1, kTagWall, kTagSide},  // level A - C between the walls
    {1, kTagSide, kTagWall},  // level A - C between the body sides
    {2, kTagSide, kTagWall},  // level A - C - D between the body sides
};

// The hits of one pass on both outlines; false when an outline has none.
bool runPass(const joinPass& pass, const GcGeCurve2dPtrArray& firstCurves,
             const GcGeIntArray& firstTags, const GcGeCurve2dPtrArray& secondCurves,
             const GcGeIntArray& secondTags, const GcGeVector2d& direction,
             const GcGePoint2d levelPoints[3], levelHit& firstHit, levelHit& secondHit) {
  const GcGeLine2d line(levelPoints[pass.levelPoint], direction);
  // S0, S1: the primary edges of the first and second outline; S2, S3:
  // their secondary edges, taken only when the primary ones miss.
  edgeSet sets[4];
  sets[0].fill(firstCurves, firstTags, pass.primary);
  sets[1].fill(secondCurves, secondTags, pass.primary);
  sets[2].fill(firstCurves, firstTags, pass.secondary);
  sets[3].fill(secondCurves, secondTags, pass.secondary);
  auto considered = [&](int i) {
    return i < 2 || !sets[i - 2].found();
  };

  for (int i = 0; i < 4; ++i)
    if (considered(i))
      sets[i].meetDirectly(line, i < 2 ? levelHit::kOnPrimary : levelHit::kOnSecondary);
  for (int i = 0; i < 4; ++i)
    if (considered(i) && !sets[i].found())
      sets[i].meetExtended(line,
                           i < 2 ? levelHit::kPrimaryExtension : levelHit::kSecondaryExtension);
  if ((!sets[0].found() && !sets[2].found()) || (!sets[1].found() && !sets[3].found()))
    return false;

  // On each outline the face or side facing the other one.
  auto chosen = [&](int outline) -> const levelHit& {
    return sets[outline].found() ? sets[outline].hit : sets[outline + 2].hit;
  };
  for (int i = 0; i < 4; ++i)
    if (sets[i].found())
      sets[i].refine(line, chosen(i % 2 == 0 ? 1 : 0).point);
  firstHit = chosen(0);
  secondHit = chosen(1);
  return true;
}

// Cuts the gap between the two hits into the outline's first edge of the
// tag that holds both, when both met the edge itself.
void cutGap(GcGeCurve2dPtrArray& curves, GcGeIntArray& tags, int tag, const levelHit& earlier,
            const levelHit& later) {
  if (earlier.status != levelHit::kOnPrimary || later.status != levelHit::kOnPrimary)
    return;
  const GcGePoint2d& x = earlier.point;
  const GcGePoint2d& y = later.point;
  for (int i = 0; i < curves.length(); ++i) {
    GcGePoint2d s, e;
    if (tags[i] != tag || !curves[i]->isOn(x) || !curves[i]->isOn(y) ||
        !hasBothEnds(*curves[i], s, e))
      continue;
    // The piece from the start to the nearer hit and from the farther one
    // to the end.
    const bool xFirst = s.distanceTo(y) > s.distanceTo(x);
    const GcGePoint2d& nearer = xFirst ? x : y;
    const GcGePoint2d& farther = xFirst ? y : x;
    delete curves[i];
    curves.removeAt(i);
    tags.removeAt(i);
    if (!s.isEqualTo(nearer)) {
      curves.append(new GcGeLineSeg2d(s, nearer));
      tags.append(tag);
    }
    if (!farther.isEqualTo(e)) {
      curves.append(new GcGeLineSeg2d(farther, e));
      tags.append(tag);
    }
    return;
  }
}

void queueCurves(const GcGeCurve2dPtrArray& curves, const entProps& props, const Export2D* table) {
  if (!table || !table->alt_entmake_bin)
    return;
  for (const GcGeCurve2d* curve : curves)
    if (resbuf_16* chain = entBuilder2D::curve(props, *curve)) {
      export2d::alt_entmake_bin(table, chain);
      rbFree(chain);
    }
}

}  // namespace

bool stripFoundationItem::keyPoints(const GcGeVector2d& direction,
                                    foundationKeyPoints& out) const {
  // A direction of no length (two foundations at one point) has no front
  // or rear: the section would collapse.
  if (kind != kItemFoundation || direction.isZeroLength())
    return false;
  const GcGeVector2d n = direction.normal();
  const GcGeVector2d y(0.0, 1.0);
  const double* v = values;
  GcGePoint2d* k = out.k;
  const GcGePoint2d wallFoot = profilePoint - n * v[kValueH] + y * (v[kValueA] - v[kValueC]);
  const GcGePoint2d bodyBottom = profilePoint + y * (v[kValueA] - v[kValueB]);
  k[1] = wallFoot - n * (v[kValueE] / 2.0);
  k[2] = wallFoot + n * (v[kValueE] / 2.0);
  k[0] = k[1] + y * v[kValueF];
  k[3] = k[2] + y * v[kValueF];
  k[5] = bodyBottom - n * (v[kValueG] / 2.0);
  k[6] = bodyBottom + n * (v[kValueG] / 2.0);
  k[4] = k[5] + y * (v[kValueB] - v[kValueC]);
  k[7] = k[6] + y * (v[kValueB] - v[kValueC]);
  k[8] = k[2] + y * v[kValueC];
  k[9] = k[7] - y * v[kValueD];
  return true;
}

bool stripFoundationItem::outline(const GcGeVector2d& direction, GcGeCurve2dPtrArray& curves,
                                  GcGeIntArray& tags) const {
  foundationKeyPoints points;
  if (!keyPoints(direction, points))
    return false;
  const GcGePoint2d* k = points.k;
  const struct {
    int from, to, tag;
  } edges[] = {{1, 0, kTagWall}, {2, 3, kTagWall}, {1, 2, kTagEdge}, {5, 6, kTagEdge},
               {4, 7, kTagEdge}, {4, 5, kTagSide}, {7, 6, kTagSide}};
  for (const auto& edge : edges) {
    curves.append(new GcGeLineSeg2d(k[edge.from], k[edge.to]));
    tags.append(edge.tag);
  }
  return true;
}

bool joinFoundations(GcGeCurve2dPtrArray& firstCurves, GcGeIntArray& firstTags,
                     GcGeCurve2dPtrArray& secondCurves, GcGeIntArray& secondTags,
                     GcGeCurve2dPtrArray& lines, const GcGeVector2d& direction,
                     const GcGePoint2d levelPoints[3]) {
  levelHit first[4], second[4];
  for (int p = 0; p < 4; ++p)
    if (!runPass(kPasses[p], firstCurves, firstTags, secondCurves, secondTags, direction,
                 levelPoints, first[p], second[p]))
      return false;
  for (int p = 0; p < 4; ++p)
    lines.append(new GcGeLineSeg2d(first[p].point, second[p].point));
  cutGap(firstCurves, firstTags, kTagWall, first[0], first[1]);
  cutGap(secondCurves, secondTags, kTagWall, second[0], second[1]);
  cutGap(firstCurves, firstTags, kTagSide, first[2], first[3]);
  cutGap(secondCurves, secondTags, kTagSide, second[2], second[3]);
  return true;
}

void cutByParts(const stripFoundationItemArray& items, GcGeCurve2dPtrArray& lines, int first,
                int last) {
  first = std::max(first, 0);
  last = std::min(last, items.length() - 1);
  for (int index = first; index <= last; ++index) {
    const GcGeCurve2dPtrArray& part = items[index]->partCurves;
    if (part.isEmpty())
      continue;
    GcGeCurve2dPtrArray kept(0, 8);
    for (const GcGeCurve2d* line : lines) {
      GcGePoint2d s, e;
      if (!hasBothEnds(*line, s, e)) {
        kept.append(line->copy());
        continue;
      }
      const GcGeLine2d carrier(s, e);
      std::vector<double> crossings;
      for (const GcGeCurve2d* curve : part) {
        GcGeCurveCurveInt2d meeting(carrier, *curve);
        for (int i = 0; i < meeting.numIntPoints(); ++i)
          crossings.push_back(carrier.paramOf(meeting.intPoint(i)));
      }
      if (crossings.empty()) {
        kept.append(line->copy());
        continue;
      }
      // The carrier runs from s (0) to e (1): p is the first crossing on
      // the way from s, q the last.
      const auto [lowest, highest] = std::minmax_element(crossings.begin(), crossings.end());
      const GcGePoint2d p = carrier.evalPoint(*lowest);
      const GcGePoint2d q = carrier.evalPoint(*highest);
      const bool pOn = line->isOn(p), qOn = line->isOn(q);
      if (pOn && !s.isEqualTo(p))
        kept.append(new GcGeLineSeg2d(s, p));
      if (qOn && !q.isEqualTo(e))
        kept.append(new GcGeLineSeg2d(q, e));
      if (!pOn && !qOn)
        kept.append(line->copy());
    }
    deleteCurves(lines);
    lines = kept;
  }
}

bool foundationNeighbours(const stripFoundationItemArray& items, int index, int& previous,
                          int& next, GcGeVector2d& direction) {
  previous = next = -1;
  for (int i = index - 1; i >= 0 && previous < 0; --i)
    if (items[i]->kind == kItemFoundation)
      previous = i;
  for (int i = index + 1; i < items.length() && next < 0; ++i)
    if (items[i]->kind == kItemFoundation)
      next = i;
  const GcGePoint2d& at = items[index]->profilePoint;
  if (next >= 0)
    direction = items[next]->profilePoint - at;
  else if (previous >= 0)
    direction = at - items[previous]->profilePoint;
  else
    return false;
  return true;
}

bool drawFoundation(const stripFoundationItemArray& items, int index, const Export2D* table) {
  int previous = -1, next = -1;
  GcGeVector2d direction;
  if (!foundationNeighbours(items, index, previous, next, direction))
    return false;
  const stripFoundationItem& item = *items[index];
  ownedOutline own;
  if (!item.outline(direction, own.segments.curves, own.tags))
    return false;
  foundationKeyPoints ownPoints;
  item.keyPoints(direction, ownPoints);

  ownedOutline following;
  if (next >= 0)
    items[next]->outline(direction, following.segments.curves, following.tags);
  if (previous >= 0) {
    // The level lines to the previous foundation were drawn with it; only
    // the gaps they cut into this outline stay.
    const stripFoundationItem& before = *items[previous];
    ownedOutline preceding;
    foundationKeyPoints points;
    if (before.outline(direction, preceding.segments.curves, preceding.tags) &&
        before.keyPoints(direction, points)) {
      const GcGePoint2d levels[3] = {points.k[8], points.k[1], points.k[9]};
      ownedCurves dropped;
      joinFoundations(preceding.segments.curves, preceding.tags, own.segments.curves, own.tags,
                      dropped.curves, direction, levels);
    }
  }
  ownedCurves lines;
  if (next >= 0) {
    const GcGePoint2d levels[3] = {ownPoints.k[8], ownPoints.k[1], ownPoints.k[9]};
    joinFoundations(following.segments.curves, following.tags, own.segments.curves, own.tags,
                    lines.curves, direction, levels);
  }
  cutByParts(items, lines.curves, index, next >= 0 ? next : items.length() - 1);

  CString layer;
  layer.LoadString(kFoundationLayerString);
  entProps props;
  props.layer = layer.GetString();
  queueCurves(lines.curves, props, table);
  queueCurves(own.segments.curves, props, table);
  return true;
}
