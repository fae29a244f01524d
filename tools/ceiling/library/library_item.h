// What the items of the five ceiling type libraries share: a format version,
// a name, a shape with its extents, and properties described by a table in
// the order in which they are shown and stored in the library files.
//
// Trees: a root (ceilingLibRoot), type groups under it (ceilingLibGroup, and
// panelsTypeItem), elements under each group (ceilingLibElement). Library
// kinds: 16 precast beams, 17 steel beams, 18 fillings, 19 panels, 20 panel
// actions.
//
// The library editor changes items only through getProperty and setProperty;
// the typed accessors are for the code that lays out and draws a ceiling.
#pragma once

#include <new>
#include <span>
#include <string>

#include "ceiling/library/shape_block.h"
#include "gcge/GcGePoint2d.h"
#include "shared/items/db_item.h"
#include "shared/items/db_item_base.h"

// The value a property of a library item stands for.
enum class libProp : unsigned char {
  // texts
  name,
  typeName,
  mark,
  // reals, millimetres unless told (weights, area)
  width,
  length,
  height,
  thickness,
  weight,
  area,
  bearingLength,
  bearingWidth,
  minLength,
  maxLength,
  // the rest
  version,
  shape,
  minX,
  minY,
  maxX,
  maxY,
};

// One property of a class: what it holds, its value type (dbValue: 1 text,
// 2 integer, 6 real, 7 bounded real, 10 binary), the bounds of a bounded
// real (where they do not follow other values of the item) and the
// resource string of its caption in the library editor (0 for none).
struct libPropSpec {
  libProp prop;
  int type;
  double minimum;
  double maximum;
  int caption;
};

// Resource strings of the shape status: an own shape, the group's shape,
// no shape.
inline constexpr int kShapeStatusOwn = 195;
inline constexpr int kShapeStatusGroup = 238;
inline constexpr int kShapeStatusNone = 196;

// The largest bound of the library's dimensions.
inline constexpr double kLibMaxDimension = 1e10;

class ceilingLibItem : public dbItem {
 public:
  int version() const { return version_; }
  const std::string& name() const { return texts_[0]; }

  // The item's own shape (copying the handle shares the block).
  const shapeBlock& shape() const { return shape_; }
  // Shares the other block in place of the own one.
  void setShape(const shapeBlock& shape) { shape_ = shape; }
  const GcGePoint2d& shapeMin() const { return min_; }
  const GcGePoint2d& shapeMax() const { return max_; }
  void getExtents(GcGePoint2d& minimum, GcGePoint2d& maximum) const {
    minimum = min_;
    maximum = max_;
  }
  void setExtents(const GcGePoint2d& minimum, const GcGePoint2d& maximum) {
    min_ = minimum;
    max_ = maximum;
  }

  // Takes the texts, dimensions and extents of another item and shares its
  // shape; version, use count and links stay.
  void copyValuesFrom(const ceilingLibItem& other);

  // The resource string under which the editor shows property index, 0 for
  // none (also outside the list).
  virtual int propertyCaption(int index) const;

  int propertyCount() const override;
  // Type, value, bounds of a bounded real, precision -3 for reals, a copy
  // of the shape bytes; false outside the class's list.
  bool getProperty(int index, dbValue& value) const override;
  // The value's family must be the property's; a name must not be empty.
  // Reals are stored as given: the bounds are the editor's to enforce, but
  // for the cross checks a class makes (not while it is being read).
  bool setProperty(int index, const dbValue& value) override;
  // The record read with the loading flag set, then the current version.
  bool readProperties(dbFileBuffer& file) override;

 protected:
  ceilingLibItem(int version, int defaultNameString, bool withShape);

  // The class's full current list, in file order.
  virtual std::span<const libPropSpec> properties() const = 0;
  // How many of them a record holds at the item's present version.
  virtual int countedProperties() const { return static_cast<int>(properties().size()); }
  virtual int currentVersion() const = 0;
  // Whether the property may be set now (before any other check).
  virtual bool settable(libProp) const { return true; }
  // A cross check of a new real against the item's other values.
  virtual bool acceptsReal(libProp, double) const { return true; }
  // Bounds of a bounded real that follow other values of the item.
  virtual void realBounds(libProp, double& minimum, double& maximum) const;
  // After the shape's bytes were set by setProperty.
  virtual void shapeChanged() {}
  // The status text past the counted properties (elements).
  virtual bool shapeStatus(std::string*) const { return false; }

