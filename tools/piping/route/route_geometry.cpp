// Dimension texts, corner joins, the node table and the branch numbering
// of a pipe route.
#include "piping/route/route_geometry.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCurveCurveInt2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeRay2d.h"
#include "piping/route/route_piece.h"
#include "shared/geometry/point_hash.h"

namespace {

constexpr double kMillimetresPerInch = 25.4;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipBlanks(const char* p) {
  while (*p == ' ' || *p == '\t')
    ++p;
  return p;
}

// The inch reading from the first digit, blank or slash on.
double parseInches(const char* text) {
  const char* p = text;
  while (*p && !isDigit(*p) && *p != ' ' && *p != '\t' && *p != '/')
    ++p;
  if (!*p)
    return 0.0;
  char* after = nullptr;
  double first = std::strtod(p, &after);
  p = after;
  const char* q = skipBlanks(p);
  auto fraction = [](double numerator, const char* slash, double whole) {
    double denominator = std::strtod(slash + 1, nullptr);
    if (std::fabs(denominator) < 1e-9)
      return numerator * kMillimetresPerInch;
    return (whole + numerator / denominator) * kMillimetresPerInch;
  };
  if (q != p && isDigit(*q)) {
    double second = std::strtod(q, &after);
    const char* r = skipBlanks(after);
    if (*r == '/')
      return fraction(second, r, first);
    return first * kMillimetresPerInch;
  }
  if (*q == '/')
    return fraction(first, q, 0.0);
  return first * kMillimetresPerInch;
}

bool isLineOrArc(const GcGeCurve2d* c) {
  return c && (c->type() == GcGe::kLineSeg2d || c->type() == GcGe::kCircArc2d);
}

GcGePoint2d endPoint(const GcGeCurve2d& c, bool atStart) {
  GcGeInterval range;
  c.getInterval(range);
  return c.evalPoint(atStart ? range.lowerBound() : range.upperBound());
}

// The curve carried on beyond its chosen end: a segment's ray and an arc's
// full circle, each starting at the far end and running through the
// chosen end.
GcGeCurve2d* carrier(const GcGeCurve2d& c, bool atStart) {
  GcGePoint2d chosen = endPoint(c, atStart), far = endPoint(c, !atStart);
  if (c.type() == GcGe::kLineSeg2d)
    return new GcGeRay2d(far, chosen);
  const auto& arc = static_cast<const GcGeCircArc2d&>(c);
  return new GcGeCircArc2d(arc.center(), arc.radius(), 0.0, 2.0 * 3.14159265358979323846,
                           far - arc.center(), arc.isClockWise() != atStart);
}

// The half of c cut at t that keeps the side of `bound`; null when the
// half is neither a line segment nor an arc.
GcGeCurve2d* keptHalf(const GcGeCurve2d& c, double t, bool keepUpper) {
  GcGeInterval range;
  c.getInterval(range);
  GcGeCurve2d* first = nullptr;
  GcGeCurve2d* second = nullptr;
  c.getSplitCurves(t, first, second);
  GcGeCurve2d* kept = nullptr;
  if (!first || !second) {
    delete first;
    delete second;
    kept = c.copy();
  } else {
    double bound = keepUpper ? range.upperBound() : range.lowerBound();
    GcGePoint2d probe = c.evalPoint(0.5 * (t + bound));
    if (first->distanceTo(probe) < second->distanceTo(probe)) {
      kept = first;
      delete second;
    } else {
      kept = second;
      delete first;
    }
  }
  if (!isLineOrArc(kept)) {
    delete kept;
    return nullptr;
  }
  return kept;
}

struct corner {
  std::unique_ptr<GcGeCurve2d> a, b;
  double lengthChange;
};

}  // namespace

double parseLength(const char* text) {
  if (!text || !*text)
    return 0.0;
  std::size_t n = std::strlen(text);
  if (text[n - 1] == '"')
    return parseInches(text);
  const char* p = text;
  while (*p && !isDigit(*p))
    ++p;
  if (!*p)
    return 0.0;
  return std::strtod(p, nullptr);
}

