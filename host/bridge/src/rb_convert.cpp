#include "rb_convert.h"

#include <cstdlib>
#include <cstring>

#include "database_impl.h"
#include "group_kinds.h"
#include "rb_util.h"
#include "text_util.h"

using vl::db::Group;
using vl::db::GroupType;
using vl::db::Stub;
using vl::db::ValueKind;

namespace vl::rb {

void nameOf(const Stub* stub, gds_name name) {
  if (!stub || !stub->db) {
    name[0] = name[1] = 0;
    return;
  }
  name[0] = static_cast<std::int32_t>(stub->index);
  name[1] = static_cast<std::int32_t>(stub->db->serial);
}

Stub* stubOfName(const gds_name name) {
  if (!name) return nullptr;
  vl::db::DatabaseImpl* db = vl::db::databaseBySerial(static_cast<std::uint32_t>(name[1]));
  if (!db) return nullptr;
  return db->stubAt(static_cast<std::uint32_t>(name[0]));
}

gds_resbuf* toResbuf(const Group& g) {
  gds_resbuf* rb = newRecord(g.code());
  switch (g.type()) {
  case GroupType::Real:
    rb->resval.rreal = g.asReal();
    break;
  case GroupType::Point:
    std::memcpy(rb->resval.rpoint, g.asPoint(), sizeof rb->resval.rpoint);
    break;
  case GroupType::Int16:
  case GroupType::Bool:
    rb->resval.rint = static_cast<short>(g.asInt());
    break;
  case GroupType::Int32:
    rb->resval.rlong = static_cast<std::int32_t>(g.asInt());
    break;
  case GroupType::Int64:
    rb->resval.mnInt64 = g.asInt();
    break;
  case GroupType::String:
    rb->resval.rstring = vl::db::newWide(g.asString());
    break;
  case GroupType::Binary: {
    std::size_t n = g.binaryLength();
    if (n > 32767) n = 32767;
    rb->resval.rbinary.clen = static_cast<short>(n);
    rb->resval.rbinary.buf = static_cast<char*>(std::malloc(n ? n : 1));
    if (n) std::memcpy(rb->resval.rbinary.buf, g.binaryData(), n);
    break;
  }
  case GroupType::Id:
    nameOf(g.asId(), rb->resval.rlname);
    break;
  }
  return rb;
}

bool fromResbuf(const gds_resbuf* rb, vl::db::DatabaseImpl* db, Group& out) {
  int code = rb->restype;
  switch (vl::db::groupKind(code)) {
  case ValueKind::String:
  case ValueKind::Handle:
    out = Group::string(code, vl::db::toUtf8(rb->resval.rstring));
    return true;
  case ValueKind::Real:
    out = Group::real(code, rb->resval.rreal);
    return true;
  case ValueKind::Point:
    out = Group::point(code, rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    return true;
  case ValueKind::Int16:
    out = Group::int16(code, rb->resval.rint);
    return true;
  case ValueKind::Bool:
    out = Group::boolean(code, rb->resval.rint != 0);
    return true;
  case ValueKind::Int32:
    out = Group::int32(code, rb->resval.rlong);
    return true;
  case ValueKind::Int64:
    out = Group::int64(code, rb->resval.mnInt64);
    return true;
  case ValueKind::Binary:
    out = Group::binary(code, rb->resval.rbinary.buf,
                        rb->resval.rbinary.clen > 0 ? rb->resval.rbinary.clen : 0);
    return true;
  case ValueKind::Id: {
    Stub* s = stubOfName(rb->resval.rlname);
    if (s && db && s->db != db) return false;
    out = Group::id(code, s);
    return true;
  }
  default:
    return false;
  }
}

}  // namespace vl::rb
