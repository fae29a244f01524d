#include "bubble/bubble_draw_data.h"

namespace {
constexpr int kGrowBy = 8;
}

bubbleDrawData::bubbleDrawData() : points(0, kGrowBy), entities(0, kGrowBy), keptEntities(0, kGrowBy) {}

bubbleDrawData::~bubbleDrawData() = default;

void bubbleDrawData::reset() {
  openingSize.Empty();
  openingSide.Empty();
  openingName.Empty();
  openingLibrary.Empty();
  openingGroup.Empty();
  openingElement.Empty();
  points.setLogicalLength(0);
  entities.setLogicalLength(0);
  keptEntities.setLogicalLength(0);
}
