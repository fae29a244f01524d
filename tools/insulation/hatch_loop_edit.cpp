#include "insulation/hatch_loop_edit.h"

#include <memory>

#include "app/ucs_matrices.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeCurveCurveInt2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "platform/afx/afx.h"
#include "shared/controls/message_box_res.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/chain.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/point_in.h"
#include "shared/geometry/regions.h"
#include "shared/geometry/tol_scope.h"
#include "shared/ltent/lt_hatch.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace insulation {

namespace {

enum : UINT {
  kPickHatchPrompt = 118,
  kRemovePrompt = 119,
  kNoHatchText = 120,
  kNotOneChainText = 121,
  kAddPrompt = 122,
  kDeleteBoundaryQuestion = 123,
  kCaption = 124,
  kOddCountText = 128,
  kSeveralLoopsText = 129,
  kNoPartText = 130,
  kNoLoopText = 131,
  kCloseStraightQuestion = 132,
};

CString text(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

struct curveList {
  GcGeCurve2dPtrArray list;
  curveList() = default;
  curveList(const curveList&) = delete;
  curveList& operator=(const curveList&) = delete;
  ~curveList() { deleteCurves(list); }
};

int reportError(const Export2D* table, UINT textId) {
  messageBoxRes(export2d::getMainWindow(table), textId, MB_OK | MB_ICONERROR, kCaption);
  export2d::DXF_EOF_BIN(table, -1);
  return 0;
}

bool ask(const Export2D* table, const CString& question) {
  CString caption = text(kCaption);
  return messageBoxRes(export2d::getMainWindow(table), question.GetString(), MB_YESNO | MB_ICONQUESTION,
                       caption.GetString()) == IDYES;
}

GcGeCompositeCurve2d* compositeOf(const GcGeCurve2dPtrArray& pieces) {
  GcGeCurve2dPtrArray copies;
  copyCurves(pieces, copies);
  return new GcGeCompositeCurve2d(copies);
}

}  // namespace

int hatchLoopEdit(const Export2D* table, bool add) {
  if (!table) return -1;
  int units = export2d::getDrawingUnits(table);
  geTolScope tolerances(units > 0 ? units : 1000.0);
  updateUcsMatrices(table);

  double pick[3] = {0, 0, 0};
  CString pickPrompt = text(kPickHatchPrompt), boundaryPrompt = text(add ? kAddPrompt : kRemovePrompt);
  if (export2d::selectEntities(table, pickPrompt.GetString(), 1, 0, pick) != RTNORM) return -1;
  export2d::ucsToWcs(table, pick);
  GcGePoint2d pickPoint(pick[0], pick[1]);
  if (export2d::selectEntities(table, boundaryPrompt.GetString(), 2, 4) != RTNORM) return -1;

  const resbuf_16* first = export2d::alt_entnext(table, 1);
  std::unique_ptr<ltEnt2D> ent(first ? ltEnt2D::createBasic(first) : nullptr);
  if (!ent || ent->kind() != kLtHatch) return reportError(table, kNoHatchText);
  auto* hatch = static_cast<ltHatch2D*>(ent.get());

  curveList curves;
  for (const resbuf_16* data = export2d::alt_entnext(table, 0); data; data = export2d::alt_entnext(table, 0)) {
    GcGeCurve2d* curve = nullptr;
    if (curveFromData(curve, data) && curve)
      curves.list.append(curve);
    else
      delete curve;
  }
  chainCurves(curves.list);
  if (curves.list.length() != 1) return reportError(table, kNotOneChainText);

  curveList boundary;
  {
    GcGeCurve2dPtrArray pieces;
    GcGeIntArray owned;
    if (explodeCurve(*curves.list[0], pieces, owned)) {
      for (int i = 0; i < pieces.length(); ++i) boundary.list.append(owned[i] ? pieces[i] : pieces[i]->copy());
    } else {
      boundary.list.append(curves.list[0]->copy());
    }
  }
  GcGePoint2d start, end;
  if (boundary.list.length() == 0 || !boundary.list[0]->hasStartPoint(start) ||
      !boundary.list.last()->hasEndPoint(end))
    return reportError(table, kNotOneChainText);

  if (!start.isEqualTo(end)) {
    std::unique_ptr<GcGeCompositeCurve2d> cutter(compositeOf(boundary.list));
    int status = kCutNoLoop;
    int chosen = -1;
    for (int i = 0; i < hatch->loopCount(); ++i) {
      GcGeCurveCurveInt2d crossing(*hatch->loop(i), *cutter);
      int t = crossing.numIntPoints();
      if (t == 0) continue;
      if (t == 2) {
        if (chosen < 0) {
          chosen = i;
          status = kCutOneLoop;
        } else {
          status = kCutSeveralLoops;
        }
      } else {
        status = kCutOddCount;
      }
    }
    curveList parts;
    if (status == kCutOneLoop) {
      const GcGeCompositeCurve2d& loop = *hatch->loop(chosen);
      if (!cutClosedCurve(*cutter, loop, parts.list)) {
        status = kCutFailed;
      } else {
        const GcGeCurve2d* part = nullptr;
        for (const GcGeCurve2d* p : parts.list) {
          if (add) {
            int loopInPart = classifyCurve(loop, *p), partInLoop = classifyCurve(*p, loop);
            if (loopInPart != 1 && loopInPart != 4 && partInLoop != 1 && partInLoop != 4) part = p;
          } else if (pointInCurve(pickPoint, *p) != 0) {
            part = p;
          }
          if (part) break;
        }
        if (!part) {
          status = kCutNoPart;
        } else {
          deleteCurves(boundary.list);
          GcGeCurve2dPtrArray pieces;
          GcGeIntArray owned;
          if (explodeCurve(*part, pieces, owned)) {
            for (int i = 0; i < pieces.length(); ++i) boundary.list.append(owned[i] ? pieces[i] : pieces[i]->copy());
          } else {
            boundary.list.append(part->copy());
          }
        }
      }
    }
    if (status != kCutOneLoop) {
      UINT reason = status == kCutSeveralLoops ? kSeveralLoopsText
                    : status == kCutOddCount   ? kOddCountText
                    : status == kCutNoLoop     ? kNoLoopText
                                               : kNoPartText;
      CString question = text(reason) + text(kCloseStraightQuestion);
      if (!ask(table, question)) {
        export2d::DXF_EOF_BIN(table, -1);
        return 0;
      }
      boundary.list.append(new GcGeLineSeg2d(end, start));
    }
  }

  export2d::DXF_HEADER_BIN(table);
  std::unique_ptr<GcGeCompositeCurve2d> region(compositeOf(boundary.list));
  if (add) hatch->setUnion(true);
  ltEnt2DArray results;
  bool removed = false;
  hatch->trimBy(*region, results, false, &removed, nullptr, nullptr);
  if (!ask(table, text(kDeleteBoundaryQuestion))) {
    const resbuf_16* data = export2d::alt_entnext(table, 1);
    for (data = data ? export2d::alt_entnext(table, 0) : nullptr; data; data = export2d::alt_entnext(table, 0))
      export2d::alt_entmake_bin(table, data);
  }
  for (ltEnt2D* result : results)
    if (resbuf_16* made = result->getData(kLtDataRebuild)) export2d::alt_entmake_bin(table, made);
  deleteLtEnts(results);
  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}

}  // namespace insulation
