// The group data a drawing object keeps: its DXF groups in order, each a
// group code with one value. Strings are UTF-8 inside the database; object
// references point to the database's record of the object. Part of the
// bridge's implementation: product code uses the typed object classes and
// the ADS functions, not this.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "gcdb/GcDbArena.h"

namespace vl::db {

struct Stub;

enum class GroupType : std::uint8_t {
  Real,
  Point,
  Int16,
  Int32,
  Int64,
  Bool,
  String,
  Binary,
  Id,
};

class Group {
public:
  Group() : m_code(0), m_type(GroupType::Int16), m_flags(0), m_length(0) { m_value.integer = 0; }
  Group(const Group& g) { copyFrom(g); }
  Group(Group&& g) noexcept { stealFrom(g); }
  Group& operator=(const Group& g) {
    if (this != &g) {
      release();
      copyFrom(g);
    }
    return *this;
  }
  Group& operator=(Group&& g) noexcept {
    if (this != &g) {
      release();
      stealFrom(g);
    }
    return *this;
  }
  ~Group() { release(); }

  static Group real(int code, double v);
  // An angle as drawing files hold it, in degrees; read as radians.
  static Group degrees(int code, double degreesValue);
  static Group point(int code, double x, double y, double z, bool twoD = false);
  static Group int16(int code, int v);
  static Group int32(int code, std::int32_t v);
  static Group int64(int code, std::int64_t v);
  static Group boolean(int code, bool v);
  static Group string(int code, std::string_view text);
  static Group binary(int code, const void* bytes, std::size_t length);
  static Group id(int code, Stub* stub);

  int code() const { return m_code; }
  void setCode(int code) { m_code = static_cast<std::int16_t>(code); }
  GroupType type() const { return m_type; }

  // Reals; an angle kept in degrees is given in radians.
  double asReal() const {
    if (m_type != GroupType::Real) return static_cast<double>(asInt());
    return (m_flags & kDegrees) ? m_value.real * 0.017453292519943295769 : m_value.real;
  }
  // The real as stored (degrees for an angle from a file).
  double rawReal() const { return m_value.real; }
  bool isDegrees() const { return (m_flags & kDegrees) != 0; }
  const double* asPoint() const { return m_value.pt; }
  bool isTwoD() const { return (m_flags & kTwoD) != 0; }
  void setTwoD(bool twoD) { m_flags = twoD ? (m_flags | kTwoD) : (m_flags & ~kTwoD); }
  // Any integer kind (a real is truncated).
  std::int64_t asInt() const;
  std::string_view asString() const {
    if (m_type != GroupType::String) return {};
    return {(m_flags & kInline) ? m_value.inl : m_value.heap, m_length};
  }
  const unsigned char* binaryData() const {
    return reinterpret_cast<const unsigned char*>((m_flags & kInline) ? m_value.inl : m_value.heap);
  }
  std::size_t binaryLength() const { return m_type == GroupType::Binary ? m_length : 0; }
  Stub* asId() const { return m_type == GroupType::Id ? m_value.id : nullptr; }

  void setReal(double v) {
    release();
    m_type = GroupType::Real;
    m_flags &= ~kDegrees;
    m_value.real = v;
  }
  void setPoint(double x, double y, double z) {
    release();
    m_type = GroupType::Point;
    m_value.pt[0] = x;
    m_value.pt[1] = y;
    m_value.pt[2] = z;
  }
  void setInt(std::int64_t v);  // keeps an integer type, else becomes Int32
  void setString(std::string_view text);
  void setId(Stub* stub) { release(); m_type = GroupType::Id; m_value.id = stub; }

  bool operator==(const Group& g) const;

private:
  static constexpr std::uint8_t kInline = 1;
  static constexpr std::uint8_t kTwoD = 2;
  static constexpr std::uint8_t kDegrees = 4;
  static constexpr std::size_t kInlineCapacity = 24;

  void release() {
    if ((m_type == GroupType::String || m_type == GroupType::Binary) && !(m_flags & kInline))
      delete[] m_value.heap;
    m_flags &= ~kInline;
  }
  void setBytes(GroupType type, const char* bytes, std::size_t length);
  void copyFrom(const Group& g);
  void stealFrom(Group& g) {
    m_code = g.m_code;
    m_type = g.m_type;
    m_flags = g.m_flags;
    m_length = g.m_length;
    std::memcpy(&m_value, &g.m_value, sizeof m_value);
    g.m_flags |= kInline;  // the moved-from group no longer owns anything
  }

  std::int16_t m_code;
  GroupType m_type;
  std::uint8_t m_flags;
  std::uint32_t m_length;
  union {
    double real;
    double pt[3];
    std::int64_t integer;
    Stub* id;
    char* heap;
    char inl[kInlineCapacity];
  } m_value;
};

using GroupVector = std::vector<Group, GroupAllocator<Group>>;

// A run of groups with the look-ups the object classes need. Its groups
// are on the heap, or in the arena of the database whose object holds them.
class GroupList {
public:
  GroupVector items;

  GroupList() = default;
  explicit GroupList(Arena* arena) : items(GroupAllocator<Group>(arena)) {}

  int size() const { return static_cast<int>(items.size()); }
  bool empty() const { return items.empty(); }
  const Group& operator[](int i) const { return items[i]; }
  Group& operator[](int i) { return items[i]; }

  // Index of the first group of the code at or after `from`, or -1.
  int find(int code, int from = 0) const;
  // The same, limited to the subclass section that begins with the marker
  // (100 group) of that name; the whole list when marker is empty.
  int findIn(std::string_view marker, int code) const;
  const Group* get(int code) const {
    int i = find(code);
    return i < 0 ? nullptr : &items[i];
  }
  bool has(int code) const { return find(code) >= 0; }

  double real(int code, double fallback = 0.0) const;
  std::int64_t integer(int code, std::int64_t fallback = 0) const;
  std::string_view string(int code) const;
  Stub* id(int code) const;
  // The point of the code, or false.
  bool point(int code, double out[3]) const;

  // Sets the first group of the code inside the marker's section (whole
  // list when marker is empty) or inserts it at the end of that section.
  Group& set(std::string_view marker, Group g);
  // Removes every group of the code; returns how many were removed.
  int removeAll(int code);
  // End of the section that begins at the marker (index of the next 100
  // group or the size); -1 when the marker is missing.
  int sectionEnd(std::string_view marker) const;
  int markerIndex(std::string_view marker) const;
};

}  // namespace vl::db
