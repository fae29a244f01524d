#include "ceiling/library/shape_block.h"

#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

shapeBlock shapeBlock::newEmpty() {
  shapeBlock block;
  block.body_ = new (std::nothrow) Body;
  return block;
}

shapeBlock::shapeBlock(const shapeBlock& other) : body_(other.body_) {
  if (body_)
    ++body_->refs;
}

shapeBlock& shapeBlock::operator=(const shapeBlock& other) {
  if (other.body_)
    ++other.body_->refs;
  release();
  body_ = other.body_;
  return *this;
}

shapeBlock::shapeBlock(shapeBlock&& other) noexcept : body_(std::exchange(other.body_, nullptr)) {}

shapeBlock& shapeBlock::operator=(shapeBlock&& other) noexcept {
  if (this != &other) {
    release();
    body_ = std::exchange(other.body_, nullptr);
  }
  return *this;
}

void shapeBlock::release() {
  if (body_ && --body_->refs == 0)
    delete body_;
  body_ = nullptr;
}

shapeBlock::Body* shapeBlock::writable() {
  if (!body_)
    return body_ = new (std::nothrow) Body;
  if (body_->refs == 1)
    return body_;
  Body* copy = new (std::nothrow) Body;
  if (!copy)
    return nullptr;
  try {
    copy->bytes = body_->bytes;
  } catch (const std::bad_alloc&) {
    delete copy;
    return nullptr;
  }
  --body_->refs;
  return body_ = copy;
}

bool shapeBlock::assign(const void* bytes, int length) {
  if (length < 0 || (!bytes && length > 0))
    return false;
  // A private block of the new bytes; the shared one is left to the others.
  Body* fresh = new (std::nothrow) Body;
  if (!fresh)
    return false;
  try {
    const auto* first = static_cast<const unsigned char*>(bytes);
    fresh->bytes.assign(first, first + length);
  } catch (const std::bad_alloc&) {
    delete fresh;
    return false;
  }
  release();
  body_ = fresh;
  return true;
}

int shapeBlock::appendChain(const resbuf_16* chain) {
  T_rb_container holder;
  if (!holder.assign(chain))
    return -1;
  unsigned char* saved = nullptr;
  int length = 0;
  int result = holder.save(&saved, &length);
  if (result < 0) {
    std::free(saved);
    return result;
  }
  Body* body = writable();
  bool fits = body && body->bytes.size() <= std::size_t(std::numeric_limits<int>::max() - length);
  if (fits) {
    try {
      body->bytes.insert(body->bytes.end(), saved, saved + length);
    } catch (const std::bad_alloc&) {
      fits = false;
    }
  }
  std::free(saved);
  return fits ? result : -1;
}

int shapeBlock::chains(std::vector<T_rb_container>& out) const {
  if (empty())
    return 0;
  const unsigned char* pos = body_->bytes.data();
  const unsigned char* end = pos + body_->bytes.size();
  int valueless = 0;
  while (pos < end) {
    T_rb_container chain;
    int read = chain.load(&pos, end);
    if (read < 0)
      return read;
    valueless += read;
    out.push_back(std::move(chain));
  }
  return valueless;
}
