// The tiling commands: tilingBySelect (mode 0) and tilingByPoints (mode 1)
// run tilingDlg::doModal, which gathers the segments, runs the dialog and
// hands the tiling lines and labels to the host.
#include <string>
#include <vector>

#include "app/command_entry.h"
#include "app/ucs_matrices.h"
#include "drafting/tiling/tiling_dlg.h"
#include "shared/controls/assert_failed.h"
#include "shared/controls/message_box_res.h"
#include "shared/entities/ascii_case.h"
#include "shared/entities/ent_props.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

// Strings of the resource module.
constexpr UINT kFirstPoint = 110, kNextPoint = 111, kLaterPoint = 179;
constexpr UINT kNothingUsable = 170;
constexpr UINT kCaption = 413;
constexpr UINT kSelectPrompt = 425;
constexpr UINT kEditOrNew = 426;
constexpr UINT kLabelLayer = 436;
constexpr UINT kLineLayer = 437;
constexpr UINT kLayoutFailed = 438;
constexpr UINT kProbeFailed = 466;

CString loadString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

const resbuf_16* fromGroupZero(const resbuf_16* data) {
  const resbuf_16* zero = rbFind(data, 0);
  return zero ? zero : data;
}

T_rb_container copyOf(const resbuf_16* data) {
  T_rb_container copy;
  copy.assign(data);
  return copy;
}

// An old label of an edited tiling: a TEXT or LEADER on the label layer.
bool isTilingLabel(const resbuf_16* data, const char* labelLayer) {
  if (!isEntityType(data, "TEXT") && !isEntityType(data, "LEADER")) return false;
  const resbuf_16* layer = rbFind(data, 8);
  return layer && equalsNoCase(layer->resval.rstring, labelLayer);
}

// The consumed entities made anew, without their handles.
void recreate(const Export2D* table, const GcArray<T_rb_container>& entities) {
  for (const T_rb_container& entity : entities) {
    resbuf_16* copy = rbCopy(fromGroupZero(entity.head()));
    if (!copy) continue;
    copy = rbRemoveCode(copy, 5);
    export2d::alt_entmake_bin(table, copy);
    rbFree(copy);
  }
}

// The picked points in the world; false when the input ended without
// effect (a cancelled or refused pick, fewer than two points).
bool pickPoints(const Export2D* table, GcGePoint2dArray& points) {
  double last[3] = {0, 0, 0};
  for (int n = 0;; ++n) {
    double picked[3] = {0, 0, 0};
    CString prompt = loadString(n == 0 ? kFirstPoint : n == 1 ? kNextPoint : kLaterPoint);
    const int result = export2d::getPoint(table, n ? last : nullptr, prompt, picked);
    if (result == RTNONE && n >= 2) return true;
    if (result != RTNORM) return false;
    std::copy(picked, picked + 3, last);
    double world[3] = {picked[0], picked[1], picked[2]};
    export2d::ucsToWcs(table, world);
    points.append(GcGePoint2d(world[0], world[1]));
  }
}

// Owns the segments of an array that no dialog took.
struct segmentList {
  tilingSegArray segments;
  segmentList() = default;
  segmentList(const segmentList&) = delete;
  ~segmentList() { tilingSegInfo::deleteSegments(segments); }
};

