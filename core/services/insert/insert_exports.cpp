#include "services/insert/insert_exports.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "gced/gced.h"
#include "resbuf/resbuf16.h"
#include "services/insert/block_insert.h"
#include "text/boundary_text.h"
#include "text/text_conversion.h"
#include "dispatch/wrappers/block_reference_wrappers.h"
#include "dispatch/wrappers/input_wrappers.h"
#include "dispatch/wrappers/resource_text.h"
#include "dispatch/wrappers/variable_wrappers.h"

namespace {

double number(const char* text) { return text ? std::atof(text) : 0.0; }

int insertWithScales(const char* block, const char* xScale, const char* yScale, const char* layer,
                     bool resetToOrigin, double z) {
  blockInsertRequest r;
  r.block = block;
  r.scale[0] = number(xScale);
  r.scale[1] = number(yScale);
  r.scale[2] = z;
  r.layer = layer;
  r.resetToOrigin = resetToOrigin;
  return insertBlockWithJig(r);
}


// Joins a part of the block source with a backslash.
void appendPart(std::string& source, std::string part) {
  if (source.empty()) {
    source = part;
    return;
  }
  if (!part.empty() && (part[0] == '\\' || part[0] == '/')) part.erase(0, 1);
  while (!source.empty() && (source.back() == '\\' || source.back() == '/'))
    source.pop_back();
  source += '\\';
  source += part;
}

// A number of VL_INSERT: a string, a real or an integer (its low 16 bits).
bool lispNumber(const gds_resbuf* value, double& out) {
  switch (value->restype) {
    case RTSTR: {
      std::string text = narrowText(value->resval.rstring);
      out = std::strtod(text.c_str(), nullptr);
      return true;
    }
    case RTREAL:
      out = value->resval.rreal;
      return true;
    case RTSHORT:
      out = value->resval.rint;
      return true;
    case RTLONG:
      out = static_cast<short>(value->resval.rlong & 0xFFFF);
      return true;
    default:
      return false;
  }
}

}  // namespace

int InsertBlock(const char* block, const char* xScale, const char* yScale, const char* layer) {
  double x = number(xScale), y = number(yScale);
  return insertWithScales(block, xScale, yScale, layer, true, x == y ? x : 1.0);
}

int InsertBlockMulti(const char* block, const char* xScale, const char* yScale, const char* layer,
                     int resetToOrigin) {
  return insertWithScales(block, xScale, yScale, layer, resetToOrigin != 0, 1.0);
}

int InsertBlockText(const char* block, const char* xScale, const char* yScale, const char* layer,
                    const char* textHeight, const char* text, const char* textLayer,
                    double widthFactor) {
  return InsertBlockTextMulti(block, xScale, yScale, layer, textHeight, text, textLayer,
                              widthFactor, 0, nullptr);
}

int InsertBlockTextMulti(const char* block, const char* xScale, const char* yScale,
                         const char* layer, const char* textHeight, const char* text,
                         const char* textLayer, double widthFactor, int resetToOrigin,
                         double* leaderOffset) {
  blockInsertRequest r;
  r.block = block;
  r.scale[0] = number(xScale);
  r.scale[1] = number(yScale);
  r.scale[2] = 1.0;
  r.layer = layer;
  r.resetToOrigin = resetToOrigin != 0;
  r.textHeight = number(textHeight);
  r.text = text;
  r.textLayer = textLayer;
  r.widthFactor = widthFactor;
  r.leaderOffset = leaderOffset;
  return insertBlockWithJig(r);
}

bool MakeAndDragInsert() {
  std::string position = util_loadStringNarrow(kStrMovePrompt);
  std::string rotation = util_loadStringNarrow(kStrRotatePrompt);
  return MakeAndDragInsertTxt(position.c_str(), rotation.c_str());
}

int GetVar(const char* name, char* buffer) { return getVarInto(name, buffer, kGetVarBufferBytes); }

int getVarInto(const char* name, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return RTERROR;
  buffer[0] = 0;
  resbuf_16 value{};
  int rc = util_acedGetVar(name, &value);
  if (rc != RTNORM) return rc;
  switch (value.restype) {
    case RTREAL:
    case RTANG:
      std::snprintf(buffer, size, "%f", value.resval.rreal);
      break;
    case RTSHORT:
      std::snprintf(buffer, size, "%d", static_cast<int>(value.resval.rint));
      break;
    case RTLONG:
      std::snprintf(buffer, size, "%ld", static_cast<long>(value.resval.rlong));
      break;
    case RTSTR:
      util_copyNarrow(buffer, size, value.resval.rstring);
      std::free(value.resval.rstring);
      break;
    case RTPOINT:
    case RTORINT:
    case RT3DPOINT:
      if (size >= sizeof value.resval.rpoint)
        std::memcpy(buffer, value.resval.rpoint, sizeof value.resval.rpoint);
      break;
    default:
      break;
  }
  return RTNORM;
}

int lispVlInsert() {
  enum { kPart, kScale, kAngle, kLayer } next = kPart;
  std::string source, layer;
  double scale = 1.0, angle = 0.0;
  bool haveAngle = false, haveLayer = false;
  for (const gds_resbuf* arg = gcedGetArgs(); arg; arg = arg->rbnext) {
    if (next == kScale || next == kAngle) {
      double value = 0.0;
      if (lispNumber(arg, value)) {
        if (next == kScale) scale = value;
        else angle = value, haveAngle = true;
      }
      next = kPart;
      continue;
    }
    if (arg->restype != RTSTR) continue;
    std::string text = narrowText(arg->resval.rstring);
    if (next == kLayer) {
      layer = text;
      haveLayer = true;
      next = kPart;
    } else if (strcasecmp(text.c_str(), "SCALE") == 0) {
      next = kScale;
    } else if (strcasecmp(text.c_str(), "ANGLE") == 0) {
      next = kAngle;
    } else if (strcasecmp(text.c_str(), "LAYER") == 0) {
      next = kLayer;
    } else {
      appendPart(source, text);
    }
  }
  blockInsertRequest r;
  r.block = source.c_str();
  r.scale[0] = r.scale[1] = r.scale[2] = scale;
  r.rotation = haveAngle ? &angle : nullptr;
  r.layer = haveLayer ? layer.c_str() : nullptr;
  r.resetToOrigin = true;
  insertBlockWithJig(r);
  gcedRetVoid();
  return RTNORM;
}
