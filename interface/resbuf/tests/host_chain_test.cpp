// Chains handed to the host and taken back keep every value.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chain_checks.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/gcads.h"
#include "resbuf/chain.h"
#include "resbuf/host_chain.h"
#include "resbuf/id_text.h"
#include "text/text_conversion.h"

namespace {

double p0[3] = {0, 0, 0};
double p1[3] = {10, 5, -1};

// A narrow chain with a value of every class, object-id groups as names.
resbuf_16* everyKind() {
  std::int32_t self[2] = {0x2A, 0x1};
  std::string layer = cp1250(u"Vrstva Příliš å");
  resbuf_16* rb = buildResbufA(0, -1, self, 0, "LINE", 5, "1F", 8, layer.c_str(), 62, -3,
                               280, 17, 290, 1, 90, -70000, 40, 1.25, 50, 0.5, 160, 2.0, 10, p0,
                               -3, 1001, "APP", 1000, "\\U+00E5 x", 1071, 12, -9);
  std::int32_t ids[][2] = {{0x330, 2}, {0x395, -1}};
  int codes[] = {330, 395};
  for (int i = 0; i < 2; ++i) {
    resbuf_16* id = newResbufA();
    id->restype = static_cast<short>(codes[i]);
    std::memcpy(id->resval.rlname, ids[i], sizeof ids[i]);
    lastResbuf(&rb)->rbnext = id;
  }
  resbuf_16* chunk = newResbufA();
  chunk->restype = 1004;
  chunk->resval.rbinary.clen = 3;
  chunk->resval.rbinary.buf = static_cast<char*>(dupBytes("\0\x01\x02", 3));
  lastResbuf(&rb)->rbnext = chunk;
  return rb;
}

// The same chain as it comes back from UTF-16: escapes written in lower case.
resbuf_16* everyKindFromHost() {
  resbuf_16* rb = everyKind();
  util_setString(&recordAt(rb, 14)->resval.rstring, "\\U+00e5 x");
  return rb;
}

const gds_resbuf* findCode(const gds_resbuf* rb, int code) {
  for (; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

TEST(HostChain, NarrowToHostAndBackKeepsEveryValue) {
  resbuf_16* narrow = everyKind();
  gds_resbuf* wide = rbNarrowToHost(narrow);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(findCode(wide, 8)->resval.rstring), u"Vrstva Příliš å");
  EXPECT_EQ(std::u16string(findCode(wide, 1000)->resval.rstring), u"å x");
  EXPECT_EQ(findCode(wide, 395)->resval.rlname[1], -1);

  // The bridge copies and releases the chain with its own idea of the kinds.
  gcutRelRb(gcutCopyRb(wide));
  gds_resbuf* dup = rbDupHost(wide);
  resbuf_16* back = rbFromHost(dup);  // releases dup with gcutRelRb

  resbuf_16* expected = everyKindFromHost();
  expectSameValues(expected, back, true);

  resbuf_16* again = rbHostToNarrow(wide);
  expectSameValues(back, again, true);
  freeResbufA(again, true);
  freeResbufA(back, true);
  freeResbufA(expected, true);
  gcutRelRb(wide);
  freeResbufA(narrow, true);
}

TEST(HostChain, InPlaceWidenAndNarrowRoundTrip) {
  resbuf_16* narrow = everyKind();
  resbuf_16* copy = copyResbufA(narrow, true, false);
  gds_resbuf* wide = widenChainStrings(copy, false);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(findCode(wide, 5)->resval.rstring), u"1F");
  resbuf_16* back = rbNarrowStrings(wide);
  ASSERT_EQ(back, copy);
  resbuf_16* expected = everyKindFromHost();
  expectSameValues(expected, back, true);
  freeResbufA(expected, true);
  freeResbufA(back, true);
  freeResbufA(narrow, true);
}

class HostDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override {
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }
  GcDbDatabase* db = nullptr;
};

