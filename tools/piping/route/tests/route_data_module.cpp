// ROUTEDATA.VMX: a tool module of the tests that makes the route data of a
// profession with the real function table of vlcore in the headless host,
// as a route command does. Its command asks for the profession letter
// ("Profese: "), then for steps ("Krok: ", fields separated by "/") until
// an empty answer, ends the route data (which writes its options) and
// shows in one message box what the data read and what KVZ_OFFSET holds
// afterwards:
//
//   erase             eraseSource set
//   spacing <mm>      the spacing of the bundle in millimetres
//   use <name>        addUsedTypeByName
//   keep              the user selects objects (taken out of the drawing);
//                     they are made again on the profession's source layer
//                     in one builder run
//   pipe x0 y0 x1 y1  a new pipe of the profession along the segment
//   set <field> <v>   a property of the last pipe (kind, itemId, typeName,
//                     dimension, height in metres, layer, underlineDesc and
//                     the electrical values)
//   write             marks the reductions and writes every pipe in one
//                     builder run; answers the run id
//   default <f> <v>   a property of the default piece of the selection
//   read              the user selects objects (taken out of the drawing)
//                     and the route reads them: "code/template pieces/
//                     risers/branch parts/other chains"
//   build             the pipes of the bundle; answers their number
//   reductions        REDUCTION_PAINT set
//   out               the route command's output in one builder run: the
//                     source curves dropped (erase) or moved to the
//                     profession's source layer, the kept chains (heating
//                     without its parts), the route, the branch and riser
//                     descriptions
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/command_entry.h"
#include "app/vmx_app.h"
#include "gcge/GcGeLineSeg2d.h"
#include "piping/route/route_data.h"
#include "piping/route/route_piece.h"
#include "piping/route/route_strings.h"
#include "shared/geometry/tol_scope.h"
#include "platform/ui.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

// The module's application: its resources are ROUTEDATA.vlr beside it.
CVMXApp theApp;

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string style(const pipeDrawData::descStyle& s) {
  return number(s.textHeight) + "/" + number(s.bubbleRadius) + "/" + number(s.widthFactor) + "/" +
         std::string(s.textLayer) + "/" + std::string(s.bubbleLayer) + "/" +
         (s.bubble ? "1" : "0");
}

unsigned sourceLayer(char letter) {
  switch (letter) {
    case 'E': return kRouteSourceLayerE;
    case 'T': return kRouteSourceLayerT;
    case 'V': return kRouteSourceLayerV;
    default: return kRouteSourceLayerZ;
  }
}

// Takes the selection out of the drawing and makes it again on the source
// layer.
std::string keep(pipeDrawData& data, const Export2D* table) {
  if (export2d::selectEntities(table, "Vyberte osy: ", 2, 0) != RTNORM ||
      export2d::selectEntities(table, "Vyberte osy: ", 0, 4) != RTNORM)
    return "none";
  int count = 0;
  for (resbuf_16* entity = export2d::alt_entnext(table, 1); entity;
       entity = export2d::alt_entnext(table, 0), ++count) {
    T_rb_container chain;
    chain.assign(entity);
    data.sourceChains.append(chain);
  }
  export2d::DXF_HEADER_BIN(table);
  data.changeTemplateInputLayer(sourceLayer(data.profession));
  data.emitKeptChains(table, true);
  export2d::DXF_EOF_BIN(table, 1);
  return std::to_string(count);
}

std::string setField(pipeDrawData::piece& p, const std::string& assignment) {
  std::string field = assignment.substr(0, assignment.find(' '));
  std::string value =
      assignment.find(' ') == std::string::npos ? "" : assignment.substr(assignment.find(' ') + 1);
  if (field == "kind") {
    p.kind = std::atoi(value.c_str());
    return "0";
  }
  if (field == "height") {
    p.height = std::atof(value.c_str());
    return "0";
  }
  struct { const char* name; CString pipeDrawData::piece::*text; } texts[] = {
      {"itemId", &pipeDrawData::piece::itemId},
      {"typeName", &pipeDrawData::piece::typeName},
      {"number", &pipeDrawData::piece::number},
      {"pipeType", &pipeDrawData::piece::pipeType},
      {"dimension", &pipeDrawData::piece::dimension},
      {"source", &pipeDrawData::piece::source},
      {"destination", &pipeDrawData::piece::destination},
      {"performance", &pipeDrawData::piece::performance},
      {"description", &pipeDrawData::piece::description},
      {"underlineDesc", &pipeDrawData::piece::underlineDesc},
      {"branchDesc", &pipeDrawData::piece::branchDesc},
      {"layer", &pipeDrawData::piece::layer}};
  for (const auto& t : texts)
    if (field == t.name) {
      p.*t.text = value.c_str();
      return "0";
    }
  return "unknown";
}

