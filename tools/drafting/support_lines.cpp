#include "drafting/support_lines.h"

#include "platform/afx/afx.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_props.h"
#include "table/export2d_calls.h"
#include "shared/rb/rb_chain.h"

namespace {

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

void copyPoint(const double from[3], double to[3]) {
  for (int i = 0; i < 3; ++i)
    to[i] = from[i];
}

}  // namespace

int drawSupportLines(const Export2D* table) {
  CString layer = resourceString(239);
  CString firstPrompt = resourceString(110);
  CString secondPrompt = resourceString(111);
  CString laterPrompt = resourceString(179);
  entProps props(false);
  props.layer = layer.GetString();

  if (!table || !table->GetPoint || !table->UcsToWcs)
    return -1;
  double previous[3];       // user coordinates, the base of the next prompt
  double previousWorld[3];  // the same point in the world
  if (table->GetPoint(nullptr, firstPrompt.GetString(), previous) != RTNORM)
    return -1;
  copyPoint(previous, previousWorld);
  if (table->UcsToWcs(previousWorld, 0) != RTNORM)
    return -1;

  export2d::DXF_HEADER_BIN(table);
  for (bool first = true;; first = false) {
    const char* prompt = first ? secondPrompt.GetString() : laterPrompt.GetString();
    double point[3];
    if (table->GetPoint(previous, prompt, point) != RTNORM)
      break;
    double world[3];
    copyPoint(point, world);
    if (table->UcsToWcs(world, 0) != RTNORM)
      break;
    if (resbuf_16* line =
            entBuilder2D::line(props, rbToPoint2d(previousWorld), rbToPoint2d(world))) {
      export2d::alt_entmake_bin(table, line);
      rbFree(line);
    }
    copyPoint(point, previous);
    copyPoint(world, previousWorld);
  }
  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}
