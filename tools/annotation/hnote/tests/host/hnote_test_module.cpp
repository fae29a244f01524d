// hnotetest.vmx: a test build of the tool module with the height-note code
// and one export more, so that the headless host draws notes before the
// commands that place them exist.
//
// hnoteDrawTest (HNOTETEST) asks for a case file and draws the notes of its
// sections [NOTE1], [NOTE2], ... in order (the sections end at the first
// without TYPE), each between DXF_HEADER_BIN and DXF_EOF_BIN(1), under the
// drawing's tolerance and the current user coordinate system. A section
// holds the settings keys of its kind (TYPE, LHORZLEN, ARROWNAME, ...) as
// the settings file does, and
//   X, Y       the measured point (WCS)
//   ANGLE      the rotation in degrees
//   FLIPPED    1: mirrored
//   VALUE      the value text; without it the value is formatted from the
//              base height (readBaseHeight, updateMeasureMode, formatValue)
//   LABEL      the second text
//   LINE       x1,y1,x2,y2: the note has a line from these points
//   LINE_ONLY  1: only the note's line is drawn
//   LONG       1: the long form
//   SEED       the block seed
// Into the section it writes what the drawing made of the record:
// VALUE_TEXT, ROUNDED, MEASURE (measureMode), HIT (the line hits the point),
// LINE_START and LINE_END ("x,y").
#include <cmath>
#include <cstdlib>

#include "annotation/hnote/hnote_data.h"
#include "annotation/hnote/hnote_read.h"
#include "app/sibling_module.h"
#include "platform/modules.h"
#include "shared/rb/rb_chain.h"
#include "table/export_cast.h"
#include "app/command_entry.h"
#include "app/ucs_matrices.h"
#include "app/vmx_app.h"
#include "platform/profile.h"
#include "shared/geometry/tol_scope.h"
#include "table/export2d_calls.h"

namespace {

CVMXApp theApp;

constexpr int kAnswerSize = 1024;
constexpr int kDone = 5100;

CString profileText(const CString& file, const CString& section, const char* key, const char* fallback = "") {
  char value[kAnswerSize] = {};
  GetPrivateProfileStringA(section.GetString(), key, fallback, value, kAnswerSize, file.GetString());
  return value;
}
double profileNumber(const CString& file, const CString& section, const char* key, double fallback) {
  const CString text = profileText(file, section, key);
  return text.IsEmpty() ? fallback : std::atof(text.GetString());
}
void writeValue(const CString& file, const CString& section, const char* key, const CString& value) {
  WritePrivateProfileStringA(section.GetString(), key, value.GetString(), file.GetString());
}
CString pointText(const GcGePoint2d& p) {
  CString text;
  text.Format("%.10g,%.10g", p.x, p.y);
  return text;
}

}  // namespace

VLTOOLS_COMMAND(hnoteDrawTest) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  if (!table || !table->GetString) return -1;
  char answer[kAnswerSize] = {};
  if (table->GetString("Height-note case: ", "", answer, kAnswerSize) != kDone) return -1;
  const CString file = answer;

  geTolScope tolerance(export2d::getDrawingUnits(table));
  updateUcsMatrices(table);
  for (int n = 1;; ++n) {
    CString section;
    section.Format("NOTE%d", n);
    if (profileText(file, section, "TYPE").IsEmpty()) break;
    hnoteData note;
    prf_store2 store(file.GetString(), section.GetString());
    note.readSettings(store);
    note.point.set(profileNumber(file, section, "X", 0.0), profileNumber(file, section, "Y", 0.0));
    note.angle = profileNumber(file, section, "ANGLE", 0.0) * 3.14159265358979323846 / 180.0;
    note.flipped = int(profileNumber(file, section, "FLIPPED", 0.0));
    note.labelText = profileText(file, section, "LABEL");
    note.blockSeed = int(profileNumber(file, section, "SEED", 0.0));
    const CString line = profileText(file, section, "LINE");
    if (!line.IsEmpty()) {
      double v[4] = {0, 0, 0, 0};
      std::sscanf(line.GetString(), "%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3]);
      note.hasLine = true;
      note.lineStart.set(v[0], v[1]);
      note.lineEnd.set(v[2], v[3]);
    }
    note.updateMeasureMode();
    const CString value = profileText(file, section, "VALUE", "<none>");
    if (value != "<none>") {
      note.valueText = value;
    } else {
      GcGePoint2d basePoint;
      double baseHeight = 0.0;
      readBaseHeight(table, basePoint, baseHeight);
      note.formatValue(table, basePoint, &baseHeight);
    }
    bool hit = false;
    export2d::DXF_HEADER_BIN(table);
    note.draw(table, &hit, nullptr, profileNumber(file, section, "LINE_ONLY", 0.0) != 0.0,
              profileNumber(file, section, "LONG", 0.0) != 0.0);
    export2d::DXF_EOF_BIN(table, 1);
    writeValue(file, section, "VALUE_TEXT", note.valueText);
    writeValue(file, section, "ROUNDED", note.rounded ? "1" : "0");
    CString mode;
    mode.Format("%d", note.measureMode);
    writeValue(file, section, "MEASURE", mode);
    writeValue(file, section, "HIT", hit ? "1" : "0");
    writeValue(file, section, "LINE_START", pointText(note.lineStart));
    writeValue(file, section, "LINE_END", pointText(note.lineEnd));
  }
  return 1;
}

