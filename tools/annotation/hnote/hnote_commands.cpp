// The height-note commands and the two drawing entries for other modules.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "annotation/hnote/hnote_data.h"
#include "annotation/hnote/hnote_edit_dlg.h"
#include "annotation/hnote/hnote_params_dlg.h"
#include "annotation/hnote/hnote_read.h"
#include "annotation/hnote/hnote_strings.h"
#include "app/command_entry.h"
#include "app/ucs_matrices.h"
#include "shared/controls/small_dialogs.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kReadable = 0.05235987755982988;  // 3 degrees
constexpr int kLastEntity = 4;
constexpr int kUserSelects = 2;
constexpr int kNoNewSet = 0;
constexpr int kReplaceKept = 0;
constexpr int kCopyKeeping = 3;
constexpr int kCopyErasing = 4;
constexpr int kEntrySeed = 10000;
const resbuf_16* const kBlockReferencesOnly = reinterpret_cast<const resbuf_16*>(std::intptr_t(1));

// The command's prompts.
enum : unsigned {
  kMovePointPrompt = 167,
  kNotePointPrompt = 322,
  kLeaderEndPrompt = 400,
  kSelectPrompt = 401,
  kLineFirstPrompt = 402,
  kLineSecondPrompt = 403,
  kNewPositionPrompt = 404,
};

bool ucsToWcs(const Export2D* table, double p[3]) { return export2d::ucsToWcs(table, p) == RTNORM; }

// A 3D point variable in user coordinates.
bool pointVariable(const Export2D* table, const char* name, double out[3]) {
  const resbuf_16* value = table && table->GetVarRb ? table->GetVarRb(name, 5009) : nullptr;
  if (!value) return false;
  for (int i = 0; i < 3; ++i) out[i] = value->resval.rpoint[i];
  return true;
}

// The settings, the base and the record of a placement.
struct placement {
  hnoteSettings settings;
  hnoteEditContext context;
  hnoteData* note = nullptr;

  placement(const Export2D* table, int kind, const CString& file = CString()) {
    updateUcsMatrices(table);
    settings.load(file);
    readBaseHeight(table, context.basePoint, context.baseHeight);
    note = &settings.records[kind];
  }
};

// The record's angle and side for a note placed at the user angle.
void orient(hnoteData& note, double userAngle, bool mirror) {
  GcGeVector2d worldX(1.0, 0.0);
  worldX.transformBy(wcsToUcsMatrix());
  double angle = userAngle - std::atan2(worldX.y, worldX.x);
  if (angle < 0.0) angle += 2.0 * std::numbers::pi;
  note.angle = angle;
  // A note whose text would read upside down is turned half a turn.
  const double readable = userAngle + kReadable;
  if (std::sin(readable) > 0.0) {
    note.flipped = 0;
  } else {
    note.flipped = 1;
    note.angle -= std::numbers::pi;
  }
  if (mirror) note.lHorzLen = -note.lHorzLen;
  note.updateMeasureMode();
}

int drawNote(const Export2D* table, hnoteData& note, bool lineOnly) {
  export2d::DXF_HEADER_BIN(table);
  const bool drawn = note.draw(table, nullptr, nullptr, lineOnly, false);
  export2d::DXF_EOF_BIN(table, 1);
  return drawn ? 0 : -1;
}

