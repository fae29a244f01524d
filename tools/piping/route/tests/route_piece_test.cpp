// Route pieces: kinds, copies, gathering and applying multiple selections,
// the section form (read back by Python's configparser), picking, the
// inheritance of properties and the branches of a heating route.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gcge/GcGeLineSeg2d.h"
#include "piping/route/route_data.h"
#include "piping/route/route_part.h"
#include "piping/route/route_piece.h"
#include "platform/cp1250_literal.h"
#include "route_fixture.h"
#include "shared/geometry/curve_array.h"

namespace {

using namespace vl::literals;

using routefixture::RouteTest;
using piece = pipeDrawData::piece;

GcGeCurve2d* segment(double x0, double y0, double x1, double y1) {
  return new GcGeLineSeg2d(GcGePoint2d(x0, y0), GcGePoint2d(x1, y1));
}

// A piece that owns its curve and is its own template.
piece* templatePiece(char letter, const char* branch, int side, GcGeCurve2d* curve) {
  auto* p = new piece(letter);
  p->branchDesc = branch;
  p->flowSide = side;
  p->curves.append(curve);
  p->sourceCurves.append(curve);
  return p;
}

template <class T>
std::vector<T> items(const GcArray<T>& list) {
  return std::vector<T>(list.begin(), list.end());
}

TEST(RoutePiece, TheKindFollowsTheLetter) {
  struct { char letter; int kind; } cases[] = {{'Z', 1}, {'z', 1}, {'T', 2}, {'t', 2}, {'E', 3},
                                              {'e', 3}, {'V', 4}, {'v', 4}, {'X', 0}, {0, 0}};
  for (const auto& c : cases) {
    piece p(c.letter);
    EXPECT_EQ(p.kind, c.kind) << c.letter;
    EXPECT_DOUBLE_EQ(p.riserLength, 2.6);
    EXPECT_EQ(p.origin, nullptr);
  }
}

TEST(RoutePiece, ACopyHasItsOwnCurvesButSharesTheTemplates) {
  GcGeCurve2d* axis = segment(0, 0, 10, 0);
  piece src('T');
  src.dimension = "20";
  src.riserNumber = "3";
  src.height = 1.2;
  src.flowSide = 1;
  src.reductionAtEnd = true;
  src.reductionText[1] = "20/25";
  src.curves.append(segment(0, 1, 10, 1));
  src.sourceCurves.append(axis);
  src.origin = &src;
  piece copy(src);
  EXPECT_EQ(copy.kind, 2);
  EXPECT_EQ(copy.dimension, CString("20"));
  EXPECT_EQ(copy.riserNumber, CString("3"));
  EXPECT_DOUBLE_EQ(copy.height, 1.2);
  EXPECT_EQ(copy.flowSide, 1);
  EXPECT_TRUE(copy.reductionAtEnd);
  EXPECT_EQ(copy.reductionText[1], CString("20/25"));
  EXPECT_EQ(copy.origin, nullptr);
  ASSERT_EQ(copy.curves.length(), 1);
  EXPECT_NE(copy.curves[0], src.curves[0]);
  EXPECT_TRUE(copy.curves[0]->evalPoint(0.0).isEqualTo(GcGePoint2d(0, 1)));
  EXPECT_EQ(items(copy.sourceCurves), items(src.sourceCurves));

  piece bare('Z');
  bare.copyFrom(src, false);
  EXPECT_EQ(bare.kind, 2);
  EXPECT_TRUE(bare.curves.isEmpty());
  EXPECT_TRUE(bare.sourceCurves.isEmpty());
  bare.clear();
  EXPECT_EQ(bare.kind, 0);
  EXPECT_EQ(bare.dimension, CString(""));
  EXPECT_FALSE(bare.reductionAtEnd);
  EXPECT_EQ(bare.reductionText[1], CString(""));
  delete axis;
}

TEST(RoutePiece, ThePiecesCurvesChainIntoComposites) {
  piece p('Z');
  // Two touching segments drawn against each other, and one apart.
  p.curves.append(segment(0, 0, 10, 0));
  p.curves.append(segment(10, 10, 10, 0));
  p.curves.append(segment(50, 0, 60, 0));
  GcGeCurve2dPtrArray chains;
  p.chains(chains);
  ASSERT_EQ(chains.length(), 2);
  for (const GcGeCurve2d* chain : chains)
    EXPECT_TRUE(chain->isKindOf(GcGe::kCompositeCrv2d));
  EXPECT_DOUBLE_EQ(chains[0]->length(), 20.0);
  EXPECT_EQ(p.curves.length(), 3);  // the piece keeps its own
  deleteCurves(chains);
}

// The marker values of the tests.
const CString kVaries = "*";
constexpr double kMarker = -1.0;

piece values(double height, const char* dimension, int side, int position) {
  piece p('T');
  p.height = height;
  p.dimension = dimension;
  p.flowSide = side;
  p.riserPosition = position;
  p.layer = "UT";
  return p;
}

TEST(RoutePiece, GatheringMarksWhatDiffers) {
  struct gatherCase {
    const char* name;
    std::vector<piece> list;
    double height;
    const char* dimension;
    int side, position;
  };
  std::vector<gatherCase> cases;
  cases.push_back({"heights 1, 1, 2", {values(1, "20", 0, 1), values(1, "20", 0, 1), values(2, "20", 0, 1)},
                   kMarker, "20", 0, 1});
  cases.push_back({"identical pieces", {values(1.5, "20", 1, 2), values(1.5, "20", 1, 2)}, 1.5, "20", 1, 2});
  cases.push_back({"texts compare with case", {values(1, "dn20", 0, 0), values(1, "DN20", 0, 0)},
                   1, "*", 0, 0});
  cases.push_back({"sides and positions", {values(1, "20", 0, 0), values(1, "20", 1, 2)}, 1, "20", 2, 3});
  cases.push_back({"a marker stays", {values(kMarker, "*", 2, 3), values(1, "20", 0, 0)}, kMarker,
                   "*", 2, 3});
  for (gatherCase& c : cases) {
    SCOPED_TRACE(c.name);
    pipeDrawData::pieceList list;
    for (piece& p : c.list)
      list.append(&p);
    c.list[0].curves.append(segment(0, 0, 1, 0));
    c.list[0].reductionAtStart = true;
    piece out('Z');
    ASSERT_EQ(gatherFromList(out, list, kVaries, -1, kMarker), 0);
    EXPECT_DOUBLE_EQ(out.height, c.height);
    EXPECT_EQ(out.dimension, CString(c.dimension));
    EXPECT_EQ(out.flowSide, c.side);
    EXPECT_EQ(out.riserPosition, c.position);
    EXPECT_EQ(out.layer, CString("UT"));
    // The kind and the reduction fields are copied, never gathered; the
    // geometry is not copied.
    EXPECT_EQ(out.kind, 2);
    EXPECT_TRUE(out.reductionAtStart);
    EXPECT_TRUE(out.curves.isEmpty());
  }
  piece untouched = values(3, "32", 1, 1);
  EXPECT_EQ(gatherFromList(untouched, pipeDrawData::pieceList(), kVaries, -1, kMarker), 4);
  EXPECT_DOUBLE_EQ(untouched.height, 3.0);
}

TEST(RoutePiece, ApplyingCopiesWhatDoesNotVary) {
  struct applyCase {
    const char* name;
    piece given;
    double height;
    const char* dimension;
    int side, position;
  };
  applyCase cases[] = {
      {"everything", values(2, "25", 1, 2), 2, "25", 1, 2},
      {"side 2 and position 3 vary", values(2, "25", 2, 3), 2, "25", 0, 1},
      {"a varying text and real", values(kMarker, "*", 1, 0), 1, "20", 1, 0},
  };
  for (applyCase& c : cases) {
    SCOPED_TRACE(c.name);
    piece target = values(1, "20", 0, 1);
    target.reductionAtEnd = true;
    c.given.kind = 4;
    pipeDrawData::pieceList list;
    list.append(&target);
    EXPECT_EQ(applyToList(c.given, list, kVaries, -1, kMarker), 0);
    EXPECT_DOUBLE_EQ(target.height, c.height);
    EXPECT_EQ(target.dimension, CString(c.dimension));
    EXPECT_EQ(target.flowSide, c.side);
    EXPECT_EQ(target.riserPosition, c.position);
    EXPECT_EQ(target.kind, 2);
    EXPECT_TRUE(target.reductionAtEnd);
  }
  // fillVaries marks everything but the riser position, which becomes 0.
  piece p = values(1, "20", 1, 2);
  p.fillVaries(kVaries, -1, kMarker);
  EXPECT_EQ(p.dimension, kVaries);
  EXPECT_EQ(p.layer, kVaries);
  EXPECT_EQ(p.objectNumber2, kVaries);
  EXPECT_DOUBLE_EQ(p.height, kMarker);
  EXPECT_DOUBLE_EQ(p.riserLength, kMarker);
  EXPECT_EQ(p.flowSide, 2);
  EXPECT_EQ(p.riserPosition, 0);
  piece target = values(1, "20", 0, 1);
  target.merge(p, false, kVaries, -1, kMarker);
  EXPECT_EQ(target.dimension, CString("20"));
  EXPECT_EQ(target.riserPosition, 0);
}

TEST(RoutePiece, PiecesAreTakenByTypeAndByBranch) {
  piece a('T'), b('T'), c('T'), d('T');
  a.typeName = "Cu 15"; a.branchDesc = "A"; a.flowSide = 0;
  b.typeName = "Cu 18"; b.branchDesc = "A"; b.flowSide = 1;
  c.typeName = "Cu 15"; c.branchDesc = "B"; c.flowSide = 0;
  d.typeName = "cu 15"; d.branchDesc = "A"; d.flowSide = -1;
  pipeDrawData::pieceList all;
  for (piece* p : {&a, &b, &c, &d})
    all.append(p);
  pipeDrawData::pieceList out;
  extractByTypeName(all, out, "Cu 15", false);
  EXPECT_EQ(items(out), (std::vector<piece*>{&a, &c}));
  out.removeAll();
  extractBranch(all, out, "A", 1, false);  // a piece of side -1 matches any side
  EXPECT_EQ(items(out), (std::vector<piece*>{&b, &d}));
  out.removeAll();
  extractBranch(all, out, "A", -1, true);
  EXPECT_EQ(items(out), (std::vector<piece*>{&a, &b, &d}));
  EXPECT_EQ(items(all), (std::vector<piece*>{&c}));
}

class RoutePieces : public RouteTest {};

TEST_F(RoutePieces, PickedIdsFindPiecesAndCurves) {
  pipeDrawData data('Z');
  piece* t1 = templatePiece('Z', "", 0, segment(0, 0, 10, 0));
  piece* t2 = templatePiece('Z', "", 0, segment(10, 0, 20, 0));
  data.templatePieces.append(t1);
  data.templatePieces.append(t2);
  piece* pipe = new piece('Z');
  pipe->curves.append(segment(0, 1, 10, 1));
  data.pipes.append(pipe);
  pipeDrawData::pieceList pieces;
  pieces.append(pipe);
  pieces.append(t1);
  GcGeCurve2dPtrArray curves;
  curves.append(t2->curves[0]);
  routeObjectIdList ids;
  ids.append(42);  // emptied first
  idsOf(ids, pieces, curves);
  ids.append(7);  // matches nothing
  ids.append(reinterpret_cast<routeObjectId>(pipe->curves[0]));
  pipeDrawData::pieceList foundPieces;
  GcGeCurve2dPtrArray foundCurves;
  data.findPieces(ids, foundPieces, foundCurves);
  EXPECT_EQ(items(foundPieces), (std::vector<piece*>{pipe, t1}));
  EXPECT_EQ(items(foundCurves), (std::vector<GcGeCurve2d*>{t2->curves[0], pipe->curves[0]}));

  // Apply to all: the pipes take the values, or the template without pipes.
  piece given('Z');
  given.fillVaries(data.variesText, -1, kVariesReal);
  given.dimension = "25";
  data.applyToPieces(given, data.variesText, -1, kVariesReal);
  EXPECT_EQ(pipe->dimension, CString("25"));
  EXPECT_EQ(t1->dimension, CString(""));
  data.clearPipes();
  data.applyToPieces(given, data.variesText, -1, kVariesReal);
  EXPECT_EQ(t1->dimension, CString("25"));
  EXPECT_EQ(t2->dimension, CString("25"));
}

// Three template segments and a fourth that no old piece was made from;
// lengths and weights are worked out by hand:
//   s1: old c1 10, new n1a 10          -> n1a 10/20 = 0.5
//   s2: old c2 10, new n1b 4, n2a 6    -> n1b 0.2, n2a 0.3
//   s3: old c3 5, new n2b 10           -> n2b 10/15
//   s4: new n3 7                       -> n3 1
// Scores of N1 (n1a, n1b): O1 0.5 - 0.2 = 0.3, O2 -0.3, O3 -0.7: O1.
// Scores of N2 (n2a, n2b): O1 -0.967, O2 0.3 - 0.667 = -0.367,
// O3 -0.3 + 0.667 = 0.367: O3, by length (per curve O2 and O3 would tie).
// N3 scores -1 against all three: the first, O1. N4 has no curves.
TEST_F(RoutePieces, NewPiecesInheritFromTheOldPieceTheyOverlapMost) {
  pipeDrawData data('Z');
  GcGeCurve2dPtrArray templates;
  for (GcGeCurve2d* s : {segment(0, 0, 10, 0), segment(10, 0, 20, 0), segment(20, 0, 20, 10),
                         segment(0, 50, 7, 50)})
    templates.append(s);
  auto made = [&](piece& p, int templateIndex, double length) {
    p.curves.append(segment(0, 0, length, 0));
    p.sourceCurves.append(templates[templateIndex]);
  };
  piece o1('Z'), o2('Z'), o3('Z'), earlier('Z');
  made(o1, 0, 10);
  made(o2, 1, 10);
  made(o3, 2, 5);
  o1.dimension = "20"; o1.material = "PPR"; o1.height = 1.5; o1.pipeType = "T1";
  o2.dimension = "25"; o2.material = "PE";
  o3.dimension = "32"; o3.material = data.variesText; o3.branchDesc = "B"; o3.height = 0.4;
  o3.origin = &earlier;
  piece n1('Z'), n2('Z'), n3('Z'), n4('Z');
  made(n1, 0, 10);
  made(n1, 1, 4);
  made(n2, 1, 6);
  made(n2, 2, 10);
  made(n3, 3, 7);
  n1.pipeType = "VLASTNÍ"_cp1250;
  n2.dimension = "40";
  n2.material = "Cu";
  n4.dimension = "50";
  pipeDrawData::pieceList fresh, old;
  for (piece* p : {&n1, &n2, &n3, &n4})
    fresh.append(p);
  for (piece* p : {&o1, &o2, &o3})
    old.append(p);

  EXPECT_EQ(data.inheritProperties(fresh, old, true), 0);
  EXPECT_EQ(n1.origin, &o1);
  EXPECT_EQ(n1.dimension, CString("20"));  // its own was empty
  EXPECT_EQ(n1.pipeType, CString("VLASTNÍ"_cp1250));
  EXPECT_EQ(n1.material, CString("PPR"));
  EXPECT_DOUBLE_EQ(n1.height, 1.5);
  EXPECT_EQ(n2.origin, &earlier);  // O3's own origin
  EXPECT_EQ(n2.dimension, CString("40"));
  EXPECT_EQ(n2.material, CString("Cu"));  // O3's varies
  EXPECT_EQ(n2.branchDesc, CString("B"));
  EXPECT_DOUBLE_EQ(n2.height, 0.4);
  EXPECT_EQ(n3.origin, &o1);
  EXPECT_EQ(n3.dimension, CString("20"));
  EXPECT_EQ(n3.pipeType, CString("T1"));
  EXPECT_EQ(n4.origin, nullptr);
  EXPECT_EQ(n4.dimension, CString("50"));

  // Without keeping its own, a new piece takes the old pipe type.
  n1.origin = nullptr;
  pipeDrawData::pieceList one;
  one.append(&n1);
  data.inheritProperties(one, old, false);
  EXPECT_EQ(n1.pipeType, CString("T1"));
  deleteCurves(templates);
}

TEST_F(RoutePieces, SectionFormByKind) {
  pipeDrawData data('T');
  piece heating('t');
  heating.dimension = "18";
  heating.branchDesc = "A";
  heating.material = "Cu";
  heating.unitOfMeasure = "m";
  heating.underlineDesc = "pod";
  heating.pipeType = "nezapisuje se";
  heating.height = 0.35;
  heating.flowSide = 1;
  heating.riserPosition = 2;
  heating.roomNumber = "101";
  heating.objectNumber = "2";
  heating.objectNumber2 = "3";
  heating.riserNumber = "S1";
  heating.riserLength = 3.1;
  heating.save(data, "PIECE_T");
  piece none('X');
  none.dimension = "20";
  none.material = "Ocel";
  none.save(data, "PIECE_X");
  piece electrical('E');
  electrical.pipeType = "CYKY";
  electrical.source = "RH1";
  electrical.number = "7";
  electrical.branchDesc = "nezapisuje se";
  electrical.save(data, "PIECE_E");
  const char* script = R"(
import configparser, os, sys
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini.read(os.path.join(sys.argv[1], "pipe_draw.ini"), encoding="cp1250")
for section in ("PIECE_T", "PIECE_X", "PIECE_E"):
    print(section, " ".join("%s=%s" % kv for kv in ini.items(section)))
)";
  EXPECT_EQ(python(script),
            "PIECE_T PIPE_DIMENSION=18 PIPE_BRANCH_DESC=A PIPE_MATERIAL=Cu PIPE_UNITS=m "
            "UNDERLINE_DESC=pod PIPE_HEIGHT=0.35 PIPE_ORIENTATION=1 PIPE_TYPEOF=2 NUM_ROOM=101 "
            "NUM_OBJECT=2 NUM_OBJECT2=3 RISER_DESC=S1 RISER_LENGTH=3.1\n"
            "PIECE_X PIPE_MATERIAL=Ocel\n"
            "PIECE_E PIPE_DIMENSION= PIPE_MATERIAL= UNDERLINE_DESC= PIPE_TYPE=CYKY "
            "PIPE_SOURCE=RH1 PIPE_DESTINATION= PIPE_PERFORMANCE= PIPE_DESCRIPTION= PIPE_NUMBER=7 "
            "PIPE_HEIGHT=0\n");

