// Attribute data turned into text data.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shared/entities/attrib_text.h"
#include "table/export2d.h"
#include "shared/rb/rb_chain.h"

namespace {

std::vector<int> codesOf(const resbuf_16* rb) {
  std::vector<int> out;
  for (; rb; rb = rb->rbnext) out.push_back(rb->restype);
  return out;
}

resbuf_16* attribute(int flags, const char* value, const char* tag, const char* layer = "0",
                     int color = 0) {
  double at[3] = {1, 2, 0};
  return rbList(nullptr, 0, "ATTRIB", 330, "1A-0", 100, "AcDbEntity", 8, layer, 62, color, 100,
                "AcDbText", 10, at, 40, 2.5, 1, value, 100, "acdbattribute", 2, tag, 70, flags, 73, 0,
                74, 2, 280, 0, 1001, "APP", 1000, "x", kRbEnd);
}

entProps reference(const char* layer, int color) {
  entProps p;
  p.layer = layer;
  p.color = color;
  return p;
}

TEST(AttribToText, VisibilityFollowsTheInvisibleBit) {
  struct {
    int flags;
    int visible;
  } cases[] = {{1, 0}, {0, 1}, {9, 0}, {8, 1}};
  for (auto c : cases) {
    resbuf_16* a = attribute(c.flags, "v", "T");
    int visible = -1;
    resbuf_16* t = attribToTextData(a, entProps(), &visible, -1000, nullptr);
    EXPECT_EQ(visible, c.visible) << c.flags;
    rbFree(t);
    rbFree(a);
  }
  // Without a 70 the flag keeps the caller's value.
  resbuf_16* a = rbList(nullptr, 0, "ATTRIB", 1, "v", kRbEnd);
  int visible = 7;
  rbFree(attribToTextData(a, entProps(), &visible, -1000, nullptr));
  EXPECT_EQ(visible, 7);
  rbFree(a);
}

TEST(AttribToText, TheTextLooksLikeTheAttribute) {
  resbuf_16* a = attribute(0, "hodnota", "TAG", "0", 0);
  int visible = 0;
  resbuf_16* t = attribToTextData(a, reference("ZDI", 3), &visible, -1000, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(rbFind(t, 0)->resval.rstring, "TEXT");
  EXPECT_STREQ(rbFind(t, 8)->resval.rstring, "ZDI");
  EXPECT_EQ(rbFind(t, 62)->resval.rint, 3);
  EXPECT_STREQ(rbFind(t, 1)->resval.rstring, "hodnota");
  // The attribute's groups went; (100 AcDbText) (73 2) stand before the XData.
  EXPECT_EQ(codesOf(t), (std::vector<int>{0, 100, 8, 62, 100, 10, 40, 1, 280, 100, 73, 1001, 1000}));
  resbuf_16* before = rbFind(t, 280)->rbnext;
  EXPECT_STREQ(before->resval.rstring, "AcDbText");
  EXPECT_EQ(before->rbnext->resval.rint, 2);
  // The given data are not changed.
  EXPECT_STREQ(rbFind(a, 0)->resval.rstring, "ATTRIB");
  EXPECT_EQ(codesOf(a).size(), 17u);
  rbFree(t);
  rbFree(a);
}

TEST(AttribToText, ByBlockColourOfAByBlockReferenceIsByLayer) {
  resbuf_16* a = attribute(0, "v", "T", "0", 0);
  resbuf_16* t = attribToTextData(a, reference("ZDI", 0), nullptr, -1000, nullptr);
  EXPECT_EQ(rbFind(t, 62)->resval.rint, 256);
  rbFree(t);
  rbFree(a);
}

TEST(AttribToText, EmptyValueShowsTheTagOrAQuestionMark) {
  resbuf_16* a = attribute(0, "", "TAG");
  int visible = 1;
  resbuf_16* t = attribToTextData(a, entProps(), &visible, -1000, nullptr);
  EXPECT_STREQ(rbFind(t, 1)->resval.rstring, "TAG");
  EXPECT_EQ(visible, 0);
  rbFree(t);
  rbFree(a);
  a = attribute(0, "", "");
  visible = 1;
  t = attribToTextData(a, entProps(), &visible, -1000, nullptr);
  EXPECT_STREQ(rbFind(t, 1)->resval.rstring, "?");
  EXPECT_EQ(visible, 0);
  rbFree(t);
  rbFree(a);
}

int year2007() { return 2007; }
int year2004() { return 2004; }

TEST(AttribToText, NewerHostsLoseGroup280) {
  Export2D table{};
  resbuf_16* a = attribute(0, "v", "T");
  table.getAcadVersion = year2007;
  resbuf_16* t = attribToTextData(a, entProps(), nullptr, 0, &table);
  EXPECT_EQ(rbFind(t, 280), nullptr);
  rbFree(t);
  table.getAcadVersion = year2004;
  t = attribToTextData(a, entProps(), nullptr, 0, &table);
  EXPECT_NE(rbFind(t, 280), nullptr);
  rbFree(t);
  // No table: the year 2000.
  t = attribToTextData(a, entProps(), nullptr, 0, nullptr);
  EXPECT_NE(rbFind(t, 280), nullptr);
  rbFree(t);
  rbFree(a);
}

}  // namespace
