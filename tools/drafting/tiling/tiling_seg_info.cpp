#include "drafting/tiling/tiling_seg_info.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>

#include "platform/afx/afx.h"
#include "shared/items/db_value.h"
#include "shared/items/item_registry.h"

namespace {

// The class is known to the item registry from the module's load on.
[[maybe_unused]] const bool registered = tilingSegInfo::registerClass();

std::string resourceText(UINT id) {
  CString text;
  text.LoadString(id);
  return std::string(text.GetString());
}

std::string withoutUnderlineCodes(const char* text) {
  std::string result = text ? text : "";
  for (std::size_t at = result.find("%%U"); at != std::string::npos; at = result.find("%%U", at))
    result.erase(at, 3);
  return result;
}

template <class Segment, class Apply>
void forChain(Segment* segment, Apply apply) {
  for (Segment* s = segment->chainHead(); s; s = s->next)
    apply(*s);
}

}  // namespace

tilingSegInfo::tilingSegInfo() : label(makeLabel(bottom, top)) {}

tilingSegInfo::~tilingSegInfo() {
  delete curve;
  if (prev && prev->next == this)
    prev->next = nullptr;
  if (next && next->prev == this)
    next->prev = nullptr;
}

bool tilingSegInfo::registerClass() {
  return registerItemClass(className, []() -> dbItem* { return new tilingSegInfo; });
}

int tilingSegInfo::propertyCount() const { return 4; }

bool tilingSegInfo::getProperty(int index, dbValue& value) const {
  switch (index) {
    case kPropNumber:
      value.setInt(number, dbValue::typeInt);
      return true;
    case kPropTop:
      value.setInt(top, dbValue::typeInt);
      return true;
    case kPropBottom:
      value.setInt(bottom, dbValue::typeInt);
      return true;
    case kPropLabelMode:
      value.setInt(labelMode(), dbValue::typeIntRange);
      value.setIntRange(kTilingNoLabel, kTilingLeaderLabel);
      return true;
    case kPropEndClosing:
      value.setInt(endClosing, dbValue::typeIntRange);
      value.setIntRange(INT_MIN, INT_MAX);
      return true;
    default:
      return false;
  }
}

bool tilingSegInfo::setProperty(int index, const dbValue& value) {
  int v = 0;
  if (index == kPropNumber || !value.getInt(&v))
    return false;
  // Heights are kept in 16-bit XData groups: larger ones would come back
  // wrong.
  if ((index == kPropTop || index == kPropBottom) && (v < 0 || v > kMaxHeight))
    return false;
  switch (index) {
    case kPropTop:
      top = v;
      setRange(bottom, top);
      return true;
    case kPropBottom:
      bottom = v;
      setRange(bottom, top);
      return true;
    case kPropLabelMode:
      return setLabelMode(v);
    case kPropEndClosing:
      if (!hasFreeEnd())
        return false;
      endClosing = v;
      return true;
    default:
      return false;
  }
}

bool tilingSegInfo::valueCaption(int index, int value, std::string* caption) const {
  UINT id = 0;
  if (index == kPropLabelMode && value >= kTilingNoLabel && value <= kTilingLeaderLabel) {
    id = 431 + value;
  } else if (index == kPropEndClosing && value == 0) {
    if (!hasFreeEnd()) {
      if (caption)
        caption->clear();
      return true;
    }
    id = 462;
  } else if (index == kPropEndClosing && value == 1 && hasFreeEnd()) {
    id = 461;
  } else {
    return false;
  }
  if (caption)
    *caption = resourceText(id);
  return true;
}

dbItem* tilingSegInfo::newCopy() const {
  auto* copy = new tilingSegInfo;
  copy->number = number;
  copy->bottom = bottom;
  copy->top = top;
  copy->labelOn = labelOn;
  copy->leader = leader;
  return copy;
}

const char* tilingSegInfo::typeName() const { return className; }

std::string tilingSegInfo::makeLabel(int bottom, int top) {
  char text[64];
  if (bottom == 0)
    std::snprintf(text, sizeof text, "(%i)", top);
  else
    std::snprintf(text, sizeof text, "(%i)(%i)", top - bottom, bottom);
  return text;
}

void tilingSegInfo::setRange(int a, int b) {
  bottom = std::min(a, b);
  top = std::max(a, b);
  label = makeLabel();
}

int tilingSegInfo::labelMode() const {
  if (!labelOn)
    return kTilingNoLabel;
  return leader ? kTilingLeaderLabel : kTilingLabel;
}

bool tilingSegInfo::setLabelMode(int mode) {
  if (mode < kTilingNoLabel || mode > kTilingLeaderLabel)
    return false;
  labelOn = mode != kTilingNoLabel;
  leader = mode == kTilingLeaderLabel;
  return true;
}

tilingSegInfo* tilingSegInfo::chainHead() {
  tilingSegInfo* s = this;
  while (s->prev)
    s = s->prev;
  return s;
}

tilingSegInfo* tilingSegInfo::chainTail() {
  tilingSegInfo* s = this;
  while (s->next)
    s = s->next;
  return s;
}

const tilingSegInfo* tilingSegInfo::chainHead() const {
  return const_cast<tilingSegInfo*>(this)->chainHead();
}

const tilingSegInfo* tilingSegInfo::chainTail() const {
  return const_cast<tilingSegInfo*>(this)->chainTail();
}

void tilingSegInfo::setChainOffset(double value) {
  forChain(this, [&](tilingSegInfo& s) { s.offset = value; });
}

void tilingSegInfo::setChainTypeName(const char* name) {
  std::string text = name ? name : "";
  forChain(this, [&](tilingSegInfo& s) { s.tilingTypeName = text; });
}

void tilingSegInfo::setChainTypeId(int id) {
  forChain(this, [&](tilingSegInfo& s) { s.typeId = id; });
}

void tilingSegInfo::setChainRoom(const char* id) {
  std::string text = withoutUnderlineCodes(id);
  forChain(this, [&](tilingSegInfo& s) { s.roomId = text; });
}

bool tilingSegInfo::chainContains(const tilingSegInfo* segment) const {
  for (const tilingSegInfo* s = chainHead(); s; s = s->next)
    if (s == segment)
      return true;
  return false;
}

void tilingSegInfo::reverseChain() {
  tilingSegInfo* s = chainHead();
  while (s) {
    tilingSegInfo* following = s->next;
    if (s->curve)
      s->curve->reverseParam();
    std::swap(s->startPoint, s->endPoint);
    std::swap(s->prev, s->next);
    s = following;
  }
}

void tilingSegInfo::deleteSegments(tilingSegArray& segments) {
  for (tilingSegInfo* s : segments)
    if (s)
      s->unlink(true);
  segments.removeAll();
}
