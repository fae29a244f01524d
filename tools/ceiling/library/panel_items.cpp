#include "ceiling/library/panel_items.h"

#include <cmath>
#include <cstring>

#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeTol.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_props.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/curve_array.h"
#include "shared/items/item_registry.h"
#include "shared/rb/rb_chain.h"

namespace {

constexpr int kText = dbValue::typeText;
constexpr int kInt = dbValue::typeInt;
constexpr int kReal = dbValue::typeReal;
constexpr int kBounded = dbValue::typeRealRange;
constexpr int kBinary = dbValue::typeBinary;
constexpr double kMax = kLibMaxDimension;

constexpr int kPanelName = 264;
constexpr int kTypeName = 231;
constexpr int kWeightPerPieceCaption = 187;
constexpr int kWeightPerMetreCaption = 297;
// Properties of a panel record of version 1.
constexpr int kVersion1Count = 14;

constexpr double kDefaultDimension = 100;

// Closed within these.
constexpr double kClosedPoint = 1e-5;
constexpr double kClosedVector = 1e-7;

// The bounds of the length range follow each other (realBounds).
constexpr libPropSpec kPanelProps[] = {
    {libProp::version, kInt, 0, 0, 0},
    {libProp::name, kText, 0, 0, 183},
    {libProp::typeName, kText, 0, 0, 182},
    {libProp::mark, kText, 0, 0, 270},
    {libProp::width, kBounded, 0.001, kMax, 184},
    {libProp::length, kBounded, 0, kMax, 185},
    {libProp::thickness, kBounded, 0.001, kMax, 298},
    {libProp::weight, kBounded, 0.001, kMax, kWeightPerPieceCaption},
    {libProp::area, kReal, 0, 0, 278},
    {libProp::shape, kBinary, 0, 0, 0},
    {libProp::minX, kReal, 0, 0, 0},
    {libProp::minY, kReal, 0, 0, 0},
    {libProp::maxX, kReal, 0, 0, 0},
    {libProp::maxY, kReal, 0, 0, 0},
    {libProp::minLength, kBounded, 0, 0, 316},
    {libProp::maxLength, kBounded, 0, kMax, 317},
};

constexpr libPropSpec kPanelTypeProps[] = {
    {libProp::version, kInt, 0, 0, 0},
    {libProp::name, kText, 0, 0, 182},
};

bool isClass(const dbItem* item, const char* className) {
  return item && std::strcmp(item->typeName(), className) == 0;
}

}  // namespace

// ---- panelsItem -------------------------------------------------------------

panelsItem::panelsItem() : ceilingLibElement(kVersion, kPanelName) {
  for (libProp prop : {libProp::width, libProp::length, libProp::thickness, libProp::weight})
    setRealValue(prop, kDefaultDimension);
}

panelsItem::~panelsItem() {
  deleteContours();
}

bool panelsItem::registerClass() {
  return registerItemClass(className, &create);
}

std::span<const libPropSpec> panelsItem::properties() const {
  return kPanelProps;
}

int panelsItem::countedProperties() const {
  return version() == 1 ? kVersion1Count : static_cast<int>(std::size(kPanelProps));
}

const char* panelsItem::groupTypeName() const {
  return panelsTypeItem::className;
}

int panelsItem::propertyCaption(int index) const {
  const libPropSpec* spec = specAt(index);
  if (spec && spec->prop == libProp::weight)
    return length() == 0 ? kWeightPerMetreCaption : kWeightPerPieceCaption;
  return ceilingLibElement::propertyCaption(index);
}

bool panelsItem::acceptsReal(libProp prop, double value) const {
  if (prop == libProp::minLength)
    return value <= maxLength();
  if (prop == libProp::maxLength)
    return value >= minLength();
  return true;
}

void panelsItem::realBounds(libProp prop, double& minimum, double& maximum) const {
  if (prop == libProp::minLength)
    maximum = maxLength();
  else if (prop == libProp::maxLength)
    minimum = minLength();
}

bool panelsItem::acceptsSibling(const dbItem* candidate) const {
  if (!isClass(candidate, className))
    return false;
  const auto* other = dynamic_cast<const panelsItem*>(candidate);
  if (!other)
    return false;
  const dbItem* grandparent = parent() ? parent()->parent() : nullptr;
  if (isClass(grandparent, panelsAcRootItem::className))
    return !sameName(mark(), other->mark());
  if (sameName(name(), other->name()))
    return false;
  if (length() == 0)
    return other->length() == 0;
  return other->length() != 0 && other->width() == width();
}

