// The block reference entity (INSERT) and the cache of block definitions
// that exploding reads.
//
// A reference maps a point p of its block to
//   position + R(rotation) S(scale) (p - basePoint - the block's base),
// with the column and row offsets of a repeated reference turned by the
// rotation but not scaled. The base point is the reference's own offset in
// block coordinates (0 for a reference read from data); the data it writes
// place the block's origin where that mapping puts it.
#pragma once

#include "platform/afx/cstring.h"
#include "table/export2d.h"
#include "shared/ltent/lt_ent.h"

class ltBlockCache;

class ltInsert2D : public ltEnt2D {
public:
  ltInsert2D() = default;

  ltEnt2D* clone() const override { return new ltInsert2D(*this); }
  int kind() const override { return kLtInsert; }
  const char* typeName() const override { return "INSERT"; }
  // Any matrix that keeps the block's axes perpendicular (a similarity, or a
  // scaling along the reference's own axes).
  bool canTransformBy(const GcGeMatrix2d& matrix) const override;
  bool transformBy(const GcGeMatrix2d& matrix) override;
  bool closestPointTo(const GcGePoint2d& point, GcGePoint2d& nearest) const override;
  resbuf_16* buildData() const override;

  // The block transform: translation to the position, rotation, scale and
  // the base point taken off (block coordinates to drawing coordinates).
  void getTransform(GcGeMatrix2d& matrix) const;
  GcGeMatrix2d transform() const {
    GcGeMatrix2d matrix;
    getTransform(matrix);
    return matrix;
  }

  // Appends the entities of the block definition as lightweight entities
  // in block coordinates (ltEnt2D::create: entities of other kinds come as
  // unknown ones), read from the function table's block walk; with base the
  // definition's base point. False, nothing appended, without the table or
  // its walk, or when the drawing has no block of the name. The caller
  // deletes what was appended.
  bool getBlockEntities(ltEnt2DArray& out, const Export2D* table,
                        GcGePoint2d* base = nullptr) const;
  // Appends the block's entities transformed by the reference (once per
  // column and row of a repeated one) as new entities the caller deletes.
  // The definition comes from the cache when it holds it, else from the
  // table (and is then kept in the cache when one is given). False, nothing
  // appended, when the X and Y scales differ in size by more than 1e-9,
  // when the block cannot be read, or when one of its entities cannot
  // follow the transform.
  bool explode(ltEnt2DArray& out, const Export2D* table, ltBlockCache* cache = nullptr) const;
  // The transform of the reference's first copy with the definition's base
  // point taken off: block coordinates to drawing coordinates.
  GcGeMatrix2d blockTransform(const GcGePoint2d& blockBase) const {
    return copyTransform(0, 0, blockBase);
  }

  const char* blockName() const { return m_block; }
  const GcGePoint2d& position() const { return m_position; }  // the block's base lands here
  const GcGePoint2d& basePoint() const { return m_base; }
  double scaleX() const { return m_scale[0]; }
  double scaleY() const { return m_scale[1]; }
  double scaleZ() const { return m_scale[2]; }
  double rotation() const { return m_rotation; }  // radians
  int columns() const { return m_columns; }        // 70; 0 or 1: one
  int rows() const { return m_rows; }              // 71
  double columnSpacing() const { return m_columnSpacing; }  // 44
  double rowSpacing() const { return m_rowSpacing; }        // 45
  bool attributesFollow() const { return m_attributesFollow; }  // 66

  void setBlockName(const char* name);
  void setPosition(const GcGePoint2d& position);
  void setBasePoint(const GcGePoint2d& base);
  void setScale(double x, double y, double z);
  void setRotation(double rotation);
  void setArray(int columns, int rows, double columnSpacing, double rowSpacing);
  void setAttributesFollow(bool follow);

protected:
  int parse() override;

private:
  // The transform of one copy of a repeated reference, block base taken off.
  GcGeMatrix2d copyTransform(int column, int row, const GcGePoint2d& blockBase) const;

  CStringA m_block;
  GcGePoint2d m_position;
  GcGePoint2d m_base;
  double m_scale[3] = {1.0, 1.0, 1.0};
  double m_rotation = 0.0;
  int m_columns = 0;
  int m_rows = 0;
  double m_columnSpacing = 0.0;
  double m_rowSpacing = 0.0;
  bool m_attributesFollow = false;
};

// Block definitions read as lightweight entities (block coordinates), by
// block name without regard to case, so that exploding many references of
// one block reads it once. A command keeps one for its run.
class ltBlockCache {
public:
  struct block {
    CStringA name;
    GcGePoint2d base;
    ltEnt2DArray ents;  // owned
    bool found = false; // the drawing has the block
  };

  ltBlockCache() = default;
  ~ltBlockCache() { clear(); }
  ltBlockCache(const ltBlockCache&) = delete;
  ltBlockCache& operator=(const ltBlockCache&) = delete;

  // Deletes every record and its entities.
  void clear();
  // The record of the name, or null.
  const block* find(const char* name) const;
  // Adds a record; the cache takes the entities and empties the array.
  const block* add(const char* name, const GcGePoint2d& base, ltEnt2DArray& ents, bool found);
  int count() const { return m_blocks.length(); }

private:
  GcArray<block*> m_blocks;
};
