// Links, ownership and copies of the item tree; values and the registry.
#include <gtest/gtest.h>

#include <string>

#include "sample_items.h"
#include "shared/items/db_item_str_arr.h"
#include "shared/items/item_registry.h"

namespace {

// Counts the live items, so that a test sees what a deletion took along.
class counted : public dbItemStrArr {
 public:
  explicit counted(std::string name) : dbItemStrArr({std::move(name)}) { ++alive; }
  ~counted() override { --alive; }
  dbItem* newCopy() const override { return new counted(text(0)); }
  static inline int alive = 0;
};

std::string names(const dbItem* first) {
  std::string out;
  for (const dbItem* item = first; item; item = item->next())
    out += static_cast<const dbItemStrArr*>(item)->text(0);
  return out;
}

// root { a { x y } b c }
struct Tree {
  Tree() {
    for (const char* name : {"a", "b", "c"})
      root.appendChildren(new counted(name));
    a = root.firstChild();
    a->appendChildren(new counted("x"));
    a->appendChildren(new counted("y"));
  }
  dbItemBase root;
  dbItem* a;
};

TEST(ItemTreeTest, LinksAndChainOperations) {
  Tree t;
  EXPECT_EQ(names(t.root.firstChild()), "abc");
  EXPECT_EQ(t.a->lastSibling(), t.root.lastChild());
  EXPECT_EQ(t.root.lastChild()->firstSibling(), t.a);
  EXPECT_EQ(t.a->firstChild()->next()->parent(), t.a);

  // A chain still linked somewhere is refused, and nothing changes.
  EXPECT_FALSE(t.root.appendChildren(t.a->firstChild()));
  EXPECT_FALSE(t.a->next()->insertAfter(t.a->next()));
  EXPECT_FALSE(t.a->appendChildren(&t.root)) << "a tree cannot go inside itself";
  EXPECT_EQ(names(t.a->firstChild()), "xy");

  dbItem* b = t.a->next();
  dbItem* after = b->unlink(false);
  EXPECT_EQ(names(after), "c");
  EXPECT_EQ(b->next(), nullptr);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(names(t.root.firstChild()), "ac");
  ASSERT_TRUE(t.a->insertBefore(b));
  EXPECT_EQ(names(t.root.firstChild()), "bac");
  EXPECT_EQ(t.root.firstChild(), b);
  EXPECT_EQ(b->parent(), &t.root);

  // Cutting takes the rest of the chain; appending puts it back at the end.
  dbItem* a = t.a;
  a->cutChain();
  EXPECT_EQ(names(t.root.firstChild()), "b");
  EXPECT_EQ(names(a), "ac");
  EXPECT_EQ(a->next()->parent(), nullptr);
  ASSERT_TRUE(t.root.appendChildren(a));
  EXPECT_EQ(names(t.root.firstChild()), "bac");
  EXPECT_EQ(t.root.lastChild()->parent(), &t.root);

  EXPECT_TRUE(t.root.contains(t.a->firstChild()->next()));
  EXPECT_TRUE(b->contains(t.root.lastChild())) << "a following sibling";
  EXPECT_FALSE(t.a->contains(b)) << "a preceding sibling";
  EXPECT_FALSE(t.a->firstChild()->contains(t.a));
}

TEST(ItemTreeTest, DeletingTakesChildrenAndFollowingSiblings) {
  counted::alive = 0;
  {
    Tree t;
    EXPECT_EQ(counted::alive, 5);
    t.a->firstChild()->next()->unlink(true);  // y alone
    EXPECT_EQ(counted::alive, 4);
    delete t.a->next();  // b and c
    EXPECT_EQ(counted::alive, 2);
    EXPECT_EQ(names(t.root.firstChild()), "a");
    EXPECT_EQ(t.a->next(), nullptr);
  }
  EXPECT_EQ(counted::alive, 0) << "the root frees the rest";

  // A long chain goes without one nested call per sibling.
  {
    dbItemBase root;
    dbItem* last = nullptr;
    for (int i = 0; i < 200000; ++i) {
      auto* item = new counted("n");
      if (last)
        last->insertAfter(item);
      else
        root.appendChildren(item);
      last = item;
    }
    EXPECT_EQ(counted::alive, 200000);
  }
  EXPECT_EQ(counted::alive, 0);
}

TEST(ItemTreeTest, CloneFlags) {
  counted::alive = 0;
  Tree t;
  dbItem* b = t.a->next();
  struct Case {
    int flags;
    const char* chain;  // the copies' chain, from its first
    int children;       // children of the copy of a (when copied)
  } cases[] = {
      {0, "b", 0},
      {dbItem::cloneFollowing, "bc", 0},
      {dbItem::clonePreceding, "ab", 0},
      {dbItem::cloneFollowing | dbItem::clonePreceding | dbItem::cloneChildren, "abc", 2},
  };
  for (const Case& c : cases) {
    dbItem* copy = b->cloneTree(c.flags);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(names(copy->firstSibling()), c.chain) << c.flags;
    if (copy->prev()) {
      EXPECT_EQ(copy->prev()->childCount(), c.children);
      if (c.children) {
        EXPECT_EQ(copy->prev()->firstChild()->next()->parent(), copy->prev());
      }
    }
    delete copy->firstSibling();
  }
  EXPECT_EQ(counted::alive, 5);
  dbItem* deep = t.root.cloneTree(dbItem::cloneChildren);
  std::string original, copied;
  t.root.dump(original, 0);
  deep->dump(copied, 0);
  EXPECT_EQ(copied, original);
  EXPECT_EQ(original, "dbItemBase\n  dbItemStrArr: a\n    dbItemStrArr: x\n    dbItemStrArr: y\n"
                      "  dbItemStrArr: b\n  dbItemStrArr: c\n");
  delete deep;
  EXPECT_EQ(counted::alive, 5);
}

TEST(ItemTreeTest, CanDeleteAsksEveryDescendant) {
  dbItemBase root;
  auto* g = new sample::group;
  auto* p = new sample::part;
  root.appendChildren(g);
  g->appendChildren(p);
  EXPECT_TRUE(root.canDelete());
  p->frozen = true;
  EXPECT_FALSE(g->canDelete());
  EXPECT_FALSE(root.canDelete());
  EXPECT_FALSE(root.isInUse());
  EXPECT_TRUE(p->isInUse());
}

TEST(ItemValueTest, FamiliesRangesAndText) {
  dbValue v;
  EXPECT_FALSE(v.getInt(nullptr));
  v.setInt(7, 11);
  int number = 0;
  EXPECT_TRUE(v.getInt(&number));
  EXPECT_EQ(number, 7);
  EXPECT_TRUE(v.setIntRange(0, 2));
  EXPECT_FALSE(v.getReal(nullptr));
  EXPECT_FALSE(v.getString(nullptr));
  v.setInt(1, 4);
  EXPECT_EQ(v.type(), 4);
  EXPECT_FALSE(v.setIntRange(0, 2)) << "type 4 has no range";
  v.setInt(1, 7);
  EXPECT_EQ(v.type(), 2) << "not an integer type";

  v.setReal(2.5);
  EXPECT_FALSE(v.setRealRange(0, 1)) << "only type 7 has a range";
  v.setReal(2.5, 7);
  EXPECT_TRUE(v.setRealRange(0, 10));
  double low = 0, high = 0;
  EXPECT_TRUE(v.getRealRange(&low, &high));
  EXPECT_EQ(high, 10);

  struct Case {
    double value;
    int precision;
    const char* text;
  } cases[] = {
      {2.5, -3, "2,5"},    {2.0, -3, "2"},       {-0.0004, -3, "0"},  {1234.5678, -3, "1234,568"},
      {2.5, 3, "2.500"},   {2.5, 0, "2"},        {1.25, 40, "1.25000000000000000000"},
  };
  for (const Case& c : cases) {
    v.setReal(c.value, 6);
    v.setPrecision(c.precision);
    EXPECT_EQ(v.text(), c.text) << c.value << " " << c.precision;
  }
  EXPECT_EQ(v.precision(), 20);
  v.setString("x");
  v.setPrecision(2);
  EXPECT_EQ(v.precision(), 20) << "precision applies to reals only";

  EXPECT_FALSE(v.setBinary(nullptr, 3));
  EXPECT_EQ(v.type(), 1);
  EXPECT_TRUE(v.setBinary(nullptr, 0));
  const void* data = &v;
  std::size_t size = 9;
  EXPECT_TRUE(v.getBinary(&data, &size));
  EXPECT_EQ(size, 0u);
}

TEST(ItemRegistryTest, NamesAreTakenOnce) {
  auto factory = []() -> dbItem* { return new dbItemStrArr; };
  EXPECT_TRUE(registerItemClass("registryTestItem", factory));
  EXPECT_FALSE(registerItemClass("registryTestItem", factory));
  EXPECT_FALSE(registerItemClass("", factory));
  EXPECT_FALSE(registerItemClass("registryNull", nullptr));
  dbItem* made = createItem("registryTestItem");
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->typeName(), "dbItemStrArr");
  delete made;
  EXPECT_EQ(createItem("registrytestitem"), nullptr) << "names compare exactly";
  EXPECT_EQ(createItem(nullptr), nullptr);
}

