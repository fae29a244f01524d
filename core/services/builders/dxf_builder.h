// A builder: the lists a tool module queues until the build is finished and
// its lists become drawing objects. Queueing copies the caller's list and
// prepares the copy (queue_steps.h); an old-style POLYLINE with its VERTEX
// lists and closing SEQEND can be turned into one LWPOLYLINE on the way.
#pragma once

#include "services/builders/selection_buffer.h"

enum class QueueResult {
  Queued,   // queued, or taken into a pending polyline, or a TRANSFORM directive
  Refused,  // a VERTEX without its point or a POLYLINE without its layer
  Failed,   // the heap is exhausted; nothing of the list was queued
};

class dxfBuilder : public selectionBuffer {
 public:
  dxfBuilder() = default;
  ~dxfBuilder();

  // Queues a copy of `list` (the caller keeps it). A list starting with
  // (0 "TRANSFORM") sets the transform instead; a leading -1 record is left
  // out. With `convert`, POLYLINE / VERTEX / SEQEND become a LWPOLYLINE.
  // Entity lists are transformed; block lists are not.
  QueueResult queue(const resbuf_16* list, ListKind kind, bool convert);

  bool conversionPending() const { return pending_ != nullptr; }

 private:
  // The copy prepared and appended (it is consumed either way).
  QueueResult prepareAndAppend(resbuf_16* copy, ListKind kind);
  QueueResult startConversion(const resbuf_16* polyline);
  QueueResult addVertex(const resbuf_16* vertex);
  // The finished LWPOLYLINE; the conversion state is cleared.
  resbuf_16* takeConversion();
  void dropConversion();

  resbuf_16* pending_ = nullptr;      // the LWPOLYLINE being built
  resbuf_16* pendingLast_ = nullptr;  // its last record
  resbuf_16* pendingCount_ = nullptr; // its group 90
  resbuf_16* pendingXData_ = nullptr; // the POLYLINE's XData, appended at the end
};
