// The tiling segment as an item of the item tree, its chain operations, the
// room link and the XData filter.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "drafting/tiling/room_link.h"
#include "platform/cp1250_literal.h"
#include "drafting/tiling/tiling_xdata.h"
#include "shared/items/db_value.h"
#include "shared/items/item_registry.h"
#include "shared/rb/rb_chain.h"
#include "tiling_fixture.h"

using namespace tilingtest;
using namespace vl::literals;

namespace {

int intProperty(const dbItem& item, int index, int* type = nullptr) {
  dbValue value;
  EXPECT_TRUE(item.getProperty(index, value)) << index;
  int v = 0;
  EXPECT_TRUE(value.getInt(&v));
  if (type)
    *type = value.type();
  return v;
}

bool setInt(dbItem& item, int index, int v) {
  dbValue value;
  value.setInt(v);
  return item.setProperty(index, value);
}

std::string caption(const dbItem& item, int index, int value) {
  std::string text = "<none>";
  return item.valueCaption(index, value, &text) ? text : "<refused>";
}

std::string texts(const resbuf_16* chain) {
  std::string out;
  for (const resbuf_16* rb = chain; rb; rb = rb->rbnext) {
    out += std::to_string(rb->restype) + ":";
    if (rb->restype >= 1000 && rb->restype < 1010)
      out += rb->resval.rstring;
    else if (rb->restype == 1070)
      out += std::to_string(rb->resval.rint);
    out += " ";
  }
  return out;
}

}  // namespace

class TilingSegment : public TilingTest {};

TEST_F(TilingSegment, RangesMakeTheDefaultLabels) {
  tilingSegInfo fresh;
  EXPECT_EQ(fresh.bottom, 0);
  EXPECT_EQ(fresh.top, 1200);
  EXPECT_EQ(fresh.label, "(1200)");
  EXPECT_EQ(fresh.labelMode(), 0);
  EXPECT_EQ(fresh.endClosing, 0);
  EXPECT_EQ(fresh.offset, 0.0);

  struct {
    int a, b, bottom, top;
    const char* label;
  } cases[] = {
      {1200, 300, 300, 1200, "(900)(300)"},
      {300, 1200, 300, 1200, "(900)(300)"},
      {0, 0, 0, 0, "(0)"},
      {2000, 0, 0, 2000, "(2000)"},
      {-100, 50, -100, 50, "(150)(-100)"},
  };
  for (const auto& c : cases) {
    tilingSegInfo s;
    s.setRange(c.a, c.b);
    EXPECT_EQ(s.bottom, c.bottom) << c.a << "," << c.b;
    EXPECT_EQ(s.top, c.top) << c.a << "," << c.b;
    EXPECT_EQ(s.label, c.label) << c.a << "," << c.b;
  }
}

