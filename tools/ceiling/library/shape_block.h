// The shape of a ceiling library item: the saved entity data chains of the
// drawing that shows the item (a beam's or filling's cross-section, a
// panel's contours), stored back to back, each ending with the 16-bit value
// 0x789A (the byte form of T_rb_container::save).
//
// A shapeBlock is a handle on one reference-counted block of bytes; copying
// a handle shares the block, and the last handle to let go frees it. A
// handle may hold no block at all. Changing the bytes never changes what
// another handle sees: a handle whose block is shared first takes a private
// block of its own (copy on write).
#pragma once

#include <vector>

#include "resbuf/resbuf16.h"
#include "shared/rb/rb_container.h"

class shapeBlock {
 public:
  // A handle without a block.
  shapeBlock() = default;
  // A handle on a fresh block without bytes (reference count 1).
  static shapeBlock newEmpty();

  shapeBlock(const shapeBlock& other);
  shapeBlock& operator=(const shapeBlock& other);
  shapeBlock(shapeBlock&& other) noexcept;
  shapeBlock& operator=(shapeBlock&& other) noexcept;
  ~shapeBlock() { release(); }

  bool hasBlock() const { return body_ != nullptr; }
  // No block, or a block without bytes.
  bool empty() const { return !body_ || body_->bytes.empty(); }
  const unsigned char* bytes() const { return empty() ? nullptr : body_->bytes.data(); }
  int length() const { return body_ ? static_cast<int>(body_->bytes.size()) : 0; }
  // The number of handles on the block, 0 without one.
  int refCount() const { return body_ ? body_->refs : 0; }
  bool sharesBlockWith(const shapeBlock& other) const {
    return body_ && body_ == other.body_;
  }

  // Replaces the bytes by a copy of the given ones (a block is made when
  // there is none). False, nothing changed, for a negative length or a
  // null block of non-zero length.
  bool assign(const void* bytes, int length);
  // Appends the saved form of the chain (a block is made when there is
  // none). The result of the save: the number of bytes appended, or a
  // negative value with nothing appended.
  int appendChain(const resbuf_16* chain);
  // Decodes the bytes chain after chain into the list (each chain read is
  // appended, an empty one as an empty holder): the total number of entries
  // read without a value, or a negative value at the first chain that ends
  // before its end value. The chains before it stay in the list.
  int chains(std::vector<T_rb_container>& out) const;

  // Drops this handle's reference; the handle holds no block afterwards.
  void release();

 private:
  struct Body {
    std::vector<unsigned char> bytes;
    int refs = 1;
  };
  // The block, private to this handle (made or copied when needed); null
  // when memory ran out.
  Body* writable();

  Body* body_ = nullptr;
};
