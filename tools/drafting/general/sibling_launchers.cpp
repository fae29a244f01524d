#include "drafting/general/sibling_launchers.h"

#include <memory>
#include <vector>

#include "app/host_caption.h"
#include "app/same_point.h"
#include "app/sibling_module.h"
#include "gcdb/gds.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "platform/afx/afx.h"
#include "platform/modules.h"
#include "platform/shell.h"
#include "shared/controls/message_box_res.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_props.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/chain.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/export_cast.h"

namespace {

// Input groups of the openings: A one point, B and C two points (C picks
// its second object by window), F the three points of a filling.
enum class group { A, B, C, F };

struct openingKind {
  const char* module;
  const char* procedure;
  group input;
};

constexpr openingKind kOpenings[] = {
    {"OPENINGS.VMX", "KresliOkno", group::A},     {"OPENINGS.VMX", "KresliOkno", group::B},
    {"OPENINGS_ARC.VMX", "KresliOkno", group::A}, {"OPENINGS_ARC.VMX", "KresliOkno", group::B},
    {"OPENINGS.VMX", "KresliOkno", group::C},     {"OPENINGS.VMX", "vypln_o", group::F},
    {"OPENINGS.VMX", "KresliDvere", group::A},    {"OPENINGS.VMX", "KresliDvere", group::B},
    {"OPENINGS_ARC.VMX", "KresliDvere", group::A}, {"OPENINGS_ARC.VMX", "KresliDvere", group::B},
    {"OPENINGS.VMX", "KresliDvere", group::C},    {"OPENINGS.VMX", "vypln_d", group::F},
    {"OPENINGS.VMX", "vypln_d_2", group::F},      {"OPENINGS.VMX", "nika", group::A},
};

// Door, window and niche: (main window, second point in the world, units
// per metre, drawing scale, text, flag A, flag B, confirmed pick).
using OpeningProc = int (*)(HWND, double*, int, double, char*, unsigned char, unsigned char,
                            unsigned char);
// Fillings: (main window, units per metre, drawing scale).
using FillingProc = int (*)(HWND, int, double);
// Cladding: (main window, units per metre, drawing scale, current layer).
using FacingProc = int (*)(HWND, int, double, const char*);

constexpr UINT kModuleMissing = 350, kExportMissing = 351;
constexpr UINT kFirstObject = 352, kSecondObject = 353, kSecondByWindow = 356;
constexpr UINT kFirstPoint = 355, kSecondPoint = 354;
constexpr UINT kWindowFillStart = 357, kDoorFillStart = 361, kFillMiddle = 358,
               kFillEnd = 359, kSecondDoorFillEnd = 360;
constexpr UINT kSelectCurves = 101, kNoCurves = 170, kSeveralChains = 171;

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

int unitsOf(const Export2D* table) {
  return table && table->GetDrawingUnits ? table->GetDrawingUnits() : 1000;
}
double scaleOf(const Export2D* table) {
  return table && table->GetDrawingScale ? table->GetDrawingScale() : 1.0;
}

void showError(const Export2D* table, const CString& text) {
  messageBoxRes(export2d::getMainWindow(table), text.GetString(), MB_OK | MB_ICONERROR,
                hostCaption(table));
}

// The module's file path, however long.
std::string ownModulePath() {
  std::vector<char> path(260);
  for (;;) {
    DWORD length = GetModuleFileNameA(AfxGetInstanceHandle(), path.data(), DWORD(path.size()));
    if (length == 0)
      return {};
    if (length < path.size())
      return std::string(path.data(), length);
    path.resize(path.size() * 2);
  }
}

// Asks a point without base; Enter, or the same point as before, confirms
// the pick and keeps the point.
bool askPoint(const Export2D* table, UINT prompt, double point[3], bool& confirmed) {
  CString text = resourceString(prompt);
  double answer[3];
  int rc = export2d::getPoint(table, nullptr, text.GetString(), answer);
  if (rc == RTNONE) {
    confirmed = true;
    return true;
  }
  if (rc != RTNORM)
    return false;
  if (samePoint3d(answer, point))
    confirmed = true;
  for (int i = 0; i < 3; ++i)
    point[i] = answer[i];
  return true;
}

int openingInput(const Export2D* table, const openingKind& kind, OpeningProc draw) {
  CString first = resourceString(kFirstObject);
  CString second = resourceString(kind.input == group::C ? kSecondByWindow : kSecondObject);
  double p1[3] = {0, 0, 0}, p2[3] = {0, 0, 0};
  if (export2d::selectEntities(table, first.GetString(), 1, 0, p1) != RTNORM)
    return -1;
  auto unhighlight = [&] {
    export2d::selectEntities(table, "", 10, 0);
    return -1;
  };
  if (export2d::selectEntities(table, second.GetString(), kind.input == group::C ? 2 : 1, 2, p2) !=
      RTNORM)
    return unhighlight();
  bool confirmed = false;
  if (kind.input != group::A && !askPoint(table, kFirstPoint, p1, confirmed))
    return unhighlight();
  if (!askPoint(table, kSecondPoint, p2, confirmed))
    return unhighlight();
  if (export2d::selectEntities(table, "", 0, 4) != RTNORM)
    return -1;

  export2d::ucsToWcs(table, p1, 0);
  export2d::ucsToWcs(table, p2, 0);
  // The first pick point for the export, as the buffer's last entity.
  if (resbuf_16* marker = entBuilder2D::point(entProps(), GcGePoint2d(p1[0], p1[1]))) {
    if (table->BufferAddEntity)
      table->BufferAddEntity(marker);
    rbFree(marker);
  }
  if (table->DXF_HEADER)
    table->DXF_HEADER();
  char text[1] = {'\0'};
  bool flagA = kind.input != group::A, flagB = kind.input == group::C;
  int result = draw(export2d::getMainWindow(table), p2, unitsOf(table), scaleOf(table), text,
                    flagA ? 1 : 0, flagB ? 1 : 0, confirmed ? 1 : 0);
  if (result != 0) {
    if (table->DXF_EOF)
      table->DXF_EOF(1);
    return result;
  }
  // Nothing drawn: the selection goes back, all but the marker.
  std::vector<resbuf_16*> kept;
  for (const resbuf_16* e = export2d::alt_entnext(table, 1); e; e = export2d::alt_entnext(table, 0))
    kept.push_back(rbCopy(e));
  export2d::DXF_HEADER_BIN(table);
  for (std::size_t i = 0; i + 1 < kept.size(); ++i)
    export2d::alt_entmake_bin(table, kept[i]);
  export2d::DXF_EOF_BIN(table, 1);
  for (resbuf_16* e : kept)
    rbFree(e);
  return result;
}

int fillingInput(const Export2D* table, int kindNumber, FillingProc fill) {
  const UINT prompts[3] = {kindNumber == 5 ? kWindowFillStart : kDoorFillStart, kFillMiddle,
                           kindNumber == 12 ? kSecondDoorFillEnd : kFillEnd};
  double q[3][3];
  for (int i = 0; i < 3; ++i) {
    CString prompt = resourceString(prompts[i]);
    if (export2d::getPoint(table, i ? q[i - 1] : nullptr, prompt.GetString(), q[i]) != RTNORM)
      return -1;
  }
  for (auto& p : q)
    export2d::ucsToWcs(table, p, 0);
  if (table->NewSelectionBuffer)
    table->NewSelectionBuffer();
  entProps props;
  for (auto [from, to] : {std::pair{1, 2}, std::pair{0, 1}})
    if (resbuf_16* line = entBuilder2D::line(props, GcGePoint2d(q[from][0], q[from][1]),
                                             GcGePoint2d(q[to][0], q[to][1]))) {
      if (table->BufferAddEntity)
        table->BufferAddEntity(line);
      rbFree(line);
    }
  if (table->DXF_HEADER)
    table->DXF_HEADER();
  fill(export2d::getMainWindow(table), unitsOf(table), scaleOf(table));
  if (table->DXF_EOF)
    table->DXF_EOF(1);
  return 0;
}

// A copy of the curve of a LINE of non-zero length, an ARC or CIRCLE, or
// an LWPOLYLINE; null for anything else.
GcGeCurve2d* boundaryCurve(const resbuf_16* data, bool& polyline) {
  polyline = false;
  GcGeLineSeg2d line;
  if (lineFromData(line, data, nullptr, true))
    return line.copy();
  GcGeCircArc2d arc;
  if (arcFromData(arc, data))
    return arc.copy();
  GcGeCompositeCurve2d composite;
  if (polylineFromData(composite, data)) {
    polyline = true;
    return composite.copy();
  }
  return nullptr;
}

}  // namespace

