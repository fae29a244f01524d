// The route data's run id, kept chains, bundle, preview tests and parts.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "gcge/GcGeCircArc2d.h"
#include "piping/route/route_data.h"
#include "piping/route/route_part.h"
#include "piping/route/route_piece.h"
#include "piping/route/route_strings.h"
#include "platform/ui.h"
#include "platform/cp1250_literal.h"
#include "route_fixture.h"

namespace {

using namespace vl::literals;

using routefixture::RouteTest;

std::int64_t g_now = 0;

TEST_F(RouteTest, TheRunIdIsTheTimeLowHalfFirst) {
  EXPECT_EQ(makeRunId(0x0000000123456789LL), CString("2345678900000001"));
  EXPECT_EQ(makeRunId(0x65A0BC12LL), CString("65A0BC1200000000"));
  EXPECT_EQ(makeRunId(-1), CString("FFFFFFFFFFFFFFFF"));
  setRunIdClock([] { return g_now; });
  g_now = 0x1000000ABLL;
  pipeDrawData first('Z');
  pipeDrawData second('T');
  g_now = 0x1000000ACLL;
  pipeDrawData third('Z');
  setRunIdClock(nullptr);
  EXPECT_EQ(first.runId, CString("000000AB00000001"));
  EXPECT_EQ(second.runId, first.runId);  // within the same second
  EXPECT_EQ(third.runId, CString("000000AC00000001"));
  // The system clock gives 16 upper-case hexadecimal digits.
  pipeDrawData now('E');
  ASSERT_EQ(now.runId.GetLength(), 16);
  for (char c : std::string(now.runId))
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << c;
}

T_rb_container held(const std::string& text) {
  T_rb_container chain;
  chain.attach(chaintext::make(text));
  return chain;
}

TEST_F(RouteTest, KeptSourceChainsMoveToTheSourceLayer) {
  pipeDrawData data('Z');
  T_rb_container shared = held("0 LINE | 8 OSY | 10 0,0,0 | 11 5,0,0");
  data.sourceChains.append(shared);
  data.sourceChains.append(held("0 POINT | 10 1,1,0"));  // no layer
  data.sourceChains.append(T_rb_container());            // empty
  data.sourceChains.append(held("0 ARC | 8 OSY | 10 0,0,0 | 40 1 | 8 JINÁ"_cp1250));
  data.changeTemplateInputLayer(kRouteSourceLayerZ);
  // A shared chain is copied before it changes.
  EXPECT_EQ(chaintext::show(shared.head()), "0 LINE | 8 OSY | 10 0,0,0 | 11 5,0,0");
  EXPECT_EQ(chaintext::show(data.sourceChains[0].head()), "0 LINE | 8 TRASA_ZTI | 10 0,0,0 | 11 5,0,0");
  EXPECT_EQ(chaintext::show(data.sourceChains[3].head()),
            "0 ARC | 8 TRASA_ZTI | 10 0,0,0 | 40 1 | 8 JINÁ"_cp1250);
  // The two chains without a layer were reported, each once, and the chain
  // after them was still changed.
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.caption, u"Assertion Failed !");
    EXPECT_NE(box.text.find(u"pipeDrawData::changeTemplateInputLayer"), std::u16string::npos);
    EXPECT_NE(box.text.find(u"pipesData"), std::u16string::npos);
  }
  // A name is taken as it stands.
  data.changeTemplateInputLayer("HOTOVO");
  EXPECT_EQ(chaintext::show(data.sourceChains[0].head()), "0 LINE | 8 HOTOVO | 10 0,0,0 | 11 5,0,0");
}

TEST_F(RouteTest, TheKeptChainsAreMadeAgainInListOrder) {
  pipeDrawData data('Z');
  data.sourceChains.append(held("0 LINE | 8 A"));
  data.otherChains.append(held("0 TEXT | 8 B"));
  data.otherChains.append(held("0 CIRCLE | 8 C"));
  data.partChains.append(held("0 INSERT | 8 D"));
  data.emitKeptChains(table(), false);
  EXPECT_EQ(drawing.queued, (std::vector<std::string>{"0 LINE | 8 A", "0 TEXT | 8 B", "0 CIRCLE | 8 C"}));
  drawing.queued.clear();
  data.dropSourceChains();
  data.emitKeptChains(table(), true);
  EXPECT_EQ(drawing.queued, (std::vector<std::string>{"0 TEXT | 8 B", "0 CIRCLE | 8 C", "0 INSERT | 8 D"}));
  drawing.queued.clear();
  data.emitKeptChains(nullptr, true);
  EXPECT_TRUE(drawing.queued.empty());
}

TEST_F(RouteTest, TheBundleTakesEachElementRowOnce) {
  writeDat("KVZ_LIN.DAT", "[MODULE_T]\n0=T1;Měď 15;UT;;15\n1=T2;Měď 18;UT;;18\n2=T3;Měď 22;UT;;22\n"_cp1250);
  pipeDrawData data('T');
  EXPECT_TRUE(data.addUsedType(1));
  EXPECT_TRUE(data.addUsedTypeByName("MĚĎ 22"_cp1250));
  EXPECT_FALSE(data.addUsedType(3));   // the number of rows
  EXPECT_FALSE(data.addUsedType(-1));
  EXPECT_FALSE(data.addUsedType(1));   // already there
  EXPECT_FALSE(data.addUsedTypeByName("Ocel 15"));
  GcArray<int> used;
  data.usedTypes(used);
  EXPECT_EQ(std::vector<int>(used.begin(), used.end()), (std::vector<int>{1, 2}));
  EXPECT_FALSE(data.removeUsedType(0));
  EXPECT_TRUE(data.removeUsedTypeByName("Měď 18"_cp1250));
  data.usedTypes(used);
  EXPECT_EQ(std::vector<int>(used.begin(), used.end()), (std::vector<int>{2}));
  data.clearUsedTypes();
  EXPECT_TRUE(data.bundle.isEmpty());
}