// hnoteReadTest (HNOTEREAD) asks for a report file, takes every entity of
// the drawing into the selection buffer (kept in the drawing) and reads the
// notes with a context of flags 0; one section a note ([READ1], ...) with
// the record's fields, and [SUMMARY] NOTES and LEFT (entries not read).
VLTOOLS_COMMAND(hnoteReadTest) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  if (!table || !table->GetString) return -1;
  char answer[kAnswerSize] = {};
  if (table->GetString("Height-note report: ", "", answer, kAnswerSize) != kDone) return -1;
  const CString file = answer;
  geTolScope tolerance(export2d::getDrawingUnits(table));
  updateUcsMatrices(table);
  if (export2d::selectEntities(table, "", 3, 0) != kDone || export2d::selectEntities(table, "", 0, 3) != kDone)
    return -1;
  hnoteEntityList list;
  list.appendBuffer(table);
  hnoteEditContext context;
  GcArray<resbuf_16*> out;
  hnoteData note;
  int n = 0;
  auto number = [](double v) {
    CString text;
    text.Format("%.6g", std::fabs(v) < 5e-10 ? 0.0 : v);
    return text;
  };
  while (note.readFromEntities(table, list, context, out, nullptr)) {
    CString section;
    section.Format("READ%d", ++n);
    writeValue(file, section, "TYPE", number(note.type));
    writeValue(file, section, "FLIPPED", number(note.flipped));
    writeValue(file, section, "LVERTLEN", number(note.lVertLen));
    writeValue(file, section, "LHORZLEN", number(note.lHorzLen));
    writeValue(file, section, "HXLEN", number(note.hxLen));
    writeValue(file, section, "HYLEN", number(note.hyLen));
    writeValue(file, section, "TEXTDISTX", number(note.textDistX));
    writeValue(file, section, "TEXTDISTY", number(note.textDistY));
    writeValue(file, section, "CXSIZE", number(note.cxSize));
    writeValue(file, section, "CYSIZE", number(note.cySize));
    writeValue(file, section, "NUM_ALIGN", number(note.numAlign));
    writeValue(file, section, "POSITIVE_PLUS", number(note.positivePlus));
    writeValue(file, section, "PLUS_MINUS_ZERO", number(note.plusMinusZero));
    writeValue(file, section, "ROUNDING_MARK", number(note.roundingMark));
    writeValue(file, section, "DELIM", note.delim);
    writeValue(file, section, "VALUE", note.valueText);
    writeValue(file, section, "LABEL", note.labelText);
    writeValue(file, section, "HASLINE", note.hasLine ? "1" : "0");
    writeValue(file, section, "POINT", pointText(note.point));
    writeValue(file, section, "MEASURE", number(note.measureMode));
  }
  for (resbuf_16* chain : out) rbFree(chain);
  writeValue(file, "SUMMARY", "NOTES", number(n));
  writeValue(file, "SUMMARY", "LEFT", number(double(list.remaining().size())));
  return 1;
}

// hnoteEntryTest (HNOTEENTRY) asks for a case file and calls the drawing
// entries of the product's vltools.vmx as another module does, inside its
// own builder bracket: [ISO] X, Y, VALUE, LABEL for paintHNote4Iso, then
// [LINTEL] FILE, ANGLE (radians), FACTOR, X, Y, TEXT for paintHNoteLintel;
// each result goes back as RESULT.
VLTOOLS_COMMAND(hnoteEntryTest) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  if (!table || !table->GetString) return -1;
  char answer[kAnswerSize] = {};
  if (table->GetString("Height-note entries: ", "", answer, kAnswerSize) != kDone) return -1;
  const CString file = answer;
  HMODULE tools = loadSiblingModule("vltools.vmx");
  if (!tools) return -1;
  using isoEntry = int (*)(const double*, const char*, const char*);
  using lintelEntry = int (*)(const char*, const double*, const int*, const double*, const char*);
  auto iso = vl::exportAs<isoEntry>(GetProcAddress(tools, "paintHNote4Iso"));
  auto lintel = vl::exportAs<lintelEntry>(GetProcAddress(tools, "paintHNoteLintel"));
  if (iso && !profileText(file, "ISO", "X").IsEmpty()) {
    const double point[2] = {profileNumber(file, "ISO", "X", 0), profileNumber(file, "ISO", "Y", 0)};
    export2d::DXF_HEADER_BIN(table);
    const int result = iso(point, profileText(file, "ISO", "VALUE").GetString(),
                           profileText(file, "ISO", "LABEL").GetString());
    export2d::DXF_EOF_BIN(table, 1);
    CString text;
    text.Format("%d", result);
    writeValue(file, "ISO", "RESULT", text);
  }
  if (lintel && !profileText(file, "LINTEL", "X").IsEmpty()) {
    const double point[2] = {profileNumber(file, "LINTEL", "X", 0), profileNumber(file, "LINTEL", "Y", 0)};
    const double angle = profileNumber(file, "LINTEL", "ANGLE", 0);
    const int factor = int(profileNumber(file, "LINTEL", "FACTOR", 1));
    export2d::DXF_HEADER_BIN(table);
    const int result = lintel(profileText(file, "LINTEL", "FILE").GetString(), &angle, &factor, point,
                              profileText(file, "LINTEL", "TEXT").GetString());
    export2d::DXF_EOF_BIN(table, 1);
    CString text;
    text.Format("%d", result);
    writeValue(file, "LINTEL", "RESULT", text);
  }
  FreeLibrary(tools);
  return 1;
}
