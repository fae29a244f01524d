// The drawing calls' side of the call record and the injected failures
// (platform/gdi_testing.h).
#pragma once

#include "platform/gdi_testing.h"

namespace vl::gdi {

// Whether a test asked this call to fail (counts the call either way).
bool shouldFail(Failing call);
// Whether any recorder listens (so callers skip building records).
bool recording();
void record(CallRecord record);
// A shape call: its name, DC, points, parts and outcome.
inline void recordShape(const char* name, HDC dc, int points, int parts, bool succeeded) {
  if (!recording()) return;
  CallRecord r;
  r.name = name;
  r.dc = dc;
  r.points = points;
  r.parts = parts;
  r.succeeded = succeeded;
  record(std::move(r));
}

}  // namespace vl::gdi
