// PROFILECALL.VMX: the tests' stand-in of the module that draws the
// longitudinal profiles of pipe routes and has vltools.vmx draw the strip
// foundations into them. Its command asks for the doubles of the segments
// (one text, separated by ";"; their number is the count) and whether it
// runs the builder itself ("1") or leaves it to the painter ("0"); then it
// loads every entity of the drawing into vlcore's selection buffer, loads
// vltools.vmx from its own folder and calls PAINT_STRIP_FOUNDATION as the
// product's profile module does. Running the builder itself, it queues a
// POINT on layer VOLAJICI before the call (at -50,-50) and after it (at
// -51,-51). A message box reports the drawing units and the count.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/modules.h"
#include "platform/ui.h"
#include "platform/win_types.h"
#include "resbuf/chain.h"
#include "table/export2d_calls.h"
#include "table/export_cast.h"
#include "table/find_export2d.h"
#include "table/result_codes.h"

namespace {

using PaintProc = void (*)(double*, unsigned int, double, bool);

std::vector<double> readDoubles(const char* text) {
  std::vector<double> doubles;
  while (*text) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text)
      break;
    doubles.push_back(value);
    text = *end == ';' ? end + 1 : end;
  }
  return doubles;
}

// vltools.vmx of this module's own folder.
HMODULE loadTools() {
  char16_t path[1024] = {};
  DWORD length = GetModuleFileNameW(GetModuleHandleW(u"PROFILECALL.VMX"), path, 1024);
  std::u16string file(path, length);
  std::size_t slash = file.find_last_of(u"\\/");
  file = file.substr(0, slash == std::u16string::npos ? 0 : slash + 1) + u"vltools.vmx";
  return LoadLibraryW(file.c_str());
}

void queuePoint(const Export2D* table, double x, double y) {
  const double at[3] = {x, y, 0.0};
  resbuf_16* point = buildResbufA(0, 0, "POINT", 8, "VOLAJICI", 10, at, kBuildEndDxf);
  export2d::alt_entmake_bin(table, point);
  freeResbufA(point, false);
}

}  // namespace

VL_EXPORT int paintProfile(int, char**) {
  const Export2D* table = findExport2D();
  if (!table || !table->GetString || !table->SelectEntities || !table->NewSelectionBuffer)
    return 0;
  char segments[4096] = {};
  char builder[16] = {};
  if (table->GetString("Segmenty: ", nullptr, segments, sizeof segments) != RTNORM ||
      table->GetString("Builder: ", nullptr, builder, sizeof builder) != RTNORM)
    return 0;
  std::vector<double> doubles = readDoubles(segments);
  const bool builderOpen = builder[0] == '1';

  table->NewSelectionBuffer();
  if (table->SelectEntities(nullptr, 3, 0, nullptr) != RTNORM ||
      table->SelectEntities(nullptr, 0, 3, nullptr) != RTNORM)
    return 0;
  HMODULE tools = loadTools();
  auto paint = tools ? vl::exportAs<PaintProc>(GetProcAddress(tools, "PAINT_STRIP_FOUNDATION"))
                     : nullptr;
  if (paint) {
    if (builderOpen) {
      export2d::DXF_HEADER_BIN(table);
      queuePoint(table, -50, -50);
    }
    paint(doubles.data(), unsigned(doubles.size()), 1.0, builderOpen);
    if (builderOpen) {
      queuePoint(table, -51, -51);
      export2d::DXF_EOF_BIN(table, 1);
    }
  }
  char report[128];
  std::snprintf(report, sizeof report, "units %d, count %u, %s",
                export2d::getDrawingUnits(table), unsigned(doubles.size()),
                paint ? "painted" : "no painter");
  MessageBoxA(export2d::getMainWindow(table), report, "PROFILECALL", MB_OK);
  if (tools)
    FreeLibrary(tools);
  return 1;
}
