#include "shared/ltent/lt_insert.h"

#include <cmath>

#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_readers.h"
#include "shared/rb/rb_chain.h"

namespace {

double realGroup(const resbuf_16* data, int code, double fallback) {
  const resbuf_16* rb = rbFind(data, code);
  return rb ? rb->resval.rreal : fallback;
}

int intGroup(const resbuf_16* data, int code, int fallback) {
  const resbuf_16* rb = rbFind(data, code);
  return rb ? rb->resval.rint : fallback;
}

GcGeVector2d unit(double angle) { return {std::cos(angle), std::sin(angle)}; }

// Columns of the linear part a matrix gives the reference's scaled axes.
void scaledAxes(const GcGeMatrix2d& matrix, double rotation, const double* scale,
                GcGeVector2d& xAxis, GcGeVector2d& yAxis) {
  xAxis = unit(rotation) * scale[0];
  yAxis = unit(rotation).perpVector() * scale[1];
  xAxis.transformBy(matrix);
  yAxis.transformBy(matrix);
}

}  // namespace

int ltInsert2D::parse() {
  const resbuf_16* data = m_data.head();
  if (!isEntityType(data, "INSERT"))
    return kLtReadWrongKind;
  const resbuf_16* name = rbFind(data, 2);
  const resbuf_16* position = rbFind(data, 10);
  if (!name || !position)
    return kLtReadFailed;
  m_block = name->resval.rstring;
  m_position = rbToPoint2d(position);
  m_base.set(0.0, 0.0);
  m_scale[0] = realGroup(data, 41, 1.0);
  m_scale[1] = realGroup(data, 42, 1.0);
  m_scale[2] = realGroup(data, 43, 1.0);
  m_rotation = realGroup(data, 50, 0.0);
  m_columns = intGroup(data, 70, 0);
  m_rows = intGroup(data, 71, 0);
  m_columnSpacing = realGroup(data, 44, 0.0);
  m_rowSpacing = realGroup(data, 45, 0.0);
  m_attributesFollow = intGroup(data, 66, 0) != 0;
  m_props.fromData(data);
  return kLtReadOk;
}

void ltInsert2D::setBlockName(const char* name) {
  m_block = name ? name : "";
  m_modified = true;
}

void ltInsert2D::setPosition(const GcGePoint2d& position) {
  m_position = position;
  m_modified = true;
}

void ltInsert2D::setBasePoint(const GcGePoint2d& base) {
  m_base = base;
  m_modified = true;
}

void ltInsert2D::setScale(double x, double y, double z) {
  m_scale[0] = x;
  m_scale[1] = y;
  m_scale[2] = z;
  m_modified = true;
}

void ltInsert2D::setRotation(double rotation) {
  m_rotation = rotation;
  m_modified = true;
}

void ltInsert2D::setArray(int columns, int rows, double columnSpacing, double rowSpacing) {
  m_columns = columns;
  m_rows = rows;
  m_columnSpacing = columnSpacing;
  m_rowSpacing = rowSpacing;
  m_modified = true;
}

void ltInsert2D::setAttributesFollow(bool follow) {
  m_attributesFollow = follow;
  m_modified = true;
}

void ltInsert2D::getTransform(GcGeMatrix2d& matrix) const { matrix = copyTransform(0, 0, {}); }

GcGeMatrix2d ltInsert2D::copyTransform(int column, int row, const GcGePoint2d& blockBase) const {
  GcGeVector2d xAxis = unit(m_rotation);
  GcGeVector2d yAxis = xAxis.perpVector();
  GcGePoint2d origin =
      m_position + xAxis * (column * m_columnSpacing) + yAxis * (row * m_rowSpacing);
  xAxis *= m_scale[0];
  yAxis *= m_scale[1];
  GcGeVector2d base = m_base.asVector() + blockBase.asVector();
  GcGeMatrix2d matrix;
  matrix.setCoordSystem(origin - xAxis * base.x - yAxis * base.y, xAxis, yAxis);
  return matrix;
}

bool ltInsert2D::canTransformBy(const GcGeMatrix2d& matrix) const {
  if (matrix.isSingular())
    return false;
  GcGeVector2d xAxis, yAxis;
  scaledAxes(matrix, m_rotation, m_scale, xAxis, yAxis);
  double lengths = xAxis.length() * yAxis.length();
  return lengths > 0.0 &&
         std::fabs(xAxis.dotProduct(yAxis)) <= GcGeContext::gTol.equalVector() * lengths;
}

