#include "gcdb/GcDbArena.h"

#include <cstdio>
#include <cstdlib>

#ifdef VL_ARENA_CHECKED
#include <sanitizer/asan_interface.h>
#endif

namespace vl::db {

namespace {

constexpr std::size_t kFirstBlock = std::size_t(64) << 10;
constexpr std::size_t kLargestBlock = std::size_t(8) << 20;

// The placement open on this thread, and the object it made last (until
// that object claims it).
thread_local Arena* t_placing = nullptr;
thread_local const char* t_lastObject = nullptr;
thread_local std::size_t t_lastSize = 0;

}  // namespace

Arena::~Arena() {
  if (m_liveObjects) {
    // The objects' own storage goes with the blocks, but what they hold
    // would be lost: a fault of whoever dropped them.
    std::fprintf(stderr, "drawing database: %zu objects of its arena were never destroyed\n", m_liveObjects);
#ifndef NDEBUG
    std::abort();
#endif
  }
  for (std::size_t i = 0; i < m_blocks.size(); ++i) {
    unpoison(m_blocks[i], m_blockSizes[i]);
    ::operator delete(m_blocks[i]);
  }
}

void Arena::refill(std::size_t bytes) {
  std::size_t size = m_blockSizes.empty() ? kFirstBlock : m_blockSizes.back() * 2;
  if (size > kLargestBlock) size = kLargestBlock;
  if (size < bytes) size = bytes;
  m_blocks.reserve(m_blocks.size() + 1);
  m_blockSizes.reserve(m_blockSizes.size() + 1);
  char* block = static_cast<char*>(::operator new(size));
  m_blocks.push_back(block);
  m_blockSizes.push_back(size);
  poison(block, size);
  m_next = block;
  m_end = block + size;
}

bool Arena::owns(const void* p) const {
  const char* c = static_cast<const char*>(p);
  for (std::size_t i = 0; i < m_blocks.size(); ++i)
    if (c >= m_blocks[i] && c < m_blocks[i] + m_blockSizes[i]) return true;
  return false;
}

void Arena::poison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t bytes) {
#ifdef VL_ARENA_CHECKED
  ASAN_POISON_MEMORY_REGION(p, bytes);
#endif
}

void Arena::unpoison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t bytes) {
#ifdef VL_ARENA_CHECKED
  ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#endif
}

Arena::Placement::Placement(Arena& arena) : m_previous(t_placing) { t_placing = &arena; }

Arena::Placement::~Placement() {
  t_placing = m_previous;
  t_lastObject = nullptr;
}

void* Arena::placeObject(std::size_t bytes) {
  if (!t_placing || roundUp(bytes) > kLargestPiece) return nullptr;
  void* p = t_placing->allocate(bytes);
  t_lastObject = static_cast<const char*>(p);
  t_lastSize = bytes;
  ++t_placing->m_liveObjects;
  return p;
}

Arena* Arena::claim(const void* object) {
  const char* c = static_cast<const char*>(object);
  if (!t_lastObject || c < t_lastObject || c >= t_lastObject + t_lastSize) return nullptr;
  t_lastObject = nullptr;
  return t_placing;
}

void Arena::objectDestroyed() { --m_liveObjects; }

bool Arena::placedHere(const void* p) { return t_placing && t_placing->owns(p); }

}  // namespace vl::db
