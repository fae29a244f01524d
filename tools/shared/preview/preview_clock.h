// The microsecond clock of the previews: the performance counter, or the
// tick count where there is none. Tests move it with the platform's test
// clock (vl::platform::setTestClock, platform/threads.h).
#pragma once

#include <cstdint>

struct previewClock {
  // Microseconds of a steady clock. The first call reads the counter's
  // frequency; without a counter, or from the first failed reading on,
  // the tick count times 1000.
  static std::uint64_t now();
  // A counter reading in microseconds at the frequency (counts a second),
  // exact for readings of any uptime.
  static std::uint64_t fromCounter(std::int64_t counter, std::int64_t frequency);
};
