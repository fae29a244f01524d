// Joining chains whose free ends meet.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "tiling_fixture.h"

using namespace tilingtest;

namespace {

// The chain of the segment from its head, by the names the test gave.
std::string chainOf(const tilingSegInfo* s) {
  std::string out;
  for (const tilingSegInfo* c = s->chainHead(); c; c = c->next)
    out += c->label;
  return out;
}

std::string order(const tilingSegArray& list) {
  std::string out;
  for (const tilingSegInfo* s : list)
    out += s->label;
  return out;
}

tilingSegInfo* named(const char* name, GcGePoint2d a, GcGePoint2d b) {
  tilingSegInfo* s = lineSegment(a, b);
  s->label = std::string(name);
  return s;
}

// Every joint of the chain meets within the working tolerance.
bool continuous(const tilingSegInfo* s) {
  for (const tilingSegInfo* c = s->chainHead(); c->next; c = c->next)
    if (!c->endPoint.isEqualTo(c->next->startPoint))
      return false;
  return true;
}

// The joining as a plain scan of the whole list from its start after every
// change, for comparison with the library's.
void referenceJoin(tilingSegArray& list) {
  auto take = [&](tilingSegInfo* s, std::vector<tilingSegInfo*>& chain) {
    for (tilingSegInfo* c = s->chainHead(); c; c = c->next) {
      list.remove(c);
      chain.push_back(c);
    }
  };
  for (bool joined = true; joined;) {
    joined = false;
    for (int i = 0; i < list.length(); ++i) {
      std::vector<tilingSegInfo*> chain;
      take(list[i], chain);
      GcGePoint2d s = chain.front()->startPoint, e = chain.back()->endPoint;
      for (int j = 0; j < list.length();) {
        tilingSegInfo* g = list[j];
        bool lone = !g->prev && !g->next && g->endPoint == s;
        if (g->startPoint == s && !g->prev && !lone) {
          g->reverseChain();
          j = 0;
        } else if (g->endPoint == s && !g->next) {
          std::vector<tilingSegInfo*> m;
          take(g, m);
          m.back()->next = chain.front();
          chain.front()->prev = m.back();
          m.insert(m.end(), chain.begin(), chain.end());
          chain.swap(m);
          joined = true;
          j = 0;
        } else if (g->startPoint == e && !g->prev) {
          std::vector<tilingSegInfo*> m;
          take(g, m);
          chain.back()->next = m.front();
          m.front()->prev = chain.back();
          chain.insert(chain.end(), m.begin(), m.end());
          joined = true;
          j = 0;
        } else if (g->endPoint == e && !g->next) {
          g->reverseChain();
          j = 0;
        } else {
          ++j;
        }
      }
      for (tilingSegInfo* c : chain)
        list.append(c);
    }
  }
}

// The list's order, every segment's direction and links, by index.
std::string shape(const tilingSegArray& list, const tilingSegArray& byIndex) {
  auto index = [&](const tilingSegInfo* s) { return s ? std::to_string(byIndex.findFrom(const_cast<tilingSegInfo*>(s), 0)) : "-"; };
  std::string out;
  for (const tilingSegInfo* s : list)
    out += index(s) + "(" + index(s->prev) + "," + index(s->next) + "," +
           std::to_string(int(s->startPoint.x)) + std::to_string(int(s->startPoint.y)) + ") ";
  return out;
}

}  // namespace

class TilingJoin : public TilingTest {};

TEST_F(TilingJoin, FourLinesOfARectangleInAnyDirectionsBecomeOneChain) {
  segments list;
  // Drawn in arbitrary directions and order; the ends meet within a
  // micrometre only.
  list.append(named("a", {0, 0}, {4000, 0}));
  list.append(named("c", {0.0004, 3000}, {4000, 3000}));
  list.append(named("b", {4000, 3000.0003}, {4000, 0}));
  list.append(named("d", {0, 0}, {0, 3000}));
  tilingSegInfo::rebuild_connected(list);
  ASSERT_EQ(list.length(), 4);
  tilingSegInfo* head = list[0]->chainHead();
  EXPECT_EQ(chainOf(head).size(), 4u);
  for (tilingSegInfo* s : list)
    EXPECT_EQ(s->chainHead(), head);
  EXPECT_TRUE(continuous(head));
  EXPECT_TRUE(head->chainTail()->endPoint.isEqualTo(head->startPoint));
  // Every segment's ends follow its curve.
  for (tilingSegInfo* s : list) {
    auto* line = static_cast<GcGeLineSeg2d*>(s->curve);
    EXPECT_TRUE(line->startPoint().isEqualTo(s->startPoint));
    EXPECT_TRUE(line->endPoint().isEqualTo(s->endPoint));
  }
  // The list holds the chain in chain order.
  EXPECT_EQ(order(list), chainOf(head));
}

