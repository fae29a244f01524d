#include "gcdb/GcDbGroups.h"

namespace vl::db {

Group Group::real(int code, double v) {
  Group g;
  g.m_code = static_cast<std::int16_t>(code);
  g.m_type = GroupType::Real;
  g.m_value.real = v;
  return g;
}

Group Group::degrees(int code, double degreesValue) {
  Group g = real(code, degreesValue);
  g.m_flags |= kDegrees;
  return g;
}

Group Group::point(int code, double x, double y, double z, bool twoD) {
  Group g;
  g.m_code = static_cast<std::int16_t>(code);
  g.m_type = GroupType::Point;
  g.m_value.pt[0] = x;
  g.m_value.pt[1] = y;
  g.m_value.pt[2] = z;
  g.setTwoD(twoD);
  return g;
}

Group Group::int16(int code, int v) {
  Group g;
  g.m_code = static_cast<std::int16_t>(code);
  g.m_type = GroupType::Int16;
  g.m_value.integer = static_cast<std::int16_t>(v);
  return g;
}

Group Group::int32(int code, std::int32_t v) {
  Group g;
  g.m_code = static_cast<std::int16_t>(code);
  g.m_type = GroupType::Int32;
  g.m_value.integer = v;
  return g;
}

Group Group::int64(int code, std::int64_t v) {
  Group g;
  g.m_code = static_cast<std::int16_t>(code);
  g.m_type = GroupType::Int64;
  g.m_value.integer = v;
  return g;
}

Group Group::boolean(int code, bool v) {
  Group g;
  g.m_code = static_cast<std::int16_t>(code);
  g.m_type = GroupType::Bool;
  g.m_value.integer = v ? 1 : 0;
  return g;
}

Group Group::string(int code, std::string_view text) {
  Group g;
  g.m_code = static_cast<std::int16_t>(code);
  g.setBytes(GroupType::String, text.data(), text.size());
  return g;
}

Group Group::binary(int code, const void* bytes, std::size_t length) {
  Group g;
  g.m_code = static_cast<std::int16_t>(code);
  g.setBytes(GroupType::Binary, static_cast<const char*>(bytes), length);
  return g;
}

Group Group::id(int code, Stub* stub) {
  Group g;
  g.m_code = static_cast<std::int16_t>(code);
  g.m_type = GroupType::Id;
  g.m_value.id = stub;
  return g;
}

std::int64_t Group::asInt() const {
  switch (m_type) {
  case GroupType::Int16:
  case GroupType::Int32:
  case GroupType::Int64:
  case GroupType::Bool:
    return m_value.integer;
  case GroupType::Real:
    return static_cast<std::int64_t>(m_value.real);
  default:
    return 0;
  }
}

void Group::setInt(std::int64_t v) {
  if (m_type != GroupType::Int16 && m_type != GroupType::Int32 && m_type != GroupType::Int64 &&
      m_type != GroupType::Bool) {
    release();
    m_type = GroupType::Int32;
  }
  if (m_type == GroupType::Int16) v = static_cast<std::int16_t>(v);
  if (m_type == GroupType::Int32) v = static_cast<std::int32_t>(v);
  if (m_type == GroupType::Bool) v = v ? 1 : 0;
  m_value.integer = v;
}

void Group::setString(std::string_view text) {
  std::string_view copy = text;
  // The text may live in this group: copy it out before releasing.
  std::vector<char> keep;
  if (m_type == GroupType::String) {
    keep.assign(text.begin(), text.end());
    copy = std::string_view(keep.data(), keep.size());
  }
  release();
  setBytes(GroupType::String, copy.data(), copy.size());
}

void Group::setBytes(GroupType type, const char* bytes, std::size_t length) {
  m_type = type;
  m_length = static_cast<std::uint32_t>(length);
  if (length < kInlineCapacity) {
    m_flags |= kInline;
    if (length) std::memcpy(m_value.inl, bytes, length);
    m_value.inl[length] = 0;
  } else {
    m_flags &= ~kInline;
    m_value.heap = new char[length + 1];
    std::memcpy(m_value.heap, bytes, length);
    m_value.heap[length] = 0;
  }
}

void Group::copyFrom(const Group& g) {
  m_code = g.m_code;
  m_type = g.m_type;
  m_flags = g.m_flags;
  m_length = g.m_length;
  if ((g.m_type == GroupType::String || g.m_type == GroupType::Binary) && !(g.m_flags & kInline)) {
    m_value.heap = new char[g.m_length + 1];
    std::memcpy(m_value.heap, g.m_value.heap, g.m_length + 1);
  } else {
    std::memcpy(&m_value, &g.m_value, sizeof m_value);
  }
}

bool Group::operator==(const Group& g) const {
  if (m_code != g.m_code || m_type != g.m_type) return false;
  switch (m_type) {
  case GroupType::Real:
    return asReal() == g.asReal();
  case GroupType::Point:
    return m_value.pt[0] == g.m_value.pt[0] && m_value.pt[1] == g.m_value.pt[1] &&
           m_value.pt[2] == g.m_value.pt[2];
  case GroupType::String:
    return asString() == g.asString();
  case GroupType::Binary:
    return m_length == g.m_length && std::memcmp(binaryData(), g.binaryData(), m_length) == 0;
  case GroupType::Id:
    return m_value.id == g.m_value.id;
  default:
    return m_value.integer == g.m_value.integer;
  }
}

int GroupList::find(int code, int from) const {
  for (int i = from < 0 ? 0 : from; i < size(); ++i)
    if (items[i].code() == code) return i;
  return -1;
}

int GroupList::markerIndex(std::string_view marker) const {
  for (int i = 0; i < size(); ++i)
    if (items[i].code() == 100 && items[i].asString() == marker) return i;
  return -1;
}

int GroupList::sectionEnd(std::string_view marker) const {
  int start = marker.empty() ? -1 : markerIndex(marker);
  if (!marker.empty() && start < 0) return -1;
  for (int i = start + 1; i < size(); ++i)
    if (items[i].code() == 100) return marker.empty() ? size() : i;
  return size();
}

int GroupList::findIn(std::string_view marker, int code) const {
  if (marker.empty()) return find(code);
  int start = markerIndex(marker);
  if (start < 0) return -1;
  for (int i = start + 1; i < size() && items[i].code() != 100; ++i)
    if (items[i].code() == code) return i;
  return -1;
}

double GroupList::real(int code, double fallback) const {
  const Group* g = get(code);
  return g ? g->asReal() : fallback;
}

std::int64_t GroupList::integer(int code, std::int64_t fallback) const {
  const Group* g = get(code);
  return g ? g->asInt() : fallback;
}

std::string_view GroupList::string(int code) const {
  const Group* g = get(code);
  return g ? g->asString() : std::string_view();
}

Stub* GroupList::id(int code) const {
  const Group* g = get(code);
  return g ? g->asId() : nullptr;
}

bool GroupList::point(int code, double out[3]) const {
  const Group* g = get(code);
  if (!g || g->type() != GroupType::Point) return false;
  out[0] = g->asPoint()[0];
  out[1] = g->asPoint()[1];
  out[2] = g->asPoint()[2];
  return true;
}

Group& GroupList::set(std::string_view marker, Group g) {
  int i = findIn(marker, g.code());
  if (i >= 0) {
    bool twoD = items[i].isTwoD();
    items[i] = std::move(g);
    if (twoD && items[i].type() == GroupType::Point) items[i].setTwoD(true);
    return items[i];
  }
  int end = sectionEnd(marker);
  if (end < 0) {
    items.push_back(Group::string(100, marker));
    end = size();
  }
  items.insert(items.begin() + end, std::move(g));
  return items[end];
}

int GroupList::removeAll(int code) {
  int before = size();
  std::erase_if(items, [code](const Group& g) { return g.code() == code; });
  return before - size();
}

}  // namespace vl::db