TEST_F(TilingSegment, PropertiesAndTheirRefusals) {
  segments list;
  tilingSegInfo* head = lineSegment({0, 0}, {1, 0});
  tilingSegInfo* middle = lineSegment({1, 0}, {2, 0});
  tilingSegInfo* tail = lineSegment({2, 0}, {3, 0});
  list.append(head);
  list.append(middle);
  list.append(tail);
  link({head, middle, tail});
  middle->number = 2;

  EXPECT_EQ(middle->propertyCount(), 4);
  int type = 0;
  EXPECT_EQ(intProperty(*middle, 0, &type), 2);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(intProperty(*middle, 1, &type), 1200);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(intProperty(*middle, 3, &type), 0);
  EXPECT_EQ(type, 11);
  dbValue mode;
  middle->getProperty(3, mode);
  int low = -1, high = -1;
  EXPECT_TRUE(mode.getIntRange(&low, &high));
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 2);
  dbValue closing;
  middle->getProperty(4, closing);
  EXPECT_EQ(closing.type(), 11);
  EXPECT_TRUE(closing.getIntRange(&low, &high));
  EXPECT_EQ(low, INT_MIN);
  EXPECT_EQ(high, INT_MAX);
  dbValue none;
  EXPECT_FALSE(middle->getProperty(5, none));

  // The number is never set.
  EXPECT_FALSE(setInt(*middle, 0, 7));
  EXPECT_EQ(middle->number, 2);
  // Heights go through setRange: a top below the bottom swaps them.
  EXPECT_TRUE(setInt(*middle, 2, 300));
  EXPECT_EQ(middle->label, "(900)(300)");
  EXPECT_TRUE(setInt(*middle, 1, 100));
  EXPECT_EQ(middle->bottom, 100);
  EXPECT_EQ(middle->top, 300);
  EXPECT_EQ(middle->label, "(200)(100)");
  // Heights the drawing's 16-bit groups cannot hold are refused (the
  // in-place list edits of the tiling dialog go here).
  EXPECT_TRUE(setInt(*middle, 1, 32767));
  EXPECT_FALSE(setInt(*middle, 1, 32768));
  EXPECT_FALSE(setInt(*middle, 2, 40000));
  EXPECT_FALSE(setInt(*middle, 2, -1));
  EXPECT_EQ(middle->top, 32767);
  EXPECT_EQ(middle->bottom, 100);
  EXPECT_TRUE(setInt(*middle, 1, 300));
  // Label modes 0 to 2 only; 2 turns both flags on.
  EXPECT_FALSE(setInt(*middle, 3, 3));
  EXPECT_FALSE(setInt(*middle, 3, -1));
  EXPECT_EQ(middle->labelMode(), 0);
  EXPECT_TRUE(setInt(*middle, 3, 2));
  EXPECT_TRUE(middle->labelOn);
  EXPECT_TRUE(middle->leader);
  EXPECT_TRUE(setInt(*middle, 3, 1));
  EXPECT_TRUE(middle->labelOn);
  EXPECT_FALSE(middle->leader);
  // A leader without a label is no label.
  middle->labelOn = false;
  middle->leader = true;
  EXPECT_EQ(intProperty(*middle, 3), 0);
  // End closing: refused between two neighbours, taken at either end.
  EXPECT_FALSE(setInt(*middle, 4, 1));
  EXPECT_EQ(middle->endClosing, 0);
  EXPECT_TRUE(setInt(*head, 4, 1));
  EXPECT_EQ(head->endClosing, 1);
  EXPECT_TRUE(setInt(*tail, 4, 1));
  EXPECT_EQ(intProperty(*tail, 4), 1);
  // A value that is no integer.
  dbValue text;
  text.setString("10");
  EXPECT_FALSE(tail->setProperty(1, text));
}

TEST_F(TilingSegment, CaptionsComeFromTheResources) {
  segments list;
  tilingSegInfo* head = lineSegment({0, 0}, {1, 0});
  tilingSegInfo* middle = lineSegment({1, 0}, {2, 0});
  tilingSegInfo* tail = lineSegment({2, 0}, {3, 0});
  list.append(head);
  list.append(middle);
  list.append(tail);
  link({head, middle, tail});

  EXPECT_EQ(caption(*head, 3, 0), "Bez popisu");
  EXPECT_EQ(caption(*head, 3, 1), "Popis");
  EXPECT_EQ(caption(*head, 3, 2), "Popis s odkazem");
  EXPECT_EQ(caption(*head, 3, 3), "<refused>");
  EXPECT_EQ(caption(*tail, 4, 0), "Neuzavírat"_cp1250);
  EXPECT_EQ(caption(*tail, 4, 1), "Uzavřít ke hraně"_cp1250);
  EXPECT_EQ(caption(*tail, 4, 2), "<refused>");
  EXPECT_EQ(caption(*middle, 4, 0), "");
  EXPECT_EQ(caption(*middle, 4, 1), "<refused>");
  EXPECT_EQ(caption(*head, 1, 0), "<refused>");
}

