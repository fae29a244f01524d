// bubbletest.vmx: a test build of the tool module that carries the bubble
// code and a few exports more, so that the headless host can draw, read and
// update bubbles and hold a store open before the commands that do so
// exist.
//
// bubbleDrawTest (BUBBLETEST):
// The command asks for a case file (a text answer) and draws the bubbles of
// its sections [BUBBLE1], [BUBBLE2], ... in order, each as a command would:
// between DXF_HEADER_BIN and DXF_EOF_BIN(1), under the drawing's tolerance
// and the current user coordinate system. A section holds the template keys
// (TEXT_LAYER, SIZE, ...) and the content keys (MASK_DESC, MASK_NAME_0,
// ...) as the settings file does, and
//   KIND    the drawing kind (the sections end at the first without one)
//   POINTS  x,y;x,y;... in drawing coordinates
//   ID      when given, the bubble is one read from the drawing with this id
//
// bubbleReadTest (BUBBLEREAD) asks for a report file, takes every entity of
// the drawing into the selection buffer (kept in the drawing), groups and
// reads them and writes one section a group ([GROUP1], ...: GENERATION,
// DUPLICATE, ID, ENTITIES, PARTS, READ and, when it read, KIND, POINTS,
// the template keys and the MASK_ keys) and [SUMMARY] (GROUPS, LEFTOVER,
// FLAGS); then the mask message as the commands show it.
//
// bubbleUpdateTest (BUBBLEUPDATE) asks for a case file: section [UPDATE]
// holds OLD_TEXT (absent: none), WHOLE and the template and MASK_ keys of
// the new parameters and content; bubbleUpdateBy runs with finish set.
//
// bubbleStoreTest (BUBBLESTORE) asks for a case file, section [STORE]:
// SCHEMA_ONLY, USE_LOCKS (default 1), ADD_TEXT (a text added to the texts
// library in memory), SIGNAL (a file made once the store is loaded) and
// WAIT (a file waited for, at most 30 s, before the store is closed); it
// writes the store's RESULT (load's answer) and its read-only flags into
// section [RESULT] of the case file.
#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/command_entry.h"
#include "bubble/bubble_reader.h"
#include "bubble/bubble_update.h"
#include "platform/files.h"
#include "platform/system.h"
#include "app/ucs_matrices.h"
#include "app/vmx_app.h"
#include "bubble/bubble_draw.h"
#include "bubble/bubble_format.h"
#include "bubble/bubble_masks.h"
#include "platform/profile.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

CVMXApp theApp;

constexpr int kAnswerSize = 1024;
constexpr int kDone = 5100;

CString askFile(const Export2D* table, const char* prompt) {
  char answer[kAnswerSize] = {};
  if (!table || !table->GetString || table->GetString(prompt, "", answer, kAnswerSize) != kDone) return {};
  return answer;
}

void writeValue(const CString& file, const CString& section, const char* key, const CString& value) {
  WritePrivateProfileStringA(section.GetString(), key, value.GetString(), file.GetString());
}

void writeNumber(const CString& file, const CString& section, const char* key, double value) {
  CString text;
  text.Format("%.10g", value);
  writeValue(file, section, key, text);
}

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

VLTOOLS_COMMAND(bubbleReadTest) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  const CString report = askFile(table, "Bubble report: ");
  if (report.IsEmpty()) return -1;
  geTolScope tolerance(export2d::getDrawingUnits(table));
  updateUcsMatrices(table);
  if (export2d::selectEntities(table, "", 3, 0) != kDone || export2d::selectEntities(table, "", 0, 3) != kDone)
    return -1;
  GcArray<T_rb_container> lists, leftOver;
  for (const resbuf_16* list = export2d::alt_entnext(table, 1); list; list = export2d::alt_entnext(table, 0)) {
    T_rb_container copy;
    copy.assign(list);
    lists.append(copy);
  }
  bubbleGroupArray groups;
  groupBubbleEntities(lists, leftOver, groups);
  int flags = 0;
  for (INT_PTR i = 0; i < groups.GetSize(); ++i) {
    const bubbleGroup& group = *groups[i];
    CString section;
    section.Format("GROUP%d", int(i + 1));
    bubbleDrawData bubble;
    const int read = group.read(bubble, nullptr, flags, table);
    if (read == 1) {
      bubble.parameters->writeIni(report, section);
      bubble.content->writeIni(report, section);
      writeNumber(report, section, "KIND", bubble.kind);
      CString points;
      for (const GcGePoint2d& p : bubble.points) {
        CString one;
        one.Format("%s%.6g,%.6g", points.IsEmpty() ? "" : ";", p.x, p.y);
        points += one;
      }
      writeValue(report, section, "POINTS", points);
    }
    writeNumber(report, section, "READ", read);
    writeNumber(report, section, "GENERATION", group.generation);
    writeNumber(report, section, "DUPLICATE", group.duplicate ? 1 : 0);
    writeValue(report, section, "ID", group.id ? group.id : "");
    writeNumber(report, section, "ENTITIES", group.entities.length());
    writeNumber(report, section, "PARTS", group.parts.length());
  }
  writeNumber(report, "SUMMARY", "GROUPS", double(groups.GetSize()));
  writeNumber(report, "SUMMARY", "LEFTOVER", leftOver.length());
  writeNumber(report, "SUMMARY", "FLAGS", flags);
  reportMaskMismatch(flags);
  freeBubbleGroups(groups);
  return 1;
}