  // The spec of a property index, null outside the full list.
  const libPropSpec* specAt(int index) const;
  double real(libProp prop) const { return reals_[realSlot(prop)]; }
  void setRealValue(libProp prop, double value) { reals_[realSlot(prop)] = value; }
  const std::string& text(libProp prop) const { return texts_[textSlot(prop)]; }
  void setText(libProp prop, std::string text) { texts_[textSlot(prop)] = std::move(text); }
  bool loading() const { return loading_; }
  void setVersion(int version) { version_ = version; }

  // Equal names, without regard to letter case.
  static bool sameName(const std::string& a, const std::string& b);

 private:
  static int realSlot(libProp prop) {
    return static_cast<int>(prop) - static_cast<int>(libProp::width);
  }
  static int textSlot(libProp prop) { return static_cast<int>(prop); }

  int version_;
  std::string texts_[3];
  double reals_[10] = {};
  shapeBlock shape_;
  GcGePoint2d min_{0, 0};
  GcGePoint2d max_{0, 0};
  bool loading_ = false;
};

// A library element (a beam, a filling, a panel): pinned by a use count,
// the number of ceiling positions that reference it. An element in use
// takes new values only for its shape and extents, and cannot be deleted.
class ceilingLibElement : public ceilingLibItem {
 public:
  int useCount() const { return useCount_; }
  // Raised by a position that takes the element, lowered when it drops it.
  void raiseUseCount() { ++useCount_; }
  void lowerUseCount() {
    if (useCount_ > 0)
      --useCount_;
  }

  // The own shape when it is not empty, else the group's when the parent
  // is the element's group class; else out is left as it was.
  virtual void effectiveShape(shapeBlock& out) const;
  // The extents that go with the effective shape, on the same rule.
  virtual void effectiveExtents(GcGePoint2d& minimum, GcGePoint2d& maximum) const;

  // The shape status (past the counted properties) has a caption too.
  int propertyCaption(int index) const override;

  bool acceptsChild(const dbItem*) const override { return false; }
  bool canDelete() const override { return useCount_ == 0; }
  bool isInUse() const override { return !canDelete(); }

 protected:
  ceilingLibElement(int version, int defaultNameString) : ceilingLibItem(version, defaultNameString, true) {}

  // The class of the group the element belongs in.
  virtual const char* groupTypeName() const = 0;

  // In use, only the shape and its extents.
  bool settable(libProp prop) const override;
  bool shapeStatus(std::string* text) const override;

 private:
  int useCount_ = 0;
};

// A type group of beams or fillings: a name and a shape that its elements
// without a shape of their own show.
class ceilingLibGroup : public ceilingLibItem {
 public:
  static constexpr int kVersion = 2;

  // Sets the group's extents and shares the shape; then every child of the
  // group's element class gets the same extents and shares the same shape
  // (its own shape is dropped).
  void setGroupShape(const GcGePoint2d& minimum, const GcGePoint2d& maximum, const shapeBlock& shape);

  // The class of the elements of the group.
  virtual const char* elementTypeName() const = 0;

  bool acceptsChild(const dbItem* candidate) const override;
  // Another group of the same class with another name.
  bool acceptsSibling(const dbItem* candidate) const override;
  bool isInUse() const override { return !canDelete(); }

 protected:
  ceilingLibGroup() : ceilingLibItem(kVersion, kDefaultName, true) {}
  static constexpr int kDefaultName = 231;

  // A record of version 1 holds the version and the name only.
  int countedProperties() const override;
  int currentVersion() const override { return kVersion; }
};

// The root of a library: no properties; accepts groups of one class.
class ceilingLibRoot : public dbItemBase {
 public:
  // The class of the groups under the root.
  virtual const char* groupTypeName() const = 0;

  bool acceptsChild(const dbItem* candidate) const override;
  bool acceptsSibling(const dbItem*) const override { return false; }
};

// A factory that answers null when memory runs out.
template <class Item>
dbItem* newLibItem() {
  try {
    return new Item;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// A new default item of the class with the values of another (copyValuesFrom).
template <class Item>
dbItem* copyLibItem(const ceilingLibItem& from) {
  auto* copy = static_cast<Item*>(newLibItem<Item>());
  if (copy)
    copy->copyValuesFrom(from);
  return copy;
}
