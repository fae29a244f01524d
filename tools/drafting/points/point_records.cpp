// The point records.
#include "drafting/points/point_records.h"

int pointColumnKind(int columnType) {
  switch (columnType) {
    case kPointColumnNumber:
    case kPointColumnCode: return kPointKindText;
    case kPointColumnX:
    case kPointColumnMinusX:
    case kPointColumnY:
    case kPointColumnMinusY:
    case kPointColumnZ:
    case kPointColumnMinusZ: return kPointKindNumber;
    default: return kPointKindNone;
  }
}

pointLabel& pointData::label(int kind) {
  return kind == kPointLabelNumber ? numberLabel : kind == kPointLabelCode ? codeLabel : descLabel;
}

const pointLabel& pointData::label(int kind) const {
  return kind == kPointLabelNumber ? numberLabel : kind == kPointLabelCode ? codeLabel : descLabel;
}
