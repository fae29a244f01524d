// The selection turned into the drawing of a library item (see
// bubble_collect.h).
#include "bubble/bubble_collect.h"

#include <cstring>
#include <memory>

#include "app/ucs_matrices.h"
#include "gcge/GcGeBoundBlock2d.h"
#include "shared/entities/attrib_text.h"
#include "shared/entities/ent_readers.h"
#include "shared/ltent/lt_insert.h"
#include "shared/ltent/lt_text.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"

namespace {

bool isBoxedKind(int kind) {
  return kind == kLtAbscissa || kind == kLtArc || kind == kLtPolyline || kind == kLtEllipse || kind == kLtPoint;
}

bool hasSubclass(const resbuf_16* data, const char* marker) {
  for (const resbuf_16* rb = data; rb; rb = rb->rbnext)
    if (rb->restype == 100 && rb->resval.rstring && std::strcmp(rb->resval.rstring, marker) == 0) return true;
  return false;
}

class collector {
 public:
  collector(const Export2D* table, const GcGeMatrix2d& n) : table_(table), n_(n) {}

  // One entity of the selection or of an exploded reference.
  void add(ltEnt2D& entity, bool topLevel) {
    int kind = entity.kind();
    if (isBoxedKind(kind)) {
      GcGeBoundBlock2d box;
      if (entity.extendBoundBlock(box, false)) {
        if (boxed_) extents_.extend(box);
        else extents_ = box;
        boxed_ = true;
      }
      keep(entity, false);
      return;
    }
    if (kind == kLtText) {
      keep(entity, false);
      return;
    }
    if (kind == kLtInsert) {
      if (!topLevel) return;  // references nested in a block are not kept
      ltEnt2DArray parts;
      if (static_cast<ltInsert2D&>(entity).explode(parts, table_, &blocks_))
        for (int i = 0; i < parts.length(); ++i) add(*parts[i], false);
      deleteLtEnts(parts);
      return;
    }
    const resbuf_16* data = entity.data().head();
    if (isEntityType(data, "MTEXT")) {
      keepMText(entity, false);
    } else if (isEntityType(data, "DIMENSION")) {
      if (hasSubclass(data, "AcDbAlignedDimension")) addDimension(entity);
    } else if (isEntityType(data, "ATTRIB")) {
      entProps owner;
      int visible = 1;
      resbuf_16* text = attribToTextData(data, owner, &visible, 0, table_);
      if (!text) return;
      ltText2D converted;
      bool read = converted.setData(text) == kLtReadOk;
      rbFree(text);
      if (read && converted.transformBy(n_)) append(converted.getData(kLtDataRebuild), false);
    }
  }

  bool collected() const { return !lists_.isEmpty(); }
  GcArray<T_rb_container>& lists() { return lists_; }
  GcGeVector2d diagonal() const {
    if (!boxed_) return GcGeVector2d(0, 0);
    GcGeVector2d d = extents_.diagonal();
    d.transformBy(n_);
    return d;
  }

 private:
  // The entity transformed and its list appended (with the mark).
  void keep(ltEnt2D& entity, bool marked) {
    if (!entity.transformBy(n_)) return;
    append(entity.getData(kLtDataIfModified), marked);
  }
  void keepMText(ltEnt2D& entity, bool marked) {
    if (!entity.transformBy(n_)) return;
    resbuf_16* data = rbCopy(entity.getData(kLtDataIfModified));
    if (!data) return;
    data->rbnext = rbRemoveCode(data->rbnext, 50);
    take(data, marked);
  }
  void addDimension(ltEnt2D& dimension) {
    const resbuf_16* block = rbFind(dimension.data().head(), 2);
    CStringA name = block && block->resval.rstring ? block->resval.rstring : "";
    keep(dimension, false);  // rebuilds the dimension's data
    if (name.IsEmpty()) return;
    ltInsert2D reference;
    reference.setBlockName(name);
    ltEnt2DArray parts;
    if (reference.explode(parts, table_, &blocks_)) {
      for (int i = 0; i < parts.length(); ++i) {
        ltEnt2D& part = *parts[i];
        int kind = part.kind();
        if (isBoxedKind(kind) || kind == kLtText) keep(part, true);
        else if (isEntityType(part.data().head(), "MTEXT")) keepMText(part, true);
      }
    }
    deleteLtEnts(parts);
  }
  void append(const resbuf_16* data, bool marked) {
    if (data) take(rbCopy(data), marked);
  }
  void take(resbuf_16* data, bool marked) {
    if (!data) return;
    if (marked) *rbTail(&data) = rbList(nullptr, 1001, kDimensionDefinitionApp, kRbEnd);
    T_rb_container list;
    list.attach(data);
    lists_.append(list);
  }

  const Export2D* table_;
  GcGeMatrix2d n_;
  ltBlockCache blocks_;
  GcArray<T_rb_container> lists_;
  GcGeBoundBlock2d extents_;
  bool boxed_ = false;
};

}  // namespace

GcGeMatrix2d libraryNormalisation(int drawingUnits) {
  GcGeMatrix2d n = GcGeMatrix2d::scaling(1.0 / drawingUnits);
  n.postMultBy(wcsToUcsMatrix());
  return n;
}

bool collectLibraryEntities(GcArray<T_rb_container>& out, double& width, double& height) {
  const Export2D* table = findExport2D();
  int units = export2d::getDrawingUnits(table);
  if (units <= 0) return false;
  collector walk(table, libraryNormalisation(units));
  for (const resbuf_16* list = export2d::alt_entnext(table, 1); list; list = export2d::alt_entnext(table, 0)) {
    std::unique_ptr<ltEnt2D> entity(ltEnt2D::create(list));
    if (entity) walk.add(*entity, true);
  }
  if (!walk.collected()) return false;
  for (int i = 0; i < walk.lists().length(); ++i) out.append(walk.lists()[i]);
  GcGeVector2d d = walk.diagonal();
  width = d.x;
  height = d.y;
  return true;
}
