#include "services/builders/dxf_builder.h"

#include <cstring>

#include "resbuf/chain.h"
#include "services/builders/list_records.h"
#include "services/builders/queue_steps.h"

dxfBuilder::~dxfBuilder() { dropConversion(); }

QueueResult dxfBuilder::queue(const resbuf_16* list, ListKind kind, bool convert) {
  if (list && list->restype == 0 && list->resval.rstring &&
      std::strcmp(list->resval.rstring, "TRANSFORM") == 0) {
    transform.parseTransform(list);
    return QueueResult::Queued;
  }
  if (list && list->restype == -1) list = list->rbnext;
  if (!list) return QueueResult::Refused;

  if (convert) {
    const char* type = builders::entityType(list);
    bool isVertex = type && std::strcmp(type, "VERTEX") == 0;
    if (pending_ && isVertex) return addVertex(list);
    if (pending_) {
      resbuf_16* polyline = takeConversion();
      QueueResult made = prepareAndAppend(polyline, kind);
      if (made != QueueResult::Queued) return made;
      // The closing SEQEND goes with the POLYLINE. Any other list that ends
      // the vertices is queued after the LWPOLYLINE in its own right.
      if (type && std::strcmp(type, "SEQEND") == 0) return QueueResult::Queued;
      return queue(list, kind, convert);
    }
    if (type && std::strcmp(type, "POLYLINE") == 0) return startConversion(list);
  }

  resbuf_16* copy = copyResbufA(list, false, false);
  if (!copy) return QueueResult::Failed;
  return prepareAndAppend(copy, kind);
}

QueueResult dxfBuilder::prepareAndAppend(resbuf_16* copy, ListKind kind) {
  builders::clampListLineweight(copy);
  if (!builders::insertXDataMarker(copy) || !builders::insertDefaults(copy) ||
      !builders::insertHatchExtrusion(copy)) {
    freeResbufA(copy, false);
    return QueueResult::Failed;
  }
  if (kind == ListKind::Entity && transform.kind() != resbuf_transform::kIdentity)
    transform.xformEnt(copy);
  append(kind, copy);
  return QueueResult::Queued;
}