int placeHeightNote(const Export2D* table, int kind, double userAngle, bool leaderAfterMove, bool mirror,
                    const double* point, const char* valueText, const char* labelText) {
  placement p(table, kind);
  hnoteData& note = *p.note;
  orient(note, userAngle, mirror);

  if (point) {
    note.point.set(point[0], point[1]);
    note.valueText = valueText ? valueText : "";
    note.labelText = labelText ? labelText : "";
    note.blockSeed = kEntrySeed;
    return note.draw(table, nullptr, nullptr, false, false) ? 1 : -1;
  }

  if (kind != 3) {
    const CString prompt = hnoteStrings::load(kNotePointPrompt);
    for (;;) {
      double picked[3] = {0, 0, 0};
      if (export2d::getPoint(table, nullptr, prompt.GetString(), picked) != RTNORM) return -1;
      if (!ucsToWcs(table, picked)) return -1;
      note.point.set(picked[0], picked[1]);
      note.formatValue(table, p.context.basePoint, &p.context.baseHeight);
      if (drawNote(table, note, false) != 0) return -1;
    }
  }

  for (;;) {
    double base[3];
    if (!pointVariable(table, "VIEWCTR", base)) return -1;
    double centre[3] = {base[0], base[1], base[2]};
    ucsToWcs(table, centre);
    attribValue dialog(CWnd::FromHandle(export2d::getMainWindow(table)),
                       std::string(hnoteSettingsPath(table).GetString()));
    if (dialog.DoModal() != IDOK) return -1;
    note.valueText = dialog.text();
    const bool last = !dialog.repeat();
    note.point.set(centre[0], centre[1]);
    note.lineStart = note.point;
    note.hasLine = false;
    if (drawNote(table, note, false) != 0) return -1;
    if (!table->MoveRotateJig || !table->MoveRotateJig(base, reinterpret_cast<const char*>(1), nullptr, nullptr))
      return -1;
    if (leaderAfterMove) {
      double from[3];
      bool found = false;
      if (export2d::selectEntities(table, nullptr, kLastEntity, kCopyKeeping) == RTNORM) {
        const resbuf_16* list = export2d::alt_entnext(table, 1);
        const resbuf_16* type = rbFind(list, 0);
        const resbuf_16* at = rbFind(list, 10);
        if (type && type->resval.rstring && std::strcmp(type->resval.rstring, "INSERT") == 0 && at) {
          for (int i = 0; i < 3; ++i) from[i] = at->resval.rpoint[i];
          if (table->WcsToUcs) table->WcsToUcs(from, 0);
          found = true;
        }
      }
      if (!found && !pointVariable(table, "LASTPOINT", from)) return -1;
      double to[3] = {0, 0, 0};
      if (export2d::getPoint(table, from, hnoteStrings::load(kLeaderEndPrompt).GetString(), to) != RTNORM) return -1;
      if (!ucsToWcs(table, from) || !ucsToWcs(table, to)) return -1;
      note.point.set(from[0], from[1]);
      note.lineStart.set(to[0], to[1]);
      note.hasLine = true;
      if (drawNote(table, note, true) != 0) return -1;
    }
    if (last) return 0;
  }
}

// Selects into the buffer (the entities leave the drawing) under a filter.
bool selectErasing(const Export2D* table, const resbuf_16* filter) {
  if (table && table->SetSelectionFilter) table->SetSelectionFilter(filter);
  const CString prompt = hnoteStrings::load(kSelectPrompt);
  const bool ok = export2d::selectEntities(table, prompt.GetString(), kUserSelects, kReplaceKept) == RTNORM &&
                  export2d::selectEntities(table, nullptr, kNoNewSet, kCopyErasing) == RTNORM;
  if (table && table->SetSelectionFilter) table->SetSelectionFilter(nullptr);
  return ok;
}

// Steps 5 and 6 of the edit: the notes rebuilt, the rest put back.
void rebuildSelection(const Export2D* table, hnoteEditContext& context) {
  hnoteEntityList list;
  list.appendBuffer(table);
  GcArray<resbuf_16*> out;
  hnoteData note;
  export2d::DXF_HEADER_BIN(table);
  while (note.readFromEntities(table, list, context, out, nullptr)) {
  }
  for (resbuf_16* chain : out) {
    export2d::alt_entmake_bin(table, chain);
    rbFree(chain);
  }
  export2d::DXF_EOF_BIN(table, 1);
  export2d::DXF_HEADER_BIN(table);
  for (const resbuf_16* chain : list.remaining()) {
    const resbuf_16* from = chain;
    while (from && from->restype != 0) from = from->rbnext;
    if (from) export2d::alt_entmake_bin(table, from);
  }
  export2d::DXF_EOF_BIN(table, 1);
}

bool askPoint(const Export2D* table, const double* base, unsigned prompt, double out[3]) {
  return export2d::getPoint(table, base, hnoteStrings::load(prompt).GetString(), out) == RTNORM;
}

}  // namespace

// paintHNote [kind [angle [leader [mirror]]]]: notes placed one after the
// other until cancelled.
VLTOOLS_COMMAND(paintHNote) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  if (!table) return -1;
  int kind = 3;
  double angle = 0.0;
  bool leader = false, mirror = false;
  if (entry.argumentCount() >= 2) {
    kind = int(std::atol(entry.argument(0)));
    if (kind < 0 || kind > 3) kind = 3;
    angle = double(std::atol(entry.argument(1))) * kDegree;
    leader = entry.argumentCount() >= 3 && std::atol(entry.argument(2)) != 0;
    mirror = entry.argumentCount() >= 4 && std::atol(entry.argument(3)) != 0;
  }
  const int result = placeHeightNote(table, kind, angle, leader && kind == 3, mirror, nullptr, nullptr, nullptr);
  return result == 0 && kind == 3 ? 0 : -1;
}