TEST_F(TilingSegment, RegisteredCopiesTakeTheirRangeAndLabelFlagsOnly) {
  std::unique_ptr<dbItem> made(createItem("tilingSegmentInformation"));
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->typeName(), "tilingSegmentInformation");
  EXPECT_FALSE(tilingSegInfo::registerClass());

  tilingSegInfo original;
  original.curve = new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(1, 0));
  original.number = 3;
  original.setRange(200, 900);
  original.labelOn = original.leader = true;
  original.label = "vlastni";
  original.roomId = "R";
  original.offset = 5;
  original.endClosing = 1;
  original.typeId = 7;
  std::unique_ptr<dbItem> copied(original.newCopy());
  auto* copy = static_cast<tilingSegInfo*>(copied.get());
  EXPECT_EQ(copy->number, 3);
  EXPECT_EQ(copy->bottom, 200);
  EXPECT_EQ(copy->top, 900);
  EXPECT_TRUE(copy->labelOn && copy->leader);
  EXPECT_EQ(copy->label, "(1200)");
  EXPECT_EQ(copy->curve, nullptr);
  EXPECT_TRUE(copy->roomId.empty());
  EXPECT_EQ(copy->offset, 0.0);
  EXPECT_EQ(copy->endClosing, 0);
  EXPECT_EQ(copy->typeId, 0);
}

TEST_F(TilingSegment, ChainOperations) {
  segments list;
  tilingSegInfo* a = lineSegment({0, 0}, {4, 0});
  tilingSegInfo* b = lineSegment({4, 0}, {4, 3});
  tilingSegInfo* c = lineSegment({4, 3}, {0, 3});
  tilingSegInfo* lone = lineSegment({9, 9}, {10, 9});
  for (auto* s : {a, b, c, lone})
    list.append(s);
  link({a, b, c});

  EXPECT_EQ(b->chainHead(), a);
  EXPECT_EQ(b->chainTail(), c);
  EXPECT_TRUE(a->chainContains(c));
  EXPECT_FALSE(a->chainContains(lone));
  b->setChainOffset(25.0);
  c->setChainTypeName("Obklad A");
  a->setChainTypeId(12);
  b->setChainRoom("%%U1.02%%U");
  for (auto* s : {a, b, c}) {
    EXPECT_EQ(s->offset, 25.0);
    EXPECT_EQ(s->tilingTypeName, "Obklad A");
    EXPECT_EQ(s->typeId, 12);
    EXPECT_EQ(s->roomId, "1.02");
  }
  EXPECT_TRUE(lone->roomId.empty());

  b->reverseChain();
  EXPECT_EQ(c->prev, nullptr);
  EXPECT_EQ(c->next, b);
  EXPECT_EQ(b->next, a);
  EXPECT_EQ(a->next, nullptr);
  EXPECT_EQ(a->chainHead(), c);
  // The geometry stays; every piece runs the other way.
  EXPECT_TRUE(c->startPoint.isEqualTo({0, 3}));
  EXPECT_TRUE(c->endPoint.isEqualTo({4, 3}));
  EXPECT_TRUE(a->endPoint.isEqualTo({0, 0}));
  auto* line = static_cast<GcGeLineSeg2d*>(b->curve);
  EXPECT_TRUE(line->startPoint().isEqualTo({4, 3}));
  EXPECT_TRUE(line->endPoint().isEqualTo({4, 0}));

  // Deleting a segment unlinks it from the neighbours it leaves.
  list.remove(b);
  delete b;
  EXPECT_EQ(c->next, nullptr);
  EXPECT_EQ(a->prev, nullptr);
}