std::string readRoute(pipeDrawData& data, const pipeDrawData::piece& defaults,
                      const Export2D* table) {
  if (export2d::selectEntities(table, "Vyberte osy: ", 2, 0) != RTNORM ||
      export2d::selectEntities(table, "Vyberte osy: ", 0, 4) != RTNORM)
    return "none";
  int code = data.readSelection(table, defaults, nullptr);
  return std::to_string(code) + "/" + std::to_string(data.templatePieces.length()) + "/" +
         std::to_string(data.risers.length()) + "/" + std::to_string(data.branchParts.length()) +
         "/" + std::to_string(data.otherChains.length());
}

std::string writeRoute(pipeDrawData& data, const Export2D* table) {
  const bool heating = data.profession == 'T';
  export2d::DXF_HEADER_BIN(table);
  if (data.eraseSource)
    data.dropSourceChains();
  else
    data.changeTemplateInputLayer(sourceLayer(data.profession));
  data.emitKeptChains(table, !heating);
  data.draw(nullptr, table, 0);
  if (data.branchDescDraw)
    data.drawBranchDescriptions(table);
  if (data.riserDescDraw)
    data.drawRiserDescriptions(table);
  export2d::DXF_EOF_BIN(table, 1);
  return std::to_string(data.pipes.length());
}

std::string writePipes(pipeDrawData& data, const Export2D* table) {
  data.markReductions();
  export2d::DXF_HEADER_BIN(table);
  for (const pipeDrawData::piece* p : data.pipes)
    p->write(data, table);
  export2d::DXF_EOF_BIN(table, 1);
  return std::string(data.runId);
}

}  // namespace

VLTOOLS_COMMAND(routeData) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  if (!table || !table->GetString)
    return 0;
  char line[512];
  if (table->GetString("Profese: ", nullptr, line, sizeof line) != RTNORM || !line[0])
    return 0;
  std::string report;
  {
    pipeDrawData data(line[0]);
    pipeDrawData::piece defaults(line[0]);
    // The route commands' tolerance: one millimetre.
    geTolScope tolerance(data.unitsPerMetre / 1000.0, 1e-6);
    report = std::string(data.optionsSection) + " units=" + std::to_string(data.unitsPerMetre) +
             " scale=" + number(data.drawingScale) + " lt=" + number(data.ltScale) +
             " celt=" + number(data.celtScale) + " spacing=" + number(data.pipeSpacing) +
             " rows=" + std::to_string(data.elements.getRowCount()) +
             " erase=" + (data.eraseSource ? "1" : "0") + " branch=" + style(data.branchStyle) +
             " riser=" + style(data.riserStyle) + " varies=" + std::string(data.variesText) +
             " run=" + std::to_string(data.runId.GetLength());
    while (table->GetString("Krok: ", nullptr, line, sizeof line) == RTNORM && line[0]) {
      for (char* c = line; *c; ++c)
        if (*c == '/')
          *c = ' ';
      std::istringstream in(line);
      std::string step, value;
      in >> step;
      std::getline(in >> std::ws, value);
      std::string result = "unknown";
      if (step == "erase") {
        data.eraseSource = true;
        result = "0";
      } else if (step == "spacing") {
        data.pipeSpacing = std::atof(value.c_str()) * data.unitsPerMetre / 1000.0;
        result = "0";
      } else if (step == "use") {
        result = data.addUsedTypeByName(value.c_str()) ? "0" : "refused";
      } else if (step == "keep") {
        result = keep(data, table);
      } else if (step == "pipe") {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::istringstream(value) >> x0 >> y0 >> x1 >> y1;
        auto* p = new pipeDrawData::piece(data.profession);
        p->layer = "PIPES";
        p->curves.append(new GcGeLineSeg2d(GcGePoint2d(x0, y0), GcGePoint2d(x1, y1)));
        data.pipes.append(p);
        result = "0";
      } else if (step == "set") {
        result = data.pipes.isEmpty() ? "nopipe" : setField(*data.pipes.last(), value);
      } else if (step == "default") {
        result = setField(defaults, value);
      } else if (step == "read") {
        result = readRoute(data, defaults, table);
      } else if (step == "build") {
        data.buildPipes(nullptr);
        result = std::to_string(data.pipes.length());
      } else if (step == "reductions") {
        data.reductionPaint = true;
        result = "0";
      } else if (step == "out") {
        result = writeRoute(data, table);
      } else if (step == "write") {
        result = writePipes(data, table);
      }
      report += "; " + step + "=" + result;
    }
  }
  char* offset = table->GetEnvString ? table->GetEnvString("KVZ_OFFSET") : nullptr;
  report += std::string("; KVZ_OFFSET=") + (offset ? offset : "");
  delete[] offset;
  MessageBoxA(export2d::getMainWindow(table), report.c_str(), "ROUTEDATA", MB_OK);
  return 1;
}
