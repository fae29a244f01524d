#include "shared/preview/preview_clock.h"

#include <atomic>

#include "platform/system.h"
#include "platform/threads.h"

namespace {

// 0 not read yet, 1 the counter, 2 the tick count.
std::atomic<int> source{0};
std::atomic<std::int64_t> frequency{0};

std::uint64_t fromTicks() { return std::uint64_t(GetTickCount()) * 1000u; }

}  // namespace

std::uint64_t previewClock::now() {
  if (source.load(std::memory_order_relaxed) == 0) {
    LARGE_INTEGER f;
    if (QueryPerformanceFrequency(&f) && f.QuadPart > 0) {
      frequency.store(f.QuadPart, std::memory_order_relaxed);
      source.store(1, std::memory_order_relaxed);
    } else {
      source.store(2, std::memory_order_relaxed);
    }
  }
  if (source.load(std::memory_order_relaxed) != 1) return fromTicks();
  LARGE_INTEGER counter;
  if (!QueryPerformanceCounter(&counter)) {
    source.store(2, std::memory_order_relaxed);
    return fromTicks();
  }
  return fromCounter(counter.QuadPart, frequency.load(std::memory_order_relaxed));
}

std::uint64_t previewClock::fromCounter(std::int64_t counter, std::int64_t frequency) {
  if (counter < 0 || frequency <= 0) return 0;
  // In 128 bits, so that the product of a counter of a machine that has run
  // for weeks does not overflow.
  unsigned __int128 f = std::uint64_t(frequency);
  unsigned __int128 c = std::uint64_t(counter);
  if (f > 10'000'000'000ULL) return std::uint64_t(c / (f / 1'000'000));
  if (f > 10'000'000ULL) return std::uint64_t(c * 1000u / (f / 1000));
  return std::uint64_t(c * 1'000'000u / f);
}
