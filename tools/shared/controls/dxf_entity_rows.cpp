#include "shared/controls/dxf_entity_rows.h"

#include <cinttypes>
#include <cstdio>

#include "resbuf/group_codes.h"
#include "table/export2d_calls.h"

namespace {

std::string number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

std::string hexBytes(const resbuf_16_binary& data) {
  std::string text;
  char pair[3];
  for (short i = 0; data.buf && i < data.clen; ++i) {
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(data.buf[i]));
    text += pair;
  }
  return text;
}

dxfGroupRow groupRow(const resbuf_16& group) {
  dxfGroupRow row;
  row.code = group.restype;
  std::uint32_t type = util_groupCodeType(group.restype);
  const resbuf_16_value& value = group.resval;
  switch (groupCodeClass(group.restype)) {
    case kClassString:
      row.type = type & kGroupHandle ? "handle" : "text";
      row.data = value.rstring ? value.rstring : "";
      break;
    case kClassInt16:
    case kClassInt16Weight:
    case kClassFlag16:
      row.type = "int";
      row.data = std::to_string(value.rint);
      break;
    case kClassInt32:
      row.type = "long";
      row.data = std::to_string(value.rlong);
      break;
    case kClassInt64:
      row.type = "int64";
      row.data = std::to_string(value.mnInt64);
      break;
    case kClassReal:
      row.type = type & kGroupAngle ? "angle" : "real";
      row.data = number(value.rreal);
      break;
    case kClassPoint:
      row.type = "point";
      row.data = number(value.rpoint[0]) + "," + number(value.rpoint[1]) + "," + number(value.rpoint[2]);
      break;
    case kClassEntityName: {
      row.type = "ename";
      char text[40];
      std::uint64_t id = std::uint32_t(value.rlname[0]) | std::uint64_t(std::uint32_t(value.rlname[1])) << 32;
      std::snprintf(text, sizeof text, "<%" PRIX64 ">", id);
      row.data = text;
      break;
    }
    case kClassBinary:
      row.type = "binary";
      row.data = hexBytes(value.rbinary);
      break;
    default:
      break;
  }
  return row;
}

}  // namespace

dxfEntityRows entityRows(const resbuf_16* chain) {
  dxfEntityRows entity;
  bool typed = false;
  for (const resbuf_16* group = chain; group; group = group->rbnext) {
    if (group->restype == 0 && !typed && group->resval.rstring) {
      entity.typeName = group->resval.rstring;
      typed = true;
    }
    entity.groups.push_back(groupRow(*group));
  }
  return entity;
}

std::vector<dxfEntityRows> selectionBufferRows(const Export2D* table) {
  std::vector<dxfEntityRows> entities;
  for (const resbuf_16* chain = export2d::alt_entnext(table, 1); chain; chain = export2d::alt_entnext(table, 0))
    entities.push_back(entityRows(chain));
  return entities;
}
