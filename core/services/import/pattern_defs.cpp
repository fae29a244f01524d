#include "services/import/pattern_defs.h"

#include <cmath>

#include "gcdb/GcString.h"

namespace {

// The pattern line being read, with what of it the list has given.
struct lineInProgress {
  OdHatchPatternLine line;
  bool hasAngle = false, hasBaseX = false, hasBaseY = false, hasOffsetX = false, hasOffsetY = false;
  bool hasDashCount = false;
  int dashCount = 0;

  bool hasGeometry() const { return hasAngle || hasBaseX || hasBaseY || hasOffsetX || hasOffsetY; }
  bool anySet() const { return hasGeometry() || hasDashCount || !line.dashes.empty(); }
};

double realOf(const resbuf_16* rb) { return rb->resval.rreal; }

}  // namespace

bool patternDef::parseFromList(const resbuf_16* lineCount, const resbuf_16* angleRecord,
                               const resbuf_16* scaleRecord) {
  if (!lineCount) return false;
  listLines.clear();
  unitLines.clear();
  const int wanted = lineCount->resval.rint;
  if (angleRecord) angle = realOf(angleRecord);
  if (scaleRecord && std::fabs(realOf(scaleRecord)) > GcGeContext::gTol.equalPoint())
    scale = realOf(scaleRecord);

  lineInProgress current;
  // Takes the line in progress (when `keep`) and starts a new one; true
  // when the count is reached.
  auto next = [&](bool keep) {
    if (keep) listLines.push_back(current.line);
    current = lineInProgress();
    return static_cast<int>(listLines.size()) >= wanted;
  };
  bool full = wanted <= 0;
  bool ended = false;
  for (const resbuf_16* rb = lineCount->rbnext; rb && !full; rb = rb->rbnext) {
    switch (rb->restype) {
    case 53:
      if (current.hasAngle && (full = next(true))) break;
      current.line.angle = realOf(rb);
      current.hasAngle = true;
      break;
    case 43:
      if (current.hasBaseX && (full = next(true))) break;
      current.line.basePoint.x = realOf(rb);
      current.hasBaseX = true;
      break;
    case 44:
      if (current.hasBaseY && (full = next(true))) break;
      current.line.basePoint.y = realOf(rb);
      current.hasBaseY = true;
      break;
    case 45:
      if (current.hasOffsetX && (full = next(true))) break;
      current.line.offset.x = realOf(rb);
      current.hasOffsetX = true;
      break;
    case 46:
      if (current.hasOffsetY && (full = next(true))) break;
      current.line.offset.y = realOf(rb);
      current.hasOffsetY = true;
      break;
    case 79:
      if (current.hasDashCount &&
          (full = next(current.hasGeometry() || !current.line.dashes.empty())))
        break;
      current.dashCount = rb->resval.rint;
      current.hasDashCount = true;
      current.line.dashes.clear();
      break;
    case 49:
      if (current.hasDashCount && static_cast<int>(current.line.dashes.size()) >= current.dashCount &&
          (full = next(!current.line.dashes.empty())))
        break;
      current.line.dashes.push_back(realOf(rb));
      break;
    default:
      ended = true;
      break;
    }
    if (ended) break;
  }
  if (!full && current.anySet()) next(true);

  if (!listLines.empty()) {
    GcGeVector2d xAxis = GcGeVector2d(scale, 0.0).rotateBy(angle);
    GcGeVector2d yAxis = GcGeVector2d(0.0, scale).rotateBy(angle);
    OdGeMatrix2d system;
    system.setCoordSystem(listLines.front().basePoint, xAxis, yAxis);
    if (!system.isSingular(OdGeContext::gTol)) {
      OdGeMatrix2d toUnit = system.inverse();
      unitLines = listLines;
      for (OdHatchPatternLine& line : unitLines) {
        transformPatternLine(line, toUnit);
        line.offset.rotateBy(-line.angle);
      }
    }
  }
  fromList = !listLines.empty();
  return fromList;
}

void transformPatternLine(OdHatchPatternLine& line, const OdGeMatrix2d& matrix) {
  line.basePoint.transformBy(matrix);
  line.offset.transformBy(matrix);
  GcGeVector2d direction(std::cos(line.angle), std::sin(line.angle));
  direction.transformBy(matrix);
  line.angle = direction.angle();
  double stretch = direction.length();
  for (double& dash : line.dashes) dash *= stretch;
}

patternDef* patternDefinitions::find(const std::u16string& name, int type) {
  for (const auto& def : defs_)
    if (def->type == type && GcString(def->name).compareNoCase(name.c_str()) == 0) return def.get();
  auto def = std::make_unique<patternDef>();
  def->name = name;
  def->type = type;
  defs_.push_back(std::move(def));
  return defs_.back().get();
}

void patternDefinitions::registerAll(OdHatchPatternManager* manager, int measurement) const {
  if (!manager) return;
  for (const auto& def : defs_) {
    if (!def->fromHatch && !def->fromList) continue;
    OdHatchPattern known;
    if (manager->retrievePattern(def->type, def->name.c_str(), measurement, known) == Gcad::eOk) continue;
    manager->appendPattern(def->type, def->name.c_str(), measurement,
                           def->fromHatch ? def->hatchLines : def->unitLines);
  }
}