// A module-interface list (object ids as entity-name text) made by the host
// and read back: the host's names become the same text, and the text turns
// back into names the host accepts.
TEST_F(HostDrawing, EntityMadeAndReadBackWithIdGroupsAsText) {
  ASSERT_EQ(gcdbRegApp(u"VL_TEST"), RTNORM);
  gds_name layer0;
  ASSERT_EQ(gcdbTblObjName(u"LAYER", u"0", layer0), RTNORM);
  char layerText[kEntityNameTextSize];
  formatEntityNameText(layer0, layerText);

  std::string layer = cp1250(u"Vrstva Č"), xtext = cp1250(u"Žluť \\U+00e5");
  resbuf_16* list = buildResbufA(1, RTDXF0, "LINE", 8, layer.c_str(), 10, p0, 11, p1, -3, 1001,
                                 "VL_TEST", 1000, xtext.c_str(), 1040, 2.5, 1070, -7, 1071,
                                 100000, 1010, p1, 0);
  // Handing it over: the module form turned into names on a keep-ids copy.
  resbuf_16* copy = copyResbufA(list, false, false);
  ASSERT_TRUE(convertIdGroups(copy, IdGroupsTo::Names));
  gds_resbuf* wide = widenChainStrings(copy, false);
  ASSERT_NE(wide, nullptr);
  ASSERT_EQ(gcdbEntMake(wide), RTNORM);
  freeResbufA(wide, true);

  gds_name made;
  ASSERT_EQ(gcdbEntLast(made), RTNORM);
  resbuf_16* apps = buildResbufA(1, RTSTR, "VL_TEST", 0);
  resbuf_16* appsCopy = copyResbufA(apps, true, false);
  gds_resbuf* appsWide = widenChainStrings(appsCopy, false);
  resbuf_16* got = rbFromHost(gcdbEntGetX(made, appsWide));
  freeResbufA(appsWide, true);
  freeResbufA(apps, false);
  ASSERT_NE(got, nullptr);

  const resbuf_16* self = got;
  ASSERT_EQ(self->restype, -1);
  EXPECT_EQ(self->resval.rlname[0], made[0]);
  EXPECT_EQ(self->resval.rlname[1], made[1]);

  // Every value given comes back from the host.
  auto find = [&](int code) {
    const resbuf_16* rb = got;
    while (rb && rb->restype != code) rb = rb->rbnext;
    return rb;
  };
  ASSERT_NE(find(8), nullptr);
  EXPECT_EQ(find(8)->resval.rstring, layer);
  EXPECT_EQ(find(11)->resval.rpoint[2], -1.0);
  const resbuf_16* xdata = find(-3);
  ASSERT_NE(xdata, nullptr);
  resbuf_16* sent = list;
  while (sent->restype != -3) sent = sent->rbnext;
  expectSameValues(sent->rbnext, xdata->rbnext, true);

  // Object-id groups as entity-name text and back.
  resbuf_16* asText = copyResbufA(got, true, false);
  ASSERT_TRUE(convertIdGroups(asText, IdGroupsTo::Text));
  int idGroups = 0;
  for (const resbuf_16 *a = got, *b = asText; a; a = a->rbnext, b = b->rbnext) {
    if (!groupCodeIsObjectId(a->restype)) continue;
    ++idGroups;
    char expect[kEntityNameTextSize];
    formatEntityNameText(a->resval.rlname, expect);
    EXPECT_STREQ(b->resval.rstring, expect);
  }
  EXPECT_GE(idGroups, 1);  // the owner (330)
  EXPECT_EQ(self->resval.rlname[0], asText->resval.rlname[0]);  // -1 keeps its name
  resbuf_16* module = copyResbufA(asText, false, false);  // the module form copies with ids off
  ASSERT_TRUE(convertIdGroups(module, IdGroupsTo::Names));
  expectSameValues(got, module, true);

  freeResbufA(module, true);
  freeResbufA(asText, false);
  freeResbufA(got, true);
  freeResbufA(list, false);
}

TEST(EntityNameText, FormatAndParse) {
  struct {
    std::int32_t name[2];
    const char* text;
  } cases[] = {{{0, 0}, "0-0"}, {{0x1A2B, 3}, "1A2B-3"}, {{-1, 0x7fffffff}, "FFFFFFFF-7FFFFFFF"}};
  for (const auto& c : cases) {
    char text[kEntityNameTextSize];
    formatEntityNameText(c.name, text);
    EXPECT_STREQ(text, c.text);
    std::int32_t back[2];
    parseEntityNameText(c.text, back);
    EXPECT_EQ(back[0], c.name[0]);
    EXPECT_EQ(back[1], c.name[1]);
  }
  std::int32_t name[2];
  parseEntityNameText("ab", name);  // a missing second number reads as 0
  EXPECT_EQ(name[0], 0xab);
  EXPECT_EQ(name[1], 0);
}

}  // namespace