int joinCorner(GcGeCurve2d*& a, GcGeCurve2d*& b, bool aAtStart, bool bAtStart) {
  if (!isLineOrArc(a) || !isLineOrArc(b))
    return kRouteBadCurve;
  double before = a->length() + b->length();
  if (endPoint(*a, aAtStart).isEqualTo(endPoint(*b, bAtStart)))
    return kRouteOk;

  std::unique_ptr<corner> best;
  for (int pass = 0; pass < 2; ++pass) {
    std::unique_ptr<GcGeCurve2d> ca(pass ? carrier(*a, aAtStart) : a->copy());
    std::unique_ptr<GcGeCurve2d> cb(pass ? carrier(*b, bAtStart) : b->copy());
    // Pass 0 keeps the side of the far end as the curve runs; the carriers
    // start at the far end.
    bool upperA = pass == 0 && aAtStart, upperB = pass == 0 && bAtStart;
    GcGeCurveCurveInt2d meeting(*ca, *cb);
    for (int i = 0; i < meeting.numIntPoints(); ++i) {
      double ta = 0.0, tb = 0.0;
      meeting.getIntParams(i, ta, tb);
      std::unique_ptr<GcGeCurve2d> ha(keptHalf(*ca, ta, upperA));
      std::unique_ptr<GcGeCurve2d> hb(keptHalf(*cb, tb, upperB));
      if (!ha || !hb)
        continue;
      if (pass == 1 && aAtStart)
        ha->reverseParam();
      if (pass == 1 && bAtStart)
        hb->reverseParam();
      double change = std::fabs(ha->length() + hb->length() - before);
      if (!best || change < best->lengthChange)
        best.reset(new corner{std::move(ha), std::move(hb), change});
    }
  }
  if (!best)
    return kRouteNoSolution;
  delete a;
  delete b;
  a = best->a.release();
  b = best->b.release();
  return kRouteOk;
}

int joinCornerKeep(GcGeCurve2d*& a, const GcGeCurve2d* b, bool aAtStart, bool bAtStart) {
  if (!a || !b)
    return kRouteBadCurve;
  GcGeCurve2d* joinedB = b->copy();
  GcGeCurve2d* backup = a->copy();
  int status = joinCorner(a, joinedB, aAtStart, bAtStart);
  if (status == kRouteOk && b->isOn(endPoint(*joinedB, true)) &&
      b->isOn(endPoint(*joinedB, false))) {
    delete backup;
    delete joinedB;
    return kRouteOk;
  }
  delete joinedB;
  delete a;
  a = backup;
  return status == kRouteOk ? kRouteNoSolution : status;
}

// --- The node table ----------------------------------------------------------

int pipeDrawData::node::endOf(const GcGeCurve2d* curve) const {
  for (int i = 0; i < curves.length(); ++i)
    if (curves[i] == curve)
      return ends[i];
  return -1;
}

void pipeDrawData::node::removeCurve(const GcGeCurve2d* curve) {
  for (int i = 0; i < curves.length(); ++i)
    if (curves[i] == curve) {
      curves.removeAt(i);
      ends.removeAt(i);
      return;
    }
}

int buildNodes(const GcGeCurve2dPtrArray& curves, routeNodeTable& nodes) {
  // The nodes already in the table are found through a hash of their
  // points; of several within the tolerance the first in the table wins.
  geo::PointHash hash(GcGeContext::gTol.equalPoint());
  hash.reserve(std::size_t(nodes.length() + 2 * curves.length()));
  for (int i = 0; i < nodes.length(); ++i)
    hash.insert(nodes[i].point, i);
  auto add = [&](GcGeCurve2d* curve, const GcGePoint2d& point, int end) {
    int found = -1;
    hash.forEachNear(point, [&](int i) {
      if ((found < 0 || i < found) && nodes[i].point.isEqualTo(point))
        found = i;
    });
    if (found >= 0) {
      nodes[found].curves.append(curve);
      nodes[found].ends.append(end);
      return;
    }
    pipeDrawData::node n;
    n.point = point;
    n.curves.append(curve);
    n.ends.append(end);
    hash.insert(point, nodes.length());
    nodes.append(n);
  };
  for (GcGeCurve2d* curve : curves) {
    if (!curve)
      continue;
    GcGePoint2d p;
    if (curve->hasStartPoint(p))
      add(curve, p, 0);
    if (curve->hasEndPoint(p))
      add(curve, p, 1);
  }

  GcGeTol parallel(GcGeContext::gTol.equalPoint(), GcGeContext::gTol.equalVector() * 1000.0);
  for (int ni = 0; ni < nodes.length(); ++ni) {
    pipeDrawData::node& n = nodes[ni];
    std::vector<GcGeVector2d> dirs;
    for (int i = 0; i < n.curves.length(); ++i) {
      GcGeInterval range;
      n.curves[i]->getInterval(range);
      GcGeVector2d d =
          n.curves[i]->evalDeriv(n.ends[i] ? range.upperBound() : range.lowerBound(), 1);
      dirs.push_back(d.length() > 0.0 ? d.normal() : GcGeVector2d::kXAxis);
    }
    auto swapEntries = [&](int x, int y) {
      std::swap(n.curves[x], n.curves[y]);
      std::swap(n.ends[x], n.ends[y]);
      std::swap(dirs[std::size_t(x)], dirs[std::size_t(y)]);
    };
    int count = n.curves.length();
    for (int k = 0, j = 0; k < count;) {
      int partner = -1;
      for (int i = k + 1; i < count; ++i)
        if (dirs[std::size_t(i)].isParallelTo(dirs[std::size_t(k)], parallel)) {
          partner = i;
          break;
        }
      if (partner < 0) {
        ++k;
        continue;
      }
      swapEntries(k, j);
      swapEntries(partner, j + 1);
      j += 2;
      k += 2;
    }
  }
  return kRouteOk;
}

