// Objects by handle. Handles of a drawing are mostly dense from 1 up, so
// they index a plain array; the few far-off ones go to a map.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vl::db {

struct Stub;

class HandleIndex {
public:
  Stub* find(std::uint64_t h) const {
    if (h < m_dense.size()) return m_dense[h];
    if (m_sparse.empty()) return nullptr;
    auto it = m_sparse.find(h);
    return it == m_sparse.end() ? nullptr : it->second;
  }
  void put(std::uint64_t h, Stub* s) {
    if (h >= m_dense.size() && h < denseLimit()) {
      // Within the room reserved, the array grows without moving.
      std::uint64_t size = std::max<std::uint64_t>(h + 1, m_dense.size() * 3 / 2 + 64);
      if (h < m_dense.capacity()) size = std::min<std::uint64_t>(size, m_dense.capacity());
      m_dense.resize(size, nullptr);
    }
    if (h < m_dense.size()) m_dense[h] = s;
    else m_sparse[h] = s;
    ++m_count;
    if (h > m_max) m_max = h;
  }
  void reserve(std::size_t count) { m_dense.reserve(count); }
  void clear() {
    m_dense.clear();
    m_sparse.clear();
    m_count = 0;
    m_max = 0;
  }
  std::uint64_t maxHandle() const { return m_max; }

private:
  // The array grows only while it stays within a few times the count.
  std::uint64_t denseLimit() const { return 4 * m_count + 4096; }

  std::vector<Stub*> m_dense;
  std::unordered_map<std::uint64_t, Stub*> m_sparse;
  std::uint64_t m_count = 0;
  std::uint64_t m_max = 0;
};

}  // namespace vl::db
