#include "drafting/general/special_lines.h"

#include <cctype>
#include <cmath>
#include <memory>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "platform/afx/afx.h"
#include "shared/entities/ent_builders.h"
#include "shared/geometry/tol_scope.h"
#include "shared/ltent/lt_curves.h"
#include "shared/ltent/lt_image.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

// The sizes of a break line, millimetres.
struct breakSizes {
  double runOut;  // A: beyond both picked points
  double a;       // the slanted halves of the zigzag
  double b;       // its middle stroke
  double h;       // its height
};

constexpr breakSizes kSmallBreak{125.0, 37.5, 75.0, 75.0};
constexpr breakSizes kLargeBreak{375.0, 62.5, 125.0, 125.0};

// The width of the masking band's run-out and its half height.
constexpr double kBandRunOut = 125.0;
constexpr double kBandHalfWidth = 50.0;

double zigzagWidth(const breakSizes& s) { return 2.0 * s.a + s.b; }

// The curves of the symbol in the local frame, in drawing order; a piece
// whose ends coincide is left out.
class curveList {
 public:
  ~curveList() { clear(); }
  void addLine(const GcGePoint2d& from, const GcGePoint2d& to) {
    if (!from.isEqualTo(to))
      curves_.append(new GcGeLineSeg2d(from, to));
  }
  void addArc(const GcGePoint2d& from, const GcGePoint2d& through, const GcGePoint2d& to) {
    if (!from.isEqualTo(to))
      curves_.append(new GcGeCircArc2d(from, through, to));
  }
  void polylineThrough(const GcGePoint2dArray& vertices) {
    for (int i = 1; i < vertices.length(); ++i)
      addLine(vertices[i - 1], vertices[i]);
  }
  bool empty() const { return curves_.isEmpty(); }
  const GcGeCurve2dPtrArray& curves() const { return curves_; }
  // Hands the curves over to a composite that owns them.
  GcGeCompositeCurve2d* release() {
    auto* composite = new GcGeCompositeCurve2d(curves_);
    curves_.setLogicalLength(0);
    return composite;
  }
  void clear() {
    for (int i = 0; i < curves_.length(); ++i)
      delete curves_[i];
    curves_.setLogicalLength(0);
  }

 private:
  GcGeCurve2dPtrArray curves_;
};

void breakLine(curveList& curves, double length, const breakSizes& s) {
  double m = zigzagWidth(s);
  if (length <= m)
    length = m;
  double x1 = (length - m) / 2.0;
  GcGePoint2dArray v;
  v.append(GcGePoint2d(-s.runOut, 0.0));
  v.append(GcGePoint2d(x1, 0.0));
  v.append(GcGePoint2d(x1 + s.a, -s.h));
  v.append(GcGePoint2d(x1 + s.a + s.b, s.h));
  v.append(GcGePoint2d(x1 + m, 0.0));
  v.append(GcGePoint2d(length + s.runOut, 0.0));
  curves.polylineThrough(v);
}

void doubleBreakLine(curveList& curves, double length, const breakSizes& s) {
  double m = 2.0 * zigzagWidth(s);
  if (length <= m)
    length = m;
  double c = length / 3.0;
  double x1 = (length - c - m) / 2.0;
  if (x1 < 0.0) {
    c += 2.0 * x1;
    x1 = 0.0;
  }
  GcGePoint2dArray v;
  v.append(GcGePoint2d(-s.runOut, 0.0));
  GcGePoint2d at(x1, 0.0);
  v.append(at);
  auto step = [&](double dx, double dy) {
    at += GcGeVector2d(dx, dy);
    v.append(at);
  };
  step(s.a, -s.h);
  step(s.b, 2.0 * s.h);
  step(s.a, -s.h);
  step(c, 0.0);
  step(s.a, -s.h);
  step(s.b, 2.0 * s.h);
  step(s.a, -s.h);
  v.append(GcGePoint2d(length + s.runOut, 0.0));
  curves.polylineThrough(v);
}

void appendEntity(ltEnt2DArray& ents, ltEnt2D* ent) { ents.append(ent); }

void prependEntity(ltEnt2DArray& ents, ltEnt2D* ent) { ents.insertAt(0, ent); }

void deleteAll(ltEnt2DArray& ents) { deleteLtEnts(ents); }

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

bool askPoint(const Export2D* table, const double* base, UINT prompt, double user[3],
              GcGePoint2d& world) {
  CString text = resourceString(prompt);
  if (export2d::getPoint(table, base, text.GetString(), user) != RTNORM)
    return false;
  double w[3] = {user[0], user[1], user[2]};
  if (export2d::ucsToWcs(table, w, 0) != RTNORM)
    return false;
  world.set(w[0], w[1]);
  return true;
}

}  // namespace

int specialLineKind(const char* argument) {
  if (!argument)
    return 1;
  int kind = 0;
  for (const char* c = argument; std::isdigit(static_cast<unsigned char>(*c)); ++c) {
    kind = kind * 10 + (*c - '0');
    if (kind > 1000000)
      break;
  }
  return kind;
}

