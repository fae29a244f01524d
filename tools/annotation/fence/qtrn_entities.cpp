#include "annotation/fence/qtrn_entities.h"

#include <algorithm>
#include <cstdlib>

#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeCurveCurveInt2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeTol.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/regions.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

using curvePtr = std::unique_ptr<GcGeCurve2d>;

bool isEndPoint(const GcGeCurve2d& curve, const GcGePoint2d& point) {
  GcGePoint2d end;
  return (curve.hasStartPoint(end) && end.isEqualTo(point)) ||
         (curve.hasEndPoint(end) && end.isEqualTo(point));
}

// The entity's XData: its list from the first application name on.
resbuf_16* xdataOf(const resbuf_16* data) {
  for (const resbuf_16* rb = data; rb; rb = rb->rbnext)
    if (rb->restype == 1001) return const_cast<resbuf_16*>(rb);
  return nullptr;
}

// The pieces of the curve outside the box.
std::vector<curvePtr> cutByBox(std::vector<curvePtr> pieces, const GcGeCurve2d& box) {
  std::vector<curvePtr> kept;
  for (const curvePtr& piece : pieces) {
    GcGeCurve2dPtrArray parts;
    trimCurveByBoundary(*piece, box, parts, 0);
    for (int i = 0; i < parts.length(); ++i) kept.emplace_back(parts[i]);
  }
  return kept;
}

}  // namespace

qtrnTextSteps qtrnSteps(double height, double widthFactor, double gap, double paperFactor,
                        const GcGeMatrix2d& ucsToWcs) {
  qtrnTextSteps steps;
  steps.character = GcGeVector2d(widthFactor * height * 0.8 * paperFactor, 0.0);
  steps.gap = GcGeVector2d(gap * paperFactor, 0.0);
  steps.line = GcGeVector2d(0.0, (height + gap) * paperFactor);
  steps.character.transformBy(ucsToWcs);
  steps.gap.transformBy(ucsToWcs);
  steps.line.transformBy(ucsToWcs);
  return steps;
}

std::string qtrnFormatNumber(long long value, int width) {
  bool negative = value < 0;
  // The magnitude through unsigned arithmetic, so the most negative value
  // has one too.
  unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                          : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  std::size_t length = digits.size() + (negative ? 1 : 0);
  std::size_t wanted = static_cast<std::size_t>(std::abs(static_cast<long long>(width)));
  std::string text = negative ? "-" : "";
  if (width > 0 && wanted > length) text.append(wanted - length, '0');
  text += digits;
  if (width < 0 && wanted > length) text.append(wanted - length, ' ');
  return text;
}

std::unique_ptr<GcGeCurve2d> qtrnTextBox(const GcGePoint2d& point, std::size_t characters,
                                         const qtrnTextSteps& steps) {
  GcGeVector2d width = steps.character * double(characters) + steps.gap;
  GcGePoint2d corner = point - width * 0.5 - steps.line * 0.5;
  GcGePoint2d corners[4] = {corner, corner + width, corner + width + steps.line, corner + steps.line};
  auto box = std::make_unique<GcGeCompositeCurve2d>();
  for (int i = 0; i < 4; ++i) box->append(new GcGeLineSeg2d(corners[i], corners[(i + 1) % 4]));
  return box;
}

bool qtrnEntity::read(const resbuf_16* data) {
  props_.setDefaults();
  if (isEntityType(data, "LINE")) {
    GcGeLineSeg2d segment;
    if (!lineFromData(segment, data, &props_, true)) return false;
    curve_ = std::make_unique<GcGeLineSeg2d>(segment);
  } else if (isEntityType(data, "LWPOLYLINE")) {
    auto composite = std::make_unique<GcGeCompositeCurve2d>();
    if (!polylineFromData(*composite, data, &props_)) return false;
    curve_ = std::move(composite);
  } else {
    return false;
  }
  data_ = data;
  return true;
}

int qtrnEntity::intersect(const GcGePoint2dArray& fence) {
  for (int segment = 0; segment + 1 < fence.length(); ++segment) {
    GcGeLineSeg2d leg(fence[segment], fence[segment + 1]);
    GcGeCurveCurveInt2d crossings(*curve_, leg);
    for (int i = 0; i < crossings.numIntPoints(); ++i) {
      GcGePoint2d point = crossings.intPoint(i);
      if (isEndPoint(*curve_, point)) continue;
      // A crossing at the fence point between two segments belongs to the
      // first of them only.
      if (segment > 0 && point.isEqualTo(fence[segment]) &&
          std::any_of(items_.begin(), items_.end(), [&](const qtrnNumItem& item) {
            return item.fenceSegment == segment - 1 && item.point.isEqualTo(point);
          }))
        continue;
      qtrnNumItem item;
      crossings.getIntParams(i, item.curveParam, item.fenceParam);
      item.fenceSegment = segment;
      item.point = point;
      items_.push_back(std::move(item));
    }
  }
  return int(items_.size());
}

