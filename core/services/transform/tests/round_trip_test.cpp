// Every supported type transformed by a matrix and then by its inverse comes
// back as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "list_checks.h"
#include "services/transform/resbuf_transform.h"

namespace {

constexpr int kDxf = 0;
constexpr int kEnd = -9;

double P[][3] = {{1, 2, 0}, {4, -3, 0}, {-2, 5, 0}, {7, 1, 0}, {0, 0, 3.5}, {1, 0, 0},
                 
                 {0.6, 0.8, 0}, {0.3, -0.4, 0.8660254037844386}, {3, 4, 5}, {0, 0, 0}};
double* const a = P[0];
double* const b = P[1];
double* const c = P[2];
double* const d = P[3];
double* const elevation = P[4];
double* const xAxis = P[5];
double* const direction = P[6];
double* const tilted = P[7];
double* const spatial = P[8];
double* const origin = P[9];

struct Case {
  const char* name;
  std::vector<List> lists;  // transformed one after the other, as a builder would
};

std::vector<Case> cases() {
  std::vector<Case> all;
  auto add = [&](const char* name, std::initializer_list<resbuf_16*> lists) {
    Case c{name, {}};
    for (resbuf_16* rb : lists)
      c.lists.emplace_back(rb);
    all.push_back(std::move(c));
  };
  add("POINT", {buildResbufA(kDxf, 0, "POINT", 8, "0", 10, spatial, kEnd)});
  add("LINE", {buildResbufA(kDxf, 0, "LINE", 8, "0", 10, a, 11, spatial, kEnd)});
  add("RAY", {buildResbufA(kDxf, 0, "RAY", 10, spatial, 11, tilted, kEnd)});
  add("XLINE", {buildResbufA(kDxf, 0, "XLINE", 10, spatial, 11, tilted, kEnd)});
  add("ARC", {buildResbufA(kDxf, 0, "ARC", 8, "0", 10, a, 40, 2.0, 210, tilted, 50, 0.25,
                           51, 2.5, kEnd)});
  add("CIRCLE", {buildResbufA(kDxf, 0, "CIRCLE", 8, "0", 10, spatial, 40, 3.0, kEnd)});
  add("TEXT", {buildResbufA(kDxf, 0, "TEXT", 8, "0", 10, a, 40, 2.5, 1, "Řez", kEnd)});
  add("ATTRIB", {buildResbufA(kDxf, 0, "ATTRIB", 8, "0", 10, a, 40, 2.5, 1, "x", 50, 1.2,
                              11, b, 2, "TAG", 210, tilted, kEnd)});
  add("ATTDEF", {buildResbufA(kDxf, 0, "ATTDEF", 100, "AcDbEntity", 100, "AcDbText", 10, c,
                              40, 1.0, 1, "x", 50, 5.9, kEnd)});
  add("DIMENSION", {buildResbufA(kDxf, 0, "DIMENSION", 100, "AcDbDimension", 10, a, 11, b,
                                 70, 32, 1, "", 100, "AcDbAlignedDimension", 13, c, 14, d,
                                 100, "AcDbRotatedDimension", kEnd)});
  add("DIMENSION angled", {buildResbufA(kDxf, 0, "DIMENSION", 10, a, 11, b, 12, c, 70, 2,
                                        13, c, 14, d, 15, spatial, 16, a, 40, 1.5, 50, 0.5,
                                        210, tilted, kEnd)});
  add("ELLIPSE", {buildResbufA(kDxf, 0, "ELLIPSE", 8, "0", 10, spatial, 11, direction,
                               40, 0.5, 41, 0.0, 42, 3.0, kEnd)});
  add("HATCH", {buildResbufA(kDxf, 0, "HATCH", 8, "0", 10, elevation, 210, tilted, 2, "SOLID",
                             70, 1, 71, 0, 91, 2,
                             92, 1, 93, 3,
                             72, 1, 10, a, 11, b,
                             72, 2, 10, c, 40, 2.0, 50, 0.3, 51, 1.9, 73, 1,
                             72, 3, 10, d, 11, direction, 40, 0.4, 50, 0.0, 51, 3.1, 73, 1,
                             97, 0,
                             92, 2, 72, 1, 73, 1, 93, 3, 10, a, 10, b, 10, c,
                             75, 0, 76, 1, 98, 1, 10, d, kEnd)});
  add("INSERT", {buildResbufA(kDxf, 0, "INSERT", 8, "0", 2, "BLK", 10, spatial, 41, 2.0,
                              50, 0.7, kEnd)});
  add("INSERT plain", {buildResbufA(kDxf, 0, "INSERT", 2, "BLK", 10, a, kEnd)});
  add("LEADER", {buildResbufA(kDxf, 0, "LEADER", 8, "0", 76, 2, 10, a, 10, spatial, 211,
                              direction, 212, tilted, 213, b, kEnd)});
  add("LWPOLYLINE", {buildResbufA(kDxf, 0, "LWPOLYLINE", 8, "0", 90, 3, 70, 1, 10, a, 10, b,
                                  42, 0.5, 10, c, 210, tilted, kEnd)});
  add("MLINE", {buildResbufA(kDxf, 0, "MLINE", 8, "0", 2, "STANDARD", 10, a, 11, a, 12,
                             xAxis, 13, direction, 11, spatial, 12, tilted, 13, direction,
                             kEnd)});
  add("MTEXT", {buildResbufA(kDxf, 0, "MTEXT", 8, "0", 10, spatial, 40, 2.5, 41, 30.0,
                             1, "text", 11, direction, kEnd)});
  add("MTEXT angled", {buildResbufA(kDxf, 0, "MTEXT", 10, a, 40, 2.5, 1, "text", 50, 0.4,
                                    210, tilted, kEnd)});
  add("POLYLINE 2D", {buildResbufA(kDxf, 0, "POLYLINE", 8, "0", 66, 1, 10, elevation, 70, 1,
                                   210, tilted, kEnd),
                      buildResbufA(kDxf, 0, "VERTEX", 10, a, 42, 0.3, kEnd),
                      buildResbufA(kDxf, 0, "VERTEX", 10, b, kEnd),
                      buildResbufA(kDxf, 0, "SEQEND", kEnd)});
  add("POLYLINE 3D", {buildResbufA(kDxf, 0, "POLYLINE", 66, 1, 10, origin, 70, 8, kEnd),
                      buildResbufA(kDxf, 0, "VERTEX", 10, spatial, 70, 32, kEnd),
                      buildResbufA(kDxf, 0, "VERTEX", 10, tilted, 70, 32, kEnd)});
  add("SOLID", {buildResbufA(kDxf, 0, "SOLID", 8, "0", 10, a, 11, b, 12, c, 13, d, kEnd)});
  add("ACAD_TABLE", {buildResbufA(kDxf, 0, "ACAD_TABLE", 8, "0", 10, spatial, 11, direction,
                                  91, 2, 92, 2, 141, 5.0, 142, 7.0, 70, 0, kEnd)});
  return all;
}

GcGeMatrix3d mirrorInZ() {
  GcGeMatrix3d m;
  m(2, 2) = -1;
  return m;
}

struct NamedMatrix {
  const char* name;
  GcGeMatrix3d m;
};

const NamedMatrix kMatrices[] = {
    {"rotation", GcGeMatrix3d::rotation(0.7, {1, 2, 3}, {4, 5, 6})},
    {"rotation about Z", GcGeMatrix3d::rotation(2.1, GcGeVector3d::kZAxis, {1, -1, 0})},
    {"translation", GcGeMatrix3d::translation({10, -20, 30})},
    {"uniform scale", GcGeMatrix3d::scaling(2.5, {1, 1, 1})},
    {"mirror in Z", mirrorInZ()},
};

int applyAll(resbuf_transform& t, std::vector<List>& lists) {
  int worst = 0;
  for (List& l : lists)
    if (std::strcmp(find(l.get(), 0)->resval.rstring, "SEQEND") != 0)
      worst = std::min(worst, t.xformEnt(l.get()));
  return worst;
}

TEST(TransformRoundTrip, EveryTypeComesBackUnderTheInverse) {
  for (const NamedMatrix& matrix : kMatrices) {
    for (Case& c : cases()) {
      SCOPED_TRACE(std::string(c.name) + " by " + matrix.name);
      std::vector<List> original;
      for (List& l : c.lists)
        original.push_back(copyOf(l.get()));

      resbuf_transform forward, back;
      ASSERT_TRUE(forward.setMatrix(matrix.m));
      ASSERT_TRUE(back.setMatrix(matrix.m.inverse()));
      ASSERT_EQ(applyAll(forward, c.lists), 0);
      // The transform did something to the lists.
      bool changed = false;
      for (size_t i = 0; i < original.size(); ++i)
        changed = changed || !differences(original[i].get(), c.lists[i].get(), 1e-6).empty();
      EXPECT_TRUE(changed);
      ASSERT_EQ(applyAll(back, c.lists), 0);
      for (size_t i = 0; i < original.size(); ++i)
        EXPECT_EQ(differences(original[i].get(), c.lists[i].get(), 1e-9), "") << "list " << i;
    }
  }
}

// The world position of the point at `angle` on a circle of the OCS.
GcGePoint3d onCircle(const resbuf_16* arc, double angle) {
  const double* n = find(const_cast<resbuf_16*>(arc), 210)->resval.rpoint;
  const double* c = find(const_cast<resbuf_16*>(arc), 10)->resval.rpoint;
  double r = find(const_cast<resbuf_16*>(arc), 40)->resval.rreal;
  GcGePoint3d local(c[0] + r * std::cos(angle), c[1] + r * std::sin(angle), c[2]);
  return GcGeMatrix3d::planeToWorld({n[0], n[1], n[2]}) * local;
}

TEST(TransformRoundTrip, ArcEndsGoWhereTheMatrixTakesThem) {
  for (const NamedMatrix& matrix : kMatrices) {
    SCOPED_TRACE(matrix.name);
    List arc(buildResbufA(kDxf, 0, "ARC", 10, spatial, 40, 2.0, 210, tilted, 50, 0.25, 51, 2.5,
                          kEnd));
    GcGePoint3d start = matrix.m * onCircle(arc.get(), 0.25);
    GcGePoint3d end = matrix.m * onCircle(arc.get(), 2.5);
    resbuf_transform t;
    ASSERT_TRUE(t.setMatrix(matrix.m));
    ASSERT_EQ(t.xformEnt(arc.get()), 0);
    EXPECT_LE(start.distanceTo(onCircle(arc.get(), find(arc.get(), 50)->resval.rreal)), 1e-9);
    EXPECT_LE(end.distanceTo(onCircle(arc.get(), find(arc.get(), 51)->resval.rreal)), 1e-9);
  }
}

}  // namespace