int holesEntryOnce(const Export2D* table, int kind) {
  const bool known = kind >= 0 && kind < int(std::size(kOpenings));
  const char* moduleName = known ? kOpenings[kind].module : "";
  const char* procedure = known ? kOpenings[kind].procedure : "";
  HMODULE module = *moduleName ? loadSiblingModule(moduleName) : nullptr;  // stays loaded
  if (!module) {
    CString text;
    text.Format(resourceString(kModuleMissing).GetString(), moduleName);
    showError(table, text);
    return -1;
  }
  FARPROC proc = GetProcAddress(module, procedure);
  if (!proc) {
    CString text;
    text.Format(resourceString(kExportMissing).GetString(), procedure, moduleName);
    showError(table, text);
    return -1;
  }
  if (!table)
    return -1;
  const openingKind& opening = kOpenings[kind];
  if (opening.input == group::F)
    return fillingInput(table, kind, vl::exportAs<FillingProc>(proc));
  return openingInput(table, opening, vl::exportAs<OpeningProc>(proc));
}

int facingInputCurves(const Export2D* table) {
  const int units = unitsOf(table);
  const double scale = scaleOf(table);
  HWND main = export2d::getMainWindow(table);
  geTolScope tolerances(units);
  CString prompt = resourceString(kSelectCurves);
  if (export2d::selectEntities(table, prompt.GetString(), 2, 0) != RTNORM ||
      export2d::selectEntities(table, "", 0, 4) != RTNORM)
    return -1;

  GcGeCurve2dPtrArray curves;
  std::vector<resbuf_16*> kept;  // the data of the curves taken
  int entities = 0, polylines = 0;
  export2d::DXF_HEADER_BIN(table);
  for (const resbuf_16* data = export2d::alt_entnext(table, 1); data;
       data = export2d::alt_entnext(table, 0)) {
    ++entities;
    bool polyline = false;
    if (GcGeCurve2d* curve = boundaryCurve(data, polyline)) {
      curves.append(curve);
      kept.push_back(rbCopy(data));
      polylines += polyline ? 1 : 0;
    } else {
      export2d::alt_entmake_bin(table, data);
    }
  }
  export2d::DXF_EOF_BIN(table, 1);
  explodeCurves(curves);
  chainCurves(curves, 1, 0);

  auto handBack = [&] {
    for (resbuf_16* data : kept)
      export2d::alt_entmake_bin(table, data);
  };
  if (curves.length() != 1) {
    messageBoxRes(main, MAKEINTRESOURCEA(curves.isEmpty() ? kNoCurves : kSeveralChains),
                  MB_OK | MB_ICONINFORMATION, hostCaption(table));
    // Only the curves taken go back: the other entities are in the
    // drawing again already.
    export2d::DXF_HEADER_BIN(table);
    handBack();
    export2d::DXF_EOF_BIN(table, 1);
  } else {
    if (!(entities == 1 && polylines == 1)) {
      if (table->NewSelectionBuffer)
        table->NewSelectionBuffer();
      GcGeCurve2d* chain = curves[0];
      std::unique_ptr<GcGeCompositeCurve2d> wrapped;
      const GcGeCurve2d* boundary = chain;
      if (chain->type() != GcGe::kCompositeCrv2d) {
        GcGeCurve2dPtrArray one;
        one.append(chain->copy());
        wrapped.reset(new GcGeCompositeCurve2d(one));
        boundary = wrapped.get();
      }
      if (resbuf_16* entity = entBuilder2D::curve(entProps(), *boundary)) {
        if (table->BufferAddEntity)
          table->BufferAddEntity(entity);
        rbFree(entity);
      }
    }
    if (table->DXF_HEADER)
      table->DXF_HEADER();
    export2d::DXF_HEADER_BIN(table);
    int result = -1;
    if (HMODULE cladding = loadSiblingModule("CLADDING.DLL"))  // stays loaded
      if (auto facing = vl::exportAs<FacingProc>(GetProcAddress(cladding, "FacingSub"))) {
        const char* layer = table->GetVarString ? table->GetVarString("CLAYER") : nullptr;
        std::string current = layer ? layer : "";
        result = facing(main, units, scale, current.c_str());
      }
    if (result != 0)
      handBack();
    export2d::DXF_EOF_BIN(table, 1);
    if (table->DXF_EOF)
      table->DXF_EOF(1);
  }
  deleteCurves(curves);
  for (resbuf_16* data : kept)
    rbFree(data);
  return 0;
}

std::string bulletinProgramPath(const std::string& modulePath) {
  std::size_t cut = modulePath.find_last_of("\\/");
  std::string folder = cut == std::string::npos ? modulePath : modulePath.substr(0, cut);
  return folder + "\\START\\BULLETIN.EXE";
}

std::string helpTopicPath(const std::string& modulePath) {
  std::size_t cut = modulePath.find_last_of("\\/");
  if (cut == std::string::npos)
    return {};
  return modulePath.substr(0, cut) + "\\HELP\\KVZ2D_KVZ.CHM::/zdroje\\uvod.htm";
}

void startBulletin(const Export2D*) {
  std::string program = bulletinProgramPath(ownModulePath());
  ShellExecuteA(nullptr, nullptr, program.c_str(), nullptr, nullptr, 10);
}

void openQuickHelp(const Export2D* table) {
  std::string topic = helpTopicPath(ownModulePath());
  if (!topic.empty())
    HtmlHelpA(export2d::getMainWindow(table), topic.c_str(), HH_DISPLAY_TOPIC, 0);
}