TEST_F(TilingJoin, LinesThatEndAtOnePointJoinAfterOneIsReversed) {
  segments list;
  tilingSegInfo* a = named("a", {0, 0}, {10, 0});
  tilingSegInfo* b = named("b", {10, 10}, {10, 0});
  list.append(a);
  list.append(b);
  tilingSegInfo::rebuild_connected(list);
  EXPECT_EQ(chainOf(a), "ab");
  EXPECT_TRUE(b->startPoint.isEqualTo({10, 0}));
  EXPECT_TRUE(b->endPoint.isEqualTo({10, 10}));
  EXPECT_TRUE(continuous(a));
}

TEST_F(TilingJoin, UnrelatedSegmentsChangeOrderOnly) {
  segments list;
  list.append(named("A", {0, 0}, {1, 0}));
  list.append(named("B", {0, 5}, {1, 5}));
  list.append(named("C", {0, 9}, {1, 9}));
  tilingSegInfo::rebuild_connected(list);
  EXPECT_EQ(order(list), "BAC");
  for (tilingSegInfo* s : list)
    EXPECT_TRUE(!s->prev && !s->next);
}

// Where three free ends meet at the start s of the chain taken out, the
// scan keeps comparing with s: after "b" is joined in front, "c" is joined
// in front of "b" too, although "b" starts elsewhere.
TEST_F(TilingJoin, ThreeEndsAtOnePointJoinAsTheScanFindsThem) {
  segments list;
  tilingSegInfo* a = named("a", {0, 0}, {10, 0});
  tilingSegInfo* b = named("b", {-10, 0}, {0, 0});
  tilingSegInfo* c = named("c", {0, -10}, {0, 0});
  list.append(a);
  list.append(b);
  list.append(c);
  tilingSegInfo::rebuild_connected(list);
  EXPECT_EQ(chainOf(a), "cba");
  EXPECT_FALSE(continuous(a));
  EXPECT_TRUE(c->endPoint.isEqualTo({0, 0}));
  EXPECT_TRUE(b->startPoint.isEqualTo({-10, 0}));
  EXPECT_EQ(order(list), "cba");
}

// A lone segment with both ends at the chain's start (a zero-length line
// picked twice at one point) would be reversed without end; it joins in
// front instead.
TEST_F(TilingJoin, ALoneSegmentWithBothEndsAtTheStartJoins) {
  segments list;
  tilingSegInfo* a = named("a", {0, 0}, {10, 0});
  tilingSegInfo* dot = named("o", {0, 0}, {0, 0});
  list.append(a);
  list.append(dot);
  tilingSegInfo::rebuild_connected(list);
  EXPECT_EQ(chainOf(a), "oa");
}

TEST_F(TilingJoin, AChainMemberMissingFromTheListIsReported) {
  segments list;
  tilingSegInfo* a = named("a", {0, 0}, {10, 0});
  tilingSegInfo* b = named("b", {10, 0}, {20, 0});
  tilingSegInfo* c = named("c", {30, 0}, {40, 0});
  link({a, b});
  list.append(a);
  list.append(c);
  vl::platform::headlessUi().clear();
  tilingSegInfo::rebuild_connected(list);
  ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
  EXPECT_EQ(vl::platform::headlessUi().boxes()[0].caption, u"Assertion Failed !");
  // What was taken out went back; joining stopped.
  EXPECT_EQ(order(list), "ca");
  EXPECT_EQ(a->next, b);
  delete b;
}

// Random segments between the points of a small grid, so that many ends
// meet (three and more at one point too, some of no length): the library's
// joining gives the list, the directions and the links of the plain scan.
TEST_F(TilingJoin, JoinsAsAPlainScanWould) {
  std::mt19937 random(2024);
  for (int round = 0; round < 200; ++round) {
    int count = 2 + int(random() % 14);
    segments mine, theirs;
    tilingSegArray mineByIndex, theirsByIndex;
    for (int i = 0; i < count; ++i) {
      GcGePoint2d a(double(random() % 4), double(random() % 3));
      GcGePoint2d b(double(random() % 4), double(random() % 3));
      for (auto* list : {&mine, &theirs})
        list->append(lineSegment(a, b));
    }
    // Some segments start out linked into chains where they meet.
    for (int i = 0; i + 1 < count; ++i)
      if (random() % 3 == 0 && mine[i]->endPoint == mine[i + 1]->startPoint && !mine[i]->next &&
          !mine[i + 1]->prev) {
        link({mine[i], mine[i + 1]});
        link({theirs[i], theirs[i + 1]});
      }
    for (int i = 0; i < count; ++i) {
      mineByIndex.append(mine[i]);
      theirsByIndex.append(theirs[i]);
    }
    tilingSegInfo::rebuild_connected(mine);
    referenceJoin(theirs);
    ASSERT_EQ(shape(mine, mineByIndex), shape(theirs, theirsByIndex)) << "round " << round;
  }
}
