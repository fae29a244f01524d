// A node of an item tree: linked to its next and previous sibling, its
// first child and its parent. Derived items override the virtual
// operations they need; the tree operations are the same for all.
//
// Ownership: an item owns its children and the siblings that follow it.
// Deleting an item first unlinks it from its previous sibling (or from its
// parent, when it is the first child), then deletes its children and its
// following siblings, so the whole rest of its chain goes with it. Use
// unlink to take out one item alone.
#pragma once

#include <string>

#include "shared/items/db_value.h"

class dbFileBuffer;

class dbItem {
 public:
  // Flags of cloneTree.
  static constexpr int cloneFollowing = 1;
  static constexpr int clonePreceding = 2;
  static constexpr int cloneChildren = 4;

  dbItem() = default;
  dbItem(const dbItem&) = delete;
  dbItem& operator=(const dbItem&) = delete;

  // The virtual operations, in their fixed order.

  // Appends a line per item of this subtree (type name and property texts,
  // indented by depth) for traces and tests.
  virtual void dump(std::string& out, int depth) const;
  virtual ~dbItem();
  virtual int propertyCount() const;
  virtual bool getProperty(int index, dbValue& value) const;
  virtual bool setProperty(int index, const dbValue& value);
  // The caption shown for one value of an enumerated (type 11) property;
  // asked for 0, 1, 2 ... until it answers false.
  virtual bool valueCaption(int index, int value, std::string* caption) const;
  // Every property in index order, in its file form (propertyCount asked
  // once). False when one cannot be got or has no file form.
  virtual bool writeProperties(dbFileBuffer& file) const;
  // Property i for i below propertyCount (asked again before each one): its
  // type learnt from getProperty, its value read in that type's file form
  // and set by setProperty. False when a value cannot be read or is refused.
  virtual bool readProperties(dbFileBuffer& file);
  virtual bool acceptsChild(const dbItem* candidate) const;
  // Asked of every existing child before a candidate joins them.
  virtual bool acceptsSibling(const dbItem* candidate) const;
  // True when this item and every descendant allow it.
  virtual bool canDelete() const;
  virtual bool isInUse() const;
  // A hook for the item's owner (a list, an editor); the base takes nothing.
  virtual bool notify(int event, void* data);
  // The choices of a text cell's in-place editor: count texts in an array,
  // the array and each text allocated with malloc and freed by the caller.
  // The base has none (null, count 0).
  virtual char** propertyChoices(int index, int* count) const;
  // Compares this item with another by a property for sorting (result
  // negative, 0 or positive); false leaves the comparison to the caller.
  virtual bool compareForSort(int index, const dbItem* other, int* result) const;
  // Called for every item before a sort by the property.
  virtual void prepareSort(int index);
  // A copy of this item alone, without links; owned by the caller.
  virtual dbItem* newCopy() const = 0;
  virtual const char* typeName() const = 0;

  // Links.
  dbItem* next() const { return next_; }
  dbItem* prev() const { return prev_; }
  dbItem* firstChild() const { return firstChild_; }
  dbItem* parent() const { return parent_; }
  dbItem* firstSibling() const;
  dbItem* lastSibling() const;
  dbItem* lastChild() const;
  int childCount() const;

  // Takes this item alone out of its sibling list (its neighbours are
  // joined, or its parent's first child moves on) and clears its links.
  // Deletes it (with its children) when asked. Returns the former next
  // sibling either way.
  dbItem* unlink(bool deleteIt);
  // Detaches this item and its following siblings from the item before it
  // (or from the parent's first-child link); they keep their order and lose
  // their parent.
  void cutChain();
  // A chain is an item without a parent and the siblings that follow it.
  // False, and nothing changed, when the chain's first item has a parent or
  // a previous sibling, or would end up inside itself.
  bool insertAfter(dbItem* chain);
  bool insertBefore(dbItem* chain);
  // Appends the chain after the last child.
  bool appendChildren(dbItem* chain);

  // A deep copy made with newCopy: with cloneChildren the children (and
  // theirs), with cloneFollowing and clonePreceding the siblings on either
  // side, linked as siblings of the copy. Returns the copy of this item, or
  // null when a copy fails (nothing is left over then).
  dbItem* cloneTree(int flags) const;
  // True for this item, a following sibling, or a descendant of either.
  bool contains(const dbItem* item) const;

 private:
  bool isDetachedChain() const { return !parent_ && !prev_; }
  // A detached chain that does not hold this item.
  bool acceptsChain(const dbItem* chain) const;
  // Links a single unlinked item right after this one.
  void linkAfter(dbItem* item);
  // Deletes a chain one item after another (no recursion along siblings).
  static void deleteChain(dbItem* first);

  dbItem* next_ = nullptr;
  dbItem* prev_ = nullptr;
  dbItem* firstChild_ = nullptr;
  dbItem* parent_ = nullptr;
};
