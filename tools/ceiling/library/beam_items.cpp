#include "ceiling/library/beam_items.h"

#include <cstring>

#include "shared/items/item_registry.h"

namespace {

constexpr int kText = dbValue::typeText;
constexpr int kInt = dbValue::typeInt;
constexpr int kReal = dbValue::typeReal;
constexpr int kBounded = dbValue::typeRealRange;
constexpr int kBinary = dbValue::typeBinary;
constexpr double kMax = kLibMaxDimension;

// Default names of the elements.
constexpr int kSteelBeamName = 198;
constexpr int kPrefaBeamName = 199;
constexpr int kFillingName = 197;

constexpr double kDefaultDimension = 100;
constexpr double kDefaultBearingLength = 1;
constexpr double kDefaultBearingWidth = 20;

constexpr libPropSpec kSteelBeamProps[] = {
    {libProp::version, kInt, 0, 0, 0},
    {libProp::name, kText, 0, 0, 183},
    {libProp::width, kBounded, 0.001, kMax, 184},
    {libProp::height, kBounded, 0.001, kMax, 186},
    {libProp::weight, kBounded, 0.001, kMax, 297},
    {libProp::bearingLength, kBounded, 0, kMax, 188},
    {libProp::shape, kBinary, 0, 0, 0},
    {libProp::minX, kReal, 0, 0, 0},
    {libProp::minY, kReal, 0, 0, 0},
    {libProp::maxX, kReal, 0, 0, 0},
    {libProp::maxY, kReal, 0, 0, 0},
};

constexpr libPropSpec kPrefaBeamProps[] = {
    {libProp::version, kInt, 0, 0, 0},
    {libProp::name, kText, 0, 0, 183},
    {libProp::width, kBounded, 0.001, kMax, 184},
    {libProp::length, kBounded, 0.001, kMax, 185},
    {libProp::height, kBounded, 0.001, kMax, 186},
    {libProp::weight, kBounded, 0.001, kMax, 297},
    {libProp::bearingLength, kBounded, 0, kMax, 188},
    {libProp::shape, kBinary, 0, 0, 0},
    {libProp::minX, kReal, 0, 0, 0},
    {libProp::minY, kReal, 0, 0, 0},
    {libProp::maxX, kReal, 0, 0, 0},
    {libProp::maxY, kReal, 0, 0, 0},
};

// The bounds of width and bearing width follow each other (realBounds).
constexpr libPropSpec kFillingProps[] = {
    {libProp::version, kInt, 0, 0, 0},
    {libProp::name, kText, 0, 0, 183},
    {libProp::width, kBounded, 0, kMax, 184},
    {libProp::length, kBounded, 0.001, kMax, 185},
    {libProp::height, kBounded, 0.001, kMax, 186},
    {libProp::weight, kBounded, 0.001, kMax, 187},
    {libProp::bearingWidth, kBounded, 0.001, 0, 194},
    {libProp::shape, kBinary, 0, 0, 0},
    {libProp::minX, kReal, 0, 0, 0},
    {libProp::minY, kReal, 0, 0, 0},
    {libProp::maxX, kReal, 0, 0, 0},
    {libProp::maxY, kReal, 0, 0, 0},
};

constexpr libPropSpec kBeamGroupProps[] = {
    {libProp::version, kInt, 0, 0, 0},
    {libProp::name, kText, 0, 0, 182},
    {libProp::shape, kBinary, 0, 0, 0},
    {libProp::minX, kReal, 0, 0, 0},
    {libProp::minY, kReal, 0, 0, 0},
    {libProp::maxX, kReal, 0, 0, 0},
    {libProp::maxY, kReal, 0, 0, 0},
};

constexpr libPropSpec kFillingGroupProps[] = {
    {libProp::version, kInt, 0, 0, 0},
    {libProp::name, kText, 0, 0, 182},
    {libProp::minX, kReal, 0, 0, 0},
    {libProp::minY, kReal, 0, 0, 0},
    {libProp::maxX, kReal, 0, 0, 0},
    {libProp::maxY, kReal, 0, 0, 0},
    {libProp::shape, kBinary, 0, 0, 0},
};

// The candidate as an item of the class, null for any other class.
template <class Item>
const Item* asClass(const dbItem* candidate) {
  if (!candidate || std::strcmp(candidate->typeName(), Item::className) != 0)
    return nullptr;
  return dynamic_cast<const Item*>(candidate);
}

}  // namespace

