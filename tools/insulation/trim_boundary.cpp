#include "insulation/trim_boundary.h"

#include <memory>
#include <strings.h>

#include "app/tool_dialog_help.h"
#include "app/vmx_app.h"
#include "shared/controls/message_box_res.h"
#include "shared/controls/wait_dlg.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/tol_scope.h"
#include "shared/ltent/lt_ent.h"
#include "shared/ltent/lt_insert.h"
#include "shared/ltent/lt_trim.h"
#include "shared/ltent/lt_unknown.h"
#include "shared/rb/rb_chain.h"
#include "shared/rb/rb_container.h"
#include "stores/narrow_stores.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr UINT kQueryMessage = 0x7101;
constexpr UINT kDialogIcon = 103;

enum : UINT {
  kPickBoundaryPrompt = 103,
  kNoCurveText = 106,
  kSelectToTrimPrompt = 112,
  kOpenBoundaryText = 113,
  kTrimCaption = 114,
};

CString text(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(trimDlg, CDialog)
  ON_BN_CLICKED(trimDlg::helpId, &trimDlg::onHelp)
  ON_WM_HELPINFO()
  ON_MESSAGE(kQueryMessage, &trimDlg::onQuery)
END_MESSAGE_MAP()

trimDlg::trimDlg(CWnd* parent, const Export2D* table) : CDialog(IDD, parent), frame_(COLOR_MENU), table_(table) {}

void trimDlg::setOptions(const entFilter& filter, bool inner, bool deleteBound, bool useUnnamed) {
  for (int i = 0; i < 12; ++i) checks_[i] = (filter.flags >> i) & 1;
  inner_ = inner ? 1 : 0;
  deleteBound_ = deleteBound;
  useUnnamed_ = useUnnamed;
}

void trimDlg::getOptions(entFilter& filter, bool& inner, bool& deleteBound, bool& useUnnamed) const {
  for (int i = 0; i < 12; ++i) {
    if (checks_[i])
      filter.flags |= 1 << i;
    else
      filter.flags &= ~(1 << i);
  }
  inner = inner_ == 1;
  deleteBound = deleteBound_ != 0;
  useUnnamed = useUnnamed_ != 0;
}

void trimDlg::DoDataExchange(CDataExchange* dx) {
  for (int i = 0; i < 12; ++i) DDX_Check(dx, kFilterBoxes[i], checks_[i]);
  DDX_Radio(dx, innerFirstId, inner_);
  DDX_Check(dx, deleteBoundId, deleteBound_);
  DDX_Check(dx, useUnnamedId, useUnnamed_);
  DDX_Control(dx, frameId, frame_);
}

BOOL trimDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  return TRUE;
}

void trimDlg::onHelp() { toolDialogHelp(kHelpTopic, table_); }

BOOL trimDlg::OnHelpInfo(HELPINFO*) {
  onHelp();
  return TRUE;
}

LRESULT trimDlg::onQuery(WPARAM, LPARAM) { return 1; }

namespace insulation {

namespace {

void message(const Export2D* table, UINT textId) {
  messageBoxRes(export2d::getMainWindow(table), textId, MB_OK | MB_ICONINFORMATION, kTrimCaption);
}

bool readFlag(prf_store& store, const char* key, bool fallback) {
  int value = fallback ? 1 : 0;
  store.getInt(key, &value);
  return value != 0;
}

// The options of Trim.DAT, the dialog, and the options written back; false
// when the dialog was not confirmed.
bool askOptions(const Export2D* table, trimOptions& options) {
  prf_store store;
  CString file = CVMXApp::getUserFile(kTrimFile, table);
  bool bound = !file.IsEmpty() && store.open(file, kTrimSection);
  if (bound) {
    options.inner = readFlag(store, "Inner", options.inner);
    int mask = options.filter.flags;
    store.getInt("Mask", &mask);
    options.filter.flags = mask;
    options.deleteBound = readFlag(store, "DeleteBound", options.deleteBound);
    options.useUnnamed = readFlag(store, "UseUnnamed", options.useUnnamed);
  }
  trimDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)), table);
  dialog.setOptions(options.filter, options.inner, options.deleteBound, options.useUnnamed);
  if (dialog.DoModal() != IDOK) return false;
  dialog.getOptions(options.filter, options.inner, options.deleteBound, options.useUnnamed);
  if (bound) {
    store.setInt("Inner", options.inner ? 1 : 0);
    store.setInt("Mask", options.filter.flags);
    store.setInt("DeleteBound", options.deleteBound ? 1 : 0);
    store.setInt("UseUnnamed", options.useUnnamed ? 1 : 0);
  }
  return true;
}

bool isType(const resbuf_16* data, const char* type) {
  const resbuf_16* group = data ? rbAssoc(data, 0) : nullptr;
  return group && group->resval.rstring && strcasecmp(group->resval.rstring, type) == 0;
}

}  // namespace

