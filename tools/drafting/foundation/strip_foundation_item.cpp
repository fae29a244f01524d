#include "drafting/foundation/strip_foundation_item.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "base/number_text.h"
#include "gcge/GcGeInterval.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGeRay2d.h"
#include "piping/partdb/kvz_xdata.h"
#include "piping/partdb/part_insert.h"
#include "shared/geometry/curve_array.h"
#include "shared/rb/rb_chain.h"

namespace {

constexpr int kRead = 0;
constexpr int kRejected = 1;

// The number at the start of the text (after white space), in the C
// locale's form whatever the thread's locale; what follows it is ignored.
// False when no number can be read there or it is not finite.
bool readLeadingReal(const char* text, double& value) {
  while (*text && std::isspace(static_cast<unsigned char>(*text)))
    ++text;
  double read = 0.0;
  vl::number_read result = vl::readReal(std::string_view(text), &read);
  if (result != vl::number_read::ok && result != vl::number_read::trailing_text)
    return false;
  if (!std::isfinite(read))
    return false;
  value = read;
  return true;
}

// The fraction of the span's parameter length at which the point lies.
double spanFraction(const GcGeLineSeg2d& span, const GcGePoint2d& point) {
  GcGeInterval range(1e-12);
  span.getInterval(range);
  return (span.paramOf(point) - range.lowerBound()) / range.length();
}

GcGePoint2d pointAtFraction(const GcGeLineSeg2d& span, double fraction) {
  GcGeInterval range(1e-12);
  span.getInterval(range);
  return span.evalPoint(range.lowerBound() + fraction * range.length());
}

// 0 before the segment's start, 1 on its span, 2 after its end.
int placeGroup(const stripFoundationItem& item) {
  if (!item.beyondEnd)
    return 1;
  return item.position <= 0.0 ? 0 : 2;
}

}  // namespace

void stripFoundationItem::clear() {
  deleteCurves(partCurves);
  entity.release();
}

int stripFoundationItem::readFromEntity(const resbuf_16* chain, int unitsPerMetre,
                                        const Export2D* table) {
  const char* itemId = nullptr;
  int type = 0;
  if (!isKvzInsert(chain, kFoundationProfession, 0, &itemId, &type, false) || !itemId)
    return kRejected;

  if (type == kProfilePassPartType) {
    partInsert part;
    if (part.loadFromEntity(chain, table) != kPartOk)
      return kRejected;
    const partConnection* connection = part.findConnection('S');
    if (!connection)
      return kRejected;
    GcGeMatrix2d placement;
    part.getTransform(placement);
    planPoint = connection->getPoint();
    planPoint.transformBy(placement);
    planDirection = connection->getDirection();
    planDirection.transformBy(placement);
    if (!entity.assign(chain))
      return kRejected;
    kind = kItemInnerPart;
    return kRead;
  }

  if (std::strcmp(itemId, kStripFoundationId) != 0)
    return kRejected;
  const resbuf_16* pairs = findKvzData(chain);
  double read[kFoundationValueCount];
  for (int i = 0; i < kFoundationValueCount; ++i) {
    const char* text = getDataValueNoCase(kFoundationValueKeys[i], pairs);
    if (!text || !readLeadingReal(text, read[i]))
      return kRejected;
  }
  const resbuf_16* insertion = rbAssoc(chain, 10);
  if (!insertion)
    return kRejected;
  for (int i = 0; i < kFoundationValueCount; ++i)
    values[i] = read[i] * unitsPerMetre;
  planPoint = rbToPoint2d(insertion);
  if (!entity.assign(chain))
    return kRejected;
  kind = kItemFoundation;
  return kRead;
}

