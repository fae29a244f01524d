// The items of the five ceiling libraries: property lists and their rules,
// the use count, sibling rules, shapes, contours and copies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/panel_items.h"
#include "library_test_support.h"
#include "shared/items/db_file_buffer.h"

namespace {

using namespace ceilingtest;

// The values of every counted property as the library editor shows them
// (binary values as their length), joined by "; ".
std::string valuesOf(const dbItem& item) {
  std::string out;
  for (int i = 0; i < item.propertyCount(); ++i) {
    dbValue value;
    if (!item.getProperty(i, value))
      return out + "?";
    if (i)
      out += "; ";
    if (value.family() == dbValueFamily::binary) {
      const void* data;
      std::size_t size;
      value.getBinary(&data, &size);
      out += "bin" + std::to_string(size);
    } else {
      out += value.text();
    }
  }
  return out;
}

std::string typesOf(const dbItem& item) {
  std::string out;
  for (int i = 0; i < item.propertyCount(); ++i) {
    dbValue value;
    item.getProperty(i, value);
    if (i) out += ' ';
    out += std::to_string(value.type());
  }
  return out;
}

dbValue realValue(double number) {
  dbValue value;
  value.setReal(number);
  return value;
}

dbValue textValue(const std::string& text) {
  dbValue value;
  value.setString(text);
  return value;
}

dbValue binaryValue(const shapeBlock& shape) {
  dbValue value;
  value.setBinary(shape.bytes(), std::size_t(shape.length()));
  return value;
}

template <class Item>
std::unique_ptr<Item> make() {
  return std::unique_ptr<Item>(static_cast<Item*>(Item::create()));
}

template <class Item>
Item* named(const std::string& name) {
  auto* item = static_cast<Item*>(Item::create());
  EXPECT_TRUE(item->setProperty(1, textValue(name)));
  return item;
}

prefaBeam* prefa(const std::string& name, double width) {
  prefaBeam* beam = named<prefaBeam>(name);
  EXPECT_TRUE(beam->setProperty(2, realValue(width)));
  return beam;
}

panelsItem* panel(const std::string& name, const std::string& mark, double width, double length) {
  panelsItem* item = named<panelsItem>(name);
  item->setMark(mark);
  item->setWidth(width);
  item->setLength(length);
  return item;
}

std::string statusOf(const dbItem& item, int index) {
  dbValue value;
  return item.getProperty(index, value) ? value.string() : "?";
}

TEST(CeilingLibraryItems, PropertyListsWithTypesAndDefaults) {
  const std::string group = resourceText(231);
  struct Case {
    std::function<dbItem*()> create;
    const char* types;
    std::string values;
  } cases[] = {
      {steelBeam::create, "2 1 7 7 7 7 10 6 6 6 6",
       "1; " + resourceText(198) + "; 100; 100; 100; 1; bin0; 0; 0; 0; 0"},
      {prefaBeam::create, "2 1 7 7 7 7 7 10 6 6 6 6",
       "1; " + resourceText(199) + "; 100; 100; 100; 100; 1; bin0; 0; 0; 0; 0"},
      {fillingItem::create, "2 1 7 7 7 7 7 10 6 6 6 6",
       "1; " + resourceText(197) + "; 100; 100; 100; 100; 20; bin0; 0; 0; 0; 0"},
      {prefaTypeBeam::create, "2 1 10 6 6 6 6", "2; " + group + "; bin0; 0; 0; 0; 0"},
      {steelTypeBeam::create, "2 1 10 6 6 6 6", "2; " + group + "; bin0; 0; 0; 0; 0"},
      {fillingTypeItem::create, "2 1 6 6 6 6 10", "2; " + group + "; 0; 0; 0; 0; bin0"},
      {panelsItem::create, "2 1 1 1 7 7 7 7 6 10 6 6 6 6 7 7",
       "2; " + resourceText(264) + "; ; ; 100; 100; 100; 100; 0; bin0; 0; 0; 0; 0; 0; 0"},
      {panelsTypeItem::create, "2 1", "1; " + group},
      {prefaRootBeam::create, "", ""},
      {panelsAcRootItem::create, "", ""},
  };
  for (const Case& c : cases) {
    std::unique_ptr<dbItem> item(c.create());
    SCOPED_TRACE(item->typeName());
    EXPECT_EQ(typesOf(*item), c.types);
    EXPECT_EQ(valuesOf(*item), c.values);
    dbValue outside;
    EXPECT_FALSE(item->getProperty(-1, outside));
  }
  EXPECT_FALSE(resourceText(198).empty());
}

TEST(CeilingLibraryItems, BoundsPrecisionAndCaptions) {
  auto filling = make<fillingItem>();
  dbValue value;
  double minimum, maximum;
  ASSERT_TRUE(filling->getProperty(2, value));
  ASSERT_TRUE(value.getRealRange(&minimum, &maximum));
  EXPECT_EQ(minimum, 40);  // twice the bearing width
  EXPECT_EQ(maximum, 1e10);
  EXPECT_EQ(value.precision(), -3);
  ASSERT_TRUE(filling->getProperty(6, value));
  ASSERT_TRUE(value.getRealRange(&minimum, &maximum));
  EXPECT_EQ(minimum, 0.001);
  EXPECT_EQ(maximum, 50);  // half the width
  auto beam = make<prefaBeam>();
  ASSERT_TRUE(beam->getProperty(6, value));
  ASSERT_TRUE(value.getRealRange(&minimum, &maximum));
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(beam->propertyCaption(6), 188);
  EXPECT_EQ(beam->propertyCaption(12), 189);  // the status
  EXPECT_EQ(beam->propertyCaption(7), 0);

  auto item = make<panelsItem>();
  item->setLengthRange(1000, 4000);
  ASSERT_TRUE(item->getProperty(14, value));
  ASSERT_TRUE(value.getRealRange(&minimum, &maximum));
  EXPECT_EQ(maximum, 4000);
  ASSERT_TRUE(item->getProperty(15, value));
  ASSERT_TRUE(value.getRealRange(&minimum, &maximum));
  EXPECT_EQ(minimum, 1000);
  EXPECT_EQ(item->propertyCaption(7), 187);
  item->setLength(0);
  EXPECT_EQ(item->propertyCaption(7), 297);
  ASSERT_TRUE(item->getProperty(8, value));
  EXPECT_EQ(value.text(), "0");
  EXPECT_TRUE(item->setProperty(8, realValue(1234.56789)));
  ASSERT_TRUE(item->getProperty(8, value));
  EXPECT_EQ(value.text(), "1234,568");
}

TEST(CeilingLibraryItems, SettingRefusesWhatDoesNotFit) {
  auto beam = make<steelBeam>();
  dbValue integer;
  integer.setInt(5);
  struct Case {
    int index;
    dbValue value;
    bool accepted;
  } cases[] = {
      {0, integer, true},              // any version is stored
      {0, realValue(2), false},        // a version is an integer
      {1, textValue(""), false},       // a name is never empty
      {1, realValue(3), false},
      {2, textValue("80"), false},     // a width is a real
      {2, realValue(-5), true},        // bounds are the editor's to keep
      {6, realValue(1), false},        // the shape is binary
      {11, textValue("x"), false},     // the status cannot be set
      {12, realValue(1), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(beam->setProperty(c.index, c.value), c.accepted) << c.index;
  EXPECT_EQ(beam->version(), 5);
  EXPECT_EQ(beam->width(), -5);
  EXPECT_EQ(statusOf(*beam, 11), resourceText(196));
  EXPECT_EQ(statusOf(*beam, 12), "?");

  auto item = make<panelsItem>();
  EXPECT_TRUE(item->setProperty(2, textValue("")));  // type name and mark may be empty
  EXPECT_TRUE(item->setProperty(3, textValue("")));
  EXPECT_FALSE(item->setProperty(16, textValue("x")));
  EXPECT_FALSE(item->setProperty(1, textValue("")));

  auto type = make<panelsTypeItem>();
  EXPECT_TRUE(type->setProperty(0, integer));
  EXPECT_FALSE(type->setProperty(1, textValue("")));
  EXPECT_FALSE(type->setProperty(2, realValue(1)));
}

TEST(CeilingLibraryItems, FillingWidthAndBearingAreCheckedOutsideReading) {
  // A record with width 30 and bearing width 20: read as it is.
  dbFileBuffer record;
  record.putInt32(1);
  record.putText("Vložka");
  for (double number : {30.0, 250.0, 200.0, 12.5, 20.0})
    record.putDouble(number);
  record.putUInt32(0);
  for (int i = 0; i < 4; ++i)
    record.putDouble(0);
  dbFileBuffer in(record.bytes());
  auto filling = make<fillingItem>();
  ASSERT_TRUE(filling->readProperties(in));
  EXPECT_EQ(filling->width(), 30);
  EXPECT_EQ(filling->bearingWidth(), 20);
  EXPECT_FALSE(filling->setProperty(2, realValue(35)));  // below twice the bearing width
  EXPECT_EQ(filling->width(), 30);
  EXPECT_TRUE(filling->setProperty(6, realValue(15)));
  EXPECT_TRUE(filling->setProperty(2, realValue(35)));
  EXPECT_FALSE(filling->setProperty(6, realValue(17.6)));
  EXPECT_TRUE(filling->setProperty(6, realValue(17.5)));
}

TEST(CeilingLibraryItems, PanelLengthRange) {
  auto item = make<panelsItem>();
  ASSERT_TRUE(item->setProperty(15, realValue(3000)));
  EXPECT_FALSE(item->setProperty(14, realValue(3000.5)));
  EXPECT_TRUE(item->setProperty(14, realValue(3000)));
  EXPECT_FALSE(item->setProperty(15, realValue(2999)));
  EXPECT_TRUE(item->setProperty(15, realValue(3000)));
  EXPECT_EQ(item->minLength(), 3000);
  EXPECT_EQ(item->maxLength(), 3000);
}

TEST(CeilingLibraryItems, AnElementInUseTakesOnlyItsShapeAndExtents) {
  std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kCeilingPrefaLibrary));
  prefaTypeBeam* group = named<prefaTypeBeam>("Skupina");
  prefaBeam* beam = prefa("N1", 120);
  root->appendChildren(group);
  group->appendChildren(beam);
  beam->raiseUseCount();
  beam->raiseUseCount();
  EXPECT_EQ(beam->useCount(), 2);
  EXPECT_FALSE(beam->setProperty(4, realValue(250)));  // height
  EXPECT_FALSE(beam->setProperty(1, textValue("N2")));
  EXPECT_FALSE(beam->setProperty(0, dbValue()));
  EXPECT_TRUE(beam->setProperty(7, binaryValue(shapeOf({lineChain(0, 0, 1, 1)}))));
  for (int index = 8; index <= 11; ++index)
    EXPECT_TRUE(beam->setProperty(index, realValue(index))) << index;
  EXPECT_FALSE(beam->canDelete());
  EXPECT_FALSE(group->canDelete());
  EXPECT_FALSE(root->canDelete());
  EXPECT_TRUE(beam->isInUse());
  EXPECT_TRUE(group->isInUse());
  EXPECT_FALSE(root->isInUse());
  // The group itself is not frozen.
  EXPECT_TRUE(group->setProperty(1, textValue("Jiná")));
  beam->lowerUseCount();
  beam->lowerUseCount();
  beam->lowerUseCount();
  EXPECT_EQ(beam->useCount(), 0);
  EXPECT_TRUE(root->canDelete());
  EXPECT_TRUE(beam->setProperty(4, realValue(250)));

  auto item = make<panelsItem>();
  item->raiseUseCount();
  EXPECT_FALSE(item->setProperty(4, realValue(1200)));
  EXPECT_TRUE(item->setProperty(9, binaryValue(shapeOf({closedRectangleChain(0, 0, 1, 2)}))));
  EXPECT_TRUE(item->setProperty(13, realValue(2)));
  EXPECT_FALSE(item->setProperty(14, realValue(0)));
}

// Children and siblings: the candidate B asked of an existing child A.
TEST(CeilingLibraryItems, ChildAndSiblingRules) {
  struct Case {
    const char* what;
    std::function<dbItem*()> parent;  // null: A has no parent
    std::function<dbItem*()> a;
    std::function<dbItem*()> b;
    bool accepted;
  };
  auto inTypes = [] { return newCeilingLibraryRoot(kCeilingPanelsLibrary); };
  auto inActions = [] { return newCeilingLibraryRoot(kCeilingActionPanelsLibrary); };
  const Case cases[] = {
      {"precast beams of one width", nullptr, [] { return prefa("A", 120); },
       [] { return prefa("B", 120); }, true},
      {"a precast beam of another width", nullptr, [] { return prefa("A", 120); },
       [] { return prefa("B", 150); }, false},
      {"names differing in case only", nullptr, [] { return prefa(cp1250("Nosník Č"), 120); },
       [] { return prefa(cp1250("NOSNÍK č"), 120); }, false},
      {"steel beams of any widths", nullptr,
       [] {
         steelBeam* a = named<steelBeam>("I 200");
         a->setProperty(2, realValue(90));
         return a;
       },
       [] { return named<steelBeam>("I 220"); }, true},
      {"steel beams of one name", nullptr, [] { return named<steelBeam>("I 200"); },
       [] { return named<steelBeam>("i 200"); }, false},
      {"fillings", nullptr, [] { return named<fillingItem>("MIAKO"); },
       [] { return named<fillingItem>("POROTHERM"); }, true},
      {"another element class", nullptr, [] { return named<fillingItem>("MIAKO"); },
       [] { return named<prefaBeam>("POT"); }, false},
      {"groups", nullptr, [] { return named<prefaTypeBeam>("POT"); },
       [] { return named<prefaTypeBeam>("VSTR"); }, true},
      {"groups of one name", nullptr, [] { return named<prefaTypeBeam>("POT"); },
       [] { return named<prefaTypeBeam>("pot"); }, false},
      {"groups of two classes", nullptr, [] { return named<prefaTypeBeam>("POT"); },
       [] { return named<steelTypeBeam>("VSTR"); }, false},
      {"panel types", nullptr, [] { return named<panelsTypeItem>("SPIROLL"); },
       [] { return named<panelsTypeItem>("spiroll"); }, false},
      {"panels cut to length and of a length", inTypes, [] { return panel("P1", "", 1200, 0); },
       [] { return panel("P2", "", 1200, 6000); }, false},
      {"panels of a length and cut to length", inTypes,
       [] { return panel("P1", "", 1200, 6000); }, [] { return panel("P2", "", 1200, 0); }, false},
      {"panels cut to length of two widths", inTypes, [] { return panel("P1", "", 1200, 0); },
       [] { return panel("P2", "", 1000, 0); }, true},
      {"panels of a length of two widths", inTypes, [] { return panel("P1", "", 1200, 6000); },
       [] { return panel("P2", "", 1190, 3000); }, false},
      {"panels of a length of one width", inTypes, [] { return panel("P1", "", 1200, 6000); },
       [] { return panel("P2", "", 1200, 3000); }, true},
      {"panels of one name", inTypes, [] { return panel("P1", "", 1200, 0); },
       [] { return panel("p1", "", 1200, 0); }, false},
      {"action panels of one name and two marks", inActions,
       [] { return panel("P1", "A01", 1200, 6000); }, [] { return panel("P1", "A02", 900, 0); },
       true},
      {"action panels of one mark", inActions, [] { return panel("P1", "A01", 1200, 6000); },
       [] { return panel("P2", "a01", 1200, 6000); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<dbItem> holder;
    dbItem* a = c.a();
    if (c.parent) {
      holder.reset(c.parent());
      dbItem* type = named<panelsTypeItem>("T");
      holder->appendChildren(type);
      type->appendChildren(a);
    } else {
      holder.reset(a);
    }
    std::unique_ptr<dbItem> b(c.b());
    EXPECT_EQ(a->acceptsSibling(b.get()), c.accepted);
  }

  struct Child {
    std::function<dbItem*()> parent;
    std::function<dbItem*()> child;
    bool accepted;
  } children[] = {
      {prefaRootBeam::create, prefaTypeBeam::create, true},
      {prefaRootBeam::create, steelTypeBeam::create, false},
      {prefaRootBeam::create, prefaBeam::create, false},
      {steelRootBeam::create, steelTypeBeam::create, true},
      {fillingRootItem::create, fillingTypeItem::create, true},
      {panelsRootItem::create, panelsTypeItem::create, true},
      {panelsAcRootItem::create, panelsTypeItem::create, true},
      {prefaTypeBeam::create, prefaBeam::create, true},
      {prefaTypeBeam::create, steelBeam::create, false},
      {steelTypeBeam::create, steelBeam::create, true},
      {fillingTypeItem::create, fillingItem::create, true},
      {panelsTypeItem::create, panelsItem::create, true},
      {panelsTypeItem::create, panelsTypeItem::create, false},
      {prefaBeam::create, prefaBeam::create, false},
      {panelsItem::create, panelsItem::create, false},
  };
  for (const Child& c : children) {
    std::unique_ptr<dbItem> parent(c.parent()), child(c.child());
    EXPECT_EQ(parent->acceptsChild(child.get()), c.accepted)
        << parent->typeName() << " <- " << child->typeName();
  }
  std::unique_ptr<dbItem> root(prefaRootBeam::create()), other(prefaRootBeam::create());
  EXPECT_FALSE(root->acceptsSibling(other.get()));
}

TEST(CeilingLibraryItems, ShapeStatusAndEffectiveShape) {
  std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kCeilingSteelLibrary));
  steelTypeBeam* group = named<steelTypeBeam>("I");
  steelBeam* own = named<steelBeam>("I 200");
  steelBeam* plain = named<steelBeam>("I 220");
  root->appendChildren(group);
  group->appendChildren(own);
  group->appendChildren(plain);
  ASSERT_TRUE(own->setProperty(6, binaryValue(shapeOf({lineChain(0, 0, 90, 200)}))));
  own->setExtents({0, 0}, {90, 200});
  EXPECT_EQ(statusOf(*own, 11), resourceText(195));
  EXPECT_EQ(statusOf(*plain, 11), resourceText(196));
  GcGePoint2d minimum(-7, -7), maximum(-7, -7);
  shapeBlock effective;
  plain->effectiveShape(effective);
  EXPECT_TRUE(effective.empty());
  EXPECT_TRUE(effective.hasBlock());  // the group's empty block

  shapeBlock groupShape = shapeOf({lineChain(0, 0, 100, 220)});
  group->setShape(groupShape);
  group->setExtents({-1, -2}, {3, 4});
  EXPECT_EQ(statusOf(*plain, 11), resourceText(238));
  plain->effectiveShape(effective);
  EXPECT_TRUE(effective.sharesBlockWith(groupShape));
  plain->effectiveExtents(minimum, maximum);
  EXPECT_EQ(minimum, GcGePoint2d(-1, -2));
  EXPECT_EQ(maximum, GcGePoint2d(3, 4));
  own->effectiveExtents(minimum, maximum);
  EXPECT_EQ(maximum, GcGePoint2d(90, 200));

  // Outside its group an element has only its own.
  std::unique_ptr<steelBeam> alone(named<steelBeam>("U"));
  shapeBlock untouched = shapeOf({lineChain(1, 1, 2, 2)});
  alone->effectiveShape(untouched);
  EXPECT_FALSE(untouched.empty());
  alone->effectiveExtents(minimum, maximum);
  EXPECT_EQ(maximum, GcGePoint2d(90, 200));

  // A panel has its own shape or none, and then its width and length.
  auto item = make<panelsItem>();
  item->setWidth(1200);
  item->setLength(6000);
  EXPECT_EQ(statusOf(*item, 16), resourceText(196));
  item->effectiveExtents(minimum, maximum);
  EXPECT_EQ(minimum, GcGePoint2d(0, 0));
  EXPECT_EQ(maximum, GcGePoint2d(1200, 6000));
}

TEST(CeilingLibraryItems, GroupShapeGoesToEveryElement) {
  std::unique_ptr<steelTypeBeam> group(named<steelTypeBeam>("I"));
  std::vector<steelBeam*> beams;
  for (const char* name : {"I 100", "I 120", "I 140"}) {
    beams.push_back(named<steelBeam>(name));
    group->appendChildren(beams.back());
  }
  ASSERT_TRUE(beams[1]->setProperty(6, binaryValue(shapeOf({lineChain(0, 0, 5, 5)}))));
  shapeBlock shape = shapeOf({closedRectangleChain(0, 0, 50, 100)});
  group->setGroupShape({0, 0}, {50, 100}, shape);
  EXPECT_EQ(shape.refCount(), 5);  // the group, three beams and this handle
  for (steelBeam* beam : beams) {
    EXPECT_TRUE(beam->shape().sharesBlockWith(shape));
    EXPECT_EQ(beam->shapeMax(), GcGePoint2d(50, 100));
  }
  // A beam that changes its shape takes a block of its own.
  const std::vector<std::uint8_t> before = bytesOf(shape);
  ASSERT_TRUE(beams[0]->setProperty(6, binaryValue(shapeOf({lineChain(0, 0, 1, 0)}))));
  EXPECT_EQ(bytesOf(shape), before);
  EXPECT_EQ(bytesOf(beams[2]->shape()), before);
  EXPECT_EQ(bytesOf(group->shape()), before);
  EXPECT_NE(bytesOf(beams[0]->shape()), before);
  EXPECT_EQ(shape.refCount(), 4);
}

TEST(CeilingLibraryItems, CopiesShareTheShapeUntilOneChangesIt) {
  auto beam = make<prefaBeam>();
  ASSERT_TRUE(beam->setProperty(1, textValue("POT 175")));
  ASSERT_TRUE(beam->setProperty(3, realValue(4500)));
  ASSERT_TRUE(beam->setProperty(7, binaryValue(shapeOf({closedRectangleChain(0, 0, 160, 175)}))));
  beam->setExtents({0, 0}, {160, 175});
  beam->raiseUseCount();
  std::unique_ptr<prefaBeam> copy(static_cast<prefaBeam*>(beam->newCopy()));
  ASSERT_TRUE(copy);
  EXPECT_EQ(valuesOf(*copy), valuesOf(*beam));
  EXPECT_EQ(copy->useCount(), 0);
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_TRUE(copy->shape().sharesBlockWith(beam->shape()));
  const std::vector<std::uint8_t> original = bytesOf(beam->shape());
  ASSERT_TRUE(copy->setProperty(7, binaryValue(shapeOf({lineChain(0, 0, 1, 1)}))));
  EXPECT_EQ(bytesOf(beam->shape()), original);
  EXPECT_FALSE(copy->shape().sharesBlockWith(beam->shape()));
  EXPECT_EQ(beam->shape().refCount(), 1);

  // A group copy takes name, extents and shape; no children.
  std::unique_ptr<fillingTypeItem> group(named<fillingTypeItem>("MIAKO"));
  group->appendChildren(named<fillingItem>("M 19"));
  group->setGroupShape({1, 2}, {3, 4}, shapeOf({lineChain(0, 0, 1, 1)}));
  std::unique_ptr<dbItem> groupCopy(group->newCopy());
  EXPECT_EQ(valuesOf(*groupCopy), valuesOf(*group));
  EXPECT_EQ(groupCopy->firstChild(), nullptr);

  // A panel copy rebuilds its contours from the shared shape.
  std::unique_ptr<panelsItem> item(panel("P1", "A01", 1200, 6000));
  ASSERT_TRUE(item->setProperty(9, binaryValue(shapeOf({closedRectangleChain(0, 0, 1200, 6000)}))));
  item->setResident(true);
  item->raiseUseCount();
  std::unique_ptr<panelsItem> panelCopy(static_cast<panelsItem*>(item->newCopy()));
  EXPECT_EQ(valuesOf(*panelCopy), valuesOf(*item));
  EXPECT_EQ(panelCopy->contours().length(), 1);
  EXPECT_FALSE(panelCopy->isResident());
  EXPECT_EQ(panelCopy->useCount(), 0);
  EXPECT_TRUE(panelCopy->shape().sharesBlockWith(item->shape()));

  // Roots copy as empty roots of their class.
  std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kCeilingFillingLibrary));
  root->appendChildren(group->newCopy());
  std::unique_ptr<dbItem> rootCopy(root->newCopy());
  EXPECT_STREQ(rootCopy->typeName(), "fillingRootItem");
  EXPECT_EQ(rootCopy->firstChild(), nullptr);
}

