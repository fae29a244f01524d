// The slide reader on any bytes:
//   - checking never reads outside the bytes (they lie in a buffer of their
//     own size, owned by the slide);
//   - a slide that loads replays from begin to end, with fills of 1 to 20
//     points, and two replays draw the same;
//   - a painter that refuses a call (chosen from the first byte) ends the
//     replay with end, unless it refused begin.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "checking_painter.h"

using slidefuzz::check;
using slidefuzz::CheckingPainter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 1u << 20) return 0;
  auto* owned = static_cast<unsigned char*>(std::malloc(size));
  std::memcpy(owned, data, size);
  vlAdeskSLD::Slide slide;
  if (!slide.attach(owned, std::uint32_t(size), false)) {
    check(!slide.isLoaded() && slide.size() == 0 && slide.data() == nullptr, "a failed attach empties");
    CheckingPainter painter;
    check(!slide.draw(painter) && painter.calls == 0, "an empty slide draws nothing");
    return 0;
  }
  CheckingPainter first, second;
  check(slide.draw(first) && first.ended, "a loaded slide replays to its end");
  check(slide.draw(second) && second.calls == first.calls && second.sum == first.sum,
        "a replay does not change the slide");

  CheckingPainter refusing;
  refusing.refuseCall = data[0] % first.calls;
  check(!slide.draw(refusing), "a refused call fails the replay");
  check(refusing.ended == (refusing.refuseCall > 0), "end follows a refusal after begin");
  return 0;
}