void nodesOfCurve(const GcGeCurve2d* curve, const routeNodeTable& nodes, GcGeIntArray& out) {
  for (int i = 0; i < nodes.length(); ++i)
    if (nodes[i].endOf(curve) >= 0)
      out.append(i);
}

void removeCurveFromNodes(const GcGeCurve2d* curve, routeNodeTable& nodes) {
  for (int i = 0; i < nodes.length();) {
    if (nodes[i].endOf(curve) < 0) {
      ++i;
      continue;
    }
    if (nodes[i].curves.length() < 2) {
      nodes.removeAt(i);
      continue;
    }
    nodes[i].removeCurve(curve);
    ++i;
  }
}

// --- Branch numbering --------------------------------------------------------

namespace {

double weightOf(const branchTree::weights& w, std::int32_t key) {
  return key >= 0 && std::size_t(key) < w.size() ? w[std::size_t(key)] : 0.0;
}

}  // namespace

void branchTree::resetNumbers() {
  number = 0;
  for (branchTree& child : children)
    child.resetNumbers();
}

void branchTree::heaviestPath(std::vector<std::int32_t>& path, const weights& w) const {
  path.clear();
  if (number != 0)
    return;
  std::vector<std::int32_t> best, candidate;
  for (const branchTree& child : children) {
    child.heaviestPath(candidate, w);
    if (candidate.size() > best.size() ||
        (!candidate.empty() && candidate.size() == best.size() &&
         weightOf(w, candidate.back()) > weightOf(w, best.back())))
      best = candidate;
  }
  path.push_back(key);
  path.insert(path.end(), best.begin(), best.end());
}

bool branchTree::setNumber(std::int32_t nodeKey, std::int32_t n, std::int32_t* counter,
                           const weights& w) {
  if (key == nodeKey) {
    number = n;
    numberTree(counter, w);
    return true;
  }
  for (branchTree& child : children)
    if (child.setNumber(nodeKey, n, counter, w))
      return true;
  return false;
}

void branchTree::numberTree(std::int32_t* counter, const weights& w) {
  if (number == 0) {
    std::int32_t next = *counter + 1;
    std::vector<std::int32_t> path;
    heaviestPath(path, w);
    for (auto k = path.rbegin(); k != path.rend(); ++k)
      setNumber(*k, *counter, &next, w);
    number = *counter;
    *counter = next;
  }
  for (branchTree& child : children)
    child.numberTree(counter, w);
}

void branchTree::numberAll(const weights& w) {
  std::int32_t counter = 2;
  number = 0;
  for (branchTree& child : children)
    child.resetNumbers();
  std::vector<std::int32_t> path;
  heaviestPath(path, w);
  for (auto k = path.rbegin(); k != path.rend(); ++k)
    setNumber(*k, 1, &counter, w);
  numberTree(&counter, w);
}

void branchTree::letterBranches(pipeDrawData::pieceList& pieces, std::int32_t side) const {
  if (number != 0 && key >= 0 && key < pieces.length() && pieces[key]) {
    pieces[key]->branchDesc = branchLetters(number);
    pieces[key]->flowSide = side;
  }
  for (const branchTree& child : children)
    child.letterBranches(pieces, side);
}

CString branchLetters(std::int32_t number) {
  char text[3] = {};
  if (number <= 26) {
    text[0] = char(64 + number);
  } else {
    text[0] = char(64 + (number - 1) / 26);
    text[1] = char(65 + (number - 1) % 26);
  }
  return CString(text);
}