// One run of the command; *again when the dialog asks for the next.
int runOnce(int mode, const Export2D* table, bool* again) {
  *again = false;
  if (!table) return 0;
  const HWND mainWindow = export2d::getMainWindow(table);
  tilingDlg dialog(CWnd::FromHandle(mainWindow), table);
  const int units = export2d::getDrawingUnits(table);
  geTolScope tolerances(units > 0 ? double(units) : 1.0);
  updateUcsMatrices(table);

  if (mode == 1) {
    GcGePoint2dArray points;
    if (!pickPoints(table, points)) return 0;
    tilingSegInfo::fromPoints(points, dialog.segments);
    tilingSegInfo::rebuild_connected(dialog.segments);
  } else {
    CString prompt = loadString(kSelectPrompt);
    if (export2d::selectEntities(table, prompt.GetString(), 2, 0) != RTNORM) return 0;
    if (export2d::selectEntities(table, prompt.GetString(), 0, 4) != RTNORM) return 0;
    std::vector<T_rb_container> tiled, plain, putBack;
    segmentList tiledSegments, plainSegments;
    for (const resbuf_16* data = export2d::alt_entnext(table, 1); data; data = export2d::alt_entnext(table, 0)) {
      tilingSegArray read;
      bool isTiling = false;
      if (!tilingSegInfo::load(data, read, &isTiling)) {
        putBack.push_back(copyOf(data));
        continue;
      }
      (isTiling ? tiled : plain).push_back(copyOf(data));
      for (tilingSegInfo* s : read) (isTiling ? tiledSegments : plainSegments).segments.append(s);
    }
    if (tiled.empty() && plain.empty()) {
      messageBoxRes(mainWindow, kNothingUsable, MB_OK | MB_ICONERROR, kCaption);
      export2d::DXF_EOF_BIN(table, -1);
      return -1;
    }
    bool edit = !tiled.empty();
    if (!tiled.empty() && !plain.empty())
      edit = messageBoxRes(mainWindow, kEditOrNew, MB_YESNO | MB_ICONQUESTION, kCaption) == IDYES;
    std::vector<T_rb_container> consumed;
    if (edit) {
      putBack.insert(putBack.end(), plain.begin(), plain.end());
      consumed = tiled;
      dialog.segments = tiledSegments.segments;
      tiledSegments.segments.removeAll();
      dialog.editMode = true;
    } else {
      putBack.insert(putBack.end(), tiled.begin(), tiled.end());
      consumed = plain;
      dialog.segments = plainSegments.segments;
      plainSegments.segments.removeAll();
    }
    // What is not used goes back at once; an edit's old labels go with
    // their tilings.
    const CString labelLayer = loadString(kLabelLayer);
    export2d::DXF_HEADER_BIN(table);
    for (const T_rb_container& entity : putBack) {
      if (edit && isTilingLabel(entity.head(), labelLayer)) {
        consumed.push_back(entity);
        continue;
      }
      export2d::alt_entmake_bin(table, fromGroupZero(entity.head()));
    }
    export2d::DXF_EOF_BIN(table, 1);
    for (const T_rb_container& entity : consumed) dialog.sourceEntities.append(entity);
    if (!edit) tilingSegInfo::rebuild_connected(dialog.segments);
  }
  const bool editing = dialog.editMode;

  for (int i = 0; i < dialog.segments.length(); ++i) dialog.segments[i]->number = i + 1;

  // The probe turns every chain so that a positive distance shortens it.
  {
    GcArray<T_rb_container> discarded;
    bool error = false;
    tilingSegInfo::save(dialog.segments, units * 0.001, 1.0, 1.0, discarded, entProps(), !editing, true, &error, table);
    if (error) messageBoxRes(mainWindow, kProbeFailed, MB_OK | MB_ICONERROR, kCaption);
  }
  if (!editing)
    for (tilingSegInfo* s : dialog.segments)
      if (s->hasFreeEnd()) s->endClosing = 1;

  for (;;) {
    const INT_PTR result = dialog.DoModal();
    if (result == tilingDlg::roomResult) {
      dialog.assignRoom();
      continue;
    }
    if (result != IDOK) {
      if (result != IDCANCEL) VL_ASSERT_REPORT_NARROW("tilingDlg::doModal");
      if (!dialog.sourceEntities.isEmpty()) {
        export2d::DXF_HEADER_BIN(table);
        recreate(table, dialog.sourceEntities);
        export2d::DXF_EOF_BIN(table, 1);
      }
      return 0;
    }
    const CString lineLayer = loadString(kLineLayer);
    entProps props;
    props.layer = lineLayer.GetString();
    const double distance = editing ? 0.0 : dialog.distance;
    const double height = export2d::getDrawingScale(table) * dialog.textHeight * units * 0.001;
    GcArray<T_rb_container> output;
    bool error = false;
    if (!tilingSegInfo::save(dialog.segments, distance, height, dialog.widthFactor, output, props, !editing, false,
                             &error, table)) {
      messageBoxRes(mainWindow, kLayoutFailed, MB_OK | MB_ICONERROR, kCaption);
      continue;
    }
    export2d::DXF_HEADER_BIN(table);
    // An edit replaces its tilings: only a new tiling keeps its sources.
    if (dialog.keepInput && !editing) recreate(table, dialog.sourceEntities);
    for (const T_rb_container& chain : output) export2d::alt_entmake_bin(table, chain.head());
    export2d::DXF_EOF_BIN(table, 1);
    *again = dialog.repeatCommand;
    return 0;
  }
}

}  // namespace

int tilingDlg::doModal(int mode, const Export2D* table) {
  if (mode != 0 && mode != 1) return -1;
  for (;;) {
    bool again = false;
    const int result = runOnce(mode, table, &again);
    if (!again) return result;
  }
}

VLTOOLS_COMMAND(tilingBySelect) {
  commandEntry entry(argc, argv);
  return tilingDlg::doModal(0, entry.table());
}

VLTOOLS_COMMAND(tilingByPoints) {
  commandEntry entry(argc, argv);
  return tilingDlg::doModal(1, entry.table());
}
