// The storage a drawing database keeps for the objects it reads from a file
// and for the group data of its objects: blocks taken from the heap and
// handed out in pieces, all freed at once with the database. A piece given
// back is kept for the next request of its size. Used by one thread at a
// time, as the database is. Part of the bridge's implementation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

// With the address sanitizer, pieces given back are never handed out again
// and stay poisoned, so that a use after the end is still reported.
#if defined(__SANITIZE_ADDRESS__)
#define VL_ARENA_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VL_ARENA_CHECKED 1
#endif
#endif

namespace vl::db {

class Arena {
public:
  Arena() = default;
  // Frees every block. Objects made in the arena must have been destroyed.
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Storage for `bytes`, aligned for doubles and pointers.
  void* allocate(std::size_t bytes) {
    bytes = roundUp(bytes);
    if (bytes > kLargestPiece) return ::operator new(bytes);
#ifndef VL_ARENA_CHECKED
    if (void* p = m_free[bytes / kAlign]) {
      m_free[bytes / kAlign] = *static_cast<void**>(p);
      return p;
    }
#endif
    if (static_cast<std::size_t>(m_end - m_next) < bytes) refill(bytes);
    void* p = m_next;
    m_next += bytes;
    unpoison(p, bytes);
    return p;
  }
  // Gives back storage of `allocate(bytes)`.
  void deallocate(void* p, std::size_t bytes) {
    bytes = roundUp(bytes);
    if (bytes > kLargestPiece) {
      ::operator delete(p);
      return;
    }
#ifdef VL_ARENA_CHECKED
    poison(p, bytes);  // never handed out again, so that a late use is caught
#else
    *static_cast<void**>(p) = m_free[bytes / kAlign];
    m_free[bytes / kAlign] = p;
#endif
  }

  // Objects made with new while a placement is open on this thread are made
  // in that placement's arena (see GcDbObject).
  class Placement {
  public:
    explicit Placement(Arena& arena);
    ~Placement();
    Placement(const Placement&) = delete;
    Placement& operator=(const Placement&) = delete;

  private:
    Arena* m_previous;
  };
  // Storage for an object while a placement is open on this thread, or null.
  static void* placeObject(std::size_t bytes);
  // The arena of the placement that made the object that begins at or
  // contains `object` as the last one, or null; asked once by the object
  // itself while it is built.
  static Arena* claim(const void* object);
  // The end of an object made in the arena (its storage stays with it).
  void objectDestroyed();
  // Whether the storage lies in one of the arena's blocks.
  bool owns(const void* p) const;
  // Whether the storage lies in the arena of the placement open on this
  // thread (an object whose construction failed).
  static bool placedHere(const void* p);

private:
  // Every object of the bridge is of doubles, integers and pointers.
  static constexpr std::size_t kAlign = 8;
  static constexpr std::size_t kLargestPiece = 2048;
  static constexpr std::size_t roundUp(std::size_t bytes) { return bytes ? (bytes + kAlign - 1) & ~(kAlign - 1) : kAlign; }
  void refill(std::size_t bytes);
  static void poison(void* p, std::size_t bytes);
  static void unpoison(void* p, std::size_t bytes);

  char* m_next = nullptr;
  char* m_end = nullptr;
  std::vector<char*> m_blocks;
  std::vector<std::size_t> m_blockSizes;
  [[maybe_unused]] void* m_free[kLargestPiece / kAlign + 1] = {};  // pieces given back, by size
  std::size_t m_liveObjects = 0;
};

// The allocator of group lists: the heap, or a database's arena. A copy of
// a list goes to the heap (so that no copy outlives the arena by accident);
// moving and swapping lists move their storage with them.
template <class T>
class GroupAllocator {
public:
  using value_type = T;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using propagate_on_container_copy_assignment = std::false_type;
  using is_always_equal = std::false_type;

  GroupAllocator() noexcept = default;
  explicit GroupAllocator(Arena* arena) noexcept : m_arena(arena) {}
  template <class U>
  GroupAllocator(const GroupAllocator<U>& other) noexcept : m_arena(other.arena()) {}

  T* allocate(std::size_t n) {
    if (m_arena) return static_cast<T*>(m_arena->allocate(n * sizeof(T)));
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (m_arena) m_arena->deallocate(p, n * sizeof(T));
    else ::operator delete(p);
  }
  GroupAllocator select_on_container_copy_construction() const { return GroupAllocator(); }
  Arena* arena() const { return m_arena; }
  template <class U>
  bool operator==(const GroupAllocator<U>& other) const { return m_arena == other.arena(); }

private:
  Arena* m_arena = nullptr;
};

}  // namespace vl::db
