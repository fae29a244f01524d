// The items of the precast beam (kind 16), steel beam (17) and filling (18)
// libraries: a root, type groups and elements, each class known by its
// type name (the class name) in the library files.
//
// Dimensions are millimetres; a weight per metre is applied to a length as
// length x 0.001. Width is the size across the rows of the layout, length
// the piece length along a row, bearing length the support length at each
// end of a beam, bearing width the depth by which a filling rests on the
// beam at each side.
#pragma once

#include "ceiling/library/library_item.h"

// ---- elements ---------------------------------------------------------------

// A steel beam: no length of its own (a beam position carries the cut
// length). Properties: 0 version, 1 name, 2 width, 3 height, 4 weight per
// metre, 5 bearing length, 6 shape, 7-10 shape minimum X, Y, maximum X, Y;
// 11 the shape status (not counted).
class steelBeam : public ceilingLibElement {
 public:
  static constexpr char className[] = "steelBeam";
  static constexpr int kVersion = 1;

  steelBeam();
  static dbItem* create() { return newLibItem<steelBeam>(); }
  static bool registerClass();

  double width() const { return real(libProp::width); }
  double height() const { return real(libProp::height); }
  double weightPerMetre() const { return real(libProp::weight); }
  double bearingLength() const { return real(libProp::bearingLength); }

  // Another steel beam with another name.
  bool acceptsSibling(const dbItem* candidate) const override;
  dbItem* newCopy() const override { return copyLibItem<steelBeam>(*this); }
  const char* typeName() const override { return className; }

 protected:
  std::span<const libPropSpec> properties() const override;
  int currentVersion() const override { return kVersion; }
  const char* groupTypeName() const override;
};

// A precast beam. Properties: 0 version, 1 name, 2 width (equal among the
// beams of a group), 3 length, 4 height, 5 weight per metre, 6 bearing
// length, 7 shape, 8-11 shape minimum X, Y, maximum X, Y; 12 the status.
class prefaBeam : public ceilingLibElement {
 public:
  static constexpr char className[] = "prefaBeam";
  static constexpr int kVersion = 1;

  prefaBeam();
  static dbItem* create() { return newLibItem<prefaBeam>(); }
  static bool registerClass();

  double width() const { return real(libProp::width); }
  double length() const { return real(libProp::length); }
  double height() const { return real(libProp::height); }
  double weightPerMetre() const { return real(libProp::weight); }
  double bearingLength() const { return real(libProp::bearingLength); }

  // Another precast beam with another name and exactly the same width.
  bool acceptsSibling(const dbItem* candidate) const override;
  dbItem* newCopy() const override { return copyLibItem<prefaBeam>(*this); }
  const char* typeName() const override { return className; }

 protected:
  std::span<const libPropSpec> properties() const override;
  int currentVersion() const override { return kVersion; }
  const char* groupTypeName() const override;
};

// A filling block. Properties: 0 version, 1 name, 2 width (at least twice
// the bearing width), 3 length, 4 height, 5 weight per piece, 6 bearing
// width (at most half the width), 7 shape, 8-11 shape minimum X, Y,
// maximum X, Y; 12 the status. The width and the bearing width are checked
// against each other when set, but not while the item is read.
class fillingItem : public ceilingLibElement {
 public:
  static constexpr char className[] = "fillingItem";
  static constexpr int kVersion = 1;

  fillingItem();
  static dbItem* create() { return newLibItem<fillingItem>(); }
  static bool registerClass();

  double width() const { return real(libProp::width); }
  double length() const { return real(libProp::length); }
  double height() const { return real(libProp::height); }
  double weightPerPiece() const { return real(libProp::weight); }
  double bearingWidth() const { return real(libProp::bearingWidth); }

  // Another filling with another name.
  bool acceptsSibling(const dbItem* candidate) const override;
  dbItem* newCopy() const override { return copyLibItem<fillingItem>(*this); }
  const char* typeName() const override { return className; }

 protected:
  std::span<const libPropSpec> properties() const override;
  int currentVersion() const override { return kVersion; }
  const char* groupTypeName() const override;
  bool acceptsReal(libProp prop, double value) const override;
  void realBounds(libProp prop, double& minimum, double& maximum) const override;
};

// ---- groups -----------------------------------------------------------------

// Properties: 0 version, 1 name, 2 shape, 3-6 shape minimum X, Y, maximum
// X, Y (a record of version 1: version and name).
class prefaTypeBeam : public ceilingLibGroup {
 public:
  static constexpr char className[] = "prefaTypeBeam";

  static dbItem* create() { return newLibItem<prefaTypeBeam>(); }
  static bool registerClass();

  const char* elementTypeName() const override { return prefaBeam::className; }
  dbItem* newCopy() const override { return copyLibItem<prefaTypeBeam>(*this); }
  const char* typeName() const override { return className; }

 protected:
  std::span<const libPropSpec> properties() const override;
};

// The same properties as prefaTypeBeam.
class steelTypeBeam : public ceilingLibGroup {
 public:
  static constexpr char className[] = "steelTypeBeam";

  static dbItem* create() { return newLibItem<steelTypeBeam>(); }
  static bool registerClass();

  const char* elementTypeName() const override { return steelBeam::className; }
  dbItem* newCopy() const override { return copyLibItem<steelTypeBeam>(*this); }
  const char* typeName() const override { return className; }

 protected:
  std::span<const libPropSpec> properties() const override;
};

// Properties: 0 version, 1 name, 2-5 shape minimum X, Y, maximum X, Y,
// 6 shape (a record of version 1: version and name).
class fillingTypeItem : public ceilingLibGroup {
 public:
  static constexpr char className[] = "fillingTypeItem";

  static dbItem* create() { return newLibItem<fillingTypeItem>(); }
  static bool registerClass();

  const char* elementTypeName() const override { return fillingItem::className; }
  dbItem* newCopy() const override { return copyLibItem<fillingTypeItem>(*this); }
  const char* typeName() const override { return className; }

 protected:
  std::span<const libPropSpec> properties() const override;
};

// ---- roots ------------------------------------------------------------------

class prefaRootBeam : public ceilingLibRoot {
 public:
  static constexpr char className[] = "prefaRootBeam";

  static dbItem* create() { return newLibItem<prefaRootBeam>(); }
  static bool registerClass();

  const char* groupTypeName() const override { return prefaTypeBeam::className; }
  dbItem* newCopy() const override { return newLibItem<prefaRootBeam>(); }
  const char* typeName() const override { return className; }
};

class steelRootBeam : public ceilingLibRoot {
 public:
  static constexpr char className[] = "steelRootBeam";

  static dbItem* create() { return newLibItem<steelRootBeam>(); }
  static bool registerClass();

  const char* groupTypeName() const override { return steelTypeBeam::className; }
  dbItem* newCopy() const override { return newLibItem<steelRootBeam>(); }
  const char* typeName() const override { return className; }
};

class fillingRootItem : public ceilingLibRoot {
 public:
  static constexpr char className[] = "fillingRootItem";

  static dbItem* create() { return newLibItem<fillingRootItem>(); }
  static bool registerClass();

  const char* groupTypeName() const override { return fillingTypeItem::className; }
  dbItem* newCopy() const override { return newLibItem<fillingRootItem>(); }
  const char* typeName() const override { return className; }
};
