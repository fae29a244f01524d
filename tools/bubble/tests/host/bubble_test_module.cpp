// bubbletest.vmx: a test build of the tool module that carries the bubble
// drawing and one export more, bubbleDrawTest, so that the headless host
// can draw bubbles before the placement commands exist.
//
// The command asks for a case file (a text answer) and draws the bubbles of
// its sections [BUBBLE1], [BUBBLE2], ... in order, each as a command would:
// between DXF_HEADER_BIN and DXF_EOF_BIN(1), under the drawing's tolerance
// and the current user coordinate system. A section holds the template keys
// (TEXT_LAYER, SIZE, ...) and the content keys (MASK_DESC, MASK_NAME_0,
// ...) as the settings file does, and
//   KIND    the drawing kind (the sections end at the first without one)
//   POINTS  x,y;x,y;... in drawing coordinates
//   ID      when given, the bubble is one read from the drawing with this id
#include <cstdlib>
#include <memory>

#include "app/command_entry.h"
#include "app/ucs_matrices.h"
#include "app/vmx_app.h"
#include "bubble/bubble_draw.h"
#include "bubble/bubble_format.h"
#include "platform/profile.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

CVMXApp theApp;

constexpr int kAnswerSize = 1024;
constexpr int kDone = 5100;

CString profileText(const CString& file, const CString& section, const char* key) {
  char value[kAnswerSize] = {};
  GetPrivateProfileStringA(section.GetString(), key, "", value, kAnswerSize, file.GetString());
  return value;
}

// "x,y;x,y;..."
void readPoints(const CString& text, GcGePoint2dArray& points) {
  const char* at = text.GetString();
  while (*at) {
    char* end = nullptr;
    double x = std::strtod(at, &end);
    if (end == at || *end != ',') return;
    at = end + 1;
    double y = std::strtod(at, &end);
    if (end == at) return;
    points.append(GcGePoint2d(x, y));
    at = *end == ';' ? end + 1 : end;
  }
}

}  // namespace

VLTOOLS_COMMAND(bubbleDrawTest) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  if (!table || !table->GetString) return -1;
  char answer[kAnswerSize] = {};
  if (table->GetString("Bubble case: ", "", answer, kAnswerSize) != kDone) return -1;
  const CString file = answer;

  geTolScope tolerance(export2d::getDrawingUnits(table));
  updateUcsMatrices(table);
  for (int n = 1;; ++n) {
    CString section;
    section.Format("BUBBLE%d", n);
    int kind = static_cast<int>(GetPrivateProfileIntA(section.GetString(), "KIND", -1, file.GetString()));
    if (kind < 0) break;
    bubbleDrawData bubble;
    bubble.kind = static_cast<unsigned>(kind);
    readPoints(profileText(file, section, "POINTS"), bubble.points);
    bubble.parameters = std::make_unique<bubbleTemplate>();
    bubble.parameters->readIni(file.GetString(), section.GetString());
    bubble.content = std::make_unique<bubbleMaskData>();
    bubble.content->readIni(file.GetString(), section.GetString());
    CString id = profileText(file, section, "ID");
    if (!id.IsEmpty()) {
      T_rb_container read;
      read.attach(rbList(nullptr, 0, "INSERT", 1001, kBubbleScaledApp, 1000, id.GetString(), kRbEnd));
      bubble.entities.append(read);
    }
    export2d::DXF_HEADER_BIN(table);
    bubbleDraw(bubble, table);
    export2d::DXF_EOF_BIN(table, 1);
  }
  return 1;
}