TEST(CeilingLibraryItems, PanelContoursFromTheShapeAndBack) {
  auto item = make<panelsItem>();
  shapeBlock shape = shapeOf({closedRectangleChain(0, 0, 1200, 3000), lineChain(0, 0, 5, 5),
                              closedRectangleChain(1200, 0, 2400, 2000)});
  ASSERT_TRUE(item->setProperty(9, binaryValue(shape)));
  EXPECT_EQ(item->contours().length(), 2);  // the open line is dropped
  EXPECT_EQ(item->shapeMax(), GcGePoint2d(0, 0));  // extents are properties of their own

  GcGeCurve2dPtrArray curves;
  curves.append(rectangle(0, 0, 1000, 4000));
  curves.append(rectangle(-50, 10, 20, 30));
  item->setContours(curves);
  for (int i = 0; i < curves.length(); ++i)
    delete curves[i];
  EXPECT_EQ(item->contours().length(), 2);
  EXPECT_EQ(item->shapeMin(), GcGePoint2d(-50, 0));
  EXPECT_EQ(item->shapeMax(), GcGePoint2d(1000, 4000));
  std::vector<T_rb_container> chains;
  EXPECT_EQ(item->shape().chains(chains), 0);
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_STREQ(chains[0].head()->resval.rstring, "LWPOLYLINE");
  EXPECT_EQ(statusOf(*item, 16), resourceText(195));

  // The shape rebuilt from the contours reads back to them.
  const std::vector<std::uint8_t> bytes = bytesOf(item->shape());
  item->rebuildContours();
  item->rebuildShape();
  EXPECT_EQ(bytesOf(item->shape()), bytes);

  item->setContours(GcGeCurve2dPtrArray());
  EXPECT_TRUE(item->shape().empty());
  EXPECT_EQ(item->shapeMax(), GcGePoint2d(0, 0));
}