int drawSpecialLine(const Export2D* table, int kind) {
  if (!table || !table->GetPoint)
    return -1;
  // Units per metre of 0 (or less) would make every size meaningless;
  // the command refuses such a drawing before dividing by them.
  int units = export2d::getDrawingUnits(table);
  if (units <= 0)
    return -1;
  geTolScope tolerances(units);

  CString layer = resourceString(127);
  T_rb_container data;
  data.attach(rbList(nullptr, 8, layer.GetString(), kRbEnd));

  double first[3];
  double second[3];
  GcGePoint2d p1;
  GcGePoint2d p2;
  if (!askPoint(table, nullptr, 110, first, p1))
    return -1;
  if (!askPoint(table, first, 111, second, p2))
    return -1;

  // The local frame's unit is a millimetre: millimetres per drawing unit
  // as a real quotient, so that any units per metre scale right.
  const double mmPerUnit = 1000.0 / units;
  GcGeVector2d d = p2 - p1;
  const double length = d.length() * mmPerUnit;
  GcGeVector2d along = d.isZeroLength() ? GcGeVector2d::kXAxis : d.normal();

  curveList curves;
  ltEnt2DArray ents;
  double minimum = 0.0;
  switch (kind) {
    case 1:
    case 2: {
      const breakSizes& s = kind == 1 ? kSmallBreak : kLargeBreak;
      minimum = zigzagWidth(s);
      breakLine(curves, length, s);
      break;
    }
    case 3:
    case 4: {
      const breakSizes& s = kind == 3 ? kSmallBreak : kLargeBreak;
      minimum = 2.0 * zigzagWidth(s);
      doubleBreakLine(curves, length, s);
      break;
    }
    case 5:
      curves.addArc(GcGePoint2d(0, 0), GcGePoint2d(length / 4, -length / 8), GcGePoint2d(length / 2, 0));
      curves.addArc(GcGePoint2d(length / 2, 0), GcGePoint2d(3 * length / 4, length / 8),
                    GcGePoint2d(length, 0));
      break;
    case 6:
    case 7: {
      curves.addArc(GcGePoint2d(length / 2, 0), GcGePoint2d(length / 4, length / 8), GcGePoint2d(0, 0));
      curves.addArc(GcGePoint2d(0, 0), GcGePoint2d(length / 4, -length / 8), GcGePoint2d(length / 2, 0));
      if (kind == 7 && !curves.empty()) {
        GcGeIntArray borrowed;
        for (int i = 0; i < curves.curves().length(); ++i)
          borrowed.append(0);
        GcGeCompositeCurve2d loop(curves.curves(), borrowed);
        entProps props;
        props.fromData(data.head());
        if (resbuf_16* hatch = entBuilder2D::solidHatch(props, loop)) {
          if (ltEnt2D* ent = ltEnt2D::createBasic(hatch))
            prependEntity(ents, ent);
          rbFree(hatch);
        }
      }
      curves.addArc(GcGePoint2d(length / 2, 0), GcGePoint2d(3 * length / 4, length / 8),
                    GcGePoint2d(length, 0));
      break;
    }
    case 8: {
      GcGePoint2d a(-kBandRunOut, -kBandHalfWidth);
      GcGePoint2d b(length + kBandRunOut, -kBandHalfWidth);
      GcGePoint2d c(length + kBandRunOut, kBandHalfWidth);
      GcGePoint2d e(-kBandRunOut, kBandHalfWidth);
      curves.addLine(a, b);
      curves.addLine(b, c);
      curves.addLine(c, e);
      curves.addLine(e, a);
      std::unique_ptr<GcGeCompositeCurve2d> boundary(curves.release());
      prependEntity(ents, new ltWipeout2D(a, GcGeVector2d(length + 2 * kBandRunOut, 0.0),
                                          GcGeVector2d(0.0, 2 * kBandHalfWidth), GcGeVector2d(1.0, 1.0),
                                          boundary.get(), data));
      appendEntity(ents, new ltAbscissa2D(GcGeLineSeg2d(a, b), data));
      appendEntity(ents, new ltAbscissa2D(GcGeLineSeg2d(e, c), data));
      break;
    }
    default:
      break;
  }

  // Kinds 1 to 4 keep their minimum length centred on the picked segment.
  const double pickedMinimum = minimum / mmPerUnit;
  if (d.length() < pickedMinimum)
    p1 -= along * ((pickedMinimum - d.length()) / 2.0);

  if (!curves.empty())
    appendEntity(ents, new ltPolyline2D(curves.release(), data));

  if (!ents.isEmpty()) {
    if (kind == 8)
      export2d::execCommand(table, "_WIPEOUT\n_F\n_OFF\n");
    GcGeMatrix2d scale;
    scale.setToScaling(1.0 / mmPerUnit);
    GcGeMatrix2d turn;
    turn.setToRotation(along.angle());
    GcGeMatrix2d move;
    move.setToTranslation(p1.asVector());
    GcGeMatrix2d toDrawing = move * turn * scale;

    export2d::DXF_HEADER_BIN(table);
    for (int i = 0; i < ents.length(); ++i) {
      ltEnt2D* ent = ents[i];
      ent->transformBy(toDrawing);
      if (resbuf_16* made = ent->getData(kLtDataRebuild))
        export2d::alt_entmake_bin(table, made);
    }
    export2d::DXF_EOF_BIN(table, 1);
  }
  deleteAll(ents);
  return 0;
}