bool ltInsert2D::transformBy(const GcGeMatrix2d& matrix) {
  if (!canTransformBy(matrix))
    return false;
  GcGeVector2d xAxis, yAxis;
  scaledAxes(matrix, m_rotation, m_scale, xAxis, yAxis);
  // Keep the sign of the X scale; the rotation follows the X axis.
  GcGeVector2d xDir = m_scale[0] < 0.0 ? -xAxis : xAxis;
  double rotation = xDir.angle();
  double sx = m_scale[0] < 0.0 ? -xAxis.length() : xAxis.length();
  double sy = yAxis.dotProduct(unit(rotation).perpVector());
  GcGeVector2d column = unit(m_rotation), row = unit(m_rotation).perpVector();
  column.transformBy(matrix);
  row.transformBy(matrix);
  m_columnSpacing *= column.length();
  m_rowSpacing *= row.length();
  m_scale[2] *= std::sqrt(std::fabs(matrix.det()));
  m_scale[0] = sx;
  m_scale[1] = sy;
  m_rotation = rotation;
  m_position.transformBy(matrix);
  m_modified = true;
  return true;
}

bool ltInsert2D::closestPointTo(const GcGePoint2d&, GcGePoint2d& nearest) const {
  nearest = m_position;
  return true;
}

resbuf_16* ltInsert2D::buildData() const {
  // The data name the point where the block's origin lands.
  GcGePoint2d origin = GcGePoint2d::kOrigin;
  origin.transformBy(transform());
  const double spacing[2] = {m_columnSpacing, m_rowSpacing};
  return entBuilder2D::insertEx(m_props, &origin, m_block, m_scale, &m_rotation, m_columns,
                                m_rows, spacing, m_attributesFollow);
}

bool ltInsert2D::getBlockEntities(ltEnt2DArray& out, const Export2D* table,
                                  GcGePoint2d* base) const {
  if (!table || !table->alt_blknext || m_block.IsEmpty())
    return false;
  bool inBlock = false;
  int first = out.length();
  for (resbuf_16* list = table->alt_blknext(1); list; list = table->alt_blknext(0)) {
    if (!inBlock) {
      if (!isEntityType(list, "BLOCK"))
        continue;
      const resbuf_16* name = rbFind(list, 2);
      if (!name || m_block.CompareNoCase(name->resval.rstring) != 0)
        continue;
      inBlock = true;
      if (base) {
        const resbuf_16* point = rbFind(list, 10);
        *base = point ? rbToPoint2d(point) : GcGePoint2d::kOrigin;
      }
      continue;
    }
    if (isEntityType(list, "ENDBLK"))
      return true;
    if (ltEnt2D* ent = ltEnt2D::create(list))
      out.append(ent);
  }
  if (inBlock)
    return true;  // the walk ended inside the definition
  for (int i = out.length() - 1; i >= first; --i) {
    delete out[i];
    out.removeAt(i);
  }
  return false;
}

bool ltInsert2D::explode(ltEnt2DArray& out, const Export2D* table, ltBlockCache* cache) const {
  if (std::fabs(std::fabs(m_scale[0]) - std::fabs(m_scale[1])) > 1e-9)
    return false;

  ltEnt2DArray read;
  GcGePoint2d blockBase;
  const ltBlockCache::block* cached = cache ? cache->find(m_block) : nullptr;
  if (!cached) {
    bool found = getBlockEntities(read, table, &blockBase);
    if (cache)
      cached = cache->add(m_block, blockBase, read, found);
    else if (!found)
      return false;
  }
  if (cached && !cached->found)
    return false;
  const ltEnt2DArray& source = cached ? cached->ents : read;
  if (cached)
    blockBase = cached->base;

  int first = out.length();
  int columns = m_columns > 1 ? m_columns : 1;
  int rows = m_rows > 1 ? m_rows : 1;
  bool ok = true;
  for (int row = 0; row < rows && ok; ++row)
    for (int column = 0; column < columns && ok; ++column) {
      GcGeMatrix2d matrix = copyTransform(column, row, blockBase);
      for (const ltEnt2D* ent : source) {
        ltEnt2D* piece = ent->clone();
        out.append(piece);
        if (!piece->transformBy(matrix)) {
          ok = false;
          break;
        }
      }
    }
  deleteLtEnts(read);
  if (!ok)
    for (int i = out.length() - 1; i >= first; --i) {
      delete out[i];
      out.removeAt(i);
    }
  return ok;
}

void ltBlockCache::clear() {
  for (block* record : m_blocks) {
    deleteLtEnts(record->ents);
    delete record;
  }
  m_blocks.removeAll();
}

const ltBlockCache::block* ltBlockCache::find(const char* name) const {
  if (!name)
    return nullptr;
  for (const block* record : m_blocks)
    if (record->name.CompareNoCase(name) == 0)
      return record;
  return nullptr;
}

const ltBlockCache::block* ltBlockCache::add(const char* name, const GcGePoint2d& base,
                                             ltEnt2DArray& ents, bool found) {
  block* record = new block;
  record->name = name ? name : "";
  record->base = base;
  record->ents = ents;
  record->found = found;
  ents.removeAll();
  m_blocks.append(record);
  return record;
}
