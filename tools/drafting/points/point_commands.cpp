#include "drafting/points/point_commands.h"

#include <cstring>

#include "app/host_caption.h"
#include "drafting/points/point_drawing.h"
#include "drafting/points/point_import_dlg.h"
#include "shared/controls/message_box_res.h"
#include "shared/entities/ent_readers.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr UINT kSelectPrompt = 579;
constexpr UINT kPointPrompt = 580;
constexpr UINT kNoPointMessage = 581;

// Selection modes and actions of SelectEntities.
constexpr int kKeptSelection = 0;
constexpr int kUserSelects = 2;
constexpr int kWholeDrawing = 3;
constexpr int kReplaceKept = 0;
constexpr int kLoadErasing = 4;

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

CWnd* mainWindow(const Export2D* table) { return CWnd::FromHandle(export2d::getMainWindow(table)); }

// Whether the selection buffer holds a point of the point commands.
bool bufferHasPoint(const Export2D* table) {
  for (const resbuf_16* entity = export2d::alt_entnext(table, 1); entity; entity = export2d::alt_entnext(table, 0)) {
    const char* type = entityType(entity);
    if ((std::strcmp(type, "POINT") == 0 || std::strcmp(type, "INSERT") == 0) && findPointXData(entity)) return true;
  }
  return false;
}

}  // namespace

int importPoints(const Export2D* table) {
  pointImportDlg dialog(pointImportDlg::importTemplate, mainWindow(table));
  if (dialog.DoModal() == IDOK) drawPoints(dialog.settings, dialog.points, table);
  return 0;
}

int insertPoints(const Export2D* table) {
  pointImportDlg dialog(pointImportDlg::insertTemplate, mainWindow(table));
  CString prompt = resourceString(kPointPrompt);
  for (;;) {
    if (dialog.DoModal() != IDOK) return 0;
    double picked[3] = {0, 0, 0};
    if (export2d::getPoint(table, nullptr, prompt, picked) != RTNORM) return -1;
    pointData point;
    point.position = GcGePoint3d(picked[0], picked[1], picked[2]);
    point.number = dialog.settings.number;
    point.code = dialog.settings.codeEnable ? dialog.settings.code : CString();
    dialog.points.append(point);
    // An inserted point lies on the layer current at this moment.
    const char* layer = export2d::getVarString(table, "CLAYER");
    dialog.settings.pointLayerName = layer ? layer : "";
    drawPoints(dialog.settings, dialog.points, table);
    if (!dialog.settings.repeatInsert) return 0;
  }
}

int refreshPoints(const Export2D* table) {
  CString prompt = resourceString(kSelectPrompt);
  int answer = export2d::selectEntities(table, prompt.GetString(), kUserSelects, kReplaceKept);
  if (answer == RTCAN) answer = export2d::selectEntities(table, nullptr, kWholeDrawing, kReplaceKept);
  if (answer != RTNORM) return -1;
  if (export2d::selectEntities(table, nullptr, kKeptSelection, kLoadErasing) != RTNORM) return -1;

  if (!bufferHasPoint(table)) {
    messageBoxRes(export2d::getMainWindow(table), MAKEINTRESOURCEA(kNoPointMessage), MB_OK | MB_ICONERROR,
                  hostCaption(table));
    export2d::DXF_EOF_BIN(table, -1);
    return -1;
  }

  pointImportDlg dialog(pointImportDlg::refreshTemplate, mainWindow(table));
  export2d::DXF_HEADER_BIN(table);
  // A point whose data are incomplete (message 210 was shown) stops the
  // reading with the rest of the selection not queued again: the run is
  // dropped so that every erased entity comes back.
  if (collectPoints(dialog.points, true, table) != 0) {
    export2d::DXF_EOF_BIN(table, -1);
    return -1;
  }
  if (dialog.DoModal() == IDOK) drawPoints(dialog.settings, dialog.points, table);
  else export2d::DXF_EOF_BIN(table, -1);
  return 0;
}
