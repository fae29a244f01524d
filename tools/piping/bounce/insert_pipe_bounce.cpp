#include "piping/bounce/insert_pipe_bounce.h"

#include <algorithm>
#include <memory>

#include "app/host_caption.h"
#include "piping/dialogs/pipe_bounce_dlg.h"
#include "piping/partdb/kvz_xdata.h"
#include "piping/partdb/profession_db.h"
#include "platform/afx/afx.h"
#include "shared/controls/message_box_res.h"
#include "shared/ltent/lt_ent.h"
#include "shared/ltent/lt_insert.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

enum : UINT {
  kPromptPipe = 151,
  kTooMany = 152,
  kNotUsable = 153,
  kPromptPoint = 174,
};

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// The connection point of the first record of the letter, else of its
// lower-case form; false when neither has a KVZ_INSPT point.
bool connectionPoint(const pointRecordArray& records, const GcGePoint2dArray& points, char letter,
                     GcGePoint2d& point) {
  int index = findPointRecord(records, letter);
  if (index < 0)
    index = findPointRecord(records, char(letter - 'A' + 'a'));
  if (index < 0 || index >= points.length())
    return false;
  point = points[index];
  return true;
}

const char* valueOf(const char* key, const resbuf_16* firstPair) {
  const char* value = key && *key && firstPair ? getDataValue(key, firstPair) : nullptr;
  return value ? value : "";
}

}  // namespace

double bounceStartDistance(const GcGePoint2d& b, const GcGePoint2d& a, const GcGePoint2d& point,
                           double unitsPerMetre) {
  const GcGeVector2d axis = a - b;
  const double squared = axis.dotProduct(axis);
  double t = squared > 0.0 ? (point - b).dotProduct(axis) / squared : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return t * axis.length() / (unitsPerMetre > 0.0 ? unitsPerMetre : 1.0);
}

int insertPipeBounceCommand(const Export2D* table) {
  const HWND owner = export2d::getMainWindow(table);
  const char* caption = hostCaption(table);
  CString promptPipe = resourceString(kPromptPipe), promptPoint = resourceString(kPromptPoint);
  double picked[3] = {0, 0, 0};
  if (export2d::selectEntities(table, promptPipe.GetString(), 1, 0) != RTNORM ||
      export2d::getPoint(table, nullptr, promptPoint.GetString(), picked) != RTNORM)
    return -1;
  export2d::ucsToWcs(table, picked, 0);
  if (export2d::selectEntities(table, nullptr, 0, 4) != RTNORM)
    return -1;

  auto cancel = [&](UINT text) {
    export2d::DXF_EOF_BIN(table, -1);
    messageBoxRes(owner, MAKEINTRESOURCEA(text), MB_OK | MB_ICONERROR, caption);
    return -1;
  };
  const resbuf_16* chain = export2d::alt_entnext(table, 1);
  if (chain && export2d::alt_entnext(table, 0))
    return cancel(kTooMany);
  std::unique_ptr<ltEnt2D> entity(chain ? ltEnt2D::create(chain) : nullptr);
  if (!entity || entity->kind() != kLtInsert)
    return cancel(kNotUsable);
  const auto* insert = static_cast<const ltInsert2D*>(entity.get());

  ltEnt2DArray blockEnts;
  GcGePoint2d base;
  const bool readable = insert->getBlockEntities(blockEnts, table, &base);
  deleteLtEnts(blockEnts);
  GcGePoint2dArray points;
  const GcGeMatrix2d transform = insert->blockTransform(base);
  readConnectionPoints(chain, &points, nullptr, &transform);
  pointRecordArray records;
  parsePointsText(&records, nullptr, chain, nullptr, '\n', '\r');
  GcGePoint2d a, b;
  if (!readable || !connectionPoint(records, points, 'A', a) ||
      !connectionPoint(records, points, 'B', b))
    return cancel(kNotUsable);

  const resbuf_16* pairs = findKvzData(chain);
  const int units = export2d::getDrawingUnits(table);
  pipeBounceDlg dialog(CWnd::FromHandle(owner));
  dialog.dimensionIn = valueOf(getPropertyName(table, 'Z', 3), pairs);
  dialog.materialIn = valueOf(getPropertyName(table, 'Z', 0), pairs);
  dialog.producerIn = valueOf("_QPROD", pairs);
  dialog.slopeIn = valueOf("_SLOPE", pairs);
  dialog.layerIn = insert->props().layer ? insert->props().layer : "";
  dialog.start = b;
  dialog.pipeVector = a - b;
  dialog.startDistance = bounceStartDistance(b, a, GcGePoint2d(picked[0], picked[1]),
                                             units > 0 ? units : 1);

  export2d::DXF_HEADER_BIN(table);
  const INT_PTR answer = dialog.DoModal();
  export2d::DXF_EOF_BIN(table, answer == IDOK ? 1 : -1);
  return 0;
}