VLTOOLS_COMMAND(bubbleUpdateTest) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  const CString file = askFile(table, "Update case: ");
  if (file.IsEmpty()) return -1;
  geTolScope tolerance(export2d::getDrawingUnits(table));
  updateUcsMatrices(table);
  bubbleTemplate parameters;
  parameters.readIni(file, "UPDATE");
  bubbleMaskData content;
  content.readIni(file, "UPDATE");
  char old[kAnswerSize] = {};
  GetPrivateProfileStringA("UPDATE", "OLD_TEXT", "<none>", old, kAnswerSize, file);
  const bool haveOld = CString(old) != "<none>";
  bubbleData store;
  bubbleUpdateByArgs args;
  args.store = &store;
  args.oldText = haveOld ? old : nullptr;
  args.content = &content;
  args.parameters = &parameters;
  args.wholeDrawing = GetPrivateProfileIntA("UPDATE", "WHOLE", 0, file) != 0;
  args.finish = true;
  return bubbleUpdateBy(args, table);
}

VLTOOLS_COMMAND(bubbleStoreTest) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  const CString file = askFile(table, "Store case: ");
  if (file.IsEmpty()) return -1;
  bubbleData store;
  store.useLocks = GetPrivateProfileIntA("STORE", "USE_LOCKS", 1, file) != 0;
  const bool loaded = store.load(GetPrivateProfileIntA("STORE", "SCHEMA_ONLY", 0, file) != 0);
  writeNumber(file, "RESULT", "RESULT", loaded ? 1 : 0);
  writeNumber(file, "RESULT", "TEMPLATES_READ_ONLY", store.templateReadOnly);
  writeNumber(file, "RESULT", "MASKS_READ_ONLY", store.masksReadOnly);
  writeNumber(file, "RESULT", "TEXTS_READ_ONLY", store.textsReadOnly);
  writeNumber(file, "RESULT", "SCHEMA_OPEN", store.schemaDatabase != nullptr);
  const CString add = profileText(file, "STORE", "ADD_TEXT");
  if (!add.IsEmpty()) {
    CStringArray texts;
    texts.Add(add);
    store.libTextsAdd("TEST", texts);
    bubbleMaskData content;
    CString description = add;
    store.libMasksSetData("TEST", maskNoMask(), description, content, false);
  }
  const CString signal = profileText(file, "STORE", "SIGNAL");
  if (!signal.IsEmpty()) writeValue(signal, "SIGNAL", "LOADED", "1");
  const CString wait = profileText(file, "STORE", "WAIT");
  for (int i = 0; !wait.IsEmpty() && i < 3000; ++i) {
    if (GetFileAttributesA(wait) != INVALID_FILE_ATTRIBUTES) break;
    Sleep(10);
  }
  store.close();
  return loaded ? 1 : -1;
}