  piece back('T');
  back.flowSide = 0;
  back.load(data, "PIECE_T");
  EXPECT_EQ(back.dimension, CString("18"));
  EXPECT_EQ(back.unitOfMeasure, CString("m"));
  EXPECT_EQ(back.pipeType, CString(""));
  EXPECT_DOUBLE_EQ(back.height, 0.35);
  EXPECT_EQ(back.flowSide, 1);
  EXPECT_EQ(back.riserPosition, 2);
  EXPECT_EQ(back.objectNumber2, CString("3"));
  EXPECT_EQ(back.riserNumber, CString("S1"));
  EXPECT_DOUBLE_EQ(back.riserLength, 3.1);
  // Absent numbers keep the piece's values; absent texts become empty.
  piece sparse('T');
  sparse.flowSide = 1;
  sparse.height = 2.0;
  sparse.roomNumber = "9";
  sparse.load(data, "PIECE_X");
  EXPECT_EQ(sparse.flowSide, 1);
  EXPECT_DOUBLE_EQ(sparse.height, 2.0);
  EXPECT_EQ(sparse.roomNumber, CString(""));
  EXPECT_EQ(sparse.material, CString("Ocel"));
}

// The route of the branch tests: a riser so that the route is a network.
class RouteBranches : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    data = std::make_unique<pipeDrawData>('T');
  }
  void TearDown() override {
    data.reset();
    RouteTest::TearDown();
  }
  piece* add(const char* branch, int side, GcGeCurve2d* curve) {
    piece* p = templatePiece('T', branch, side, curve);
    data->templatePieces.append(p);
    return p;
  }
  pipeDrawData::routePart* part(pipeDrawData::routePartList& list, piece* first, int kind = 0) {
    auto* p = new pipeDrawData::routePart;
    p->kind = kind;
    if (first)
      p->pieces.append(first);
    list.append(p);
    return p;
  }
  std::unique_ptr<pipeDrawData> data;
};

