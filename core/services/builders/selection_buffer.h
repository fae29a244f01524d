// The selection buffer: the entity lists and block definitions a tool
// module works on, walked one by one. Every list begins with a -1 record
// (a zero entity name for lists that never were in the drawing); object-id
// groups hold entity-name text. The buffer owns its lists.
#pragma once

#include <cstddef>
#include <vector>

#include "resbuf/resbuf16.h"
#include "services/transform/resbuf_transform.h"

enum class ListKind { Entity, Block };

class selectionBuffer {
 public:
  selectionBuffer() = default;
  ~selectionBuffer();
  selectionBuffer(const selectionBuffer&) = delete;
  selectionBuffer& operator=(const selectionBuffer&) = delete;

  // Takes the list over: a -1 record is put in front when it has none
  // (records before its -1 record are released), its first -3 record is
  // removed and, for a LWPOLYLINE, the bulges that are zero to single
  // precision. False only when the heap is exhausted; the list is released
  // then.
  bool addList(ListKind kind, resbuf_16* list);

  // The walk: with `first`, or after the cursor went past the end, from the
  // first list. Null once at the end (the call after that starts again).
  // The list stays the buffer's.
  resbuf_16* next(ListKind kind, bool first);

  // Releases every list; cursors back to 0.
  void clear();

  std::vector<resbuf_16*>& lists(ListKind kind) { return kind == ListKind::Entity ? entities_ : blocks_; }
  const std::vector<resbuf_16*>& lists(ListKind kind) const {
    return kind == ListKind::Entity ? entities_ : blocks_;
  }
  int count(ListKind kind) const { return static_cast<int>(lists(kind).size()); }

  // The transform applied to the entity lists queued into a builder, and
  // by the buffer's own transforms.
  resbuf_transform transform;

 protected:
  // Appends without any change to the list.
  void append(ListKind kind, resbuf_16* list) { lists(kind).push_back(list); }

 private:
  std::size_t& cursor(ListKind kind) { return kind == ListKind::Entity ? entityCursor_ : blockCursor_; }

  std::vector<resbuf_16*> entities_;
  std::vector<resbuf_16*> blocks_;
  std::size_t entityCursor_ = 0;
  std::size_t blockCursor_ = 0;
};
