// Entity properties: defaults, reading them from entity data, resolving
// by-block values, and the extra groups.
#include <gtest/gtest.h>

#include <vector>

#include "shared/entities/ent_props.h"
#include "shared/rb/rb_chain.h"

namespace {

TEST(EntProps, Defaults) {
  entProps byLayer;
  EXPECT_STREQ(byLayer.layer, "0");
  EXPECT_STREQ(byLayer.linetype, "BYLAYER");
  EXPECT_EQ(byLayer.color, 256);
  EXPECT_EQ(byLayer.lineweight, -1);
  EXPECT_EQ(byLayer.linetypeScale, 1.0);
  EXPECT_EQ(byLayer.space, 0);
  EXPECT_EQ(byLayer.layout, nullptr);
  EXPECT_EQ(byLayer.extra, nullptr);
  entProps byBlock(true);
  EXPECT_STREQ(byBlock.layer, "0");
  EXPECT_STREQ(byBlock.linetype, "BYBLOCK");
  EXPECT_EQ(byBlock.color, 0);
  EXPECT_EQ(byBlock.lineweight, -2);
  byBlock.setDefaults(false);
  EXPECT_EQ(byBlock.color, 256);
}

TEST(EntProps, FromDataReadsTheFirstEntityAndPointsAtItsXData) {
  std::int32_t name[2] = {1, 2};
  resbuf_16* data = rbList(nullptr, -1, name, 0, "LINE", 67, 1, 410, "Layout1", 8, "ZDI", 62, 5, 370, 30,
                           48, 0.5, 1001, "APP", 1000, "x", 0, "CIRCLE", 8, "JINA", kRbEnd);
  entProps p(true);
  p.fromData(data);
  EXPECT_STREQ(p.layer, "ZDI");
  EXPECT_EQ(p.linetype, nullptr);  // the entity names none
  EXPECT_EQ(p.color, 5);
  EXPECT_EQ(p.lineweight, 30);
  EXPECT_EQ(p.linetypeScale, 0.5);
  EXPECT_EQ(p.space, 1);
  EXPECT_STREQ(p.layout, "Layout1");
  EXPECT_EQ(p.extra, rbFind(data, 1001));  // not copied
  // Groups of the next entity are not this one's.
  resbuf_16* bare = rbList(nullptr, 0, "LINE", 0, "CIRCLE", 8, "JINA", 62, 1, kRbEnd);
  p.fromData(bare);
  EXPECT_STREQ(p.layer, "0");
  EXPECT_EQ(p.color, 256);
  EXPECT_EQ(p.extra, nullptr);
  rbFree(bare);
  rbFree(data);
}

TEST(EntProps, ByBlockValuesTakeTheOwnersValues) {
  entProps owner;
  owner.layer = "ZDI";
  owner.linetype = "DASHED";
  owner.color = 3;
  owner.lineweight = 25;
  entProps inside(true);
  inside.linetype = "ByBlock";
  inside.resolveByBlock(owner);
  EXPECT_STREQ(inside.layer, "ZDI");
  EXPECT_STREQ(inside.linetype, "DASHED");
  EXPECT_EQ(inside.color, 3);
  EXPECT_EQ(inside.lineweight, 25);
  entProps own;
  own.layer = "VLASTNI";
  own.color = 1;
  own.resolveByBlock(owner);
  EXPECT_STREQ(own.layer, "VLASTNI");
  EXPECT_STREQ(own.linetype, "BYLAYER");
  EXPECT_EQ(own.color, 1);
  EXPECT_EQ(own.lineweight, -1);
}

TEST(EntProps, PrependedGroupsComeFirstAndWriteToAppends) {
  resbuf_16* xdata = rbList(nullptr, 1001, "B", kRbEnd);
  resbuf_16* front = rbList(nullptr, 1001, "A", 1000, "a", kRbEnd);
  entProps p;
  p.extra = xdata;
  p.prependExtra(front);
  EXPECT_EQ(p.extra, front);
  EXPECT_EQ(front->rbnext->rbnext, xdata);
  front->rbnext->rbnext = nullptr;  // the caller cuts its chain loose again
  rbFree(front);
  rbFree(xdata);

  p.extra = nullptr;
  p.layer = "ZDI";
  p.space = 1;
  resbuf_16* head = nullptr;
  resbuf_16** end = p.writeTo(&head);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(*end, nullptr);
  std::vector<int> codes;
  for (resbuf_16* rb = head; rb; rb = rb->rbnext) codes.push_back(rb->restype);
  EXPECT_EQ(codes, (std::vector<int>{67, 8, 6, 62, 370, 48}));
  rbFree(head);
}

}  // namespace