// bubbleTableTest (BUBBLETABLE) uses the table export of the product's
// vltools.vmx as a module that builds item tables does: it asks for a case
// file, takes every entity of the drawing into the selection buffer (kept
// in the drawing) and, between its own DXF_HEADER_BIN and DXF_EOF_BIN,
// calls bubble_table_export_init and the record's callbacks. Section
// [TABLE] of the case file: COLLECTS (tableCollect calls, default 1),
// GEOMETRY (a bubble index for tableBubbleGeometry, -1 none), LINES
// (x1,y1;x2,y2;... pairs added as LINEs of colour 1 after clearing the
// list), PICTURE (a file for tableSaveBitmap), PPU, COLOUR, NO_GIF (1: the
// GIF encoder taken out of the installed ones), ITEM_PICTURE (a bubble
// index for tableItemPicture: ITEM, ITEM_WIDTH, ITEM_HEIGHT, the list's
// ITEM_EXTENTS and ITEM_LIST, its entities as "TYPE 10=x,y 11=x,y 40=v
// 1=text" joined by " | "), OPENING_A and
// OPENING_B (x1,y1;x2,y2 LINEs for tableFindOpeningBubble), UNITS. It
// writes [RESULT] (INIT, COUNT, the geometry's RESULT, RADIUS and ENTITIES,
// EXTENTS n:minx,miny,maxx,maxy, SAVED, WIDTH, HEIGHT, FOUND, INDEX,
// RELEASED and CONTEXT) and per bubble [CELLSn] (COLUMNS, then
// C<column>=caption|value|kind from -2 to COLUMNS, the caption "-" when
// null, and OUT_OF_RANGE for a column past the last).
#include "app/sibling_module.h"
#include "bubble/table_export.h"
#include "platform/gdiplus.h"
#include "platform/modules.h"

namespace {

T_rb_container lineList(const GcGePoint2d& a, const GcGePoint2d& b) {
  const double start[3] = {a.x, a.y, 0.0};
  const double end[3] = {b.x, b.y, 0.0};
  rbPtr chain;
  rbList(&chain, 0, "LINE", 8, "0", 62, 1, 10, start, 11, end, kRbEnd);
  T_rb_container list;
  list.attach(chain);
  return list;
}

// An entity of the list in short: its type, points 10 and 11, value 40
// and text 1; coordinates within 1e-9 of 0 as 0.
CString describeEntity(const resbuf_16* list) {
  auto clean = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; };
  CString out = list && list->restype == 0 ? list->resval.rstring : "?";
  for (const resbuf_16* rb = list ? list->rbnext : nullptr; rb && rb->restype < 1000; rb = rb->rbnext) {
    CString one;
    if (rb->restype == 10 || rb->restype == 11)
      one.Format(" %d=%.6g,%.6g", rb->restype, clean(rb->resval.rpoint[0]), clean(rb->resval.rpoint[1]));
    else if (rb->restype == 40)
      one.Format(" 40=%.6g", rb->resval.rreal);
    else if (rb->restype == 1)
      one.Format(" 1=%s", rb->resval.rstring);
    out += one;
  }
  return out;
}

}  // namespace

