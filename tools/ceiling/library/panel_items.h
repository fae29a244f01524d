// The items of the panel library (kind 19: panel types and their panels)
// and of the panel actions library (kind 20: each group one saved action,
// its panels told apart by their marks).
//
// A panel's shape holds its contours, closed curves in plan, as saved
// entity chains (one per contour, in contour order); the contour extents
// are their bounding box. The panel record is also the own record of a
// placed panel (a ceiling position), which the layout fills through the
// plain setters here.
#pragma once

#include <string>
#include <vector>

#include "ceiling/library/library_item.h"
#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"

// A panel. Properties: 0 version, 1 name, 2 type name, 3 mark, 4 width,
// 5 length (0: cut to length, between the minimum and the maximum length),
// 6 thickness, 7 weight (of a piece, or of a metre when the length is 0),
// 8 area, 9 shape, 10-13 contour minimum X, Y, maximum X, Y, 14 minimum
// length, 15 maximum length; 16 the shape status (not counted). A record
// of version 1 holds the first 14.
class panelsItem : public ceilingLibElement {
 public:
  static constexpr char className[] = "panelsItem";
  static constexpr int kVersion = 2;

  panelsItem();
  ~panelsItem() override;
  static dbItem* create() { return newLibItem<panelsItem>(); }
  static bool registerClass();

  const std::string& mark() const { return text(libProp::mark); }
  // The name of the panel type the panel comes from.
  const std::string& panelTypeName() const { return text(libProp::typeName); }
  double width() const { return real(libProp::width); }
  double length() const { return real(libProp::length); }
  double thickness() const { return real(libProp::thickness); }
  double weight() const { return real(libProp::weight); }
  double area() const { return real(libProp::area); }
  double minLength() const { return real(libProp::minLength); }
  double maxLength() const { return real(libProp::maxLength); }

  // Plain setters for the records the layout makes (no rules applied).
  void setName(std::string name) { setText(libProp::name, std::move(name)); }
  void setMark(std::string mark) { setText(libProp::mark, std::move(mark)); }
  void setPanelTypeName(std::string name) { setText(libProp::typeName, std::move(name)); }
  void setWidth(double value) { setRealValue(libProp::width, value); }
  void setLength(double value) { setRealValue(libProp::length, value); }
  void setThickness(double value) { setRealValue(libProp::thickness, value); }
  void setWeight(double value) { setRealValue(libProp::weight, value); }
  void setArea(double value) { setRealValue(libProp::area, value); }
  void setLengthRange(double minimum, double maximum) {
    setRealValue(libProp::minLength, minimum);
    setRealValue(libProp::maxLength, maximum);
  }

  // Set on the panels of the actions library once it is read: a position
  // that drops a record without this flag and without uses deletes it.
  bool isResident() const { return resident_; }
  void setResident(bool resident) { resident_ = resident; }

  // The closed contours of the panel (owned by it).
  const GcGeCurve2dPtrArray& contours() const { return contours_; }
  // Copies of the curves become the contours; the shape is rebuilt from
  // them and the contour extents become their bounding box ((0, 0) to
  // (0, 0) without curves).
  void setContours(const GcGeCurve2dPtrArray& curves);
  // A fresh shape block with one LINE, ARC, LWPOLYLINE ... chain per
  // contour, in the default entity properties, in contour order.
  void rebuildShape();
  // The contours decoded from the shape: its curves that are closed (within
  // 1e-5 for points, 1e-7 for vectors); the others are dropped.
  void rebuildContours();

  // Always the own shape.
  void effectiveShape(shapeBlock& out) const override;
  // The contour extents when the shape is not empty, else (0, 0) to
  // (width, length).
  void effectiveExtents(GcGePoint2d& minimum, GcGePoint2d& maximum) const override;

  // The weight's caption says per metre for a panel cut to length.
  int propertyCaption(int index) const override;
  // In the actions library (the panel's grandparent a panelsAcRootItem):
  // a panel with another mark. Elsewhere: a panel with another name, and
  // either both cut to length, or both of a length and of exactly the same
  // width.
  bool acceptsSibling(const dbItem* candidate) const override;
  // Values and shape (shared) copied, contours rebuilt from the shape; not
  // resident, not in use.
  dbItem* newCopy() const override;
  const char* typeName() const override { return className; }

 protected:
  std::span<const libPropSpec> properties() const override;
  int countedProperties() const override;
  int currentVersion() const override { return kVersion; }
  const char* groupTypeName() const override;
  bool acceptsReal(libProp prop, double value) const override;
  void realBounds(libProp prop, double& minimum, double& maximum) const override;
  void shapeChanged() override { rebuildContours(); }

 private:
  void deleteContours();

  GcGeCurve2dPtrArray contours_;
  bool resident_ = false;
};

// A panel type, or in the actions library one action. Properties:
// 0 version, 1 name.
class panelsTypeItem : public ceilingLibItem {
 public:
  static constexpr char className[] = "panelsTypeItem";
  static constexpr int kVersion = 1;

  panelsTypeItem();
  static dbItem* create() { return newLibItem<panelsTypeItem>(); }
  static bool registerClass();

  bool acceptsChild(const dbItem* candidate) const override;
  // Another panel type with another name.
  bool acceptsSibling(const dbItem* candidate) const override;
  bool isInUse() const override { return !canDelete(); }
  // Appends the width of each panel of the group, in order, unless the list
  // holds one within 1 mm of it already.
  void appendDistinctWidths(std::vector<double>& widths) const;
  dbItem* newCopy() const override { return copyLibItem<panelsTypeItem>(*this); }
  const char* typeName() const override { return className; }

 protected:
  std::span<const libPropSpec> properties() const override;
  int currentVersion() const override { return kVersion; }
};

class panelsRootItem : public ceilingLibRoot {
 public:
  static constexpr char className[] = "panelsRootItem";

  static dbItem* create() { return newLibItem<panelsRootItem>(); }
  static bool registerClass();

  const char* groupTypeName() const override { return panelsTypeItem::className; }
  dbItem* newCopy() const override { return newLibItem<panelsRootItem>(); }
  const char* typeName() const override { return className; }
};

class panelsAcRootItem : public ceilingLibRoot {
 public:
  static constexpr char className[] = "panelsAcRootItem";

  static dbItem* create() { return newLibItem<panelsAcRootItem>(); }
  static bool registerClass();

  const char* groupTypeName() const override { return panelsTypeItem::className; }
  dbItem* newCopy() const override { return newLibItem<panelsAcRootItem>(); }
  const char* typeName() const override { return className; }
};

// Sets or clears the residency flag of every panel directly under a panel
// group, or under every group of a library root.
void setResidentFlags(dbItem* groupOrRoot, bool resident);
