// The root of an item tree, and the tree's file (docs/item-tree-format.md):
// the root's tag, a format version, the type names the items use, and the
// items in tree order, each as its type name's index and its property
// record, with tokens that open and close each item's children.
//
// Reading checks every length and count against the file and never reads
// past its end or past an item's record; it fails on the first fault with
// a message (loadError) and leaves the root's children as they were. A
// tree read whole replaces the root's children.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "shared/items/db_item.h"

class dbItemBase : public dbItem {
 public:
  static constexpr std::uint32_t defaultTag = 0x1357DADA;
  static constexpr std::uint32_t formatVersion = 1;
  // Deeper trees are neither written nor read.
  static constexpr int maxDepth = 200;
  // Larger files are not read.
  static constexpr std::size_t maxFileSize = std::size_t(256) << 20;

  explicit dbItemBase(std::uint32_t tag = defaultTag) : tag_(tag) {}
  ~dbItemBase() override;

  std::uint32_t tag() const { return tag_; }
  void setTag(std::uint32_t tag) { tag_ = tag; }

  // The tree below this root, written at the stream's position in one
  // piece. False when an item's properties cannot be written, the tree is
  // too deep, or the stream fails (the error is in loadError too).
  bool saveTree(std::FILE* file);
  // The tree from the stream's position to its end.
  bool loadTree(std::FILE* file);
  // The same on bytes in memory.
  bool saveTree(std::vector<std::uint8_t>& bytes);
  bool loadTree(const std::uint8_t* data, std::size_t size);
  // Why the last save or load failed; empty after one that succeeded.
  const std::string& loadError() const { return error_; }

  // Merges a source tree into this one. For each child S of a source node
  // whose type name is in typeNames[0..count), the first child D of the
  // matching destination node with the same type name and an equal key
  // property (keyIndexes at the same place; texts compared without regard
  // to ASCII case, numbers by value) is its match. With a match, and when
  // replace is set, a copy of S alone takes D's place together with D's
  // children and D is deleted; the merge then goes on into S and its match
  // (or its replacement). Without a match, a copy of S with its subtree is
  // appended when the destination node accepts it as a child and each of
  // its children accepts it as a sibling; else S is left out. Other source
  // children are left out. False when a copy cannot be made.
  bool mergeProperties(const dbItem* source, const char* const* typeNames,
                       const int* keyIndexes, int count, bool replace);

  dbItem* newCopy() const override;
  const char* typeName() const override;

 private:
  bool fail(std::string message);

  std::uint32_t tag_;
  std::string error_;
};