void trimBufferEntity(const Export2D* table, const resbuf_16* data, const resbuf_16* following,
                const GcGeCurve2d& boundary, const trimOptions& options, int mode, const GcGePoint2d* pick,
                ltBlockCache& cache) {
  std::unique_ptr<ltEnt2D> ent(ltEnt2D::createBasic(data));
  ltEnt2DArray out;
  if (!ent) {
    T_rb_container held;
    held.assign(data);
    if (isType(data, "INSERT")) {
      auto insert = std::make_unique<ltInsert2D>();
      insert->setData(held, true);
      if (options.filter.matches(insert->props(), kLtInsert, false)) {
        bool attributes = isType(following, "ATTRIB") || isType(following, "SEQEND");
        ltEnt2D* result = trimLtEntByBoundary(boundary, *insert, table, GcGeMatrix2d::kIdentity, options.inner,
                                              &cache, attributes, nullptr, nullptr, pick, options.useUnnamed);
        if (mode == 0 || result) {
          if (result) out.append(result);
        } else {
          out.append(insert.release());
        }
      } else {
        out.append(insert.release());
      }
    } else {
      ent = std::make_unique<ltUnknown2D>(held);
    }
  }
  if (ent) {
    if (options.filter.matches(ent->props(), ent->kind(), false)) {
      bool removed = false;
      ent->trimBy(boundary, out, options.inner, &removed, pick, nullptr);
    } else {
      out.append(ent.release());
    }
  }
  for (ltEnt2D* piece : out) {
    if (resbuf_16* made = piece->getData(kLtDataRebuild)) export2d::alt_entmake_bin(table, made);
  }
  deleteLtEnts(out);
}

int trimByBoundary(const Export2D* table, int mode) {
  if (!table) return -1;
  int units = export2d::getDrawingUnits(table);
  geTolScope tolerances(units > 0 ? units : 1000.0);

  CString pickPrompt = text(kPickBoundaryPrompt), trimPrompt = text(kSelectToTrimPrompt);
  if (export2d::selectEntities(table, pickPrompt.GetString(), 1, 0) != RTNORM) return -1;
  T_rb_container boundaryData;
  GcGePoint2d pickPoint;
  bool havePick = false;
  if (mode == 1) {
    if (export2d::selectEntities(table, "", 0, 3) != RTNORM) return -1;
    if (const resbuf_16* first = export2d::alt_entnext(table, 1)) boundaryData.assign(first);
    double point[3] = {0, 0, 0};
    if (export2d::selectEntities(table, trimPrompt.GetString(), 1, 0, point) != RTNORM) return -1;
    export2d::ucsToWcs(table, point);
    pickPoint.set(point[0], point[1]);
    havePick = true;
  } else if (export2d::selectEntities(table, trimPrompt.GetString(), 2, 2) != RTNORM) {
    return -1;
  }
  if (export2d::selectEntities(table, "", 0, 4) != RTNORM) return -1;

  if (mode == 0)
    if (const resbuf_16* first = export2d::alt_entnext(table, 1)) boundaryData.assign(first);
  const resbuf_16* bound = boundaryData.head();
  GcGeCurve2d* read = nullptr;
  if (!bound || !curveFromData(read, bound) || !read) {
    delete read;
    message(table, kNoCurveText);
    export2d::DXF_EOF_BIN(table, -1);
    return -1;
  }
  std::unique_ptr<GcGeCurve2d> boundary(read);
  bool erasedBoundary = mode == 0;
  // The entity picked for trimming is walked whatever the boundary makes
  // of the mode.
  const bool walkPicked = mode == 1;
  if (boundary->isClosed()) {
    mode = 0;
  } else if (mode == 0) {
    message(table, kOpenBoundaryText);
    export2d::DXF_EOF_BIN(table, -1);
    return -1;
  }

  trimOptions options;
  if (mode == 0 && !askOptions(table, options)) {
    export2d::DXF_EOF_BIN(table, -1);
    return -1;
  }

  export2d::DXF_HEADER_BIN(table);
  // Only a boundary that was erased is made again; trimByEntity never
  // erases its own.
  if (!options.deleteBound && erasedBoundary) export2d::alt_entmake_bin(table, bound);

  int total = export2d::getBufferEntityCount(table);
  waitDlg progress(CWnd::FromHandle(export2d::getMainWindow(table)));
  progress.show(nullptr, nullptr, false);
  ltBlockCache cache;
  int counter = 1;
  const GcGePoint2d* pick = havePick && mode == 1 ? &pickPoint : nullptr;
  // Polygon trim: from the entity after the boundary; entity trim: over
  // the picked entity, the buffer's first, whatever the mode became.
  T_rb_container current;
  if (const resbuf_16* first = walkPicked ? export2d::alt_entnext(table, 1) : export2d::alt_entnext(table, 0))
    current.assign(first);
  while (!current.empty()) {
    T_rb_container next;
    if (const resbuf_16* following = export2d::alt_entnext(table, 0)) next.assign(following);
    progress.setProgress(counter++, total);
    trimBufferEntity(table, current.head(), next.head(), *boundary, options, mode, pick, cache);
    progress.dispatchPending();
    current = next;
  }
  cache.clear();
  progress.close();
  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}

}  // namespace insulation
