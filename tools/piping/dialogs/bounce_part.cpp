#include "piping/dialogs/bounce_part.h"

#include <numbers>
#include <vector>

#include "app/unique_block_name.h"
#include "piping/partdb/guide_library.h"
#include "piping/partdb/kvz_xdata.h"
#include "piping/partdb/part_records.h"
#include "shared/entities/ent_props.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr int kDefaultFlagCount = 13;

// The index of the record with the letter, else with its lower-case form.
int connectionIndex(const pointRecordArray& records, char letter) {
  int index = findPointRecord(records, letter);
  return index >= 0 ? index : findPointRecord(records, char(letter - 'A' + 'a'));
}

// Calls PPFree when it goes, so the generator's chains go on every way out.
struct generatorAnswer {
  const guideLibrary& binding;
  resbuf_16* geometry = nullptr;
  resbuf_16* data = nullptr;
  ~generatorAnswer() {
    if (binding.ppFree)
      binding.ppFree();
  }
};

}  // namespace

bool bouncePart::load(kvzDatabase::Database* database, int itemIndex, int variant,
                      const unsigned char* flags, int flagCount, const char* keys,
                      const char* values, const char* producer, const char* slope, bool baseOnA,
                      const guideLibrary& binding, const Export2D* table) {
  variant_ = variant;
  uniqueBlockName(blockName_);
  kvzDatabase::vlString layer;
  if (!database || database->GoIndexIDI(unsigned(itemIndex)) != kvzDatabase::Database::eOk ||
      database->GetIndexLayer(layer) != kvzDatabase::Database::eOk)
    return false;
  layer_ = layer.c_str();
  if (!binding.ppGetResbufEx)
    return false;
  std::vector<unsigned char> defaults;
  if (!flags) {
    defaults.assign(kDefaultFlagCount, 1);
    flags = defaults.data();
    flagCount = kDefaultFlagCount;
  }
  generatorAnswer answer{binding};
  if (guideLibrary::callGetResbufEx(&binding, database, variant, &answer.geometry, &answer.data,
                                    flags, flagCount, keys, values, producer, slope,
                                    nullptr) != 1 ||
      !answer.geometry || !answer.data)
    return false;

  pointRecordArray records;
  if (!parsePointsText(&records, nullptr, answer.data, nullptr, '\n', '\r'))
    return false;
  indexA_ = connectionIndex(records, 'A');
  indexB_ = connectionIndex(records, 'B');
  if (indexA_ < 0 || indexB_ < 0)
    return false;
  points_.removeAll();
  directions_.removeAll();
  int base = baseOnA ? indexA_ : indexB_;
  if (buildPartBlock(answer.geometry, blockName_, base, table, &points_, &directions_, true, false,
                     nullptr) != RTNORM)
    return false;
  if (indexA_ >= points_.length() || indexB_ >= points_.length())
    return false;
  pointA_ = points_[indexA_];
  pointB_ = points_[indexB_];
  directionA_ = directions_[indexA_];
  directionB_ = directions_[indexB_];

  resbuf_16* chain = makeConnectionPointsData(points_, directions_, variant, points_[base]);
  resbuf_16* data = rbCopy(answer.data);
  if (!chain || !data) {
    rbFree(chain);
    rbFree(data);
    return false;
  }
  *rbTail(&chain) = data;
  xdata_.attach(chain);
  return true;
}

GcGeMatrix2d bouncePart::transformOf(const ltInsert2D& insert, bool baseOnA) const {
  return insert.blockTransform(baseOnA ? pointA_ : pointB_);
}

void bouncePart::place(ltInsert2D& insert, const GcGePoint2d& point,
                       const GcGeVector2d& direction, bool mirror, bool baseOnA,
                       const char* layer, const Export2D* table) const {
  insert = ltInsert2D();
  insert.setBlockName(blockName_);
  double scale = export2d::getDrawingUnits(table) * 0.001;
  insert.setScale(mirror ? -scale : scale, scale, scale);
  const GcGeVector2d& base = baseOnA ? directionA_ : directionB_;
  GcGeVector2d q = base;
  if (mirror)
    q.x = -q.x;
  double rotation = direction.angle() - q.angle();
  insert.setRotation(rotation);
  // The block is based at the base connection, which lands on the point.
  insert.setPosition(point);
  GcGeVector2d placed = base;
  placed.transformBy(transformOf(insert, baseOnA));
  if (placed.normal().isEqualTo(direction.normal()))
    insert.setRotation(rotation + std::numbers::pi);

  entProps props;
  if (layer && *layer)
    props.layer = layer;
  else if (!layer_.empty())
    props.layer = layer_.c_str();
  props.extra = xdata_.head();
  insert.setProps(props);
}

void bounceChain::advance(const bouncePart& part, ltInsert2D& insert, bool mirror,
                          const char* layer, const Export2D* table) {
  part.place(insert, point, direction, mirror, false, layer, table);
  GcGeMatrix2d transform = part.transformOf(insert, false);
  point += (part.pointA() - part.pointB()).transformBy(transform);
  direction = GcGeVector2d(part.directionA()).transformBy(transform);
}