TEST_F(TilingSegment, RoomIdsAndRoomStamps) {
  std::string first = makeRoomId(), second = makeRoomId();
  unsigned n1 = 0, n2 = 0, low = 0, high = 0;
  ASSERT_EQ(std::sscanf(first.c_str(), "%X-%X-%X", &n1, &low, &high), 3) << first;
  ASSERT_EQ(std::sscanf(second.c_str(), "%X-%X", &n2, &low), 2) << second;
  EXPECT_EQ(n2, n1 + 1);
  EXPECT_NEAR(double(low), double(std::time(nullptr) & 0xFFFFFFFF), 5.0);
  EXPECT_EQ(high, unsigned(std::uint64_t(std::time(nullptr)) >> 32));

  EXPECT_TRUE(isRoomStampBlock("VLBL_MISTNOST"));
  EXPECT_FALSE(isRoomStampBlock("vlbl_mistnost"));
  EXPECT_FALSE(isRoomStampBlock("VLB"));
  EXPECT_TRUE(isRoomUserTag("(user1)"));
  EXPECT_FALSE(isRoomUserTag("USER1"));

  // Exactly 10 user attributes are not enough; the 11th makes a stamp.
  resbuf_16* insert = rbList(nullptr, 0, "INSERT", 2, "VLBL_M", 66, 1, kRbEnd);
  roomStampReader reader;
  EXPECT_TRUE(reader.start(insert));
  resbuf_16* number = rbList(nullptr, 0, "ATTRIB", 1, "1.05", 2, "CISLO", kRbEnd);
  resbuf_16* lower = rbList(nullptr, 0, "ATTRIB", 1, "x", 2, "cislo", kRbEnd);
  reader.addAttribute(number);
  reader.addAttribute(lower);
  for (int i = 0; i < 10; ++i) {
    resbuf_16* user = rbList(nullptr, 0, "ATTRIB", 1, "", 2, "(User)", kRbEnd);
    reader.addAttribute(user);
    rbFree(user);
  }
  EXPECT_EQ(reader.userTags(), 10);
  EXPECT_FALSE(reader.isRoomStamp());
  resbuf_16* user = rbList(nullptr, 0, "ATTRIB", 1, "", 2, "(USER11)", kRbEnd);
  reader.addAttribute(user);
  EXPECT_TRUE(reader.isRoomStamp());
  EXPECT_EQ(reader.number(), "1.05");
  resbuf_16* other = rbList(nullptr, 0, "INSERT", 2, "vlbl_m", kRbEnd);
  EXPECT_FALSE(reader.start(other));
  EXPECT_EQ(reader.userTags(), 0);
  EXPECT_FALSE(reader.isRoomStamp());

  resbuf_16* linked = rbList(nullptr, 0, "INSERT", 2, "VLBL_M", 1001, "VL_OTHER", 1000, "no",
                             1001, "vl_lt_tiling_room", 1000, "A-B-C", 1001, "VL_LT_TILING_ROOM",
                             1000, "later", kRbEnd);
  ASSERT_NE(roomIdOf(linked), nullptr);
  EXPECT_STREQ(roomIdOf(linked), "A-B-C");
  EXPECT_EQ(roomIdOf(insert), nullptr);
  for (resbuf_16* chain : {insert, number, lower, user, other, linked})
    rbFree(chain);
}

TEST_F(TilingSegment, FilterXDataKeepsOrDropsWholeBlocks) {
  resbuf_16* data = rbList(nullptr, 0, "LWPOLYLINE", 8, "0", 1001, "VL_LT_ELEM6", 1000, "200",
                           1070, 3, 1001, "KEEP", 1000, "k", 1001, "vl_lt_tiling_room", 1000, "id",
                           1001, "VL_LT_TILING_OFFSET", 1040, 5.0, kRbEnd);
  const char* names[] = {"VL_LT_ELEM6", "VL_LT_TILING_ROOM"};
  resbuf_16* without = filterXData(data, names, 2, 1);
  EXPECT_EQ(texts(without), "1001:KEEP 1000:k 1001:VL_LT_TILING_OFFSET 1040: ");
  resbuf_16* only = filterXData(data, names, 2, 0);
  EXPECT_EQ(texts(only), "1001:VL_LT_ELEM6 1000:200 1070:3 1001:vl_lt_tiling_room 1000:id ");
  const char* all[] = {"VL_LT_ELEM6", "KEEP", "VL_LT_TILING_ROOM", "VL_LT_TILING_OFFSET"};
  EXPECT_EQ(filterXData(data, all, 4, 1), nullptr);
  resbuf_16* plain = rbList(nullptr, 0, "LINE", 8, "0", kRbEnd);
  EXPECT_EQ(filterXData(plain, names, 2, 0), nullptr);
  for (resbuf_16* chain : {data, without, only, plain})
    rbFree(chain);
}