VLTOOLS_COMMAND(bubbleTableTest) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  const CString file = askFile(table, "Bubble table case: ");
  if (file.IsEmpty()) return -1;
  const CString section = "TABLE";
  const CString result = "RESULT";
  HMODULE tools = loadSiblingModule("vltools.vmx");
  using initEntry = bool (*)(bubbleTableExport*);
  auto init = tools ? reinterpret_cast<initEntry>(reinterpret_cast<void*>(GetProcAddress(tools, "bubble_table_export_init")))
                    : nullptr;
  if (!init) return -1;
  // An empty drawing selects nothing: the buffer stays empty.
  if (export2d::selectEntities(table, "", 3, 0) == kDone) export2d::selectEntities(table, "", 0, 3);
  export2d::DXF_HEADER_BIN(table);
  bubbleTableExport record{};
  record.caller0 = reinterpret_cast<void*>(0x11);
  record.caller2 = reinterpret_cast<void*>(0x22);
  const bool ready = init(&record);
  writeNumber(file, result, "INIT", ready ? 1 : 0);
  if (ready) {
    void* c = record.context;
    const int collects = int(GetPrivateProfileIntA(section, "COLLECTS", 1, file));
    for (int i = 0; i < collects; ++i) record.tableCollect(c);
    int count = -1;
    record.tableCount(c, &count);
    writeNumber(file, result, "COUNT", count);
    for (int b = 0; b < count; ++b) {
      CString cells;
      cells.Format("CELLS%d", b);
      int columns = -1;
      record.tableColumnCount(c, b, &columns);
      writeNumber(file, cells, "COLUMNS", columns);
      for (int column = -2; column <= columns; ++column) {
        const char* caption = "untouched";
        const char* value = "untouched";
        int kind = -9;
        const bool ok = record.tableCell(c, b, column, &caption, &value, &kind);
        CString key, text;
        key.Format("C%d", column);
        text.Format("%s|%s|%d|%d", caption ? caption : "-", value ? value : "-", kind, ok ? 1 : 0);
        writeValue(file, cells, key, text);
      }
    }
    int none = 0;
    writeNumber(file, result, "OUT_OF_RANGE", record.tableColumnCount(c, count, &none) ? 1 : 0);
    const int geometry = int(GetPrivateProfileIntA(section, "GEOMETRY", -1, file));
    if (geometry >= 0) {
      double radius = -1.0;
      writeNumber(file, result, "GEOMETRY", record.tableBubbleGeometry(c, geometry, &radius) ? 1 : 0);
      writeNumber(file, result, "RADIUS", radius);
      int entities = 0;
      while (record.tableListEntity(c, entities)) ++entities;
      writeNumber(file, result, "ENTITIES", entities);
    }
    const int item = int(GetPrivateProfileIntA(section, "ITEM_PICTURE", -1, file));
    if (item >= 0) {
      double width = -1.0, height = -1.0;
      writeNumber(file, result, "ITEM", record.tableItemPicture(c, item, &width, &height) ? 1 : 0);
      writeNumber(file, result, "ITEM_WIDTH", width);
      writeNumber(file, result, "ITEM_HEIGHT", height);
      double minX = 0, minY = 0, maxX = 0, maxY = 0;
      record.tableExtents(c, &minX, &minY, &maxX, &maxY);
      CString box;
      box.Format("%.4f,%.4f,%.4f,%.4f", minX, minY, maxX, maxY);
      writeValue(file, result, "ITEM_EXTENTS", box);
      CString entities;
      for (int i = 0; const resbuf_16* list = record.tableListEntity(c, i); ++i)
        entities += (i ? " | " : "") + describeEntity(list);
      writeValue(file, result, "ITEM_LIST", entities);
    }
    GcGePoint2dArray points;
    readPoints(profileText(file, section, "LINES"), points);
    if (points.length() >= 2) {
      record.tableClearList(c);
      for (int i = 0; i + 1 < points.length(); i += 2) {
        T_rb_container line = lineList(points[i], points[i + 1]);
        record.tableAddEntity(c, line.head());
      }
    }
    double box[4] = {0, 0, 0, 0};
    const int counted = record.tableExtents(c, &box[0], &box[1], &box[2], &box[3]);
    CString extents;
    extents.Format("%d:%.6g,%.6g,%.6g,%.6g", counted, box[0], box[1], box[2], box[3]);
    writeValue(file, result, "EXTENTS", extents);
    const CString picture = profileText(file, section, "PICTURE");
    // NO_GIF=1: the machine has no GIF encoder.
    if (GetPrivateProfileIntA(section, "NO_GIF", 0, file)) vl::platform::setImageEncoderInstalled(u"image/gif", false);
    if (!picture.IsEmpty()) {
      int width = 0, height = 0;
      const CStringW widePicture(picture);
      const bool saved = record.tableSaveBitmap(c, widePicture.GetString(),
                                                std::strtod(profileText(file, section, "PPU"), nullptr),
                                                int(GetPrivateProfileIntA(section, "COLOUR", -1, file)), &width, &height);
      writeNumber(file, result, "SAVED", saved ? 1 : 0);
      writeNumber(file, result, "WIDTH", width);
      writeNumber(file, result, "HEIGHT", height);
    }
    GcGePoint2dArray a, b;
    readPoints(profileText(file, section, "OPENING_A"), a);
    readPoints(profileText(file, section, "OPENING_B"), b);
    if (a.length() == 2) {
      T_rb_container lineA = lineList(a[0], a[1]);
      T_rb_container lineB;
      if (b.length() == 2) lineB = lineList(b[0], b[1]);
      unsigned index = 7;
      const bool found = record.tableFindOpeningBubble(c, int(GetPrivateProfileIntA(section, "UNITS", 1000, file)),
                                                       lineA.head(), b.length() == 2 ? lineB.head() : nullptr, &index);
      writeNumber(file, result, "FOUND", found ? 1 : 0);
      writeNumber(file, result, "INDEX", int(index));
    }
    writeNumber(file, result, "RELEASED", record.tableRelease(&record) ? 1 : 0);
    writeNumber(file, result, "CONTEXT", record.context ? 1 : 0);
    writeNumber(file, result, "CALLER", record.caller0 == reinterpret_cast<void*>(0x11) &&
                                                record.caller2 == reinterpret_cast<void*>(0x22) ? 1 : 0);
  }
  // Nothing was taken out of the drawing: the builder ends without new
  // entities.
  export2d::DXF_EOF_BIN(table, 1);
  FreeLibrary(tools);
  return 1;
}

