#include "ceiling/library/library_item.h"

#include <cstring>

#include "platform/afx/afx.h"
#include "shared/items/db_file_buffer.h"

namespace {

constexpr int kRealPrecision = -3;
constexpr int kStatusCaption = 189;

std::string resourceText(int id) {
  CStringA text;
  text.LoadString(static_cast<UINT>(id));
  return text.GetString();
}

bool isExtent(libProp prop) {
  return prop == libProp::minX || prop == libProp::minY || prop == libProp::maxX ||
         prop == libProp::maxY;
}

bool isText(libProp prop) {
  return prop == libProp::name || prop == libProp::typeName || prop == libProp::mark;
}

bool sameType(const dbItem* a, const char* typeName) {
  return a && typeName && std::strcmp(a->typeName(), typeName) == 0;
}

}  // namespace

// ---- ceilingLibItem -------------------------------------------------------

ceilingLibItem::ceilingLibItem(int version, int defaultNameString, bool withShape)
    : version_(version) {
  texts_[0] = resourceText(defaultNameString);
  if (withShape)
    shape_ = shapeBlock::newEmpty();
}

bool ceilingLibItem::sameName(const std::string& a, const std::string& b) {
  return CStringA(a.c_str()).CompareNoCase(b.c_str()) == 0;
}

const libPropSpec* ceilingLibItem::specAt(int index) const {
  std::span<const libPropSpec> list = properties();
  if (index < 0 || index >= static_cast<int>(list.size()))
    return nullptr;
  return &list[std::size_t(index)];
}

int ceilingLibItem::propertyCaption(int index) const {
  const libPropSpec* spec = specAt(index);
  return spec ? spec->caption : 0;
}

int ceilingLibItem::propertyCount() const {
  return countedProperties();
}

void ceilingLibItem::realBounds(libProp, double&, double&) const {}

bool ceilingLibItem::getProperty(int index, dbValue& value) const {
  const libPropSpec* spec = specAt(index);
  if (!spec) {
    std::string status;
    if (index != static_cast<int>(properties().size()) || !shapeStatus(&status))
      return false;
    value.setString(status);
    return true;
  }
  libProp prop = spec->prop;
  if (prop == libProp::version) {
    value.setInt(version_, dbValue::typeInt);
  } else if (isText(prop)) {
    value.setString(text(prop));
  } else if (prop == libProp::shape) {
    value.setBinary(shape_.bytes(), std::size_t(shape_.length()));
  } else {
    double number = prop == libProp::minX   ? min_.x
                    : prop == libProp::minY ? min_.y
                    : prop == libProp::maxX ? max_.x
                    : prop == libProp::maxY ? max_.y
                                            : real(prop);
    value.setReal(number, spec->type);
    if (spec->type == dbValue::typeRealRange) {
      double minimum = spec->minimum, maximum = spec->maximum;
      realBounds(prop, minimum, maximum);
      value.setRealRange(minimum, maximum);
    }
    value.setPrecision(kRealPrecision);
  }
  return true;
}

bool ceilingLibItem::setProperty(int index, const dbValue& value) {
  const libPropSpec* spec = specAt(index);
  if (!spec || !settable(spec->prop))
    return false;
  libProp prop = spec->prop;
  if (prop == libProp::version) {
    int number = 0;
    if (!value.getInt(&number))
      return false;
    version_ = number;
    return true;
  }
  if (isText(prop)) {
    const char* newText = value.string();
    if (!newText || (prop == libProp::name && !*newText))
      return false;
    setText(prop, newText);
    return true;
  }
  if (prop == libProp::shape) {
    const void* bytes = nullptr;
    std::size_t size = 0;
    if (!value.getBinary(&bytes, &size) || size > std::size_t(0x7FFFFFFF) ||
        !shape_.assign(bytes, static_cast<int>(size)))
      return false;
    shapeChanged();
    return true;
  }
  double number = 0;
  if (!value.getReal(&number))
    return false;
  if (!loading_ && !acceptsReal(prop, number))
    return false;
  switch (prop) {
    case libProp::minX: min_.x = number; break;
    case libProp::minY: min_.y = number; break;
    case libProp::maxX: max_.x = number; break;
    case libProp::maxY: max_.y = number; break;
    default: setRealValue(prop, number); break;
  }
  return true;
}

bool ceilingLibItem::readProperties(dbFileBuffer& file) {
  loading_ = true;
  bool read = dbItem::readProperties(file);
  loading_ = false;
  version_ = currentVersion();
  return read;
}

void ceilingLibItem::copyValuesFrom(const ceilingLibItem& other) {
  for (int i = 0; i < 3; ++i)
    texts_[i] = other.texts_[i];
  for (int i = 0; i < 10; ++i)
    reals_[i] = other.reals_[i];
  min_ = other.min_;
  max_ = other.max_;
  shape_ = other.shape_;
}

// ---- ceilingLibElement ----------------------------------------------------

int ceilingLibElement::propertyCaption(int index) const {
  if (index == static_cast<int>(properties().size()))
    return kStatusCaption;
  return ceilingLibItem::propertyCaption(index);
}

bool ceilingLibElement::settable(libProp prop) const {
  return useCount_ == 0 || prop == libProp::shape || isExtent(prop);
}

void ceilingLibElement::effectiveShape(shapeBlock& out) const {
  if (!shape().empty()) {
    out = shape();
    return;
  }
  if (sameType(parent(), groupTypeName()))
    if (const auto* group = dynamic_cast<const ceilingLibItem*>(parent()))
      out = group->shape();
}

void ceilingLibElement::effectiveExtents(GcGePoint2d& minimum, GcGePoint2d& maximum) const {
  if (!shape().empty()) {
    getExtents(minimum, maximum);
    return;
  }
  if (sameType(parent(), groupTypeName()))
    if (const auto* group = dynamic_cast<const ceilingLibItem*>(parent()))
      group->getExtents(minimum, maximum);
}

bool ceilingLibElement::shapeStatus(std::string* text) const {
  int status = kShapeStatusNone;
  if (!shape().empty()) {
    status = kShapeStatusOwn;
  } else {
    shapeBlock effective;
    effectiveShape(effective);
    if (!effective.empty())
      status = kShapeStatusGroup;
  }
  *text = resourceText(status);
  return true;
}

// ---- ceilingLibGroup ------------------------------------------------------

int ceilingLibGroup::countedProperties() const {
  return version() == 1 ? 2 : static_cast<int>(properties().size());
}

void ceilingLibGroup::setGroupShape(const GcGePoint2d& minimum, const GcGePoint2d& maximum,
                                    const shapeBlock& shape) {
  shapeBlock shared = shape;  // the argument may be the group's own handle
  setExtents(minimum, maximum);
  setShape(shared);
  for (dbItem* child = firstChild(); child; child = child->next()) {
    if (!sameType(child, elementTypeName()))
      continue;
    if (auto* element = dynamic_cast<ceilingLibItem*>(child)) {
      element->setExtents(minimum, maximum);
      element->setShape(shared);
    }
  }
}

bool ceilingLibGroup::acceptsChild(const dbItem* candidate) const {
  return sameType(candidate, elementTypeName());
}

bool ceilingLibGroup::acceptsSibling(const dbItem* candidate) const {
  if (!sameType(candidate, typeName()))
    return false;
  const auto* other = dynamic_cast<const ceilingLibItem*>(candidate);
  return other && !sameName(name(), other->name());
}

// ---- ceilingLibRoot -------------------------------------------------------

bool ceilingLibRoot::acceptsChild(const dbItem* candidate) const {
  return sameType(candidate, groupTypeName());
}
