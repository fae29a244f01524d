#include "bubble/bubble_format.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <numbers>

#include "bubble/bubble_masks.h"
#include "shared/entities/ascii_case.h"
#include "shared/rb/rb_chain.h"

namespace {

// Module-wide: the host calls the tools on its command thread only.
std::uint32_t g_nextId = 0;

}  // namespace

unsigned bubbleBlockAngle(double frameAngle) {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  double a = std::fmod(frameAngle, kTurn);
  if (a < 0.0) a += kTurn;
  double degrees = std::floor(a * 180.0 / std::numbers::pi + 0.5);
  // fmod keeps a below one turn; only rounding may reach 360.
  return degrees >= 0.0 && degrees <= 360.0 ? static_cast<unsigned>(degrees) : 0u;
}

CString bubbleBlockName(bool divided, const bubbleTemplate& parameters, double frameAngle) {
  CString name;
  name.Format("%s%u_%u_%u", kBubbleBlockPrefix, divided ? 2u : 1u,
              parameters.sideHas ? static_cast<unsigned>(parameters.sideNum) : 0u,
              bubbleBlockAngle(frameAngle));
  return name;
}

resbuf_16* bubbleXData(const char* id, unsigned kind, const bubbleTemplate& parameters,
                       const bubbleMaskData& content) {
  int kindValue = 0;
  if (kind == 5)
    kindValue = static_cast<int>(parameters.leaderType);
  else if (kind == 6)
    kindValue = static_cast<int>(parameters.multiLeaderType);
  return rbList(nullptr,                                          //
                1001, kBubbleScaledApp,                           //
                1000, id ? id : "",                               //
                1001, kBubbleToolsApp,                            //
                1070, static_cast<int>(kind),                     //
                1070, kindValue,                                  //
                1000, content.mask.GetString(),                   //
                1000, content.desc.GetString(),                   //
                1070, content.enableSchema ? 1 : 0,               //
                1070, content.schemaScale ? 1 : 0,                //
                1000, content.enableSchema ? content.schemaId.GetString() : "",
                1000, content.action.GetString(),                 //
                kRbEnd);
}

const char* bubbleIdOf(const resbuf_16* entity) {
  const resbuf_16* rb = entity;
  for (; rb; rb = rb->rbnext)
    if (rb->restype == 1001 && equalsNoCase(rb->resval.rstring, kBubbleScaledApp)) break;
  if (!rb) return nullptr;
  for (rb = rb->rbnext; rb && rb->restype != 1001; rb = rb->rbnext)
    if (rb->restype == 1000) return rb->resval.rstring ? rb->resval.rstring : "";
  return nullptr;
}

CString newBubbleId() {
  std::uint32_t seconds = static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)));
  CString id;
  id.Format("%X/%X", static_cast<unsigned>(seconds), static_cast<unsigned>(g_nextId++));
  return id;
}

void resetBubbleIds() { g_nextId = 0; }

CString bubbleDisplayText(const bubbleMaskData& content) {
  CString text = content.desc;
  maskConvert(content.mask.GetString(), text, false);
  return text;
}

void bubbleDataLines(const char* value, CStringArray& lines) {
  lines.RemoveAll();
  CString text = value ? value : "";
  text.Replace("\r\n", "\n");
  text.Replace("\r", "\n");
  int start = 0;
  for (;;) {
    int end = text.Find('\n', start);
    if (end < 0) {
      // The empty rest after a final line end is no line of its own.
      if (start < text.GetLength() || lines.GetSize() == 0) lines.Add(text.Mid(start));
      return;
    }
    lines.Add(text.Mid(start, end - start));
    start = end + 1;
  }
}