dbItem* panelsItem::newCopy() const {
  auto* copy = static_cast<panelsItem*>(copyLibItem<panelsItem>(*this));
  if (copy)
    copy->rebuildContours();
  return copy;
}

void panelsItem::effectiveShape(shapeBlock& out) const {
  out = shape();
}

void panelsItem::effectiveExtents(GcGePoint2d& minimum, GcGePoint2d& maximum) const {
  if (!shape().empty()) {
    getExtents(minimum, maximum);
  } else {
    minimum.set(0, 0);
    maximum.set(width(), length());
  }
}

void panelsItem::deleteContours() {
  deleteCurves(contours_);
}

void panelsItem::setContours(const GcGeCurve2dPtrArray& curves) {
  deleteContours();
  copyCurves(curves, contours_);
  rebuildShape();
  GcGeBoundBlock2d box;
  if (curvesBoundBlock(contours_, box))
    setExtents(box.getMinPoint(), box.getMaxPoint());
  else
    setExtents(GcGePoint2d(0, 0), GcGePoint2d(0, 0));
}

void panelsItem::rebuildShape() {
  shapeBlock fresh = shapeBlock::newEmpty();
  entProps props;
  for (int i = 0; i < contours_.length(); ++i) {
    if (!contours_[i])
      continue;
    if (resbuf_16* chain = entBuilder2D::curve(props, *contours_[i])) {
      fresh.appendChain(chain);
      rbFree(chain);
    }
  }
  setShape(fresh);
}

void panelsItem::rebuildContours() {
  deleteContours();
  std::vector<T_rb_container> chains;
  shape().chains(chains);  // the chains before a damaged one count
  const GcGeTol closedTol(kClosedPoint, kClosedVector);
  for (const T_rb_container& chain : chains) {
    GcGeCurve2d* curve = nullptr;
    if (!chain.head() || !curveFromData(curve, chain.head()))
      continue;
    if (curve->isClosed(closedTol))
      contours_.append(curve);
    else
      delete curve;
  }
}

// ---- panelsTypeItem ---------------------------------------------------------

panelsTypeItem::panelsTypeItem() : ceilingLibItem(kVersion, kTypeName, false) {}

bool panelsTypeItem::registerClass() {
  return registerItemClass(className, &create);
}

std::span<const libPropSpec> panelsTypeItem::properties() const {
  return kPanelTypeProps;
}

bool panelsTypeItem::acceptsChild(const dbItem* candidate) const {
  return isClass(candidate, panelsItem::className);
}

bool panelsTypeItem::acceptsSibling(const dbItem* candidate) const {
  if (!isClass(candidate, className))
    return false;
  const auto* other = dynamic_cast<const panelsTypeItem*>(candidate);
  return other && !sameName(name(), other->name());
}

void panelsTypeItem::appendDistinctWidths(std::vector<double>& widths) const {
  for (const dbItem* child = firstChild(); child; child = child->next()) {
    if (!isClass(child, panelsItem::className))
      continue;
    const double width = static_cast<const panelsItem*>(child)->width();
    bool listed = false;
    for (double known : widths)
      listed = listed || std::abs(known - width) <= 1;
    if (!listed)
      widths.push_back(width);
  }
}

// ---- roots ------------------------------------------------------------------

bool panelsRootItem::registerClass() {
  return registerItemClass(className, &create);
}

bool panelsAcRootItem::registerClass() {
  return registerItemClass(className, &create);
}

void setResidentFlags(dbItem* groupOrRoot, bool resident) {
  if (!groupOrRoot)
    return;
  auto markGroup = [resident](dbItem* group) {
    for (dbItem* item = group->firstChild(); item; item = item->next())
      if (isClass(item, panelsItem::className))
        static_cast<panelsItem*>(item)->setResident(resident);
  };
  if (isClass(groupOrRoot, panelsTypeItem::className)) {
    markGroup(groupOrRoot);
    return;
  }
  for (dbItem* group = groupOrRoot->firstChild(); group; group = group->next())
    if (isClass(group, panelsTypeItem::className))
      markGroup(group);
}