TEST_F(RouteBranches, EachBranchAndSideIsOneGroup) {
  piece* a0 = add("A", 0, segment(0, 0, 10, 0));
  piece* a1 = add("A", 1, segment(10, 0, 20, 0));
  piece* b = add("B", 0, segment(0, 0, 0, 10));
  piece* a0b = add("A", 0, segment(10, 10, 10, 0));  // drawn towards the first
  pipeDrawData::pieceList groups, groupOf, memberOf;
  ASSERT_EQ(data->groupBranches(groups, groupOf, memberOf), 0);
  ASSERT_EQ(groups.length(), 3);
  EXPECT_EQ(groups[0]->branchDesc, CString("A"));
  EXPECT_EQ(groups[0]->kind, 2);
  EXPECT_EQ(groups[0]->curves.length(), 2);
  EXPECT_EQ(items(groups[0]->sourceCurves), (std::vector{a0->curves[0], a0b->curves[0]}));
  EXPECT_EQ(groups[1]->branchDesc, CString("A"));
  EXPECT_EQ(groups[2]->branchDesc, CString("B"));
  EXPECT_EQ(items(groupOf), (std::vector{groups[0], groups[0], groups[1], groups[2]}));
  EXPECT_EQ(items(memberOf), (std::vector{a0, a0b, a1, b}));
  EXPECT_EQ(data->templatePieces.length(), 4);  // the source list stays
  deletePieces(groups);
}