TEST_F(RouteTest, MarkedCrossingsAndConflicts) {
  pipeDrawData data('T');
  data.markedCrossings.append(GcGePoint2d(10, 10));
  data.markedCrossings.append(GcGePoint2d(50, 0));
  struct { double radius; GcGePoint2d point; bool near; } cases[] = {
      {0.0, {10, 10}, true},
      {0.0, {10, 10 + 1e-12}, false},  // radius 0 is an exact test
      {-1.0, {50, 1.9}, true},         // |2 x -1| = 2
      {-1.0, {50, 2.1}, false},
      {3.0, {16, 10}, false},          // on the circle is not inside
      {3.0, {15.9, 10}, true},
      {3.0, {30, 5}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(data.isNearMarkedCrossing(c.radius, c.point), c.near)
        << c.radius << " " << c.point.x << "," << c.point.y;

  auto* riser = new pipeDrawData::routePart;
  data.risers.append(riser);
  data.conflicts.append(riser);
  EXPECT_FALSE(data.isConflict(riser));
  data.highlightConflicts = true;
  EXPECT_TRUE(data.isConflict(riser));
  data.conflicts.removeAll();
  EXPECT_FALSE(data.isConflict(riser));
}

TEST_F(RouteTest, PartsAreFoundByTheirPieces) {
  pipeDrawData data('T');
  auto* a = new pipeDrawData::piece('T');
  auto* b = new pipeDrawData::piece('T');
  data.templatePieces.append(a);
  data.templatePieces.append(b);
  auto part = [&](pipeDrawData::routePartList& list, std::initializer_list<pipeDrawData::piece*> pieces) {
    auto* p = new pipeDrawData::routePart;
    for (pipeDrawData::piece* piece : pieces)
      p->pieces.append(piece);
    list.append(p);
    return p;
  };
  pipeDrawData::routePart* r1 = part(data.risers, {b});
  pipeDrawData::routePart* r2 = part(data.risers, {a, b});
  pipeDrawData::routePart* p1 = part(data.branchParts, {a});
  EXPECT_TRUE(data.hasParts());
  pipeDrawData::routePartList found;
  found.append(p1);  // emptied first
  data.collectParts(b, found, true, false);
  EXPECT_EQ(std::vector(found.begin(), found.end()), (std::vector{r1, r2}));
  data.collectParts(a, found, true, true);  // the first riser only
  EXPECT_TRUE(found.isEmpty());
  data.collectParts(a, found, false, false);
  EXPECT_EQ(std::vector(found.begin(), found.end()), (std::vector{p1}));
  pipeDrawData::pieceList both;
  both.append(b);
  both.append(a);
  data.collectPartsOf(both, found, true, false);
  EXPECT_EQ(std::vector(found.begin(), found.end()), (std::vector{r1, r2, r2}));
  data.partChains.append(held("0 INSERT | 8 X"));
  data.clearParts();
  EXPECT_FALSE(data.hasParts());
  EXPECT_TRUE(data.partChains.isEmpty());
  // The pieces are left to the data's destructor, which deletes what its
  // lists still own.
}

TEST_F(RouteTest, APartKeepsItsInsertAndTheCurvesOfItsBlock) {
  addBlock("STOUPACKA", {"0 LINE | 8 0 | 10 -1,0,0 | 11 1,0,0", "0 CIRCLE | 8 0 | 10 0,0,0 | 40 2",
                         "0 TEXT | 8 0 | 10 0,0,0 | 40 1 | 1 S", "0 POINT | 8 0 | 10 0,0,0"});
  const std::string insert =
      "0 INSERT | 8 UT | 2 STOUPACKA | 10 100,50,0 | 41 10 | 42 10 | 43 10 | 50 0 | 1001 KVZ_DATA | "
      "1000 TST0000-0001 | 1000 _TYPE | 1000 197";
  pipeDrawData::routePart part;
  routefixture::ownedChain chain(chaintext::make(insert));
  ASSERT_TRUE(part.loadFromInsert(chain.get(), table()));
  EXPECT_EQ(chaintext::show(part.data.head()), insert);
  EXPECT_NE(part.data.head(), chain.get());  // a private copy
  ASSERT_EQ(part.outline.length(), 2);      // the line and the circle
  EXPECT_TRUE(part.outline[0]->evalPoint(0.0).isEqualTo(GcGePoint2d(90, 50)));
  GcGePoint2d centre = static_cast<const GcGeCircArc2d*>(part.outline[1])->center();
  EXPECT_TRUE(centre.isEqualTo(GcGePoint2d(100, 50)));
  EXPECT_DOUBLE_EQ(static_cast<const GcGeCircArc2d*>(part.outline[1])->radius(), 20.0);

  // Unequal scales cannot be exploded: the part is left clear.
  part.pieces.append(nullptr);
  routefixture::ownedChain stretched(chaintext::make(
      "0 INSERT | 8 UT | 2 STOUPACKA | 10 0,0,0 | 41 1 | 42 2 | 43 1 | 50 0"));
  EXPECT_FALSE(part.loadFromInsert(stretched.get(), table()));
  EXPECT_TRUE(part.data.empty());
  EXPECT_TRUE(part.outline.isEmpty());
  EXPECT_TRUE(part.pieces.isEmpty());
  routefixture::ownedChain missing(chaintext::make("0 INSERT | 8 UT | 2 NENI | 10 0,0,0"));
  EXPECT_FALSE(part.loadFromInsert(missing.get(), table()));
}

}  // namespace