std::vector<resbuf_16*> qtrnEntity::gapPieces(const qtrnTextSteps& steps) {
  std::sort(items_.begin(), items_.end(), [](const qtrnNumItem& a, const qtrnNumItem& b) {
    if (a.fenceSegment != b.fenceSegment) return a.fenceSegment < b.fenceSegment;
    return a.curveParam < b.curveParam;
  });
  std::vector<curvePtr> pieces;
  pieces.emplace_back(curve_->copy());
  for (const qtrnNumItem& item : items_) {
    std::unique_ptr<GcGeCurve2d> box = qtrnTextBox(item.point, item.text.size(), steps);
    pieces = cutByBox(std::move(pieces), *box);
  }

  entProps props = props_;
  props.extra = xdataOf(data_);
  bool polyline = curve_->type() == GcGe::kCompositeCrv2d;
  std::vector<resbuf_16*> lists;
  for (curvePtr& piece : pieces) {
    if (polyline && piece->type() != GcGe::kCompositeCrv2d) {
      auto wrapped = std::make_unique<GcGeCompositeCurve2d>();
      wrapped->append(piece.release());
      piece = std::move(wrapped);
    }
    if (resbuf_16* list = entBuilder2D::curve(props, *piece, GcGeMatrix2d::kIdentity, data_))
      lists.push_back(list);
  }
  return lists;
}

std::vector<resbuf_16*> qtrnEntity::numberTexts(const Export2D* table, const qtrnTextStyle& style,
                                                const qtrnTextSteps& steps) const {
  entProps props;
  std::string layer;
  if (style.layer) {
    layer = style.layer;
  } else {
    layer = props_.layer ? props_.layer : "0";
    if (style.suffix && *style.suffix) {
      char name[1024] = "";
      if (table && table->GetLayerName && table->GetLayerName(layer.c_str(), name, sizeof name, 0))
        layer = name;
      layer += style.suffix;
    }
    props.color = style.color;
  }
  props.layer = layer.c_str();
  double rotation = steps.character.angle();
  std::vector<resbuf_16*> texts;
  for (const qtrnNumItem& item : items_) {
    if (resbuf_16* text = entBuilder2D::text(props, item.point, style.height, item.text.c_str(), rotation,
                                             style.widthFactor, 0.0, style.style, 0, 1, item.point, 2))
      texts.push_back(text);
  }
  return texts;
}

int qtrnEntityList::collect(const Export2D* table) {
  for (const resbuf_16* data = export2d::alt_entnext(table, 1); data; data = export2d::alt_entnext(table, 0)) {
    auto entity = std::make_unique<qtrnEntity>();
    if (entity->read(data))
      entities_.push_back(std::move(entity));
    else
      export2d::alt_entmake_bin(table, data);
  }
  return int(entities_.size());
}

int qtrnEntityList::intersect(const Export2D* table) {
  std::vector<std::unique_ptr<qtrnEntity>> crossed;
  for (std::unique_ptr<qtrnEntity>& entity : entities_) {
    if (entity->intersect(fence_) > 0)
      crossed.push_back(std::move(entity));
    else
      export2d::alt_entmake_bin(table, entity->data());
  }
  entities_ = std::move(crossed);
  return int(entities_.size());
}

void qtrnEntityList::number(long long start, long long step, int digits) {
  std::vector<qtrnSortKey> keys;
  for (std::size_t e = 0; e < entities_.size(); ++e) {
    const std::vector<qtrnNumItem>& items = entities_[e]->items();
    for (std::size_t i = 0; i < items.size(); ++i)
      keys.push_back({items[i].fenceSegment, items[i].fenceParam, std::int32_t(e), std::int32_t(i)});
  }
  std::sort(keys.begin(), keys.end(), [](const qtrnSortKey& a, const qtrnSortKey& b) {
    if (a.fenceSegment != b.fenceSegment) return a.fenceSegment < b.fenceSegment;
    if (a.fenceParam != b.fenceParam) return a.fenceParam < b.fenceParam;
    if (a.entityIndex != b.entityIndex) return a.entityIndex < b.entityIndex;
    return a.itemIndex < b.itemIndex;
  });
  long long value = start;
  for (const qtrnSortKey& key : keys) {
    entities_[key.entityIndex]->items()[key.itemIndex].text = qtrnFormatNumber(value, digits);
    value += step;
  }
}

void qtrnEntityList::cutGaps(const Export2D* table, const qtrnTextSteps& steps) {
  for (std::unique_ptr<qtrnEntity>& entity : entities_) {
    for (resbuf_16* piece : entity->gapPieces(steps)) {
      export2d::alt_entmake_bin(table, piece);
      rbFree(piece);
    }
  }
}

void qtrnEntityList::writeTexts(const Export2D* table, const qtrnTextStyle& style, const qtrnTextSteps& steps) {
  for (const std::unique_ptr<qtrnEntity>& entity : entities_) {
    for (resbuf_16* text : entity->numberTexts(table, style, steps)) {
      export2d::alt_entmake_bin(table, text);
      rbFree(text);
    }
  }
}