TEST_F(RouteBranches, TheRouteCheck) {
  CString name = "beze změny"_cp1250;
  // Without parts nothing is checked, not even the branches.
  add("A", 0, segment(0, 0, 10, 0));
  add("A", 0, segment(50, 0, 60, 0));
  EXPECT_EQ(data->checkRoute(name), 0);
  EXPECT_EQ(name, CString("beze změny"_cp1250));

  // One branch "A" of two separate runs.
  pipeDrawData::routePart* r1 = part(data->risers, data->templatePieces[0]);
  EXPECT_EQ(data->checkRoute(name), 6);
  EXPECT_EQ(name, CString("A"));
  EXPECT_TRUE(data->conflicts.isEmpty());

  // Two risers whose first pieces carry number 3; a riser without pieces
  // does not count.
  data->clearTemplatePieces();
  piece* p1 = add("A", 0, segment(0, 0, 10, 0));
  piece* p2 = add("A", 1, segment(0, 10, 10, 10));
  piece* p3 = add("C", 0, segment(0, 20, 10, 20));
  p1->riserNumber = "3";
  p2->riserNumber = "3";
  p3->riserNumber = "4";
  r1->pieces.removeAll();
  r1->pieces.append(p1);
  part(data->risers, nullptr);
  pipeDrawData::routePart* r3 = part(data->risers, p2);
  part(data->risers, p3);
  EXPECT_EQ(data->checkRoute(name), 10);
  EXPECT_EQ(name, CString("3"));
  EXPECT_EQ(items(data->conflicts), (std::vector{r1, r3}));

  // Branch parts: kind 0 labels with the object number, kind 1 with the
  // second one; equal labels conflict.
  p2->riserNumber = "5";
  p1->roomNumber = p2->roomNumber = p3->roomNumber = "101";
  p1->objectNumber = "1";
  p2->objectNumber = "1";
  p3->objectNumber2 = "1";
  pipeDrawData::routePart* b1 = part(data->branchParts, p1, 0);
  part(data->branchParts, p3, 1);  // "Rozdělovač 101/1": no conflict
  part(data->branchParts, nullptr, 0);
  pipeDrawData::routePart* b4 = part(data->branchParts, p2, 0);
  EXPECT_EQ(data->checkRoute(name), 11);
  EXPECT_EQ(name, CString("Otopné těleso 101/1"_cp1250));
  EXPECT_EQ(items(data->conflicts), (std::vector{b1, b4}));

  p2->objectNumber = "2";
  EXPECT_EQ(data->checkRoute(name), 0);
  EXPECT_TRUE(data->conflicts.isEmpty());
}

}  // namespace
