// The host's own commands.
#include "host_commands.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "editor_internal.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gced/GcApDocument.h"
#include "gced/gced.h"
#include "platform/files.h"
#include "platform/system.h"

namespace vl::editor {
namespace {

int makeEntity(gds_resbuf* list) {
  int rc = gcdbEntMake(list);
  gcutRelRb(list);
  if (rc != RTNORM) session().log(LogEntry::Error, u"the entity could not be made");
  return rc;
}

// LINE: a start point, then end points until Enter; "Close" draws back to
// the first point and ends.
int lineCommand() {
  gds_point first, from, to;
  int rc = gcedGetPoint(nullptr, u"Specify first point:", first);
  if (rc == RTNONE) return RTNORM;
  if (rc != RTNORM) return rc;
  gds_point_set(first, from);
  for (int drawn = 0;; ++drawn) {
    gcedInitGet(0, drawn >= 2 ? u"Close" : nullptr);
    rc = gcedGetPoint(from, drawn >= 2 ? u"Specify next point or [Close]:" : u"Specify next point:", to);
    if (rc == RTNONE) return RTNORM;
    if (rc == RTKWORD) gds_point_set(first, to);
    else if (rc != RTNORM) return rc;
    if (makeEntity(gcutBuildList(RTDXF0, u"LINE", 10, from, 11, to, 0)) != RTNORM) return RTERROR;
    if (rc == RTKWORD) return RTNORM;
    gds_point_set(to, from);
  }
}

// An LWPOLYLINE through the points, closed when told.
int makePolyline(const std::vector<std::array<double, 3>>& points, bool closed) {
  gds_resbuf* head = gcutBuildList(RTDXF0, u"LWPOLYLINE", 100, u"AcDbEntity", 100, u"AcDbPolyline", 90,
                                   std::int32_t(points.size()), 70, closed ? 1 : 0, 0);
  gds_resbuf* tail = head;
  while (tail->rbnext) tail = tail->rbnext;
  for (const auto& p : points) {
    gds_point at = {p[0], p[1], 0};
    tail->rbnext = gcutBuildList(10, at, 0);
    tail = tail->rbnext;
  }
  return makeEntity(head);
}

// PLINE: a start point, then next points until Enter; "Close" closes it
// after two points, "Undo" takes the last point back. Fewer than two points
// make nothing.
int plineCommand() {
  std::vector<std::array<double, 3>> points;
  gds_point at;
  int rc = gcedGetPoint(nullptr, u"Specify start point:", at);
  if (rc == RTNONE) return RTNORM;
  if (rc != RTNORM) return rc;
  points.push_back({at[0], at[1], at[2]});
  for (;;) {
    gds_point from = {points.back()[0], points.back()[1], points.back()[2]};
    gcedInitGet(0, points.size() >= 3 ? u"Close Undo" : u"Undo");
    rc = gcedGetPoint(from, points.size() >= 3 ? u"Specify next point or [Close/Undo]:"
                                               : u"Specify next point or [Undo]:", at);
    if (rc == RTKWORD) {
      GcChar keyword[134] = u"";
      gcedGetInput(keyword);
      if (std::u16string(keyword) == u"Undo") {
        if (points.size() > 1) points.pop_back();
        continue;
      }
      return makePolyline(points, true) == RTNORM ? RTNORM : RTERROR;
    }
    if (rc == RTNONE) break;
    if (rc != RTNORM) return rc;
    points.push_back({at[0], at[1], at[2]});
  }
  if (points.size() < 2) return RTNORM;
  return makePolyline(points, false) == RTNORM ? RTNORM : RTERROR;
}

// RECTANGLE (RECTANG): two opposite corners give a closed LWPOLYLINE of four
// vertices.
int rectangleCommand() {
  gds_point first, other;
  int rc = gcedGetPoint(nullptr, u"Specify first corner point:", first);
  if (rc == RTNONE) return RTNORM;
  if (rc != RTNORM) return rc;
  rc = gcedGetCorner(first, u"Specify other corner point:", other);
  if (rc == RTNONE) return RTNORM;
  if (rc != RTNORM) return rc;
  std::vector<std::array<double, 3>> corners = {
      {first[0], first[1], 0}, {other[0], first[1], 0}, {other[0], other[1], 0}, {first[0], other[1], 0}};
  return makePolyline(corners, true) == RTNORM ? RTNORM : RTERROR;
}

int pointCommand() {
  gds_point at;
  int rc = gcedGetPoint(nullptr, u"Specify a point:", at);
  if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
  return makeEntity(gcutBuildList(RTDXF0, u"POINT", 10, at, 0)) == RTNORM ? RTNORM : RTERROR;
}

int eraseCommand() {
  gds_name set;
  int rc = gcedSSGet(nullptr, nullptr, nullptr, nullptr, set);
  if (rc == RTNONE || rc == RTERROR) return RTNORM;  // nothing selected: nothing to erase
  if (rc != RTNORM) return rc;
  std::int32_t n = 0;
  gcedSSLength(set, &n);
  for (std::int32_t i = 0; i < n; ++i) {
    gds_name e;
    if (gcedSSName(set, i, e) == RTNORM) gcdbEntDel(e);
  }
  gcedSSFree(set);
  return RTNORM;
}

// Options answered by keyword, the rest recorded.
int recordOptions(const GcChar* prompt, const GcChar* keywords, std::u16string& chosen) {
  gcedInitGet(RSG_OTHER, keywords);
  GcChar answer[134];
  int rc = gcedGetKword(prompt, answer);
  if (rc == RTNORM) chosen = answer;
  return rc;
}

// The whole file through the platform; empty when it cannot be read.
std::string fileBytes(const WCHAR* name) {
  HANDLE file = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[65536];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

// The drawing as DXF text, for undo marks: written to a temporary file of
// the platform's temporary folder, read back and removed.
bool snapshot(GcDbDatabase* db, std::string& text) {
  WCHAR folder[MAX_PATH], name[MAX_PATH];
  DWORD length = GetTempPathW(MAX_PATH, folder);
  if (length == 0 || length >= MAX_PATH || GetTempFileNameW(folder, u"vlu", 0, name) == 0) return false;
  bool written = db->dxfOut(name) == Gcad::eOk;
  text = written ? fileBytes(name) : std::string();
  DeleteFileW(name);
  return !text.empty();
}

std::vector<std::string>& undoMarks() {
  static auto* marks = new std::vector<std::string>;
  return *marks;
}

// UNDO: Mark keeps the drawing as it is; Back brings back the drawing of
// the last mark (and forgets that mark). BEgin/End groups, Auto, Control
// and numbers of steps are noted in the log: the host keeps no history of
// single commands.
int undoCommand() {
  std::u16string option;
  int rc = recordOptions(u"Enter the number of operations to undo or [Auto/Control/BEgin/End/Mark/Back]:",
                         u"Auto Control BEgin End Mark Back", option);
  if (rc == RTNONE) return RTNORM;
  if (rc != RTNORM) return rc;
  std::u16string o = upper(option);
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  if (o == u"AUTO" || o == u"CONTROL") {
    std::u16string sub;
    rc = recordOptions(u"Option:", nullptr, sub);
    if (rc != RTNORM && rc != RTNONE) return rc;
    session().log(LogEntry::Note, u"undo " + o + u" " + sub);
    return RTNORM;
  }
  if (o == u"MARK" && db) {
    std::string text;
    if (!snapshot(db, text)) {
      session().log(LogEntry::Error, u"UNDO: the mark could not be kept");
      return RTERROR;
    }
    undoMarks().push_back(std::move(text));
  } else if (o == u"BACK" && db) {
    if (undoMarks().empty()) {
      session().log(LogEntry::Note, u"undo back: no mark to go back to");
      return RTNORM;
    }
    GcString error;
    if (db->readText(undoMarks().back(), error) != Gcad::eOk) {
      session().log(LogEntry::Error, u"UNDO: the marked drawing could not be brought back: " + error.str());
      return RTERROR;
    }
    undoMarks().pop_back();
  }
  session().log(LogEntry::Note, u"undo " + o);
  return RTNORM;
}

// ZOOM: the view is not shown; the option and its points are recorded.
int zoomCommand() {
  std::u16string option;
  int rc = recordOptions(u"Specify corner of window, enter a scale factor, or [All/Center/Extents/Previous/Window]:",
                         u"All Center Extents Previous Window", option);
  if (rc == RTNONE) return RTNORM;
  if (rc != RTNORM) return rc;
  std::u16string o = upper(option);
  if (o == u"WINDOW" || o == u"W") {
    gds_point a, b;
    if ((rc = gcedGetPoint(nullptr, u"Specify first corner:", a)) != RTNORM) return rc;
    if ((rc = gcedGetCorner(a, u"Specify opposite corner:", b)) != RTNORM) return rc;
    gds_resbuf ctr{};
    ctr.restype = RT3DPOINT;
    ctr.resval.rpoint[0] = (a[0] + b[0]) / 2;
    ctr.resval.rpoint[1] = (a[1] + b[1]) / 2;
    gcedSetVar(u"VIEWCTR", &ctr);
  } else if (o == u"CENTER") {
    gds_point c;
    double h;
    if ((rc = gcedGetPoint(nullptr, u"Specify center point:", c)) != RTNORM) return rc;
    if ((rc = gcedGetReal(u"Enter magnification or height:", &h)) != RTNORM && rc != RTNONE) return rc;
  }
  session().log(LogEntry::Note, u"zoom " + o);
  return RTNORM;
}

int ucsCommand() {
  std::u16string option;
  int rc = recordOptions(u"Specify origin of UCS or [World/Origin/Previous]:", u"World Origin Previous", option);
  if (rc == RTNONE) option = u"WORLD";
  else if (rc != RTNORM) return rc;
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  std::u16string o = upper(option);
  if (o == u"WORLD" && db) {
    db->setUcs(GcGePoint3d(0, 0, 0), GcGeVector3d(1, 0, 0), GcGeVector3d(0, 1, 0));
  } else if (o == u"ORIGIN" && db) {
    gds_point p;
    if ((rc = gcedGetPoint(nullptr, u"Specify new origin point:", p)) != RTNORM) return rc;
    db->setUcs(GcGePoint3d(p[0], p[1], p[2]), db->ucsxdir(), db->ucsydir());
  }
  session().log(LogEntry::Note, u"ucs " + o);
  return RTNORM;
}

// Changes a layer record of the working database; false when there is
// no such layer. With create, a missing layer is made first.
template <class Change>
bool changeLayer(const GcChar* name, bool create, Change change) {
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  GcDbLayerTable* table = nullptr;
  if (!db || db->getLayerTable(table, GcDb::kForWrite) != Gcad::eOk) return false;
  GcDbSymbolTableRecord* found = nullptr;
  bool ok = true;
  if (table->getAt(name, found, GcDb::kForWrite) == Gcad::eOk) {
    if (auto* layer = GcDbLayerTableRecord::cast(found)) change(*layer);
    found->close();
  } else if (create) {
    auto* layer = new GcDbLayerTableRecord;
    layer->setName(name);
    change(*layer);
    if (table->add(layer) == Gcad::eOk) {
      layer->close();
    } else {
      delete layer;
      ok = false;
    }
  } else {
    ok = false;
  }
  table->close();
  return ok;
}

// "*" any run of characters, "?" one character, letters without case.
bool layerNameMatches(std::u16string_view pattern, std::u16string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == u'*')
    return layerNameMatches(pattern.substr(1), name) || (!name.empty() && layerNameMatches(pattern, name.substr(1)));
  if (name.empty()) return false;
  bool same = pattern[0] == u'?' || upper(std::u16string(1, pattern[0])) == upper(std::u16string(1, name[0]));
  return same && layerNameMatches(pattern.substr(1), name.substr(1));
}

// The layers of the working database that the names match: a list
// separated by commas, each a name or a pattern with "*" and "?".
std::vector<std::u16string> matchingLayers(const std::u16string& list) {
  std::vector<std::u16string> found;
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  GcDbLayerTable* table = nullptr;
  if (!db || db->getLayerTable(table, GcDb::kForRead) != Gcad::eOk) return found;
  std::vector<std::u16string> all;
  GcDbSymbolTableIterator* it = nullptr;
  if (table->newIterator(it) == Gcad::eOk) {
    for (; !it->done(); it->step()) {
      GcDbSymbolTableRecord* record = nullptr;
      if (it->getRecord(record, GcDb::kForRead) != Gcad::eOk) continue;
      GcString name;
      record->getName(name);
      all.push_back(std::u16string(name.kwszPtr()));
      record->close();
    }
    delete it;
  }
  table->close();
  for (std::size_t from = 0; from <= list.size();) {
    std::size_t comma = list.find(u',', from);
    std::u16string part = list.substr(from, comma == std::u16string::npos ? std::u16string::npos : comma - from);
    for (const std::u16string& name : all)
      if (layerNameMatches(part, name) && std::find(found.begin(), found.end(), name) == found.end())
        found.push_back(name);
    if (comma == std::u16string::npos) break;
    from = comma + 1;
  }
  return found;
}

// ON, OFF, Freeze, Thaw, LOck, Unlock for the layers a list names.
// Turning the current layer off asks first; it cannot be frozen.
int switchLayers(const std::u16string& option, const GcChar* list) {
  std::vector<std::u16string> layers = matchingLayers(list);
  if (layers.empty()) {
    session().log(LogEntry::Error, u"Cannot find layer \"" + std::u16string(list) + u"\"");
    return RTNORM;
  }
  gds_resbuf current{};
  std::u16string currentName;
  if (gcedGetVar(u"CLAYER", &current) == RTNORM && current.restype == RTSTR && current.resval.rstring) {
    currentName = current.resval.rstring;
    std::free(current.resval.rstring);
  }
  for (const std::u16string& name : layers) {
    bool isCurrent = upper(name) == upper(currentName);
    if (option == u"OFF" && isCurrent) {
      std::u16string answer;
      int rc = recordOptions(u"Really want layer current turned off? [Yes/No] <No>:", u"Yes No", answer);
      if (rc != RTNORM && rc != RTNONE) return rc;
      std::u16string a = upper(!answer.empty() && answer[0] == u'_' ? answer.substr(1) : answer);
      if (rc == RTNONE || a.empty() || std::u16string_view(u"YES").substr(0, a.size()) != a) continue;
    }
    if (option == u"FREEZE" && isCurrent) {
      session().log(LogEntry::Note, u"Cannot freeze layer " + name + u": it is the current layer");
      continue;
    }
    changeLayer(name.c_str(), false, [&](GcDbLayerTableRecord& l) {
      if (option == u"ON" || option == u"OFF") l.setIsOff(option == u"OFF");
      else if (option == u"FREEZE" || option == u"THAW") l.setIsFrozen(option == u"FREEZE");
      else l.setIsLocked(option == u"LOCK");
    });
  }
  return RTNORM;
}

// -LAYER: Make, Set, New, Color, ON/OFF, Freeze/Thaw, LOck/Unlock until Enter.
int layerCommand() {
  for (;;) {
    std::u16string option;
    int rc = recordOptions(u"Enter an option [?/Make/Set/New/Color/ON/OFF/Freeze/Thaw/LOck/Unlock]:",
                           u"? Make Set New Color ON OFF Freeze Thaw LOck Unlock", option);
    if (rc == RTNONE) return RTNORM;
    if (rc != RTNORM) return rc;
    std::u16string o = upper(option);
    GcChar name[512];
    int color = 7;
    if (o == u"COLOR" && (rc = gcedGetInt(u"Enter color number:", &color)) != RTNORM) return rc;
    if ((rc = gcedGetString(1, u"Enter name for layer:", name, 512)) != RTNORM) return rc;
    if (o == u"?") continue;
    bool ok = true;
    if (o == u"MAKE" || o == u"NEW") ok = changeLayer(name, true, [](GcDbLayerTableRecord&) {});
    else if (o == u"COLOR") ok = changeLayer(name, false, [color](GcDbLayerTableRecord& l) { l.setColor(GcCmColor::fromIndex(color)); });
    else if (o == u"ON" || o == u"OFF" || o == u"FREEZE" || o == u"THAW" || o == u"LOCK" || o == u"UNLOCK") {
      int rc2 = switchLayers(o, name);
      if (rc2 != RTNORM) return rc2;
      continue;
    }
    if (ok && (o == u"MAKE" || o == u"SET")) {
      gds_resbuf v{};
      v.restype = RTSTR;
      v.resval.rstring = name;
      ok = gcedSetVar(u"CLAYER", &v) == RTNORM;
    }
    if (!ok) session().log(LogEntry::Error, u"Cannot find or make layer \"" + std::u16string(name) + u"\"");
  }
}

// -DIMSTYLE: Restore makes a style current (and the drawing's dimension
// variables its values); Save makes a style of the name if there is none
// and makes it current; "?" and STatus are noted.
int dimstyleCommand() {
  std::u16string option;
  int rc = recordOptions(u"Enter a dimension style option [Save/Restore/STatus/?] <Restore>:",
                         u"Save Restore STatus ?", option);
  if (rc == RTNONE) option = u"Restore";
  else if (rc != RTNORM) return rc;
  std::u16string o = upper(option);
  if (o != u"SAVE" && o != u"RESTORE") {
    session().log(LogEntry::Note, u"dimstyle " + o);
    return RTNORM;
  }
  GcChar name[512];
  if ((rc = gcedGetString(0, o == u"SAVE" ? u"Enter name for new dimension style:" : u"Enter dimension style name:",
                          name, 512)) != RTNORM)
    return rc;
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  GcDbDimStyleTable* table = nullptr;
  if (!db || db->getDimStyleTable(table, o == u"SAVE" ? GcDb::kForWrite : GcDb::kForRead) != Gcad::eOk) return RTERROR;
  GcDbObjectId id;
  if (table->getAt(name, id) != Gcad::eOk && o == u"SAVE") {
    auto* style = new GcDbDimStyleTableRecord;
    style->setName(name);
    if (table->add(id, style) == Gcad::eOk) style->close();
    else delete style;
  }
  table->close();
  if (id.isNull()) {
    session().log(LogEntry::Error, u"Dimension style \"" + std::u16string(name) + u"\" not found");
    return RTNORM;
  }
  db->setDimstyle(id);
  if (o == u"RESTORE") db->setDimstyleData(id);
  return RTNORM;
}

// QSAVE: saves a drawing that has its own file name.
int qsaveCommand() {
  GcApDocument* doc = curDoc();
  gds_resbuf titled{};
  if (!doc || gcedGetVar(u"DWGTITLED", &titled) != RTNORM || titled.resval.rint == 0) {
    session().log(LogEntry::Error, u"QSAVE: the drawing has no file name yet");
    return RTERROR;
  }
  Gcad::ErrorStatus es = doc->database()->saveAs(doc->fileName());
  if (es != Gcad::eOk) {
    session().log(LogEntry::Error, u"QSAVE: the drawing could not be saved to " + std::u16string(doc->fileName()));
    return RTERROR;
  }
  session().log(LogEntry::Note, u"saved " + std::u16string(doc->fileName()));
  return RTNORM;
}

// ATTEDIT: the host has no attribute dialog; the block reference given is
// recorded.
int atteditCommand() {
  gds_name e;
  gds_point p;
  int rc = gcedEntSel(u"Select block reference:", e, p);
  if (rc != RTNORM) return rc == RTERROR ? RTNORM : rc;
  gds_resbuf* l = gcdbEntGet(e);
  std::u16string handle;
  for (gds_resbuf* r = l; r; r = r->rbnext)
    if (r->restype == 5 && r->resval.rstring) handle = r->resval.rstring;
  gcutRelRb(l);
  session().log(LogEntry::Note, u"attedit of the reference " + handle);
  return RTNORM;
}

int regenCommand() { return gds_regen(); }

// GRAPHSCR: the screen is always the drawing's.
int graphscrCommand() { return RTNORM; }

// WIPEOUT: only its Frames option (ON or OFF), recorded in the log; the
// host draws no wipeout frames either way.
int wipeoutCommand() {
  std::u16string option;
  int rc = recordOptions(u"Specify first point or [Frames/Polyline] <Polyline>:", u"Frames Polyline", option);
  if (rc != RTNORM) return rc;
  if (upper(option) != u"FRAMES") {
    session().log(LogEntry::Note, u"wipeout " + upper(option) + u" (not drawn)");
    return RTNORM;
  }
  std::u16string mode;
  if ((rc = recordOptions(u"Enter mode [ON/OFF] <OFF>:", u"ON OFF", mode)) != RTNORM) return rc;
  session().log(LogEntry::Note, u"wipeout frames " + upper(mode));
  return RTNORM;
}

}  // namespace

void resetHostCommands() { undoMarks().clear(); }

HostCommand findHostCommand(std::u16string_view name) {
  static const std::map<std::u16string, HostCommand> commands = {
      {u"LINE", lineCommand},   {u"POINT", pointCommand}, {u"ERASE", eraseCommand},
      {u"PLINE", plineCommand}, {u"RECTANGLE", rectangleCommand}, {u"RECTANG", rectangleCommand},
      {u"UNDO", undoCommand},   {u"ZOOM", zoomCommand},   {u"UCS", ucsCommand},
      {u"-LAYER", layerCommand}, {u"QSAVE", qsaveCommand}, {u"ATTEDIT", atteditCommand}, {u"-DIMSTYLE", dimstyleCommand},
      {u"REGEN", regenCommand}, {u"WIPEOUT", wipeoutCommand}, {u"GRAPHSCR", graphscrCommand},
  };
  if (name == u"PURGE" || name == u"-PURGE") return purgeHostCommand();
  if (name == u"EXPLODE") return explodeHostCommand();
  if (name == u"-HATCH") return hatchHostCommand();
  if (name == u"FONT" || name == u"STYLE") return fontHostCommand();
  auto it = commands.find(std::u16string(name));
  return it == commands.end() ? nullptr : it->second;
}

}  // namespace vl::editor