bool stripFoundationItem::projectToProfile(const profileSegmentArray& segments, double maxBeyond,
                                           double maxOffset) {
  if (kind != kItemFoundation && kind != kItemInnerPart)
    return false;
  double best = std::numeric_limits<double>::max();
  int bestIndex = -1;
  const int last = segments.length() - 1;
  for (int s = 0; s <= last; ++s) {
    const profileSegment& segment = segments[s];
    GcGeLineSeg2d span(segment.planStart, segment.planEnd);
    GcGePoint2d nearest = span.closestPointTo(planPoint);
    double offset = planPoint.distanceTo(nearest);

    // Beyond the route's ends: before the first segment's start, after the
    // last one's end (with one segment only before its start).
    if (s == 0 || s == last) {
      GcGeRay2d extension = s == 0 ? GcGeRay2d(segment.planEnd, segment.planStart)
                                   : GcGeRay2d(segment.planStart, segment.planEnd);
      GcGePoint2d onRay = extension.closestPointTo(planPoint);
      GcGePoint2d onSpan = span.closestPointTo(onRay);
      if (!onRay.isEqualTo(onSpan)) {
        double beyond = onRay.distanceTo(onSpan);
        double aside = planPoint.distanceTo(onRay);
        if (aside < maxOffset && beyond < maxBeyond && aside < best) {
          best = aside;
          bestIndex = s;
          position = s == 0 ? -beyond : beyond;
          beyondEnd = 1;
        }
      }
    }

    if (offset < maxOffset && offset < best) {
      position = segment.planStart.isEqualTo(segment.planEnd) ? 0.5 : spanFraction(span, nearest);
      best = offset;
      bestIndex = s;
      beyondEnd = 0;
    }
  }
  if (bestIndex < 0)
    return false;

  segmentIndex = bestIndex;
  const profileSegment& segment = segments[bestIndex];
  if (!beyondEnd) {
    if (segment.cutStart.isEqualTo(segment.cutEnd))
      profilePoint = segment.cutStart;
    else
      profilePoint = pointAtFraction(GcGeLineSeg2d(segment.cutStart, segment.cutEnd), position);
  } else {
    // The extension runs horizontally in the profile (along the span when
    // the span is vertical).
    GcGePoint2d from(segment.cutStart.x, segment.cutEnd.y);
    if (from.isEqualTo(segment.cutEnd))
      from = segment.cutStart;
    if (from.isEqualTo(segment.cutEnd)) {
      profilePoint = segment.cutStart;
    } else {
      const GcGePoint2d& base = position < 0.0 ? segment.cutStart : segment.cutEnd;
      profilePoint = base + (segment.cutEnd - from).normal() * position;
    }
  }
  cutDirection = segment.cutEnd - segment.cutStart;
  return true;
}

int stripFoundationItem::compare(const stripFoundationItem& other) const {
  if (segmentIndex != other.segmentIndex)
    return segmentIndex < other.segmentIndex ? -1 : 1;
  int group = placeGroup(*this), otherGroup = placeGroup(other);
  if (group != otherGroup)
    return group < otherGroup ? -1 : 1;
  if (position != other.position)
    return position < other.position ? -1 : 1;
  return 0;
}

void deleteFoundationItems(stripFoundationItemArray& items) {
  for (stripFoundationItem* item : items)
    delete item;
  items.removeAll();
}

void alignToBaseLine(const GcGeLine2d& baseLine, stripFoundationItemArray& items) {
  const int count = items.length();
  int foundationsBefore = 0;
  int foundationsTotal = 0;
  for (const stripFoundationItem* item : items)
    if (item->kind == kItemFoundation)
      ++foundationsTotal;
  for (int i = 0; i < count; ++i) {
    stripFoundationItem& item = *items[i];
    if (item.kind == kItemFoundation) {
      item.profilePoint = baseLine.closestPointTo(item.profilePoint);
      ++foundationsBefore;
    } else if (item.kind == kItemInnerPart) {
      if (foundationsBefore > 0 && foundationsBefore < foundationsTotal)
        item.profilePoint = baseLine.closestPointTo(item.profilePoint);
      else
        item.kind = kItemOuterPart;
    }
  }
}
