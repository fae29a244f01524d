// The insulation commands: a band drawn along a path that the user selects
// (insulationBySelect) or picks point by point (insulationByPoints), both
// through drawInsulationBand, which the band editing calls too.
//
// drawInsulationBand reads the mode's settings, runs the insulation dialog,
// writes the settings back, lays the band and then treats the selected or
// picked path as the settings say. Every band entity in the drawing carries
// the band XData (insulationBandXData); entities inside blocks carry none.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGePoint2d.h"
#include "insulation/insulation_dlg.h"
#include "resbuf/resbuf16.h"
#include "table/export2d.h"

namespace insulation {

// What an existing band tells the edit command (modes 3 to 5).
struct insulationEditRecord {
  CString text;               // the pattern's "name[,description]" or the line type's name
  double thickness = 0;       // millimetres
  double lengthFactor = 1.0;
  double ltPoint[3] = {0, 0, 0};  // (ltWidth, ltCenterOffset, 0) of a line-type band
  const char* insulationLayer = nullptr;
  const char* edgeLayer = nullptr;     // the selected bound's layer; null: only insulation selected
  const char* closingLayer = nullptr;
  bool hasClosing = false;
  bool noSide = false;
  bool sidePicked = false;
  bool edgeIsLine = false;
};

// The modes of a request.
enum insulationMode {
  kBySelection = 0,
  kByPoints = 1,
  kEditPattern = 3,
  kEditLineTypeCurves = 4,
  kEditLineTypePolylines = 5,
};

struct insulationRequest {
  const GcGeCurve2d* path = nullptr;  // world coordinates; the caller's
  bool sideAtStart = true;
  GcGePoint2d sidePoint;              // world
  bool separateBounds = false;
  int mode = kBySelection;
  const insulationEditRecord* editRecord = nullptr;  // modes 3 to 5
  const GcGePoint2dArray* pickedPoints = nullptr;    // mode 1: user coordinates
  bool* repeatOut = nullptr;
  const resbuf_16* closingMark = nullptr;  // from the 1001 node of the mark on
};

// 1 drawn (or nothing to do), 0 cancelled or not buildable (the builder is
// left to the caller in mode 0, which puts the selection back), -1 the
// edited path cannot be moved.
int drawInsulationBand(insulationRequest request, const Export2D* table);

// The band XData for the record: pattern mode (VL_LT_ELEM, VL_ISOL-1, the
// pattern's text) or line-type mode (VL_LT_ELEM, VL_ISOL-2, name,
// description, (ltWidth, ltCenterOffset, 0), (xFactor, ySize, 0)). A new
// chain without the -3 marker; null when it cannot be built.
resbuf_16* insulationBandXData(const insulationDlg::settings& record, const pattern* chosen);

// The exported commands: 1 done, 0 cancelled, -1 failed.
int insulationBySelect(const Export2D* table);
int insulationByPoints(const Export2D* table);

}  // namespace insulation