TEST(CeilingLibraryItems, OlderRecordsReadAsFarAsTheyGoAndWriteBackInFull) {
  struct Case {
    std::function<dbItem*()> create;
    std::function<void(dbFileBuffer&)> record;  // of version 1
    int countAfter;
    int currentVersion;
  } cases[] = {
      {prefaTypeBeam::create,
       [](dbFileBuffer& r) {
         r.putInt32(1);
         r.putText("POT");
       },
       7, 2},
      {fillingTypeItem::create,
       [](dbFileBuffer& r) {
         r.putInt32(1);
         r.putText("MIAKO");
       },
       7, 2},
      {panelsItem::create,
       [](dbFileBuffer& r) {
         r.putInt32(1);
         r.putText("P1");
         r.putText("SPIROLL");
         r.putText("A01");
         for (double number : {1200.0, 6000.0, 200.0, 1800.0, 7.2e6})
           r.putDouble(number);
         r.putUInt32(0);
         for (int i = 0; i < 4; ++i)
           r.putDouble(0);
       },
       16, 2},
  };
  for (const Case& c : cases) {
    std::unique_ptr<dbItem> item(c.create());
    SCOPED_TRACE(item->typeName());
    dbFileBuffer record;
    c.record(record);
    dbFileBuffer in(record.bytes());
    ASSERT_TRUE(item->readProperties(in));
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(item->propertyCount(), c.countAfter);
    dbValue version;
    ASSERT_TRUE(item->getProperty(0, version));
    int number = 0;
    version.getInt(&number);
    EXPECT_EQ(number, c.currentVersion);
    dbFileBuffer out;
    ASSERT_TRUE(item->writeProperties(out));
    // Read again, the full record gives the same values.
    std::unique_ptr<dbItem> again(c.create());
    dbFileBuffer back(out.bytes());
    ASSERT_TRUE(again->readProperties(back));
    EXPECT_EQ(back.remaining(), 0u);
    EXPECT_EQ(valuesOf(*again), valuesOf(*item));
  }
}

}  // namespace