TEST(StrArrItemTest, TextsAsProperties) {
  dbItemStrArr row({"a", "", "c"});
  EXPECT_EQ(row.propertyCount(), 3);
  dbValue v;
  ASSERT_TRUE(row.getProperty(7, v));
  EXPECT_STREQ(v.string(), "");
  v.setString("e");
  ASSERT_TRUE(row.setProperty(4, v));
  EXPECT_EQ(row.texts(), (std::vector<std::string>{"a", "", "c", "", "e"}));
  v.setInt(1);
  EXPECT_FALSE(row.setProperty(0, v));
  EXPECT_TRUE(row.removeText(1));
  EXPECT_EQ(row.text(1), "c");
  EXPECT_FALSE(row.allEmpty());
  EXPECT_TRUE(dbItemStrArr({"", ""}).allEmpty());
}

}  // namespace

namespace {

sample::group* addGroup(dbItem* parent, const char* title) {
  auto* g = new sample::group;
  g->title = title;
  parent->appendChildren(g);
  return g;
}

sample::part* addPart(dbItem* parent, const char* name, int count) {
  auto* p = new sample::part;
  p->name = name;
  p->count = count;
  parent->appendChildren(p);
  return p;
}

std::string dumpOf(const dbItem& root) {
  std::string out;
  root.dump(out, 0);
  return out;
}

// Groups keyed by their title (property 1), parts by their name (0).
const char* const mergedTypes[] = {sample::group::className, sample::part::className};
const int mergedKeys[] = {1, 0};

struct MergeTrees {
  MergeTrees() {
    sample::group* a = addGroup(&destination, "Beams");
    addPart(a, "x", 1);
    addPart(a, "y", 2);
    addGroup(&destination, "B");
    sample::group* sa = addGroup(&source, "BEAMS");
    addPart(sa, "Y", 20);
    addPart(sa, "z", 3);
    addGroup(&source, "C");
    addPart(&source, "loose", 9);  // the root of a group tree takes parts
    source.appendChildren(new dbItemStrArr({"not merged"}));
  }
  dbItemBase destination, source;
};

TEST(ItemMergeTest, MatchesByKeyReplacesAndAppends) {
  MergeTrees t;
  ASSERT_TRUE(t.destination.mergeProperties(&t.source, mergedTypes, mergedKeys, 2, true));
  EXPECT_EQ(dumpOf(t.destination),
            "dbItemBase\n"
            "  sampleGroup: 2; BEAMS\n"  // the source's copy in the match's place
            "    samplePart: x; 1; 1,5; <binary>; 0\n"
            "    samplePart: Y; 20; 1,5; <binary>; 0\n"
            "    samplePart: z; 3; 1,5; <binary>; 0\n"
            "  sampleGroup: 2; B\n"
            "  sampleGroup: 2; C\n"
            "  samplePart: loose; 9; 1,5; <binary>; 0\n");
  EXPECT_EQ(t.source.firstChild()->childCount(), 2) << "the source stays as it was";
}

TEST(ItemMergeTest, WithoutReplaceKeepsMatchesAndRespectsAcceptance) {
  MergeTrees t;
  // Groups take only parts: a group inside a source group is left out.
  addGroup(t.source.firstChild(), "inner");
  ASSERT_TRUE(t.destination.mergeProperties(&t.source, mergedTypes, mergedKeys, 2, false));
  EXPECT_EQ(dumpOf(t.destination),
            "dbItemBase\n"
            "  sampleGroup: 2; Beams\n"
            "    samplePart: x; 1; 1,5; <binary>; 0\n"
            "    samplePart: y; 2; 1,5; <binary>; 0\n"
            "    samplePart: z; 3; 1,5; <binary>; 0\n"
            "  sampleGroup: 2; B\n"
            "  sampleGroup: 2; C\n"
            "  samplePart: loose; 9; 1,5; <binary>; 0\n");
  EXPECT_FALSE(t.destination.mergeProperties(&t.destination, mergedTypes, mergedKeys, 2, false));
}

}  // namespace