// bubbleHoleTest (BUBBLEHOLE) changes an opening as a module that edits
// doors and windows does, carrying its bubble along through the opening
// sequence of the product's vltools.vmx: it asks for a case file, loads
// every entity of the drawing into the selection buffer (erased from the
// drawing) and, between its own DXF_HEADER_BIN and DXF_EOF_BIN(1), calls
// bubble_hole_read_input, makes the entities left in the buffer again and
// the new opening line (NEW_A, a door of 900 x 2000 in its XData), then
// bubble_hole_edit with OLD_A (and OLD_B, NEW_B when given) or, with
// RETURN=1, bubble_hole_return_edit, and bubble_hole_done. Section [HOLE]:
// OLD_A, OLD_B, NEW_A, NEW_B as x1,y1;x2,y2, RETURN. It writes [RESULT]:
// READ, BUFFER_BEFORE, BUFFER_AFTER (the buffer's entity counts), EDIT.
namespace {

T_rb_container openingLine(const GcGePoint2d& a, const GcGePoint2d& b) {
  const double start[3] = {a.x, a.y, 0.0};
  const double end[3] = {b.x, b.y, 0.0};
  rbPtr chain;
  rbList(&chain, 0, "LINE", 8, "0", 10, start, 11, end, 1001, "VL_LT_DESC", 1070, 0, 1040, 900.0, 1040, 2000.0,
         kRbEnd);
  T_rb_container list;
  list.attach(chain);
  return list;
}

}  // namespace

VLTOOLS_COMMAND(bubbleHoleTest) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  const CString file = askFile(table, "Bubble hole case: ");
  if (file.IsEmpty()) return -1;
  const CString section = "HOLE";
  const CString result = "RESULT";
  HMODULE tools = loadSiblingModule("vltools.vmx");
  auto find = [tools](const char* name) { return tools ? reinterpret_cast<void*>(GetProcAddress(tools, name)) : nullptr; };
  auto readInput = reinterpret_cast<int (*)()>(find("bubble_hole_read_input"));
  auto edit = reinterpret_cast<int (*)(const resbuf_16*, const resbuf_16*, const resbuf_16*, const resbuf_16*)>(
      find("bubble_hole_edit"));
  auto returnEdit = reinterpret_cast<int (*)()>(find("bubble_hole_return_edit"));
  auto done = reinterpret_cast<int (*)()>(find("bubble_hole_done"));
  if (!readInput || !edit || !returnEdit || !done) return -1;
  if (export2d::selectEntities(table, "", 3, 0) == kDone) export2d::selectEntities(table, "", 0, 4);
  export2d::DXF_HEADER_BIN(table);
  writeNumber(file, result, "BUFFER_BEFORE", export2d::getBufferEntityCount(table));
  const int read = readInput();
  writeNumber(file, result, "READ", read);
  writeNumber(file, result, "BUFFER_AFTER", export2d::getBufferEntityCount(table));
  for (const resbuf_16* list = export2d::alt_entnext(table, 1); list; list = export2d::alt_entnext(table, 0)) {
    T_rb_container copy;
    copy.assign(list);
    export2d::alt_entmake_bin(table, copy.head());
  }
  GcGePoint2dArray oldA, oldB, newA, newB;
  readPoints(profileText(file, section, "OLD_A"), oldA);
  readPoints(profileText(file, section, "OLD_B"), oldB);
  readPoints(profileText(file, section, "NEW_A"), newA);
  readPoints(profileText(file, section, "NEW_B"), newB);
  if (read == 0) {
    if (GetPrivateProfileIntA(section, "RETURN", 0, file)) {
      writeNumber(file, result, "EDIT", returnEdit());
    } else if (oldA.length() == 2 && newA.length() == 2) {
      T_rb_container a = openingLine(oldA[0], oldA[1]), b, na = openingLine(newA[0], newA[1]), nb;
      if (oldB.length() == 2) b = openingLine(oldB[0], oldB[1]);
      if (newB.length() == 2) nb = openingLine(newB[0], newB[1]);
      export2d::alt_entmake_bin(table, na.head());
      if (newB.length() == 2) export2d::alt_entmake_bin(table, nb.head());
      writeNumber(file, result, "EDIT",
                  edit(a.head(), oldB.length() == 2 ? b.head() : nullptr, na.head(), newB.length() == 2 ? nb.head() : nullptr));
    }
  }
  done();
  export2d::DXF_EOF_BIN(table, 1);
  FreeLibrary(tools);
  return 1;
}