// ---- steelBeam --------------------------------------------------------------

steelBeam::steelBeam() : ceilingLibElement(kVersion, kSteelBeamName) {
  for (libProp prop : {libProp::width, libProp::height, libProp::weight})
    setRealValue(prop, kDefaultDimension);
  setRealValue(libProp::bearingLength, kDefaultBearingLength);
}

bool steelBeam::registerClass() {
  return registerItemClass(className, &create);
}

std::span<const libPropSpec> steelBeam::properties() const {
  return kSteelBeamProps;
}

const char* steelBeam::groupTypeName() const {
  return steelTypeBeam::className;
}

bool steelBeam::acceptsSibling(const dbItem* candidate) const {
  const steelBeam* other = asClass<steelBeam>(candidate);
  return other && !sameName(name(), other->name());
}

// ---- prefaBeam --------------------------------------------------------------

prefaBeam::prefaBeam() : ceilingLibElement(kVersion, kPrefaBeamName) {
  for (libProp prop : {libProp::width, libProp::length, libProp::height, libProp::weight})
    setRealValue(prop, kDefaultDimension);
  setRealValue(libProp::bearingLength, kDefaultBearingLength);
}

bool prefaBeam::registerClass() {
  return registerItemClass(className, &create);
}

std::span<const libPropSpec> prefaBeam::properties() const {
  return kPrefaBeamProps;
}

const char* prefaBeam::groupTypeName() const {
  return prefaTypeBeam::className;
}

bool prefaBeam::acceptsSibling(const dbItem* candidate) const {
  const prefaBeam* other = asClass<prefaBeam>(candidate);
  return other && !sameName(name(), other->name()) && other->width() == width();
}

// ---- fillingItem ------------------------------------------------------------

fillingItem::fillingItem() : ceilingLibElement(kVersion, kFillingName) {
  for (libProp prop : {libProp::width, libProp::length, libProp::height, libProp::weight})
    setRealValue(prop, kDefaultDimension);
  setRealValue(libProp::bearingWidth, kDefaultBearingWidth);
}

bool fillingItem::registerClass() {
  return registerItemClass(className, &create);
}

std::span<const libPropSpec> fillingItem::properties() const {
  return kFillingProps;
}

const char* fillingItem::groupTypeName() const {
  return fillingTypeItem::className;
}

bool fillingItem::acceptsSibling(const dbItem* candidate) const {
  const fillingItem* other = asClass<fillingItem>(candidate);
  return other && !sameName(name(), other->name());
}

bool fillingItem::acceptsReal(libProp prop, double value) const {
  if (prop == libProp::width)
    return value >= 2 * bearingWidth();
  if (prop == libProp::bearingWidth)
    return 2 * value <= width();
  return true;
}

void fillingItem::realBounds(libProp prop, double& minimum, double& maximum) const {
  if (prop == libProp::width)
    minimum = 2 * bearingWidth();
  else if (prop == libProp::bearingWidth)
    maximum = width() / 2;
}

// ---- groups -----------------------------------------------------------------

bool prefaTypeBeam::registerClass() {
  return registerItemClass(className, &create);
}

std::span<const libPropSpec> prefaTypeBeam::properties() const {
  return kBeamGroupProps;
}

bool steelTypeBeam::registerClass() {
  return registerItemClass(className, &create);
}

std::span<const libPropSpec> steelTypeBeam::properties() const {
  return kBeamGroupProps;
}

bool fillingTypeItem::registerClass() {
  return registerItemClass(className, &create);
}

std::span<const libPropSpec> fillingTypeItem::properties() const {
  return kFillingGroupProps;
}

// ---- roots ------------------------------------------------------------------

bool prefaRootBeam::registerClass() {
  return registerItemClass(className, &create);
}

bool steelRootBeam::registerClass() {
  return registerItemClass(className, &create);
}

bool fillingRootItem::registerClass() {
  return registerItemClass(className, &create);
}
