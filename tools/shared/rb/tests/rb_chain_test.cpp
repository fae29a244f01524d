// Chains built from pairs (with spliced chains), look-ups, removals and
// splices, point values and characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/cp1250_literal.h"
#include "shared/rb/rb_chain.h"

using namespace vl::literals;

namespace {

std::vector<int> codesOf(const resbuf_16* rb) {
  std::vector<int> out;
  for (; rb; rb = rb->rbnext) out.push_back(rb->restype);
  return out;
}

TEST(RbList, ValuesTakeTheFormOfTheirCodesClass) {
  double p[3] = {1, 2, 3};
  std::int32_t name[2] = {7, 9};
  rbPtr holder;
  resbuf_16* rb = rbList(&holder, 0, "LINE", 8, nullptr, 10, p, 40, 2.5, 62, 70000, 90, 70000,
                         -1, name, kRbEnd);
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(holder.rb, rb);
  EXPECT_EQ(codesOf(rb), (std::vector<int>{0, 8, 10, 40, 62, 90, -1}));
  EXPECT_STREQ(rbFind(rb, 0)->resval.rstring, "LINE");
  EXPECT_STREQ(rbFind(rb, 8)->resval.rstring, "");  // null text gives ""
  EXPECT_EQ(rbFind(rb, 10)->resval.rpoint[2], 3.0);
  EXPECT_EQ(rbFind(rb, 40)->resval.rreal, 2.5);
  EXPECT_EQ(rbFind(rb, 62)->resval.rint, static_cast<short>(70000));  // 16-bit
  EXPECT_EQ(rbFind(rb, 90)->resval.rlong, 70000);
  EXPECT_EQ(rbFind(rb, -1)->resval.rlname[1], 9);
  EXPECT_EQ(rbFree(rb), 5100);
}

TEST(RbList, SplicedChainsJoinInPlace) {
  resbuf_16* middle = rbList(nullptr, 8, "A", 62, 1, kRbEnd);
  resbuf_16* tail = rbList(nullptr, 1001, "APP", kRbEnd);
  resbuf_16* rb = rbList(nullptr, 0, "LINE", kRbSplice, middle, kRbSplice, nullptr, 10,
                         rbPoint2d({1, 2}), kRbSplice, tail, kRbEnd);
  EXPECT_EQ(codesOf(rb), (std::vector<int>{0, 8, 62, 10, 1001}));
  EXPECT_EQ(rb->rbnext, middle);  // the spliced records themselves
  EXPECT_EQ(rbTail(rb), tail);
  rbFree(rb);  // owns them all now
  // A list of only a splice is that chain.
  resbuf_16* alone = rbList(nullptr, 8, "B", kRbEnd);
  EXPECT_EQ(rbList(nullptr, kRbSplice, alone, kRbEnd), alone);
  rbFree(alone);
  EXPECT_EQ(rbList(nullptr, kRbEnd), nullptr);
}

TEST(RbList, AFailedListGivesTheSplicedChainsBack) {
  resbuf_16* mine = rbList(nullptr, 8, "A", 62, 1, kRbEnd);
  rbPtr holder(mine);
  // 310 is a binary chunk: it cannot be built from the list.
  EXPECT_EQ(rbList(&holder, 0, "LINE", kRbSplice, mine, 310, "x", 40, 1.0, kRbEnd), nullptr);
  EXPECT_EQ(holder.rb, nullptr);
  EXPECT_EQ(codesOf(mine), (std::vector<int>{8, 62}));  // cut loose again, intact
  rbFree(mine);
}

TEST(RbCopy, CopiesStringsAndEndsAtACodeWithoutClass) {
  resbuf_16* rb = rbList(nullptr, 0, "TEXT", 1, "Žluťoučký"_cp1250, 40, 1.0, kRbEnd);
  resbuf_16* copy = rbCopy(rb);
  EXPECT_EQ(codesOf(copy), codesOf(rb));
  EXPECT_NE(rbFind(copy, 1)->resval.rstring, rbFind(rb, 1)->resval.rstring);
  EXPECT_STREQ(rbFind(copy, 1)->resval.rstring, rbFind(rb, 1)->resval.rstring);
  resbuf_16* first = rbCopy(rb, false, true);
  EXPECT_EQ(codesOf(first), (std::vector<int>{0}));
  rbFree(first);
  rbFree(copy);
  rbFree(rb);
  EXPECT_EQ(rbCopy(nullptr), nullptr);
}

struct RemoveCase {
  const char* name;
  std::vector<int> codes;
  int remove;
  std::vector<int> left;
};

void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

class RbRemoveCode : public ::testing::TestWithParam<RemoveCase> {};

resbuf_16* chainOfCodes(const std::vector<int>& codes) {
  resbuf_16* head = nullptr;
  for (auto it = codes.rbegin(); it != codes.rend(); ++it)
    head = rbList(nullptr, *it, 1, kRbSplice, head, kRbEnd);
  return head;
}

TEST_P(RbRemoveCode, RemovesEveryEntryWithTheCode) {
  const RemoveCase& c = GetParam();
  resbuf_16* head = rbRemoveCode(chainOfCodes(c.codes), c.remove);
  EXPECT_EQ(codesOf(head), c.left);
  rbFree(head);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RbRemoveCode,
    ::testing::Values(RemoveCase{"LeadingRun", {62, 62, 62, 70, 62}, 62, {70}},
                      RemoveCase{"OnlyTheCode", {62, 62}, 62, {}},
                      RemoveCase{"RunInside", {70, 62, 62, 71, 62}, 62, {70, 71}},
                      RemoveCase{"Absent", {70, 71}, 62, {70, 71}},
                      RemoveCase{"Empty", {}, 62, {}}),
    [](const auto& info) { return info.param.name; });

TEST(RbChain, InsertChainAndTails) {
  resbuf_16* head = chainOfCodes({70, 71});
  rbInsertChain(head, chainOfCodes({72, 73}));
  EXPECT_EQ(codesOf(head), (std::vector<int>{70, 72, 73, 71}));
  rbInsertChain(rbTail(head), chainOfCodes({74}));
  EXPECT_EQ(codesOf(head), (std::vector<int>{70, 72, 73, 71, 74}));
  // The link form appends to empty and non-empty chains alike.
  resbuf_16* empty = nullptr;
  *rbTail(&empty) = chainOfCodes({75});
  *rbTail(&head) = empty;
  EXPECT_EQ(codesOf(head), (std::vector<int>{70, 72, 73, 71, 74, 75}));
  EXPECT_EQ(rbTail(static_cast<resbuf_16*>(nullptr)), nullptr);
  EXPECT_EQ(rbAssoc(head, 73)->restype, 73);
  EXPECT_EQ(rbAssoc(head, 99), nullptr);
  EXPECT_EQ(rbAssoc(static_cast<resbuf_16*>(nullptr), 1), nullptr);
  rbFree(head);
}

TEST(RbChain, ValueTypes) {
  EXPECT_EQ(rbValueClass(1), 1);
  EXPECT_EQ(rbValueClass(90), 2);
  EXPECT_EQ(rbValueClass(70), 3);
  EXPECT_EQ(rbValueClass(310), 5);
  EXPECT_EQ(rbValueClass(10), 6);
  EXPECT_EQ(rbValueClass(40), 7);
  EXPECT_EQ(rbValueClass(-1), 9);
  EXPECT_TRUE(rbValueType(5) & kGroupHandle);
  EXPECT_EQ(rbValueType(6000), 0u);
}

TEST(RbChain, PointValuesStayValidForTheNextCalls) {
  const double* first = rbPoint2d({1.5, -2});
  for (int i = 0; i < 15; ++i) rbPoint2d({double(i), 0});
  EXPECT_EQ(first[0], 1.5);
  EXPECT_EQ(first[1], -2.0);
  EXPECT_EQ(first[2], 0.0);
  GcGePoint2d back = rbToPoint2d(first);
  EXPECT_EQ(back.x, 1.5);
  EXPECT_EQ(back.y, -2.0);
}

TEST(MbNextChar, SingleByteCodePage) {
  EXPECT_EQ(mbNextChar("Ša"_cp1250), 0x8Au);  // one byte in code page 1250
  EXPECT_EQ(mbNextChar("\xE8"), 0xE8u);
  EXPECT_EQ(mbNextChar(""), 0u);
}

}  // namespace