// One CSN note into the caller's open builder, along the user x axis.
VL_EXPORT int paintHNote4Iso(const double* point, const char* valueText, const char* labelText) {
  commandEntry entry(0, nullptr);
  if (!entry.table() || !point) return -1;
  return placeHeightNote(entry.table(), 0, 0.0, true, false, point, valueText, labelText);
}

// One lintel note (the long form) into the caller's open builder.
VL_EXPORT int paintHNoteLintel(const char* settingsFile, const double* angle, const int* lengthFactor,
                               const double* point, const char* text) {
  commandEntry entry(0, nullptr);
  const Export2D* table = entry.table();
  if (!table || !angle || !lengthFactor || !point) return -1;
  placement p(table, 0, settingsFile ? CString(settingsFile) : CString());
  hnoteData& note = *p.note;
  note.angle = *angle;
  note.flipped = 0;
  note.lHorzLen *= *lengthFactor;
  note.updateMeasureMode();
  note.point.set(point[0], point[1]);
  note.valueText = text ? text : "";
  note.valueText.Replace(".", note.delim.GetString());
  note.labelText.Empty();
  note.blockSeed = kEntrySeed;
  return note.draw(table, nullptr, nullptr, false, true) ? 1 : -1;
}

VLTOOLS_COMMAND(paramsHNote) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  hnoteSettings settings;
  hnoteParamsDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)), table);
  dialog.settings = &settings;
  settings.load();
  dialog.loadTextStyles();
  if (dialog.DoModal() == IDOK) settings.save();
  return 0;
}

VLTOOLS_COMMAND(editHNote) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  if (!table) return -1;
  hnoteEditContext context;
  updateUcsMatrices(table);
  hnoteEditDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)), table);
  if (dialog.runLoop() != IDOK) return -1;

  double first[3] = {0, 0, 0}, second[3] = {0, 0, 0}, third[3] = {0, 0, 0};
  if (dialog.line) {
    if (!askPoint(table, nullptr, kLineFirstPrompt, first)) return -1;
    if (!askPoint(table, first, kLineSecondPrompt, second)) return -1;
    char command[512];
    std::snprintf(command, sizeof command, "_LINE\n%g,%g,%g\n%g,%g,%g\n\n", first[0], first[1], first[2], second[0],
                  second[1], second[2]);
    export2d::execCommand(table, command);
    // The temporary line goes on every way out.
    const bool picked = askPoint(table, second, kNewPositionPrompt, third);
    export2d::execCommand(table, "_ERASE\n_L\n\n");
    if (!picked) return -1;
    if (!ucsToWcs(table, first) || !ucsToWcs(table, second) || !ucsToWcs(table, third)) return -1;
  } else if (dialog.move) {
    if (!askPoint(table, nullptr, kMovePointPrompt, third)) return -1;
    if (!ucsToWcs(table, third)) return -1;
  }

  rbPtr filter;
  rbList(&filter, 0, "INSERT,LINE", kRbEnd);
  if (table->SetSelectionFilter) table->SetSelectionFilter(filter);
  rbFree(filter);
  const CString prompt = hnoteStrings::load(kSelectPrompt);
  const bool selected = export2d::selectEntities(table, prompt.GetString(), kUserSelects, kReplaceKept) == RTNORM &&
                        export2d::selectEntities(table, nullptr, kNoNewSet, kCopyErasing) == RTNORM;
  if (table->SetSelectionFilter) table->SetSelectionFilter(nullptr);
  if (!selected) return -1;

  context.flags = hnoteEdit::kRecompute;
  context.settings.load();
  readBaseHeight(table, context.basePoint, context.baseHeight);
  if (dialog.mirror) context.flags |= hnoteEdit::kMirror;
  if (dialog.line) context.flags |= hnoteEdit::kNewLine;
  if (dialog.move) context.flags |= hnoteEdit::kMoveX | hnoteEdit::kMoveY;
  if (dialog.line || dialog.move) {
    if (dialog.line) {
      context.lineStart.set(first[0], first[1]);
      context.lineEnd.set(second[0], second[1]);
    }
    context.newPosition.set(third[0], third[1]);
  }
  if (dialog.settings) {
    context.flags |= hnoteEdit::kSettings;
    for (int& mask : context.settings.masks) mask = 0xFFFFFF;
    context.settings.records[0].underlineDraw = false;
  }
  rebuildSelection(table, context);
  return 0;
}

VLTOOLS_COMMAND(updateHNote) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  if (!table) return -1;
  updateUcsMatrices(table);
  if (!selectErasing(table, kBlockReferencesOnly)) return -1;
  hnoteEditContext context;
  context.flags = hnoteEdit::kRecompute;
  readBaseHeight(table, context.basePoint, context.baseHeight);
  rebuildSelection(table, context);
  return 0;
}
